#pragma once

#include "Game/screens/UIScrollBarListView.h"

namespace Game {

// The participants of the selected raid, by damage, each with its plays, damage and an icon (a friend's
// messenger picture or a hero), and around it the raid's panel: the boss, its HP, the rows counted, the
// player's own entry and numbers, the raid buttons and the entry countdown. Built on every load only.
class UIRaidFriendScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Raid Friend ScrollView";
    static constexpr const char* kTypeName = "UIRaidFriendScrollView";
    static constexpr const char* kBarName = "hide_scroll_list";
    static constexpr uint32_t kRequestGapMs = 5000;

    UIRaidFriendScrollView() = default;
    UIRaidFriendScrollView(const UIRaidFriendScrollView&) = default;
    UIRaidFriendScrollView& operator=(const UIRaidFriendScrollView&) = default;
    ~UIRaidFriendScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // Selection, tap, bar timer and gate timer as after construction, then the scroll view's reset.
    void Reset() override;
    // The shared list step, then the friend list gate of the raid model: once found closed, it opens again
    // on the first frame more than kRequestGapMs later.
    void Update(double dt, double time) override;
    // Binds the bar, builds the rows and the panel, selects the first row and hides the bar.
    void OnUINodeLoaded() override;
    // Leaving the raid detail refreshes the open views.
    void OnUINodeUnloaded() override;
    // The rows change only when the list is loaded again.
    void UpdateContent() override {}
    void Refresh(bool /*reset*/) override { Refresh(); }

    // Rows from the raid model's participants, then the panel, then the rebuild tail.
    void Refresh();

    // The boss level a level value shows: value / 5 + 1 (truncating toward zero), at most 99.
    static int BossLevelOf(int32_t value);

    // Frame time in ms at which the closed friend list gate was first seen; 0 while no wait runs.
    uint32_t refreshStartTime = 0;

protected:
    const char* GetScrollBarName() const override { return kBarName; }
    bool UsesScaledListRect() const override { return true; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }

private:
    // Fills the panel nodes of the scene's UI; rows is the number of rows added. Skipped as a whole
    // without the UI root, the selected raid, its stage or its boss hero.
    void FillPanel(int rows, bool ownEntryFound);
};

} // namespace Game
