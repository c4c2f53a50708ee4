#include "Game/plays/BaseGamePlay.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"

namespace Game {

BaseGamePlay::~BaseGamePlay() = default;

void BaseGamePlay::Init(int width, int height) {
    OnResize(width, height);
}

void BaseGamePlay::Clear() {}

void BaseGamePlay::Update(double /*frameTime*/, double scaledTime, double /*realTime*/, double gameTime) {
    if (Scene* scene = m_scene.Get()) {
        scene->Update(scaledTime, gameTime);
    }
}

void BaseGamePlay::Render() {
    if (m_scene) {
        GameManager::GetInstance().RenderScene(m_scene);
    }
}

void BaseGamePlay::OnMouseInput(const GameMouseInput& input) {
    m_lastMouseInput = input;
    if (Scene* scene = m_scene.Get()) {
        scene->DispatchMouseInput(input);
    }
}

void BaseGamePlay::OnKeyInput(const UIKeyInput* input) {
    Scene* scene = m_scene.Get();
    if (scene != nullptr && input != nullptr) {
        scene->DispatchKeyInput(*input);
    }
}

void BaseGamePlay::OnResize(int width, int height) {
    if (Scene* scene = m_scene.Get(); scene != nullptr && width > 0 && height > 0) {
        scene->SetViewportSize(width, height);
    }
}

void BaseGamePlay::OnGraphicsReloaded() {
    if (Scene* scene = m_scene.Get()) {
        scene->InvalidateGLResources();
    }
}

} // namespace Game
