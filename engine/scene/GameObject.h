#pragma once

#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakPointerTo.h"
#include "engine/render/AnimationMeshCallback.h"

#include <cstdint>

namespace Game {

class Scene;

// The common base of the battle's objects: an animation callback that knows its scene and carries a kind,
// a uniform scale and a rotation, with default operations the battle classes override.
class GameObject : public Engine::AnimationMeshCallback {
public:
    static constexpr float kDefaultRotation = 1.5707964f;

    GameObject();
    // Resets the fields, then lets go of the scene.
    ~GameObject() override;

    // Kind, scene, scale and rotation back to their construction values.
    void Reset();

    virtual void Update(double frameTime, double totalTime);
    virtual void Render();
    virtual Engine::Vector3<float> GetPosition();
    // The position unless a class knows better.
    virtual Engine::Vector3<float> GetBodyPosition();
    // A 2 x 2 x 2 box standing on the position (z is up).
    virtual Engine::AxisAlignedBoundingBox<float> GetBoundingBox();
    virtual void UpdateHUD();
    virtual void SetScale(float scale);
    virtual void SetRotation(float rotation);
    // The battle's objects move through it; the base ignores it.
    virtual void SetPosition(const Engine::Vector3<float>& position);

    const Engine::WeakPointerTo<Scene>& GetScene() const { return m_scene; }
    void SetScene(const Engine::WeakPointerTo<Scene>& scene) { m_scene = scene; }
    uint32_t GetKind() const { return m_kind; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    float GetScale() const { return m_scale; }
    float GetRotation() const { return m_rotation; }

protected:
    Engine::WeakPointerTo<Scene> m_scene;
    uint32_t m_kind = 0;
    float m_scale = 1.0f;
    float m_rotation = kDefaultRotation;
};

} // namespace Game
