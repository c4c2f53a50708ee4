#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "netkit/RefCount.h"

namespace Netkit {

// A process-wide service of type T, created on first use and released at process exit (deleted then if
// nobody else holds it). Callers copy the returned pointer to keep the service alive.
template <typename T> class CSingleton {
public:
    enum State { State_NotCreated = 0, State_Creating = 1, State_Ready = 2 };

    static RefCount<T>& GetSharedPtr() {
        RefCount<T>& instance = Instance();
        std::atomic<int32_t>& state = StateWord();
        for (;;) {
            int32_t seen = state.load(std::memory_order_acquire);
            if (seen == State_Ready)
                return instance;
            if (seen == State_NotCreated) {
                int32_t expected = State_NotCreated;
                if (state.compare_exchange_strong(expected, State_Creating, std::memory_order_acq_rel)) {
                    Create(instance, state);
                    return instance;
                }
                continue;
            }
            // Someone else is creating: sleep until the state moves, then look again. A failed creation
            // returns the state to "not created" and the next caller tries again.
            state.wait(State_Creating, std::memory_order_acquire);
        }
    }

    // Creates the service on the calling thread unless it exists or another thread is creating it; never
    // waits for that other thread. True once the service exists.
    static bool CreateUnlessUnderway() {
        std::atomic<int32_t>& state = StateWord();
        int32_t expected = State_NotCreated;
        if (state.compare_exchange_strong(expected, State_Creating, std::memory_order_acq_rel)) {
            Create(Instance(), state);
            return true;
        }
        return expected == State_Ready;
    }

    // The service if it exists, else null; never creates it and never waits for its creation.
    static RefCount<T> GetIfReady() {
        if (StateWord().load(std::memory_order_acquire) != State_Ready)
            return RefCount<T>();
        return Instance();
    }

    static int32_t GetState() { return StateWord().load(); }

private:
    static void Create(RefCount<T>& instance, std::atomic<int32_t>& state) {
        try {
            RefCount<T> created(new T());
            instance.AssignFrom(created);
        } catch (...) {
            state.store(State_NotCreated, std::memory_order_release);
            state.notify_all();
            throw;
        }
        state.store(State_Ready, std::memory_order_release);
        state.notify_all();
    }

    static std::atomic<int32_t>& StateWord() {
        static std::atomic<int32_t> state{State_NotCreated};
        return state;
    }

    // Never destroyed: at exit the reference is only dropped, so a late caller finds a null pointer
    // instead of a destroyed object.
    static RefCount<T>& Instance() {
        static RefCount<T>* instance = [] {
            alignas(RefCount<T>) static unsigned char storage[sizeof(RefCount<T>)];
            RefCount<T>* made = new (storage) RefCount<T>();
            std::atexit([] { Instance().Reset(); });
            return made;
        }();
        return *instance;
    }
};

} // namespace Netkit
