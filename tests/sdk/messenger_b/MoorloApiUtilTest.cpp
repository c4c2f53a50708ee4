#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/BinaryPropertyList.h"

#include "tests/sdk/messenger_b/MessengerBTestSupport.h"
#include "tests/support/SharedDataPropertyList.h"

#include <stdexcept>

namespace {

using MessengerBTest::Fixture;
using Platform::PlistValue;

class MoorloApiUtilTest : public Fixture {};

TEST_F(MoorloApiUtilTest, SystemVersionAndScreenAreReadOnceAndCached) {
    const struct {
        const char* version;
        bool ios7;
    } versions[] = {{"7.0", true}, {"7.1.2", true}, {"10.3", true}, {"6.1.4", false}, {"6.9", false}};
    for (const auto& c : versions) {
        MoorloApiUtil::ResetInstance();
        SetSystem(c.version, 2.0);
        EXPECT_EQ(MoorloApiUtil::isiOS7plus(), c.ios7) << c.version;
        // Cached: a later change is not seen.
        SetSystem(c.ios7 ? "6.0" : "9.0", 2.0);
        EXPECT_EQ(MoorloApiUtil::isiOS7plus(), c.ios7) << c.version;
    }
    const struct {
        double scale;
        bool is2x;
    } scales[] = {{2.0, true}, {3.0, false}, {1.0, false}, {2.0000001, false}};
    for (const auto& c : scales) {
        MoorloApiUtil::ResetInstance();
        SetSystem("8.1", c.scale);
        EXPECT_EQ(MoorloApiUtil::is2xScreen(), c.is2x) << c.scale;
        SetSystem("8.1", c.is2x ? 1.0 : 2.0);
        EXPECT_EQ(MoorloApiUtil::is2xScreen(), c.is2x) << c.scale;
    }
}

TEST_F(MoorloApiUtilTest, UrlForms) {
    const std::optional<std::string> none;
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(std::string("wx1")), "moorvin://app/wx1/");
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(std::string("wx1"), std::string("")), "moorvin://app/wx1/");
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(std::string("wx1"), none), "moorvin://app/wx1/");
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(std::string("wx1"), std::string("sendreq/?")),
              "moorvin://app/wx1/sendreq/?");
    EXPECT_EQ(MoorloApiUtil::getAppUrl(std::string("wx1")), "wx1://");
    EXPECT_EQ(MoorloApiUtil::getAppUrlWithPlatformId(std::string("wx1")), "wx1://platformId=moorlo");
    EXPECT_EQ(MoorloApiUtil::getAppUrlWithPlatformId(std::string("wx1"), std::string("a=b")),
              "wx1://platformId=moorlo/a=b");
    EXPECT_EQ(MoorloApiUtil::getAppUrlWithPlatformId(std::string("wx1"), std::string("")),
              "wx1://platformId=moorlo");
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(none), std::nullopt);
    EXPECT_EQ(MoorloApiUtil::getMoorloUrl(none, std::string("x")), std::nullopt);
    EXPECT_EQ(MoorloApiUtil::getAppUrl(none), std::nullopt);
    EXPECT_EQ(MoorloApiUtil::getAppUrlWithPlatformId(none), std::nullopt);
    // A scheme the URL parser refuses gives no URL.
    EXPECT_EQ(MoorloApiUtil::getAppUrl(std::string("1 bad")), std::nullopt);

    const struct {
        std::optional<std::string> url;
        std::optional<std::string> appId;
        bool expected;
    } opens[] = {
        {"abc://x", "abc", true},   {"abcd://x", "abc", false}, {"abc:/x", "abc", false},
        {"xabc://x", "abc", false}, {"abc://x", none, false},   {none, "abc", false},
    };
    for (const auto& c : opens) {
        EXPECT_EQ(MoorloApiUtil::isAppOpenUrl(c.url, c.appId), c.expected) << c.url.value_or("(none)");
    }
}

