#include "client/ReliableUdpHost.h"

#include <cstring>

#include "client/MessageType.h"
#include "client/NetClientImpl.h"
#include "client/RemotePeer_C.h"
#include "netkit/Message.h"
#include "netkit/SendContext.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_Common.h"

namespace Netkit {

namespace {

constexpr float InitialWindowLength = 3.0f;
constexpr float WindowCap = 1e20f;
constexpr int64_t DefaultResendTimeoutMs = 2000;
constexpr int64_t MinResendTimeoutMs = 300;
constexpr int64_t MaxResendTimeoutMs = 8000;
constexpr int64_t DuplicatePenaltyMs = 1300;
// An owed ack for a lone frame waits this long for a data frame to ride on; an ack for a second frame, or
// one behind or filling a gap, leaves sooner.
constexpr int64_t DelayedAckIntervalMs = 300;
constexpr int64_t CongestionHoldMs = 60000;
constexpr int32_t MinSlowStartThreshold = 5;
constexpr int64_t DuplicatePeriodMs = 4301;
constexpr int32_t TooManyDuplicatesCount = 101;
constexpr int64_t TooManyDuplicatesSpanMs = 1100;
// Steps of the kit's millisecond clock on both sides, and the time a frame waits in the socket's queue.
constexpr int64_t AckInFlightSlackMs = 10;

// Frame numbers wrap: order is the sign of the 32-bit difference.
int32_t FrameDiff(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b);
}

// Frames go out with the kit's internal parameters on the second UDP queue.
SendParams FrameSendParams() {
    SendParams params;
    params.m_reliability = SendReliability_Internal;
    params.m_priority = 1;
    params.m_encryptMode = 3;
    params.m_compressMode = 0;
    params.m_coreMessage = true;
    return params;
}

} // namespace

ReliableUdpHost::ReliableUdpHost(CRemotePeer_C* owner, uint32_t firstFrameNumber)
    : m_owner(owner), m_sendStream(CNetConfig::StreamGrowBy), m_senderWindowMaxLength(InitialWindowLength),
      m_nextFrameNumberToSend(firstFrameNumber), m_slowStartThreshold(-1), m_congested(false),
      m_congestionTime(0), m_zeroProgressAckCount(0), m_maxObservedDelayMs(0), m_lastHeartbeatTime(0),
      m_lastStreamCutTime(0), m_duplicateCount(0), m_duplicatePeriodStart(0),
      m_receiveStream(CNetConfig::StreamGrowBy), m_expectedFrameNumber(firstFrameNumber), m_ackNeeded(false),
      m_lastAckTime(0), m_lastReceivedAckNumber(0), m_lastReceivedTooManyDuplicates(false),
      m_totalSendStreamLength(0), m_totalReceivedStreamLength(0), m_totalAckFrameCount(0),
      m_totalFirstSendCount(0), m_totalResendCount(0), m_totalReceiveDataCount(0), m_totalReceiveAckCount(0) {
}

int32_t ReliableUdpHost::FrameDataLength() {
    int32_t length = CNetConfig::MtuLength - FrameHeaderRoom;
    return length > MinFrameDataLength ? length : MinFrameDataLength;
}

int64_t ReliableUdpHost::FirstSendLimitBytes() {
    const int64_t limit = static_cast<int64_t>(CNetConfig::UdpRecvBufferBytes) * 3 / 8;
    return limit > FrameDataLength() ? limit : FrameDataLength();
}

void ReliableUdpHost::Send(const CSendFragRefs& fragments) {
    CSmallStackAllocMessage header;
    CSendFragRefs frame;
    CTcpLayer_Common::AddSplitterHeader(fragments, frame, header, false);
    for (int i = 0; i < frame.GetFragmentCount(); ++i) {
        const CSendFragRefs::CFrag& fragment = frame.GetFragment(i);
        if (fragment.m_length > 0)
            m_sendStream.PushBack(fragment.m_data, fragment.m_length);
        m_totalSendStreamLength += fragment.m_length;
    }
}

bool ReliableUdpHost::TooManyDuplicates() const {
    return m_duplicateCount >= TooManyDuplicatesCount &&
           m_lastHeartbeatTime - m_duplicatePeriodStart < TooManyDuplicatesSpanMs;
}

void ReliableUdpHost::AttachAckIfNeeded(ReliableUdpFrame& frame, int64_t now) {
    if (!m_ackNeeded)
        return;
    frame.m_hasAck = true;
    frame.m_ackFrameNumber = m_expectedFrameNumber;
    frame.m_tooManyDuplicates = TooManyDuplicates();
    AckSent(now);
}

