/*
 * Plays a mesh effect in the scene and keeps an optional UI node aligned with a named node of the
 * effect's mesh. Init adds the effect to the scene and registers the object for mesh callbacks,
 * through which OnMeshAnimated moves the popup. Update polls for the effect leaving its scene,
 * then detaches the popup and queues a task that makes the current play drop the object. The popup
 * has its own lifetime: Reset and Release leave it in place.
 */
#include "Game/battle/EffectObject.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/Matrix3.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"

namespace Game {

EffectObject::EffectObject() {
    Reset();
}

EffectObject::~EffectObject() {
    Release();
    m_popup.Release();
}

void EffectObject::Reset() {
    m_fileName.clear();
    m_effect = Engine::IndexTo<SceneEffect>();
    GameObject::Reset();
}

// The effect has to leave the scene before Reset, which clears the index needed to remove it.
void EffectObject::Release() {
    Scene* scene = m_scene.Get();
    if (scene != nullptr && m_effect) {
        scene->RemoveEffect(m_effect);
    }
    Reset();
}

void EffectObject::Init(const char* file, const Engine::Vector3<float>& position) {
    m_fileName = file != nullptr ? file : "";
    m_scene = GameManager::GetInstance().GetScene();
    m_kind = kKindEffect;
    Scene* scene = m_scene.Get();
    // Without a scene no effect is created. An object whose effect index is still empty then
    // counts as finished at its next Update.
    if (scene == nullptr) {
        return;
    }
    m_effect = Engine::IndexTo<SceneEffect>();
    m_effect.Create()->LoadMesh(m_fileName.c_str(), Engine::PointerTo<Engine::MeshPool>(
                                                        ResourceManager::GetInstance()->GetMeshPool()));
    scene->AddEffect(m_effect);
    m_effect->Play(false, true);
    Engine::PointerTo<EffectObject> self(this);
    m_effect->SetMeshCallback(Engine::PointerTo<Engine::AnimationMeshCallback>(self));
    SetPosition(position);
}

void EffectObject::OnMeshAnimated(Engine::PointerTo<Engine::MeshNode>& root) {
    UINode* popup = m_popup.Get();
    if (popup == nullptr || !root) {
        return;
    }
    // A failed search is remembered too: a tree without the node leaves m_numNode empty and is not
    // searched again until a different root arrives.
    if (!(m_searchedTree == root)) {
        m_searchedTree = root;
        m_numNode = root->FindNode(kPopupNode);
    }
    Engine::MeshNode* node = m_numNode.Get();
    if (node == nullptr) {
        return;
    }
    const UIRect rect = popup->GetRect();
    Engine::Vector3<float> t;
    Engine::Vector3<float> s;
    Engine::Matrix3<float> rotation;
    node->GetWorldMatrix().Decompose(t, rotation, s);
    // World x and z serve as UI x and y, with the rect centred on the node: at x 100, z 50, a 40
    // by 20 popup gets x 80 and y 60.
    popup->SetRect(UIRect(t.x - rect.width / 2, t.z + rect.height / 2, rect.width, rect.height));
    popup->SetLocalScale(s.x, s.z);
    popup->SetAlpha(node->visibility);
}

void EffectObject::Update(double, double) {
    // An empty effect index falls through as well, so an object that has no effect is cleaned up
    // like one that has finished.
    if (m_effect && m_effect->GetScene()) {
        return;
    }
    if (m_popup) {
        Scene* scene = GameManager::GetInstance().GetScene().Get();
        if (scene != nullptr && scene->GetUIRoot()) {
            scene->GetUIRoot()->RemoveChildAt(m_popup.index);
        }
        m_popup = Engine::IndexTo<UINode>();
    }
    // Holds the finished object until the task turn; the current play then drops it, and the object goes
    // with the task's reference.
    class RemoveEffectObjectTask : public Engine::Task {
    public:
        const char* GetTypeName() const override { return "RemoveEffectObjectTask"; }
        void Run() override {
            BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
            if (play != nullptr && object) {
                play->RemoveGameObject(Engine::PointerTo<GameObject>(object));
            }
            object.Release();
        }

        Engine::PointerTo<EffectObject> object;
    };

    Engine::PointerTo<RemoveEffectObjectTask> task;
    task.Create()->object = Engine::PointerTo<EffectObject>(this);
    // With no queue the task is destroyed on return and the play keeps the object, so a later
    // Update tries again.
    if (Engine::TaskQueue* queue = GameManager::GetInstance().GetTaskQueue().Get()) {
        queue->Push(Engine::PointerTo<Engine::Task>(task));
    }
}

void EffectObject::SetPosition(const Engine::Vector3<float>& position) {
    if (m_effect) {
        m_effect->SetPosition(position);
    }
}

Engine::Vector3<float> EffectObject::GetPosition() {
    return m_effect ? m_effect->GetPosition() : Engine::Vector3<float>(0, 0, 0);
}

} // namespace Game
