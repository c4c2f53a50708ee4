#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <string>

class GPPacketDataRaidClient;

namespace Game {

// The list of the raid screen (layout type name "Raid List ScrollView"): one row per raid of the raid model
// that the model's current tab lets through, with boss, level, HP gauge, finder, time left and a detail
// button. It fills on load, on the raid model's list arrival and on a tab change, not on a general refresh
// of the open views. While on screen it re-allows the model's next list request 5 seconds after it was
// spent.
class UIRaidListScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Raid List ScrollView";
    static constexpr const char* kTypeName = "UIRaidListScrollView";
    static constexpr const char* kBarName = "hide_scroll_list";
    static constexpr const char* kDetailCommand = "Set Raid Detail Info.";
    static constexpr uint32_t kRequestGapMs = 5000;
    static constexpr int kMaxBossLevel = 99;

    UIRaidListScrollView() = default;
    UIRaidListScrollView(const UIRaidListScrollView&) = default;
    UIRaidListScrollView& operator=(const UIRaidListScrollView&) = default;
    ~UIRaidListScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    // A general refresh of the open views leaves the raid list as it is.
    void UpdateContent() override {}

    // Rebuilds the rows from the raid model, keeping the selection (clamped) and the scroll position.
    void FillRaidList();
    // FillRaidList, then the first row selected.
    void Refresh(bool reset = true) override;
    // 0 stops the request timer; another time starts it unless it runs.
    void SetRefreshTimer(uint32_t nowMs);
    uint32_t GetRefreshStartTime() const { return refreshStartTime; }
    // Back to the top when the list holds a row at index.
    void ScrollToItem(int index, bool apply) { ResetScrollIfRowExists(index, apply); }
    // How many times the list was refilled from the raid model's list arrival or a tab change.
    int GetRebuildCount() const { return m_rebuilds; }

    // The level a raid shows: value / 5 + 1 of its type's level value, at most kMaxBossLevel.
    static int BossLevel(const GPPacketDataRaidClient& raid);
    // Whether the tab lists the raid (by list flag and type).
    static bool PassesTab(int tab, const GPPacketDataRaidClient& raid);
    // The detail button's text: the raid index, "\r\n" and the raid key as a signed number.
    static std::string DetailActionText(const GPPacketDataRaidClient& raid);

    uint32_t refreshStartTime = 0;

protected:
    const char* GetScrollBarName() const override { return kBarName; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }
    bool RefreshesOnLoad() const override { return false; }
    bool UsesScaledListRect() const override { return true; }

private:
    // Fills one row; false when the raid is not listed.
    bool FillRow(UINode& row, const GPPacketDataRaidClient& raid);
    void FillFinderIcon(UINode& row, const GPPacketDataRaidClient& raid);

    int m_rebuilds = 0;
};

} // namespace Game