void ReliableUdpHost::AckSent(int64_t now) {
    m_lastAckTime = now;
    m_ackNeeded = false;
    m_framesSinceAck = 0;
    m_gapFilledSinceAck = false;
}

bool ReliableUdpHost::IsOwnerRelayed() const {
    return m_owner != nullptr && m_owner->m_relayed;
}

bool ReliableUdpHost::AckCameAfterArrival(int64_t sentTime) const {
    int64_t roundTrip = m_owner != nullptr && m_owner->m_directPingMs > 0 ? m_owner->m_directPingMs : 0;
    return m_lastAckHeartbeatTime > sentTime + roundTrip + AckInFlightSlackMs;
}

int64_t ReliableUdpHost::InitialResendTimeoutMs() const {
    if (m_owner == nullptr || m_owner->m_directPingMs < 1)
        return DefaultResendTimeoutMs;
    int64_t timeout = MinResendTimeoutMs + 4 * static_cast<int64_t>(m_owner->m_directPingMs);
    if (m_lastReceivedTooManyDuplicates)
        timeout += DuplicatePenaltyMs;
    if (timeout < MinResendTimeoutMs)
        timeout = MinResendTimeoutMs;
    return timeout > MaxResendTimeoutMs ? MaxResendTimeoutMs : timeout;
}

void ReliableUdpHost::ResendFrame(SenderFrame& sender, int64_t now) {
    sender.m_fastResend = false;
    ++sender.m_sendCount;
    sender.m_lastSendTime = now;
    AttachAckIfNeeded(sender.m_frame, now);
    ++m_totalResendCount;
    SendOneFrame(sender.m_frame);
}

bool ReliableUdpHost::HasWorkBeforeNextStep() const {
    if (m_ackNeeded && m_framesSinceAck >= AckWithinStepFrames)
        return true;
    return m_ackFreedSinceStep && (m_sendStream.GetLength() > 0 || m_unsentFrameBytes > 0);
}

