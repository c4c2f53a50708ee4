#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>

namespace Game {

// The one list class of the guild-siege screens: the node's name chooses the list (the season's castle
// ranking, the guild's siege members, the previous season's ranking, or the siege heroes of the value
// table). Every fill rebuilds the items from the item layout; a tap selects nothing, the buttons inside the
// items carry their argument in their action texts. Only the siege-hero list keeps a selection.
class UISiegeScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Siege ScrollView";
    // List kinds by node name; the siege screens share the numbers.
    enum SiegeListKind : int32_t {
        NoListKind = 0,
        SeasonRanking = 1,
        Members = 2,
        PrevSeasonRanking = 3,
        SiegeHeroes = 4,
    };
    // The node name of a kind (1..4); null for any other.
    static const char* GetKindNodeName(int kind);

    UISiegeScrollView() = default;
    UISiegeScrollView(const UISiegeScrollView&) = default;
    UISiegeScrollView& operator=(const UISiegeScrollView&) = default;
    ~UISiegeScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    void Refresh(bool reset) override { FillList(reset); }

    // The kind from the node name (no match keeps it), then the bar and thumb, the bar hidden.
    void InitList();
    // Rebuilds the items of the kind; with resetScroll back to the top with the thumb sized anew.
    void FillList(bool resetScroll);
    void FillGuildRanking(bool previousSeason);
    void FillMembers();
    void FillSiegeHeroes();
    // Fills item from slot n of the value table; a slot naming no hero leaves the item as laid out.
    void FillSiegeHeroItem(const Engine::PointerTo<UINode>& item, int slot);
    // Selects the slot, or clears the selection when it is the selected one; only the items of the old and
    // the new slot are filled again.
    void ToggleSiegeHeroSelection(int slot);
    int GetListKind() const { return listKind; }

    SiegeListKind listKind = NoListKind;

protected:
    const char* GetScrollBarName() const override { return "hide_scroll_list"; }
    bool RefreshesOnLoad() const override { return false; }

private:
    // Asks once for the castle ranking of a ranking list while the castle viewed is the guild's own.
    void RequestCastleRanking();
    // A copy of the item layout's root, its views' contents updated, added as the last item.
    Engine::PointerTo<UINode> BuildItem();
};

} // namespace Game
