// Where a UI node lies: the mapping into UI space, bounding rectangles, the nine cells of a bordered image,
// anchoring, scaling and the screen fit, with the caches that keep them cheap.
#include "engine/ui/UINode.h"

#include "engine/core/NullPointerHooks.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UIView.h"

#include <cstring>

namespace Game {

namespace {

// The layouts' design aspect, and the f32 threshold just under it below which a screen is fitted.
constexpr double kDesignAspect = 1.6666666666666667;
constexpr float kFitThreshold = 1.6666566f;

void Scale(UIRect& rect, float k) {
    rect.x *= k;
    rect.y *= k;
    rect.width *= k;
    rect.height *= k;
}

// Modes pin a node's centre to edges: 1, 4, 7 left; 2, 5, 8 right; 4, 5, 6 top; 7, 8, 9 bottom.
// Mode 5 is therefore right and top, mode 6 top alone, and mode 3 pins nothing.
bool IsLeftMode(int mode) {
    return mode == 1 || mode == 4 || mode == 7;
}
bool IsRightMode(int mode) {
    return mode == 2 || mode == 5 || mode == 8;
}
bool IsTopMode(int mode) {
    return mode == 4 || mode == 5 || mode == 6;
}
bool IsBottomMode(int mode) {
    return mode == 7 || mode == 8 || mode == 9;
}

} // namespace

// Takes a rectangle relative to this node's centre. y grows upwards and names the top edge. Each
// level scales by the node's local scale, then adds that node's centre: with m_rect x 10, width 20
// and local scale 2, a rectangle of x -10, width 20 becomes x 0, width 40, still centred on 20.
UIRect UINode::MapToScreen(UIRect rect) const {
    rect.x = rect.x * m_localScale[0] + m_rect.x + m_rect.width * 0.5f;
    rect.y = rect.y * m_localScale[1] + m_rect.y - m_rect.height * 0.5f;
    rect.width *= m_localScale[0];
    rect.height *= m_localScale[1];
    for (const UINode* node = m_parent.Get(); node != nullptr; node = node->m_parent.Get()) {
        rect.x = rect.x * node->m_localScale[0] + node->m_rect.x + node->m_rect.width * 0.5f;
        rect.y = rect.y * node->m_localScale[1] + node->m_rect.y - node->m_rect.height * 0.5f;
        rect.width *= node->m_localScale[0];
        rect.height *= node->m_localScale[1];
    }
    // Applied once after the walk, because SetScale stores one shared value down the tree;
    // multiplying at each level would compound it.
    if (!HasFlag(kFlagScreenFixed)) {
        Scale(rect, m_nodeScale);
    }
    return rect;
}

namespace {

// Centred on the origin while no host tells the camera's.
UIRect VisibleWorldRect() {
    if (const UIHost* host = UIHost::GetHost()) {
        return host->GetVisibleWorldRect();
    }
    return UIRect(-UIHost::kDefaultVisibleWidth * 0.5f, UIHost::kUIScreenHeight * 0.5f,
                  UIHost::kDefaultVisibleWidth, UIHost::kUIScreenHeight);
}

} // namespace

// Moves the origin to the camera's centre, then scales. A camera of x 2, y 5, width 20, height
// 12.5 has its centre at (12, -1.25) and factor 0.5, so x 14 becomes 1.
UIRect UINode::ToScreenFixedRect(const UIRect& rect) {
    const UIRect camera = VisibleWorldRect();
    UIRect result = rect;
    result.x -= camera.x + camera.width * 0.5f;
    result.y -= camera.y - camera.height * 0.5f;
    Scale(result, camera.height != 0 ? 6.25f / camera.height : 1.0f);
    return result;
}

// Must use the same factor as ToScreenFixedRect, or content drawn with this scale would not fit
// the converted rectangles.
void UINode::GetScreenFixedScale(float& x, float& y) {
    const UIRect camera = VisibleWorldRect();
    x = y = camera.height != 0 ? 6.25f / camera.height : 1.0f;
}

// Reads a stored product, so it is current only once UpdateAccumulatedScale has run after the last
// change of a local scale.
void UINode::GetEffectiveScale(float& x, float& y) const {
    x = m_nodeScale * m_accumulatedScale[0];
    y = m_nodeScale * m_accumulatedScale[1];
}

// Sums centre offsets up the parent chain and leaves local scales out, so it can differ from
// MapToScreen under a parent whose local scale is not 1.
void UINode::GetWorldCenter(float& x, float& y) const {
    x = m_rect.x + m_rect.width * 0.5f;
    y = m_rect.y - m_rect.height * 0.5f;
    for (const UINode* node = m_parent.Get(); node != nullptr; node = node->m_parent.Get()) {
        x += node->m_rect.x + node->m_rect.width * 0.5f;
        y += node->m_rect.y - node->m_rect.height * 0.5f;
    }
    if (!HasFlag(kFlagScreenFixed)) {
        x *= m_nodeScale;
        y *= m_nodeScale;
    }
}

// Bounding rectangles.

UIRect UINode::GetChildrenScreenRect(bool* empty) {
    bool any = false;
    UIRect result;
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        UINode* child = m_children.Item(index).Get();
        if (child == nullptr || child->HasFlag(kFlagHidden) || child->HasFlag(kFlagOutOfBounds)) {
            continue;
        }
        bool childEmpty = false;
        // Asked for unconverted, so the union is built in one space and the outer GetScreenRect
        // converts the result at most once.
        const UIRect rect = child->GetScreenRect(&childEmpty, false);
        if (childEmpty) {
            continue;
        }
        result = any ? result.GetUnion(rect) : rect;
        any = true;
    }
    if (!any) {
        result = UIRect(m_rect.x, m_rect.y, 0.5f, 0.5f);
    }
    if (empty != nullptr) {
        *empty = !any;
    }
    return result;
}

