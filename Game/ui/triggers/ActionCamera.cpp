#include "Game/ui/triggers/ActionCamera.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"

#include <algorithm>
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

// Glides the camera of the play that was current when it was made, in x and z, over game time; a copy of
// itself goes on the queue each frame until it arrives.
class MoveCameraTask : public Engine::Task {
public:
    void Set(const Engine::PointerTo<BaseGamePlay>& play, float x, float z, float seconds) {
        m_play = play;
        m_x = x;
        m_z = z;
        m_seconds = seconds;
        m_startTime = GameManager::GetInstance().GetGameTime();
        if (Engine::Camera* camera = CurrentCamera()) {
            m_start = camera->GetPosition();
        }
    }
    const char* GetTypeName() const override { return "MoveCameraTask"; }
    void Run() override {
        if (PlayModuleManager::GetInstance().GetCurrentPlay().Get() != m_play.Get()) {
            return;
        }
        Engine::Camera* camera = CurrentCamera();
        if (camera == nullptr) {
            return;
        }
        float t = 1.0f;
        if (m_seconds > 0) {
            t = static_cast<float>((GameManager::GetInstance().GetGameTime() - m_startTime) / m_seconds);
            t = std::clamp(t, 0.0f, 1.0f);
        }
        const Engine::Vector3<float> at = camera->GetPosition();
        camera->SetPosition(Engine::Vector3<float>(m_start.x + t * (m_x - m_start.x), at.y,
                                                   m_start.z + t * (m_z - m_start.z)));
        if (t < 1.0f) {
            Engine::PointerTo<MoveCameraTask> again(this);
            GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(again));
        }
    }

private:
    Engine::PointerTo<BaseGamePlay> m_play;
    float m_x = 0;
    float m_z = 0;
    float m_seconds = 0;
    double m_startTime = 0;
    Engine::Vector3<float> m_start{0, 0, 0};
};

// Fades the background's fading sprites of the play that was current when it was made from 1 to 0.
class AutomaticalHidingTask : public Engine::Task {
public:
    void Set(const Engine::PointerTo<BaseGamePlay>& play, float seconds) {
        m_play = play;
        m_seconds = seconds;
        m_startTime = GameManager::GetInstance().GetGameTime();
    }
    const char* GetTypeName() const override { return "AutomaticalHidingTask"; }
    void Run() override {
        if (PlayModuleManager::GetInstance().GetCurrentPlay().Get() != m_play.Get()) {
            return;
        }
        float t = 1.0f;
        if (m_seconds > 0) {
            t = static_cast<float>((GameManager::GetInstance().GetGameTime() - m_startTime) / m_seconds);
            t = std::clamp(t, 0.0f, 1.0f);
        }
        Scene* scene = GameManager::GetInstance().GetScene().Get();
        if (SpriteNode* background = scene != nullptr ? scene->GetBackground().Get() : nullptr) {
            background->SetAlphaRecursive(true, 1.0f - t);
        }
        if (t < 1.0f) {
            Engine::PointerTo<AutomaticalHidingTask> again(this);
            GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(again));
        }
    }

private:
    Engine::PointerTo<BaseGamePlay> m_play;
    float m_seconds = 0;
    double m_startTime = 0;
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

void MoveCamera(float x, float z, float seconds) {
    Engine::TaskQueue& queue = *GameManager::GetInstance().GetTaskQueue();
    queue.RemoveByTypeName("MoveCameraTask");
    Engine::PointerTo<MoveCameraTask> task;
    task.Create()->Set(PlayModuleManager::GetInstance().GetCurrentPlay(), x, z, seconds);
    if (seconds >= 0) {
        queue.Push(Engine::PointerTo<Engine::Task>(task));
    } else {
        task->Run();
    }
}

void HideLayerAutomatically(float seconds) {
    Engine::TaskQueue& queue = *GameManager::GetInstance().GetTaskQueue();
    queue.RemoveByTypeName("AutomaticalHidingTask");
    Engine::PointerTo<AutomaticalHidingTask> task;
    task.Create()->Set(PlayModuleManager::GetInstance().GetCurrentPlay(), seconds);
    queue.Push(Engine::PointerTo<Engine::Task>(task));
}

} // namespace Game::Action
