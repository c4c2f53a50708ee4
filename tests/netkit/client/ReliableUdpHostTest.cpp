#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/RefCount.h"
#include "transport/SendFragRefs.h"

using namespace Netkit;

namespace ReliableUdpHostTests {

namespace {

// One side of a pair: a direct peer record (no client) whose host sends into a captured list.
struct Side {
    explicit Side(uint32_t first, HostID id = 7) : peer(new CRemotePeer_C(nullptr)), host(peer.get(), first) {
        peer->m_HostID = id;
        peer->m_relayed = false;
        host.SetFrameOutput(&Side::Capture, this);
    }
    static void Capture(void* context, const ReliableUdpFrame& frame) {
        static_cast<Side*>(context)->sent.push_back(frame);
    }
    void SendBytes(int length, unsigned char fill = 0x41) {
        std::vector<unsigned char> bytes(static_cast<size_t>(length), fill);
        CSendFragRefs fragments;
        fragments.Add(bytes.data(), length);
        host.Send(fragments);
    }
    int Feed(const ReliableUdpFrame& frame, std::vector<std::vector<unsigned char>>* messages = nullptr) {
        CReceivedMessageList out;
        uint32_t error = 0;
        host.ProcessReceivedFrame(frame, out, error);
        EXPECT_EQ(error, 0u);
        for (int64_t i = 0; i < out.GetCount(); ++i) {
            CMessage& m = out[i].m_unsafeMessage;
            if (messages != nullptr)
                messages->emplace_back(m.GetData(), m.GetData() + m.GetLength());
        }
        return static_cast<int>(out.GetCount());
    }
    static ReliableUdpFrame Ack(uint32_t number) {
        ReliableUdpFrame frame;
        frame.m_type = 2;
        frame.m_ackFrameNumber = number;
        return frame;
    }
    // A data frame without data.
    static ReliableUdpFrame Data(uint32_t number) {
        ReliableUdpFrame frame;
        frame.m_type = 1;
        frame.m_frameNumber = number;
        return frame;
    }
    RefCount<CRemotePeer_C> peer;
    ReliableUdpHost host;
    std::vector<ReliableUdpFrame> sent;
};

int32_t Frame() {
    return ReliableUdpHost::FrameDataLength();
}

} // namespace

TEST(ReliableUdpHost, CutsTheStreamIntoFramesUpToTheWindow) {
    Side side(100);
    // 3995 payload bytes plus the 5-byte compact frame header: a 4000-byte stream.
    side.SendBytes(3995);
    ASSERT_EQ(side.host.GetSendStreamLength(), 4000);
    side.host.Heartbeat(1000);
    ASSERT_EQ(side.sent.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(side.sent[i].m_type, 1u);
        EXPECT_EQ(side.sent[i].m_frameNumber, 100 + i);
        EXPECT_EQ(side.sent[i].m_data.GetCount(), 1300);
    }
    EXPECT_EQ(side.host.GetSendStreamLength(), 100);
    // The ack of the first frame frees one place: the rest goes out as the fourth frame.
    side.Feed(Side::Ack(101));
    side.host.Heartbeat(1010);
    ASSERT_EQ(side.sent.size(), 4u);
    EXPECT_EQ(side.sent[3].m_data.GetCount(), 100);
    EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 4.0f);
}

TEST(ReliableUdpHost, ReleasesOutOfOrderFramesInOrderAndDropsDuplicates) {
    Side sender(50), receiver(50);
    for (int i = 0; i < 3; ++i) {
        sender.SendBytes(10, static_cast<unsigned char>('a' + i));
        sender.host.Heartbeat(1000 + 10 * i);
    }
    ASSERT_EQ(sender.sent.size(), 3u);
    std::vector<std::vector<unsigned char>> got;
    EXPECT_EQ(receiver.Feed(sender.sent[2], &got), 0);
    EXPECT_EQ(receiver.Feed(sender.sent[1], &got), 0);
    EXPECT_EQ(receiver.Feed(sender.sent[1], &got), 0);
    EXPECT_EQ(receiver.Feed(sender.sent[0], &got), 3);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(got[static_cast<size_t>(i)],
                  std::vector<unsigned char>(10, static_cast<unsigned char>('a' + i)));
    EXPECT_EQ(receiver.Feed(sender.sent[0], &got), 0);
    EXPECT_EQ(receiver.host.GetExpectedFrameNumber(), 53u);
}

