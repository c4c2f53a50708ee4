#include "Game/screens/UIGuildMarkVerticalScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game {

namespace {

constexpr const char* kGuildMarkCellNames[UIGuildMarkVerticalScrollView::kColumns] = {
    "guild_mark1", "guild_mark2", "guild_mark3", "guild_mark4"};
constexpr int kGuildMarkSheetSize = 8;

} // namespace

UIGuildMarkVerticalScrollView::~UIGuildMarkVerticalScrollView() = default;

const char* UIGuildMarkVerticalScrollView::GetTypeName() const {
    return "UIGuildMarkVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIGuildMarkVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIGuildMarkVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIGuildMarkVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIGuildMarkVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIGuildMarkVerticalScrollView>(const_cast<UIGuildMarkVerticalScrollView*>(this))
        .CopyRaw();
}

void UIGuildMarkVerticalScrollView::Reset() {
    columns = kColumns;
    UIScrollView::Reset();
}

void UIGuildMarkVerticalScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    InitScrollBar();
}

void UIGuildMarkVerticalScrollView::InitScrollBar() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root != nullptr) {
        scrollBar = root->FindNode("scroll_guildmark", true);
        if (UINode* bar = scrollBar.Get()) {
            thumb = bar->FindNode("hide_scroll_bar", true);
            track = Engine::Rectangle<float, true>();
            if (UINode* found = thumb.Get()) {
                track = found->GetRect();
            }
        }
    }
    Refresh(true);
    fadeTimer = 0;
    if (UINode* bar = scrollBar.Get()) {
        bar->SetFlag(UINode::kFlagHidden, true);
    }
}

void UIGuildMarkVerticalScrollView::FillMarkCell(UINode& cell, int mark, int picked) {
    if (Engine::PointerTo<UINode> node = cell.FindNode("guildmark", false)) {
        if (UIIcon* icon = dynamic_cast<UIIcon*>(node->GetView().Get())) {
            icon->SetIconSheet("ux/ux_icon_guildmark_", kGuildMarkSheetSize, kGuildMarkSheetSize);
            icon->SetIcon(mark + 1);
        }
    }
    if (Engine::PointerTo<UINode> node = cell.FindNode("img_guild_selection", false)) {
        node->SetFlag(UINode::kFlagHidden, mark != picked);
    }
    if (Engine::PointerTo<UINode> node = cell.FindNode("btn_guild_icon", false)) {
        node->SetActionName("Set guild icon target.");
        node->SetActionText(Engine::IntToU32String(mark, 0));
    }
}

void UIGuildMarkVerticalScrollView::Refresh(bool reset) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    const UIFileReference* reference = m_itemTemplate.Get();
    const int picked = GameManager::GetInstance().GetSelectedGuildMark();
    const int columnCount = std::clamp(columns, 0, kColumns);
    const int rows = columnCount > 0 ? (kMarkCount + columnCount - 1) / columnCount : 0;
    node->RemoveAllChildren();
    ItemList earlier(m_items);
    m_items.ResetIntern();
    int reuse = earlier.head;
    int used = 0;
    for (int r = 0; r < rows; ++r) {
        Engine::PointerTo<UINode> row;
        if (reuse != 0) {
            row = earlier.Item(reuse);
            reuse = earlier.Next(reuse);
        } else if (reference != nullptr && reference->GetRootNode()) {
            row = reference->GetRootNode().Copy();
        }
        if (!row) {
            continue;
        }
        const int index = node->AddChild(row, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
        for (int c = 0; c < columnCount; ++c) {
            Engine::PointerTo<UINode> cell = row->FindNode(kGuildMarkCellNames[c], false);
            if (!cell) {
                continue;
            }
            if (used >= kMarkCount) {
                cell->SetFlag(UINode::kFlagHidden, true);
                continue;
            }
            cell->SetFlag(UINode::kFlagHidden, false);
            FillMarkCell(*cell, used, picked);
            ++used;
        }
    }
    if (!reset) {
        return;
    }
    SetScrollOffset(false, true, 0, 0);
    SetScrollOffset(false, true, 0, ClampScrollY());
    if (UINode* found = thumb.Get()) {
        Engine::Rectangle<float, true> rect = track;
        rect.height = std::max(track.height / static_cast<float>(std::max<uint32_t>(m_items.count, 1u)),
                               kMinThumbHeight);
        found->SetRect(rect);
    }
}

bool UIGuildMarkVerticalScrollView::IsScrollBarVisible() const {
    const UINode* bar = scrollBar.Get();
    return bar != nullptr && !bar->HasFlag(UINode::kFlagHidden);
}

void UIGuildMarkVerticalScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    fadeTimer = kScrollBarShowTime;
    fading = false;
    if (UINode* bar = scrollBar.Get()) {
        bar->CancelFade();
        bar->SetFlag(UINode::kFlagHidden, false);
    }
    m_scrollOffsetY = y;
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        if (UINode* row = m_items.Item(index).Get()) {
            Engine::Rectangle<float, true> rect = row->GetRect();
            rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height * 0.5f;
            row->SetRect(rect);
        }
    }
}

void UIGuildMarkVerticalScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    UINode* bar = scrollBar.Get();
    if (fadeTimer > 0) {
        if (fadeTimer < kScrollBarFadeTime && !fading) {
            if (bar != nullptr) {
                bar->FadeOut(fadeTimer);
            }
            fading = true;
        }
        fadeTimer = static_cast<float>(static_cast<double>(fadeTimer) - dt);
        if (!(fadeTimer > 0)) {
            fadeTimer = 0;
            if (bar != nullptr) {
                bar->SetFlag(UINode::kFlagHidden, true);
            }
        }
    }
    UINode* found = thumb.Get();
    UINode* node = GetOwner().Get();
    if (!IsScrollBarVisible() || found == nullptr || node == nullptr) {
        return;
    }
    const float h = node->GetScreenRectUnscaled().height;
    const float rows = static_cast<float>(std::max<uint32_t>(m_items.count, 1u));
    const float divisor = rows * m_itemHeight - h;
    // Rows that fill the list exactly, or less of it, leave nothing to scroll: the thumb stays on top.
    const float ratio =
        divisor > 0 ? std::clamp((m_scrollOffsetY - h * 0.5f + m_itemHeight * 0.5f) / divisor, 0.0f, 1.0f)
                    : 0.0f;
    Engine::Rectangle<float, true> rect = found->GetRect();
    rect.y = track.y - ratio * (track.height - rect.height);
    found->SetRect(rect);
}

bool UIGuildMarkVerticalScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (input.began != 0 && input.button == 0 && std::fabs(m_velocityX) < kTapMaxSpeedX && node != nullptr &&
        node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        tapArmed = true;
        tapBudget = kTapBudget;
    }
    const bool handled = UIScrollView::OnMouseInput(input, childHandled);
    if (input.moved != 0) {
        tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (tapBudget < 0) {
            tapArmed = false;
        }
    }
    if (tapArmed && input.ended != 0 && input.button == 0) {
        tapArmed = false;
    }
    return handled;
}

} // namespace Game