void ReliableUdpHost::Heartbeat(int64_t now) {
    m_undoablePass = true;
    const bool windowOpened = m_ackFreedSinceStep;
    m_ackFreedSinceStep = false;
    if (m_senderWindowMaxLength < 1.0f)
        m_senderWindowMaxLength = 1.0f;
    if (now - m_duplicatePeriodStart >= DuplicatePeriodMs) {
        m_duplicatePeriodStart = now;
        m_duplicateCount = 0;
    }
    if (IsOwnerRelayed()) {
        AllStreamToSenderWindow(now);
        m_maxObservedDelayMs = 0;
        m_senderWindowMaxLength = InitialWindowLength;
        m_slowStartThreshold = -1;
        m_congested = false;
        m_congestionTime = 0;
    }

    int64_t cutInterval = 1;
    int64_t stepInterval = 1;
    if (m_owner != nullptr && m_owner->m_owner != nullptr) {
        cutInterval = m_owner->m_owner->m_reliableUdpStepIntervalMs;
        stepInterval = m_owner->m_owner->m_udpSendStepIntervalMs;
    }
    const int32_t frameLength = FrameDataLength();
    const bool cutDue = m_lastStreamCutTime == 0 || now - m_lastStreamCutTime >= cutInterval;
    // An ack that opened the window between two cuts lets whole frames go at once; the tail still waits for
    // the cut, which coalesces the messages queued meanwhile.
    if (cutDue || (windowOpened && m_sendStream.GetLength() >= frameLength)) {
        if (cutDue)
            m_lastStreamCutTime = now;
        // Cut no further ahead than the first sends of the heartbeats until the next cut reach: frames cut
        // earlier would only wait in the window, and cutting a whole large stream at once holds the lock for
        // a long time.
        const int64_t heartbeatsPerCut =
            stepInterval >= 1 ? (cutInterval + stepInterval - 1) / stepInterval : 1;
        const int64_t cutLimit = FirstSendLimitBytes() * (heartbeatsPerCut > 1 ? heartbeatsPerCut : 1);
        while (m_sendStream.GetLength() >= (cutDue ? 1 : frameLength) &&
               m_senderWindow.GetCount() < static_cast<int64_t>(m_senderWindowMaxLength) &&
               m_unsentFrameBytes < cutLimit) {
            int32_t n = m_sendStream.GetLength() < frameLength ? m_sendStream.GetLength() : frameLength;
            SenderFrame sender;
            sender.m_frame.m_type = 1;
            sender.m_frame.m_frameNumber = m_nextFrameNumberToSend++;
            sender.m_frame.m_data.TakeFromPool();
            sender.m_frame.m_data.SetCount(n);
            std::memcpy(sender.m_frame.m_data.GetData(), m_sendStream.GetData(), static_cast<size_t>(n));
            m_sendStream.PopFront(n);
            m_senderWindow.AddTail(sender);
            m_unsentFrameBytes += n;
        }
    }

    int64_t firstSentBytes = 0;
    const int64_t firstSendLimit = FirstSendLimitBytes();
    for (auto pos = m_senderWindow.GetHeadPosition(); pos != nullptr;) {
        SenderFrame& sender = m_senderWindow.GetNext(pos);
        if (sender.m_sendCount == 0) {
            // The rest waits for the next heartbeat, unsent and so without a resend clock running: a frame
            // that sat in the socket's queue would use up its resend time-out before it left.
            if (firstSentBytes >= firstSendLimit)
                continue;
            const int32_t frameBytes = sender.m_frame.m_data.IsNull() ? 0 : sender.m_frame.m_data.GetCount();
            firstSentBytes += frameBytes;
            m_unsentFrameBytes -= frameBytes;
            sender.m_lastSendTime = now;
            sender.m_firstSendTime = now;
            sender.m_resendTimeoutMs = InitialResendTimeoutMs();
            sender.m_sendCount = 1;
            AttachAckIfNeeded(sender.m_frame, now);
            ++m_totalFirstSendCount;
            SendOneFrame(sender.m_frame);
            continue;
        }
        if (sender.m_fastResend) {
            if (now - sender.m_firstSendTime > m_maxObservedDelayMs)
                m_maxObservedDelayMs = now - sender.m_firstSendTime;
            ResendFrame(sender, now);
            continue;
        }
        if (sender.m_lastSendTime + sender.m_resendTimeoutMs > now)
            continue;
        if (now - sender.m_firstSendTime > m_maxObservedDelayMs)
            m_maxObservedDelayMs = now - sender.m_firstSendTime;
        sender.m_resendTimeoutMs = sender.m_resendTimeoutMs * 110 / 100;
        if (sender.m_resendTimeoutMs > MaxResendTimeoutMs)
            sender.m_resendTimeoutMs = MaxResendTimeoutMs;
        if (AckCameAfterArrival(sender.m_lastSendTime)) {
            // An ack came after this frame could have reached the receiver and did not free it: a loss, and
            // the cut stands. An earlier ack may have left the receiver before the frame arrived.
            m_undoablePass = false;
            m_timeoutUndo.m_valid = false;
        } else if (m_undoablePass && !m_timeoutUndo.m_valid) {
            m_timeoutUndo.m_valid = true;
            m_timeoutUndo.m_passTime = now;
            m_timeoutUndo.m_windowMaxLength = m_senderWindowMaxLength;
            m_timeoutUndo.m_slowStartThreshold = m_slowStartThreshold;
            m_timeoutUndo.m_congested = m_congested;
            m_timeoutUndo.m_congestionTime = m_congestionTime;
        }
        if (!m_congested || now - m_congestionTime > CongestionHoldMs) {
            int32_t half = static_cast<int32_t>(m_senderWindowMaxLength * 0.5f);
            m_slowStartThreshold = half > MinSlowStartThreshold ? half : MinSlowStartThreshold;
            m_congested = true;
            m_congestionTime = now;
        }
        m_senderWindowMaxLength = InitialWindowLength;
        ResendFrame(sender, now);
    }

    // A receiver that holds frames behind a gap repeats its ack about once a round trip, whether or not more
    // frames came: once the sender's window is in flight nothing else would reach it, and it resends the
    // missing frame at the fourth ack that frees nothing rather than at the frame's time-out.
    const int64_t roundTripMs =
        m_owner != nullptr && m_owner->m_directPingMs > 0 ? m_owner->m_directPingMs : 0;
    const bool gapAckDue = !m_receiveWindow.empty() && now - m_lastAckTime > roundTripMs;
    // An ack for a second frame or a filled gap leaves at the next step of the clock, one for many frames
    // within the step.
    const bool nextStepAck =
        now > m_lastAckTime && (m_framesSinceAck >= AckEveryFrames || m_gapFilledSinceAck);
    const bool ackDue = m_ackNeeded && (now - m_lastAckTime > DelayedAckIntervalMs || nextStepAck ||
                                        m_framesSinceAck >= AckWithinStepFrames);
    if ((gapAckDue || ackDue) && !IsOwnerRelayed()) {
        ReliableUdpFrame ack;
        ack.m_type = 2;
        ack.m_ackFrameNumber = m_expectedFrameNumber;
        ack.m_tooManyDuplicates = TooManyDuplicates();
        AckSent(now);
        ++m_totalAckFrameCount;
        SendOneFrame(ack);
    }
    m_lastHeartbeatTime = now;
}

