/*
 * Supplies the neutral defaults of a scene object: empty update and draw steps, a position at the
 * origin, and a box derived from whatever position a subclass reports.
 */
#include "engine/scene/GameObject.h"

namespace Game {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    Reset();
}

void GameObject::Reset() {
    m_kind = 0;
    m_scene = Engine::null;
    m_scale = 1.0f;
    m_rotation = kDefaultRotation;
}

void GameObject::Update(double, double) {}

void GameObject::Render() {}

Engine::Vector3<float> GameObject::GetPosition() {
    return Engine::Vector3<float>(0, 0, 0);
}

Engine::Vector3<float> GameObject::GetBodyPosition() {
    return GetPosition();
}

// Asks the virtual GetPosition, so overriding that alone moves the box too. Position (5, 3, 0)
// gives (4, 2, 0) to (6, 4, 2).
Engine::AxisAlignedBoundingBox<float> GameObject::GetBoundingBox() {
    const Engine::Vector3<float> p = GetPosition();
    return Engine::AxisAlignedBoundingBox<float>(Engine::Vector3<float>(p.x - 1, p.y - 1, p.z),
                                                 Engine::Vector3<float>(p.x + 1, p.y + 1, p.z + 2));
}

void GameObject::UpdateHUD() {}

void GameObject::SetScale(float scale) {
    m_scale = scale;
}

void GameObject::SetRotation(float rotation) {
    m_rotation = rotation;
}

void GameObject::SetPosition(const Engine::Vector3<float>&) {}

} // namespace Game
