#include "platform/log/Log.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZURLTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RZConfigManagerTest, TheReportCounterWrapsFrom99999ToZero) {
    RZConfigManager& config = RZConfigManager::sharedInstance();
    EXPECT_EQ(config.logCountIncredment(), 0);
    EXPECT_EQ(config.logCountIncredment(), 1);
    for (int i = 2; i < 99999; ++i) {
        config.logCountIncredment();
    }
    EXPECT_EQ(config.logCountIncredment(), 99999);
    EXPECT_EQ(config.logCountIncredment(), 0);
}

class RecordingLogDelegate : public ILogDelegate {
public:
    void logwithMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// The delegate hears every line; the log only while the session's switch is on.
TEST(PayToolTest, LinesReachTheDelegateAlwaysAndTheLogOnlyWithTheSwitchOn) {
    std::vector<std::string> logged;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { logged.push_back(message); });
    RecordingLogDelegate delegate;
    PayTool::singleton().setLogDelegate(&delegate);

    RZGlobalInfoManager::singleton().IsPrintLog = false;
    PayTool::singleton().AppleLog("quiet");
    RZGlobalInfoManager::singleton().IsPrintLog = true;
    PayTool::singleton().AppleLog("loud");
    Platform::SetLogLevel(Platform::LogLevel::Off);

    EXPECT_EQ(delegate.texts, (std::vector<std::string>{"quiet", "loud"}));
    EXPECT_EQ(logged, (std::vector<std::string>{"ApplePay(version:1.3.7a) Log : loud"}));
}

TEST(GameProductsModelTest, StartsWithAnEmptyListAndNoFirstChargeTier) {
    const auto model = GameProductsModel::gameProductsModel("coins", "double today");
    EXPECT_EQ(model->name(), "coins");
    EXPECT_EQ(model->promotionMessage(), "double today");
    EXPECT_TRUE(model->products().empty());
    EXPECT_EQ(model->firstChargeInfo(), nullptr);
}

} // namespace

namespace {

TEST(RZURLToolTest, EncodesAsManyTimesAsAsked) {
    EXPECT_EQ(RZURLTool::urlEncode("a b&c", 0), "a b&c");
    EXPECT_EQ(RZURLTool::urlEncode("a b&c", 1), "a%20b%26c");
    EXPECT_EQ(RZURLTool::urlEncode("a b&c", 2), "a%2520b%2526c");
}

} // namespace