// A node with a view answers with the view's bounds alone; one without joins its own rectangle
// with its children's. The result is not yet converted for screen fixed nodes.
UIRect UINode::ComputeScreenRect(bool* empty) {
    if (UIView* view = m_view.Get()) {
        Engine::PointerTo<UIView> hold = m_view;
        return view->GetBoundingRect(empty);
    }
    UIRect own(-m_rect.width * 0.5f, m_rect.height * 0.5f, m_rect.width, m_rect.height);
    const bool ownEmpty = m_rect.width == 0 && m_rect.height == 0;
    // A zero side becomes half a unit about the centre, -0.25 to 0.25, so the rectangle keeps some
    // extent. Emptiness still needs both sides to be zero: a 10 by 0 node counts as filled.
    if (m_rect.width == 0) {
        own.x = -0.25f;
        own.width = 0.5f;
    }
    if (m_rect.height == 0) {
        own.y = 0.25f;
        own.height = 0.5f;
    }
    own = MapToScreen(own);
    bool childrenEmpty = false;
    const UIRect children = GetChildrenScreenRect(&childrenEmpty);
    if (empty != nullptr) {
        *empty = ownEmpty && childrenEmpty;
    }
    // Tested before ownEmpty, so when both are empty the mapped box at the node's centre is
    // returned, not the children's unmapped placeholder.
    if (childrenEmpty) {
        return own;
    }
    if (ownEmpty) {
        return children;
    }
    return own.GetUnion(children);
}

// Computes on the first call after an invalidation. The cache holds the unconverted rectangle and
// the camera is read on each converting call, so a camera move needs no invalidation.
UIRect UINode::GetScreenRect(bool* empty, bool convert) {
    if (m_caches.screenValid == 0) {
        bool computedEmpty = false;
        m_caches.screenRect = ComputeScreenRect(&computedEmpty);
        m_caches.screenEmpty = computedEmpty ? 1 : 0;
        m_caches.screenValid = 1;
    }
    if (empty != nullptr) {
        *empty = m_caches.screenEmpty != 0;
    }
    if (convert && HasFlag(kFlagScreenFixed)) {
        return ToScreenFixedRect(m_caches.screenRect);
    }
    return m_caches.screenRect;
}

