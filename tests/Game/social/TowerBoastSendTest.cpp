// The tower boast's send on a started game: account texts read back as id and platform digit, the shell's
// call at the bridge recorder and the share log kept for the server.
#include "Game/screens/TowerBoast.h"
#include "engine/core/StringUtil.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class TowerBoastSendTest : public TriggerTests::TriggersGame {
protected:
    void SetUp() override {
        TriggerTests::TriggersGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        StartConnected();
        M().SetMessengerPlatform(0);
        NameTree(485, {.name = "id485"});
        User().SetTowerRecordStage(10012);
    }
    void SendBoast(const std::string& text) { M().GetTowerBoast().SendBoast(Engine::UTF8ToU32String(text)); }
};

TEST_F(TowerBoastSendTest, OnlyAnAccountTextOfIdUnderscoreDigitIsSent) {
    for (const char* text : {"", "a", "_1", "abc", "abc_", "abc_x", "abc_12", "abc-1"}) {
        SendBoast(text);
        EXPECT_TRUE(BridgeCalls("NativeShareTowerRecord").empty()) << text;
        EXPECT_TRUE(OpenIds().empty()) << text;
    }
    SendBoast("abc_1");
    const auto shares = BridgeCalls("NativeShareTowerRecord");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, (std::vector<std::string>{"abc", "1", "12"}));
    EXPECT_EQ(M().GetShareLogKind(), 2);
    EXPECT_EQ(M().GetShareLogCount(), 1);
    EXPECT_STREQ(M().GetShareLogTarget(), "abc");
    EXPECT_EQ(OpenIds(), std::vector<uint32_t>{485});
}

// The share log keeps 63 bytes of a longer id and its terminator; the messenger gets the whole id.
TEST_F(TowerBoastSendTest, ALongIdIsCutInTheShareLogOnly) {
    const std::string id(100, 'k');
    SendBoast(id + "_0");
    const auto shares = BridgeCalls("NativeShareTowerRecord");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args[0], id);
    EXPECT_EQ(std::string(M().GetShareLogTarget()), id.substr(0, 63));
}

} // namespace
