/*
 * Lays out arena ranking rows in a column and drives the screen's scroll indicator. Loading runs
 * Setup, which picks the list kind and caches the indicator nodes, then Refresh, which fills the
 * rows and sizes the bar. SetScrollOffset places the rows and wakes the indicator; Update steps
 * its fade and moves the bar by GetScrollRatio. The rectangle cached by Setup is the reference for
 * the bar's size and travel, so Setup has to run before Refresh.
 */
#include "Game/screens/UIArenaScrollView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/ArenaModel.h"
#include "Game/screens/ScrollBarFade.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>

namespace Game {

UIArenaScrollView::~UIArenaScrollView() {
    scrollBarTimer = 0;
    scrollBarFading = false;
}

const char* UIArenaScrollView::GetTypeName() const {
    return "UIArenaScrollView";
}

Engine::WeakPointerTo<UIView> UIArenaScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIArenaScrollView>(this);
}

Engine::PointerTo<UIView> UIArenaScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIArenaScrollView::CopyRaw() const {
    return Engine::PointerTo<UIArenaScrollView>(const_cast<UIArenaScrollView*>(this)).CopyRaw();
}

void UIArenaScrollView::Reset() {
    scrollBarTimer = 0;
    scrollBarFading = false;
    UIScrollView::Reset();
}

void UIArenaScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    Setup();
    Refresh(true);
}

void UIArenaScrollView::Setup() {
    UINode* node = OwnerOrReport("UIArenaScrollView::Setup");
    if (node == nullptr) {
        return;
    }
    // An owner with any other name leaves the kind as it was, kListNone by default, and Refresh
    // then fills nothing.
    if (node->GetName() == "arena_season") {
        listKind = kListSeason;
    } else if (node->GetName() == "arena_friend") {
        listKind = kListFriends;
    }
    Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    if (!scene || !scene->GetUIRoot()) {
        return;
    }
    scrollListNode = scene->GetUIRoot()->FindNode("hide_scroll_list", true);
    if (UINode* group = scrollListNode.Get()) {
        scrollBarNode = group->FindNode("hide_scroll_bar", true);
        // Taken before Refresh shortens the bar and Update moves it; from then on it describes the
        // whole track.
        scrollBarRect = scrollBarNode ? scrollBarNode->GetRect() : UIRect{};
        scrollBarTimer = 0;
        group->SetFlag(UINode::kFlagHidden, true);
    }
}

void UIArenaScrollView::Refresh(bool resetScroll) {
    if (listKind == kListFriends) {
        FillFriendList();
    } else if (listKind == kListSeason) {
        FillRankingList();
    }
    if (!resetScroll) {
        return;
    }
    // Rows are first placed at offset 0, then ClampScrollY is asked for the offset that suits this
    // layout and they are placed again.
    SetScrollOffset(false, true, 0, 0);
    SetScrollOffset(false, true, 0, ClampScrollY());
    if (UINode* bar = scrollBarNode.Get()) {
        // An empty list counts as one row, which avoids a division by zero. A track 4 high gives a
        // bar of 0.8 for 5 rows; 20 rows would give 0.2, which is raised to the minimum of 0.4.
        const float n = static_cast<float>(std::max<uint32_t>(m_items.count, 1u));
        UIRect rect = scrollBarRect;
        rect.height = std::max(scrollBarRect.height / n, kMinBarHeight);
        bar->SetRect(rect);
    }
}

void UIArenaScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    ScrollBarFade::Show(scrollListNode.Get(), scrollBarTimer, scrollBarFading);
    m_scrollOffsetY = y;
    int i = 0;
    // Index 0 ends the list. The counter also advances past a missing row, so its slot stays empty
    // and the rows after it keep their places.
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        if (row == nullptr) {
            continue;
        }
        UIRect rect = row->GetRect();
        // Y falls towards the bottom, and rows are spaced by the item height, not by their own.
        // With both at 2 and an offset of 0, the rows land at 1, -1 and -3.
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height * 0.5f;
        row->SetRect(rect);
    }
}

float UIArenaScrollView::GetScrollRatio() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return 0;
    }
    const float h = node->GetScreenRectUnscaled().height;
    const float n = static_cast<float>(std::max<uint32_t>(m_items.count, 1u));
    const float p = m_itemHeight;
    const float divisor = n * p - h;
    // Rows that exactly fill the view, or fill less of it, leave nothing to scroll: the bar stays on top.
    if (!(divisor > 0)) {
        return 0;
    }
    // Offset (h - p) / 2 is the top of the list. With h = 6, p = 2 and 10 rows the divisor is 14:
    // offset 2 gives 0 and offset 16 gives 1. The clamp holds the bar on its track when the list
    // is dragged past an end.
    const float ratio = ((m_scrollOffsetY - h * 0.5f) + p * 0.5f) / divisor;
    return std::clamp(ratio, 0.0f, 1.0f);
}

void UIArenaScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    UINode* group = scrollListNode.Get();
    ScrollBarFade::Step(group, scrollBarTimer, scrollBarFading, dt);
    UINode* bar = scrollBarNode.Get();
    if (group == nullptr || group->HasFlag(UINode::kFlagHidden) || bar == nullptr) {
        return;
    }
    const float ratio = GetScrollRatio();
    UIRect rect = bar->GetRect();
    // The bar can travel only the part of the track it does not cover: a track of 4 and a bar of 1
    // leave 3, so ratio 0.5 lowers it by 1.5 from the cached top position.
    rect.y = scrollBarRect.y - ratio * (scrollBarRect.height - rect.height);
    bar->SetRect(rect);
}

} // namespace Game
