#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PropertyList.h"
#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/SingalHttpSubject.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/PaymentServerPeer.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every callback of the key manager as one line.
class KeyEventRecorder : public RZKeyManagerObserver {
public:
    void onUpdateSecKey(const std::string& secKey, const std::string& payKey, const std::string& keyTime,
                        const RequestInfoRef& original, const std::string& offerId,
                        const std::string& openId) override {
        events.push_back("keys " + secKey + "|" + payKey + "|" + keyTime + " " +
                         (original ? original->requestKey + "@" + std::to_string(original->changeKeyType)
                                   : std::string("nil")) +
                         " " + offerId + "/" + openId);
    }
    void onKeyUpdateError(long code, const std::string& message, const RequestInfoRef& info,
                          const std::string& offerId, const std::string& openId) override {
        events.push_back("error " + std::to_string(code) + " " + message + " " +
                         (info ? info->requestKey : std::string("nil")) + " " + offerId + "/" + openId);
    }
    void onUpdateKeyNetworkError(long code, BaseHttpResovle&, const std::string& offerId,
                                 const std::string& openId) override {
        events.push_back("network " + std::to_string(code) + " " + offerId + "/" + openId);
    }
    std::vector<std::string> events;
};

std::optional<Platform::PlistValue> PayKeyEntry(const std::string& text, const std::string& key,
                                                std::size_t statedLength) {
    std::string padded = text;
    padded.append((16 - padded.size() % 16) % 16, 'a');
    const auto sealed = RZEncryptorAES::encryptData(padded, key);
    if (!sealed) {
        return std::nullopt;
    }
    Platform::PlistValue entry = Platform::PlistValue::MakeDictionary();
    entry.Set("l", Platform::PlistValue(std::to_string(statedLength)));
    entry.Set("d", Platform::PlistValue::MakeData(*sealed));
    return entry;
}

std::string PayOpen(const Platform::PlistValue& entry, const std::string& key) {
    const auto plain = RZEncryptorAES::decryptData(entry.Find("d")->GetData(), key);
    const std::size_t length = std::stoul(entry.Find("l")->GetString());
    return plain && length <= plain->size() ? plain->substr(0, length) : "<bad>";
}

class PayKeysTest : public ::testing::Test {
protected:
    static constexpr const char* kOpen = "open-1";

    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(1000.0);
        Platform::AppFolders::GetInstance().SetLibraryFolder(dir.Path());
        peer.Configure();
        RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
        session.setCurrentSetting("test");
        session.setOfferID(peer.offerId);
        session.OpenId = kOpen;
        session.OpenKey = "open-key-1";
        session.SessionType = "kp_actoken";
        Keys().setObserver(&recorder);
    }

    RZKeyManager& Keys() { return RZKeyManager::sharedInstance(); }
    std::string NewKeyFile() const { return dir.File("RZNewKeyInfo.plist"); }
    std::string EmptyKeys() const { return "keys || nil " + peer.offerId + "/" + kOpen; }
    std::string PeerKeys(const char* request) const {
        return "keys " + peer.secKey + "|" + peer.payKey + "|" + peer.keyTime + " " + request + " " +
               peer.offerId + "/" + kOpen;
    }

    // Loads the user and forgets the announcement of the load.
    void Load(const std::string& open = kOpen) {
        Keys().loadKeyByOfferid(peer.offerId, open);
        recorder.events.clear();
    }
    bool Settle() {
        return TestSupport::PumpMainQueueUntil([] {
            return SingalHttpSubject::getIntanceHttpSubject().HeldCount() == 0 &&
                   Platform::MainQueue::GetInstance().GetPendingCount() == 0;
        });
    }
    // A request that waits for keys, as the flow controller marks it.
    RequestInfoRef Waiting(const char* key, int reason) {
        auto info = std::make_shared<RequestInfo>();
        info->requestKey = key;
        info->changeKeyType = reason;
        return info;
    }
    // Key type of each exchange the peer saw: 1 under the secret key, 0 under the base key.
    std::vector<int> ExchangeKeyTypes() const {
        std::vector<int> types;
        for (const auto& seen : peer.Requests("changekey")) {
            types.push_back(seen.underSecretKey ? 1 : 0);
        }
        return types;
    }
    void WriteUser(Platform::PlistValue& table, const std::string& open, const Platform::PlistValue& user) {
        Platform::PlistValue* offer = table.Find(peer.offerId);
        if (offer == nullptr) {
            table.Set(peer.offerId, Platform::PlistValue::MakeDictionary());
            offer = table.Find(peer.offerId);
        }
        offer->Set(open, user);
    }

    TestSupport::TempDir dir;
    TestSupport::PaymentServerPeer peer;
    KeyEventRecorder recorder;
};