TEST_F(MoorloApiUtilTest, ProbesAndTheMessengerVersion) {
    EXPECT_FALSE(MoorloApiUtil::isMWAppSupportApi());
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "");
    InstallMessenger(true);
    EXPECT_TRUE(MoorloApiUtil::isMWAppSupportApi());
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "1.0");
    // The version pasteboard is only opened, never created.
    EXPECT_FALSE(Platform::Pasteboard::WithName("moorlo_sdk_infomation", false).has_value());

    auto board = Platform::Pasteboard::WithName("moorlo_sdk_infomation", true);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "1.0"); // no content
    board->SetData(MessengerBTest::BytesOf("garbage"), "content");
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "1.0");
    PlistValue info = PlistValue::MakeDictionary();
    info.Set("version", PlistValue::MakeData("2.1"));
    board->SetData(Platform::BinaryPropertyList::Write(info), "content");
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "1.0"); // bytes where text belongs
    info.Set("version", "2.1");
    const auto bytes = Platform::BinaryPropertyList::Write(info);
    board->SetData(bytes, "content");
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "2.1");
    EXPECT_EQ(board->GetData("content"), bytes);
}

TEST_F(MoorloApiUtilTest, AVersionItemNamingOneLargeObjectManyTimesIsRefused) {
    InstallMessenger(true);
    auto board = Platform::Pasteboard::WithName("moorlo_sdk_infomation", true);
    ASSERT_TRUE(board.has_value());
    // Another app's item of a little over 1 MiB: a data object that two keys name reads; named by 64 keys
    // it would build 64 MiB, and the item is refused whole.
    const std::size_t megabyte = std::size_t{1} << 20;
    board->SetData(TestSupport::WriteSharedDataPropertyList(2, megabyte, {{"version", "2.1"}}), "content");
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "2.1");
    board->SetData(TestSupport::WriteSharedDataPropertyList(64, megabyte, {{"version", "2.2"}}), "content");
    EXPECT_EQ(MoorloApiUtil::getSDKVersion(), "1.0");
}

TEST_F(MoorloApiUtilTest, InstalledProbeSurvivesAThrowingUrlLayer) {
    Platform::AppUrl::GetInstance().RegisterApp("other", {"wx1"}, nullptr);
    EXPECT_TRUE(MoorloApiUtil::isAppInstalledWithCatchException(std::string("wx1")));
    EXPECT_FALSE(MoorloApiUtil::isAppInstalledWithCatchException(std::nullopt));
    MoorloApiUtil::SetCanOpenHook([](const std::string&) -> bool { throw std::runtime_error("no answer"); });
    EXPECT_FALSE(MoorloApiUtil::isAppInstalledWithCatchException(std::string("wx1")));
    EXPECT_THROW(MoorloApiUtil::isAppInstalledWithoutCatchException(std::string("wx1")), std::runtime_error);
}

TEST_F(MoorloApiUtilTest, PropertyListCoding) {
    PlistValue list = PlistValue::MakeDictionary();
    list.Set("a", "b");
    const auto data = MoorloApiUtil::dataFromPropertyList(list);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->substr(0, 8), "bplist00");
    EXPECT_TRUE(*MoorloApiUtil::propertyListFromData(data) == list);
    EXPECT_FALSE(MoorloApiUtil::dataFromPropertyList(std::nullopt).has_value());
    EXPECT_FALSE(MoorloApiUtil::propertyListFromData(std::nullopt).has_value());
    EXPECT_FALSE(MoorloApiUtil::propertyListFromData(std::string("bplist00 broken")).has_value());
}

TEST_F(MoorloApiUtilTest, LengthsCountUtf16UnitsAndNumbersReadTheirLeadingInteger) {
    EXPECT_EQ(MoorloApiUtil::utf16Length(""), 0u);
    EXPECT_EQ(MoorloApiUtil::utf16Length("abc"), 3u);
    EXPECT_EQ(MoorloApiUtil::utf16Length("é中"), 2u);
    EXPECT_EQ(MoorloApiUtil::utf16Length("😀"), 2u);
    const struct {
        const char* text;
        std::int32_t value;
    } numbers[] = {{"1010", 1010}, {" -4x", -4}, {"abc", 0}, {"", 0}, {"99999999999", INT32_MAX}, {"+7", 7}};
    for (const auto& c : numbers) {
        EXPECT_EQ(MoorloApiUtil::intValue(c.text), c.value) << c.text;
    }
}

} // namespace
