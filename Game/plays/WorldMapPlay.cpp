/*
 * Runs the world map: it picks the map scene for the player's progress, stands hero and boss
 * markers on the stage nodes, scrolls the zone list and keeps the camera inside the background.
 * Load chooses a stage and derives both the zone and the region from it; SetRegion then loads the
 * scene and refreshes the markers. Once the module is loaded, the zone list is focused and any
 * pending music starts. The shown zone and the zone list live in GameManager, so swipes and
 * focusing act on that shared state.
 */
#include "Game/plays/WorldMapPlay.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cmath>
#include <string>

namespace Game {

namespace {

constexpr float kMapPi = 3.14159265f;
// 45 degrees in radians, the same angle FocusPose gives a hero marker that stands still.
constexpr float kMapMarkerRotation = 0.7853982f;
constexpr float kMapMarkerScale = 0.88f;
constexpr int kMapStill = 109;
constexpr int kMapWalk = 19;
constexpr uint32_t kMapTutorialStep = 30;

uint32_t MapLatestStage() {
    return GPStageProgress::GetInstance().GetLatestStage();
}

// Finds the portrait inside a stage's focus node, or null when the root, the stage, the focus node
// or a view of that type is absent. With a root given, stageNode is filled even if the portrait is
// not found; with a null root it stays untouched.
UIHeroCardPortrait* MapMarkerPortrait(UINode* root, uint32_t number, Engine::PointerTo<UINode>* stageNode) {
    if (root == nullptr) {
        return nullptr;
    }
    Engine::PointerTo<UINode> stage = root->FindNode("stage_" + std::to_string(number), false);
    if (stageNode != nullptr) {
        *stageNode = stage;
    }
    Engine::PointerTo<UINode> focus = stage ? stage->FindNode("play_focus_ef", false) : stage;
    return focus ? dynamic_cast<UIHeroCardPortrait*>(focus->GetView().Get()) : nullptr;
}

// Focuses the zone list on the stage to play next (at once, without a smooth scroll), while `play` is
// the current play.
void FocusZoneListOnNextStage(BaseGamePlay* play) {
    if (PlayModuleManager::GetInstance().GetCurrentPlay().Get() != play) {
        return;
    }
    auto* map = dynamic_cast<WorldMapPlay*>(play);
    GameManager& manager = GameManager::GetInstance();
    Tutorial& tutorial = manager.GetTutorial();
    const uint32_t latest = MapLatestStage();
    uint32_t stage = 0;
    // The first focus, and each one while the tutorial runs, goes to the latest stage. Later ones
    // follow the stage the user last had, shown in the zone stored by GameManager.
    if (manager.IsMapFocused() == 0 || tutorial.IsRunning()) {
        stage = latest;
        manager.SetMapFocused(1);
    } else {
        stage = static_cast<uint32_t>(map != nullptr ? map->GetFocusStageId(true) : 0);
        // Region 2 starts at stage 3801, so a lower result from the stored zone does not belong to
        // the map on screen and the latest stage replaces it.
        if (map != nullptr && map->GetRegion() == 2 && stage < 3801) {
            stage = latest;
        }
    }
    // Turns the id into a list index: 3805 gives 805, while the long id 110203 gives 3 + 11 * 100
    // = 1103.
    uint32_t index = stage >= 100000 ? stage % 100 + stage / 10000 * 100 : stage % 1000;
    if (latest != 0 && latest < stage) {
        index = latest % 1000;
    }
    if (Engine::PointerTo<UIZoneSelectScrollView> zones = manager.GetZoneSelectScrollView()) {
        zones->FocusZoneOfStage(static_cast<int>(index), static_cast<int>(stage), true);
    }
    const uint32_t step = tutorial.GetStep();
    if (step != 30 && step != 32 && step != 33 && step != 34) {
        manager.ShowPendingQuestClearPopupIfAny();
        manager.ShowPendingAttendancePopup();
    }
}

} // namespace

WorldMapPlay::WorldMapPlay() : BaseGamePlay(kType) {
    Reset();
}

WorldMapPlay::~WorldMapPlay() {
    Reset();
}

// Region 0 means none chosen yet. It differs from both valid regions, so the first SetRegion with
// 1 or 2 gets past the early return.
void WorldMapPlay::Reset() {
    m_musicPending = 0;
    m_region = 0;
    m_swipeTracking = 0;
    m_swipeStartX = 0;
}

void WorldMapPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    GameManager& manager = GameManager::GetInstance();
    uint32_t stage =
        manager.IsMapFocused() != 0 ? static_cast<uint32_t>(GetFocusStageId(false)) : MapLatestStage();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const Tutorial& tutorial = manager.GetTutorial();
    // During the early part of tutorial step 30, a user who is already in the 3801 to 3899 range
    // is shown stage 2710 instead, which leads to zone 2 and region 1 below.
    if (stage >= 3801 && stage <= 3899 && user != nullptr && user->GetTutorialFlag(30) == 0 &&
        tutorial.GetStep() == kMapTutorialStep && tutorial.GetSubStep() < 3) {
        stage = 2710;
    }
    Action::SetWorldMapZone(static_cast<int>(ZoneOfStage(stage)), false);
    // Stage 3800 still belongs to region 1; 3801 is the first of region 2.
    SetRegion(stage > 3800 ? 2 : 1);
}

