#pragma once

#include "engine/ui/UIButton.h"

#include <cstdint>

namespace Game {

// One stage on the world map. The node's action text begins with the stage's number within a level
// ("101": zone 1, stage 1); the button stands for that stage on the map's current level, shows itself only
// while its zone is selected in the zone selector, and sets its level overlays, clear flag, stage label,
// stars and the focus on the stage to play next from the player's progress. It presses and clicks as a
// plain button. Layout type name "World Map Stage Button".
class UIWorldMapStageButton : public UIButton {
public:
    static constexpr const char* kLayoutTypeName = "World Map Stage Button";

    UIWorldMapStageButton();
    UIWorldMapStageButton(const UIWorldMapStageButton&) = default;
    UIWorldMapStageButton& operator=(const UIWorldMapStageButton&) = default;
    ~UIWorldMapStageButton() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;

    void Refresh();

    int32_t stageId = 0;
    int32_t zone = 0;
};

} // namespace Game
