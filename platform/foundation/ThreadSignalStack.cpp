/*
 * Gives the calling thread a mapped signal stack with a guard page and takes it away again on
 * destruction. A null m_mapping means nothing was installed, and the destructor then does nothing.
 * Signal stacks belong to a thread, so the object must be destroyed on the thread that made it.
 */
#include "platform/foundation/ThreadSignalStack.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace Platform {

ThreadSignalStack::ThreadSignalStack() {
    stack_t current{};
    // A stack that a handler is running on cannot be replaced, so nothing is changed then.
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_ONSTACK) != 0) {
        return;
    }
    const bool held = (current.ss_flags & SS_DISABLE) == 0;
    if (held && current.ss_size >= kSize) {
        return;
    }
    const long pageSize = sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    const long systemMinimum = sysconf(_SC_SIGSTKSZ);
    std::size_t size = std::max(kSize, systemMinimum > 0 ? static_cast<std::size_t>(systemMinimum) : 0);
    // Rounds up to whole pages: with 4096-byte pages, 65536 stays as it is and 70000 becomes
    // 73728.
    size = (size + page - 1) / page * page;
    void* mapping =
        mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) {
        return;
    }
    // The stack grows downwards, so the guard page is the lowest one and the usable part starts a
    // page above it.
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, size + page);
        return;
    }
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + page;
    stack.ss_size = size;
    stack.ss_flags = 0;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(mapping, size + page);
        return;
    }
    m_mapping = mapping;
    m_mappingSize = size + page;
    m_stack = stack;
    if (held) {
        m_previous = current;
    } else {
        // Restoring this value in the destructor switches the alternate stack off.
        m_previous.ss_flags = SS_DISABLE;
    }
}

ThreadSignalStack::~ThreadSignalStack() {
    if (m_mapping == nullptr) {
        return;
    }
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0) {
        return;
    }
    if (current.ss_sp == m_stack.ss_sp && (current.ss_flags & SS_DISABLE) == 0) {
        // Still the thread's: the previous one (or none) comes back. A handler still running on it keeps it.
        if ((current.ss_flags & SS_ONSTACK) != 0 || sigaltstack(&m_previous, nullptr) != 0) {
            return;
        }
    }
    // Replaced meanwhile (a crash reporter installed on this thread keeps its own): only the memory goes.
    munmap(m_mapping, m_mappingSize);
}

} // namespace Platform
