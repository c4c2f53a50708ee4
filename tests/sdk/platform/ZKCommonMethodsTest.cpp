#include "sdk/platform/AnaDevicesUtil.h"
#include "sdk/platform/NSData_URLEncode.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKUserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

class ZKCommonMethodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
    }
    std::string LogText() const { return TestSupport::TempDir::Read(m_dir.File("zelkit.log")); }

    TestSupport::TempDir m_dir;
};

} // namespace

TEST_F(ZKCommonMethodsTest, UrlQueriesKeepOnlyFullPairs) {
    const struct {
        const char* url;
        nlohmann::json expected;
    } cases[] = {
        {"x://h/p?a=1&b=&=c&d&a=2", {{"a", "2"}}}, {"x://h/p?k=1=2", {{"k", "1=2"}}},
        {"x://h/p", nlohmann::json::object()},     {"?a=1", nlohmann::json::object()},
        {"x://h/p?a=%41#f", {{"a", "%41#f"}}},
    };
    for (const auto& c : cases) {
        const auto dict = ZKCommonMethods::getKeyValueDictinonaryFromUrlString(c.url);
        EXPECT_EQ(dict, c.expected) << c.url;
    }
    EXPECT_TRUE(ZKCommonMethods::getKeyValueDictinonaryFromUrlString("").is_null());
}

TEST_F(ZKCommonMethodsTest, ByteCodecs) {
    const std::string bytes = "a b~";
    EXPECT_EQ(NSData_URLEncode::stringWithoutURLEncoding(bytes), "a+b%7E");
    EXPECT_EQ(NSData_URLEncode::encodeForURL(bytes), "a%2520b%257E");
    EXPECT_EQ(NSData_URLEncode::encodeForOauthBaseString(bytes), "a%2520b~");
    EXPECT_EQ(NSData_URLEncode::dataWithoutURLDecoding("a+b%41%zz%4"), "a bA%zz%4");
    EXPECT_EQ(NSData_URLEncode::toHexString(std::string("\x00\xff\x10", 3)), "00ff10");
    int32_t count = -1;
    auto encoded = FormEncodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), 4, &count);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(std::string(encoded.get()), "a+b%7E");
    EXPECT_EQ(count, 6);
    encoded = FormEncodeBytes(nullptr, 0, &count);
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded[0], '\0');

    const struct {
        const char* text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"a%20b+c", "a b+c"},     {"%C3%A9", "\xC3\xA9"}, {"%C3", std::nullopt},
        {"%FF%FE", std::nullopt}, {"100%", "100%"},       {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZKCommonMethods::replacingCFURLPercentEscapes(c.text), c.decoded) << c.text;
    }
}

