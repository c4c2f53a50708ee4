#pragma once

#include <cstdint>
#include <map>

#include "netkit/ByteArrayPtr.h"
#include "netkit/ReceivedMessage.h"
#include "transport/FastList2.h"
#include "transport/StreamQueue.h"

namespace Netkit {

class CMessage;
class CRemotePeer_C;
class CSendFragRefs;

// One reliable-UDP frame as held in memory.
struct ReliableUdpFrame {
    // 1 data, 2 ack; 0 none (never sent).
    uint32_t m_type = 0;
    uint32_t m_frameNumber = 0;
    bool m_hasAck = false;
    uint32_t m_ackFrameNumber = 0;
    bool m_tooManyDuplicates = false;
    // Empty for acks.
    ByteArrayPtr m_data;
};

// A frame in the sender window with its send bookkeeping.
struct SenderFrame {
    ReliableUdpFrame m_frame;
    int64_t m_lastSendTime = 0;
    int64_t m_resendTimeoutMs = 0;
    int64_t m_firstSendTime = 0;
    // 0: not sent yet.
    uint32_t m_sendCount = 0;
    bool m_fastResend = false;
};

// Figures of one reliable-UDP host for the public interface.
struct ReliableUdpHostStats {
    int32_t m_receivedFrameCount = 0;
    int32_t m_receivedStreamCount = 0;
    int64_t m_totalReceivedStreamLength = 0;
    int32_t m_totalAckFrameCount = 0;
    int32_t m_senderWindowLength = 0;
    int32_t m_senderWindowMaxLength = 0;
    int32_t m_senderWindowWidth = 0;
    uint32_t m_expectedFrameNumberToReceive = 0;
    uint32_t m_nextFrameNumberToSend = 0;
    int32_t m_sendStreamCount = 0;
    int32_t m_senderWindowCount = 0;
    int64_t m_totalSendStreamLength = 0;
    int32_t m_totalFirstSendCount = 0;
    int32_t m_totalResendCount = 0;
    int32_t m_totalReceiveDataCount = 0;
    uint32_t m_lastSenderWindowFrameNumber = 0;
    uint32_t m_lastReceivedAckNumber = 0;
};

// The reliable-UDP stream to one peer: messages are framed into a byte stream, cut into numbered frames and
// kept in the sender window until acknowledged. While the peer is reached through the server the window
// is flushed through the server and the numbering goes on in the relay messages. Runs under the client lock.
class ReliableUdpHost {
public:
    ReliableUdpHost(CRemotePeer_C* owner, uint32_t firstFrameNumber);
    ReliableUdpHost(const ReliableUdpHost&) = delete;
    ReliableUdpHost& operator=(const ReliableUdpHost&) = delete;

    // Frames the message (compact TCP frame) into the send stream.
    void Send(const CSendFragRefs& fragments);
    // Cuts the stream into frames, sends new frames, resends the timed-out ones and sends an owed ack.
    void Heartbeat(int64_t now);
    // A heartbeat before the next step of the clock would move the stream: an ack is owed for many frames,
    // or an ack opened the window for frames still waiting. Within a millisecond the stream then moves at
    // the pace of the path rather than of the clock.
    bool HasWorkBeforeNextStep() const;
    // Data frames after which an owed ack leaves at the next step of the clock rather than after the delay:
    // the sender's window grows only with acks, and the delay is as long as its shortest resend time-out.
    static constexpr int32_t AckEveryFrames = 2;
    // Data frames after which an owed ack leaves within the step.
    static constexpr int32_t AckWithinStepFrames = 32;
    // Parses one frame of a message 20 (read position after the type byte) and feeds it; false, with
    // nothing fed, when the frame is truncated or of no known type.
    bool EnqueReceivedFrameAndGetFlushedMessages(CMessage& message, CReceivedMessageList& out,
                                                 uint32_t& outErrorType);
    // Feeds a frame already built (from the relay), then extracts the whole messages of the stream.
    void ProcessReceivedFrame(const ReliableUdpFrame& frame, CReceivedMessageList& out,
                              uint32_t& outErrorType);
    // Reads the frame part of message 20.
    static bool ParseFrame(CMessage& message, ReliableUdpFrame& frame);
    // Everything in the stream becomes one frame; every frame of the window is sent once, then the window
    // is emptied.
    void AllStreamToSenderWindow(int64_t now);
    // The frame number a relayed copy carries: the stream is flushed first, then the next number is taken.
    uint32_t NextRelayFrameNumber(int64_t now);
    // The only way a frame leaves the host: message 20 over the peer's socket, or 24 through the server.
    void SendOneFrame(const ReliableUdpFrame& frame);
    // Writes message 20 for the frame up to its data, which travels as a fragment of its own.
    static void BuildSendDataFromFrame(const ReliableUdpFrame& frame, CMessage& header);

    void GetStats(ReliableUdpHostStats& stats) const;

    CRemotePeer_C* GetOwner() const { return m_owner; }
    int32_t GetSendStreamLength() const { return m_sendStream.GetLength(); }
    int64_t GetSenderWindowCount() const { return m_senderWindow.GetCount(); }
    uint32_t GetNextFrameNumberToSend() const { return m_nextFrameNumberToSend; }
    uint32_t GetExpectedFrameNumber() const { return m_expectedFrameNumber; }
    int64_t GetMaxObservedDelayMs() const { return m_maxObservedDelayMs; }
    // Time-out passes whose window cut an ack already under way gave back.
    int32_t GetSpuriousTimeoutCount() const { return m_totalSpuriousTimeoutCount; }