UIRect UINode::GetScreenRectUnscaled() {
    UIRect rect = GetScreenRect(nullptr, true);
    if (!HasFlag(kFlagScreenFixed) && m_nodeScale != 0) {
        Scale(rect, 1.0f / m_nodeScale);
    }
    return rect;
}

// A view rectangle (relative to the node's centre) with its centre mirrored as the node's flags say.
void UINode::Mirror(UIRect& rect) const {
    // The new left edge is the old right edge negated: x 2, width 3 becomes x -5. Vertically y is
    // the top edge, so y 4, height 3 becomes y -1.
    if (HasFlag(kFlagMirrorX)) {
        rect.x = -rect.x - rect.width;
    }
    if (HasFlag(kFlagMirrorY)) {
        rect.y = -rect.y + rect.height;
    }
}

// Stretched to the node's rectangle along the axes whose keep flag is clear; `natural` is the view's
// content rectangle, the size the image has unstretched.
void UINode::Stretch(UIRect& rect, const UIRect& natural) const {
    if (HasFlag(kFlagKeepWidth) && HasFlag(kFlagKeepHeight)) {
        return;
    }
    // A view of no width or height cannot be stretched to the node.
    if (!HasFlag(kFlagKeepWidth) && natural.width != 0) {
        // The offset stretches too, so a cell keeps its place in the image: node width 200 over
        // natural 50 gives 4, and x -25, width 10 becomes x -100, width 40.
        const float k = m_rect.width / natural.width;
        rect.x *= k;
        rect.width *= k;
    }
    if (!HasFlag(kFlagKeepHeight) && natural.height != 0) {
        const float k = m_rect.height / natural.height;
        rect.y *= k;
        rect.height *= k;
    }
}

UIRect UINode::GetContentRect(bool* empty) {
    UIView* view = m_view.Get();
    if (view == nullptr) {
        Engine::OnNullPointerAccess("UINode::GetContentRect");
        if (empty != nullptr) {
            *empty = true;
        }
        return {};
    }
    Engine::PointerTo<UIView> hold = m_view;
    bool viewEmpty = false;
    const UIRect natural = view->GetContentRect(&viewEmpty);
    // With both axes stretched the node's size decides, so the view's own answer about emptiness
    // is dropped.
    if (!HasFlag(kFlagKeepWidth) && !HasFlag(kFlagKeepHeight)) {
        viewEmpty = false;
    }
    UIRect rect = natural;
    Mirror(rect);
    Stretch(rect, natural);
    if (empty != nullptr) {
        *empty = viewEmpty;
    }
    return MapToScreen(rect);
}

// Cells.

