/*
 * Holds the options of a send: their defaults, the ready-made presets and the conversion to the
 * parameters the transport takes. SendRmi runs CheckPriority on a context first and then passes on
 * the result of ToSendParams.
 */
#include "netkit/SendContext.h"

#include "netkit/Exception.h"
#include "netkit/NetConfig.h"
#include "transport/SendParams.h"

namespace Netkit {

// MakeContext and MakeReceiveContext overwrite just a few fields, so a changed default here
// reaches the presets and the contexts given to handlers too.
SendContext::SendContext()
    : m_receivedViaRelay(false), m_senderHostID(HostID_None), m_multicastCountLimit(0),
      m_multicastPingLimitMs(CNetConfig::SendOptionDefaultA),
      m_directSendLimit(CNetConfig::SendOptionDefaultB), m_queueKey(0), m_priority(SendPriority_Medium),
      m_reliability(SendReliability_Reliable), m_allowLoopback(true), m_tag(nullptr),
      m_triggerDirectP2P(CNetConfig::SendOptionDefaultFlag), m_allowRelay(true), m_forceRelayRatio(0.0),
      m_coreMessage(false), m_encryptMode(EncryptMode_None), m_compressMode(CompressMode_None) {}

void SendContext::CheckPriority(const SendContext& context) {
    // Only unreliable sends are checked; a reliable context passes with any priority.
    if (context.m_reliability == SendReliability_Unreliable && context.m_priority != SendPriority_High &&
        context.m_priority != SendPriority_Medium && context.m_priority != SendPriority_Low)
        throw Exception(L"RMI messaging cannot have Engine level priority!");
}

// The sender, the relayed mark and the tag are not carried over, so changing them in a context has
// no effect on the send. A new option must be copied here to take effect.
SendParams SendContext::ToSendParams() const {
    SendParams params;
    params.m_reliability = m_reliability;
    params.m_multicastCountLimit = m_multicastCountLimit;
    params.m_multicastPingLimitMs = m_multicastPingLimitMs;
    params.m_directSendLimit = m_directSendLimit;
    params.m_queueKey = m_queueKey;
    params.m_priority = m_priority;
    params.m_encryptMode = m_encryptMode;
    params.m_compressMode = m_compressMode;
    params.m_triggerDirectP2P = m_triggerDirectP2P;
    params.m_allowLoopback = m_allowLoopback;
    params.m_allowRelay = m_allowRelay;
    // This value and the fragging flag below are the same for every send and cannot be set through
    // a context.
    params.m_reservedMinusOne = -1;
    params.m_forceRelayRatio = m_forceRelayRatio;
    params.m_INTERNAL_USE_fraggingOnNeed = true;
    params.m_coreMessage = m_coreMessage;
    return params;
}

namespace {

// Whatever is not a parameter keeps the constructor's default, so every preset allows loopback and
// relay and is uncompressed.
SendContext MakeContext(uint32_t priority, uint32_t reliability, uint32_t encryptMode,
                        int32_t multicastCountLimit, bool triggerDirectP2P, bool coreMessage) {
    SendContext context;
    context.m_priority = priority;
    context.m_reliability = reliability;
    context.m_encryptMode = encryptMode;
    context.m_multicastCountLimit = multicastCountLimit;
    context.m_triggerDirectP2P = triggerDirectP2P;
    context.m_coreMessage = coreMessage;
    return context;
}

} // namespace

// The reliable presets pair high priority with reliability 1, the unreliable ones medium priority
// with 0.
const SendContext SendContext::Reliable = MakeContext(SendPriority_High, 1, EncryptMode_None, 0, true, false);
const SendContext SendContext::Unreliable =
    MakeContext(SendPriority_Medium, 0, EncryptMode_None, 0, true, false);
const SendContext SendContext::FastCipherReliable =
    MakeContext(SendPriority_High, 1, EncryptMode_Fast, 0, true, false);
const SendContext SendContext::FastCipherUnreliable =
    MakeContext(SendPriority_Medium, 0, EncryptMode_Fast, 0, true, false);
const SendContext SendContext::StrongCipherReliable =
    MakeContext(SendPriority_High, 1, EncryptMode_Strong, 0, true, false);
const SendContext SendContext::StrongCipherUnreliable =
    MakeContext(SendPriority_Medium, 0, EncryptMode_Strong, 0, true, false);
// Differs from Unreliable only in its multicast count limit.
const SendContext SendContext::UnreliableMulticast =
    MakeContext(SendPriority_Medium, 0, EncryptMode_None, CNetConfig::SendOptionPresetValue, true, false);
// This pair marks its messages as core messages and, unlike the public presets, does not trigger
// direct P2P.
const SendContext g_CoreReliable = MakeContext(SendPriority_High, 1, EncryptMode_None, 0, false, true);
const SendContext g_CoreUnreliable = MakeContext(SendPriority_Medium, 0, EncryptMode_None, 0, false, true);

} // namespace Netkit