bool ReliableUdpHost::ParseFrame(CMessage& message, ReliableUdpFrame& frame) {
    uint8_t type = 0;
    if (!message.Read(type))
        return false;
    frame.m_type = type;
    if (type == 1) {
        if (!message.Read(frame.m_frameNumber) || !message.Read(frame.m_hasAck))
            return false;
        if (frame.m_hasAck &&
            (!message.Read(frame.m_ackFrameNumber) || !message.Read(frame.m_tooManyDuplicates)))
            return false;
        int64_t length = 0;
        if (!message.ReadScalar(length) || length < 0 || length > CNetConfig::MessageMaxLengthCap ||
            !message.CanRead(static_cast<int>(length)))
            return false;
        frame.m_data.TakeFromPool();
        frame.m_data.SetCount(static_cast<int>(length));
        if (length > 0 && !message.Read(frame.m_data.GetData(), static_cast<int>(length)))
            return false;
        return true;
    }
    if (type == 2)
        return message.Read(frame.m_ackFrameNumber) && message.Read(frame.m_tooManyDuplicates);
    return false;
}

bool ReliableUdpHost::EnqueReceivedFrameAndGetFlushedMessages(CMessage& message, CReceivedMessageList& out,
                                                              uint32_t& outErrorType) {
    ReliableUdpFrame frame;
    if (!ParseFrame(message, frame))
        return false;
    ProcessReceivedFrame(frame, out, outErrorType);
    return true;
}

void ReliableUdpHost::ProcessReceivedFrame(const ReliableUdpFrame& frame, CReceivedMessageList& out,
                                           uint32_t& outErrorType) {
    if (frame.m_type == 1)
        ProcessDataFrame(frame);
    else if (frame.m_type == 2)
        ProcessAck(frame.m_ackFrameNumber, frame.m_tooManyDuplicates);
    ExtractMessages(out, outErrorType);
}

void ReliableUdpHost::ProcessAck(uint32_t ackFrameNumber, bool tooManyDuplicates) {
    ++m_totalReceiveAckCount;
    m_lastReceivedAckNumber = ackFrameNumber;
    m_lastReceivedTooManyDuplicates = tooManyDuplicates;
    m_lastAckHeartbeatTime = m_lastHeartbeatTime;
    int32_t freed = 0;
    bool freesTimedOutResend = false;
    while (!m_senderWindow.IsEmpty() &&
           FrameDiff(m_senderWindow.GetHead().m_frame.m_frameNumber, ackFrameNumber) < 0) {
        const SenderFrame& head = m_senderWindow.GetHead();
        if (m_timeoutUndo.m_valid && head.m_sendCount >= 2 && head.m_lastSendTime >= m_timeoutUndo.m_passTime)
            freesTimedOutResend = true;
        if (head.m_sendCount == 0 && !head.m_frame.m_data.IsNull())
            m_unsentFrameBytes -= head.m_frame.m_data.GetCount();
        m_senderWindow.RemoveHead();
        ++freed;
    }
    if (freesTimedOutResend) {
        m_senderWindowMaxLength = m_timeoutUndo.m_windowMaxLength;
        m_slowStartThreshold = m_timeoutUndo.m_slowStartThreshold;
        m_congested = m_timeoutUndo.m_congested;
        m_congestionTime = m_timeoutUndo.m_congestionTime;
        ++m_totalSpuriousTimeoutCount;
    }
    m_timeoutUndo.m_valid = false;
    if (freed > 0)
        m_ackFreedSinceStep = true;
    if (m_congested && m_senderWindowMaxLength >= static_cast<float>(m_slowStartThreshold))
        m_senderWindowMaxLength += static_cast<float>(freed) / m_senderWindowMaxLength;
    else
        m_senderWindowMaxLength += static_cast<float>(freed);
    if (m_senderWindowMaxLength > WindowCap)
        m_senderWindowMaxLength = WindowCap;
    if (freed == 0) {
        if (m_zeroProgressAckCount >= 3) {
            m_zeroProgressAckCount = 0;
            if (!m_senderWindow.IsEmpty())
                m_senderWindow.GetHead().m_fastResend = true;
            m_senderWindowMaxLength *= 0.5f;
            if (m_senderWindowMaxLength < InitialWindowLength)
                m_senderWindowMaxLength = InitialWindowLength;
        } else {
            ++m_zeroProgressAckCount;
        }
    } else {
        m_zeroProgressAckCount = 0;
    }
}

