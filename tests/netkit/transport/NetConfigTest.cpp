#include "netkit/NetConfig.h"

#include <gtest/gtest.h>

#include <thread>

using Netkit::CNetConfig;

TEST(NetConfigTest, DefaultsAndDerivedValues) {
    EXPECT_EQ(CNetConfig::MtuLength, 1300);
    EXPECT_EQ(CNetConfig::MessageMaxLength.load(), 1048576);
    EXPECT_EQ(CNetConfig::TcpRecvChunkLength, 30720);
    EXPECT_EQ(CNetConfig::InternalVersion, 197015);
    EXPECT_EQ(CNetConfig::MinSendSpeed, 5120);
    EXPECT_EQ(CNetConfig::SendOptionDefaultB, 2147483647);
    EXPECT_EQ(CNetConfig::SendQueueWarningBytes, 10485760);
    EXPECT_EQ(CNetConfig::RemoveTooOldUdpSendPacketQueueTimeoutMs, 180000);
    EXPECT_FALSE(CNetConfig::SendBrakeOn);
    EXPECT_FALSE(CNetConfig::TcpKeepAliveOn);

    EXPECT_EQ(CNetConfig::UdpRecvLength, 2600);
    EXPECT_EQ(CNetConfig::ServerHolepunchIntervalMs, 7300);
    EXPECT_EQ(CNetConfig::UdpRepunchDelayMs, 21900);
    EXPECT_EQ(CNetConfig::P2PTrialSpanMs, 219000);
    EXPECT_EQ(CNetConfig::GetFallbackServerUdpToTcpTimeoutMs(), 17200);
    EXPECT_EQ(CNetConfig::GetFallbackP2PUdpToTcpTimeoutMs(), 17200);

    // The configuration invariants hold for the defaults.
    EXPECT_GT(CNetConfig::RemoveTooOldUdpSendPacketQueueTimeoutMs,
              10 * CNetConfig::AssembleFraggedPacketTimeoutMs);
    EXPECT_GE(CNetConfig::P2PShotgunStartTurn * 3, CNetConfig::P2PHolepunchMaxTurnCount);
}

TEST(NetConfigTest, MessageMaxLengthOnlyGrowsAndStaysCapped) {
    const int32_t saved = CNetConfig::MessageMaxLength.load();

    CNetConfig::RaiseMessageMaxLength(65536, 2000000);
    EXPECT_EQ(CNetConfig::MessageMaxLength.load(), 2000000);
    CNetConfig::RaiseMessageMaxLength(65536, 65536);
    EXPECT_EQ(CNetConfig::MessageMaxLength.load(), 2000000);

    // A hostile server cannot push lengths near INT_MAX.
    CNetConfig::RaiseMessageMaxLength(2147483647, 0);
    EXPECT_EQ(CNetConfig::MessageMaxLength.load(), CNetConfig::MessageMaxLengthCap);
    EXPECT_LT(CNetConfig::MessageMaxLength.load(), 2147483647 - 10000);

    CNetConfig::MessageMaxLength = saved;
}

// The game switches the periodic tick off on its main thread while a networker thread reads the switch (a
// race the ThreadSanitizer build reports on a plain flag).
TEST(NetConfigTest, ThePeriodicTickSwitchIsWrittenAndReadAcrossThreads) {
    CNetConfig::ResetRunTimeValues();
    std::thread reader([] {
        bool on = true;
        for (int i = 0; i < 10000 && on; ++i) {
            on = CNetConfig::PeriodicMessageOnAtConnect;
        }
    });
    CNetConfig::PeriodicMessageOnAtConnect = false;
    reader.join();
    EXPECT_FALSE(CNetConfig::PeriodicMessageOnAtConnect.load());
    CNetConfig::ResetRunTimeValues();
    EXPECT_TRUE(CNetConfig::PeriodicMessageOnAtConnect.load());
}