TEST_F(ZKCommonMethodsTest, WakeupRecordsRoundTripThroughDictionaries) {
    WakeupRet wakeup;
    wakeup.flag = 3;
    wakeup.platform = 1;
    wakeup.open_id = "o";
    wakeup.media_tag_name = "tag";
    wakeup.messageExt = "ext";
    wakeup.extInfo = {{"k1", "v1"}, {"k:2", "v\n2"}};
    nlohmann::json dict = ZKCommonMethods::getDictFromWakeUpRet(&wakeup);
    EXPECT_EQ(dict["vector_num"], 2);
    EXPECT_TRUE(dict.contains("vec0"));
    EXPECT_TRUE(dict.contains("vec1"));
    // Stored and read back through the user defaults.
    ZKUserDefaults::SetDictionary("WakeupShareData", dict);
    const WakeupRet back =
        ZKCommonMethods::getWakeUpRetFromDict(*ZKUserDefaults::GetDictionary("WakeupShareData"));
    EXPECT_EQ(back.flag, 3);
    EXPECT_EQ(back.platform, 1);
    EXPECT_EQ(back.open_id, "o");
    EXPECT_EQ(back.media_tag_name, "tag");
    EXPECT_EQ(back.messageExt, "ext");
    ASSERT_EQ(back.extInfo.size(), 2u);
    EXPECT_EQ(back.extInfo[1].key, "k:2");
    EXPECT_EQ(back.extInfo[1].value, "v\n2");

    // A count of 3 with one entry missing and one corrupt gives the rest.
    dict["vector_num"] = 4;
    dict["vec2"] = "KVClass1:zz:00";
    const WakeupRet partial = ZKCommonMethods::getWakeUpRetFromDict(dict);
    EXPECT_EQ(partial.extInfo.size(), 2u);
    // Numbers past an int stop at its ends rather than wrapping (4294967297 would give platform 1).
    dict["flag"] = -1e300;
    dict["platform"] = 4294967297LL;
    const WakeupRet wide = ZKCommonMethods::getWakeUpRetFromDict(dict);
    EXPECT_EQ(wide.flag, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(wide.platform, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ZKCommonMethods::getDictFromWakeUpRet(nullptr), nullptr);
    EXPECT_TRUE(ZKCommonMethods::getWakeUpRetFromDict(nullptr).extInfo.empty());

    const auto pairs =
        ZKCommonMethods::getVectorFromDict({{"a", "1"}, {"", "2"}, {"b", 3}, {"c", ""}, {"d", "4"}});
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].key, "a");
    EXPECT_EQ(pairs[1].value, "4");
    for (int type = 0; type <= 5; ++type) {
        static const char* names[] = {nullptr, "text", "image", "video", "link", nullptr};
        const auto name = ZKCommonMethods::getTypeStringWith(type);
        EXPECT_EQ(name.has_value(), names[type] != nullptr) << type;
        if (name) {
            EXPECT_EQ(*name, names[type]);
        }
    }
}

TEST_F(ZKCommonMethodsTest, DeviceGuidAndBackgroundStays) {
    const std::string guid = ZKCommonMethods::stringWithUUID();
    ASSERT_EQ(guid.size(), 36u);
    for (char c : guid) {
        EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) ||
                    std::isupper(static_cast<unsigned char>(c)))
            << guid;
    }
    EXPECT_EQ(ZKCommonMethods::stringWithUUID(), guid);
    EXPECT_EQ(*ZKUserDefaults::GetText("guidString"), guid);

    Platform::AppInfo::GetInstance().SetValue("CFBundleShortVersionString", "1.2.3");
    // A phone's screen: 375 x 667 points, 2 pixels a point.
    Platform::ScreenFacts::GetInstance().SetBounds(375, 667);
    Platform::ScreenFacts::GetInstance().SetScale(2.0);
    nlohmann::json info = ZKCommonMethods::getDeviceInfo();
    EXPECT_EQ(info["mid"], guid);
    EXPECT_EQ(info["osSystem"], "ios");
    EXPECT_EQ(info["appVersion"], "1.2.3");
    EXPECT_EQ(info["deviceResolution"], "750*1334");
    EXPECT_FALSE(info.contains("isFromBackground"));

    ZKCommonMethods::registerBackgroundEvent();
    const struct {
        double stay;
        bool keptByForeground;
        bool reported;
    } cases[] = {{601, true, true}, {600, true, false}, {599, false, false}};
    for (const auto& c : cases) {
        Platform::WallClock::SetTestTime(1000000);
        Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kDidEnterBackgroundNotification);
        Platform::WallClock::SetTestTime(1000000 + c.stay);
        Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kWillEnterForegroundNotification);
        EXPECT_EQ(ZKUserDefaults::GetText("backgroundTime").has_value(), c.keptByForeground) << c.stay;
        info = ZKCommonMethods::getDeviceInfo();
        EXPECT_EQ(info.contains("isFromBackground"), c.reported) << c.stay;
        if (c.reported) {
            EXPECT_EQ(info["pausedTime"], 601);
            EXPECT_EQ(info["backgroundTime"], 1000000);
            EXPECT_EQ(info["currentTime"], 1000601);
        }
        EXPECT_EQ(ZKUserDefaults::GetInteger("backgroundTime", -1), 0);
    }
}

