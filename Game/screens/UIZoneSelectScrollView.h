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
};

} // namespace Game
