/*
 * Scrolls a row or column of child nodes copied from the file that the node's file reference
 * names. OnUINodeLoaded takes that template and fills m_items, OnMouseInput turns touches into
 * drag offsets and a release velocity, and Update spends the velocity and pulls the content back
 * to its limits. They move the items through SetScrollOffset, which places them with LayoutItems
 * and, without overscroll, corrects the result. The clamps read the rectangles of placed items, so
 * layout has to come before measuring. Flags on the owner node choose the axes.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <cmath>
#include <cstring>

namespace Game {

namespace {

// f32 + f32 x dt with the product formed in double precision.
float Advance(float value, float rate, double dt) {
    return static_cast<float>(static_cast<double>(value) + static_cast<double>(rate) * dt);
}

} // namespace

UIScrollView::UIScrollView() {
    ResetScrollState();
}

UIScrollView::~UIScrollView() = default;

const char* UIScrollView::GetTypeName() const {
    return "UIScrollView";
}

Engine::WeakPointerTo<UIView> UIScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIScrollView>(this);
}

Engine::PointerTo<UIView> UIScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIScrollView::CopyRaw() const {
    return Engine::PointerTo<UIScrollView>(const_cast<UIScrollView*>(this)).CopyRaw();
}

// Shared by the constructor and Reset. It leaves m_items and m_itemTemplate alone.
void UIScrollView::ResetScrollState() {
    m_dragging = false;
    m_touching = false;
    m_dragThreshold = kDragThreshold;
    m_dragDistance = 0;
    m_scrollOffsetX = 0;
    m_scrollOffsetY = 0;
    m_velocityX = 0;
    m_velocityY = 0;
    m_snapBack = true;
    m_allowOverscroll = true;
    m_centerAlign = false;
    m_itemsFromTemplateChildren = false;
    m_itemWidth = 0;
    m_itemHeight = 0;
}

void UIScrollView::Reset() {
    ResetScrollState();
    UIView::Reset();
}

bool UIScrollView::HasAxisX() const {
    const UINode* node = GetOwner().Get();
    return node != nullptr && node->HasFlag(UINode::kFlagScrollX);
}

bool UIScrollView::HasAxisY() const {
    const UINode* node = GetOwner().Get();
    return node != nullptr && node->HasFlag(UINode::kFlagScrollY);
}

Engine::Rectangle<float, true> UIScrollView::GetBoundingRect(bool* empty) {
    UINode* node = OwnerOrReport("UIScrollView::GetBoundingRect");
    if (node == nullptr) {
        if (empty != nullptr) {
            *empty = true;
        }
        return {};
    }
    return node->GetContentRect(empty);
}

// Only a press of button 0 is tested against the node's rectangle. Other input passes, so a drag
// that leaves the rectangle still gets its moves and its release.
bool UIScrollView::IsMouseInputInside(const GameMouseInput& input) {
    if (input.began == 0 || input.button != 0) {
        return true;
    }
    UINode* node = OwnerOrReport("UIScrollView::IsMouseInputInside");
    return node != nullptr && node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
}

// Items.

void UIScrollView::LayoutItems(bool hasX, bool hasY, float x, float y) {
    if (hasX) {
        m_scrollOffsetX = x;
        float sum = 0;
        for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
            UINode* item = m_items.Item(index).Get();
            if (item == nullptr) {
                continue;
            }
            UIRect rect = item->GetRect();
            // The offset is where the first item's centre goes, hence the half width. With x = 10
            // and items 100 wide, the left edges land at -40, 60 and 160. A null item is skipped
            // and leaves no gap.
            rect.x = sum + x - rect.width * 0.5f;
            item->SetRect(rect);
            sum += item->GetScreenRectUnscaled().width;
        }
    }
    if (hasY) {
        m_scrollOffsetY = y;
        float sum = 0;
        for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
            UINode* item = m_items.Item(index).Get();
            if (item == nullptr) {
                continue;
            }
            UIRect rect = item->GetRect();
            // The vertical axis points up and y is the top edge, so later items go down by
            // subtracting the sum, and half the height is added to centre the first item on the
            // offset.
            rect.y = (y - sum) + rect.height * 0.5f;
            item->SetRect(rect);
            sum += item->GetScreenRectUnscaled().height;
        }
    }
}

void UIScrollView::SetScrollOffset(bool hasX, bool hasY, float x, float y) {
    LayoutItems(hasX, hasY, x, y);
    // With overscroll allowed the items may stay past their limits here; the spring in Update
    // brings them back.
    if (m_allowOverscroll) {
        return;
    }
    if (hasX) {
        // The correction is measured from the layout just made and added to the offset that
        // LayoutItems stored. Measuring before the layout would correct the previous position.
        const float c = ClampScrollX();
        LayoutItems(true, false, m_scrollOffsetX + c, 0);
    }
    if (hasY) {
        const float c = ClampScrollY();
        LayoutItems(false, true, 0, m_scrollOffsetY + c);
    }
}

// Fills the three rectangles only when it returns true. An empty list, a missing owner or a null
// first or last item gives false, which the clamps turn into a correction of 0.
bool UIScrollView::MeasureItems(UIRect& view, UIRect& first, UIRect& last) {
    if (m_items.count == 0) {
        return false;
    }
    UINode* node = OwnerOrReport("UIScrollView clamp");
    UINode* head = m_items.Item(m_items.head).Get();
    UINode* tail = m_items.Item(m_items.tail).Get();
    if (node == nullptr || head == nullptr || tail == nullptr) {
        return false;
    }
    view = node->GetScreenRectUnscaled();
    first = head->GetScreenRectUnscaled();
    last = tail->GetScreenRectUnscaled();
    return true;
}

// Returns the distance to add to the offset, not a new offset. For a view from 0 to 300 and five
// items 100 wide, a first item at -250 ends the last one at 250, so the result is 50; a first item
// at 40 gives -40; one at -100 is within the limits and gives 0.
float UIScrollView::ClampScrollX() {
    UIRect v;
    UIRect f;
    UIRect l;
    if (!MeasureItems(v, f, l)) {
        return 0;
    }
    // The content length is the first item's width times the count, so it holds for items of equal
    // width. Items taken from the template's children count as exactly the view's width, which
    // skips the end check and keeps the first item pinned to the start.
    const float content = m_itemsFromTemplateChildren ? v.width : f.width * static_cast<float>(m_items.count);
    if (content > v.width) {
        // With centre alignment the limits compare middles instead of edges, so the first and last
        // items can both be brought to the middle of the view.
        const float a = m_centerAlign ? l.x + l.width * 0.5f : l.x + l.width;
        const float b = m_centerAlign ? v.x + v.width * 0.5f : v.x + v.width;
        if (a < b) {
            return b - a;
        }
    }
    const float firstEnd = m_centerAlign ? f.x + f.width * 0.5f : f.x;
    const float viewEnd = m_centerAlign ? v.x + v.width * 0.5f : v.x;
    if (firstEnd < viewEnd && content > v.width) {
        return 0;
    }
    // Reached when the content fits, whichever way it has moved, or when a gap has opened before
    // the first item.
    return viewEnd - firstEnd;
}

// Mirrors ClampScrollX with the signs turned, as the bottom edge is y minus height. For a view
// with its top at 300 and its bottom at 0 and five items 100 high, a first top at 560 leaves the
// last bottom at 60 and gives -60; a first top at 250 gives 50.
float UIScrollView::ClampScrollY() {
    UIRect v;
    UIRect f;
    UIRect l;
    if (!MeasureItems(v, f, l)) {
        return 0;
    }
    const float content =
        m_itemsFromTemplateChildren ? v.height : f.height * static_cast<float>(m_items.count);
    if (content > v.height) {
        const float a = m_centerAlign ? l.y - l.height * 0.5f : l.y - l.height;
        const float b = m_centerAlign ? v.y - v.height * 0.5f : v.y - v.height;
        if (a > b) {
            return b - a;
        }
    }
    const float firstEnd = m_centerAlign ? f.y - f.height * 0.5f : f.y;
    const float viewEnd = m_centerAlign ? v.y - v.height * 0.5f : v.y;
    if (firstEnd > viewEnd && content > v.height) {
        return 0;
    }
    return viewEnd - firstEnd;
}

// Returns an empty pointer until OnUINodeLoaded has taken a template with a root node. It does not
// lay out the items, so the new one gets its scroll position with the next SetScrollOffset.
Engine::PointerTo<UINode> UIScrollView::AddItem() {
    const UIFileReference* reference = m_itemTemplate.Get();
    UINode* node = OwnerOrReport("UIScrollView::AddItem");
    if (reference == nullptr || node == nullptr || !reference->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> item = reference->GetRootNode().Copy();
    const int index = node->AddChild(item, true);
    // The index from AddChild is kept with the pointer, so the list entry refers to the node's own
    // child slot.
    m_items.InsertTail(Engine::IndexTo<UINode>(item, index));
    return item;
}

// Removes the node's children whether or not they are in m_items. The list is emptied even without
// an owner, while offset and velocity stay as they were.
void UIScrollView::ClearItems() {
    if (UINode* node = OwnerOrReport("UIScrollView::ClearItems")) {
        node->RemoveAllChildren();
    }
    m_items.ResetIntern();
}

// Load.

void UIScrollView::OnUINodeLoaded() {
    UINode* node = OwnerOrReport("UIScrollView::OnUINodeLoaded");
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    node->SetFlag(UINode::kFlagClip, true);
    // The reference has to be taken before the node's own is cleared below; from then on this view
    // holds the template for AddItem.
    m_itemTemplate = node->GetFileReference();
    Engine::PointerTo<UINode> root;
    if (UIFileReference* reference = m_itemTemplate.Get()) {
        reference->LoadReferencedFile();
        root = reference->GetRootNode();
        if (UINode* object = root.Get()) {
            const UIRect size = object->GetScreenRectUnscaled();
            m_itemWidth = size.width;
            m_itemHeight = size.height;
        }
    }
    node->SetFileReference(Engine::PointerTo<UIFileReference>());

    // The exact type name decides: a derived view that returns another name gets no first item
    // here and fills itself, unless m_itemsFromTemplateChildren is set.
    const bool makesItem = std::strcmp(GetTypeName(), "UIScrollView") == 0;
    if (makesItem || m_itemsFromTemplateChildren) {
        if (!root) {
            Engine::OnNullPointerAccess("UIScrollView::OnUINodeLoaded: no item template");
            return;
        }
        Engine::PointerTo<UINode> copy = root.Copy();
        if (makesItem) {
            const int index = node->AddChild(copy, true);
            m_items.InsertTail(Engine::IndexTo<UINode>(copy, index));
            if (node->HasFlag(UINode::kFlagContent)) {
                // The request goes out after the item is in m_items, so a host that answers at
                // once finds it there.
                if (UIHost* host = UIHost::GetHost()) {
                    host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
                }
            }
        } else {
            // The copy's children become the node's; the copied root itself is not kept.
            UINode::ChildList children(copy->GetChildren());
            for (int index = children.head; index != 0; index = children.Next(index)) {
                const Engine::PointerTo<UINode>& child = children.Item(index);
                if (child) {
                    const int added = node->AddChild(child, true);
                    m_items.InsertTail(Engine::IndexTo<UINode>(child, added));
                }
            }
        }
    }

    const bool hasX = node->HasFlag(UINode::kFlagScrollX);
    const bool hasY = node->HasFlag(UINode::kFlagScrollY);
    SetScrollOffset(hasX, hasY, 0, 0);
    if (m_items.count != 0) {
        if (hasX) {
            // The correction can serve as the offset because the offset was just set to 0. For a
            // view from -150 to 150 and an item 100 wide centred on 0, the left edge is at -50,
            // the correction is -100, and offset -100 puts that edge at -150.
            SetScrollOffset(true, false, ClampScrollX(), 0);
        }
        if (hasY) {
            SetScrollOffset(false, true, 0, ClampScrollY());
        }
    }
}

void UIScrollView::OnGraphicsReloaded() {
    UIView::OnGraphicsReloaded();
    // The node gave up its file reference at load, so the template's graphics resources are
    // invalidated from here.
    if (UIFileReference* reference = m_itemTemplate.Get()) {
        reference->InvalidateGLResources();
    }
}

// Touch and frame.

bool UIScrollView::OnMouseInput(const GameMouseInput& input, bool /*childHandled*/) {
    UINode* node = OwnerOrReport("UIScrollView::OnMouseInput");
    if (node == nullptr) {
        return false;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    const bool hasX = node->HasFlag(UINode::kFlagScrollX);
    const bool hasY = node->HasFlag(UINode::kFlagScrollY);
    if (input.began != 0 && input.button == 0 &&
        node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY)) {
        // A new press stops a running fling and starts the drag distance afresh.
        m_velocityX = 0;
        m_velocityY = 0;
        m_dragDistance = 0;
        m_touching = true;
        return true;
    }
    if (m_touching && input.moved != 0) {
        if (hasX) {
            // Sums the path travelled along the scrolling axes, not the displacement: 3 to the
            // right and 3 back count as 6.
            m_dragDistance += std::fabs(input.screenDeltaX);
        }
        if (hasY) {
            m_dragDistance += std::fabs(input.screenDeltaY);
        }
        // Past the threshold the touch becomes a drag, and the same move already scrolls below.
        if (m_dragDistance >= m_dragThreshold) {
            m_dragDistance = 0;
            m_dragging = true;
            m_touching = false;
        }
    }
    if (m_dragging) {
        if (input.moved != 0) {
            if (hasX) {
                m_scrollOffsetX += input.screenDeltaX * kDragFactor;
            }
            if (hasY) {
                m_scrollOffsetY += input.screenDeltaY * kDragFactor;
            }
            SetScrollOffset(hasX, hasY, m_scrollOffsetX, m_scrollOffsetY);
        } else if (input.ended != 0 && input.button == 0) {
            // The release hands its speed to Update, scaled like the drag itself; velocityY is
            // taken with the opposite sign to screenDeltaY.
            m_velocityX = input.velocityX * kDragFactor;
            m_velocityY = input.velocityY * -kDragFactor;
            m_dragging = false;
            m_touching = false;
            m_dragDistance = 0;
            return true;
        }
    }
    // Input without a position ends a touch or drag without starting a fling.
    if (input.hasPosition != 0) {
        return false;
    }
    m_dragging = false;
    m_touching = false;
    m_dragDistance = 0;
    return false;
}