TEST(ReliableUdpHost, FramesFarAheadOfTheWindowAreDropped) {
    Side receiver(0);
    receiver.Feed(Side::Data(ReliableUdpHost::ReceiveWindowAheadLimit + 1));
    EXPECT_EQ(receiver.host.GetReceiveWindowCount(), 0);
    receiver.Feed(Side::Data(ReliableUdpHost::ReceiveWindowAheadLimit));
    EXPECT_EQ(receiver.host.GetReceiveWindowCount(), 1);
}

// An owed ack with no data frame to ride on leaves on its own once more than 300 ms passed since the last.
TEST(ReliableUdpHost, PureAckAfterTheDelayAndNoneWhileRelayed) {
    Side sender(1), receiver(1);
    sender.SendBytes(20);
    sender.host.Heartbeat(1000);
    sender.SendBytes(20);
    sender.host.Heartbeat(1010);
    ASSERT_EQ(sender.sent.size(), 2u);
    receiver.Feed(sender.sent[0]);
    receiver.host.Heartbeat(1000);
    ASSERT_EQ(receiver.sent.size(), 1u);
    EXPECT_EQ(receiver.sent[0].m_ackFrameNumber, 2u);
    receiver.Feed(sender.sent[1]);
    receiver.host.Heartbeat(1001);
    receiver.host.Heartbeat(1300);
    EXPECT_EQ(receiver.sent.size(), 1u);
    receiver.host.Heartbeat(1301);
    ASSERT_EQ(receiver.sent.size(), 2u);
    EXPECT_EQ(receiver.sent[1].m_type, 2u);
    EXPECT_EQ(receiver.sent[1].m_ackFrameNumber, 3u);
    // Nothing owed: no ack.
    receiver.host.Heartbeat(1700);
    EXPECT_EQ(receiver.sent.size(), 2u);

    Side relayed(1);
    relayed.peer->m_relayed = true;
    relayed.Feed(sender.sent[0]);
    relayed.host.Heartbeat(5000);
    EXPECT_TRUE(relayed.sent.empty());
}

