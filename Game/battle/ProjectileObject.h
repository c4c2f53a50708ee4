#pragma once

#include "engine/core/IndexTo.h"
#include "engine/scene/GameObject.h"

#include <cstdint>

class GCProjectile;

namespace Game {

class SceneEffect;

// The visible side of a projectile: one flying scene effect that follows the battle logic's projectile
// record, drawn heightOffset nearer in depth. The play makes it at the launch and drops it at the arrival.
// Created with Engine::PointerTo<Game::ProjectileObject>::Create; main thread only.
class ProjectileObject : public GameObject {
public:
    static constexpr uint32_t kKindProjectile = 4;

    ProjectileObject();
    ~ProjectileObject() override;
    ProjectileObject(const ProjectileObject&) = delete;
    ProjectileObject& operator=(const ProjectileObject&) = delete;

    void Reset();
    // Takes the flying effect out of the scene, then resets.
    void Release();
    void Init(float heightOffset, const Engine::IndexTo<SceneEffect>& effect, GCProjectile* record,
              const Engine::Vector3<float>& start);

    // Follows the record's position.
    void Update(double frameTime, double totalTime) override;
    void SetPosition(const Engine::Vector3<float>& position) override;
    Engine::Vector3<float> GetPosition() override;

    int32_t projectileKind = 0;

    const Engine::IndexTo<SceneEffect>& GetEffect() const { return m_effect; }
    GCProjectile* GetProjectileRecord() const { return m_record; }
    float GetHeightOffset() const { return m_heightOffset; }

private:
    Engine::IndexTo<SceneEffect> m_effect;
    GCProjectile* m_record = nullptr;
    float m_heightOffset = 0;
};

} // namespace Game