void UIScrollView::Update(double dt, double /*time*/) {
    // The finger sets the offset during a drag, so neither fling nor spring may move it.
    if (m_dragging) {
        return;
    }
    const bool hasX = HasAxisX();
    const bool hasY = HasAxisY();
    if (m_velocityX != 0 || m_velocityY != 0) {
        m_scrollOffsetX = Advance(m_scrollOffsetX, m_velocityX, dt);
        m_scrollOffsetY = Advance(m_scrollOffsetY, m_velocityY, dt);
        SetScrollOffset(hasX, hasY, m_scrollOffsetX, m_scrollOffsetY);
    }
    // Each frame scales the speed by 1 - kDecayRate * dt, after the offset has used the old speed.
    // That alone only approaches 0, so small speeds are cut off below and the layout work above
    // can stop.
    m_velocityX = Advance(m_velocityX, -kDecayRate * m_velocityX, dt);
    m_velocityY = Advance(m_velocityY, -kDecayRate * m_velocityY, dt);
    if (std::fabs(m_velocityX) < kStopSpeed) {
        m_velocityX = 0;
    }
    if (std::fabs(m_velocityY) < kStopSpeed) {
        m_velocityY = 0;
    }
    if (!m_snapBack) {
        return;
    }
    // The spring waits until the fling has slowed below kSpringSpeed, which lets a fast one run
    // past the limit first.
    if (std::fabs(m_velocityX) < kSpringSpeed && hasX) {
        // The pull is a speed proportional to the distance left. Where kSpringRate * dt is 0.1, a
        // correction of -40 moves the content by -4 and leaves -36 for the next frame. The dead
        // zone is compared with this speed, not with the distance, and ends the approach.
        const float c = ClampScrollX() * kSpringRate;
        if (std::fabs(c) > kSpringDeadZone) {
            m_scrollOffsetX = Advance(m_scrollOffsetX, c, dt);
            SetScrollOffset(true, false, m_scrollOffsetX, 0);
        }
    }
    if (std::fabs(m_velocityY) < kSpringSpeed && hasY) {
        const float c = ClampScrollY() * kSpringRate;
        if (std::fabs(c) > kSpringDeadZone) {
            m_scrollOffsetY = Advance(m_scrollOffsetY, c, dt);
            SetScrollOffset(false, true, 0, m_scrollOffsetY);
        }
    }
}

} // namespace Game
