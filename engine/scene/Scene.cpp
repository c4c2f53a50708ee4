#include "engine/scene/Scene.h"

#include "engine/core/WeakPointerTo.h"
#include "engine/scene/SceneEffect.h"

#include <cstdint>

namespace Game {

Scene::Scene() = default;

Scene::~Scene() {
    // Destroyed rather than released, which also ends an effect that holds itself through its own
    // animation callback. The list is taken first, so nothing done meanwhile meets a half-emptied list.
    Engine::ListOf<Engine::PointerTo<SceneEffect>> effects;
    effects.Swap(m_effects);
    for (Engine::PointerTo<SceneEffect>& effect : effects) {
        effect.Destroy();
    }
}

void Scene::AddEffect(Engine::IndexTo<SceneEffect>& effect) {
    if (!effect) {
        return;
    }
    const int index = m_effects.InsertTail(effect);
    effect.index = index;
    effect->SetScene(Engine::WeakPointerTo<Scene>(this), index);
}

void Scene::RemoveEffect(Engine::IndexTo<SceneEffect>& effect) {
    const int index = effect.index;
    const bool linked = effect.GetHeader() != nullptr && index > 0 &&
                        static_cast<uint32_t>(index) < m_effects.capacity && !m_effects.IsFree(index) &&
                        m_effects.Item(index).GetHeader() == effect.GetHeader();
    effect.Destroy();
    if (linked) {
        m_effects.UnLink(index);
        m_effects.FreeItem(index);
    }
    effect.index = 0;
}

} // namespace Game
