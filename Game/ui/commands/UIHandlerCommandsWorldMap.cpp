// Letter S: the world map's level and map kind, perspective cameras on the current scene and on a scene
// view, the background sprite scene of a scene view and the current scene's zoom.
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISceneView.h"

namespace Game {

namespace {
namespace CommandsWorldMap {

namespace Views = ManagerViews;

// Serves as the ceiling for the level worked out for kind 1 and as the fixed level of kind 2.
constexpr int kWorldMapHighestLevel = 3;
// The second map opens once the latest reachable stage lies beyond this id.
constexpr uint32_t kWorldMapSecondKindStage = 3800;
// The UI file opened in place of the second map while the latest stage is 3800 or lower.
constexpr uint32_t kWorldMapSecondKindNotice = 245;
// Pi / 180: 45 degrees become about 0.785 radians.
constexpr float kWorldMapDegreesToRadians = 0.017453292f;

// Null when no world map play is loaded or the play is of another class, so callers test the
// result before use.
WorldMapPlay* LoadedWorldMap() {
    return dynamic_cast<WorldMapPlay*>(PlayModuleManager::GetInstance().GetWorldMapPlay().Get());
}

void FocusWorldMap() {
    if (WorldMapPlay* map = LoadedWorldMap()) {
        map->FocusCameraToFocusingStage();
    }
}

// Without a line the level stored in the manager is applied again. The zone is stored and the
// camera moved only after Action::SetWorldMapLevel accepts the level, so a refused level leaves
// the old zone in place; the view contents are refreshed either way.
ActionChain SetWorldMapLevelCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GameManager& manager = GameManager::GetInstance();
    const int level = lines.count == 0 ? manager.GetWorldMapZone() : Engine::StringToInt(lines[0]);
    if (Action::SetWorldMapLevel(level)) {
        manager.SetWorldMapZone(level);
        FocusWorldMap();
    }
    Action::UpdateUIViewContents(false);
    return ActionChain::kRun;
}

// Kind 1, the default without a line, takes its level from the user's last stage; kind 2 goes to
// the highest level once the stage gate is passed. Any other number sets no level but still
// reaches SetRegion and the refresh.
ActionChain SetWorldMapChange(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const int kind = lines.count == 0 ? 1 : Engine::StringToInt(lines[0]);
    if (kind == 1) {
        const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        const uint32_t stage = user != nullptr ? user->GetLastStageID() : 0;
        // The thousands of the stage id are the level: 2405 gives 2, 7120 gives 7 and is cut to 3,
        // ids above 99999 give 3, and a missing user (stage 0) gives 0.
        int level = stage > 99999 ? kWorldMapHighestLevel : static_cast<int>(stage / 1000);
        if (level > kWorldMapHighestLevel) {
            level = kWorldMapHighestLevel;
        }
        Action::SetWorldMapZone(level, false);
    } else if (kind == 2) {
        // The gate comes before any change, so a refusal opens the notice and leaves level, region
        // and camera as they were. Stage 3800 itself is still refused; 3801 passes.
        if (GPStageProgress::GetInstance().GetLatestStage() <= kWorldMapSecondKindStage) {
            Action::OpenUIFileById(kWorldMapSecondKindNotice, false);
            return ActionChain::kRun;
        }
        Action::SetWorldMapZone(kWorldMapHighestLevel, false);
    }
    if (WorldMapPlay* map = LoadedWorldMap()) {
        // The region is the kind itself; the play refuses anything but its two regions.
        map->SetRegion(static_cast<uint32_t>(kind));
        map->FocusCameraToFocusingStage();
    }
    Action::UpdateUIViewContents(false);
    return ActionChain::kRun;
}

// The position and field of view (in degrees) of the lines, or the defaults without any line.
void CameraLines(const ActionCommandCall& call, Engine::Vector3<float>& position, float& degrees) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return;
    }
    position = Engine::Vector3<float>(static_cast<float>(Engine::StringToFloat(lines[0])),
                                      static_cast<float>(Engine::StringToFloat(lines[1])),
                                      static_cast<float>(Engine::StringToFloat(lines[2])));
    degrees = static_cast<float>(Engine::StringToFloat(lines[3]));
}