TEST_F(ZKCommonMethodsTest, SwitchesFromInfoAndAdConfiguration) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    EXPECT_FALSE(ZKCommonMethods::getNoticedFromInfo());
    EXPECT_NE(LogText().find("# 公告未配置"), std::string::npos);
    EXPECT_EQ(ZKCommonMethods::getNoticeTimeFromInfo(), 0);
    EXPECT_NE(LogText().find("没有在info里面配置拉取公告时间"), std::string::npos);
    EXPECT_TRUE(ZKCommonMethods::shouldStartAutoRefreshJob());
    info.SetValue("AutoRefreshToken", "false");
    EXPECT_FALSE(ZKCommonMethods::shouldStartAutoRefreshJob());
    info.SetValue("NeedNotice", "YES");
    info.SetValue("NoticeTime", "120");
    EXPECT_TRUE(ZKCommonMethods::getNoticedFromInfo());
    EXPECT_EQ(ZKCommonMethods::getNoticeTimeFromInfo(), 120);

    EXPECT_EQ(ZKCommonMethods::getAdTimeFromInfo(), 900);
    EXPECT_FALSE(ZKCommonMethods::shouldUpdateAdOrNot());
    Platform::PlistValue config = Platform::PlistValue::MakeDictionary();
    config.Set("AdDataJobInternal", Platform::PlistValue(int64_t{0}));
    config.Set("NeedUpdateAd", Platform::PlistValue(true));
    m_dir.Write("ZKPlatformResources.bundle/AdvertisementResources/.keep", "");
    ASSERT_TRUE(Platform::PropertyList::WriteFile(
        m_dir.File("ZKPlatformResources.bundle/AdvertisementResources/AdvertisementConfig.plist"), config));
    EXPECT_EQ(ZKCommonMethods::getAdTimeFromInfo(), 900);
    EXPECT_TRUE(ZKCommonMethods::shouldUpdateAdOrNot());
    config.Set("AdDataJobInternal", Platform::PlistValue(int64_t{60}));
    ASSERT_TRUE(Platform::PropertyList::WriteFile(
        m_dir.File("ZKPlatformResources.bundle/AdvertisementResources/AdvertisementConfig.plist"), config));
    EXPECT_EQ(ZKCommonMethods::getAdTimeFromInfo(), 60);
    // A real interval past the clock stops at its end: the job never comes round.
    config.Set("AdDataJobInternal", Platform::PlistValue(1e300));
    ASSERT_TRUE(Platform::PropertyList::WriteFile(
        m_dir.File("ZKPlatformResources.bundle/AdvertisementResources/AdvertisementConfig.plist"), config));
    EXPECT_EQ(ZKCommonMethods::getAdTimeFromInfo(), std::numeric_limits<int64_t>::max());

    const struct {
        const char* orientations;
        int64_t dir;
    } dirs[] = {{"UIInterfaceOrientationPortrait", 1},
                {"UIInterfaceOrientationLandscapeLeft,UIInterfaceOrientationLandscapeRight", 2},
                {"UIInterfaceOrientationPortrait UIInterfaceOrientationLandscapeRight", 0},
                {"", 0}};
    for (const auto& c : dirs) {
        info.SetValue("UISupportedInterfaceOrientations", c.orientations);
        EXPECT_EQ(ZKCommonMethods::getScreenDir(), c.dir) << c.orientations;
    }

    const struct {
        const char* machine;
        const char* model;
    } models[] = {
        {"iPhone6,1", "iPhone5S"}, {"x86_64", "Simulator"}, {"i386", "Simulator"}, {"Pixel9", "Pixel9"}};
    for (const auto& c : models) {
        AnaDevicesUtil::SetMachineName(c.machine);
        EXPECT_EQ(ZKCommonMethods::getCurrentDeviceModel(), c.model);
    }
}