TEST_F(PayKeysTest, TheBaseKeyIsBuiltFromItsPiecesThroughTheProcessorTable) {
    struct Case {
        const char* piece;
        const char* text;
    };
    const Case cases[] = {
        {"3082090", "RZ"}, {"26566", "AB"}, {"30820", "R"}, {"3", ""}, {"", ""}, {"1", ""}, {"0123", ""},
    };
    const RZKeyProcessor* processor = Keys().getProcessor();
    ASSERT_NE(processor, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(processor->pieceDecoder(c.piece), c.text) << c.piece;
    }
    EXPECT_EQ(RZKeyManager::BaseKey(), RZKeyManager::kDefaultBaseKey);
    EXPECT_EQ(RZKeyManager::BaseKey().size(), 16u);
    RZKeyManager::SetBaseKeyPieces({"3065066067068", "3069070071072", "3073074075076", "3077078079080", "3"});
    EXPECT_EQ(RZKeyManager::BaseKey(), "ABCDEFGHIJKLMNOP");

    RZKeyManager::ResetInstance();
    Keys().storeKeys(peer.offerId, kOpen, peer.secKey, peer.payKey, peer.keyTime);
    Keys().setObserver(&recorder);
    Load();
    EXPECT_EQ(Keys().getProcessor()->payKey(), peer.payKey);
    EXPECT_EQ(Keys().getProcessor()->secretKey(), peer.secKey);
    EXPECT_EQ(Keys().getProcessor()->keyTime(), peer.keyTime);
}

TEST_F(PayKeysTest, AFirstLoadWithoutAFileAnnouncesEmptyKeysAndAsksNothing) {
    std::ofstream(dir.File("RZkeyInfo.plist")) << "old layout";
    Keys().loadKeyByOfferid(peer.offerId, kOpen);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{EmptyKeys()}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("RZkeyInfo.plist")));
    EXPECT_FALSE(Keys().updating());
    EXPECT_EQ(Keys().state(), 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("changekey"), 0);

    // Empty ids change nothing.
    Keys().loadKeyByOfferid("", kOpen);
    Keys().loadKeyByOfferid(peer.offerId, "");
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(PayKeysTest, ExchangedKeysAreFiledEncipheredOwnerOnlyAndReadBackAfterARestart) {
    Load();
    Keys().updateKeyWithRequestInfo(Waiting("order", 5), 5);
    EXPECT_TRUE(Keys().updating());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{PeerKeys("order@5")}));
    EXPECT_FALSE(Keys().updating());
    EXPECT_EQ(ExchangeKeyTypes(), (std::vector<int>{0}));
    const auto reports = HttpClientHelper::GetReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().action, "sdk.iap.changekey");
    EXPECT_EQ(reports.front().source, "5");
    EXPECT_EQ(reports.front().extension, "0");

    struct stat info {};
    ASSERT_EQ(stat(NewKeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto table = Platform::PropertyList::ReadFile(NewKeyFile());
    ASSERT_TRUE(table);
    const Platform::PlistValue* user = table->Find(peer.offerId)->Find(kOpen);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(PayOpen(*user->Find("s"), RZKeyManager::kDefaultBaseKey), peer.secKey);
    EXPECT_EQ(PayOpen(*user->Find("p"), peer.secKey), peer.payKey);
    EXPECT_EQ(PayOpen(*user->Find("t"), peer.secKey), peer.keyTime);
    EXPECT_EQ(user->Find("t")->Find("l")->GetString(), std::to_string(peer.keyTime.size()));

    RZKeyManager::ResetInstance();
    Keys().setObserver(&recorder);
    Keys().loadKeyByOfferid(peer.offerId, kOpen);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), PeerKeys("nil"));

    // With the secret key held, the next exchange asks for the pay key only, under the secret key.
    Keys().updateKeyWithRequestInfo(Waiting("check", 6), 6);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ExchangeKeyTypes(), (std::vector<int>{0, 1}));
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), PeerKeys("check@6"));
}

