#pragma once

#include "ErrorInfo.h"
#include "RefCount.h"

namespace Netkit {

// What remote-call proxies and stubs attach to.
class IRmiHost {
public:
    virtual ~IRmiHost() {}
    // Reports an error to the application at once, on the calling thread.
    virtual void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) = 0;
};

} // namespace Netkit
