#include "NetCoreImpl.h"

namespace Netkit {

void CNetCoreImpl::ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) {
    INetCoreEvent* sink = GetEventSink();
    if (sink != nullptr)
        sink->OnError(errorInfo.get());
}

} // namespace Netkit
