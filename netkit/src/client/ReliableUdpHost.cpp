#include "ReliableUdpHost.h"

#include <cstring>

#include "Message.h"
#include "MessageType.h"
#include "NetClientImpl.h"
#include "NetConfig.h"
#include "RemotePeer_C.h"
#include "SendContext.h"
#include "SendFragRefs.h"
#include "SendParams.h"
#include "SmallStackAllocMessage.h"
#include "TcpLayer_Common.h"

namespace Netkit {

namespace {

constexpr float InitialWindowLength = 3.0f;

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
    int32_t length = CNetConfig::MtuLength - 100;
    return length > 1300 ? length : 1300;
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

void ReliableUdpHost::AttachAckIfNeeded(ReliableUdpFrame& frame, int64_t now) {
    if (!m_ackNeeded)
        return;
    frame.m_hasAck = true;
    frame.m_ackFrameNumber = m_expectedFrameNumber;
    frame.m_tooManyDuplicates =
        m_duplicateCount >= 101 && m_lastHeartbeatTime - m_duplicatePeriodStart < 1100;
    m_lastAckTime = now;
    m_ackNeeded = false;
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
}

uint32_t ReliableUdpHost::NextRelayFrameNumber(int64_t now) {
    AllStreamToSenderWindow(now);
    return m_nextFrameNumberToSend++;
}

void ReliableUdpHost::BuildSendDataFromFrame(const ReliableUdpFrame& frame, CMessage& header) {
    header.Write(static_cast<uint8_t>(MessageType_ReliableUdp_Frame));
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
    header.Write(static_cast<uint8_t>(MessageType_LingerDataFrame1));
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
    stats.m_receivedFrameCount = static_cast<int32_t>(m_receiveWindow.GetCount());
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