void WorldMapPlay::Finalize() {
    BaseGamePlay::Finalize();
    Reset();
}

// Switches the map scene and returns true when a switch was carried out. It returns false for a
// region other than 1 or 2, and for the current region while its scene still has a background.
// Music is only marked as pending here; FocusCameraToFocusingStage starts it.
bool WorldMapPlay::SetRegion(uint32_t region) {
    Scene* scene = m_scene.Get();
    if (region == m_region && scene != nullptr && scene->GetBackground()) {
        return false;
    }
    if (region != 1 && region != 2) {
        return false;
    }
    Engine::PointerTo<Scene> loaded = Scene::LoadById(region == 2 ? kRegion2Scene : kRegion1Scene, -1);
    m_musicPending = 1;
    m_region = region;
    if (loaded) {
        SetScene(loaded, true);
    }
    UpdateStageMarkers();
    return true;
}

void WorldMapPlay::OnPlayModuleLoaded() {
    GameManager::GetInstance().SetBattleMode(2);
    // Load has normally set this region already, so the call does nothing unless the scene or its
    // background is gone.
    SetRegion(m_region);
    FocusCameraToFocusingStage();
}

void WorldMapPlay::FocusCameraToFocusingStage() {
    FocusZoneListOnNextStage(PlayModuleManager::GetInstance().GetCurrentPlay().Get());
    Action::UpdateUIViewContents(true);
    // The flag is set by a region switch and cleared here, so focusing again within the same
    // region does not restart the track.
    if (m_musicPending != 0) {
        Action::PlayBGM(m_region == 2 ? "snd/bgm_04_worldmap_01.mp3" : "snd/bgm_04_worldmap.mp3", true);
        m_musicPending = 0;
    }
}

// Combines the position of the next stage with a zone. Next stage 2710 splits into zone 2 and rest
// 710; with stored zone 3 the result is 3710. When there is no next stage the current one is used,
// and a rest of 0 becomes 101, so 3000 yields 3101.
int WorldMapPlay::GetFocusStageId(bool useStoredZone) const {
    const uint32_t current = GCClientManager::GetInstance().GetStageId();
    uint32_t next = GPStageProgress::GetInstance().GetNextStageID(current);
    if (next == 0) {
        next = current;
    }
    const uint32_t zone = next / 1000;
    const uint32_t rest = next - zone * 1000;
    const uint32_t shownZone =
        useStoredZone ? static_cast<uint32_t>(GameManager::GetInstance().GetWorldMapZone()) : zone;
    return static_cast<int>((rest != 0 ? rest : 101) + shownZone * 1000);
}

