#include "platform/foundation/KeptRecords.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/push/YQMPush.h"

#include <gtest/gtest.h>

namespace {

// The test programs switch keeping on at their start; the program never does.
class StandInRecordsTest : public ::testing::Test {
protected:
    // The switch is process-wide. Turning it back on here, rather than at the end of the test,
    // also covers a test that stops early.
    void TearDown() override { Platform::KeptRecordsSwitch::KeepForTests(true); }
};

TEST_F(StandInRecordsTest, TheStandInsKeepNothingInTheProgram) {
    Platform::KeptRecordsSwitch::KeepForTests(false);
    for (int i = 0; i < 100; ++i) {
        AnalyticsInterface::onUserAction("event", true, 0, 0, {});
        YQMPush::setTag("tag");
        QDL::trackCustomKeyValueEvent("event", {});
    }
    EXPECT_TRUE(AnalyticsInterface::GetUserActions().empty());
    EXPECT_TRUE(YQMPush::GetCalls().empty());
    EXPECT_TRUE(QDL::GetEvents().empty());
}

} // namespace
