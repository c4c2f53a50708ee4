#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The item book: one long page of item icons in 20 zones of up to 54 slots, placed by the master data's
// item-book table. The page included by the view's node is copied in once when the layout loads; touching
// an item opens its detail popup through the button's action.
class UIItemEncyclopediaScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Item Encyclopedia ScrollView";
    static constexpr int kZoneCount = 20;
    static constexpr int kSlotCount = 54;

    UIItemEncyclopediaScrollView() = default;
    UIItemEncyclopediaScrollView(const UIItemEncyclopediaScrollView&) = default;
    UIItemEncyclopediaScrollView& operator=(const UIItemEncyclopediaScrollView&) = default;
    ~UIItemEncyclopediaScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    // Closing the book lets every open view refresh its content.
    void OnUINodeUnloaded() override;
    // Vertical only and unclamped: item i sits i pitches below the offset.
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;
    float ClampScrollY() override;

protected:
    // Places an item at its scrolled rectangle.
    virtual void PlaceItem(UINode& item, const Engine::Rectangle<float, true>& rect);

private:
    // Fills the zones and slots found below the scene's UI root; the number of items shown.
    static int FillPage(UINode& root);
};

} // namespace Game
