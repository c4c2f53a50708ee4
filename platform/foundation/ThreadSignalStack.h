#pragma once

#include <signal.h>

#include <cstddef>

namespace Platform {

// An alternate signal stack for the calling thread while the object lives: made first thing in the entry
// function of each of the program's long-lived threads. A fatal signal's handler that asks for the alternate
// stack then still runs after the thread overflowed its own stack, and a handler that stops the thread to
// walk it still runs when the thread is close to its stack's end. A thread that already has one at least
// kSize long (given by whoever started it, or by a crash reporter installed on it) keeps it; a shorter one
// is put back when the object goes.
class ThreadSignalStack {
public:
    static constexpr std::size_t kSize = 64 * 1024;

    ThreadSignalStack();
    ~ThreadSignalStack();
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;

    // Whether this object gave the thread its stack (false when the thread kept its own, or no memory).
    bool Installed() const { return m_mapping != nullptr; }

private:
    // The mapping holds an inaccessible page below the stack, so a handler that runs off the stack's end
    // faults instead of writing over whatever lies below it.
    void* m_mapping = nullptr;
    std::size_t m_mappingSize = 0;
    stack_t m_stack{};
    stack_t m_previous{};
};

} // namespace Platform
