#pragma once

namespace Engine {

// Deferred work run once by the TaskQueue when its delay has run out. Game code derives a small class,
// sets `delay`, makes it with PointerTo<Derived>::Create and pushes it. A class that must be found again
// (TaskQueue::RemoveByTypeName) returns its own class name from GetTypeName.
class Task {
public:
    virtual ~Task();

    // The class name without namespace; "Task" unless a class names itself.
    virtual const char* GetTypeName() const;

    // The deferred work; called once, on the game's thread.
    virtual void Run() = 0;

    // Seconds of game time still to wait; counted down in single precision by each queue run.
    float delay = 0.0f;
};

} // namespace Engine
