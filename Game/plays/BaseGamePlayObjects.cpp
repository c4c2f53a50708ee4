/*
 * Keeps the play's game objects in an index-linked list and gives lookups by index and by record
 * uid, where index 0 means none and also ends each walk. Characters and effects share that list,
 * so character access goes through a kind check before the cast. It also collects sounds so that
 * they can be played in one batch. Camera and background are saved before a special effect and put
 * back afterwards, which makes SaveEffectState a required first call for RestoreEffectState.
 */
#include "Game/battle/CharacterObject.h"
#include "Game/battle/EffectObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"

#include <algorithm>

namespace Game {

namespace {

// Shows the characters of whatever play is current when it runs.
class ShowCharacterAllTask : public Engine::Task {
public:
    const char* GetTypeName() const override { return "showCharacterAllTask"; }
    void Run() override {
        // Looked up when the task runs, so if the play was replaced in the meantime the new one is
        // shown, and without a play nothing happens.
        if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
            play->SetCharactersVisible(true);
        }
    }
};

} // namespace

GameObject* BaseGamePlay::ObjectAt(int index) {
    // Index 0 is the list's end mark, and a free slot may lie inside the capacity, so both are
    // refused. The sign is tested first because a negative index would turn into a large unsigned
    // number.
    if (index <= 0 || static_cast<uint32_t>(index) >= m_objects.capacity || m_objects.IsFree(index)) {
        return nullptr;
    }
    return m_objects.Item(index).Get();
}

CharacterObject* BaseGamePlay::CharacterAt(int index) {
    GameObject* object = ObjectAt(index);
    if (object == nullptr) {
        return nullptr;
    }
    const uint32_t kind = object->GetKind();
    // Only these two kinds are CharacterObject, so the static cast depends on this test. An effect
    // object gives null.
    return kind == CharacterObject::kKindHero || kind == CharacterObject::kKindUnit
               ? static_cast<CharacterObject*>(object)
               : nullptr;
}

Engine::PointerTo<CharacterObject> BaseGamePlay::SharedCharacterAt(int index) {
    if (CharacterAt(index) == nullptr) {
        return {};
    }
    return Engine::PointerTo<CharacterObject>(static_cast<CharacterObject*>(m_objects.Item(index).Get()));
}

// Walks the list from the head and returns the first match, or 0 when there is none. The kind is
// part of the search, so a hero and a unit with the same uid are kept apart.
int BaseGamePlay::FindCharacterOfKind(uint32_t kind, uint64_t uid) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        GameObject* object = m_objects.Item(index).Get();
        if (object == nullptr || object->GetKind() != kind) {
            continue;
        }
        const GPMoveObject* record = static_cast<CharacterObject*>(object)->GetRecord();
        if (record != nullptr && record->GetUID() == uid) {
            return index;
        }
    }
    return 0;
}

int BaseGamePlay::FindHeroObject(long long uid) {
    return FindCharacterOfKind(CharacterObject::kKindHero, static_cast<uint64_t>(uid));
}

int BaseGamePlay::FindUnitObject(long long uid) {
    return FindCharacterOfKind(CharacterObject::kKindUnit, static_cast<uint64_t>(uid));
}

Engine::IndexTo<GameObject> BaseGamePlay::AddEffectObject(const char* effectFile,
                                                          const Engine::Vector3<float>* position,
                                                          const Engine::IndexTo<UINode>& anchor) {
    Engine::PointerTo<EffectObject> object;
    // A null position places the effect at the origin.
    object.Create()->Init(effectFile, position != nullptr ? *position : Engine::Vector3<float>(0, 0, 0));
    object->SetPopup(anchor);
    Engine::PointerTo<GameObject> shared(object);
    const int index = m_objects.InsertTail(shared);
    // Object and slot index are returned together, so the caller can reach the object again
    // through the list.
    return Engine::IndexTo<GameObject>(shared, index);
}

void BaseGamePlay::RemoveGameObject(const Engine::PointerTo<GameObject>& object) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        if (m_objects.Item(index).Get() == object.Get()) {
            // This extra pointer keeps the object reachable while its slot is unlinked and freed,
            // so Destroy runs on an object that is already out of the list. The return matters
            // too: the loop must not read the link of a freed slot.
            Engine::PointerTo<GameObject> held = m_objects.Item(index);
            m_objects.UnLink(index);
            m_objects.FreeItem(index);
            held.Destroy();
            return;
        }
    }
}

void BaseGamePlay::QueueSound(const std::string& path) {
    // A path already waiting is not added again, so many hits asking for the same sound in one
    // batch play it once.
    if (std::find(m_soundQueue.begin(), m_soundQueue.end(), path) == m_soundQueue.end()) {
        m_soundQueue.push_back(path);
    }
}

void BaseGamePlay::PlayQueuedSounds() {
    // Taken first: a sound may queue another one for the next frame.
    std::vector<std::string> queued;
    queued.swap(m_soundQueue);
    for (const std::string& path : queued) {
        Action::PlaySound(path);
    }
}

void BaseGamePlay::SetCharactersVisible(bool visible) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        // Effect objects come back as null here and keep their visibility.
        if (CharacterObject* character = CharacterAt(index)) {
            character->SetVisible(visible);
        }
    }
}

void BaseGamePlay::SaveEffectState() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    // Without a camera the position and zoom saved earlier stay as they are, while the background
    // name is still updated.
    if (Engine::Camera* camera = scene->GetCamera().Get()) {
        m_savedCameraPosition = camera->GetPosition();
        // The play's zoom is a visible width, as the custom camera moves store it.
        m_savedZoom = camera->GetCustomZoom() * GameManager::GetWorldScreenWidth();
    }
    m_savedBackground = scene->GetBackgroundSpriteName();
}

void BaseGamePlay::RestoreEffectState() {
    GameManager& manager = GameManager::GetInstance();
    // The camera glides back to the saved x and z, with the same 0.3 as the scale below, so both
    // movements end together.
    Action::MoveCamera(m_savedCameraPosition.x, m_savedCameraPosition.z, 0.3f);
    Action::ScaleCamera(1.0f, 0.3f);
    manager.SetTimeScale(1.0);
    if (Scene* scene = manager.GetScene().Get()) {
        scene->SetBackgroundSprite(m_savedBackground.c_str());
        if (SpriteNode* background = scene->GetBackground().Get()) {
            background->SetAlphaRecursive(true, 0.0f);
        }
    }
    // The characters are shown through the task queue, not by a direct call, so it happens when
    // the queue runs the task.
    Engine::PointerTo<ShowCharacterAllTask> task;
    task.Create();
    manager.GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
}

} // namespace Game
