#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kPayEndNotice = "com.quenmar.corra.iap.totalpaymentend";

class PaySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetLibraryFolder(dir.Path());
        RZGlobalInfoManager::singleton().SetHosts("rel.pay.test", "hk.pay.test",
                                                  "https://sandbox.pay.test:8443", "10.0.0.9");
    }
    RZGlobalInfoManager& Session() { return RZGlobalInfoManager::singleton(); }
    TestSupport::TempDir dir;
};

TEST_F(PaySettingsTest, ANewSessionStartsFromItsDefaults) {
    const RZGlobalInfoManager& session = Session();
    EXPECT_EQ(session.Version, "1.3.7a");
    EXPECT_EQ(session.local, "local");
    EXPECT_EQ(session.AppKavobillVid, "zochu_jgoy");
    EXPECT_EQ(session.ZoneId, "1");
    EXPECT_EQ(session.SaveTime, "0");
    EXPECT_EQ(session.RecordNumber, 10);
    EXPECT_EQ(session.networkType, "0");
    EXPECT_EQ(session.quantity, 0);
    EXPECT_FALSE(session.IsPrintLog);
    EXPECT_TRUE(session.OrderAndDistUrl().empty());
    EXPECT_FALSE(RZGlobalInfoManager::SecureOrderFlag());
}

TEST_F(PaySettingsTest, EndpointsFollowEnvironmentRegionAndOfferAlwaysOverHttps) {
    struct Case {
        const char* env;
        const char* region;
        bool secure;
        const char* order;
        const char* reportRecord;
        const char* changeKey;
        const char* report;
    };
    const Case cases[] = {
        {"release", "hongkong", false, "https://hk.pay.test/v1/r/OFF/iap_proc",
         "https://hk.pay.test/v1/800/OFF/mobile_standalong_proc",
         "https://hk.pay.test/v1/r/OFF/mobile_get_key", "https://hk.pay.test/v1/800/OFF/log_data"},
        {"release", "hongkong", true, "https://hk.pay.test/v1/r/OFF/iap_proc",
         "https://hk.pay.test/v1/800/OFF/mobile_standalong_proc",
         "https://hk.pay.test/v1/r/OFF/mobile_get_key", "https://hk.pay.test/v1/800/OFF/log_data"},
        {"release", "local", false, "https://rel.pay.test/v1/r/OFF/iap_proc",
         "https://rel.pay.test/v1/800/OFF/mobile_standalong_proc",
         "https://rel.pay.test/v1/r/OFF/mobile_get_key", "https://rel.pay.test/v1/800/OFF/log_data"},
        {"test", "hongkong", false, "https://sandbox.pay.test:8443/v1/r/OFF/iap_proc",
         "https://sandbox.pay.test:8443/v1/r/OFF/mobile_standalong_proc",
         "https://sandbox.pay.test:8443/v1/r/OFF/mobile_get_key",
         "https://sandbox.pay.test:8443/v1/r/OFF/log_data"},
        {"dev", "local", true, "https://10.0.0.9/v1/r/OFF/iap_proc",
         "https://10.0.0.9/v1/r/OFF/mobile_standalong_proc", "https://10.0.0.9/v1/r/OFF/mobile_get_key",
         "https://10.0.0.9/v1/r/OFF/log_data"},
    };
    for (const Case& c : cases) {
        RZGlobalInfoManager::ResetInstance();
        SetUp();
        RZGlobalInfoManager& session = Session();
        RZGlobalInfoManager::SetSecureOrderFlag(c.secure);
        session.setLocal(c.region);
        session.setCurrentSetting(c.env);
        EXPECT_TRUE(session.OrderAndDistUrl().empty()) << c.env << ": no offer id yet";
        session.setOfferID("OFF");
        const std::string label = std::string(c.env) + " " + c.region;
        EXPECT_EQ(session.OrderAndDistUrl(), c.order) << label;
        EXPECT_EQ(session.GetUsernameUrl(), c.order) << label;
        EXPECT_EQ(session.ReportRecordUrl(), c.reportRecord) << label;
        EXPECT_EQ(session.ChangeKeyUrl(), c.changeKey) << label;
        EXPECT_EQ(session.ReportUrl(), c.report) << label;
        const std::string base = std::string(c.changeKey).substr(0, std::string(c.changeKey).size() - 14);
        EXPECT_EQ(session.CheckUrl(), base + "iap_reprovide") << label;
        EXPECT_EQ(session.RequestMpUrl(), base + "mobile_mp_info") << label;
        EXPECT_EQ(session.GetConfigUrl(), base + "mobile_get_config") << label;
    }
}

