#pragma once

#include "engine/core/IndexTo.h"
#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"

namespace Game {

class SceneEffect;

// What a play shows. Members added to a scene learn their node index in its lists, which is how they are
// removed again; removing one destroys the object at once, whoever else holds it. A scene destroys its
// effects when it goes: an effect that removes itself at its end holds a reference to itself until then.
// Created with Engine::PointerTo<Game::Scene>::Create; main thread only.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Appends the effect, stores its node index in the argument and gives the effect this scene and the
    // index. An empty reference is not added.
    void AddEffect(Engine::IndexTo<SceneEffect>& effect);
    // Destroys the effect and unlinks its node; the argument's index becomes 0. The node is unlinked only
    // while it still holds this effect, so a stale index never takes another effect's node.
    void RemoveEffect(Engine::IndexTo<SceneEffect>& effect);

    const Engine::ListOf<Engine::PointerTo<SceneEffect>>& GetEffects() const { return m_effects; }

private:
    Engine::ListOf<Engine::PointerTo<SceneEffect>> m_effects;
};

} // namespace Game