TEST_F(PayKeysTest, ADamagedKeyFileIsDeletedForEveryUser) {
    const std::string base = RZKeyManager::kDefaultBaseKey;
    const std::string sec = "SecretKey0123456";
    struct Case {
        const char* name;
        std::function<void(Platform::PlistValue&)> fill;
        bool damaged;
    };
    const Case cases[] = {
        {"all three entries",
         [&](Platform::PlistValue& u) {
             u.Set("s", *PayKeyEntry(sec, base, sec.size()));
             u.Set("p", *PayKeyEntry("pay", sec, 3));
             u.Set("t", *PayKeyEntry("time", sec, 4));
         },
         false},
        {"a length beyond the text",
         [&](Platform::PlistValue& u) {
             u.Set("s", *PayKeyEntry(sec, base, 17));
             u.Set("p", *PayKeyEntry("pay", sec, 3));
             u.Set("t", *PayKeyEntry("time", sec, 4));
         },
         true},
        {"a secret key without a pay key",
         [&](Platform::PlistValue& u) {
             u.Set("s", *PayKeyEntry(sec, base, sec.size()));
             u.Set("t", *PayKeyEntry("time", sec, 4));
         },
         true},
        {"a length of 0",
         [&](Platform::PlistValue& u) {
             u.Set("s", *PayKeyEntry(sec, base, sec.size()));
             u.Set("p", *PayKeyEntry("pay", sec, 0));
             u.Set("t", *PayKeyEntry("time", sec, 4));
         },
         true},
        {"a secret key under another base key",
         [&](Platform::PlistValue& u) {
             u.Set("s", *PayKeyEntry(sec, "AnotherBaseKey16", sec.size()));
             u.Set("p", *PayKeyEntry("pay", sec, 3));
             u.Set("t", *PayKeyEntry("time", sec, 4));
         },
         true},
    };
    for (const Case& c : cases) {
        Platform::PlistValue table = Platform::PlistValue::MakeDictionary();
        Platform::PlistValue mine = Platform::PlistValue::MakeDictionary();
        c.fill(mine);
        WriteUser(table, kOpen, mine);
        Platform::PlistValue other = Platform::PlistValue::MakeDictionary();
        other.Set("s", *PayKeyEntry(sec, base, sec.size()));
        WriteUser(table, "open-2", other);
        ASSERT_TRUE(Platform::PropertyList::WriteFile(NewKeyFile(), table));
        Load();
        EXPECT_EQ(std::filesystem::exists(NewKeyFile()), !c.damaged) << c.name;
        EXPECT_EQ(Keys().CurrentKey(), c.damaged ? "" : "pay") << c.name;
        EXPECT_EQ(Keys().KeyTime(), c.damaged ? "" : "time") << c.name;
    }

    // A user without entries reads nothing and leaves the file alone; a file that is no list goes.
    Platform::PlistValue table = Platform::PlistValue::MakeDictionary();
    WriteUser(table, "open-2", Platform::PlistValue::MakeDictionary());
    ASSERT_TRUE(Platform::PropertyList::WriteFile(NewKeyFile(), table));
    Load();
    EXPECT_TRUE(std::filesystem::exists(NewKeyFile()));
    std::ofstream(NewKeyFile(), std::ios::trunc) << "not a list";
    Load();
    EXPECT_FALSE(std::filesystem::exists(NewKeyFile()));
}

TEST_F(PayKeysTest, ASecretKeyTheCipherRefusesLeavesPayKeyAndTimeUnwritten) {
    // 16 and 32 characters are the key sizes the cipher takes; any other length cannot protect the rest.
    struct Case {
        const char* secKey;
        bool kept;
    };
    const Case cases[] = {{"TwentyCharSecretKey!", false},
                          {"SecretKey0123456", true},
                          {"ThirtyTwoCharacterSecretKey01234", true}};
    for (const Case& c : cases) {
        Load();
        Keys().storeKeys(peer.offerId, kOpen, c.secKey, "pay", "time");
        const auto table = Platform::PropertyList::ReadFile(NewKeyFile());
        ASSERT_TRUE(table) << c.secKey;
        const Platform::PlistValue* user = table->Find(peer.offerId)->Find(kOpen);
        ASSERT_NE(user, nullptr) << c.secKey;
        EXPECT_TRUE(user->Contains("s")) << c.secKey;
        EXPECT_EQ(user->Contains("p"), c.kept) << c.secKey;
        EXPECT_EQ(user->Contains("t"), c.kept) << c.secKey;
        Load();
        EXPECT_EQ(std::filesystem::exists(NewKeyFile()), c.kept) << c.secKey;
        EXPECT_EQ(Keys().SecretKey(), c.kept ? c.secKey : "") << c.secKey;
        EXPECT_EQ(Keys().CurrentKey(), c.kept ? "pay" : "") << c.secKey;
        std::filesystem::remove(NewKeyFile());
    }
}

