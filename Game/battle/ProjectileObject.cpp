/*
 * Ties a scene effect to a projectile record: Init places the effect at the start point, each
 * Update copies the record's position onto it, and Release takes it out of the scene. Without an
 * effect, moves do nothing.
 */
#include "Game/battle/ProjectileObject.h"

#include "Game/data/units/GCProjectile.h"
#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"

namespace Game {

ProjectileObject::ProjectileObject() {
    Reset();
}

ProjectileObject::~ProjectileObject() {
    Release();
}

void ProjectileObject::Reset() {
    m_effect = Engine::IndexTo<SceneEffect>();
    m_record = nullptr;
    m_heightOffset = 0;
    GameObject::Reset();
}

void ProjectileObject::Release() {
    Scene* scene = m_scene.Get();
    if (scene != nullptr && m_effect) {
        // Must come before Reset, which empties m_effect; a second Release then finds nothing to
        // remove.
        scene->RemoveEffect(m_effect);
    }
    Reset();
}

void ProjectileObject::Init(float heightOffset, const Engine::IndexTo<SceneEffect>& effect,
                            GCProjectile* record, const Engine::Vector3<float>& start) {
    m_heightOffset = heightOffset;
    m_scene = GameManager::GetInstance().GetScene();
    m_kind = kKindProjectile;
    m_record = record;
    m_effect = effect;
    // Comes last because SetPosition needs both m_effect and m_heightOffset.
    SetPosition(start);
}

void ProjectileObject::Update(double, double) {
    if (m_record != nullptr) {
        SetPosition(Engine::Vector3<float>(m_record->GetPositionX(), m_record->GetPositionY(),
                                           m_record->GetPositionZ()));
    }
}

void ProjectileObject::SetPosition(const Engine::Vector3<float>& position) {
    if (m_effect) {
        m_effect->SetPosition(Engine::Vector3<float>(position.x, position.y + m_heightOffset, position.z));
    }
}

// The offset is already in the result: a start y of 2 with an offset of 5 reads back as 7.
Engine::Vector3<float> ProjectileObject::GetPosition() {
    return m_effect ? m_effect->GetPosition() : Engine::Vector3<float>(0, 0, 0);
}

} // namespace Game