TEST_F(PaySettingsTest, OnlyEnvironmentAndOfferRebuildTheEndpoints) {
    RZGlobalInfoManager& session = Session();
    session.setOfferID("OFF");
    EXPECT_TRUE(session.OrderAndDistUrl().empty()) << "no environment yet";
    session.setCurrentSetting("release");
    const std::string local = "https://rel.pay.test/v1/r/OFF/iap_proc";
    ASSERT_EQ(session.OrderAndDistUrl(), local);

    session.setLocal("hongkong");
    EXPECT_EQ(session.OrderAndDistUrl(), local) << "the region waits for the next rebuild";
    session.setCurrentSetting("Release");
    EXPECT_EQ(session.OrderAndDistUrl(), local) << "an unknown environment keeps the endpoints";
    RZGlobalInfoManager::SetSecureOrderFlag(true);
    session.creatUrlByOfferid();
    EXPECT_EQ(session.OrderAndDistUrl(), local) << "a rebuild under an unknown environment changes nothing";
    session.setCurrentSetting("release");
    EXPECT_EQ(session.OrderAndDistUrl(), "https://hk.pay.test/v1/r/OFF/iap_proc");
    EXPECT_EQ(session.H5Host(), "rel.pay.test");
    session.setCurrentSetting("dev");
    EXPECT_EQ(session.H5Host(), "sandbox.pay.test:8443");
}

TEST_F(PaySettingsTest, ExtraInfoCarriesOnlyTheFiveKeysWithNonEmptyValuesEncodedOnce) {
    struct Case {
        std::map<std::string, std::string> extra;
        const char* expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"app_extra", "a b&c"}, {"unknown", "x"}}, "&app_extra=a%20b%26c"},
        {{{"app_reserve_1", ""}, {"", "x"}}, ""},
        {{{"app_define_info", "d"}, {"app_reserve_2", "2"}, {"app_reserve_3", "3/4"}},
         "&app_define_info=d&app_reserve_2=2&app_reserve_3=3%2F4"},
    };
    for (const Case& c : cases) {
        Session().dictExtra = c.extra;
        EXPECT_EQ(Session().getExtraInfoString(), c.expected);
    }
    for (const char* key :
         {"app_define_info", "app_extra", "app_reserve_1", "app_reserve_2", "app_reserve_3"}) {
        EXPECT_TRUE(RZGlobalInfoManager::isKeyAllowed(key)) << key;
    }
    for (const char* key : {"", "app_reserve_4", "APP_EXTRA", "app_extra "}) {
        EXPECT_FALSE(RZGlobalInfoManager::isKeyAllowed(key)) << key;
    }
}

TEST_F(PaySettingsTest, ResetClearsThePurchaseAndKeepsSessionEndpointsAndNetwork) {
    RZGlobalInfoManager& session = Session();
    session.setCurrentSetting("test");
    session.setOfferID("OFF");
    session.OpenId = "open";
    session.productID = "gem";
    session.amt = "6";
    session.quantity = 3;
    session.ZoneId = "7";
    session.SaveTime = "20";
    session.RecordNumber = 4;
    session.Currtime = "now";
    session.Mall_url = "/mall";
    session.Result_url = "/result";
    session.otherPath = "/other";
    session.serviceCode = "GEM";
    session.serviceType = "gem";
    session.IsFristFlag = 1;
    Platform::UIViewController presenter;
    session.parentVc = &presenter;
    session.dictExtra = {{"app_extra", "x"}};
    session.networkType = "4";
    session.Info = std::make_shared<RequestInfo>();
    const std::string order = session.OrderAndDistUrl();

    session.reset();
    for (const std::string* cleared :
         {&session.productID, &session.amt, &session.ZoneId, &session.SaveTime, &session.Currtime,
          &session.Mall_url, &session.Result_url, &session.otherPath, &session.serviceCode,
          &session.serviceType, &session.local}) {
        EXPECT_TRUE(cleared->empty()) << *cleared;
    }
    EXPECT_EQ(session.quantity, 0);
    EXPECT_EQ(session.RecordNumber, 0);
    EXPECT_EQ(session.parentVc, nullptr);
    EXPECT_EQ(session.Info, nullptr);
    EXPECT_TRUE(session.dictExtra.empty());
    EXPECT_EQ(session.OpenId, "open");
    EXPECT_EQ(session.IsFristFlag, 1);
    EXPECT_EQ(session.networkType, "4");
    EXPECT_EQ(session.OrderAndDistUrl(), order);
}

