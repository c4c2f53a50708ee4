#pragma once

// The kit's own remote-call protocols, one line per call: the id, the name, then (type, name) for each
// argument in wire order. The generated proxies, stubs and id tables all expand these lines, so an id, an
// argument order or an encoding cannot differ between the sending and the receiving side.
//
// Encodings follow the argument types: HostID, int32_t, ErrorCode (4 bytes), int64_t, double (8 bytes),
// bool and LogLevel (1 byte), Guid (16 bytes), AddrPort (address then port), HostNamePort (wide text then
// port), ByteArray (compact length then bytes), StringW (compact count then UTF-16LE).

#define NETKIT_S2C_CALLS(X)                                                                                  \
    X(63001, P2PGroup_MemberJoin, (Netkit::HostID, groupHostID), (Netkit::HostID, memberHostID),             \
      (Netkit::ByteArray, customField), (int32_t, eventID), (Netkit::ByteArray, p2pAESSessionKey),           \
      (Netkit::ByteArray, p2pFastSessionKey), (int32_t, p2pFirstFrameNumber),                                \
      (Netkit::Guid, connectionMagicNumber), (bool, allowDirectP2P), (int32_t, recyclePort))                 \
    X(63002, P2PGroup_MemberJoin_NoKeys, (Netkit::HostID, groupHostID), (Netkit::HostID, memberHostID),      \
      (Netkit::ByteArray, customField), (int32_t, eventID), (int32_t, p2pFirstFrameNumber),                  \
      (Netkit::Guid, connectionMagicNumber), (bool, allowDirectP2P), (int32_t, recyclePort))                 \
    X(63003, NotifyP2PRecycleDecision, (Netkit::HostID, remotePeerHostID), (bool, reuseAllowed),             \
      (Netkit::AddrPort, internalAddr), (Netkit::AddrPort, externalAddr), (Netkit::AddrPort, sendAddr),      \
      (Netkit::AddrPort, recvAddr))                                                                          \
    X(63004, RequestP2PHolepunch, (Netkit::HostID, remotePeerHostID), (Netkit::AddrPort, internalAddr),      \
      (Netkit::AddrPort, externalAddr))                                                                      \
    X(63005, P2P_FallbackToRelay, (Netkit::HostID, remotePeerHostID), (Netkit::ErrorCode, reason))           \
    X(63006, P2PGroup_MemberLeave, (Netkit::HostID, memberHostID), (Netkit::HostID, groupHostID))            \
    X(63007, NotifyDirectP2PEstablish, (Netkit::HostID, a), (Netkit::HostID, b),                             \
      (Netkit::AddrPort, abSendAddr), (Netkit::AddrPort, abRecvAddr), (Netkit::AddrPort, baSendAddr),        \
      (Netkit::AddrPort, baRecvAddr))                                                                        \
    X(63008, ReplyPing, (int32_t, clientTime))                                                               \
    X(63009, EnableLogToServer)                                                                              \
    X(63010, DisableLogToServer)                                                                             \
    X(63011, CheckServerUdpTimeout)                                                                          \
    X(63012, EnableServerUdpTick, (bool, enabled))                                                           \
    X(63013, GracefulDisconnectAck)                                                                          \
    X(63014, RequestAutoprune)                                                                               \
    X(63015, ResetP2PConnection, (Netkit::HostID, remotePeerHostID))                                         \
    X(63016, RequestP2PConnection, (Netkit::HostID, remotePeerHostID))                                       \
    X(63017, NotifyIgnored, (bool, value))                                                                   \
    X(63018, S2C_RequestCreateUdpSocket, (Netkit::HostNamePort, serverUdpAddr))                              \
    X(63019, S2C_CreateUdpSocketAck, (bool, succeed), (Netkit::HostNamePort, serverUdpAddr))

