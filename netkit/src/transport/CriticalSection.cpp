/*
 * Wraps a recursive pthread mutex and turns its error codes into exceptions. The validity word is
 * set on construction and cleared after a successful destroy, and the lock methods check it before
 * they touch the mutex.
 */
#include "transport/CriticalSection.h"

#include "netkit/Exception.h"
#include "transport/Console.h"

#include <cerrno>

namespace Netkit {

CriticalSection::CriticalSection() : m_validity(ValidValue) {
    pthread_mutexattr_t attr;
    int attrResult = pthread_mutexattr_init(&attr);
    // A step that is skipped keeps the result 0, so the exception below shows which call failed.
    // The recursive type lets a thread that holds the section lock it again.
    int kindResult = attrResult == 0 ? pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) : 0;
    int mutexResult = 0;
    if (attrResult == 0 && kindResult == 0)
        mutexResult = pthread_mutex_init(&m_mutex, &attr);
    // The attributes are needed only while the mutex is initialized, so they are freed before a
    // failure can throw.
    if (attrResult == 0)
        pthread_mutexattr_destroy(&attr);
    if (attrResult != 0 || kindResult != 0 || mutexResult != 0) {
        m_validity = 0;
        throw Exception(L"pthread mutex initialize failed. error:%d,%d,%d", attrResult, kindResult,
                        mutexResult);
    }
}

CriticalSection::~CriticalSection() noexcept(false) {
    if (m_validity != ValidValue)
        return;
    int result = pthread_mutex_destroy(&m_mutex);
    // Throws before the word is cleared, so a mutex that could not be destroyed still counts as
    // valid.
    if (result != 0)
        throw Exception(L"pthread mutex destroy failed. error:%d", result);
    m_validity = 0;
}

void CriticalSection::Lock() {
    if (m_validity != ValidValue) {
        ReportUserMisuse(
            L"Cannot enter critical section which has been already destroyed! NOTE: This may be solved "
            L"by deleting CNetClient instance before your WinMain() finishes working.");
        // The mutex is gone: locking it would be undefined, so fail as a refused lock does.
        throw Exception(L"pthread mutex lock failed. error:%d", EINVAL);
    }
    int result = pthread_mutex_lock(&m_mutex);
    if (result != 0)
        throw Exception(L"pthread mutex lock failed. error:%d", result);
}

bool CriticalSection::TryLock() {
    if (m_validity != ValidValue)
        return false;
    int result = pthread_mutex_trylock(&m_mutex);
    // Means another thread holds the lock. The owner itself succeeds, because the mutex is
    // recursive, and then owes one more Unlock.
    if (result == EBUSY)
        return false;
    if (result != 0)
        throw Exception(L"pthread mutex lock failed. error:%d", result);
    return true;
}

void CriticalSection::Unlock() {
    if (m_validity != ValidValue)
        throw Exception(L"pthread mutex unlock failed. error:%d", EINVAL);
    int result = pthread_mutex_unlock(&m_mutex);
    if (result != 0)
        throw Exception(L"pthread mutex unlock failed. error:%d", result);
}

// Returns without the lock, and without telling the caller, when the section is no longer valid.
// An Unlock after that throws, so check IsValid before unlocking.
void CriticalSection::LockUnlessDestroyed() {
    if (m_validity != ValidValue)
        return;
    int result = pthread_mutex_lock(&m_mutex);
    if (result != 0)
        throw Exception(L"pthread mutex lock failed. error:%d", result);
}

} // namespace Netkit
