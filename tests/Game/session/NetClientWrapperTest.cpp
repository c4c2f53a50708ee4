// The network-client wrapper against a kit server on 127.0.0.1, and the client manager's clocks, stamina
// regeneration and version gates.
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/NetClientWrapper.h"
#include "devworld/KitServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using WrapperBytes = TestSupport::KitServerPeer::Bytes;

// A connection advances inside FrameMove, so this loop has to keep calling it. It returns at once
// if the wrapper is already connected, sleeps a millisecond between calls and gives up after ten
// seconds, measured on a clock that wall-time changes don't affect.
bool WrapperPumpUntilConnected(NetClientWrapper& wrapper) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!wrapper.IsConnected()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        wrapper.FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Create is not called here, so the wrapper has no client underneath. Connecting, pumping and
// sending report false, while Disconnect still reports true.
TEST(NetClientWrapperTest, WithoutAKitClientNothingConnectsOrSends) {
    NetClientWrapper wrapper;
    // A bare header, low bytes first: length 6, id 10, sequence 0. Send overwrites the sequence in
    // this buffer even though it then fails.
    uint8_t packet[6] = {6, 0, 10, 0, 0, 0};
    EXPECT_FALSE(wrapper.Connect("127.0.0.1", 1));
    EXPECT_FALSE(wrapper.FrameMove());
    EXPECT_FALSE(wrapper.Send(0, reinterpret_cast<GPPacketBase*>(packet), 6, 3));
    EXPECT_EQ(packet[4], 3) << "the sequence is stamped all the same";
    EXPECT_TRUE(wrapper.Disconnect(true));
    EXPECT_FALSE(wrapper.IsConnected());
    EXPECT_FALSE(wrapper.IsConnecting());
    EXPECT_EQ(wrapper.GetEventSink(), nullptr);
}

TEST(NetClientWrapperTest, SendsEachPacketAsOneUserMessageWithTheModesCipher) {
    TestSupport::KitServerPeer::Config config;
    config.protocolVersion = NetClientWrapper::kProtocolVersion;
    TestSupport::KitServerPeer peer(config);
    NetClientWrapper wrapper;
    ASSERT_TRUE(wrapper.Create(GCNetworkEventSink::kGameServerClient, 10000));
    EXPECT_TRUE(wrapper.Create(GCNetworkEventSink::kGameServerClient, 10000)) << "keeps its client";
    // Connect merely starts the attempt: IsConnecting holds until the pump below completes it. A
    // second Connect is refused both during the attempt and once the connection stands.
    ASSERT_TRUE(wrapper.Connect("127.0.0.1", peer.Port()));
    EXPECT_TRUE(wrapper.IsConnecting());
    EXPECT_FALSE(wrapper.Connect("127.0.0.1", peer.Port())) << "one attempt at a time";
    ASSERT_TRUE(WrapperPumpUntilConnected(wrapper));
    EXPECT_FALSE(wrapper.IsConnecting());
    EXPECT_FALSE(wrapper.Connect("127.0.0.1", peer.Port()));

    struct Case {
        int mode;
        uint16_t id;
        uint8_t kitType; // 2 in clear, 38 enciphered (reliable)
    };
    // Modes 0 and 7 send packet 260 in clear. Modes 2 and 3 encipher it, but leave id 10 in clear;
    // the 290 row shows that mode 2 enciphers more than one id.
    const Case cases[] = {{0, 260, 2},  {2, 260, 38}, {2, 10, 2}, {2, 290, 38},
                          {3, 260, 38}, {3, 10, 2},   {7, 260, 2}};
    size_t sent = 0;
    for (const Case& c : cases) {
        // Eight bytes: the length, the id low byte first (260 becomes 4, 1), an empty sequence
        // that Send fills with its last argument, 5, and a two-byte payload.
        uint8_t packet[8] = {8, 0, static_cast<uint8_t>(c.id & 0xFF), static_cast<uint8_t>(c.id >> 8), 0, 0,
                             1, 2};
        ASSERT_TRUE(wrapper.Send(c.mode, reinterpret_cast<GPPacketBase*>(packet), 8, 5))
            << c.mode << " " << c.id;
        ++sent;
        // Waits until the peer has opened as many user messages as were sent. Counting just those
        // whose first byte is 2 keeps any other kind of message out of the total.
        ASSERT_TRUE(peer.WaitForView(0, [&](const TestSupport::KitServerPeer::ClientView& view) {
            size_t users = 0;
            for (const WrapperBytes& message : view.opened) {
                users += !message.empty() && message[0] == 2 ? 1 : 0;
            }
            return users == sent;
        }));
        const TestSupport::KitServerPeer::ClientView view = peer.Snapshot(0);
        // The raw form shows the type byte as it crossed the connection, 2 or 38. The opened form
        // starts with 2 in either case, so it can't tell whether the cipher was used.
        const WrapperBytes& raw = view.messages.back();
        EXPECT_EQ(raw[0], c.kitType) << c.mode << " " << c.id;
        WrapperBytes opened;
        // No early exit: the last match wins, which is the packet sent in this round and not one
        // from an earlier case.
        for (const WrapperBytes& message : view.opened) {
            if (!message.empty() && message[0] == 2) {
                opened = message;
            }
        }
        // One type byte, then the packet unchanged except for its sequence. For id 260 that is 2,
        // 8, 0, 4, 1, 5, 0, 1, 2.
        const WrapperBytes expected = {
            2, 8, 0, static_cast<uint8_t>(c.id & 0xFF), static_cast<uint8_t>(c.id >> 8), 5, 0, 1, 2};
        EXPECT_EQ(opened, expected) << c.mode << " " << c.id;
    }

    // Lengths outside a packet are refused after the sequence is stamped.
    uint8_t packet[8] = {8, 0, 4, 1, 0, 0, 0, 0};
    EXPECT_FALSE(wrapper.Send(0, reinterpret_cast<GPPacketBase*>(packet), 0, 9));
    EXPECT_EQ(packet[4], 9);
    EXPECT_FALSE(wrapper.Send(0, reinterpret_cast<GPPacketBase*>(packet), 8193, 9));
    EXPECT_FALSE(wrapper.Send(0, nullptr, 8, 9));

    wrapper.Disconnect(true);
    EXPECT_FALSE(wrapper.IsConnected());
    EXPECT_TRUE(peer.WaitForClose(0));
    wrapper.Reset();
    EXPECT_FALSE(wrapper.HasClient());
}