void ReliableUdpHost::ProcessDataFrame(const ReliableUdpFrame& frame) {
    ++m_totalReceiveDataCount;
    if (frame.m_hasAck)
        ProcessAck(frame.m_ackFrameNumber, frame.m_tooManyDuplicates);
    if (!IsOwnerRelayed()) {
        m_ackNeeded = true;
        ++m_framesSinceAck;
    }
    const int32_t ahead = FrameDiff(frame.m_frameNumber, m_expectedFrameNumber);
    if (ahead < 0) {
        ++m_duplicateCount;
        return;
    }
    if (ahead > ReceiveWindowAheadLimit)
        return;
    // The frame the receiver lacked, with frames held behind it: the sender may be waiting on this ack for
    // its whole window, so it does not wait for the delay.
    if (ahead == 0 && !m_receiveWindow.empty() && !IsOwnerRelayed())
        m_gapFilledSinceAck = true;
    if (!m_receiveWindow.emplace(frame.m_frameNumber, frame).second) {
        ++m_duplicateCount;
        return;
    }
    for (auto head = m_receiveWindow.begin();
         head != m_receiveWindow.end() && head->first == m_expectedFrameNumber;
         head = m_receiveWindow.begin()) {
        const ByteArrayPtr& data = head->second.m_data;
        if (!data.IsNull() && data.GetCount() > 0) {
            m_receiveStream.PushBack(data.GetData(), data.GetCount());
            m_totalReceivedStreamLength += data.GetCount();
        }
        m_receiveWindow.erase(head);
        ++m_expectedFrameNumber;
    }
}

void ReliableUdpHost::ExtractMessages(CReceivedMessageList& out, uint32_t& outErrorType) {
    if (m_receiveStream.GetLength() <= 0)
        return;
    HostID sender = m_owner != nullptr ? m_owner->m_HostID : HostID_None;
    int32_t limit = CNetConfig::MessageMaxLength.load();
    if (m_owner != nullptr && m_owner->m_owner != nullptr)
        limit = m_owner->m_owner->GetMessageMaxLength();
    uint32_t error = 0;
    if (CTcpLayer_Common::ExtractFromStreamQueue(m_receiveStream, out, sender, limit, error, false) < 0) {
        outErrorType = error;
        if (m_owner != nullptr)
            m_owner->m_ToPeerReliableUdp.m_failed = true;
    }
}

bool ReliableUdpHost::GetHeadFrameState(int64_t& resendTimeoutMs, bool& fastResend, uint32_t& sendCount) {
    if (m_senderWindow.IsEmpty())
        return false;
    SenderFrame& head = m_senderWindow.GetHead();
    resendTimeoutMs = head.m_resendTimeoutMs;
    fastResend = head.m_fastResend;
    sendCount = head.m_sendCount;
    return true;
}

void ReliableUdpHost::AllStreamToSenderWindow(int64_t now) {
    if (m_sendStream.GetLength() > 0) {
        SenderFrame sender;
        sender.m_frame.m_type = 1;
        sender.m_frame.m_frameNumber = m_nextFrameNumberToSend++;
        sender.m_frame.m_data.TakeFromPool();
        sender.m_frame.m_data.SetCount(m_sendStream.GetLength());
        std::memcpy(sender.m_frame.m_data.GetData(), m_sendStream.GetData(),
                    static_cast<size_t>(m_sendStream.GetLength()));
        m_sendStream.PopFront(m_sendStream.GetLength());
        m_senderWindow.AddTail(sender);
    }
    for (auto pos = m_senderWindow.GetHeadPosition(); pos != nullptr;) {
        SenderFrame& sender = m_senderWindow.GetNext(pos);
        AttachAckIfNeeded(sender.m_frame, now);
        SendOneFrame(sender.m_frame);
    }
    m_senderWindow.RemoveAll();
    m_unsentFrameBytes = 0;
}

