#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// The deck screen's wild-card list: one row per friend's hero on offer (and, with option bit 4, the hero
// of the day first), with its lender and cool-down. A tap selects a row; the choice lives in the game
// manager and goes into the play state of the coming battle. Every fill also fills the deck screen's
// header. The option byte goes to the server when the list closes, if it changed.
class UINormalSelectDeck : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "NormalSelectDeck ScrollView";
    // Option bits of the user: the hero of the day is offered; the player battles with a wild card.
    static constexpr uint8_t kOptionTodayHero = 4;
    static constexpr uint8_t kOptionUseWildcard = 8;
    static constexpr int kTodayHeroLevel = 40;
    static constexpr int kTodayHeroEnchant = 5;
    static constexpr int kTodayHeroGrade = 6;

    // The lender of a row: account id text and platform code.
    struct RowOwner {
        std::string accountId;
        uint8_t platform = 0;
    };

    UINormalSelectDeck() = default;
    UINormalSelectDeck(const UINormalSelectDeck&) = default;
    UINormalSelectDeck& operator=(const UINormalSelectDeck&) = default;
    ~UINormalSelectDeck() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;

    // Rebuilds the offers, the rows and the header.
    void Refresh(bool reset = false) override;
    // Hides the frame of the row it leaves; the index is clamped to the rows (-1 on an empty list).
    void SelectRow(int index);
    int GetSelectedRow() const { return selectedRow; }
    // 1-based number of the selected row; 0 without one or past the last row.
    uint32_t GetSelectedRowNumber() const;
    // Shows the chosen row's look (and with resetPrevious the previous row's plain look) and writes the
    // chosen offer, or none, into the play state.
    void UpdateWildcardButtons(bool resetPrevious);
    // Chooses the selected row, lifts it when it is the chosen one, or moves the choice to it. Without a
    // selected row nothing changes; false then.
    bool SelectOrLiftWildcard();
    // Puts the choice kept in the game manager back on the rows after a fill.
    void RestoreChoice();
    // The deck screen's header for the game manager's battle kind.
    void FillDeckHeader();

    int32_t selectedRow = -1;
    uint8_t optionSnapshot = 0;
    std::vector<int> rowTemplateIds;
    std::vector<int> rowLevels;
    std::vector<uint8_t> rowEnchants;
    std::vector<RowOwner> rowOwners;
    std::vector<int> rowCoolTimes;

protected:
    const char* GetScrollBarName() const override { return "scrollbar_wildcard"; }
    bool OnListTap(float x, float y, bool baseResult) override;
    bool UsesScaledListRect() const override { return true; }

private:
    // A new row from the row layout, not yet in the list; null without a layout.
    Engine::PointerTo<UINode> CopyRow() const;
    void AddRow(const Engine::PointerTo<UINode>& row);
    void ClearRows();
    // The row's cool-down; a row past the last counts as cooling.
    int CoolTimeOfRow(uint32_t index) const;
};

} // namespace Game
