#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The world map's zone list. Layout type name "Zone Select ScrollView"; the game manager caches it for the
// stage buttons until its node unloads.
class UIZoneSelectScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Zone Select ScrollView";

    UIZoneSelectScrollView() = default;
    UIZoneSelectScrollView(const UIZoneSelectScrollView&) = default;
    UIZoneSelectScrollView& operator=(const UIZoneSelectScrollView&) = default;
    ~UIZoneSelectScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    // Empties the game manager's cache.
    void OnUINodeUnloaded() override;

    // The zone list shows the stage's zone with the stage's entry in view; kept until the list fills.
    void FocusStage(int index, int stageId, bool smooth) {
        focusedIndex = index;
        focusedStage = stageId;
        focusSmooth = smooth;
    }
    void MoveToPreviousZone() { --zoneMoves; }
    void MoveToNextZone() { ++zoneMoves; }
    int32_t focusedIndex = -1;
    int32_t focusedStage = 0;
    bool focusSmooth = false;
    // Net zone steps asked for: negative towards earlier zones.
    int32_t zoneMoves = 0;
};

} // namespace Game
