/*
 * Runs LocationManager and OpenApiHttp against a loopback server and a location service whose
 * position the test sets, and checks what the observer hears and what the server receives. A test
 * logs in, sets or withholds a position, starts a request and pumps the main queue until the
 * outcome shows up. One observer callback carries the position or the failure of a nearby lookup,
 * the other the outcome of a nearby query or the failure of an upload. The service, the platform
 * object and the user defaults are shared instances, so the fixture points them at its own folder,
 * server and observer.
 */
#include "sdk/platform/LocationManager.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/HttpRequest.h"
#include "platform/location/LocationService.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TempDir.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

class LocationRecordingObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet&) override {}
    void OnShareNotify(ShareRet&) override {}
    void OnWakeupNotify(WakeupRet&) override {}
    void OnRelationNotify(RelationRet& ret) override { relations.push_back(ret); }
    void OnLocationNotify(RelationRet& ret) override { locations.push_back(ret); }
    // The entry is stored before the hook runs, so a hook that starts more work already finds this
    // answer counted in got.
    void OnLocationGotNotify(LocationRet& ret) override {
        got.push_back(ret);
        if (onGot) {
            onGot();
        }
    }
    void OnFeedbackNotify(int, const std::string&) override {}
    std::string OnCrashExtMessageNotify() override { return ""; }

    std::vector<RelationRet> relations;
    std::vector<RelationRet> locations;
    std::vector<LocationRet> got;
    std::function<void()> onGot;
};

class LocationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        // m_server presents a certificate from the shared test authority, so requests to it pass
        // the TLS check only once that authority's file is the default one.
        Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("ZELKIT_URL", m_server.GetBaseUrl());
        info.SetValue("MWAppKey", "mwkey");
        info.SetValue("MWAppID", "mwid");
        ZKPlatform::GetInstance()->ZKSetObserver(&m_observer);
    }
    // The platform object outlives the fixture and was given the address of m_observer, so the
    // observer is detached before that member is destroyed.
    void TearDown() override { ZKPlatform::GetInstance()->ZKSetObserver(nullptr); }

    void LogIn(std::vector<TokenRet> tokens) {
        LoginRet record;
        record.platform = 1;
        record.open_id = "mw-open";
        record.token = std::move(tokens);
        ZKAuthRecord::SaveLoginRecord(record);
        ZKPlatform::GetInstance()->SetCurrentPlatform(1);
    }
    // Gives the newest body sent to the path, decrypted and parsed. No request or a failed
    // decryption gives a JSON null, and text that does not parse gives a discarded value, since
    // parse is told not to throw. Callers check is_object() before they read fields, which rules
    // out all three.
    nlohmann::json LastBody(const std::string& path) {
        const auto requests = m_server.GetRequests(path);
        if (requests.empty()) {
            return nullptr;
        }
        const std::string& body = requests.back().body;
        std::string out(body.size(), '\0');
        // The length goes in as the size of the output buffer and comes back as the size of the
        // plain text. Padding makes the plain text shorter than the body, hence the resize before
        // parsing.
        int32_t length = static_cast<int32_t>(body.size());
        if (!TeaDecryptPadded(reinterpret_cast<const uint8_t*>(body.data()),
                              static_cast<uint32_t>(body.size()),
                              reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                              reinterpret_cast<uint8_t*>(out.data()), &length)) {
            return nullptr;
        }
        out.resize(static_cast<size_t>(length));
        return nlohmann::json::parse(out, nullptr, false);
    }

    TestSupport::TempDir m_dir;
    TestSupport::LoopbackHttpServer m_server{TestSupport::TestCertificateAuthority::Shared()};
    LocationRecordingObserver m_observer;
};

} // namespace

TEST_F(LocationManagerTest, UploadReportsThePositionBeforeSendingIt) {
    LogIn({{3, "access", 4000000000LL}});
    // Both numbers are exact in binary (63/2 and 485/4), so the doubles and their JSON text can be
    // compared without a tolerance.
    Platform::LocationService::GetInstance().SetPosition(31.5, 121.25);
    LocationManager::sharedInstance().setLocation();
    EXPECT_TRUE(m_observer.got.empty()); // the answer comes on a later turn
    // Pumping stops once the first request has arrived, so an entry in got at that point shows
    // that the position was reported no later than the upload.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return m_server.GetRequests().size() >= 1; }));
    ASSERT_EQ(m_observer.got.size(), 1u);
    EXPECT_EQ(m_observer.got[0].flag, 0);
    EXPECT_EQ(m_observer.got[0].latitude, 31.5);
    EXPECT_EQ(m_observer.got[0].longitude, 121.25);
    nlohmann::json body = LastBody("/relation/set_location/");
    ASSERT_TRUE(body.is_object());
    // The position travels as JSON text inside a string field, not as a nested object, so key
    // order and spacing count in this comparison.
    EXPECT_EQ(body["locInfo"], R"({"location":{"latitude":31.5,"longitude":121.25}})");
    EXPECT_EQ(body["openid"], "mw-open");
    EXPECT_FALSE(body.contains("accessToken"));
    EXPECT_FALSE(LocationManager::sharedInstance().IsLooking());
}

