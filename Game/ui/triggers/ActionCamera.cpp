/*
 * Runs the camera shake, zoom and move and the background fade as tasks spread over frames. Each
 * public function creates a task, fills in its start values and game-clock time, binds it to the
 * current play and starts it. Every frame the task works out its progress from the clock, applies
 * that step and queues a copy of itself until the time is up. A task whose play is no longer
 * current stops without another step. The shake draws from one random generator shared by all
 * shakes, which can be seeded or reset.
 */
#include "Game/ui/triggers/ActionCamera.h"

#include "Game/ui/triggers/ActionMotionTask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"

#include <cmath>
#include <random>

namespace Game::Action {

namespace {

// The standard's default seed for this generator, so a reset gives the same sequence as a newly
// constructed one.
constexpr uint32_t kShakeDefaultSeed = 5489u;
// The constant the shake uses for two pi.
constexpr double kShakeTwoPi = 6.283184;
constexpr double kShakeFrequency = 10.0;
// Random draws are reduced to this many steps, giving phases from 0 up to, but not including, 1.
constexpr int kShakeSpread = 3000;

// The static generator lives across shakes, so a new shake continues the sequence where the last
// one stopped unless it is reseeded.
std::mt19937& ShakeRandom() {
    static std::mt19937 generator(kShakeDefaultSeed);
    return generator;
}

Engine::Camera* ManagerSceneCamera() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->GetCamera().Get() : nullptr;
}

// Shakes the camera through its position offset, not its position, so a move can run at the same
// time and the shake ends by zeroing the offset.
class ShakeCameraTask : public MotionTask {
public:
    const char* GetTypeName() const override { return "ShakeCameraTask"; }
    void Run() override {
        if (!IsPlayCurrent()) {
            return;
        }
        Engine::Camera* camera = ManagerSceneCamera();
        if (camera == nullptr) {
            return;
        }
        const float e = static_cast<float>(SinceGameClock(startTime));
        // A standing clock (the game paused) keeps the offset as it is.
        if (e != elapsed) {
            elapsed = e;
            // The divisor grows from 1 to 21 over the duration and is squared, so the shake fades
            // quickly: amplitude 8 starts at 8, is 8 / 121, about 0.07, halfway, and 8 / 441,
            // about 0.02, at the end. A negative duration keeps the divisor at 1, the full
            // strength.
            float k = 21.0f;
            if (duration > 0.0f) {
                const float r = e / duration;
                k = r < 0.0f ? 1.0f : (r > 1.0f ? 21.0f : 1.0f + 20.0f * r);
            } else if (duration < 0.0f) {
                k = 1.0f;
            }
            currentAmplitude = amplitude / (k * k);
            std::mt19937& random = ShakeRandom();
            // Two separate draws give x and z different phases. As they are drawn anew on each
            // step, the path jitters instead of following a smooth sine.
            const double ra = static_cast<double>(random() % kShakeSpread) / kShakeSpread;
            const double rb = static_cast<double>(random() % kShakeSpread) / kShakeSpread;
            const double a = currentAmplitude;
            camera->SetPositionOffset(Engine::Vector3<float>(
                static_cast<float>(a * std::sin((ra + e) * kShakeTwoPi * kShakeFrequency)), 0.0f,
                static_cast<float>(a * std::sin((rb + e) * kShakeTwoPi * kShakeFrequency))));
        }
        // 0 / 0 (no duration, standing clock) compares false: the shake ends.
        if (e / duration < 1.0f) {
            QueueMotionCopy(*this);
        } else {
            camera->SetPositionOffset(Engine::Vector3<float>(0, 0, 0));
        }
    }

    float currentAmplitude = 0;
    float amplitude = 0;
    float startTime = 0;
    float elapsed = 0;
    float duration = 0;
};

// Zooms by changing the orthographic width. Scale is the play's camera zoom divided by that width,
// so a larger scale means a narrower view and a closer picture.
class ScaleCameraTask : public MotionTask {
public:
    const char* GetTypeName() const override { return "ScaleCameraTask"; }
    void Run() override {
        if (!IsPlayCurrent()) {
            return;
        }
        Engine::Camera* camera = ManagerSceneCamera();
        BaseGamePlay* current = play.Get();
        if (camera == nullptr || current == nullptr) {
            return;
        }
        const float t = CameraProgress(SinceGameClock(startTime), duration);
        const float w = camera->GetOrthographicWidth();
        const float h = camera->GetOrthographicHeight();
        const float s = startScale + (targetScale - startScale) * t;
        if (s > 0.0f && w > 0.0f && h > 0.0f) {
            // The height follows from the present aspect ratio: with a zoom of 1600, scale 2 and a
            // 1600 by 900 view, the width becomes 800 and the height 450. The test above keeps
            // zero out of both divisions.
            const float width = current->GetCameraZoom() / s;
            camera->SetOrthographicParams(width, width / (w / h), camera->GetOrthographicNear(),
                                          camera->GetOrthographicFar());
            // The custom zoom follows the width, as the custom camera moves keep it.
            camera->SetCustomZoom(width / GameManager::GetWorldScreenWidth());
        }
        if (t < 1.0f) {
            QueueMotionCopy(*this);
        }
    }