UIRect UINode::ComputeCellScreenRect(bool* empty, int row, int col) {
    // Maps the cell as part of the stretched image, then gives border cells their unstretched
    // thickness and the middle what is left. Middle cells ask for their border neighbours, never
    // the reverse, so the recursion ends: the centre asks for edges, edges for corners, corners
    // for none.
    UIView* view = m_view.Get();
    if (view == nullptr) {
        if (empty != nullptr) {
            *empty = true;
        }
        return UIRect(m_rect.x, m_rect.y, 0.5f, 0.5f);
    }
    Engine::PointerTo<UIView> hold = m_view;
    UIRect rect = view->GetCellRect(empty, row, col);
    // A border cell without extent goes back unmapped; its zero size tells the middle cell that
    // this side has no border.
    if ((row != 1 && rect.height == 0) || (col != 1 && rect.width == 0)) {
        return rect;
    }
    // Border thickness follows m_nodeScale but neither the stretch nor local scales, so it is
    // measured before Stretch and MapToScreen change the rectangle.
    const float k = HasFlag(kFlagScreenFixed) ? 1.0f : m_nodeScale;
    const UIRect natural = view->GetContentRect(nullptr);
    Mirror(rect);
    const float naturalWidth = rect.width * k;
    const float naturalHeight = rect.height * k;
    Stretch(rect, natural);
    rect = MapToScreen(rect);

    const bool mirrorY = HasFlag(kFlagMirrorY);
    const int topRow = mirrorY ? 2 : 0;
    const int bottomRow = mirrorY ? 0 : 2;
    if (row == topRow) {
        rect.height = naturalHeight;
    } else if (row == bottomRow) {
        // Keeps the bottom edge in place: y 10, height 8 ends at 2, so a natural height of 3 puts
        // the top at 5.
        rect.y = rect.y - rect.height + naturalHeight;
        rect.height = naturalHeight;
    } else {
        const UIRect top = GetCellScreenRect(nullptr, topRow, col, false);
        const UIRect bottom = GetCellScreenRect(nullptr, bottomRow, col, false);
        // Saved before y moves. From y 10, height 20 it is -10; a top cell of height 3 moves y to
        // 7, and a bottom cell starting at -8 leaves height 15.
        const float bottomEdge = rect.y - rect.height;
        // A side without a border (not mapped) leaves that edge of the middle where it is.
        if (top.height != 0) {
            rect.y = top.y - top.height;
        }
        rect.height = rect.y - (bottom.height != 0 ? bottom.y : bottomEdge);
    }

    const bool mirrorX = HasFlag(kFlagMirrorX);
    const int leftCol = mirrorX ? 2 : 0;
    const int rightCol = mirrorX ? 0 : 2;
    if (col == leftCol) {
        rect.width = naturalWidth;
    } else if (col == rightCol) {
        rect.x = rect.x + rect.width - naturalWidth;
        rect.width = naturalWidth;
    } else {
        const UIRect left = GetCellScreenRect(nullptr, row, leftCol, false);
        const UIRect right = GetCellScreenRect(nullptr, row, rightCol, false);
        if (left.width != 0) {
            const float rightEdge = rect.x + rect.width;
            rect.x = left.x + left.width;
            rect.width = rightEdge - rect.x;
        }
        if (right.width != 0) {
            rect.width = right.x - rect.x;
        }
    }
    return rect;
}

UIRect UINode::GetCellScreenRect(bool* empty, int row, int col, bool convert) {
    if (row < 0 || row > 2 || col < 0 || col > 2) {
        if (empty != nullptr) {
            *empty = true;
        }
        return {};
    }
    Caches& caches = m_caches;
    if (!caches.cells && caches.cellsInitialized == 0) {
        // Set before computing, because the centre of an image without borders asks for its
        // neighbours through this method; they must find the setup done, or it would start again
        // without end.
        caches.cellsInitialized = 1;
        UIView* view = m_view.Get();
        if (view != nullptr && view->HasNineSlice()) {
            caches.cells = std::make_unique<CellBlock>();
            std::memset(caches.cells->computed, 0, sizeof caches.cells->computed);
            std::memset(caches.cells->empty, 0, sizeof caches.cells->empty);
        } else {
            bool centreEmpty = false;
            caches.centreRect = ComputeCellScreenRect(&centreEmpty, 1, 1);
            caches.centreEmpty = centreEmpty ? 1 : 0;
        }
    }
    UIRect rect;
    bool cellEmpty = true;
    if (!caches.cells) {
        if (row == 1 && col == 1) {
            rect = caches.centreRect;
            cellEmpty = caches.centreEmpty != 0;
        }
    } else {
        const int i = row * 3 + col;
        if (caches.cells->computed[i] == 0) {
            bool computedEmpty = false;
            const UIRect computed = ComputeCellScreenRect(&computedEmpty, row, col);
            // The block may have gone while computing (a view callback clearing the node).
            if (!caches.cells) {
                if (empty != nullptr) {
                    *empty = computedEmpty;
                }
                return computed;
            }
            caches.cells->rects[i] = computed;
            caches.cells->empty[i] = computedEmpty ? 1 : 0;
            caches.cells->computed[i] = 1;
        }
        rect = caches.cells->rects[i];
        cellEmpty = caches.cells->empty[i] != 0;
    }
    if (empty != nullptr) {
        *empty = cellEmpty;
    }
    if (convert && HasFlag(kFlagScreenFixed)) {
        return ToScreenFixedRect(rect);
    }
    return rect;
}

