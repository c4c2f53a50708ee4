#pragma once

#include "netkit/ErrorInfo.h"
#include "netkit/Exception.h"
#include "netkit/RmiID.h"

namespace Netkit {

// The application's event sink, as far as the kit's core reports to it. The error records passed are
// the kit's and valid only during the call.
class INetCoreEvent {
public:
    virtual ~INetCoreEvent() {}
    virtual void OnError(ErrorInfo*) {}
    virtual void OnWarning(ErrorInfo*) {}
    virtual void OnInformation(ErrorInfo*) {}
    // An application handler threw while a remote call was being delivered.
    virtual void OnException(const Exception&) {}
    // A received remote call that no attached stub handled.
    virtual void OnUnprocessedRmi(RmiID) {}
};

} // namespace Netkit
