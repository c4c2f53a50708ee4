#pragma once

#include <cstdint>

#include "client/MessageType.h"
#include "netkit/ErrorInfo.h"
#include "netkit/FastArray.h"
#include "netkit/FastMap.h"
#include "netkit/HostIDArray.h"
#include "netkit/KitElementTraits.h"
#include "netkit/KitString.h"
#include "netkit/NetCoreEvent.h"
#include "netkit/RefCount.h"
#include "netkit/RmiHost.h"
#include "netkit/RmiID.h"

namespace Netkit {

class CCryptoSessionKey;
class CMessage;
class CReceivedMessage;
class CSendFragRefs;
class CriticalSection;
struct SendParams;

// The part of the kit client that does not depend on being a client: the registry of attached proxies
// and stubs, the plain-packet switch, and the compression and encryption stages of sending and receiving.
// The registry is read without a lock; it changes only while no connection runs.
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

    // --- Compression and encryption (the secure layer).
    // Packs the message when asked and worth it (51 bytes or more, at least 10 bytes saved), then passes
    // it on; compressedLength is the packed length, 0 when not packed.
    bool Send_CompressLayer(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                            int count, int& compressedLength);
    // Encrypts one copy per destination when asked (the own host id gets a plain copy).
    bool Send_SecureLayer(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                          int count);
    // Opens a message of type 38 or 39 whose read position is after the type byte; the output holds the
    // plain text with its read position at the inner message. False, with the position restored, on any
    // failure (reported as decryption failures).
    bool ProcessMessage_Encrypted(MessageType type, CReceivedMessage& received, CMessage& output);
    // Unpacks a message of type 40 whose read position is after the type byte. False, with the position
    // restored and nothing reported, for a malformed or too long message.
    bool DecompressMessage(CReceivedMessage& received, CMessage& output);

    // Every destination resolved to single hosts (groups to their members, no duplicates).
    virtual void ExpandHostIDs(const HostID* sendTo, int count, HostIDArray& out) = 0;
    virtual CriticalSection& GetCriticalSection() = 0;
    // Routes one kit message to each destination.
    virtual bool Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params,
                                     const HostID* sendTo, int count) = 0;
    virtual void ReportError(const RefCount<ErrorInfo>& errorInfo) = 0;
    virtual void ReportWarning(const RefCount<ErrorInfo>& errorInfo) = 0;
    // True while the client has a connection worker.
    virtual bool IsConnectionObjectAlive() = 0;
    virtual INetCoreEvent* GetEventSink() = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    // The session key of a party (a peer, the own host, the server), or null with the reason.
    virtual CCryptoSessionKey* GetCryptSessionKey(HostID remote, StringW& errorText) = 0;
    // The party's next encrypt count, taken; false without a connection or for an unknown party.
    virtual bool NextEncryptCount(HostID remote, uint16_t& count) = 0;
    virtual void RollbackEncryptCount(HostID remote) = 0;
    virtual bool GetExpectedDecryptCount(HostID remote, uint16_t& count) = 0;
    virtual void IncreaseDecryptCount(HostID remote) = 0;

    // Test seam: zlib's compress2 unless a test replaces it.
    typedef int (*CompressFunction)(unsigned char* dest, unsigned long* destLength,
                                    const unsigned char* source, unsigned long sourceLength, int level);
    static CompressFunction s_compress;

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