TEST_F(ZKCommonMethodsTest, PushAppIdsAndReports) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    EXPECT_EQ(ZKCommonMethods::getPushReqAppID(""), "");
    // The login back-ends read their app ids when they are made.
    info.SetValue("MWAppID", "B");
    ZKInterfaceImpl::ResetInstance();
    EXPECT_EQ(ZKCommonMethods::getPushReqAppID(""), "B");
    info.SetValue("PeltaAppID", "A");
    ZKInterfaceImpl::ResetInstance();
    EXPECT_EQ(ZKCommonMethods::getPushReqAppID(""), "A|B");

    ZKCommonMethods::reportNoticeEvent(1, "m1");
    ZKCommonMethods::reportAdEvent(2, "ad");
    ZKCommonMethods::reportAdEvent(2, nullptr);
    const auto& actions = AnalyticsInterface::GetUserActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].name, "ZELKIT_NOTICE_1");
    EXPECT_EQ(actions[0].params.at("messageId"), "m1");
    EXPECT_EQ(actions[0].params.at("accountType"), "0");
    EXPECT_EQ(actions[0].params.at("openid"), "");
    EXPECT_EQ(actions[1].name, "ZELKIT_AD_2");
    EXPECT_EQ(actions[1].params.at("adType"), "0");
    EXPECT_TRUE(actions[1].direct);
    EXPECT_NE(LogText().find("# adId is nil"), std::string::npos);
}

TEST_F(ZKCommonMethodsTest, DeviceFacts) {
    // An interface-less answer is "unknown"; injected cellular links give the carrier and the link kind.
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    EXPECT_EQ(AnaDevicesUtil::getAPN(), "unknown");
    const struct {
        const char* carrier;
        bool transient;
        const char* apn;
    } cases[] = {{"", false, "unkown;3G"}, {"", true, "unkown;2G"}, {"Tele Co", false, "Tele%20Co;3G"}};
    for (const auto& c : cases) {
        AnaDevicesUtil::SetCellularFacts(AnaDevicesUtil::CellularFacts{c.carrier, c.transient});
        EXPECT_EQ(AnaDevicesUtil::getAPN(), c.apn);
    }
    AnaDevicesUtil::SetCellularFacts(std::nullopt);
    if (AnaDevicesUtil::localWiFiIPAddress()) {
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
        EXPECT_EQ(AnaDevicesUtil::getAPN(), "WiFi");
    }

    Platform::ScreenFacts::GetInstance().SetBounds(375, 667);
    Platform::ScreenFacts::GetInstance().SetScale(2.9);
    EXPECT_EQ(AnaDevicesUtil::getRosultion(), "750*1334");
    AnaDevicesUtil::SetTotalSpaceOverride(-1.0f);
    EXPECT_EQ(AnaDevicesUtil::getRomSize(), 0);
    AnaDevicesUtil::SetTotalSpaceOverride(std::nullopt);
    EXPECT_GT(AnaDevicesUtil::getTotalSpace(), 0.0f);
    EXPECT_GT(AnaDevicesUtil::getRamSize(), 0);

    nlohmann::json params = AnaDevicesUtil::createAppLaunchEventParam("");
    EXPECT_FALSE(params.contains("A8"));
    EXPECT_FALSE(params.contains("A20"));
    EXPECT_FALSE(params.contains("A23"));
    EXPECT_EQ(params["A9"], "Apple");
    Platform::AppInfo::GetInstance().SetValue("CHANNEL_VISTRO", "77");
    AnaDevicesUtil::SetWifiBssid(0xa1b2c3);
    params = AnaDevicesUtil::createAppLaunchEventParam("me");
    EXPECT_EQ(params["A8"], "me");
    EXPECT_EQ(params["A20"], "0xa1b2c3");
    EXPECT_EQ(params["A23"], "77");
}