// With the clock at 60000, a point is due when its charge time is at or before the clock: 60000
// pays out, 60001 does not. Tower stamina is made due in each row, so the third row still returns
// true although ordinary stamina gains nothing. Without a completed login neither kind changes and
// the call returns false.
TEST(GCClientManagerNetworkTest, RechargesOneStaminaPointPerCallOnceItIsDue) {
    struct Case {
        int16_t stamina;
        uint64_t chargeTime;
        uint8_t loginComplete;
        int16_t after;
        uint8_t charging;
        uint64_t nextCharge;
    };
    const Case cases[] = {
        {6, 50000, 1, 7, 0, 0},      // reaches the limit: charging stops
        {3, 60000, 1, 4, 1, 660000}, // due at the clock: the next point 10 minutes on
        {3, 60001, 1, 3, 1, 60001},  // not yet due
        {3, 50000, 0, 3, 1, 50000},  // the user's data has not arrived
    };
    for (const Case& c : cases) {
        GCClientManager manager;
        manager.CreateUser();
        GCLocalUser* user = manager.GetUser();
        user->SetLoginComplete(c.loginComplete);
        user->SetStamina(c.stamina);
        user->SetStaminaCharging(1);
        user->SetStaminaChargeTime(c.chargeTime);
        // Tower stamina due too: +1 every 30 minutes below 5.
        user->SetTowerStamina(2);
        user->SetTowerStaminaCharging(1);
        user->SetTowerStaminaChargeTime(1);
        manager.SetTimeMs(60000);
        EXPECT_EQ(manager.UpdateRegeneration(), c.loginComplete != 0) << c.stamina << " " << c.chargeTime;
        EXPECT_EQ(user->GetStamina(), c.after);
        EXPECT_EQ(user->IsStaminaCharging(), c.charging);
        EXPECT_EQ(user->GetStaminaChargeTime(), c.nextCharge);
        EXPECT_EQ(user->GetTowerStamina(), c.loginComplete != 0 ? 3 : 2);
        // The next tower point is counted from the clock, not from the old due time of 1: 60000 +
        // 1800000 = 1860000. However long a point was overdue, one call adds one.
        EXPECT_EQ(user->GetTowerStaminaChargeTime(), c.loginComplete != 0 ? 1860000u : 1u);
    }
}

// Both comparisons are strict. Version 1070 is below a limit of 1071 but not below a limit of
// 1070, and a limit that has not been received blocks nobody.
TEST(GCClientManagerNetworkTest, VersionGatesCompareTheShellsVersionWithTheServersLimits) {
    TestSupport::Bridge().appVersionNumber = 1070;
    GCClientManager manager;
    EXPECT_FALSE(manager.IsBelowRequiredVersion()) << "no limit received";
    EXPECT_FALSE(manager.IsBelowRecommendedVersion());
    manager.SetUpdateEssentialVersion(1071);
    manager.SetUpdateRecommendedVersion(1070);
    EXPECT_TRUE(manager.IsBelowRequiredVersion());
    EXPECT_FALSE(manager.IsBelowRecommendedVersion());
    EXPECT_EQ(manager.GetAppVersion(), 1070u);
    // The manager reads the shell's version once and keeps it, so this change stays unseen until
    // Reset drops the stored value.
    TestSupport::Bridge().appVersionNumber = 2000;
    EXPECT_EQ(manager.GetAppVersion(), 1070u) << "cached";
    manager.Reset();
    EXPECT_EQ(manager.GetAppVersion(), 2000u);
    EXPECT_FALSE(manager.IsBelowRequiredVersion()) << "the reset forgets the limits";
}

// The argument decides just the fate of the pending flag and request id. In both rounds the send
// time of 1234 survives, while the send mode returns to 0, the network is switched off and the
// chat room goes back to the channel kind, so a caller has to set those again after a reset.
TEST(GCClientManagerNetworkTest, AResetKeepsThePendingRequestUnlessAskedAndAlwaysItsSendTime) {
    for (const bool clear : {false, true}) {
        GCClientManager manager;
        manager.SetPendingRequest(true, 2050);
        manager.SetPendingSinceMs(1234);
        manager.SetGameSendMode(2);
        manager.SetNetworkEnabled(true);
        manager.SetChatRoomKind(GCClientManager::kGuildChat);
        manager.Reset(clear);
        EXPECT_EQ(manager.IsRequestPending(), !clear);
        EXPECT_EQ(manager.GetPendingRequestId(), clear ? 0u : 2050u);
        EXPECT_EQ(manager.GetPendingSinceMs(), 1234u);
        EXPECT_EQ(manager.GetGameSendMode(), 0u);
        EXPECT_FALSE(manager.IsNetworkEnabled());
        EXPECT_EQ(manager.GetChatRoomKind(), GCClientManager::kChannelChat);
    }
}

} // namespace