// Places the user's representative hero on the latest stage and a boss on the next boss stage.
// Without a hero or a UI root nothing changes. It has to run after the scene is set, since the
// stage nodes come from that scene.
void WorldMapPlay::UpdateStageMarkers() {
    GCHero* hero = GetRepresentativeHero();
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (hero == nullptr || root == nullptr) {
        return;
    }
    uint32_t latest = MapLatestStage();
    // Stage 1102 counts only once it is open; until then the hero stays on 1101.
    if (latest == 1102) {
        latest = GPStageProgress::GetInstance().IsStageOpen(1102) != 0 ? 1102 : 1101;
    }
    // Stage nodes are named by the id without its zone, so 2710 is stage_710, but ids from 100000
    // up use the full number.
    const uint32_t n = latest < 100000 ? latest % 1000 : latest;
    const int heroTemplate = static_cast<int>(hero->GetTemplateID());
    const int heroModel = static_cast<int>(hero->GetModelID());

    Engine::PointerTo<UINode> thisNode;
    if (UIHeroCardPortrait* focus = MapMarkerPortrait(root, n, &thisNode)) {
        Engine::PointerTo<UINode> nextNode = root->FindNode("stage_" + std::to_string(n + 1), false);
        // The offsets stay 0 when the following stage has no node, for example at the end of a
        // map.
        float dx = 0;
        float dy = 0;
        if (nextNode && thisNode) {
            dx = nextNode->GetRect().x - thisNode->GetRect().x;
            dy = nextNode->GetRect().y - thisNode->GetRect().y;
        }
        int animation = kMapStill;
        float degrees = 45.0f;
        FocusPose(n, dx, dy, animation, degrees);
        focus->SetHeroModel(heroTemplate, heroModel, static_cast<int>(hero->GetCostumeID()), animation);
        focus->ResetCharacter();
        focus->SetCharacterPose(true, degrees * kMapPi / 180.0f, kMapMarkerScale);
        focus->AddCharacterEffect("eff/3100.vym", Engine::Vector3<float>(0, 0, -0.25f));
    }

    const uint32_t boss = BossStageAfter(latest);
    if (UIHeroCardPortrait* marker = MapMarkerPortrait(root, latest < 100000 ? boss % 1000 : boss, nullptr)) {
        // The hero's own template and model are the fallback when the stage or its boss has no
        // record.
        int bossTemplate = heroTemplate;
        int bossModel = heroModel;
        GPMDBManager& data = GPMDBManager::GetInstance();
        if (const GPMDBStageTemplate* stage = data.FindStageTemplate(boss)) {
            if (const GPMDBHeroTemplateS* bossHero = data.FindHeroTemplate(stage->GetBossTemplateID())) {
                bossTemplate = static_cast<int>(stage->GetBossTemplateID());
                bossModel = bossHero->GetModelID();
            }
        }
        marker->SetHeroModel(bossTemplate, bossModel, kMapStill);
        marker->ResetCharacter();
        marker->SetCharacterPose(true, kMapMarkerRotation, kMapMarkerScale);
    }
}

// Chooses the marker's animation and heading from the offset to the next stage node. Numbers such
// as 710, 715 and 745 stand still at 45 degrees; the others, such as 711, walk toward the next
// stage.
void WorldMapPlay::FocusPose(uint32_t n, float dx, float dy, int& animation, float& degrees) {
    if (n % 10 == 0 || (n % 100) % 15 == 0) {
        animation = kMapStill;
        degrees = 45.0f;
        return;
    }
    // A tiny positive value replaces a zero dx, which avoids dividing by zero and keeps a vertical
    // path out of the x < 0 branch.
    const float x = dx == 0 ? 1e-6f : dx;
    float a = std::atan(-dy / x);
    // atan covers only half a turn, so a leftward path gets another half. The next step adds a
    // full turn where dx and dy are both non-negative, which keeps the angle from going negative.
    if (x < 0) {
        a += kMapPi;
    }
    if (dx >= 0 && dy >= 0) {
        a += 2 * kMapPi;
    }
    animation = kMapWalk;
    // Converts to degrees, reverses the direction of rotation and offsets it by 135: a path
    // straight right (a = 2 pi) gives -225, one straight left (a = pi) gives -45.
    degrees = a / -(kMapPi / 180.0f) + 135.0f;
}

