#pragma once

#include "engine/core/PointerTo.h"

namespace Engine {
class TaskQueue;
} // namespace Engine

namespace Game {

// What a scene asks of the program that hosts it: the main task queue, the view's aspect, the device class
// and character drawing options, and the questions about the current play. The game manager implements it
// and registers itself; with no host registered a scene draws with the defaults (16:9, a full-memory
// device, no battle) and queues nothing. Main thread only.
class SceneHost {
public:
    static constexpr float kDefaultViewAspect = 16.0f / 9.0f;
    // The character alpha-test threshold, 0..1, before any option is set.
    static constexpr float kDefaultCharacterAlphaTest = 200.0f / 255.0f;

    // Null until a host registers; the host unregisters before it goes.
    static SceneHost* GetHost();
    static void SetHost(SceneHost* host);

    virtual ~SceneHost() = default;

    // The main task queue; created when missing.
    virtual Engine::PointerTo<Engine::TaskQueue> GetTaskQueue() = 0;
    virtual float GetViewAspect() const = 0;
    virtual bool IsLowMemoryDevice() const = 0;
    // 0..1.
    virtual float GetOptionChracterAlphaTestValue() const = 0;
    virtual bool GetOptionUseCharacterAlphaBlending() const = 0;
    // Whether the current play is a battle, which changes how the UI pass clears depth.
    virtual bool IsCurrentPlayBattle() const = 0;
};

} // namespace Game