#define NETKIT_C2S_CALLS(X)                                                                                  \
    X(64001, RequestPing, (double, appValue), (int32_t, clientTime))                                         \
    X(64002, NotifyDirectP2PDisconnect, (Netkit::HostID, remotePeerHostID), (Netkit::ErrorCode, reason))     \
    X(64003, NotifyUdpToTcpFallback)                                                                         \
    X(64004, P2PGroup_MemberJoinAck, (Netkit::HostID, groupHostID), (Netkit::HostID, addedMemberHostID),     \
      (int32_t, eventID), (bool, localPortReuseSuccess))                                                     \
    X(64005, NotifyPeerHolepunchOk, (Netkit::HostID, a), (Netkit::HostID, b),                                \
      (Netkit::AddrPort, abSendAddr), (Netkit::AddrPort, abRecvAddr), (Netkit::AddrPort, baSendAddr),        \
      (Netkit::AddrPort, baRecvAddr))                                                                        \
    X(64006, RequestGracefulDisconnect, (Netkit::ByteArray, comment))                                        \
    X(64007, GracefulDisconnectConfirm)                                                                      \
    X(64008, NotifyLog, (Netkit::LogLevel, logLevel), (Netkit::StringW, text))                               \
    X(64009, NotifyDiagnosticLog, (int32_t, category), (Netkit::StringW, text))                              \
    X(64010, C2S_Reserved64010, (Netkit::StringW, text))                                                     \
    X(64011, RequestResetP2P, (Netkit::HostID, remotePeerHostID))                                            \
    X(64012, RequestDirectP2P, (Netkit::HostID, remotePeerHostID))                                           \
    X(64013, NotifyClientReport, (Netkit::StringW, text))                                                    \
    X(64014, NotifyManagerValue, (double, value))                                                            \
    X(64015, ReportPeerPingToServer, (Netkit::HostID, peerHostID), (int32_t, pingMs))                        \
    X(64016, RequestServerUdp)                                                                               \
    X(64017, C2S_CreateUdpSocketAck, (bool, succeed))                                                        \
    X(64018, ReportP2PUnreliableCounts, (Netkit::HostID, remotePeerHostID), (int32_t, sendCount),            \
      (int32_t, receivedCount))                                                                              \
    X(64019, ReportServerUnreliableCount, (int32_t, count))

#define NETKIT_C2C_CALLS(X)                                                                                  \
    X(65001, EndHolepunchTrial)                                                                              \
    X(65002, ReportUnreliableReceiveCount, (int32_t, count))                                                 \
    X(65003, RequestPeerPing, (int64_t, senderTimeMs), (double, appValue))                                   \
    X(65004, ReplyPeerPing, (int64_t, echoedTimeMs), (int64_t, serverTimeMs), (int32_t, serverPingMs),       \
      (double, appValue), (int32_t, serverUdpLossPercent))

// --- Expansion helpers. NETKIT_RMI_EACH(f, sep, args...) applies f to each (type, name) pair, putting
// sep() between the results; it takes up to 12 arguments and expands to nothing for none.

#define NETKIT_RMI_CAT(a, b) NETKIT_RMI_CAT_(a, b)
#define NETKIT_RMI_CAT_(a, b) a##b
#define NETKIT_RMI_COUNT(...) NETKIT_RMI_COUNT_(__VA_ARGS__, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define NETKIT_RMI_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, N, ...) N
#define NETKIT_RMI_EACH(f, s, ...)                                                                           \
    __VA_OPT__(NETKIT_RMI_CAT(NETKIT_RMI_EACH_, NETKIT_RMI_COUNT(__VA_ARGS__))(f, s, __VA_ARGS__))
#define NETKIT_RMI_EACH_1(f, s, a) f(a)
#define NETKIT_RMI_EACH_2(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_1(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_3(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_2(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_4(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_3(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_5(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_4(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_6(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_5(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_7(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_6(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_8(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_7(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_9(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_8(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_10(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_9(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_11(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_10(f, s, __VA_ARGS__)
#define NETKIT_RMI_EACH_12(f, s, a, ...) f(a) s() NETKIT_RMI_EACH_11(f, s, __VA_ARGS__)

#define NETKIT_RMI_COMMA() ,
#define NETKIT_RMI_NOTHING()