// An ack for a second frame, or for the frame that fills the gap before frames held behind it, leaves at the
// next step of the clock instead of after the delay; one for a lone in-order frame waits. Frame 0 is acked at
// 1000 first; then each step feeds its frames and runs the heartbeat of the next millisecond.
TEST(ReliableUdpHost, AnAckForASecondFrameOrAFilledGapLeavesAtTheNextStep) {
    struct Step {
        std::vector<uint32_t> frames;
        uint32_t ack; // 0: no ack leaves
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a lone frame", {{{1}, 0}}},
        {"a second frame", {{{1}, 0}, {{2}, 3}}},
        {"two frames at once", {{{1, 2}, 3}}},
        {"a frame that fills the gap", {{{2}, 1}, {{1}, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side receiver(0);
        receiver.Feed(Side::Data(0));
        receiver.host.Heartbeat(1000);
        ASSERT_EQ(receiver.sent.size(), 1u);
        int64_t now = 1000;
        for (const Step& step : c.steps) {
            for (uint32_t number : step.frames)
                receiver.Feed(Side::Data(number));
            const size_t before = receiver.sent.size();
            receiver.host.Heartbeat(++now);
            if (step.ack == 0) {
                EXPECT_EQ(receiver.sent.size(), before) << "at " << now;
                continue;
            }
            ASSERT_EQ(receiver.sent.size(), before + 1) << "at " << now;
            EXPECT_EQ(receiver.sent.back().m_type, 2u);
            EXPECT_EQ(receiver.sent.back().m_ackFrameNumber, step.ack);
        }
    }
}

// An owed ack leaves once many frames wait for it, without the delay and within the millisecond, so a fast
// path is not held to one window per delay.
TEST(ReliableUdpHost, AnAckForManyFramesLeavesWithinTheMillisecond) {
    Side receiver(0);
    receiver.host.Heartbeat(1000);
    receiver.Feed(Side::Data(0));
    receiver.host.Heartbeat(1001);
    ASSERT_EQ(receiver.sent.size(), 1u);
    for (uint32_t i = 1; i < ReliableUdpHost::AckWithinStepFrames; ++i)
        receiver.Feed(Side::Data(i));
    EXPECT_FALSE(receiver.host.HasWorkBeforeNextStep());
    receiver.host.Heartbeat(1001);
    EXPECT_EQ(receiver.sent.size(), 1u);
    receiver.Feed(Side::Data(ReliableUdpHost::AckWithinStepFrames));
    EXPECT_TRUE(receiver.host.HasWorkBeforeNextStep());
    receiver.host.Heartbeat(1001);
    ASSERT_EQ(receiver.sent.size(), 2u);
    EXPECT_EQ(receiver.sent[1].m_ackFrameNumber,
              static_cast<uint32_t>(ReliableUdpHost::AckWithinStepFrames + 1));
    EXPECT_FALSE(receiver.host.HasWorkBeforeNextStep());
}

TEST(ReliableUdpHost, AckAcrossTheWrapOfFrameNumbers) {
    Side side(0xFFFFFFFEu);
    side.SendBytes(3000);
    side.host.Heartbeat(1000);
    side.Feed(Side::Ack(0xFFFFFFFEu + 3)); // frees FE, FF, 0
    side.SendBytes(10);
    side.host.Heartbeat(1010);
    ASSERT_EQ(side.sent.size(), 4u);
    EXPECT_EQ(side.sent[3].m_frameNumber, 1u);
    side.Feed(Side::Ack(0x00000002u));
    EXPECT_EQ(side.host.GetSenderWindowCount(), 0);
}

TEST(ReliableUdpHost, FourthEmptyAckMarksFastResendAndHalvesTheWindow) {
    Side side(10);
    side.SendBytes(Frame() * 3 - 5);
    side.host.Heartbeat(1000);
    side.Feed(Side::Ack(13)); // window 3 + 3
    side.SendBytes(Frame() * 6 - 5);
    side.host.Heartbeat(1010);
    side.Feed(Side::Ack(19)); // window 6 + 6
    ASSERT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 12.0f);
    side.SendBytes(100);
    side.host.Heartbeat(1020);
    int64_t timeout = 0;
    bool fast = false;
    uint32_t sends = 0;
    for (int i = 0; i < 3; ++i)
        side.Feed(Side::Ack(19));
    ASSERT_TRUE(side.host.GetHeadFrameState(timeout, fast, sends));
    EXPECT_FALSE(fast);
    EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 12.0f);
    side.Feed(Side::Ack(19));
    ASSERT_TRUE(side.host.GetHeadFrameState(timeout, fast, sends));
    EXPECT_TRUE(fast);
    EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 6.0f);
    size_t before = side.sent.size();
    side.host.Heartbeat(1030);
    ASSERT_EQ(side.sent.size(), before + 1);
    EXPECT_EQ(side.sent.back().m_frameNumber, 19u);
    // Never below the restart value.
    for (int i = 0; i < 8; ++i)
        side.Feed(Side::Ack(19));
    EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 3.0f);
}

TEST(ReliableUdpHost, TimeOutLossTakesTheThresholdAtMostOncePerMinute) {
    Side side(0);
    side.SendBytes(Frame() * 3 - 5);
    side.host.Heartbeat(1000);
    side.Feed(Side::Ack(3));
    side.SendBytes(Frame() * 6 - 5);
    side.host.Heartbeat(1010);
    side.Feed(Side::Ack(9));
    side.SendBytes(100);
    side.host.Heartbeat(1020); // frame 9, time-out 2000 (no ping)
    ASSERT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 12.0f);
    side.host.Heartbeat(3019);
    EXPECT_EQ(side.host.GetSlowStartThreshold(), -1);
    side.host.Heartbeat(3020);
    EXPECT_EQ(side.host.GetSlowStartThreshold(), 6);
    EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 3.0f);
    int64_t timeout = 0;
    bool fast = false;
    uint32_t sends = 0;
    ASSERT_TRUE(side.host.GetHeadFrameState(timeout, fast, sends));
    EXPECT_EQ(timeout, 2200);
    EXPECT_EQ(sends, 2u);
    side.host.Heartbeat(3020 + 2200);
    EXPECT_EQ(side.host.GetSlowStartThreshold(), 6);
    // Over a minute later the threshold is taken again: half of 3 is below the minimum 5.
    side.host.Heartbeat(3020 + 2200 + 60001);
    EXPECT_EQ(side.host.GetSlowStartThreshold(), 5);
    ASSERT_TRUE(side.host.GetHeadFrameState(timeout, fast, sends));
    EXPECT_EQ(timeout, 2662);
}

