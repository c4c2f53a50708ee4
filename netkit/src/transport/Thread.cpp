#include "transport/Thread.h"

#include "netkit/Exception.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "transport/Console.h"

#include <cxxabi.h>
#include <exception>

namespace Netkit {

Thread::Thread(ThreadProc procedure, void* argument)
    : m_handle(), m_procedure(procedure), m_argument(argument), m_started(false) {}

Thread::~Thread() noexcept(false) {
    Join();
}

void* Thread::Entry(void* self) {
    Thread* thread = static_cast<Thread*>(self);
    const Platform::ThreadSignalStack signalStack;
    // An exception leaving a thread ends the process; the kit's procedures guard their own passes, and
    // this is the last stop for anything they let through.
    try {
        thread->m_procedure(thread->m_argument);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        WriteNarrowText("a kit thread ended with an exception: ");
        WriteNarrowText(e.what());
        WriteNarrowText("\n");
    } catch (...) {
        WriteNarrowText("a kit thread ended with an exception\n");
    }
    return nullptr;
}

void Thread::Start() {
    // Starting again before a join would lose the running thread's handle.
    if (m_started)
        ThrowInvalidArgument();
    int result = pthread_create(&m_handle, nullptr, &Thread::Entry, this);
    if (result != 0)
        throw Exception(L"pthread_create funtion is failed. errno:%d", result);
    m_started = true;
}

void Thread::Join() {
    if (!m_started)
        return;
    int result = pthread_join(m_handle, nullptr);
    if (result != 0)
        throw Exception(L"pthread_join function is failed. errno:%d", result);
    m_started = false;
}

} // namespace Netkit