uint32_t ReliableUdpHost::NextRelayFrameNumber(int64_t now) {
    AllStreamToSenderWindow(now);
    return m_nextFrameNumberToSend++;
}

void ReliableUdpHost::BuildSendDataFromFrame(const ReliableUdpFrame& frame, CMessage& header) {
    header.Write(static_cast<uint8_t>(MessageType::ReliableUdp_Frame));
    header.Write(static_cast<uint8_t>(frame.m_type));
    if (frame.m_type == 1) {
        header.Write(frame.m_frameNumber);
        header.Write(frame.m_hasAck);
        if (frame.m_hasAck) {
            header.Write(frame.m_ackFrameNumber);
            header.Write(frame.m_tooManyDuplicates);
        }
        header.WriteScalar(frame.m_data.IsNull() ? 0 : frame.m_data.GetCount());
    } else {
        header.Write(frame.m_ackFrameNumber);
        header.Write(frame.m_tooManyDuplicates);
    }
}

void ReliableUdpHost::SendOneFrame(const ReliableUdpFrame& frame) {
    if (m_frameOutput != nullptr) {
        m_frameOutput(m_frameOutputContext, frame);
        return;
    }
    if (m_owner == nullptr || m_owner->m_owner == nullptr)
        return;
    const bool hasData = frame.m_type == 1 && !frame.m_data.IsNull() && frame.m_data.GetCount() > 0;
    if (!m_owner->m_relayed) {
        CSmallStackAllocMessage header;
        BuildSendDataFromFrame(frame, header);
        CSendFragRefs fragments;
        fragments.Add(header);
        if (hasData)
            fragments.Add(frame.m_data.GetData(), frame.m_data.GetCount());
        m_owner->SendWithSplitter_Copy(fragments, FrameSendParams());
        return;
    }
    // Through the server the acks have no use: the server's stream is reliable.
    if (frame.m_type != 1)
        return;
    CSmallStackAllocMessage header;
    header.Write(static_cast<uint8_t>(MessageType::LingerDataFrame1));
    header.Write(m_owner->m_HostID);
    header.Write(frame.m_frameNumber);
    header.WriteScalar(hasData ? frame.m_data.GetCount() : 0);
    CSendFragRefs fragments;
    fragments.Add(header);
    if (hasData)
        fragments.Add(frame.m_data.GetData(), frame.m_data.GetCount());
    HostID server = HostID_Server;
    int packed = 0;
    m_owner->m_owner->Send(fragments, g_CoreUnreliable.ToSendParams(), &server, 1, packed);
}

void ReliableUdpHost::GetStats(ReliableUdpHostStats& stats) const {
    stats.m_receivedFrameCount = static_cast<int32_t>(m_receiveWindow.size());
    stats.m_receivedStreamCount = m_receiveStream.GetLength();
    stats.m_totalReceivedStreamLength = m_totalReceivedStreamLength;
    stats.m_totalAckFrameCount = m_totalAckFrameCount;
    stats.m_senderWindowLength = static_cast<int32_t>(m_senderWindow.GetCount());
    stats.m_senderWindowMaxLength = static_cast<int32_t>(m_senderWindowMaxLength);
    uint32_t first = 0;
    uint32_t last = 0;
    if (!m_senderWindow.IsEmpty()) {
        auto* self = const_cast<ReliableUdpHost*>(this);
        first = self->m_senderWindow.GetHead().m_frame.m_frameNumber;
        last = self->m_senderWindow.GetTail().m_frame.m_frameNumber;
    }
    stats.m_senderWindowWidth = static_cast<int32_t>(last - first);
    stats.m_expectedFrameNumberToReceive = m_expectedFrameNumber;
    stats.m_nextFrameNumberToSend = m_nextFrameNumberToSend;
    stats.m_sendStreamCount = m_sendStream.GetLength();
    stats.m_senderWindowCount = static_cast<int32_t>(m_senderWindow.GetCount());
    stats.m_totalSendStreamLength = m_totalSendStreamLength;
    stats.m_totalFirstSendCount = m_totalFirstSendCount;
    stats.m_totalResendCount = m_totalResendCount;
    stats.m_totalReceiveDataCount = m_totalReceiveDataCount;
    stats.m_lastSenderWindowFrameNumber = last;
    stats.m_lastReceivedAckNumber = m_lastReceivedAckNumber;
}

} // namespace Netkit
