#pragma once

#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/WeakPointerTo.h"

#include <algorithm>

namespace Game::Action {

// What every deferred motion shares: the play that was current when it was made (a change of play ends the
// motion), and a fresh copy of itself queued for the next frame while it has not arrived.
class MotionTask : public Engine::Task {
public:
    void BindToCurrentPlay() {
        play = Engine::WeakPointerTo<BaseGamePlay>(PlayModuleManager::GetInstance().GetCurrentPlay());
    }
    bool IsPlayCurrent() const {
        return PlayModuleManager::GetInstance().GetCurrentPlay().Get() == play.Get();
    }

    // Progress of a camera motion: a negative duration arrives at once, and so does 0, also while the game
    // clock stands (0 / 0).
    static float CameraProgress(double elapsed, float duration) {
        if (duration <= 0.0f) {
            return 1.0f;
        }
        return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    }
    // The game clock as the float that the camera motions keep, and the time since such a start.
    static float GameClock() { return static_cast<float>(GameManager::GetInstance().GetGameTime()); }
    static double SinceGameClock(float start) {
        return GameManager::GetInstance().GetGameTime() - static_cast<double>(start);
    }

    Engine::WeakPointerTo<BaseGamePlay> play;
};

// Queues a copy of the task for the next queue run.
template <class T> void QueueMotionCopy(const T& task) {
    Engine::PointerTo<T> copy;
    *copy.Create() = task;
    copy->delay = 0.0f;
    GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(copy));
}

// Cancels the pending motion of the kind, then queues the new one, or runs it at once when asked.
template <class T> void StartMotion(const Engine::PointerTo<T>& task, bool runNow) {
    Engine::TaskQueue& queue = *GameManager::GetInstance().GetTaskQueue();
    queue.RemoveByTypeName(task->GetTypeName());
    if (runNow) {
        task->Run();
    } else {
        queue.Push(Engine::PointerTo<Engine::Task>(task));
    }
}

} // namespace Game::Action