// One (type, name) pair as a parameter, as a zero-initialised local, and as a name.
#define NETKIT_RMI_PARAM(p) NETKIT_RMI_PARAM_ p
#define NETKIT_RMI_PARAM_(type, name) const type& name
#define NETKIT_RMI_TYPE(p) NETKIT_RMI_TYPE_ p
#define NETKIT_RMI_TYPE_(type, name) const type&
#define NETKIT_RMI_LOCAL(p) NETKIT_RMI_LOCAL_ p
#define NETKIT_RMI_LOCAL_(type, name) type name{};
#define NETKIT_RMI_NAME(p) NETKIT_RMI_NAME_ p
#define NETKIT_RMI_NAME_(type, name) name

// ", params..." / ", names..." after fixed leading parameters; nothing for a call without arguments.
#define NETKIT_RMI_MORE_PARAMS(...)                                                                          \
    __VA_OPT__(, NETKIT_RMI_EACH(NETKIT_RMI_PARAM, NETKIT_RMI_COMMA, __VA_ARGS__))
#define NETKIT_RMI_MORE_TYPES(...)                                                                           \
    __VA_OPT__(, NETKIT_RMI_EACH(NETKIT_RMI_TYPE, NETKIT_RMI_COMMA, __VA_ARGS__))
#define NETKIT_RMI_MORE_NAMES(...)                                                                           \
    __VA_OPT__(, NETKIT_RMI_EACH(NETKIT_RMI_NAME, NETKIT_RMI_COMMA, __VA_ARGS__))

// Id tables.
#define NETKIT_RMI_ID_ENTRY(id, name, ...) id,
#define NETKIT_RMI_ID_COUNT(id, name, ...) +1

// Declarations in the generated classes: a stub handler that handles nothing, and the two proxy methods.
#define NETKIT_RMI_STUB_HANDLER(id, name, ...)                                                               \
    virtual bool name(Netkit::HostID, Netkit::SendContext& NETKIT_RMI_MORE_TYPES(__VA_ARGS__)) {             \
        return false;                                                                                        \
    }
#define NETKIT_RMI_PROXY_METHODS(id, name, ...)                                                              \
    virtual bool name(Netkit::HostID remote,                                                                 \
                      const Netkit::SendContext& rmiContext NETKIT_RMI_MORE_PARAMS(__VA_ARGS__));            \
    virtual bool name(const Netkit::HostID* remotes, int remoteCount,                                        \
                      const Netkit::SendContext& rmiContext NETKIT_RMI_MORE_PARAMS(__VA_ARGS__));

// Definitions in the generated sources (RmiMarshal.h in scope).
#define NETKIT_RMI_PROXY_DEFINITIONS(Class, id, name, ...)                                                   \
    bool Class::name(Netkit::HostID remote,                                                                  \
                     const Netkit::SendContext& rmiContext NETKIT_RMI_MORE_PARAMS(__VA_ARGS__)) {            \
        return Netkit::RmiMarshal::Call(*this, &remote, 1, rmiContext,                                       \
                                        id NETKIT_RMI_MORE_NAMES(__VA_ARGS__));                              \
    }                                                                                                        \
    bool Class::name(const Netkit::HostID* remotes, int remoteCount,                                         \
                     const Netkit::SendContext& rmiContext NETKIT_RMI_MORE_PARAMS(__VA_ARGS__)) {            \
        return Netkit::RmiMarshal::Call(*this, remotes, remoteCount, rmiContext,                             \
                                        id NETKIT_RMI_MORE_NAMES(__VA_ARGS__));                              \
    }
#define NETKIT_RMI_STUB_CASE(id, name, ...)                                                                  \
    case id: {                                                                                               \
        NETKIT_RMI_EACH(NETKIT_RMI_LOCAL, NETKIT_RMI_NOTHING, __VA_ARGS__)                                   \
        Netkit::RmiMarshal::Run(*this, message, hostTag, static_cast<Netkit::RmiID>(id), [&] {               \
            return name(remote, context NETKIT_RMI_MORE_NAMES(__VA_ARGS__));                                 \
        } NETKIT_RMI_MORE_NAMES(__VA_ARGS__));                                                               \
        break;                                                                                               \
    }