// A window wider than what one heartbeat may first-send: the rest is cut and leaves at the next heartbeats,
// and a frame's resend clock starts when it leaves.
TEST(ReliableUdpHost, AWideWindowLeavesInHeartbeatSizedBurstsEachTimedFromItsOwnSend) {
    Side side(0);
    int64_t now = 1000;
    // Grow the window by acknowledging everything sent until it holds far more than one burst.
    while (side.host.GetSenderWindowMaxLength() < 400.0f) {
        side.SendBytes(Frame() * 100);
        side.host.Heartbeat(now);
        side.Feed(Side::Ack(side.host.GetNextFrameNumberToSend()));
        now += 10;
    }
    while (side.host.GetSendStreamLength() > 0 || side.host.GetSenderWindowCount() > 0) {
        side.host.Heartbeat(now);
        side.Feed(Side::Ack(side.host.GetNextFrameNumberToSend()));
        now += 10;
    }
    side.sent.clear();
    ReliableUdpHostStats before;
    side.host.GetStats(before);

    side.SendBytes(Frame() * 300);
    const uint32_t first = side.host.GetNextFrameNumberToSend();
    const int64_t limit = ReliableUdpHost::FirstSendLimitBytes();
    const size_t burst = static_cast<size_t>((limit + Frame() - 1) / Frame());
    ASSERT_LT(burst, 150u) << "the test needs a stream of at least two bursts";
    const int64_t start = now;
    side.host.Heartbeat(start);
    EXPECT_EQ(burst, side.sent.size());
    // Frames are cut only as far as they leave: the rest waits in the stream, not in the window.
    EXPECT_EQ(static_cast<int64_t>(burst), side.host.GetSenderWindowCount());
    side.host.Heartbeat(start + 2);
    EXPECT_EQ(2 * burst, side.sent.size());
    for (int64_t t = start + 4; side.sent.size() < 301 && t < start + 100; t += 2)
        side.host.Heartbeat(t);
    ASSERT_EQ(301u, side.sent.size()) << "300 full frames and the tail of the stream, each once";
    for (size_t i = 0; i < side.sent.size(); ++i)
        EXPECT_EQ(first + i, side.sent[i].m_frameNumber);

    // No ping: a time-out of 2000 ms from each frame's own send. At start + 2000 only the first burst is due.
    side.host.Heartbeat(start + 2000);
    ReliableUdpHostStats after;
    side.host.GetStats(after);
    EXPECT_EQ(static_cast<int32_t>(burst), after.m_totalResendCount - before.m_totalResendCount);
    EXPECT_EQ(301, after.m_totalFirstSendCount - before.m_totalFirstSendCount);
}

TEST(ReliableUdpHost, FirstResendTimeOutFollowsThePing) {
    struct Case {
        int32_t ping;
        bool duplicates;
        int64_t timeout;
    };
    const Case cases[] = {
        {0, false, 2000}, {50, false, 500}, {375, false, 1800}, {2000, false, 8000}, {50, true, 1800}};
    for (const Case& c : cases) {
        Side side(0);
        side.peer->m_directPingMs = c.ping;
        if (c.duplicates) {
            ReliableUdpFrame ack = Side::Ack(0);
            ack.m_tooManyDuplicates = true;
            side.Feed(ack);
        }
        side.SendBytes(10);
        side.host.Heartbeat(1000);
        int64_t timeout = 0;
        bool fast = false;
        uint32_t sends = 0;
        ASSERT_TRUE(side.host.GetHeadFrameState(timeout, fast, sends));
        EXPECT_EQ(timeout, c.timeout) << "ping " << c.ping;
    }
}