    float targetScale = 1;
    float startScale = 1;
    float startTime = 0;
    float duration = 0;
};

class MoveCameraTask : public MotionTask {
public:
    const char* GetTypeName() const override { return "MoveCameraTask"; }
    void Run() override {
        if (!IsPlayCurrent()) {
            return;
        }
        Engine::Camera* camera = ManagerSceneCamera();
        if (camera == nullptr) {
            return;
        }
        const float t = CameraProgress(SinceGameClock(startTime), duration);
        // Only x and z are interpolated; y stays at its starting height. From x 10 to 30, a
        // progress of 0.25 gives 15.
        camera->SetPosition(Engine::Vector3<float>(start.x + (target.x - start.x) * t, start.y,
                                                   start.z + (target.z - start.z) * t));
        if (t < 1.0f) {
            QueueMotionCopy(*this);
        }
    }

    Engine::Vector3<float> target{0, 0, 0};
    Engine::Vector3<float> start{0, 0, 0};
    float startTime = 0;
    float duration = 0;
};

class AutomaticalHidingTask : public MotionTask {
public:
    const char* GetTypeName() const override { return "AutomaticalHidingTask"; }
    void Run() override {
        if (!IsPlayCurrent()) {
            return;
        }
        const float t = CameraProgress(SinceGameClock(startTime), duration);
        const float alpha = startAlpha + (endAlpha - startAlpha) * t;
        Scene* scene = GameManager::GetInstance().GetScene().Get();
        // Without the scene or its layer this frame's step sets nothing; the fade goes on.
        if (SpriteNode* background = scene != nullptr ? scene->GetBackground().Get() : nullptr) {
            background->SetAlphaRecursive(true, alpha);
        }
        if (t < 1.0f) {
            QueueMotionCopy(*this);
        }
    }

    // The fade's starter sets only the times, so these defaults make it run from opaque to fully
    // transparent.
    float endAlpha = 0.0f;
    float startAlpha = 1.0f;
    float startTime = 0;
    float duration = 0.6f;
};

} // namespace

void SeedShakeRandom(uint32_t seed) {
    ShakeRandom().seed(seed);
}

void ResetShakeRandom() {
    ShakeRandom().seed(kShakeDefaultSeed);
}

// A duration of 0 ends the shake at its first run; a negative one never times out.
void ShakeCamera(float amplitude, float seconds) {
    Engine::PointerTo<ShakeCameraTask> task;
    ShakeCameraTask* shake = task.Create();
    shake->currentAmplitude = amplitude;
    shake->amplitude = amplitude;
    shake->startTime = MotionTask::GameClock();
    shake->duration = seconds;
    shake->BindToCurrentPlay();
    StartMotion(task, false);
}

void ScaleCamera(float scale, float seconds) {
    Engine::PointerTo<ScaleCameraTask> task;
    ScaleCameraTask* step = task.Create();
    step->targetScale = scale;
    // Binding comes first because the starting scale below is read through the task's play.
    step->BindToCurrentPlay();
    Engine::Camera* camera = ManagerSceneCamera();
    if (BaseGamePlay* current = step->play.Get();
        camera != nullptr && current != nullptr && camera->GetOrthographicWidth() > 0.0f) {
        // The scale the view has now, so the zoom starts without a jump: a zoom of 1600 over a
        // width of 800 gives 2. Without a camera or play it stays at 1.
        step->startScale = current->GetCameraZoom() / camera->GetOrthographicWidth();
    }
    step->startTime = MotionTask::GameClock();
    step->duration = seconds;
    StartMotion(task, seconds < 0.0f);
}

void MoveCamera(float x, float z, float seconds) {
    Engine::PointerTo<MoveCameraTask> task;
    MoveCameraTask* move = task.Create();
    // The 0 for y is never applied, since the task keeps the camera's starting height.
    move->target = Engine::Vector3<float>(x, 0, z);
    if (Engine::Camera* camera = ManagerSceneCamera()) {
        move->start = camera->GetPosition();
    }
    move->startTime = MotionTask::GameClock();
    move->duration = seconds;
    move->BindToCurrentPlay();
    StartMotion(task, seconds < 0.0f);
}

void HideLayerAutomatically(float seconds) {
    Engine::PointerTo<AutomaticalHidingTask> task;
    AutomaticalHidingTask* fade = task.Create();
    fade->startTime = MotionTask::GameClock();
    fade->duration = seconds;
    fade->BindToCurrentPlay();
    StartMotion(task, false);
}

} // namespace Game::Action