TEST_F(PaySettingsTest, TheNetworkTypeChangesOnlyWithTheMonitorsNotice) {
    Platform::Reachability& reachability = Platform::Reachability::GetInstance();
    reachability.SetRoutedForTesting(true);
    TestSupport::PumpMainQueueIdle();
    Session();
    EXPECT_EQ(Session().networkType, "0") << "nothing is read at creation";
    struct Step {
        bool routed;
        const char* code;
    };
    for (const Step& step : {Step{false, "0"}, Step{true, "4"}, Step{false, "0"}}) {
        reachability.SetRoutedForTesting(step.routed);
        reachability.PostChangeForTesting();
        TestSupport::PumpMainQueueIdle();
        EXPECT_EQ(Session().networkType, step.code) << step.routed;
    }
    // Another notice name changes nothing.
    Session().networkType = "x";
    Session().reachabilityChanged("somethingElse");
    TestSupport::PumpMainQueueIdle();
    EXPECT_EQ(Session().networkType, "x");
}

class PayCounterTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::AppFolders::GetInstance().SetLibraryFolder(dir.Path()); }
    std::string File() const { return dir.File("RZCfgInfo.plist"); }
    int64_t Stored(const std::string& offer, const std::string& open) const {
        const auto table = Platform::PropertyList::ReadFile(File());
        if (!table) {
            return -1;
        }
        const Platform::PlistValue* o = table->Find(offer);
        const Platform::PlistValue* u = o != nullptr ? o->Find(open) : nullptr;
        const Platform::PlistValue* n = u != nullptr ? u->Find("logCount") : nullptr;
        return n != nullptr ? n->GetInteger() : -1;
    }
    TestSupport::TempDir dir;
};

TEST_F(PayCounterTest, EachUserKeepsACounterInTheFileSavedWhenAFlowEnds) {
    EXPECT_EQ(RZConfigManager::PersistencePath("Cfg"), File());
    RZConfigManager& config = RZConfigManager::sharedInstance();
    config.loadByOfferId("OFF", "alice");
    EXPECT_EQ(config.logCountIncredment(), 0u);
    EXPECT_EQ(config.logCountIncredment(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File()));
    Platform::NotificationCenter::GetDefault().Post(kPayEndNotice);
    EXPECT_EQ(Stored("OFF", "alice"), 2);

    // Another user starts at 0; the file keeps both after the save.
    config.loadByOfferId("OFF", "bob");
    EXPECT_EQ(config.logCountIncredment(), 0u);
    config.save();
    EXPECT_EQ(Stored("OFF", "alice"), 2);
    EXPECT_EQ(Stored("OFF", "bob"), 1);

    // An empty id keeps the user of the moment.
    config.loadByOfferId("", "alice");
    config.loadByOfferId("OFF", "");
    EXPECT_EQ(config.OpenId(), "bob");
    EXPECT_EQ(config.logCountIncredment(), 1u);

    // After a restart the counter goes on from the file.
    RZConfigManager::ResetInstance();
    RZConfigManager::sharedInstance().loadByOfferId("OFF", "alice");
    EXPECT_EQ(RZConfigManager::sharedInstance().logCountIncredment(), 2u);
}

TEST_F(PayCounterTest, TheCounterWrapsAndAnUnreadableFileIsDeleted) {
    Platform::PlistValue table = Platform::PlistValue::MakeDictionary();
    Platform::PlistValue user = Platform::PlistValue::MakeDictionary();
    user.Set("logCount", Platform::PlistValue(int64_t{99999}));
    Platform::PlistValue offer = Platform::PlistValue::MakeDictionary();
    offer.Set("alice", user);
    table.Set("OFF", offer);
    ASSERT_TRUE(Platform::PropertyList::WriteFile(File(), table));
    RZConfigManager& config = RZConfigManager::sharedInstance();
    config.loadByOfferId("OFF", "alice");
    EXPECT_EQ(config.logCountIncredment(), 99999u);
    EXPECT_EQ(config.logCountIncredment(), 0u);
    config.logCountIncredment();

    std::ofstream(File(), std::ios::trunc) << "<plist><dict><key>OFF";
    config.loadByOfferId("OFF", "alice");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(config.logCountIncredment(), 0u);
    config.save();
    EXPECT_EQ(Stored("OFF", "alice"), 1);
}

} // namespace
