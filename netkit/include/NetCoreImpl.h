#pragma once

#include "ErrorInfo.h"
#include "NetCoreEvent.h"
#include "RefCount.h"
#include "RmiHost.h"

namespace Netkit {

// The part of the kit client that does not depend on being a client.
class CNetCoreImpl : public IRmiHost {
public:
    CNetCoreImpl() : m_plainPacketMode(false) {}
    ~CNetCoreImpl() override {}

    // Hands the record to the event sink's OnError (null for an empty pointer); nothing without a sink.
    // Runs on the calling thread without the client's lock.
    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;

    virtual INetCoreEvent* GetEventSink() = 0;

    bool m_plainPacketMode;
};

} // namespace Netkit