// Turns the current scene's own camera into a perspective one that looks at the origin, by default
// from (0, 300, 0) at 45 degrees. Without a scene or a camera nothing happens.
ActionChain SceneCameraTypeChange(const ActionCommandCall& call) {
    Engine::Vector3<float> position(0.0f, 300.0f, 0.0f);
    float degrees = 45.0f;
    CameraLines(call, position, degrees);
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    if (!scene) {
        return ActionChain::kRun;
    }
    Engine::PointerTo<Engine::Camera>& camera = scene->GetCamera();
    if (!camera) {
        return ActionChain::kRun;
    }
    const float height = static_cast<float>(scene->GetViewportHeight());
    // A viewport without height would divide by zero, so it counts as square; 1280 by 720 gives
    // about 1.78.
    const float aspect = height > 0.0f ? static_cast<float>(scene->GetViewportWidth()) / height : 1.0f;
    camera->SetPerspective(true);
    camera->SetMode(1);
    // This call is given radians, while the lines and the default are in degrees.
    camera->SetPerspectiveParams(degrees * kWorldMapDegreesToRadians, aspect, 1.0f, 1000.0f);
    camera->SetPosition(position);
    camera->SetTarget(Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 0.0f);
    return ActionChain::kRun;
}

// Acts only when the triggering node carries a scene view. The angle is handed over in degrees,
// without the conversion SceneCameraTypeChange makes.
ActionChain SceneViewCameraTypeChange(const ActionCommandCall& call) {
    auto* view = Views::ViewOf<UISceneView>(call.Node());
    if (view == nullptr) {
        return ActionChain::kRun;
    }
    Engine::Vector3<float> position(0.0f, -75.0f, 0.0f);
    float degrees = 45.0f;
    CameraLines(call, position, degrees);
    view->SetPerspectiveCamera(degrees, position);
    return ActionChain::kRun;
}

ActionChain SetLayerToNode(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const Engine::PointerTo<UINode> node = call.Node();
    Engine::PointerTo<UINode> target;
    // Here "self" means the triggering node, unlike in the "Hide node." command. Any other name is
    // searched from the triggering node, so without that node the target stays empty.
    if (lines[1] == "self") {
        target = node;
    } else if (node) {
        target = node->FindNearestNode(lines[1], true, nullptr);
    }
    if (!target || target->GetTypeName() != "SceneView") {
        return ActionChain::kRun;
    }
    if (auto* view = Views::ViewOf<UISceneView>(target)) {
        if (Engine::PointerTo<Scene>& scene = view->GetScene()) {
            scene->SetBackgroundSprite(lines[0].c_str());
        }
    }
    return ActionChain::kRun;
}

ActionChain ScaleCameraCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const float scale = static_cast<float>(Engine::StringToFloat(lines[0]));
    const float seconds = lines.count >= 2 ? static_cast<float>(Engine::StringToFloat(lines[1])) : 0.0f;
    Action::ScaleCamera(scale, seconds);
    return ActionChain::kRun;
}

// Each handler returns kRun on every path, also when it found nothing to act on.
constexpr ActionCommand kWorldMapCameraCommands[] = {
    {"Set world map level.", &SetWorldMapLevelCommand},
    {"Set world map change.", &SetWorldMapChange},
    {"Scene Camera Type Change.", &SceneCameraTypeChange},
    {"SceneView Camera Type Change.", &SceneViewCameraTypeChange},
    {"Set layer to node.", &SetLayerToNode},
    {"Scale camera.", &ScaleCameraCommand},
};

} // namespace CommandsWorldMap
} // namespace

// The span points into a constexpr array of static storage, so it stays valid for the whole run.
std::span<const ActionCommand> WorldMapCameraCommands() {
    return CommandsWorldMap::kWorldMapCameraCommands;
}

} // namespace Game