// On a one-millisecond path the first resend comes 304 ms after a send: an ack held up at the receiver for
// that long lands just after the resend. When no ack came since the frames could have arrived and
// the first ack after the time-out frees them, the receiver had them: the window and threshold are given
// back. An ack that came later than a round trip after the frames and did not free them shows a loss, and so
// does a first ack that frees nothing; one that came a few milliseconds after them may have left the
// receiver before they arrived.
TEST(ReliableUdpHost, ATimeOutThatTheNextAckShowsWasNoLossGivesTheWindowBack) {
    struct Case {
        const char* name;
        // The heartbeat after which an ack without the frames comes before the time-out; 0: none.
        int64_t ackWithoutFramesAt;
        bool emptyAckAfter;
        float window;
        int32_t threshold;
        int32_t undone;
    };
    // Six frames in flight in a window of 6; the ack of all six adds 6 (slow start below the threshold).
    const Case cases[] = {
        {"late ack", 0, false, 12.0f, -1, 1},
        {"ack without the frames a round trip later", 1200, false, 9.0f, 5, 0},
        {"ack without the frames right after they left", 1013, false, 12.0f, -1, 1},
        {"first ack after the time-out frees nothing", 0, true, 9.0f, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Side side(0);
        side.peer->m_directPingMs = 1;
        side.SendBytes(Frame() * 3 - 5);
        side.host.Heartbeat(1000);
        side.Feed(Side::Ack(3));
        side.SendBytes(Frame() * 6 - 5);
        side.host.Heartbeat(1010);
        ASSERT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 6.0f);
        // An ack of the heartbeat that sent the frames may have left before they arrived: only a later one
        // tells.
        side.Feed(Side::Ack(3));
        if (c.ackWithoutFramesAt != 0) {
            side.host.Heartbeat(c.ackWithoutFramesAt);
            side.Feed(Side::Ack(3));
        }
        side.host.Heartbeat(1250);
        side.host.Heartbeat(1010 + 304);
        ReliableUdpHostStats stats;
        side.host.GetStats(stats);
        ASSERT_EQ(stats.m_totalResendCount, 6);
        ASSERT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), 3.0f);
        side.host.Heartbeat(1010 + 306);
        if (c.emptyAckAfter)
            side.Feed(Side::Ack(3));
        side.Feed(Side::Ack(9));
        EXPECT_FLOAT_EQ(side.host.GetSenderWindowMaxLength(), c.window);
        EXPECT_EQ(side.host.GetSlowStartThreshold(), c.threshold);
        EXPECT_EQ(side.host.GetSpuriousTimeoutCount(), c.undone);
    }
}

TEST(ReliableUdpHost, PairDeliversEverythingInOrderUnderLossDuplicationAndReordering) {
    // a sends to b; b only acknowledges. Both number from 1000.
    Side a(1000, 2), b(1000, 3);
    ReliableUdpHost& aHost = a.host;
    ReliableUdpHost& bIn = b.host;
    constexpr int Count = 300;
    for (int i = 0; i < Count; ++i) {
        std::vector<unsigned char> bytes(static_cast<size_t>(100 + i % 700), static_cast<unsigned char>(i));
        CSendFragRefs fragments;
        fragments.Add(bytes.data(), static_cast<int>(bytes.size()));
        aHost.Send(fragments);
    }
    std::vector<int> received;
    int64_t now = 1000;
    uint32_t drop = 0;
    for (int step = 0; step < 20000 && static_cast<int>(received.size()) < Count; ++step) {
        now += 5;
        aHost.Heartbeat(now);
        bIn.Heartbeat(now);
        std::vector<ReliableUdpFrame> toB;
        toB.swap(a.sent);
        // Reorder pairs, drop every seventh, duplicate every eleventh.
        for (size_t i = 0; i + 1 < toB.size(); i += 2)
            std::swap(toB[i], toB[i + 1]);
        for (const ReliableUdpFrame& frame : toB) {
            if (++drop % 7 == 0)
                continue;
            for (int copy = 0; copy < (drop % 11 == 0 ? 2 : 1); ++copy) {
                CReceivedMessageList out;
                uint32_t error = 0;
                bIn.ProcessReceivedFrame(frame, out, error);
                ASSERT_EQ(error, 0u);
                for (int64_t k = 0; k < out.GetCount(); ++k)
                    received.push_back(out[k].m_unsafeMessage.GetLength());
            }
        }
        std::vector<ReliableUdpFrame> toA;
        toA.swap(b.sent);
        for (const ReliableUdpFrame& frame : toA) {
            if (++drop % 7 == 0)
                continue;
            CReceivedMessageList out;
            uint32_t error = 0;
            aHost.ProcessReceivedFrame(frame, out, error);
        }
    }
    ASSERT_EQ(static_cast<int>(received.size()), Count);
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(received[static_cast<size_t>(i)], 100 + i % 700);
    ReliableUdpHostStats stats;
    aHost.GetStats(stats);
    EXPECT_GT(stats.m_totalResendCount, 0);
}

