// The guild list's scroll bar, row layout and tap selection.
#include "Game/screens/UIGuildScrollView.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game {

namespace {

// Modes other than search and skill share the first bar.
const char* GuildListScrollBarName(int32_t mode) {
    switch (mode) {
    case UIGuildScrollView::kModeSearch:
        return "hide_scroll_guild_list_2";
    case UIGuildScrollView::kModeSkill:
        return "hide_scroll_guild_list_3";
    default:
        return "hide_scroll_guild_list_1";
    }
}

} // namespace

// Takes the thumb's current rectangle as the track, the full range that SizeThumb and Update work
// from. It therefore has to run before SizeThumb shrinks the thumb, or the track would shrink with
// it. Without a UI root the earlier references stay.
void UIGuildScrollView::FindScrollBar() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    scrollBar = root->FindNode(GuildListScrollBarName(listMode), true);
    if (UINode* bar = scrollBar.Get()) {
        thumb = bar->FindNode("hide_scroll_bar", true);
        track = Engine::Rectangle<float, true>();
        if (UINode* found = thumb.Get()) {
            track = found->GetRect();
        }
    }
}

void UIGuildScrollView::HideScrollBar() {
    // With the timer at zero, Update neither starts a fade nor counts down until the next scroll.
    fadeTimer = 0;
    if (UINode* bar = scrollBar.Get()) {
        bar->SetFlag(UINode::kFlagHidden, true);
    }
}

bool UIGuildScrollView::IsScrollBarVisible() const {
    const UINode* bar = scrollBar.Get();
    return bar != nullptr && !bar->HasFlag(UINode::kFlagHidden);
}

void UIGuildScrollView::ScrollToTop() {
    SetScrollOffset(false, true, 0, 0);
    // ClampScrollY is called only after the first call has stored offset 0 and placed the rows by
    // it.
    SetScrollOffset(false, true, 0, ClampScrollY());
}

void UIGuildScrollView::SizeThumb() {
    UINode* found = thumb.Get();
    if (found == nullptr) {
        return;
    }
    // An empty list counts as one row, which avoids a division by zero and lets the thumb fill the
    // track. A track 200 high with 4 rows gives a thumb of 50, unless the minimum is larger.
    const float rows = static_cast<float>(std::max<uint32_t>(m_items.count, 1u));
    Engine::Rectangle<float, true> rect = track;
    rect.height = std::max(track.height / rows, kMinThumbHeight);
    found->SetRect(rect);
}

void UIGuildScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    fadeTimer = kScrollBarShowTime;
    fading = false;
    if (UINode* bar = scrollBar.Get()) {
        // A fade from Update may still be running; it is cancelled so that the bar stays visible
        // for the restarted show time.
        bar->CancelFade();
        bar->SetFlag(UINode::kFlagHidden, false);
    }
    m_scrollOffsetY = y;
    int i = 0;
    // Index 0 marks the end of the list. A null row is skipped but still counted, so the rows
    // after it keep their places.
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        if (row == nullptr) {
            continue;
        }
        Engine::Rectangle<float, true> rect = row->GetRect();
        // Positions come from the offset and the row number, not from the old position, so
        // repeated scrolling adds up no error. With offset 0 and rows 100 high at an item height
        // of 100, y is 50, -50, -150.
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height * 0.5f;
        row->SetRect(rect);
    }
}

float UIGuildScrollView::GetScrollRatio() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return 0;
    }
    const float h = node->GetScreenRect().height;
    const float rows = static_cast<float>(std::max<uint32_t>(m_items.count, 1u));
    const float divisor = rows * m_itemHeight - h;
    // Rows that fill the list exactly, or less of it, leave nothing to scroll: the thumb stays on top.
    if (!(divisor > 0)) {
        return 0;
    }
    // With a view 300 high and 5 rows of 100, the divisor is 200: offset 100 gives 0, offset 200
    // gives 0.5 and offset 300 gives 1. Offsets beyond either end are clamped.
    return std::clamp((m_scrollOffsetY - h * 0.5f + m_itemHeight * 0.5f) / divisor, 0.0f, 1.0f);
}

void UIGuildScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    if (fadeTimer > 0) {
        if (fadeTimer < kScrollBarFadeTime && !fading) {
            if (UINode* bar = scrollBar.Get()) {
                // The fade lasts exactly the time left on the timer, and the flag keeps it from
                // being started again on each update.
                bar->FadeOut(fadeTimer);
            }
            fading = true;
        }
        fadeTimer = static_cast<float>(static_cast<double>(fadeTimer) - dt);
        if (!(fadeTimer > 0)) {
            HideScrollBar();
        }
    }
    UINode* found = thumb.Get();
    if (!IsScrollBarVisible() || found == nullptr) {
        return;
    }
    Engine::Rectangle<float, true> rect = found->GetRect();
    // The thumb travels only the part of the track it does not cover: a track of 200 and a thumb
    // of 50 leave 150, so ratio 0.5 lowers y by 75.
    rect.y = track.y - GetScrollRatio() * (track.height - rect.height);
    found->SetRect(rect);
}

// Returns the row's position counted from the head, not its list index, or -1 when no row is hit.
int UIGuildScrollView::FindRowAt(float x, float y) {
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        if (row != nullptr && row->GetScreenRect().IsIntersect(x, y)) {
            return i;
        }
    }
    return -1;
}

bool UIGuildScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (input.began != 0 && input.button == 0 && std::fabs(m_velocityX) < kTapMaxSpeedX && node != nullptr &&
        node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        tapArmed = true;
        tapBudget = kTapBudget;
    }
    const bool handled = UIScrollView::OnMouseInput(input, childHandled);
    if (input.moved != 0) {
        // Movement on both axes is summed without sign, so dragging out and back uses up the
        // budget as well and the release no longer counts as a tap.
        tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (tapBudget < 0) {
            tapArmed = false;
        }
    }
    if (tapArmed && input.ended != 0 && input.button == 0) {
        tapArmed = false;
        // A tap that hits no row stores -1, which drops the earlier selection, and the base
        // class's answer is returned.
        selectedIndex = FindRowAt(input.screenX, input.screenY);
        if (selectedIndex >= 0) {
            return true;
        }
    }
    return handled;
}

} // namespace Game
