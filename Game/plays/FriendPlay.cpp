/*
 * Holds three plays outside battle: a friend's village, the relationships scene and the
 * encyclopedia. Each Load lets the base make its scene first and then swaps in the play's own one
 * if it can be loaded. Mouse input is offered to the scene before the friend's heroes or the
 * relationships camera react to it. All three answer the same leave command through
 * HubGoToVillage, each with its own target play.
 */
#include "Game/plays/FriendPlay.h"
#include "Game/plays/EncyclopediaPlay.h"
#include "Game/plays/RelationshipsPlay.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Game {

namespace {

// Matches the exact text only; for any other command it returns false and changes nothing. The
// target need not be the village: RelationshipsPlay uses the same command to return to the
// encyclopedia.
bool HubGoToVillage(const std::string& command, PlayType target) {
    if (command != "Go to village.") {
        return false;
    }
    PlayModuleManager::GetInstance().ChangePlay(target, true, false, false);
    PostLocalPacket3558();
    return true;
}

} // namespace

// Both ends of each range are included, so hour 8 gives 10029 and hour 9 gives 10030. Hours 20 to
// 23 and 0 to 3 fall through to the last value.
uint32_t FriendPlay::BackgroundByHour(int hour) {
    if (hour >= 4 && hour <= 8) {
        return 10029;
    }
    if (hour >= 9 && hour <= 17) {
        return 10030;
    }
    if (hour >= 18 && hour <= 19) {
        return 10031;
    }
    return 10032;
}

void FriendPlay::AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) {
    BaseGamePlay::AddCharacter(owner, hero, position);
    // Runs after the base has added the character, and again for each hero that is added.
    PoseVillageHero(*this);
}

void FriendPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    // A scene that does not load leaves the fresh one the base made.
    if (Engine::PointerTo<Scene> loaded = Scene::LoadById(kScene, -1)) {
        SetScene(loaded, true);
    }
    if (Scene* scene = m_scene.Get()) {
        // Set after the scene swap, since a background put on the base's scene would be lost with
        // it.
        scene->SetBackgroundSpriteById(BackgroundByHour(VillagePlay::CurrentHour()));
    }
    // An index remembered from an earlier scene would not belong to this one.
    m_lastHeroCharacter = Engine::IndexTo<SceneCharacter>();
}

void FriendPlay::Finalize() {
    BaseGamePlay::Finalize();
    ReleaseScene();
}

void FriendPlay::OnPlayModuleLoaded() {
    BaseGamePlay::OnPlayModuleLoaded();
    Action::UpdateUIViewContents(false);
}

void FriendPlay::Unload() {
    GameManager::GetInstance().GetFriendState().Reset();
}

void FriendPlay::OnMouseInput(const GameMouseInput& input) {
    Scene* scene = m_scene.Get();
    // A touch the scene has consumed does not reach the heroes.
    if (scene == nullptr || scene->DispatchMouseInput(input)) {
        return;
    }
    TouchVillageHero(*this, input);
}

bool FriendPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                 const std::basic_string<unsigned int>&) {
    return HubGoToVillage(command, VillagePlay::kType);
}

void RelationshipsPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    // A scene that does not load leaves the fresh one the base made.
    if (Engine::PointerTo<Scene> loaded = Scene::LoadById(kScene, -1)) {
        SetScene(loaded, true);
    }
}

void RelationshipsPlay::Finalize() {
    BaseGamePlay::Finalize();
    ReleaseScene();
}

void RelationshipsPlay::OnMouseInput(const GameMouseInput& input) {
    Scene* scene = m_scene.Get();
    if (scene == nullptr || scene->DispatchMouseInput(input)) {
        return;
    }
    Engine::Camera* camera = scene->GetCamera().Get();
    // The camera moves only while the pointer has a position and has moved; there is no glide
    // afterwards.
    if (camera == nullptr || input.hasPosition == 0 || input.moved == 0) {
        return;
    }
    Engine::Vector3<float> p = camera->GetPosition();
    p.x -= static_cast<float>(input.deltaX) * kDragPerPixel;
    p.z += static_cast<float>(input.deltaY) * kDragPerPixel;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    scene->GetBackgroundBounds(0, left, right, top, bottom);
    GameManager& manager = GameManager::GetInstance();
    // World units per pixel. The lower bound of 1 prevents a division by zero while the surface
    // has no height. A world height of 10 on 1000 pixels gives 0.01, so a view 1600 pixels wide
    // has a halfW of 8.
    const float k = manager.GetWorldScreenHeight(manager.GetViewAspect()) /
                    static_cast<float>(std::max(1, manager.GetSurfaceHeight()));
    const float halfW = k * static_cast<float>(m_width) * 0.5f;
    const float halfH = k * static_cast<float>(m_height) * 0.5f;
    // Keeps the view's edges inside the background: with bounds -20 to 20 and halfW 8, x stays
    // within -12 to 12. If the background is narrower than the view, say -5 to 5, the inner max
    // raises the upper limit to the lower one and x is held at 3.
    p.x = std::min(std::max(p.x, left + halfW), std::max(left + halfW, right - halfW));
    // The same clamp for depth; min and max of the two bounds make it work whichever of top and
    // bottom is larger.
    p.z = std::min(std::max(p.z, std::min(top, bottom) + halfH),
                   std::max(std::min(top, bottom) + halfH, std::max(top, bottom) - halfH));
    camera->SetPosition(p);
}

bool RelationshipsPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                        const std::basic_string<unsigned int>&) {
    return HubGoToVillage(command, EncyclopediaPlay::kType);
}

void EncyclopediaPlay::Load(int width, int height) {
    BaseGamePlay::Load(width, height);
    // A scene that does not load leaves the fresh one the base made.
    if (Engine::PointerTo<Scene> loaded = Scene::LoadById(kScene, -1)) {
        SetScene(loaded, true);
    }
    GameManager::GetInstance().OpenEncyclopedia();
}

void EncyclopediaPlay::OnPlayModuleLoaded() {
    GameManager::GetInstance().PlayVillageBGM();
}

bool EncyclopediaPlay::OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command,
                                       const std::basic_string<unsigned int>&) {
    return HubGoToVillage(command, VillagePlay::kType);
}

} // namespace Game
