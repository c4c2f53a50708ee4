#pragma once

#include <cstdint>

#include "netkit/HostID.h"
#include "netkit/RmiID.h"

namespace Netkit {

class CReceivedMessage;
class IRmiHost;

// What a stub knows about one received call, for its hooks.
struct CallRecord {
    RmiID m_rmiID;
    const wchar_t* m_rmiName;
    HostID m_remote;
    void* m_hostTag;
    // AfterCall only: how long the handler ran.
    int64_t m_elapsedTimeMs;
};

// Base of the generated stubs, which run received remote calls.
class IRmiStub {
public:
    IRmiStub()
        : m_holdFurtherCalls(false), m_postponeThisCall(false), m_host(nullptr), m_ownedByKit(false),
          m_traceCalls(false), m_profileCalls(false) {}
    // A stub still attached reports the misuse and is destroyed anyway.
    virtual ~IRmiStub();

    virtual const int32_t* RmiIdTable() = 0;
    virtual int RmiIdCount() = 0;
    // True when the call's id is one of this stub's and its handler ran; otherwise the read position is
    // where it was.
    virtual bool DispatchMessage(CReceivedMessage& message, void* hostTag) = 0;
    virtual void AfterCall(const CallRecord&) {}
    virtual void BeforeCall(const CallRecord&) {}
    virtual void OnCallTrace(HostID, RmiID, const wchar_t*, const wchar_t*) {}

    // A handler sets these during a call: deliver nothing more in this frame move / deliver this call
    // again in a later one.
    bool m_holdFurtherCalls;
    bool m_postponeThisCall;
    IRmiHost* m_host;
    // The client's own stubs call no hooks.
    bool m_ownedByKit;
    bool m_traceCalls;
    bool m_profileCalls;
};

} // namespace Netkit