namespace {

// The first up, non-loopback interface with an IPv4 address and its link address as the kernel lists it
// under /sys, or empty texts.
std::pair<std::string, std::string> WlanInterfaceFromSys() {
    ifaddrs* list = nullptr;
    std::string name;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
            if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
                (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0) {
                name = entry->ifa_name;
                break;
            }
        }
        freeifaddrs(list);
    }
    std::string address =
        name.empty() ? "" : TestSupport::TempDir::Read("/sys/class/net/" + name + "/address");
    address = address.substr(0, address.find('\n'));
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return {name, address};
}

} // namespace

TEST_F(ZKCommonMethodsTest, LinkAddressesAndTheCpuTypeComeFromTheSystem) {
    const auto [wlan, expected] = WlanInterfaceFromSys();
    testing::internal::CaptureStdout();
    const std::optional<std::string> mac = AnaDevicesUtil::localWiFiMac();
    const std::optional<std::string> loopback = AnaDevicesUtil::linkAddressOf("lo");
    const std::optional<std::string> missing = AnaDevicesUtil::linkAddressOf("nosuchif0");
    const std::string printed = testing::internal::GetCapturedStdout();
    if (!wlan.empty()) {
        // An interface without a link address of six bytes (a tunnel) has none to give.
        EXPECT_EQ(mac, expected.size() == 17 ? std::optional<std::string>(expected) : std::nullopt) << wlan;
    }
    if (mac) {
        EXPECT_EQ(AnaDevicesUtil::createAppLaunchEventParam("")["A6"], *mac);
    }
    EXPECT_EQ(loopback, std::optional<std::string>("00:00:00:00:00:00"));
    EXPECT_FALSE(missing.has_value());
    EXPECT_EQ(printed, wlan.empty() ? "Error: if_nametoindex error/nError: if_nametoindex error/n"
                                    : "Error: if_nametoindex error/n");

    const struct {
        const char* machine;
        std::optional<std::string> cpu;
    } cpus[] = {{"x86_64", "16777223-3"},
                {"i686", "7-3"},
                {"aarch64", "16777228-0"},
                {"armv7l", "12-9"},
                {"riscv64", std::nullopt}};
    for (const auto& c : cpus) {
        AnaDevicesUtil::SetMachineName(c.machine);
        EXPECT_EQ(AnaDevicesUtil::getCpuTypeStr(), c.cpu) << c.machine;
    }
    AnaDevicesUtil::SetMachineName("x86_64");
    EXPECT_EQ(AnaDevicesUtil::createAppLaunchEventParam("")["A16"], "16777223-3");
}

TEST_F(ZKCommonMethodsTest, UnreadableReachabilityFlagsLeaveTheLastOnes) {
    AnaDevicesUtil::SetCellularFacts(AnaDevicesUtil::CellularFacts{"Tele Co", true});
    EXPECT_TRUE(AnaDevicesUtil::is2G());
    AnaDevicesUtil::SetCellularFacts(std::nullopt);
    AnaDevicesUtil::SetFlagsUnreadable(true);
    testing::internal::CaptureStdout();
    const bool wwan = AnaDevicesUtil::activeWWAN();
    const bool slow = AnaDevicesUtil::is2G();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(wwan);
    EXPECT_TRUE(slow);
    EXPECT_EQ(printed, "Error. Could not recover flags\nError. Could not recover flags\n");
    // Read again, the kernel's answer replaces them.
    AnaDevicesUtil::SetFlagsUnreadable(false);
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    EXPECT_FALSE(AnaDevicesUtil::networkAvaliable());
    AnaDevicesUtil::SetFlagsUnreadable(true);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(AnaDevicesUtil::activeWWAN());
    testing::internal::GetCapturedStdout();
}