// Invalidation.

void UINode::InvalidateTransform(bool up, bool down) {
    // Ancestors' bounds can include this node and descendants' places depend on it. Each direction
    // recurses its own way only, so siblings keep their caches.
    m_caches.Invalidate();
    if (up) {
        if (UINode* parent = m_parent.Get()) {
            parent->InvalidateTransform(true, false);
        }
    }
    if (down) {
        for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
            if (UINode* child = m_children.Item(index).Get()) {
                child->InvalidateTransform(false, true);
            }
        }
    }
}

// keepCaches covers this node alone; the children's caches are dropped in any case. Dropping comes
// before the view's callback, since a view may read the node's rectangle there, as UISceneView
// does. SetRect and MoveRect invalidate the ancestors themselves.
void UINode::NotifyTransformChanged(bool sizeChanged, bool keepCaches) {
    if (!keepCaches) {
        m_caches.Invalidate();
    }
    if (UIView* view = m_view.Get()) {
        view->OnTransformChanged(sizeChanged, keepCaches);
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            child->NotifyTransformChanged(sizeChanged, false);
        }
    }
}

// Rectangle changes.

void UINode::SetRect(const UIRect& rect) {
    const bool sizeChanged = rect.width != m_rect.width || rect.height != m_rect.height;
    m_rect = rect;
    NotifyTransformChanged(sizeChanged, false);
    if (UINode* parent = m_parent.Get()) {
        parent->InvalidateTransform(true, false);
    }
}

void UINode::MoveRect(const UIRect& rect) {
    if (rect.width != m_rect.width || rect.height != m_rect.height) {
        SetRect(rect);
        return;
    }
    // The caches must be filled while m_rect is still the old one; a rectangle computed after the
    // assignment would already be in the new place and then be shifted again.
    GetScreenRect(nullptr, false);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            GetCellScreenRect(nullptr, row, col, false);
        }
    }
    // Same size: the centres differ by the corners' difference.
    const float dx = rect.x - m_rect.x;
    const float dy = rect.y - m_rect.y;
    m_rect = rect;
    m_caches.screenRect.x += dx;
    m_caches.screenRect.y += dy;
    if (m_caches.cells) {
        for (UIRect& cell : m_caches.cells->rects) {
            cell.x += dx;
            cell.y += dy;
        }
    } else {
        m_caches.centreRect.x += dx;
        m_caches.centreRect.y += dy;
    }
    NotifyTransformChanged(false, true);
    UINode* parent = m_parent.Get();
    // When the parent clips, the walk upwards does not start, so its ancestors keep their caches
    // too.
    if (parent != nullptr && !parent->HasFlag(kFlagClip)) {
        parent->InvalidateTransform(true, false);
    }
}

// In absolute mode a 0 leaves that axis alone: (0, 5) takes a node at (3, 2) to (3, 5), while the
// same values as an offset give (3, 7).
void UINode::SetPosition(bool absolute, float x, float y) {
    UIRect rect = m_rect;
    if (absolute) {
        if (x != 0) {
            rect.x = x;
        }
        if (y != 0) {
            rect.y = y;
        }
    } else {
        rect.x += x;
        rect.y += y;
    }
    SetRect(rect);
    // SetRect reports no size change for a plain move; this second call makes views that react to
    // size alone run as well.
    NotifyTransformChanged(true, false);
}

// Scales.

void UINode::SetLocalScale(float x, float y) {
    if (m_localScale[0] == x && m_localScale[1] == y) {
        return;
    }
    m_localScale[0] = x;
    m_localScale[1] = y;
    UpdateAccumulatedScale();
    NotifyTransformChanged(true, false);
}

