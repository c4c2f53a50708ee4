/*
 * Slides a UI node's centre to a target over real time, and copies the scene camera's settings
 * into the current play. MoveNode fills a task with the start, target and clock, then StartMotion
 * swaps it in for any pending one; each run places the node from the elapsed time and queues a
 * copy until it arrives.
 */
#include "Game/ui/triggers/ActionMotion.h"

#include "Game/ui/triggers/ActionMotionTask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

namespace {

// Follows the real-time clock, so it goes on while the game is paused.
class MoveNodeTask : public MotionTask {
public:
    // StartMotion removes pending tasks by this name, so at most one node move waits in the queue
    // after a new one starts.
    const char* GetTypeName() const override { return "MoveNodeTask"; }
    void Run() override {
        // The task holds the node weakly, so it does not keep a closed layout alive; once the node
        // is gone the motion ends here.
        Engine::PointerTo<UINode> target(node);
        if (!IsPlayCurrent() || !target) {
            return;
        }
        const double elapsed = GameManager::GetInstance().GetRealTime() - startTime;
        // No special case for a negative duration (the node keeps its start); 0 arrives at once, also
        // within the frame it was made in.
        double t = duration == 0.0 ? 1.0 : elapsed / duration;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double cx = startX + (targetX - startX) * t;
        const double cy = startY + (targetY - startY) * t;
        UIRect rect = target->GetRect();
        // The rect is anchored at its left and top edges with y pointing up. For a centre of (200,
        // 100) and a size of 100 by 40, x becomes 150 and y 120. The size is read on each run, so
        // a node resized on the way stays centred.
        rect.x = static_cast<float>(cx - rect.width * 0.5);
        rect.y = static_cast<float>(cy + rect.height * 0.5);
        target->SetRect(rect);
        target->InvalidateTransform(false, true);
        if (t < 1.0) {
            // The copy carries the original start time, so progress continues instead of starting
            // over.
            QueueMotionCopy(*this);
        }
    }

    double targetX = 0;
    double targetY = 0;
    double targetZ = 0;
    double startX = 0;
    double startY = 0;
    double startZ = 0;
    double startTime = 0;
    double duration = 0;
    Engine::WeakPointerTo<UINode> node;
};

} // namespace

void MoveNode(const Engine::PointerTo<UINode>& node, float x, float y, float seconds) {
    if (!node) {
        return;
    }
    Engine::PointerTo<MoveNodeTask> task;
    MoveNodeTask* move = task.Create();
    const UIRect& rect = node->GetRect();
    move->targetX = x;
    move->targetY = y;
    // The inverse of the conversion in Run: the centre is taken from the left and top edges, so
    // the first step begins where the node stands.
    move->startX = rect.x + rect.width * 0.5;
    move->startY = rect.y - rect.height * 0.5;
    move->startTime = GameManager::GetInstance().GetRealTime();
    move->duration = seconds;
    move->node = Engine::WeakPointerTo<UINode>(node);
    move->BindToCurrentPlay();
    StartMotion(task, false);
}

void MoveCameraBattleSetting() {
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    Scene* scene = play != nullptr ? play->GetScene().Get() : nullptr;
    Engine::Camera* camera = scene != nullptr ? scene->GetCamera().Get() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // Both values come from the play's own scene camera; the zoom stored is the orthographic
    // width, not a factor.
    play->SetCameraPosition(camera->GetPosition());
    play->SetCameraZoom(camera->GetOrthographicWidth());
}

} // namespace Game::Action