TEST_F(ZKCommonMethodsTest, SignedQueriesAndNoticeUrl) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    Platform::WallClock::SetTestTime(1700000000.7);
    info.SetValue("MWAppKey", "mwkey");
    info.SetValue("MWAppID", "mwid");
    const std::string sig = OpenApiCommon::md5HexDigest("mwkey1700000000");
    EXPECT_EQ(OpenApiCommon::md5HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    const struct {
        const char* url;
        int platform;
        const char* algorithm;
        std::optional<std::string> expected;
    } cases[] = {
        {"https://s/p", 1, "",
         "https://s/p?appid=mwid&version=2.3.4i&timestamp=1700000000&sig=" + sig +
             "&encode=1&algorithm=v1&user-agent=ios_sdk"},
        {"https://s/p?x=1", 1, "v2",
         "https://s/p?x=1&appid=mwid&version=2.3.4i&timestamp=1700000000&sig=" + sig +
             "&encode=1&algorithm=v2&user-agent=ios_sdk"},
        // The guest signs with messenger B's key when messenger A has none.
        {"https://s/p", 5, "",
         "https://s/p?appid=G_mwid&version=2.3.4i&timestamp=1700000000&sig=" + sig +
             "&encode=1&algorithm=v1&user-agent=ios_sdk"},
        {"https://s/p", 0, "", std::nullopt},
        {"https://s/p", 2, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenApiCommon::getCommonUrlStringByUrl(c.url, c.platform, c.algorithm), c.expected)
            << c.url;
    }

    // The keys are settings: the defaults, unless the Info names others, unless the app sets them.
    EXPECT_EQ(OpenApiCommon::GetNoticeKey(), OpenApiCommon::kDefaultNoticeKey);
    EXPECT_EQ(OpenApiCommon::GetBodyKey(), OpenApiCommon::kDefaultBodyKey);
    info.SetValue(OpenApiCommon::kNoticeKeyInfoKey, "infonoticekey");
    info.SetValue(OpenApiCommon::kBodyKeyInfoKey, "infobodykey");
    EXPECT_EQ(OpenApiCommon::GetNoticeKey(), "infonoticekey");
    EXPECT_EQ(OpenApiCommon::GetBodyKey(), "infobodykey");
    OpenApiCommon::SetBodyKey(OpenApiCommon::kDefaultBodyKey);
    EXPECT_EQ(OpenApiCommon::GetBodyKey(), OpenApiCommon::kDefaultBodyKey);
    OpenApiCommon::SetNoticeKey("noticekeynoticeke");
    EXPECT_FALSE(OpenApiCommon::createZELKITPushUrlByAction(OpenApiCommon::kNoticeAppId,
                                                            OpenApiCommon::GetNoticeKey()));
    info.SetValue("ZELKIT_URL", "http://plain.example");
    EXPECT_FALSE(OpenApiCommon::createUrlByAction("/x", 1).has_value());
    info.SetValue("ZELKIT_URL", "https://zk.example");
    EXPECT_EQ(
        *OpenApiCommon::createZELKITPushUrlByAction(OpenApiCommon::kNoticeAppId,
                                                    OpenApiCommon::GetNoticeKey()),
        "https://zk.example/notice/gather_data/?appid=wsbcau869374&version=2.3.4i&timestamp=1700000000&sig=" +
            OpenApiCommon::md5HexDigest("noticekeynoticeke1700000000") + "&encode=1&noticeVersion=190");
    EXPECT_FALSE(OpenApiCommon::createZELKITPushUrlByAction(std::nullopt, "k").has_value());

    const struct {
        int platform;
        const char* text;
    } plats[] = {{0, ""}, {1, "1"}, {2, "2"}, {5, "3"}, {7, "1"}};
    for (const auto& c : plats) {
        EXPECT_EQ(OpenApiCommon::getPlatStrByType(c.platform), c.text);
    }
    // A short key is zero-padded rather than read past its end.
    const auto body = OpenApiCommon::cryptData("{\"a\":1}", "short");
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->size(), 24u);
    EXPECT_FALSE(OpenApiCommon::cryptData("x", "").has_value());
    EXPECT_EQ(*OpenApiCommon::decryptData(*OpenApiCommon::cryptData("{\"a\":1}")), "{\"a\":1}");
}
