/*
 * Moves the current play's camera in x, z and zoom along a straight line, using a task that queues
 * itself again until it arrives. MoveCustomCamera records the play, the start values and the start
 * time once, and each run works out its place from those and the game clock, so uneven frames add
 * up no error. Each step writes the camera and then the play's own camera settings, which keeps
 * the two in agreement.
 */
#include "Game/ui/triggers/ActionCustomCamera.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"

namespace Game::Action {

namespace {

constexpr const char* kCustomCameraTaskName = "MoveCustomCameraTask";

// One step per queue run until the end is reached; it stops when its play is no longer current.
class MoveCustomCameraTask : public Engine::Task {
public:
    // Has to be called before the task runs: the default m_play is empty, and Run then returns
    // without moving anything.
    void Set(const Engine::WeakPointerTo<BaseGamePlay>& play, const Engine::Vector3<float>& start,
             float startZoom, float x, float z, float zoom, float seconds, double startTime) {
        m_play = play;
        m_start = start;
        m_startZoom = startZoom;
        m_x = x;
        m_z = z;
        m_zoom = zoom;
        m_seconds = seconds;
        m_startTime = startTime;
    }

    const char* GetTypeName() const override { return kCustomCameraTaskName; }

    void Run() override {
        GameManager& manager = GameManager::GetInstance();
        Engine::PointerTo<BaseGamePlay> current = PlayModuleManager::GetInstance().GetCurrentPlay();
        // The start values belong to the play that was current at the call, so another play, or
        // none, ends the motion by not queueing it again.
        if (!current || current.Get() != m_play.Get()) {
            return;
        }
        Engine::PointerTo<Engine::Camera> camera = manager.GetCurrentPlayCamera();
        if (!camera) {
            return;
        }
        // The share of the way covered stays 1 for a duration of 0 or less, which also avoids
        // dividing by zero. With a start at 100.0, a clock of 100.5 and 2 seconds, it is 0.25.
        float t = 1.0f;
        if (m_seconds > 0) {
            t = static_cast<float>((manager.GetGameTime() - m_startTime) / m_seconds);
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
        }
        // From zoom 1 to 2, a share of 0.25 gives 1.25, so the view below becomes 1.25 times the
        // world's visible width; a larger zoom shows more.
        const float zoomNow = m_startZoom + (m_zoom - m_startZoom) * t;
        const float width = GameManager::GetWorldScreenWidth();
        camera->SetCustomZoom(zoomNow);
        camera->SetOrthographicParams(zoomNow * width,
                                      zoomNow * GameManager::GetWorldScreenHeight(manager.GetViewAspect()),
                                      1.0f, 1000.0f);
        const Engine::Vector3<float> position(m_start.x + (m_x - m_start.x) * t, m_start.y,
                                              m_start.z + (m_z - m_start.z) * t);
        camera->SetPosition(position);
        current->SetCameraPosition(position);
        // The play keeps the resulting view width, while the camera's custom zoom keeps the bare
        // factor.
        current->SetCameraZoom(zoomNow * width);
        if (t < 1.0f) {
            // The same task object goes back on the queue, so its start values and start time
            // carry over.
            Engine::PointerTo<MoveCustomCameraTask> again(this);
            manager.GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(again));
        }
    }

private:
    Engine::WeakPointerTo<BaseGamePlay> m_play;
    Engine::Vector3<float> m_start;
    float m_startZoom = 1.0f;
    float m_x = 0;
    float m_z = 0;
    float m_zoom = 1.0f;
    float m_seconds = 0;
    double m_startTime = 0;
};

} // namespace

void MoveCustomCamera(float x, float z, float zoom, float seconds) {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Engine::TaskQueue> queue = manager.GetTaskQueue();
    // This comes before the checks below, so a call without a play or camera still cancels a
    // queued move.
    queue->RemoveByTypeName(kCustomCameraTaskName);
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetCurrentPlay();
    Engine::PointerTo<Engine::Camera> camera = manager.GetCurrentPlayCamera();
    if (!play || !camera) {
        return;
    }
    Engine::PointerTo<MoveCustomCameraTask> task;
    task.Create()->Set(Engine::WeakPointerTo<BaseGamePlay>(play), camera->GetPosition(),
                       camera->GetCustomZoom(), x, z, zoom, seconds, manager.GetGameTime());
    // A negative time arrives at once, without a queued step.
    if (seconds < 0.0f) {
        // With a negative duration the share is 1, so this single run sets the end values and
        // queues nothing.
        task->Run();
    } else {
        queue->Push(Engine::PointerTo<Engine::Task>(task));
    }
}

} // namespace Game::Action
