/*
 * Keeps one hero model in a scene of its own and rebuilds it each time it has to appear again.
 * SetHeroModel stores the ids, makes the scene and sets its camera, but adds no model;
 * ResetCharacter, or a show through OnVisibilityChanged, then runs LoadCharacter, which reads
 * those ids, loads mesh and animation, poses the model and adds it to the scene. RemoveCharacter
 * undoes that last step and has to run before another model is created. The m_character handle is
 * the state these methods share.
 */
#include "Game/screens/UIHeroPortraitView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneViewCallback.h"

#include <string>

namespace Game {

namespace {

constexpr float kPortraitDegreesToRadians = 0.017453292f;
constexpr const char* kPortraitSkillNodes[] = {"touch_info_skill_01", "touch_info_skill_02",
                                               "touch_info_skill_03"};

} // namespace

UIHeroPortraitView::~UIHeroPortraitView() {
    Init();
    UISceneView::Reset();
}

// m_characterResets is left alone here, so that count runs on through Reset.
void UIHeroPortraitView::Init() {
    m_character = Engine::PointerTo<SceneCharacter>();
    m_character.index = -1;
    m_heroTemplateId = 0;
    m_modelId = 0;
    m_costumeId = 0;
    m_animationNumber = kDefaultAnimationNumber;
}

void UIHeroPortraitView::Reset() {
    Init();
    UISceneView::Reset();
}

bool UIHeroPortraitView::UsesOwnResourceManager() {
    return false;
}

void UIHeroPortraitView::Update(double dt, double time) {
    const double speed = GameManager::GetInstance().GetGameSpeed();
    // Dividing by the game speed undoes its scaling: a step of 0.04 at speed 2 reaches the scene
    // as 0.02. At speed 0 or below the step passes unchanged, which avoids a division by zero.
    UISceneView::Update(speed > 0 ? dt / speed : dt, time);
}

void UIHeroPortraitView::RemoveCharacter() {
    Scene* scene = PeekScene().Get();
    // The scene is told first, because the handle that names the character is emptied right after.
    if (scene != nullptr && m_character) {
        scene->RemoveCharacter(m_character);
    }
    m_character = Engine::PointerTo<SceneCharacter>();
}

void UIHeroPortraitView::OnVisibilityChanged(bool hidden) {
    // This class answers false, so the branch runs only for a derived view that overrides the
    // answer.
    if (UsesOwnResourceManager()) {
        if (ResourceManager* own = GetOwnResourceManager().Get()) {
            own->Reset();
        }
    }
    // Removal comes first on a show as well, so two shows in a row leave one model in the scene
    // and not two.
    RemoveCharacter();
    if (!hidden) {
        LoadCharacter();
    }
}

void UIHeroPortraitView::ResetCharacter() {
    ++m_characterResets;
    OnVisibilityChanged(false);
}

void UIHeroPortraitView::SetHeroModel(int heroTemplateId, int modelId, int animationNumber) {
    // The held costume is read before the other overload overwrites it; after Init it is 0, which
    // selects the hero's own mesh.
    SetHeroModel(heroTemplateId, modelId, m_costumeId, animationNumber);
}

void UIHeroPortraitView::SetHeroModel(int heroTemplateId, int modelId, int costumeId, int animationNumber) {
    if (UsesOwnResourceManager()) {
        if (ResourceManager* own = GetOwnResourceManager().Get()) {
            own->Reset();
        }
    }
    if (PeekScene() && m_character) {
        RemoveCharacter();
        // Destroying the callback unloads its sounds, and a victory task still waiting finds it gone.
        Engine::PointerTo<UISceneViewCallback> callback = GetAnimationCallback();
        callback.Destroy();
        // With the slot emptied, the next LoadCharacter creates a new callback, since it does so
        // only when none is set.
        SetAnimationCallback(Engine::PointerTo<UISceneViewCallback>());
    }
    m_heroTemplateId = heroTemplateId;
    m_modelId = modelId;
    m_costumeId = costumeId;
    m_animationNumber = animationNumber;

    CreateScene();
    Scene* scene = PeekScene().Get();
    scene->Resize(1, 1);
    if (Engine::Camera* camera = scene->GetCamera().Get()) {
        const float aspect = GameManager::GetInstance().GetViewAspect();
        camera->SetOrthographicParams(GameManager::GetWorldScreenWidth(),
                                      GameManager::GetWorldScreenHeight(aspect), kNear, kFar);
        camera->SetPerspective(false);
    }
    if (GetOwner()) {
        OnTransformChanged(true, false);
    }
}

float UIHeroPortraitView::WorldUnitsPerUIUnit() {
    const float aspect = GameManager::GetInstance().GetViewAspect();
    // If the world were 10 wide and the UI 1000, one UI unit would be 0.01 world units, and
    // PoseCharacter would turn kDepthUnits of -4 into a depth of -0.04.
    return GameManager::GetWorldScreenWidth() / GameManager::GetUIScreenWidth(aspect);
}

float UIHeroPortraitView::PoseCharacter(const char* keyPrefix) {
    SceneCharacter* character = m_character.Get();
    if (character == nullptr) {
        return 0;
    }
    ResourceManager& resources = *ResourceManager::GetInstance();
    const std::string prefix(keyPrefix);
    // Each value is asked for by model and costume together, with the class default handed in as
    // the fallback. The default yaw of 45 degrees becomes about 0.785 radians.
    const float scale =
        resources.GetModelConfigFloat(m_modelId, (prefix + ".Scale").c_str(), m_costumeId, kDefaultScale);
    const float yaw =
        resources.GetModelConfigFloat(m_modelId, (prefix + ".Yaw").c_str(), m_costumeId, kDefaultYawDegrees) *
        kPortraitDegreesToRadians;
    const float offsetZ =
        resources.GetModelConfigFloat(m_modelId, (prefix + ".OffsetZ").c_str(), m_costumeId, kDefaultOffsetZ);
    const float k = WorldUnitsPerUIUnit();
    character->SetScale(scale);
    character->SetRotation(yaw);
    character->SetPosition(Engine::Vector3<float>(0, kDepthUnits * k, offsetZ * k));
    const UINode* node = GetOwner().Get();
    // The flip is written on each call, so a node without the mirror flag, or no node at all, also
    // turns an earlier flip off.
    character->SetFlipped(node != nullptr && node->HasFlag(UINode::kFlagMirrorX));
    return yaw;
}

void UIHeroPortraitView::LoadCharacter() {
    Scene* scene = PeekScene().Get();
    if (scene == nullptr) {
        return;
    }
    ResourceManager& resources = *ResourceManager::GetInstance();
    // A costume brings its own mesh, found by costume id alone; the animation below still depends
    // on model, number and costume.
    const std::string mesh = m_costumeId < 1 ? resources.GetHeroMeshFileName(m_modelId)
                                             : resources.GetCostumeMeshFileName(m_costumeId);
    const std::string animation = resources.GetAnimationFileName(m_modelId, m_animationNumber, m_costumeId);

    // Create replaces whatever the handle held, so RemoveCharacter must have run before; otherwise
    // the former model would stay in the scene with no handle here to remove it.
    m_character.Create();
    m_character.index = -1;
    m_character->LoadMesh(mesh.c_str(),
                          Engine::PointerTo<Engine::MeshPool>(GetResourceManager()->GetMeshPool()));
    m_character->LoadAnimation(animation.c_str());
    // A template missing from the master data leaves the character's own body values.
    if (const GPMDBHeroTemplateS* hero =
            GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(m_heroTemplateId))) {
        m_character->SetBodyParameters(hero->GetBodyHeight(), hero->GetBodyWidth(), hero->GetShadowScale(),
                                       hero->GetShadowOffsetX(), hero->GetShadowOffsetY());
    }
    PoseCharacter("Portrait");
    scene->AddCharacter(m_character);

    if (UINode* node = GetOwner().Get()) {
        // The skill touch areas carry the hero's template id as their action text, "1203" for id
        // 1203. A node that is not found is skipped.
        const UINode::UIString id = Engine::StringToU32String(Engine::IntToString(m_heroTemplateId, 0));
        for (const char* name : kPortraitSkillNodes) {
            if (Engine::PointerTo<UINode> area = node->FindNearestNode(name, true, nullptr)) {
                area->SetActionText(id);
            }
        }
    }
    // RemoveCharacter leaves the callback in place, so hiding and showing again reuses it.
    if (!GetAnimationCallback()) {
        Engine::PointerTo<UISceneViewCallback> callback;
        callback.Create();
        SetAnimationCallback(callback);
    }
    if (GetOwner()) {
        OnTransformChanged(true, false);
    }
}

void UIHeroPortraitView::RequestContentAs(const char* typeName, bool afterLoad) {
    const UINode* node = GetOwner().Get();
    // The name is compared as text with what the virtual GetTypeName returns, so base code passing
    // the base's name does nothing in a derived view.
    if (node == nullptr || std::string(GetTypeName()) != typeName || !node->HasFlag(UINode::kFlagContent)) {
        return;
    }
    GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
}

} // namespace Game