// A receiver holding frames behind a gap acks at once, so a frame lost amid a burst shows in the acks that
// the frames after it bring: the sender resends it within a few milliseconds rather than at its time-out
// (2000 ms without a ping), and the stream arrives whole and in order.
TEST(ReliableUdpHost, AFrameLostInARunningStreamIsResentWithinMillisecondsNotAtItsTimeOut) {
    Side a(500, 2), b(500, 3);
    constexpr int Count = 80;
    for (int i = 0; i < Count; ++i)
        a.SendBytes(1200, static_cast<unsigned char>(i));
    std::vector<std::vector<unsigned char>> got;
    int64_t droppedAt = 0;
    int64_t resentAt = 0;
    int64_t now = 1000;
    for (; now < 1000 + 5000 && static_cast<int>(got.size()) < Count; ++now) {
        a.host.Heartbeat(now);
        std::vector<ReliableUdpFrame> toB;
        toB.swap(a.sent);
        for (const ReliableUdpFrame& frame : toB) {
            if (frame.m_frameNumber == 530 && droppedAt == 0) {
                droppedAt = now;
                continue;
            }
            if (frame.m_frameNumber == 530 && resentAt == 0)
                resentAt = now;
            b.Feed(frame, &got);
        }
        b.host.Heartbeat(now);
        std::vector<ReliableUdpFrame> toA;
        toA.swap(b.sent);
        for (const ReliableUdpFrame& frame : toA)
            a.Feed(frame);
    }
    ASSERT_NE(droppedAt, 0);
    ASSERT_EQ(static_cast<int>(got.size()), Count);
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(got[static_cast<size_t>(i)],
                  std::vector<unsigned char>(1200, static_cast<unsigned char>(i)))
            << "message " << i;
    EXPECT_LT(resentAt - droppedAt, 100) << "the lost frame waited for its time-out";
    ReliableUdpHostStats stats;
    a.host.GetStats(stats);
    EXPECT_GE(stats.m_totalResendCount, 1);
    EXPECT_LE(stats.m_totalResendCount, 2);
}

TEST(ReliableUdpHost, FramesBehindAGapInAnyOrderAreReleasedInOrderOnce) {
    Side sender(0xFFFFFFFEu), receiver(0xFFFFFFFEu);
    for (int i = 0; i < 6; ++i) {
        sender.SendBytes(4, static_cast<unsigned char>('a' + i));
        sender.host.Heartbeat(1000 + 10 * i);
        ASSERT_EQ(sender.sent.size(), static_cast<size_t>(i + 1));
        sender.Feed(Side::Ack(sender.sent.back().m_frameNumber + 1));
    }
    ASSERT_EQ(sender.sent.size(), 6u);
    std::vector<std::vector<unsigned char>> got;
    // The head is lost; the rest come ascending, then one in the middle, duplicates at both ends.
    for (size_t i : {1u, 2u, 4u, 5u, 3u, 5u, 2u})
        EXPECT_EQ(receiver.Feed(sender.sent[i], &got), 0);
    EXPECT_EQ(receiver.host.GetReceiveWindowCount(), 5);
    EXPECT_EQ(receiver.Feed(sender.sent[0], &got), 6);
    ASSERT_EQ(got.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], std::vector<unsigned char>(4, static_cast<unsigned char>('a' + i)));
    EXPECT_EQ(receiver.host.GetExpectedFrameNumber(), 4u);
}

} // namespace ReliableUdpHostTests
