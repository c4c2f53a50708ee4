#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>

class GPMDBRaidItemMakeTemplate;

namespace Game {

// The raid shop's crafting list. Its node name picks what it lists: "random_scroll" the random recipes,
// "decide_scroll" the decide recipes, "making_scroll" the decide recipe in production (at most one entry,
// whose time, gauge and finish-now price follow every frame). It also writes the screen's material
// counters. Layout type name "Raid Shop ScrollView".
class UIRaidShopScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Raid Shop ScrollView";
    static constexpr int kModeRandom = 1;
    static constexpr int kModeDecide = 2;
    static constexpr int kModeMaking = 3;
    // A full production gauge: 21 days.
    static constexpr float kFullMakingSeconds = 1814400.0f;
    // Finishing at once costs this much topaz per started block of kMakingBlockSeconds (game constant 7/0).
    static constexpr int kFinishNowBlockPrice = 10;
    static constexpr int kMakingBlockSeconds = 7200;
    // The user record keeps made flags for this many decide recipes, from recipe id kFirstMadeFlagRecipe.
    static constexpr int kMadeFlagCount = 9;
    static constexpr uint32_t kFirstMadeFlagRecipe = 7;

    UIRaidShopScrollView() = default;
    UIRaidShopScrollView(const UIRaidShopScrollView&) = default;
    UIRaidShopScrollView& operator=(const UIRaidShopScrollView&) = default;
    ~UIRaidShopScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    // The list is built by its own load and refresh only.
    void UpdateContent() override {}

    using UIScrollBarListView::Refresh;
    // Rebuilds the list and selects the first entry.
    void Refresh();
    void Refresh(bool reset) override;
    // Selects entry i (0 first); past the end it takes the last entry, -1 for none.
    void SetSelection(int32_t position);
    int32_t GetSelection() const { return selectedEntry; }
    int32_t GetMode() const { return mode; }

    void RebuildList();
    void BuildRecipeList();
    void BuildMakingList();
    void FillRecipeEntry(const Engine::PointerTo<UINode>& entry, const GPMDBRaidItemMakeTemplate& recipe);
    void SetupRandomRecipeButton(const Engine::PointerTo<UINode>& entry,
                                 const GPMDBRaidItemMakeTemplate& recipe);
    void FillDecideRecipeEntry(const Engine::PointerTo<UINode>& entry,
                               const GPMDBRaidItemMakeTemplate& recipe);
    void FillMakingEntry(const Engine::PointerTo<UINode>& entry);
    // The production state of every entry from the seconds left now.
    void UpdateMakingTimers();
    void ScrollToEntry(int32_t position, bool reset);
    void ApplyEntryScroll(bool reset);

    // The topaz that finishes a production with `seconds` left at once, with blocks of `blockSeconds`.
    static int FinishNowPrice(int seconds, int blockSeconds);
    // Whether the user record marks the decide recipe as made; recipes outside the record count as not.
    static bool IsRecipeMade(uint32_t recipeId);

    int32_t selectedEntry = -1;
    int32_t mode = kModeRandom;

protected:
    const char* GetScrollBarName() const override { return "hide_scroll_raid_made_item"; }
    bool OnListTap(float x, float y, bool baseResult) override;

private:
    Engine::PointerTo<UINode> AddEntryCopy();
    static void ShowProductionState(const Engine::PointerTo<UINode>& entry, int seconds);
};

} // namespace Game