// A lookup started right after an answer, before the answered locator is gone, is answered as well: the
// old locator does not stop the service under the new one.
TEST_F(LocationManagerTest, ALookupStartedRightAfterAnAnswerIsAnswered) {
    LogIn({{3, "access", 4000000000LL}});
    Platform::LocationService::GetInstance().SetPosition(31.5, 121.25);
    m_observer.onGot = [this] {
        // The hook clears itself first, so the second answer does not start a third lookup and got
        // stops at two entries.
        m_observer.onGot = nullptr;
        Platform::MainQueue::GetInstance().Post([] { LocationManager::sharedInstance().setLocation(); });
    };
    LocationManager::sharedInstance().setLocation();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return m_observer.got.size() == 2; }, 5.0));
    TestSupport::PumpMainQueueIdle();
    EXPECT_FALSE(LocationManager::sharedInstance().IsLooking());
    EXPECT_FALSE(Platform::LocationService::GetInstance().IsUpdating())
        << "the last locator stops the service";
}

TEST_F(LocationManagerTest, NearbyTextCarriesOnlyAnAccessToken) {
    // The first number of a token is its type: type 3 is the access token and must reach the
    // server, while a login holding only a type 5 refresh token must send no access_token key.
    const struct {
        std::vector<TokenRet> tokens;
        bool hasToken;
    } cases[] = {{{{3, "mwaccess", 4000000000LL}}, true}, {{{5, "refresh", 4000000000LL}}, false}};
    Platform::LocationService::GetInstance().SetPosition(1.0, 2.0);
    for (const auto& c : cases) {
        // LastBody takes the newest request and the wait below accepts any, so the log of the
        // previous case has to go first.
        m_server.ClearRequestLog();
        LogIn(c.tokens);
        LocationManager::sharedInstance().getNearbyPersons();
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil(
            [&] { return !m_server.GetRequests("/relation/nearby/").empty(); }));
        nlohmann::json body = LastBody("/relation/nearby/");
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body["pf"], "opendock_ios");
        EXPECT_EQ(body["platform"], "1");
        // The location field is itself JSON text and needs a second parse.
        nlohmann::json text = nlohmann::json::parse(body["location"].get<std::string>());
        EXPECT_EQ(text["version"], "0.1.0");
        EXPECT_EQ(text["address"], 1);
        EXPECT_EQ(text["source"], 12345);
        EXPECT_EQ(text.contains("access_token"), c.hasToken);
        EXPECT_FALSE(LocationManager::sharedInstance().isNearBy); // back to upload mode
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !m_observer.locations.empty(); }));
        m_observer.locations.clear();
    }
    // A non-dictionary reply is a location failure.
    EXPECT_TRUE(m_observer.got.empty());
}

TEST_F(LocationManagerTest, ServicesOffAndMissingPositions) {
    LogIn({{3, "access", 4000000000LL}});
    // With services off both calls fail before they return, so nothing is pumped here. The nearby
    // failure arrives in got with flag -5, the upload failure in locations with flag -4.
    Platform::LocationService::GetInstance().SetServicesEnabled(false);
    LocationManager::sharedInstance().getNearbyPersons();
    ASSERT_EQ(m_observer.got.size(), 1u);
    EXPECT_EQ(m_observer.got[0].flag, -5);
    EXPECT_EQ(m_observer.got[0].latitude, 0.0);
    LocationManager::sharedInstance().setLocation();
    ASSERT_EQ(m_observer.locations.size(), 1u);
    EXPECT_EQ(m_observer.locations[0].flag, -4);
    EXPECT_EQ(m_observer.locations[0].desc, "设备定位失败");
    EXPECT_FALSE(LocationManager::sharedInstance().isNearBy);

    // Services on without a position: the lookup fails on a later turn. A nearby request during the
    // lookup switches it to nearby mode.
    Platform::LocationService::GetInstance().SetServicesEnabled(true);
    LocationManager::sharedInstance().setLocation();
    // The failure that follows lands in got with -5, the nearby form, although the lookup began as
    // an upload.
    LocationManager::sharedInstance().getNearbyPersons();
    TestSupport::PumpMainQueueIdle();
    ASSERT_EQ(m_observer.got.size(), 2u);
    EXPECT_EQ(m_observer.got[1].flag, -5);
    EXPECT_EQ(m_server.GetRequests().size(), 0u);
}

TEST_F(LocationManagerTest, ALocationReplyThatIsNoDictionaryFails) {
    LogIn({{3, "access", 4000000000LL}});
    m_server.ScriptReplies("/relation/nearby/", {TestSupport::LoopbackHttpServer::Json("[1,2]")});
    // Sends the query directly, so no position lookup is involved and only the handling of the
    // reply is tested.
    OpenApiHttp::sharedInstance().sendNearbyFriendsQuery("{}");
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !m_observer.locations.empty(); }));
    EXPECT_EQ(m_observer.locations[0].flag, -5);
    EXPECT_EQ(m_observer.locations[0].desc, "定位接口返回的数据错误");
}
