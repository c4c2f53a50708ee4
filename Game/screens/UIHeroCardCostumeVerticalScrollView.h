#pragma once

#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// The costume screen's grid: one costume hero card for every hero line that has costumes, four a row,
// ordered by the kinds of the line's costumes and whether the player owns a hero of the line; the
// portraits of lines the player lacks are greyed. Frame, deck panel (normal deck only), scroll bar, drag
// icon and save-on-leave are the hero card list's. Layout type name "Hero Card Costume Vertical ScrollView".
class UIHeroCardCostumeVerticalScrollView : public UIHeroCardVerticalScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Costume Vertical ScrollView";
    // Game-data UI ids of the sort indicator: its box and the marks for a set and a clear sort mode.
    static constexpr uint32_t kSortBoxUI = 30;
    static constexpr uint32_t kSortSetUI = 31;
    static constexpr uint32_t kSortClearUI = 32;

    UIHeroCardCostumeVerticalScrollView() = default;
    UIHeroCardCostumeVerticalScrollView(const UIHeroCardCostumeVerticalScrollView&) = default;
    UIHeroCardCostumeVerticalScrollView& operator=(const UIHeroCardCostumeVerticalScrollView&) = default;
    ~UIHeroCardCostumeVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    void FillList() override;
    // The deck panel of the normal deck's formation, the scroll bar and the drag icon.
    void FindCostumeDeckNodes();

    struct Line {
        uint32_t group = 0;
        uint32_t representative = 0;
        int rank = 0;
    };
    // Rank of a costume kind: 4 first, then 1, then owned 0, owned 2 and 3, unowned 0, unowned 2 and 3;
    // any other kind ranks before all.
    static int RankOfKind(int kind, bool owned);
    // The lines of the master data's costumes in display order ("rank_group" as text, ascending).
    static std::vector<Line> CollectLines();
};

} // namespace Game
