#pragma once

#include "netkit/ErrorInfo.h"
#include "netkit/HostID.h"
#include "netkit/RefCount.h"

namespace Netkit {

class CMessage;
class CSendFragRefs;
class IRmiProxy;
class IRmiStub;
struct SendParams;

// What remote-call proxies and stubs attach to.
class IRmiHost {
public:
    virtual ~IRmiHost() {}
    virtual void AttachProxy(IRmiProxy* proxy) = 0;
    virtual void AttachStub(IRmiStub* stub) = 0;
    virtual void DetachProxy(IRmiProxy* proxy) = 0;
    virtual void DetachStub(IRmiStub* stub) = 0;
    // Sends one kit message to the hosts; compressedLength gets the packed length (0 when not packed).
    virtual bool Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                      int count, int& compressedLength) = 0;
    virtual HostID GetLocalHostID() = 0;
    // Reports an error to the application at once, on the calling thread.
    virtual void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) = 0;
    virtual void OnUnhandledCall(const wchar_t* name) = 0;
    // Throws when the message has no buffer at all.
    virtual void CheckReadMessage(CMessage& message, const wchar_t* name) = 0;
};

} // namespace Netkit
