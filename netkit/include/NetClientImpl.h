#pragma once

#include <cstdint>

#include "ErrorInfo.h"
#include "FastArray.h"
#include "HostID.h"
#include "NetClientEvent.h"
#include "NetConnectionParam.h"
#include "NetCoreImpl.h"
#include "NetkitC2CProxy.h"
#include "NetkitC2CStub.h"
#include "NetkitC2SProxy.h"
#include "NetkitS2CStub.h"
#include "P2PGroupMember.h"
#include "RefCount.h"
#include "SendDest.h"

namespace Netkit {

class CHlaSessionHost_C;
class CRemotePeer_C;
class IHlaDelegate_C;

// The kit's client: one object per server connection.
class CNetClientImpl : public CNetCoreImpl, public ISendDest, public IP2PGroupMember {
public:
    // The server seen as a send destination and as a group member: host 1.
    class ServerAsSendDest : public ISendDest, public IP2PGroupMember {
    public:
        explicit ServerAsSendDest(CNetClientImpl* owner) : m_owner(owner) {}
        ~ServerAsSendDest() override { m_owner = nullptr; }
        ServerAsSendDest(const ServerAsSendDest&) = delete;
        ServerAsSendDest& operator=(const ServerAsSendDest&) = delete;

        HostID GetHostID() override { return HostID_Server; }
        // The server's clock is the reference, so its offset is the owner's server clock difference.
        int64_t GetClockOffsetMs() override {
            return m_owner != nullptr ? m_owner->GetServerTimeDiffMs() : 0;
        }

        CNetClientImpl* m_owner;
    };

    class C2SProxy : public NetkitC2S::Proxy {};
    class C2CProxy : public NetkitC2C::Proxy {};
    class S2CStub : public NetkitS2C::Stub {
    public:
        S2CStub() : m_owner(nullptr) {}
        CNetClientImpl* m_owner;
    };
    class C2CStub : public NetkitC2C::Stub {
    public:
        C2CStub() : m_owner(nullptr) {}
        CNetClientImpl* m_owner;
    };

    // One destination of a relayed send.
    struct RelayDest_C {
        CRemotePeer_C* m_peer;
        uint32_t m_frameNumber;
    };
    class RelayDestList_C : public CFastArray<RelayDest_C, true, int> {
    public:
        ~RelayDestList_C() override {}
    };
    // The members of one P2P group that a send served directly.
    class P2PGroupSubset_C {
    public:
        CFastArray<HostID, true, int> m_directMemberHostIDs;
    };

    CNetClientImpl();
    ~CNetClientImpl() override;
    CNetClientImpl(const CNetClientImpl&) = delete;
    CNetClientImpl& operator=(const CNetClientImpl&) = delete;

    // Starts connecting and answers whether the attempt began; refusals may fill the error record.
    virtual bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) = 0;
    // The same without the error record.
    bool Connect(const CNetConnectionParam& param);

    // Raises "HlaSetDelegate must be called prior to using any HLA feature!" until a delegate is set.
    void HlaFrameMove();
    // Makes the entity-replication host on first use and sets its delegate.
    void HlaSetDelegate(IHlaDelegate_C* delegate);

    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;
    INetCoreEvent* GetEventSink() override { return m_eventSink; }
    void SetEventSink(INetClientEvent* sink) { m_eventSink = sink; }

    // The server clock difference of the last server time reply.
    virtual int64_t GetServerTimeDiffMs() { return m_serverTimeDiffMs; }

    HostID GetHostID() override { return m_localHostID; }
    int64_t GetClockOffsetMs() override { return GetServerTimeDiffMs(); }

    HostID m_localHostID;
    int64_t m_serverTimeDiffMs;
    ServerAsSendDest m_serverAsSendDest;
    INetClientEvent* m_eventSink;
    CHlaSessionHost_C* m_hlaSessionHost;
};

} // namespace Netkit
