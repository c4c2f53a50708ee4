#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <vector>

namespace Game {

// The hero choice popup's list: the heroes of the game manager's select box as hero cards, four to a row.
// A card's "btn_card" picks or drops its hero; the picked card shows "card_select" and "check", and the
// popup's "select_deck" previews the pick.
class UIHeroCardSelectVerticalScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Select Vertical ScrollView";
    static constexpr int kColumns = 4;
    static constexpr const char* kSelectAction = "Set Select Hero icon.";
    static constexpr const char* kUnselectAction = "Set UnSelect Hero icon.";

    UIHeroCardSelectVerticalScrollView() { columns = kColumns; }
    UIHeroCardSelectVerticalScrollView(const UIHeroCardSelectVerticalScrollView&) = default;
    UIHeroCardSelectVerticalScrollView& operator=(const UIHeroCardSelectVerticalScrollView&) = default;
    ~UIHeroCardSelectVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Rebuilds the cards from the select box in entry-id order; a box without entries leaves the list as
    // it was.
    void Refresh(bool reset) override;

protected:
    const char* GetScrollBarName() const override { return "scrollbar_hero"; }
    int GetClassColumns() const override { return kColumns; }
    const char* GetCellName(int column) const override;
    void FillCell(const Engine::PointerTo<UINode>& cell, int entry) override;

private:
    // Hero template ids of the entries of the refresh in progress.
    std::vector<uint32_t> m_entryHeroes;
};

} // namespace Game