// Reads one level up and relies on the parent's product being current, so the walk goes from the
// top down. Local scale 0.5 under an accumulated 2 gives 1.
void UINode::UpdateAccumulatedScale() {
    m_accumulatedScale[0] = m_localScale[0];
    m_accumulatedScale[1] = m_localScale[1];
    if (const UINode* parent = m_parent.Get()) {
        m_accumulatedScale[0] *= parent->m_accumulatedScale[0];
        m_accumulatedScale[1] *= parent->m_accumulatedScale[1];
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            child->UpdateAccumulatedScale();
        }
    }
}

// Stores the same value down the tree, not a product. An unchanged value returns before the
// children are reached, so the shortcut relies on them already sharing this node's scale.
void UINode::SetScale(float scale) {
    if (m_nodeScale == scale) {
        return;
    }
    m_nodeScale = scale;
    m_caches.Invalidate();
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            child->SetScale(scale);
        }
    }
}

// Anchoring.

void UINode::ApplyAnchor(const UIRect& area) {
    // Restores the centre's stored distance from the pinned edges; an unpinned axis keeps its
    // coordinate. With area x -100, width 200, right mode and offset 30 the centre is 70, so width
    // 20 gives x 60. Children get the same area, not this node's rectangle.
    const int mode = m_anchorMode;
    if (mode >= 1 && mode <= 9 && mode != 3) {
        float cx = m_rect.x + m_rect.width * 0.5f;
        float cy = m_rect.y - m_rect.height * 0.5f;
        if (IsLeftMode(mode)) {
            cx = area.x + m_anchorOffsetX;
        } else if (IsRightMode(mode)) {
            cx = area.x + area.width - m_anchorOffsetX;
        }
        if (IsTopMode(mode)) {
            cy = area.y - m_anchorOffsetY;
        } else if (IsBottomMode(mode)) {
            cy = area.y - area.height + m_anchorOffsetY;
        }
        SetRect(UIRect(cx - m_rect.width * 0.5f, cy + m_rect.height * 0.5f, m_rect.width, m_rect.height));
    }
    for (int index = m_children.head; index != 0; index = m_children.Next(index)) {
        if (UINode* child = m_children.Item(index).Get()) {
            child->ApplyAnchor(area);
        }
    }
}

// Measures the distances ApplyAnchor uses, so applying the same area leaves the node in place: a
// centre at 70 in x -100, width 200 stores 30 for the right edge. Passing the current mode again
// does not measure anew, and an unpinned axis keeps its old offset.
void UINode::SetAnchor(const UIRect& area, int mode) {
    if (mode == m_anchorMode) {
        return;
    }
    if (mode >= 1 && mode <= 9) {
        const float cx = m_rect.x + m_rect.width * 0.5f;
        const float cy = m_rect.y - m_rect.height * 0.5f;
        if (IsLeftMode(mode)) {
            m_anchorOffsetX = cx - area.x;
        } else if (IsRightMode(mode)) {
            m_anchorOffsetX = area.x + area.width - cx;
        }
        if (IsTopMode(mode)) {
            m_anchorOffsetY = area.y - cy;
        } else if (IsBottomMode(mode)) {
            m_anchorOffsetY = cy - (area.y - area.height);
        }
    }
    m_anchorMode = mode;
}

// A narrower screen is laid out on a larger area and shrunk. 800 by 600 has aspect 1.333 and k
// 0.8, so anchors see 1000 by 750, which scale 0.8 brings back to 800 by 600. Zero height gives
// aspect 0 and takes the unscaled path.
void UINode::FitToScreen(const UIRect& screen) {
    const float aspect = screen.height != 0 ? screen.width / screen.height : 0.0f;
    if (aspect > 0 && aspect < kFitThreshold) {
        const float k = static_cast<float>(static_cast<double>(aspect) / kDesignAspect);
        UIRect wide = screen;
        Scale(wide, 1.0f / k);
        ApplyAnchor(wide);
        SetScale(k);
    } else {
        ApplyAnchor(screen);
        SetScale(1);
    }
    UpdateAccumulatedScale();
}

} // namespace Game
