#include "Game/ui/triggers/ActionCamera.h"

#include "Game/manager/GameManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace Game::Action {

namespace {

Engine::Camera* CurrentCamera() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->GetCamera().Get() : nullptr;
}

// Runs once per frame until its time is up, each run a step of the queue's frame.
class ShakeCameraTask : public Engine::Task {
public:
    static constexpr float kStep = 1.0f / 30.0f;

    void Set(float amplitude, float seconds) {
        m_amplitude = amplitude;
        m_seconds = seconds;
    }
    const char* GetTypeName() const override { return "ShakeCameraTask"; }

    void Run() override {
        Engine::Camera* camera = CurrentCamera();
        if (camera == nullptr) {
            return;
        }
        m_elapsed += kStep;
        if (m_elapsed >= m_seconds || m_seconds <= 0) {
            camera->SetPositionOffset(Engine::Vector3<float>(0, 0, 0));
            return;
        }
        const float left = m_amplitude * (1.0f - m_elapsed / m_seconds);
        m_sign = -m_sign;
        camera->SetPositionOffset(Engine::Vector3<float>(m_sign * left, 0, -m_sign * left * 0.5f));
        Engine::PointerTo<ShakeCameraTask> again(this);
        GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(again));
    }

private:
    float m_amplitude = 0;
    float m_seconds = 0;
    float m_elapsed = 0;
    float m_sign = 1;
};

class ScaleCameraTask : public Engine::Task {
public:
    void Set(float zoom, float seconds) {
        m_zoom = zoom;
        m_seconds = seconds;
    }
    const char* GetTypeName() const override { return "ScaleCameraTask"; }
    // The camera has no zoom of its own yet: the battle plays' camera control takes the request over.
    void Run() override { (void)m_zoom, (void)m_seconds; }

private:
    float m_zoom = 0;
    float m_seconds = 0;
};

class MoveCameraTask : public Engine::Task {
public:
    void Set(float x, float z) {
        m_x = x;
        m_z = z;
    }
    const char* GetTypeName() const override { return "MoveCameraTask"; }
    void Run() override {
        if (Engine::Camera* camera = CurrentCamera()) {
            const Engine::Vector3<float> at = camera->GetPosition();
            camera->SetPosition(Engine::Vector3<float>(m_x, at.y, m_z));
        }
    }

private:
    float m_x = 0;
    float m_z = 0;
};

template <class T, class... Args> void QueueCameraTask(Args... args) {
    Engine::PointerTo<T> task;
    task.Create()->Set(args...);
    GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
}

} // namespace

void ShakeCamera(float amplitude, float seconds) {
    QueueCameraTask<ShakeCameraTask>(amplitude, seconds);
}

void ScaleCamera(float zoom, float seconds) {
    QueueCameraTask<ScaleCameraTask>(zoom, seconds);
}

void MoveCamera(float x, float z, float /*seconds*/) {
    QueueCameraTask<MoveCameraTask>(x, z);
}

} // namespace Game::Action