TEST_F(PayKeysTest, RefusedExchangesAreRetriedOnceWithBothKeys) {
    struct Case {
        const char* name;
        bool holdSecret;
        std::vector<std::string> replies;
        std::vector<int> keyTypes;
        std::string outcome;
    };
    const std::string refused1234 = R"({"ret":1234,"msg":"refused"})";
    const std::string refused1094 = R"({"ret":1094,"msg":"stale"})";
    const Case cases[] = {
        {"pay key only, 1234", true, {refused1234}, {1, 0}, "keys"},
        {"both keys, 1234", false, {refused1234}, {0}, "error 1234 refused changekey"},
        {"both keys, 1094", false, {refused1094}, {0, 0}, "keys"},
        {"pay key only, 1094 twice", true, {refused1094, refused1094}, {1, 0}, "error 1094 stale changekey"},
        {"both keys, 1099 twice",
         false,
         {R"({"ret":1099})", R"({"ret":1099})"},
         {0, 0},
         "error 1099  changekey"},
    };
    for (const Case& c : cases) {
        // A fresh server per case: its scripts count calls from the first.
        TestSupport::PaymentServerPeer server;
        server.Configure();
        RZKeyManager::ResetInstance();
        Keys().setObserver(&recorder);
        if (c.holdSecret) {
            Keys().storeKeys(server.offerId, kOpen, server.secKey, "old-pay", "old-time");
        } else {
            std::filesystem::remove(NewKeyFile());
        }
        Keys().loadKeyByOfferid(server.offerId, kOpen);
        recorder.events.clear();
        server.Script("changekey", c.replies);
        Keys().updateKeyWithRequestInfo(Waiting("mp", 7), 7);
        ASSERT_TRUE(Settle()) << c.name;
        std::vector<int> types;
        for (const auto& seen : server.Requests("changekey")) {
            types.push_back(seen.underSecretKey ? 1 : 0);
        }
        EXPECT_EQ(types, c.keyTypes) << c.name;
        ASSERT_EQ(recorder.events.size(), 1u) << c.name;
        EXPECT_EQ(recorder.events[0].rfind(c.outcome, 0), 0u) << c.name << ": " << recorder.events[0];
        EXPECT_FALSE(Keys().updating()) << c.name;
    }
}

TEST_F(PayKeysTest, SuccessCutsTheKeysAndANetworkFailureIsReportedOnce) {
    Load();
    peer.secKey = std::string(70, 'S');
    peer.payKey = std::string(70, 'P');
    peer.keyTime = std::string(130, '9');
    Keys().updateKeyWithRequestInfo(nullptr, 4);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(Keys().SecretKey(), std::string(64, 'S'));
    EXPECT_EQ(Keys().CurrentKey(), std::string(64, 'P'));
    EXPECT_EQ(Keys().KeyTime(), std::string(128, '9'));

    Load();
    peer.ScriptDrop("changekey");
    Keys().updateKeyWithRequestInfo(Waiting("order", 5), 5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"network 1 " + peer.offerId + "/" + kOpen}));
    EXPECT_FALSE(Keys().updating());
    EXPECT_EQ(Keys().originalRequestInfo(), nullptr);
    ASSERT_FALSE(HttpClientHelper::GetReportActions().empty());
    EXPECT_EQ(HttpClientHelper::GetReportActions().back(), "sdk.iapchangekey.failure");
}

TEST_F(PayKeysTest, RequestsDuringAnExchangeAreResumedWithItsKeys) {
    // During the manager's own update, a request takes its place and a second exchange goes out.
    Load();
    Keys().updateKeyWithRequestInfo(nullptr, 4);
    Keys().updateKeyWithRequestInfo(Waiting("order", 5), 5);
    EXPECT_EQ(Keys().state(), 5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("changekey"), 2);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events[0], PeerKeys("order@5"));

    // During another request's exchange, a second request waits and is resumed with the same keys.
    std::filesystem::remove(NewKeyFile());
    Load();
    Keys().updateKeyWithRequestInfo(Waiting("order", 5), 5);
    Keys().updateKeyWithRequestInfo(Waiting("pay_get_config", 8), 8);
    EXPECT_EQ(Keys().WaitingCount(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("changekey"), 3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{PeerKeys("order@5"), PeerKeys("pay_get_config@8")}));
}

TEST_F(PayKeysTest, AnExchangeForAnEarlierUserIsDropped) {
    Load();
    Keys().updateKeyWithRequestInfo(Waiting("order", 5), 5);
    Load("open-2");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(peer.Count("changekey"), 1);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(Keys().CurrentKey().empty());
    EXPECT_FALSE(std::filesystem::exists(NewKeyFile()));
}

} // namespace