    float GetSenderWindowMaxLength() const { return m_senderWindowMaxLength; }
    int32_t GetSlowStartThreshold() const { return m_slowStartThreshold; }
    int64_t GetReceiveWindowCount() const { return static_cast<int64_t>(m_receiveWindow.size()); }
    // Resend time-out and fast-resend mark of the window's head frame; false with an empty window.
    bool GetHeadFrameState(int64_t& resendTimeoutMs, bool& fastResend, uint32_t& sendCount);

    // The frame data length: the MTU less room for the headers, but at least 1300 bytes. With the default
    // MTU of 1300 a full frame and its headers are a little more than one fragment, so the socket sends
    // each as a full datagram and a few-byte one.
    static int32_t FrameDataLength();
    static constexpr int32_t FrameHeaderRoom = 100;
    static constexpr int32_t MinFrameDataLength = 1300;
    // The frame data one heartbeat sends for the first time, at most: what one send round of the peer's
    // socket carries with the datagrams' overheads (three eighths of a receive buffer), so that frames
    // leave when they are stamped as sent.
    static int64_t FirstSendLimitBytes();
    // How far ahead of the expected number a received frame may be; beyond that it is dropped, so a peer
    // cannot make the receive window grow without bound.
    static constexpr int32_t ReceiveWindowAheadLimit = 16384;

    // Frames leave through this instead of the peer when set (in-process pairs, benchmarks and tests).
    using FrameOutput = void (*)(void* context, const ReliableUdpFrame& frame);
    void SetFrameOutput(FrameOutput output, void* context) {
        m_frameOutput = output;
        m_frameOutputContext = context;
    }

private:
    // Piggybacks the owed ack on a data frame about to leave.
    void AttachAckIfNeeded(ReliableUdpFrame& frame, int64_t now);
    // An ack, pure or piggybacked, left: nothing is owed.
    void AckSent(int64_t now);
    bool TooManyDuplicates() const;
    bool IsOwnerRelayed() const;
    int64_t InitialResendTimeoutMs() const;
    void ResendFrame(SenderFrame& sender, int64_t now);
    void ProcessAck(uint32_t ackFrameNumber, bool tooManyDuplicates);
    void ProcessDataFrame(const ReliableUdpFrame& frame);
    void ExtractMessages(CReceivedMessageList& out, uint32_t& outErrorType);

    FrameOutput m_frameOutput = nullptr;
    void* m_frameOutputContext = nullptr;

    // The first resend comes 300 ms + 4 x ping after a send, so on a short path an ack that is late (a
    // receiver whose thread was held up) lands just after the resend. A frame that times out while
    // no ack has come since it could have reached the receiver may be such a case; a lost frame shows
    // instead in an ack that came later than that and did not free it. An ack that comes within a round
    // trip (plus a few steps of the kit's clock) of the send may have left the receiver before the frame
    // arrived, and proves nothing. For a time-out of the first kind the congestion state
    // before the cut is kept, and the first ack after it decides: when it frees a resent frame the receiver
    // had the frames, the time-out was no loss, and the window and threshold are given back.
    struct TimeoutUndo {
        bool m_valid = false;
        int64_t m_passTime = 0;
        float m_windowMaxLength = 0;
        int32_t m_slowStartThreshold = 0;
        bool m_congested = false;
        int64_t m_congestionTime = 0;
    };
    TimeoutUndo m_timeoutUndo;
    // The time-out cuts of the current heartbeat may still be given back.
    bool m_undoablePass = false;
    // The last heartbeat before the latest ack.
    int64_t m_lastAckHeartbeatTime = -1;
    // Whether the latest ack came late enough after a send at sentTime to have seen that frame.
    bool AckCameAfterArrival(int64_t sentTime) const;
    int32_t m_totalSpuriousTimeoutCount = 0;
    // Data bytes of the frames in the window not sent yet (they are the window's last frames).
    int64_t m_unsentFrameBytes = 0;
    // Data frames received since the last ack left.
    int32_t m_framesSinceAck = 0;
    // A frame filled the gap at the front of the receive window since the last ack left.
    bool m_gapFilledSinceAck = false;
    // An ack freed frames since the last heartbeat.
    bool m_ackFreedSinceStep = false;

    CRemotePeer_C* m_owner;
    CStreamQueue m_sendStream;
    CFastList2<SenderFrame> m_senderWindow;
    float m_senderWindowMaxLength;
    uint32_t m_nextFrameNumberToSend;
    int32_t m_slowStartThreshold;
    bool m_congested;
    int64_t m_congestionTime;
    int32_t m_zeroProgressAckCount;
    int64_t m_maxObservedDelayMs;
    int64_t m_lastHeartbeatTime;
    int64_t m_lastStreamCutTime;
    int32_t m_duplicateCount;
    int64_t m_duplicatePeriodStart;
    // Frames held behind a gap. Every held frame lies within ReceiveWindowAheadLimit of the expected number,
    // so the wrapping comparison is a consistent order; a tree keeps insertion logarithmic in any arrival
    // order a peer chooses.
    struct FrameOrder {
        bool operator()(uint32_t a, uint32_t b) const { return static_cast<int32_t>(a - b) < 0; }
    };
    std::map<uint32_t, ReliableUdpFrame, FrameOrder> m_receiveWindow;
    CStreamQueue m_receiveStream;
    uint32_t m_expectedFrameNumber;
    bool m_ackNeeded;
    int64_t m_lastAckTime;
    uint32_t m_lastReceivedAckNumber;
    bool m_lastReceivedTooManyDuplicates;
    int64_t m_totalSendStreamLength;
    int64_t m_totalReceivedStreamLength;
    int32_t m_totalAckFrameCount;
    int32_t m_totalFirstSendCount;
    int32_t m_totalResendCount;
    int32_t m_totalReceiveDataCount;
    int32_t m_totalReceiveAckCount;
};

} // namespace Netkit
