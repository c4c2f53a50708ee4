#pragma once

#include <cstdint>

#include "netkit/HostID.h"

namespace Netkit {

struct SendParams;

enum SendPriority : uint32_t {
    SendPriority_Engine0 = 0,
    SendPriority_Engine1 = 1,
    SendPriority_High = 2,
    SendPriority_Medium = 3,
    SendPriority_Low = 4,
};

enum SendReliability : uint32_t {
    SendReliability_Unreliable = 0,
    SendReliability_Reliable = 1,
    // Only the kit's own sends that bypass remote calls and user messages.
    SendReliability_Internal = 2,
};

enum EncryptMode : uint32_t {
    EncryptMode_None = 0,
    EncryptMode_Strong = 1,
    EncryptMode_Fast = 2,
};

enum CompressMode : uint32_t {
    CompressMode_None = 0,
    CompressMode_Zlib = 1,
};

// The options of one send, filled by the sender; for a received call, what the receiving side knows.
struct SendContext {
    SendContext();

    // Throws "RMI messaging cannot have Engine level priority!" for an unreliable engine-level send.
    static void CheckPriority(const SendContext& context);
    // The send path's form of the options.
    SendParams ToSendParams() const;

    bool m_receivedViaRelay;
    HostID m_senderHostID;
    int32_t m_multicastCountLimit;
    int32_t m_multicastPingLimitMs;
    int32_t m_directSendLimit;
    int64_t m_queueKey;
    uint32_t m_priority;
    uint32_t m_reliability;
    bool m_allowLoopback;
    void* m_tag;
    bool m_triggerDirectP2P;
    bool m_allowRelay;
    double m_forceRelayRatio;
    bool m_coreMessage;
    uint32_t m_encryptMode;
    uint32_t m_compressMode;

    static const SendContext Reliable;
    static const SendContext Unreliable;
    static const SendContext FastCipherReliable;
    static const SendContext FastCipherUnreliable;
    static const SendContext StrongCipherReliable;
    static const SendContext StrongCipherUnreliable;
    static const SendContext UnreliableMulticast;
};

// Every kit remote call and the kit's own reliable messages.
extern const SendContext g_CoreReliable;
// The kit's own unreliable messages.
extern const SendContext g_CoreUnreliable;

} // namespace Netkit
