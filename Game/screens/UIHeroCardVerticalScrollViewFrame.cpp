// The hero list's frames and touches: slot blinking, the scroll bar and its thumb, row placement by offset,
// the drag icon under the finger.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/ScrollBarFade.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cmath>

namespace Game {

void UIHeroCardVerticalScrollView::RestartScrollBar() {
    ScrollBarFade::Show(m_scrollBar.Get(), m_scrollBarTime, m_scrollBarFading);
}

void UIHeroCardVerticalScrollView::StopScrollBar() {
    ScrollBarFade::Hide(m_scrollBar.Get(), m_scrollBarTime);
}

void UIHeroCardVerticalScrollView::UpdateScrollBar(double dt) {
    ScrollBarFade::Step(m_scrollBar.Get(), m_scrollBarTime, m_scrollBarFading, dt);
}

void UIHeroCardVerticalScrollView::UpdateScrollThumb() {
    UINode* bar = m_scrollBar.Get();
    UINode* thumb = m_scrollThumb.Get();
    // Nothing is lost while the bar is hidden: the thumb position is worked out afresh from the
    // scroll offset on the next call that finds it visible.
    if (bar == nullptr || bar->HasFlag(UINode::kFlagHidden) || thumb == nullptr) {
        return;
    }
    const float rows = static_cast<float>(std::max<uint32_t>(m_items.count, 1));
    // The distance the list can scroll: 10 rows of 100 in a view of 400 leave 600, so an offset of
    // 150 gives a ratio of 0.25.
    const float divisor = rows * m_itemHeight - m_viewHeight;
    // Rows that fit the view leave the thumb at the top of its track.
    float ratio = divisor > 0.0f ? m_scrollOffsetY / divisor : 0.0f;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    UIRect rect = thumb->GetRect();
    // Y grows upward, so moving down the track subtracts. With a track of 300 and a thumb of 50,
    // ratio 0.25 puts the thumb 62.5 below the top.
    rect.y = m_thumbRect[1] - ratio * (m_thumbRect[3] - rect.height);
    thumb->SetRect(rect);
}

// Frames.

void UIHeroCardVerticalScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    if (m_markingSlots) {
        m_blinkTime = static_cast<float>(static_cast<double>(m_blinkTime) + dt);
        // Each period starts with the shown part. UpdateReplaceableDeckSlots resets the time to
        // zero, so newly marked slots appear at once.
        const bool shown = std::fmod(m_blinkTime, kBlinkPeriod) < kBlinkShownPart;
        for (int i = 0; i < kDeckSlotCount; ++i) {
            if (UINode* target = m_slotTargets[i].Get(); target != nullptr && m_replaceableSlots[i]) {
                target->SetFlag(UINode::kFlagHidden, !shown);
            }
        }
    }
    UpdateScrollBar(dt);
    UpdateScrollThumb();
    UINode* icon = m_moveIcon.Get();
    if (icon == nullptr) {
        return;
    }
    const uint64_t dragged = GameManager::GetInstance().selectedCardUID;
    if (dragged == 0) {
        icon->SetFlag(UINode::kFlagHidden, true);
    } else if (icon->HasFlag(UINode::kFlagHidden)) {
        // The hero is looked up only while the icon is still hidden, so later frames of the same
        // drag skip this work.
        GCHeroPool& pool = GCHeroPool::GetInstance();
        const GCHero* hero = pool.Find(dragged, true);
        if (auto* heroIcon = dynamic_cast<UIHeroIcon*>(icon->GetView().Get()); heroIcon != nullptr && hero) {
            heroIcon->SetHero(hero, true);
        }
        icon->SetFlag(UINode::kFlagHidden, false);
    }
}

void UIHeroCardVerticalScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    if (std::fabs(y) > kScrollBarMinOffset) {
        RestartScrollBar();
    }
    m_scrollOffsetY = y;
    int i = 0;
    // The index advances for an empty row too, so the rows after it keep their places.
    for (int at = m_items.head; at != 0; at = m_items.Next(at), ++i) {
        UINode* row = m_items.Item(at).Get();
        if (row == nullptr) {
            continue;
        }
        UIRect rect = row->GetRect();
        // A larger offset moves the rows up. With a row height of 100 and an offset of 50, row 2
        // lies 150 below m_firstRowOffset, before half its own height is added.
        rect.y = m_firstRowOffset + y - static_cast<float>(i) * m_itemHeight + rect.height * 0.5f;
        row->SetRect(rect);
    }
}

bool UIHeroCardVerticalScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UINode* icon = m_moveIcon.Get()) {
        UIRect rect = icon->GetRect();
        // Centres the icon on the pointer: an 80 by 80 icon with the pointer at (200, 300) goes to
        // (160, 340). This runs without a drag too, so the icon is already in place when one
        // begins.
        rect.x = input.screenX - rect.width * 0.5f;
        rect.y = input.screenY + rect.height * 0.5f;
        icon->SetRect(rect);
        // While a hero is dragged the finger carries the icon, not the list.
        if (GameManager::GetInstance().selectedCardUID >= 1) {
            icon->SetFlag(UINode::kFlagHidden, false);
            return true;
        }
    }
    return UIScrollView::OnMouseInput(input, childHandled);
}

void UIHeroCardVerticalScrollView::ScrollToHeroIndex(int heroIndex, bool apply) {
    if (m_cardsPerRow <= 0 || heroIndex < 0) {
        return;
    }
    UINode* row = RowAt(heroIndex / m_cardsPerRow);
    if (row == nullptr || !apply) {
        return;
    }
    // The row is measured at offset zero, because its current rectangle includes the present
    // scrolling. With m_firstRowOffset at 0 and rows of 100, row 2 then yields an offset of 200.
    SetScrollOffset(false, true, 0.0f, 0.0f);
    const UIRect rect = row->GetRect();
    SetScrollOffset(false, true, 0.0f, -(rect.y - rect.height * 0.5f));
    // SetScrollOffset may have brought up the scroll bar, so it is hidden again only after the
    // final offset is set.
    StopScrollBar();
}

} // namespace Game
