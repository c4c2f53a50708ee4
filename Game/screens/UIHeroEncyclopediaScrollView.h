#pragma once

#include "Game/screens/UIItemEncyclopediaScrollView.h"

namespace Game {

class UINode;

// The hero book: one long page of the book's 30 zones of up to 54 heroes, the page the view's node
// includes copied in as the only item. Collected heroes show in colour with their book button enabled,
// the others greyed; master and new marks and three counts ("get_hero_num", "get_hero_total_num",
// "master_num"). Filled at load only; the new flags of the zones shown are cleared. Scrolling, the
// clamp and the refresh on unload are the item book's. Layout type name "Hero Encyclopedia ScrollView".
class UIHeroEncyclopediaScrollView : public UIItemEncyclopediaScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Encyclopedia ScrollView";
    static constexpr int kZoneCount = 30;
    static constexpr int kSlotCount = 54;

    UIHeroEncyclopediaScrollView() = default;
    UIHeroEncyclopediaScrollView(const UIHeroEncyclopediaScrollView&) = default;
    UIHeroEncyclopediaScrollView& operator=(const UIHeroEncyclopediaScrollView&) = default;
    ~UIHeroEncyclopediaScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // Replaces the page (a load after each resize must not stack copies) and fills the book.
    void OnUINodeLoaded() override;

protected:
    // The page keeps its size while it scrolls: its caches move with it instead of being measured again.
    void PlaceItem(UINode& item, const Engine::Rectangle<float, true>& rect) override;

private:
    struct BookCounts {
        int listed = 0;
        int collected = 0;
        int mastered = 0;
    };
    static void FillZone(UINode& zone, int zoneIndex, BookCounts& counts);
    static void FillEntry(UINode& zone, int zoneIndex, int slotIndex, BookCounts& counts);
    static void WriteCounts(UINode& root, const BookCounts& counts);
};

} // namespace Game
