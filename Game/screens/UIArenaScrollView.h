#pragma once

#include "engine/core/Rectangle.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

class GCPacketDataFriend;
class GPPacketDataArenaRankInfo;

namespace Game {

struct OndriUserData;

// The arena ranking lists: the season ranking under "arena_season" and the friends' ranking under
// "arena_friend". While the list scrolls it brings up the screen's indicator "hide_scroll_list" and moves
// its bar "hide_scroll_bar" with the offset; the indicator fades out once the scrolling stops.
class UIArenaScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Arena ScrollView";
    static constexpr uint32_t kListNone = 0;
    static constexpr uint32_t kListSeason = 1;
    static constexpr uint32_t kListFriends = 2;
    static constexpr float kMinBarHeight = 0.4f;

    UIArenaScrollView() = default;
    UIArenaScrollView(const UIArenaScrollView&) = default;
    UIArenaScrollView& operator=(const UIArenaScrollView&) = default;
    ~UIArenaScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override {}
    void UpdateContent() override {}
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // Refills the list for its kind; with resetScroll it goes back to the top and the bar is sized anew.
    void Refresh(bool resetScroll);
    // Reads the list kind from the node name and finds the indicator nodes of the current scene.
    void Setup();
    void FillRankingList();
    void FillFriendList();

    // The bar's position along its track for the current offset, 0 at the top and 1 at the bottom.
    float GetScrollRatio();

    uint32_t listKind = kListNone;
    Engine::PointerTo<UINode> scrollListNode;
    Engine::PointerTo<UINode> scrollBarNode;
    float scrollBarTimer = 0;
    bool scrollBarFading = false;
    Engine::Rectangle<float, true> scrollBarRect{};

private:
    // A new row copied from the template, its views filled; null without a template.
    Engine::PointerTo<UINode> MakeArenaRow();
    void FillRankingRow(UINode& row, const GPPacketDataArenaRankInfo& record, int rank, int grade, bool own);
    // A null record is the player's own row.
    void FillFriendRow(UINode& row, const GCPacketDataFriend* record, int points, int rank, int grade,
                       bool own, const OndriUserData* entry);
};

} // namespace Game
