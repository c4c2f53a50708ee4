#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Game {

UIHeroCardVerticalScrollViewFriend::UIHeroCardVerticalScrollViewFriend() = default;

UIHeroCardVerticalScrollViewFriend::~UIHeroCardVerticalScrollViewFriend() {
    UIScrollView::Reset();
    thumb = Engine::PointerTo<UINode>();
    scrollBar = Engine::PointerTo<UINode>();
}

const char* UIHeroCardVerticalScrollViewFriend::GetTypeName() const {
    return "UIHeroCardVerticalScrollViewFriend";
}

Engine::WeakPointerTo<UIView> UIHeroCardVerticalScrollViewFriend::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardVerticalScrollViewFriend>(this);
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollViewFriend::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollViewFriend::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardVerticalScrollViewFriend>(
               const_cast<UIHeroCardVerticalScrollViewFriend*>(this))
        .CopyRaw();
}

void UIHeroCardVerticalScrollViewFriend::Reset() {
    columns = kColumns;
    UIScrollView::Reset();
}

void UIHeroCardVerticalScrollViewFriend::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    if (fadeTimer > 0.0f) {
        if (fadeTimer < kScrollBarFadeTime && fading == 0) {
            if (scrollBar) {
                scrollBar->FadeOut(fadeTimer);
            }
            fading = 1;
        }
        fadeTimer -= static_cast<float>(dt);
        if (!(fadeTimer > 0.0f)) {
            fadeTimer = 0.0f;
            if (scrollBar) {
                scrollBar->SetFlag(UINode::kFlagHidden, true);
            }
        }
    }
    UINode* node = GetOwner().Get();
    if (!scrollBar || scrollBar->HasFlag(UINode::kFlagHidden) || !thumb || node == nullptr) {
        return;
    }
    const float viewHeight = node->GetScreenRectUnscaled().height;
    const float rows = m_items.count > 0 ? static_cast<float>(m_items.count) : 1.0f;
    const float span = rows * m_itemHeight - viewHeight;
    // Rows that exactly fill the list leave no room to move: the thumb stays at the top.
    float ratio = span != 0.0f ? (m_scrollOffsetY - viewHeight / 2 + m_itemHeight / 2) / span : 0.0f;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    UIRect rect = thumb->GetRect();
    rect.y = track.y - ratio * (track.height - rect.height);
    thumb->SetRect(rect);
}

void UIHeroCardVerticalScrollViewFriend::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    InitScrollBar();
}

void UIHeroCardVerticalScrollViewFriend::OnUINodeUnloaded() {}

void UIHeroCardVerticalScrollViewFriend::UpdateContent() {}

bool UIHeroCardVerticalScrollViewFriend::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (input.began != 0 && input.button == 0 && std::fabs(m_velocityX) < 1.0f && node != nullptr &&
        node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        tapArmed = 1;
        tapBudget = kTapBudget;
    }
    const bool handled = UIScrollView::OnMouseInput(input, childHandled);
    if (input.moved != 0) {
        tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (tapBudget < 0) {
            tapArmed = 0;
        }
    }
    if (tapArmed != 0 && input.ended != 0 && input.button == 0) {
        // The cards' own buttons act on a tap.
        tapArmed = 0;
    }
    return handled;
}

bool UIHeroCardVerticalScrollViewFriend::OnKeyInput(const UIKeyInput& key) {
    return UIScrollView::OnKeyInput(key);
}

void UIHeroCardVerticalScrollViewFriend::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    fadeTimer = kScrollBarShowTime;
    fading = 0;
    if (scrollBar) {
        scrollBar->CancelFade();
        scrollBar->SetFlag(UINode::kFlagHidden, false);
    }
    m_scrollOffsetY = y;
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        if (row == nullptr) {
            continue;
        }
        UIRect rect = row->GetRect();
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height / 2;
        row->SetRect(rect);
    }
}

void UIHeroCardVerticalScrollViewFriend::InitScrollBar() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root != nullptr) {
        scrollBar = root->FindNode("scrollbar_hero", true);
        if (scrollBar) {
            thumb = scrollBar->FindNode("hide_scroll_bar", true);
            track = UIRect(0, 0, 0, 0);
            if (thumb) {
                track = thumb->GetRect();
            }
        }
    }
    fadeTimer = 0.0f;
    if (scrollBar) {
        scrollBar->SetFlag(UINode::kFlagHidden, true);
    }
}

void UIHeroCardVerticalScrollViewFriend::ScrollToTopAndSizeThumb() {
    SetScrollOffset(false, true, 0.0f, 0.0f);
    SetScrollOffset(false, true, 0.0f, ClampScrollY());
    if (!thumb) {
        return;
    }
    const float rows = m_items.count > 0 ? static_cast<float>(m_items.count) : 1.0f;
    thumb->SetRect(UIRect(track.x, track.y, track.width, std::max(kMinThumbHeight, track.height / rows)));
}

} // namespace Game
