#pragma once

#include <cstdint>

#include "ErrorInfo.h"
#include "FastArray.h"
#include "FastMap.h"
#include "KitElementTraits.h"
#include "NetCoreEvent.h"
#include "RefCount.h"
#include "RmiHost.h"
#include "RmiID.h"

namespace Netkit {

class CSendFragRefs;
struct SendParams;

// The part of the kit client that does not depend on being a client: the registry of attached proxies
// and stubs and the plain-packet switch. The registry is read without a lock; it changes only while no
// connection runs.
class CNetCoreImpl : public IRmiHost {
public:
    CNetCoreImpl();
    // The registry must be empty by now; what is left is detached rather than left dangling.
    ~CNetCoreImpl() override;
    CNetCoreImpl(const CNetCoreImpl&) = delete;
    CNetCoreImpl& operator=(const CNetCoreImpl&) = delete;

    void AttachProxy(IRmiProxy* proxy) override;
    void AttachStub(IRmiStub* stub) override;
    void DetachProxy(IRmiProxy* proxy) override;
    void DetachStub(IRmiStub* stub) override;
    // Detaches without the connection check; for a proxy or stub destroyed while still attached.
    void ForgetProxy(IRmiProxy* proxy);
    void ForgetStub(IRmiStub* stub);
    // Hands the record to the event sink's OnError (null for an empty pointer); nothing without a sink.
    // Runs on the calling thread without the client's lock.
    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;
    void OnUnhandledCall(const wchar_t*) override {}
    void CheckReadMessage(CMessage& message, const wchar_t* name) override;

    // Clears the host of every attached proxy and stub and empties the registry.
    void CleanupEveryProxyAndStub();

    // Routes one kit message to each destination.
    virtual bool Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params,
                                     const HostID* sendTo, int count) = 0;
    virtual void ReportError(const RefCount<ErrorInfo>& errorInfo) = 0;
    virtual void ReportWarning(const RefCount<ErrorInfo>& errorInfo) = 0;
    // True while the client has a connection worker.
    virtual bool IsConnectionObjectAlive() = 0;
    virtual INetCoreEvent* GetEventSink() = 0;
    virtual int32_t GetMessageMaxLength() = 0;

    typedef CFastMap<RmiID, char, CKitElementTraits<RmiID>, CKitElementTraits<char>> RmiIDSet;

    CFastArray<IRmiProxy*, false, long> m_proxyList_NOCSLOCK;
    CFastArray<IRmiStub*, false, long> m_stubList_NOCSLOCK;
    RmiIDSet m_proxyRmiIDList_NOCSLOCK;
    RmiIDSet m_stubRmiIDList_NOCSLOCK;
    bool m_plainPacketMode;

private:
    struct AttachedIdTable {
        const int32_t* m_table;
        int m_count;
    };
    // The id table of each attached object, by list index.
    CFastArray<AttachedIdTable, true, long> m_proxyIdTables_NOCSLOCK;
    CFastArray<AttachedIdTable, true, long> m_stubIdTables_NOCSLOCK;
};

} // namespace Netkit
