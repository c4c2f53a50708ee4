#include "Game/battle/EffectObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Game {

Engine::PointerTo<EffectObject> BaseGamePlay::CreateEffectObject(const char* file,
                                                                 const Engine::Vector3<float>& point,
                                                                 const Engine::IndexTo<UINode>& popup) {
    Engine::PointerTo<EffectObject> object;
    object.Create()->Init(file, point);
    object->SetPopup(popup);
    m_objects.push_back(Engine::PointerTo<GameObject>(object));
    return object;
}

void BaseGamePlay::RemoveGameObject(const Engine::PointerTo<GameObject>& object) {
    auto found =
        std::find_if(m_objects.begin(), m_objects.end(),
                     [&](const Engine::PointerTo<GameObject>& held) { return held.Get() == object.Get(); });
    if (found != m_objects.end()) {
        m_objects.erase(found);
    }
}

void BaseGamePlay::RestoreEffectState() {
    const Engine::Vector3<float> camera = GetCameraPosition();
    Action::MoveCamera(camera.x, camera.z, 0.3f);
    Action::ScaleCamera(1.0f, 0.3f);
    GameManager::GetInstance().SetTimeScale(1.0);
    SetCharactersVisible(true);
}

Engine::Vector3<float> BaseGamePlay::GetCameraPosition() {
    Scene* scene = m_scene.Get();
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    return camera != nullptr ? camera->GetPosition() : Engine::Vector3<float>(0, 0, 0);
}

} // namespace Game
