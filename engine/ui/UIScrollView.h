#pragma once

#include "engine/core/IndexTo.h"
#include "engine/core/ListOf.h"
#include "engine/ui/UIView.h"

namespace Game {

class UIFileReference;

// A node whose children are items sliding under a touch along the node's scroll axes (flags 6 and 7): a
// drag moves them, a release flings them with decaying speed, and content dragged past its ends springs
// back. The layout the node includes is the item template: at load it is detached and copied into items.
// The view clips its node and its bounds are its own rectangle, whatever the items cover. The game's list
// views derive from it and replace SetScrollOffset and the clamps where they need to.
class UIScrollView : public UIView {
public:
    using ItemList = Engine::ListOf<Engine::IndexTo<UINode>>;

    static constexpr float kDragThreshold = 0.3f;
    // Content moves this much per unit of finger movement, and flings at this factor of the touch speed.
    static constexpr float kDragFactor = 1.5f;
    static constexpr float kDecayRate = 7.0f;
    static constexpr float kStopSpeed = 0.1f;
    static constexpr float kSpringRate = 10.0f;
    // The spring waits until a fling is slower than this.
    static constexpr float kSpringSpeed = 10.0f;
    static constexpr float kSpringDeadZone = 0.001f;

    UIScrollView();
    UIScrollView(const UIScrollView&) = default;
    UIScrollView& operator=(const UIScrollView&) = default;
    ~UIScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    Engine::Rectangle<float, true> GetBoundingRect(bool* empty) override;
    bool IsMouseInputInside(const GameMouseInput& input) override;
    void OnUINodeLoaded() override;
    void OnGraphicsReloaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Sets the offset on the flagged axes and lays the items out; clamped unless overscroll is allowed.
    virtual void SetScrollOffset(bool hasX, bool hasY, float x, float y);
    // How far the content must move on that axis to lie within bounds; 0 when it does.
    virtual float ClampScrollX();
    virtual float ClampScrollY();

    // Items follow one another from the offset: left to right, or top to bottom.
    void LayoutItems(bool hasX, bool hasY, float x, float y);
    // A new item copied from the template, added last; null without a template.
    Engine::PointerTo<UINode> AddItem();
    // Removes every child of the node, items or not.
    void ClearItems();
    void ResetScrollState();

    const ItemList& GetItems() const { return m_items; }
    const Engine::PointerTo<UIFileReference>& GetItemTemplate() const { return m_itemTemplate; }
    bool IsDragging() const { return m_dragging; }
    bool IsTouching() const { return m_touching; }
    float GetDragDistance() const { return m_dragDistance; }
    float GetScrollOffsetX() const { return m_scrollOffsetX; }
    float GetScrollOffsetY() const { return m_scrollOffsetY; }
    float GetVelocityX() const { return m_velocityX; }
    float GetVelocityY() const { return m_velocityY; }
    void SetVelocity(float x, float y) {
        m_velocityX = x;
        m_velocityY = y;
    }
    float GetItemWidth() const { return m_itemWidth; }
    float GetItemHeight() const { return m_itemHeight; }
    void SetSnapBack(bool on) { m_snapBack = on; }
    void SetAllowOverscroll(bool on) { m_allowOverscroll = on; }
    void SetCenterAlign(bool on) { m_centerAlign = on; }
    void SetItemsFromTemplateChildren(bool on) { m_itemsFromTemplateChildren = on; }

protected:
    bool m_dragging;
    bool m_touching;
    float m_dragThreshold;
    float m_dragDistance;
    Engine::PointerTo<UIFileReference> m_itemTemplate;
    float m_scrollOffsetX;
    float m_scrollOffsetY;
    ItemList m_items;
    float m_velocityX;
    float m_velocityY;
    bool m_snapBack;
    bool m_allowOverscroll;
    bool m_centerAlign;
    bool m_itemsFromTemplateChildren;
    float m_itemWidth;
    float m_itemHeight;

private:
    bool HasAxisX() const;
    bool HasAxisY() const;
    // The unscaled screen rectangles of the view, its first and its last item; false without items.
    bool MeasureItems(Engine::Rectangle<float, true>& view, Engine::Rectangle<float, true>& first,
                      Engine::Rectangle<float, true>& last);
};

} // namespace Game