void WorldMapPlay::OnMouseInput(const GameMouseInput& input) {
    Scene* scene = m_scene.Get();
    // The scene's UI gets the input first, so a press it consumes does not start a swipe.
    if (scene == nullptr || scene->DispatchMouseInput(input)) {
        return;
    }
    if (input.began != 0 && input.button == 0) {
        m_swipeTracking = 1;
        m_swipeStartX = input.screenX;
        return;
    }
    if (input.ended != 0 && input.button == 0 && m_swipeTracking != 0) {
        m_swipeTracking = 0;
        const int direction = SwipeDirection(input.screenX - m_swipeStartX);
        Engine::PointerTo<UIZoneSelectScrollView> zones =
            GameManager::GetInstance().GetZoneSelectScrollView();
        if (direction != 0 && zones) {
            // Dragging to the right gives -1 and shows the previous zone; dragging to the left
            // shows the next.
            if (direction < 0) {
                zones->MoveToPreviousZone();
            } else {
                zones->MoveToNextZone();
            }
        }
    }
}

void WorldMapPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
    // Clamping follows the base update so that a camera move made during it is bounded in the same
    // frame.
    ClampCamera();
}

void WorldMapPlay::ClampCamera() {
    Scene* scene = m_scene.Get();
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    if (camera == nullptr) {
        return;
    }
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    scene->GetBackgroundBounds(0, left, right, top, bottom);
    GameManager& manager = GameManager::GetInstance();
    // World units per pixel: a view 10 units high on a 1000 pixel surface gives 0.01, so a width
    // of 2000 pixels shows 20 units. The minimum of 1 prevents a division by zero.
    const float k = manager.GetWorldScreenHeight(manager.GetViewAspect()) /
                    static_cast<float>(std::max(1, manager.GetSurfaceHeight()));
    Engine::Vector3<float> p = camera->GetPosition();
    p.x = ClampAxis(p.x, left, right, k * static_cast<float>(m_width));
    // The two bounds may come in either order, so they are sorted before clamping.
    p.z = ClampAxis(p.z, std::min(top, bottom), std::max(top, bottom), k * static_cast<float>(m_height));
    camera->SetPosition(p);
}

// Keeps half the visible extent between the value and each edge: with a range of -50 to 50 and 20
// visible, 48 becomes 40. A range smaller than the view cannot satisfy both edges, so the result
// is then 0 whatever the value.
float WorldMapPlay::ClampAxis(float value, float low, float high, float visible) {
    if (high - low < visible) {
        return 0.0f;
    }
    return std::min(std::max(value, low + visible * 0.5f), high - visible * 0.5f);
}

bool WorldMapPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                   const std::basic_string<unsigned int>&) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The command works only after tutorial flag 3 is set; play type 1 below is the village.
    if (command != "Go to village." || user == nullptr || user->GetTutorialFlag(3) == 0) {
        return false;
    }
    PlayModuleManager::GetInstance().ChangePlay(1, true, false, false);
    PostLocalPacket3558();
    return true;
}

// Long ids keep their zone in the thousands of the last four digits: 2710 gives 2 and 103205 gives
// 3.
uint32_t WorldMapPlay::ZoneOfStage(uint32_t stage) {
    return (stage < 100000 ? stage : stage % 10000) / 1000;
}

// The next multiple of 5 strictly after the stage: 2712 gives 2715, and 2710 also gives 2715
// rather than itself.
uint32_t WorldMapPlay::BossStageAfter(uint32_t latestStage) {
    return latestStage / 5 * 5 + 5;
}

// Movement of up to 1 in either direction counts as no swipe, so a plain tap does not change the
// zone.
int WorldMapPlay::SwipeDirection(float d) {
    if (d > 1.0f) {
        return -1;
    }
    if (d < -1.0f) {
        return 1;
    }
    return 0;
}

} // namespace Game
