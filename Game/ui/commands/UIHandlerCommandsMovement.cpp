// Letter M: camera glides and jumps, node glides, the world map's zone list and the memory command.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "Game/ui/triggers/ActionMotion.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {
namespace CommandsMovement {

namespace Views = ManagerViews;

// Clipping planes of the orthographic view set by MoveCustomCameraSet.
constexpr float kMovementCameraNear = 1.0f;
constexpr float kMovementCameraFar = 1000.0f;

// Does not compare the index with the count: callers use it for lines their command requires, and
// OptionalSeconds for one that may be absent.
float LineNumber(Engine::ArrayOf<std::string>& lines, uint32_t index) {
    return static_cast<float>(Engine::StringToFloat(lines[index]));
}

// The duration is read only when the text has its line; a shorter text glides in no time.
float OptionalSeconds(Engine::ArrayOf<std::string>& lines, uint32_t index) {
    return lines.count > index ? LineNumber(lines, index) : 0.0f;
}

ActionChain MoveCameraCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float seconds = OptionalSeconds(lines, 2);
    Action::MoveCamera(LineNumber(lines, 0), LineNumber(lines, 1), seconds);
    return ActionChain::kRun;
}

ActionChain StoreBattleCamera(const ActionCommandCall&) {
    Action::MoveCameraBattleSetting();
    return ActionChain::kRun;
}

ActionChain MoveCustomCameraCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float seconds = OptionalSeconds(lines, 3);
    Action::MoveCustomCamera(LineNumber(lines, 0), LineNumber(lines, 1), LineNumber(lines, 2), seconds);
    return ActionChain::kRun;
}

// The play's camera at once: on the ground at (x, z), the visible world scaled by the zoom.
ActionChain MoveCustomCameraSet(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    // There may be no play camera, and then the command does nothing.
    const Engine::PointerTo<Engine::Camera> camera = manager.GetCurrentPlayCamera();
    if (!camera) {
        return ActionChain::kRun;
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float zoom = LineNumber(lines, 2);
    camera->SetPosition(Engine::Vector3<float>(LineNumber(lines, 0), 0.0f, LineNumber(lines, 1)));
    // Width and height are multiplied by the same zoom, so the proportions hold. A zoom of 2 shows
    // twice the world width and height, which makes larger numbers zoom out.
    camera->SetOrthographicParams(zoom * GameManager::GetWorldScreenWidth(),
                                  zoom * GameManager::GetWorldScreenHeight(manager.GetViewAspect()),
                                  kMovementCameraNear, kMovementCameraFar);
    camera->SetCustomCamera(true);
    // Recorded as well as applied, because StepCustomZoom starts from this stored value rather
    // than from the orthographic size.
    camera->SetCustomZoom(zoom);
    return ActionChain::kRun;
}

// One zoom step from the camera's custom zoom, held at the limit; the zoom glides there from where it is,
// so the duration shows.
void StepCustomZoom(const ActionCommandCall& call, bool zoomIn) {
    // Shared by both zoom commands; the flag picks the direction and which side the limit guards.
    const Engine::PointerTo<Engine::Camera> camera = GameManager::GetInstance().GetCurrentPlayCamera();
    if (!camera) {
        return;
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    // Step, limit and duration are all required here; the duration has no default as it has in the
    // move commands.
    const float step = LineNumber(lines, 0);
    const float limit = LineNumber(lines, 1);
    const float seconds = LineNumber(lines, 2);
    const float zoom = camera->GetCustomZoom();
    // Zooming in from 1.5 by 0.25 with limit 1 gives 1.25; from 1.1 it would give 0.85 and is held
    // at 1. A zoom already past the limit is brought back to it.
    const float target = zoomIn ? std::max(zoom - step, limit) : std::min(zoom + step, limit);
    // The present x and z are passed as the target, so only the zoom changes.
    const Engine::Vector3<float>& position = camera->GetPosition();
    Action::MoveCustomCamera(position.x, position.z, target, seconds);
}

ActionChain ZoomIn(const ActionCommandCall& call) {
    StepCustomZoom(call, true);
    return ActionChain::kRun;
}

ActionChain ZoomOut(const ActionCommandCall& call) {
    StepCustomZoom(call, false);
    return ActionChain::kRun;
}

// Without a triggering node there is nowhere to search from: a named node is not moved.
ActionChain MoveNodeCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const Engine::PointerTo<UINode> from = call.Node();
    Engine::PointerTo<UINode> node;
    // "self" must match exactly. Any other text is a node name, searched for from the triggering
    // node.
    if (lines[0] == "self") {
        node = from;
    } else if (from) {
        node = from->FindNearestNode(lines[0], true, nullptr);
    }
    const float seconds = OptionalSeconds(lines, 3);
    Action::MoveNode(node, LineNumber(lines, 1), LineNumber(lines, 2), seconds);
    return ActionChain::kRun;
}

// Searched anew on every call, so no pointer outlives a scene change. Gives null when there is no
// scene or no zone list in it, and both callers test for that.
UIZoneSelectScrollView* ZoneList() {
    const Views::NodeRef root = Views::SceneRoot();
    const Views::NodeRef node =
        root ? root->FindNodeByType(UIZoneSelectScrollView::kLayoutTypeName, false) : Views::NodeRef();
    return Views::ViewOf<UIZoneSelectScrollView>(node);
}

// On a screen without a zone list this does nothing and still returns kRun.
ActionChain NextZone(const ActionCommandCall&) {
    if (UIZoneSelectScrollView* list = ZoneList()) {
        list->MoveToNextZone();
    }
    return ActionChain::kRun;
}

ActionChain PreviousZone(const ActionCommandCall&) {
    if (UIZoneSelectScrollView* list = ZoneList()) {
        list->MoveToPreviousZone();
    }
    return ActionChain::kRun;
}

ActionChain MemoryClear(const ActionCommandCall&) {
    GameManager::GetInstance().ClearMemory();
    return ActionChain::kRun;
}

// Every handler in this table returns kRun on all its paths, including the early exits for a
// missing camera.
constexpr ActionCommand kMovementCommands[] = {
    {"Move camera.", &MoveCameraCommand},
    {"Move Camera Battle Setting.", &StoreBattleCamera},
    {"Move custom camera.", &MoveCustomCameraCommand},
    {"Move custom camera set.", &MoveCustomCameraSet},
    {"Move custom camera Zoom In.", &ZoomIn},
    {"Move custom camera Zoom Out.", &ZoomOut},
    {"Move node.", &MoveNodeCommand},
    {"Move to next zone.", &NextZone},
    {"Move to previous zone.", &PreviousZone},
    {"Memory Clear.", &MemoryClear},
};

} // namespace CommandsMovement
} // namespace

// The table is constant with static storage, so the returned span does not expire.
std::span<const ActionCommand> MovementCommands() {
    return CommandsMovement::kMovementCommands;
}

} // namespace Game
