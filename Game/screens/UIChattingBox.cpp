/*
 * Keeps a column of chat lines below its owner node, oldest at the top. Loading replays the
 * manager's stored messages through AddLine; adding and removing a line both end in Replace, which
 * lays out the column, measures it and shifts it into the box. SetScrollOffset rebuilds the
 * content height that ClampScrollY reads, so the layout has to come before the measurement. The
 * client manager's chat-open mark is set once loading is complete and cleared by Reset, which the
 * destructor also runs.
 */
#include "Game/screens/UIChattingBox.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIScreenMetrics.h"

namespace Game {

UIChattingBox::~UIChattingBox() {
    // Destroying the box must also clear the chat-open mark. The qualified name spells out that
    // this class's Reset runs, which is what a virtual call in a destructor would reach anyway.
    UIChattingBox::Reset();
}

const char* UIChattingBox::GetTypeName() const {
    return "UIChattingBox";
}

Engine::WeakPointerTo<UIView> UIChattingBox::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingBox>(this);
}

Engine::PointerTo<UIView> UIChattingBox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIChattingBox::CopyRaw() const {
    return Engine::PointerTo<UIChattingBox>(const_cast<UIChattingBox*>(this)).CopyRaw();
}

void UIChattingBox::Reset() {
    m_contentHeight = 0.0f;
    m_lineSpacing = kLineSpacing;
    ResetScrollState();
    UIScrollView::Reset();
    GCClientManager::GetInstance().SetChatViewOpen(false);
}

void UIChattingBox::Render(const UIRenderContext& context) {
    // A view without height would divide by zero, so the last scale is kept. A viewport 1280 high
    // showing 20 units gives 64 pixels per unit.
    if (context.viewRect[3] > 0.0f) {
        m_pixelsPerUnit = static_cast<float>(context.viewportHeight) / context.viewRect[3];
    }
    UIView::Render(context);
}

float UIChattingBox::GetPixelsPerUnit() const {
    // Lines can be built before Render has stored a usable scale, for instance while loading; the
    // screen metrics stand in until then.
    return m_pixelsPerUnit > 0.0f ? m_pixelsPerUnit : UIScreenMetrics::FromManager().PixelsPerUnitY();
}

void UIChattingBox::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    owner->SetFlag(UINode::kFlagScrollY, true);
    GameManager& manager = GameManager::GetInstance();
    manager.OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    // The live chat display is hidden as the full box takes over.
    if (const Engine::PointerTo<UIChattingBox_Live> live = manager.GetChattingBoxLive()) {
        live->Hide();
    }
    for (const stChatting& message : manager.GetChatMessages()) {
        AddLine(message);
    }
    GCClientManager::GetInstance().SetChatViewOpen(true);
}

void UIChattingBox::UpdateContent() {
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
}

void UIChattingBox::SetScrollOffset(bool, bool hasY, float, float y) {
    if (!hasY) {
        return;
    }
    // Stored even when there are no lines yet, so the offset is not lost on an empty box.
    m_scrollOffsetY = y;
    if (m_items.count == 0) {
        return;
    }
    m_contentHeight = 0.0f;
    const UINode* oldest = m_items.Item(m_items.head).Get();
    const float firstHeight = oldest != nullptr ? oldest->GetRect().height : 0.0f;
    for (const Engine::IndexTo<UINode>& item : m_items) {
        UINode* line = item.Get();
        if (line == nullptr) {
            continue;
        }
        UIRect rect = line->GetRect();
        rect.y = y - m_contentHeight - m_lineSpacing * (m_lineSpacing * firstHeight) + rect.height / 2.0f;
        line->SetRect(rect);
        m_contentHeight += m_lineSpacing * rect.height;
    }
}

// Returns a correction to add to the current offset, not an offset of its own, and 0 when there is
// nothing to measure. Y grows upwards, so a bottom edge is y minus height.
float UIChattingBox::ClampScrollY() {
    UINode* owner = GetOwner().Get();
    if (m_items.count == 0 || owner == nullptr) {
        return 0.0f;
    }
    UINode* oldest = m_items.Item(m_items.head).Get();
    UINode* newest = m_items.Item(m_items.tail).Get();
    if (oldest == nullptr || newest == nullptr) {
        return 0.0f;
    }
    const UIRect box = owner->GetScreenRect();
    const UIRect first = oldest->GetScreenRectUnscaled();
    const UIRect last = newest->GetScreenRectUnscaled();
    const float top = first.y - kLineInset * first.height;
    const float topCorrection = top <= box.y ? box.y - top : 0.0f;
    const float bottom = last.y - kLineInset * last.height - last.height;
    const float boxBottom = box.y - box.height;
    // The newest line ends above the box's bottom edge: with the edge at 0 and the line ending at
    // 3, the result -3 lowers the column onto it.
    if (bottom > boxBottom) {
        return boxBottom - bottom;
    }
    // Content taller than the box is moved only if its top has sunk below the box's top: a top at
    // 8 in a box starting at 10 gives 2, a top above the box gives 0.
    if (m_contentHeight > box.height) {
        return topCorrection;
    }
    return boxBottom - bottom;
}

void UIChattingBox::AddLine(const stChatting& line) {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> node;
    node.Create()->SetName(kLineNodeName);
    node->SetFontScale(kLineFontScale);
    BuildChatLine(line, node, owner->GetRect().width, GetPixelsPerUnit());
    const int index = owner->AddChild(node, true);
    // The child index is stored with the node because RemoveOldestLine needs it to take the line
    // out of the owner.
    m_items.InsertTail(Engine::IndexTo<UINode>(node, index));
    Replace();
}

void UIChattingBox::RemoveOldestLine() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr || m_items.count == 0) {
        return;
    }
    const int oldest = m_items.head;
    // Must precede the unlinking and freeing below, since the child index is read from the list
    // item.
    owner->RemoveChildAt(m_items.Item(oldest).index);
    m_items.UnLink(oldest);
    m_items.FreeItem(oldest);
    Replace();
}

// Starts from a fixed offset each time, so the correction does not build on earlier ones and the
// previous scroll position is not kept. The first pass gives ClampScrollY real positions to
// measure, and the second applies the corrected offset.
void UIChattingBox::Replace() {
    SetScrollOffset(false, true, 0.0f, kLayoutOffset);
    m_scrollOffsetY += ClampScrollY();
    SetScrollOffset(false, true, 0.0f, m_scrollOffsetY);
}

} // namespace Game
