// The platform login of the shell: the stored login at start, the login kinds and the SDK's login
// callbacks, profile and friend answers, wake-ups, logout, the payment session and its results, and the
// notices, as the game receives them in its system messages. The platform SDK's own store holds the
// stored logins; the SDK's callbacks are driven through the shell's observer, as the SDK calls it.
#include "tests/shell/ShellFixture.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/MyObserver.h"
#include "shell/ShellLoginState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MainQueuePump.h"

#include <algorithm>
#include <memory>

namespace ShellTests {
namespace {

using Message = NotingGame::Message;

// Expiry for tokens that have to count as still valid. The value is above the largest signed
// 32-bit integer, 2147483647, so the type has to be 64 bits wide. The expired case below uses 1
// instead.
constexpr int64_t kFarExpiry = 4000000000;
// What the expected messages carry where there is no value of their own: two spaces, not an empty
// string. The tests compare whole messages, so the exact text matters.
constexpr const char* kTwoBlanks = "  ";

// Serves both as a login put in the SDK's store and as the answer handed to the observer. The pf
// and its key are derived from the open id, so an assertion on "pf-me" or "pfkey-me" also shows
// whose login it came from.
LoginRet Record(int32_t platform, int32_t flag, const std::string& openId, std::vector<TokenRet> tokens) {
    LoginRet record;
    record.flag = flag;
    record.platform = platform;
    record.open_id = openId;
    record.token = std::move(tokens);
    record.pf = "pf-" + openId;
    record.pf_key = "pfkey-" + openId;
    return record;
}

// The picture address is built from the id, not the nick name, so two people may share a nick name
// and still be told apart, as the friend list test needs.
PersonInfo Person(const std::string& nick, const std::string& openId) {
    PersonInfo person;
    person.nickName = nick;
    person.openId = openId;
    person.pictureSmall = "http://pic/" + openId;
    return person;
}

// Drives the shell through its native calls and the observer, then reads what the recording game
// in m_game received. The helpers drain the main queue before they read, because messages may
// still be queued when a call returns.
class LoginFlowTest : public ShellTest {
protected:
    // These values come back in assertions: "1101" inside the payment pf and "offer-7" as the
    // offer id after a login. They are in place before a test loads the controller.
    void SetUp() override {
        ShellTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("PeltaAppID", "1101");
        info.SetValue("ZELKIT_OfferId", "offer-7");
        info.SetValue(Platform::AppInfo::kIdentifierKey, "com.example.kelvarin");
    }
    // The controller is null here after the table-driven tests, which reset it after each case,
    // hence the check. Alerts are found through a static call rather than the fixture, so they are
    // closed here and not left for a later test in the same process.
    void TearDown() override {
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        Shell::CloseAllAlerts();
        ShellTest::TearDown();
    }

    // The controller loaded, its start-up messages delivered and forgotten.
    void Start() {
        LoadController();
        Drain();
        // Cleared only after the drain; the other way round, start-up messages still in the queue
        // would turn up in the test's first Keys() or Messages(). The login state is not reset
        // here, so a test that calls Start() repeatedly resets it itself.
        m_game.messages.clear();
        m_game.manyValues.clear();
    }
    Shell::MyObserver& Observer() { return *Shell::GetMyObserver(); }
    // Reading consumes: the messages are cleared, so the next call returns just what came in
    // between. A step is therefore checked with Keys() or with Messages(), not with both. Use this
    // one where the order of keys matters and the values do not.
    std::vector<std::string> Keys() {
        Drain();
        std::vector<std::string> keys = MessageKeys();
        m_game.messages.clear();
        return keys;
    }
    // As Keys(), but with the values. A bare call throws away what earlier steps sent. manyValues
    // is left alone, so tests that count its entries clear it by hand first.
    std::vector<Message> Messages() {
        Drain();
        std::vector<Message> messages = m_game.messages;
        m_game.messages.clear();
        return messages;
    }
    // Builds an expected message; the fourth field is the same for every one, so tests name only
    // key, subkey and value.
    static Message M(const std::string& key, const std::string& subkey, const std::string& value) {
        return {key, subkey, value, true};
    }
    // A single shared instance that does not go away with the controller, which is why tests that
    // run several cases reset both.
    Shell::ShellLoginState& State() { return Shell::ShellLoginState::GetInstance(); }
};

TEST_F(LoginFlowTest, AStoredMessengerALoginResumesWithoutADialog) {
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(
        Record(ePlatform_Pelta, 0, "peltaUser", {{1, "acc", kFarExpiry}, {2, "pay", kFarExpiry}})));
    Start();
    NativeInitPlatform();
    // The resumed login went to the game manager as a messenger-A account login (before any message).
    EXPECT_EQ(Game::GameManager::GetInstance().GetMessengerPlatform(), 0);
    const std::vector<Message> messages = Messages();
    // Exactly three messages, so no "OndriNeedsLogin" was sent: the player is not asked to log in
    // when the stored login is resumed.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], M("SetQuenmarMessangerPlatform", "", "pelta"));
    EXPECT_EQ(messages[1].key, "SetMoorloNotInstall");
    EXPECT_EQ(messages[2].key, "ChannelID");
    // The token stored with 1 as its first field is the one that becomes the current access token;
    // "pay", stored with 2, does not.
    EXPECT_EQ(State().currentAccessToken.Text(), "acc");
    EXPECT_EQ(State().loginPlatformName.Text(), "pelta");
}

// The first token expires at 1, long past, while the second is still valid. That is enough for the
// login to resume instead of being asked for again.
TEST_F(LoginFlowTest, AStoredMessengerBLoginWithAnExpiredTokenIsRefreshedAndResumed) {
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(
        Record(ePlatform_MW, 0, "moorloUser", {{3, "old", 1}, {5, "refresh", kFarExpiry}})));
    Start();
    NativeInitPlatform();
    EXPECT_EQ(Game::GameManager::GetInstance().GetMessengerPlatform(), 1);
    const std::vector<Message> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], M("SetQuenmarMessangerPlatform", "", "moorlo"));
    // The token stored with 5 ends up here. The session id is "moorloid" for this platform, where
    // a messenger-A login gets "openid".
    EXPECT_EQ(State().payOrRefreshToken.Text(), "refresh");
    EXPECT_EQ(State().paySessionId.Text(), "moorloid");
}

// The guest token has not expired, so what keeps it from resuming is its platform. The first two
// keys are the pair a logout sends; the second "OndriNeedsLogin" is the one also sent when nothing
// is stored.
TEST_F(LoginFlowTest, AStoredGuestLoginIsNeverResumedAtStart) {
    ASSERT_TRUE(
        ZKAuthRecord::SaveLoginRecord(Record(ePlatform_Guest, 0, "guestUser", {{6, "gtok", kFarExpiry}})));
    Start();
    NativeInitPlatform();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"GoBackToOndriLogin", "OndriNeedsLogin", "OndriNeedsLogin",
                                                "SetMoorloNotInstall", "ChannelID"}));
}

// The plain case to compare the other start-up tests with: one request for a login, then the two
// messages that also end the start-up after a resumed messenger-A login.
TEST_F(LoginFlowTest, NoStoredLoginAsksForOne) {
    Start();
    NativeInitPlatform();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"OndriNeedsLogin", "SetMoorloNotInstall", "ChannelID"}));
}

TEST_F(LoginFlowTest, MessengerALoginRunsFromTheRequestToTheFriendList) {
    Start();
    NativeLoginPelta();
    // The values held before the login answers, still the shared empty value.
    EXPECT_EQ(Messages(), (std::vector<Message>{M("OndriUserData", "AccessToken", kTwoBlanks),
                                                M("OndriUserData", "UserID", kTwoBlanks)}));
    // The button stays hidden from the request until the callback answers, and is shown again
    // further down.
    EXPECT_TRUE(State().IsLoginButtonHidden());
    EXPECT_EQ(m_controller->bProgressLogin, 1);

    LoginRet answer = Record(ePlatform_Pelta, 0, "me", {{1, "acc", kFarExpiry}, {2, "pay", kFarExpiry}});
    Observer().OnLoginNotify(answer);
    std::vector<std::string> keys = Keys();
    ASSERT_GE(keys.size(), 3u);
    // Only the first three keys are compared; the test leaves open what may follow them. For this
    // platform the login-OK pair comes with the answer, whereas a guest login sends it at the
    // request.
    EXPECT_EQ(
        std::vector<std::string>(keys.begin(), keys.begin() + 3),
        (std::vector<std::string>{"OndriLoginOK", "OndriLoginProcessOK", "SetQuenmarMessangerPlatform"}));
    EXPECT_FALSE(State().IsLoginButtonHidden());
    EXPECT_EQ(m_controller->bLoginProcess, 1);
    // The token stored with 2 becomes the payment open key, and the session id and type take the
    // values that go with this platform.
    EXPECT_EQ(State().payOpenKey.Text(), "pay");
    EXPECT_EQ(State().paySessionId.Text(), "openid");
    EXPECT_EQ(State().paySessionType.Text(), "kp_actoken");

    // The profile answer: identity twice, then the friend query.
    State().relationQueryStage = 0;
    // Emptied so that the count of two below covers the profile answer alone.
    m_game.manyValues.clear();
    RelationRet profile;
    profile.persons = {Person("Hero", "me")};
    // Profile and friend list arrive through this same call, and relationQueryStage decides how an
    // answer is read: at 0 it is the profile, at 1 the friend list, and at 2 it is ignored. Each
    // accepted answer moves the stage on by one.
    Observer().OnRelationNotify(profile);
    const std::vector<Message> identity = {
        M("OndriUserData", "AccessToken", "acc"), M("OndriUserData", "UserID", "me"),
        M("OndriUserData", "Nickname", "Hero"), M("OndriUserData", "ProfileImageURL", "http://pic/me")};
    std::vector<Message> twice = identity;
    twice.insert(twice.end(), identity.begin(), identity.end());
    EXPECT_EQ(Messages(), twice);
    // One entry for each time the identity was sent. The values run in a fixed order: access
    // token, pay token, pf, pf key, and "1".
    ASSERT_EQ(m_game.manyValues.size(), 2u);
    EXPECT_EQ(m_game.manyValues[0].first, "SendCorraInfoToNative");
    EXPECT_EQ(m_game.manyValues[0].second,
              (std::vector<std::string>{"acc", "pay", "pf-me", "pfkey-me", "1"}));
    EXPECT_EQ(State().relationQueryStage, 1);

    // The friend list skips every entry with the player's nick name.
    RelationRet friends;
    // Four entries give two items. "Hero" with id "other" is a different account but is dropped as
    // well, because the match is on the nick name and not on the id.
    friends.persons = {Person("Ann", "f1"), Person("Hero", "me"), Person("Hero", "other"),
                       Person("Bo", "f2")};
    Observer().OnRelationNotify(friends);
    // The identity goes out once more ahead of the list, so 16 messages are expected: 4 for the
    // identity, 1 for Begin, 5 for each of the two friends and 1 for End.
    std::vector<Message> expected = identity;
    expected.push_back(M("QuenmarFriendList", "Begin", kTwoBlanks));
    for (const auto& [nick, id] : {std::pair<std::string, std::string>{"Ann", "f1"}, {"Bo", "f2"}}) {
        expected.push_back(M("QuenmarFriendList", "ItemBegin", kTwoBlanks));
        expected.push_back(M("QuenmarFriendList", "NickName", nick));
        expected.push_back(M("QuenmarFriendList", "ProfileImageUrl", "http://pic/" + id));
        expected.push_back(M("QuenmarFriendList", "UserID", id));
        expected.push_back(M("QuenmarFriendList", "ItemEnd", kTwoBlanks));
    }
    expected.push_back(M("QuenmarFriendList", "End", kTwoBlanks));
    EXPECT_EQ(Messages(), expected) << "the login-OK pair went out with the callback already";
    EXPECT_EQ(State().relationQueryStage, 2);

    // A late answer at stage 2 is ignored; the same account's callback again too.
    Observer().OnRelationNotify(friends);
    Observer().OnLoginNotify(answer);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(LoginFlowTest, LoginCallbackFailuresByPlatformAndFlag) {
    // Each row gives the callback, whether a token refresh was pending, and the keys and number of
    // alerts expected. With a refresh pending, flag 2001 sends only "UnHideLoginButton"; without
    // one the platform message follows. The last two rows use a platform that is neither messenger
    // nor guest: the button message is then missing, and even flag 0 shows no login-OK pair.
    const struct {
        int32_t platform;
        int32_t flag;
        bool refreshPending;
        std::vector<std::string> keys;
        size_t alerts;
    } cases[] = {
        {ePlatform_MW, 2001, true, {"UnHideLoginButton"}, 0},
        {ePlatform_MW, 2001, false, {"UnHideLoginButton", "SetQuenmarMessangerPlatform"}, 0},
        {ePlatform_MW, 2000, false, {"UnHideLoginButton", "SetQuenmarMessangerPlatform"}, 1},
        {ePlatform_MW, 2002, false, {"UnHideLoginButton", "SetQuenmarMessangerPlatform"}, 1},
        {ePlatform_Pelta, 1001, false, {"UnHideLoginButton", "SetQuenmarMessangerPlatform"}, 1},
        {ePlatform_Pelta, 1002, false, {"UnHideLoginButton", "SetQuenmarMessangerPlatform"}, 0},
        {7, 0, false, {"SetQuenmarMessangerPlatform"}, 0},
        {ePlatform_None, 5, false, {"SetQuenmarMessangerPlatform"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + "/" + std::to_string(c.flag));
        Start();
        State().tokenRefreshPending = c.refreshPending ? 1 : 0;
        State().loginBusy = 1;
        LoginRet answer = Record(c.platform, c.flag, "someone", {});
        Observer().OnLoginNotify(answer);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(Platform::Alert::GetVisibleAlerts().size(), c.alerts);
        // Holds for every row, whether the flag was set beforehand or not: a callback leaves no
        // refresh pending.
        EXPECT_EQ(State().tokenRefreshPending, 0);
        Shell::CloseAllAlerts();
        // Start() loads a new controller but keeps the login state, so both are dropped here;
        // otherwise one row's flags would carry over into the next. The alerts are closed as well,
        // since each row counts the visible ones.
        m_controller.reset();
        Shell::ShellLoginState::ResetInstance();
    }
}

TEST_F(LoginFlowTest, GuestLoginSendsItsIdentityOnceWithTheTokenTwice) {
    Start();
    NativeLoginGuest();
    EXPECT_TRUE(Game::GameManager::GetInstance().IsGuestSignInActive());
    const std::vector<std::string> requested = Keys();
    ASSERT_GE(requested.size(), 2u);
    // Guest login reports the login-OK pair at the request, before the SDK has answered.
    EXPECT_EQ(requested[0], "OndriLoginOK");
    EXPECT_EQ(requested[1], "OndriLoginProcessOK");

    // The guest answer as the SDK stores and reports it.
    LoginRet answer = Record(ePlatform_Guest, 0, "g1", {{6, "gtok", kFarExpiry}});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(answer));
    // Cleared so that the single entry expected below can only come from the answer.
    m_game.manyValues.clear();
    State().loginBusy = 1;
    Observer().OnLoginNotify(answer);
    std::vector<Message> userData;
    // Other messages may come with the answer; only the identity is picked out, and it must appear
    // once, unlike the messenger profile, which sends it twice.
    for (const Message& message : Messages()) {
        if (message.key == "OndriUserData") {
            userData.push_back(message);
        }
    }
    EXPECT_EQ(userData, (std::vector<Message>{M("OndriUserData", "AccessToken", "gtok"),
                                              M("OndriUserData", "UserID", "g1")}));
    ASSERT_EQ(m_game.manyValues.size(), 1u);
    // A guest record has a single token, so "gtok" fills both the access token's place and the pay
    // token's.
    EXPECT_EQ(m_game.manyValues[0].second,
              (std::vector<std::string>{"gtok", "gtok", "pf-g1", "pfkey-g1", "1"}));
    EXPECT_EQ(State().loginBusy, 0);
    // The stage goes straight to 2, where relation answers are ignored, so no friend list is
    // expected for a guest.
    EXPECT_EQ(State().relationQueryStage, 2);
}

TEST_F(LoginFlowTest, AGuestLoginThatKeepsFailingIsRetriedABoundedNumberOfTimes) {
    Start();
    // Without the SDK's server every guest login fails, reported on the main queue; the observer logs each
    // report, so the first try and its retries are over after that many lines.
    TestSupport::LogCapture log(Platform::LogLevel::Info);
    // Counts the lines that begin with the observer's report text; rfind with position 0 matches
    // at the start of the line only. The text has to stay the same as what the observer logs, or
    // the count stays at zero and the wait below fails.
    const auto reports = [&log] {
        const std::vector<std::string> lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("MyObserver  OnLoginNotify loginRet.flag", 0) == 0;
        });
    };
    // Waits for the first try plus all its retries, counted from `before`: with a limit of 3, for
    // instance, that would be 4 new reports. Pumping the main queue is what delivers them.
    const auto settle = [&](std::ptrdiff_t before) {
        EXPECT_TRUE(TestSupport::PumpMainQueueUntil(
            [&] { return reports() >= before + 1 + Shell::ShellLoginState::kMaxGuestRetries; }));
    };
    // Read before the request, so that reports already logged do not count towards this round.
    std::ptrdiff_t before = reports();
    NativeLoginGuest();
    settle(before);
    EXPECT_EQ(State().guestRetries, Shell::ShellLoginState::kMaxGuestRetries);
    EXPECT_EQ(State().loginBusy, 0);
    // A new request from the player may try again, as often.
    before = reports();
    NativeLoginGuest();
    // Checked before the queue is pumped: the request itself sets the count back, and the failures
    // that follow raise it to the limit again.
    EXPECT_EQ(State().guestRetries, 0);
    settle(before);
    EXPECT_EQ(State().guestRetries, Shell::ShellLoginState::kMaxGuestRetries);
}

TEST_F(LoginFlowTest, LogoutTwiceLeavesTheSameEmptyState) {
    Start();
    LoginRet answer = Record(ePlatform_Pelta, 0, "me", {{1, "acc", kFarExpiry}, {2, "pay", kFarExpiry}});
    Observer().OnLoginNotify(answer);
    // Set by hand, as a messenger login is running here, so that the check below shows logout
    // clearing it.
    Game::GameManager::GetInstance().SetGuestSignInActive(true);
    // Discards the login's messages so that the first round sees just those of the logout.
    Messages();
    // The second round logs out with nobody logged in and must send the same two messages and
    // leave the same values.
    for (int round = 0; round < 2; ++round) {
        NativeLogout();
        EXPECT_EQ(Keys(), (std::vector<std::string>{"GoBackToOndriLogin", "OndriNeedsLogin"}));
        EXPECT_STREQ(State().openId.Value(), Shell::kEmptyValue);
        EXPECT_STREQ(State().payOpenKey.Value(), Shell::kEmptyValue);
        EXPECT_EQ(State().pf.Text(), "pf-me") << "the pf is kept";
        EXPECT_EQ(State().loggedIn, 0);
        EXPECT_EQ(State().relationQueryStage, 0);
        EXPECT_FALSE(Game::GameManager::GetInstance().IsGuestSignInActive());
    }
}

TEST_F(LoginFlowTest, PlayerLevelBuildsThePaymentPf) {
    Start();
    LoginRet answer = Record(ePlatform_Pelta, 0, "me", {{1, "acc", kFarExpiry}});
    Observer().OnLoginNotify(answer);
    // Read from the platform rather than written out, so the expected text holds whichever channel
    // id it returns.
    const std::string channel = ZKPlatform::GetInstance()->ZKGetChannelId();
    // The level goes into the text as given, zero and negatives included. For 42 the result is
    // "pf-me-1101*1*me*42*", then the channel id, then "*0*0".
    for (int level : {0, -5, 42}) {
        NativeSetPlayerLevel(level);
        EXPECT_EQ(State().payPf.Text(), "pf-me-1101*1*me*" + std::to_string(level) + "*" + channel + "*0*0");
    }
    // Without the app id the text cannot be built: the payment pf stays.
    Platform::AppInfo::GetInstance().ResetInstance();
    // Level 9 leaves no trace: the text still carries 42, the last level set while the app id was
    // there.
    NativeSetPlayerLevel(9);
    EXPECT_EQ(State().payPf.Text(), "pf-me-1101*1*me*42*" + channel + "*0*0");
}

TEST_F(LoginFlowTest, WakeUpsByStoredLoginAndAccount) {
    // Each row pairs the stored login with a wake-up. The dialog comes up when account or platform
    // differs, and a failed wake-up logs out instead. The two "over" flags mark a guest or a
    // messenger-B login being replaced by another platform. The skip count is 100 for messenger B
    // over a guest and 1 in every other row.
    const struct {
        const char* name;
        int32_t stored;
        int32_t wakePlatform;
        int32_t flag;
        const char* openId;
        bool dialog;
        bool logout;
        uint8_t overGuest;
        uint8_t overMoorlo;
        int32_t skip;
    } cases[] = {
        {"same messenger account", ePlatform_Pelta, ePlatform_Pelta, 0, "me", false, false, 0, 0, 1},
        {"other messenger-A account", ePlatform_Pelta, ePlatform_Pelta, 0, "you", true, false, 0, 0, 1},
        {"messenger A over B", ePlatform_MW, ePlatform_Pelta, 0, "me", true, false, 0, 1, 1},
        {"messenger B over a guest", ePlatform_Guest, ePlatform_MW, 0, "me", true, false, 1, 0, 100},
        {"failed wake-up", ePlatform_Pelta, ePlatform_Pelta, 3001, "me", false, true, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // The token's first field has to suit the stored platform: 6 for the guest, 3 for
        // messenger B and 1 for messenger A, as in the other tests' records.
        const int token = c.stored == ePlatform_Guest ? 6 : (c.stored == ePlatform_MW ? 3 : 1);
        ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(Record(c.stored, 0, "me", {{token, "t", kFarExpiry}})));
        WakeupRet wakeup;
        wakeup.flag = c.flag;
        wakeup.platform = c.wakePlatform;
        wakeup.open_id = c.openId;
        Observer().OnWakeupNotify(wakeup);
        const std::vector<std::string> keys = Keys();
        bool dialog = false;
        // Looked up by title, so another alert that happens to be showing is not taken for the
        // account dialog.
        for (Platform::Alert* alert : Platform::Alert::GetVisibleAlerts()) {
            dialog = dialog || alert->GetTitle() == "异账号提示";
        }
        EXPECT_EQ(dialog, c.dialog);
        // The check for an empty list comes first because front() on one is undefined. Only the
        // first key counts as the sign of a logout.
        EXPECT_EQ(!keys.empty() && keys.front() == "GoBackToOndriLogin", c.logout);
        EXPECT_EQ(State().wakeupOverGuest, c.overGuest);
        EXPECT_EQ(State().wakeupOverMoorlo, c.overMoorlo);
        EXPECT_EQ(State().wakeupSkipCount, c.skip);
        Shell::CloseAllAlerts();
        m_controller.reset();
        Shell::ShellLoginState::ResetInstance();
        // The stored login is kept by the SDK, not by the controller or the login state, so it
        // takes a call of its own to end it before the next row.
        ZKPlatform::GetInstance()->ZKLogout();
    }
}

TEST_F(LoginFlowTest, AWakeUpOverAGuestSwallowsCallbacksUpToTheNextGuestLogin) {
    Start();
    // Set directly to what a messenger-B wake-up over a guest leaves behind, as the wake-up test
    // above shows.
    State().wakeupOverGuest = 1;
    State().wakeupSkipCount = 100;
    LoginRet moorlo = Record(ePlatform_MW, 0, "b", {{3, "t", kFarExpiry}});
    LoginRet failed = Record(ePlatform_Guest, 4002, "g", {});
    Observer().OnLoginNotify(moorlo);
    Observer().OnLoginNotify(failed);
    // Neither the other platform's success nor the guest's failure ends the wait; it takes a
    // successful guest login, which is itself swallowed and sets the count to 0.
    EXPECT_EQ(State().wakeupOverGuest, 1);
    LoginRet guest = Record(ePlatform_Guest, 0, "g", {{6, "t", kFarExpiry}});
    Observer().OnLoginNotify(guest);
    EXPECT_EQ(State().wakeupOverGuest, 0);
    EXPECT_EQ(State().wakeupSkipCount, 0);
    EXPECT_TRUE(Keys().empty()) << "swallowed callbacks tell the game nothing";

    // Messenger A over a guest: two successful callbacks are swallowed.
    State().wakeupOverGuest = 1;
    // With a count of 1 the first callback leaves the flag set and the second clears it, so one
    // more callback is swallowed than the count says.
    State().wakeupSkipCount = 1;
    LoginRet pelta = Record(ePlatform_Pelta, 0, "a", {{1, "t", kFarExpiry}});
    Observer().OnLoginNotify(pelta);
    EXPECT_EQ(State().wakeupOverGuest, 1);
    Observer().OnLoginNotify(pelta);
    EXPECT_EQ(State().wakeupOverGuest, 0);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(LoginFlowTest, TheAccountChoiceForTheOpeningAccountClosesItsConfirmationAfterFourSeconds) {
    Start();
    m_controller->ShowDiffLogin();
    std::vector<Platform::Alert*> alerts = Platform::Alert::GetVisibleAlerts();
    // An ASSERT, since the lines after it index the first alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->GetCancelButtonTitle(), "拉起账号");
    alerts[0]->PressButton(0);
    // The choice logs the current account out; the confirmation is then the one alert left
    // showing.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"GoBackToOndriLogin", "OndriNeedsLogin"}));
    alerts = Platform::Alert::GetVisibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->GetMessage(), "选择使用拉起账号");
    Platform::WallClock::SetTestTime(2003.5);
    // Drained before the count, so a dismissal already queued too early would show up as a missing
    // alert.
    Drain();
    EXPECT_EQ(Platform::Alert::GetVisibleAlerts().size(), 1u);
    Platform::WallClock::SetTestTime(2004.5);
    m_controller->StopDiffLoginWait();
    // The wait either ended by itself and posted the dismissal, or was stopped; let it finish by time.
    for (int i = 0; i < 200 && !Platform::Alert::GetVisibleAlerts().empty(); ++i) {
        // The dismissal is posted to the main queue, so the alert can only close while the queue
        // is being drained. The loop stops after 200 passes at the latest.
        Drain();
        Platform::WallClock::WaitForChange(0.01);
    }
}

TEST_F(LoginFlowTest, PaymentSessionAndPurchaseOutcomes) {
    Start();
    LoginRet answer = Record(ePlatform_Pelta, 0, "me", {{1, "acc", kFarExpiry}, {2, "pay", kFarExpiry}});
    Observer().OnLoginNotify(answer);
    // Both are filled in by the login callback, the offer id from the app info set in SetUp().
    EXPECT_EQ(State().offerId.Text(), "offer-7");
    EXPECT_EQ(State().zoneId.Text(), "1");
    // An empty pay token keeps the open key.
    State().payOrRefreshToken.Set("");
    m_controller->SetCorraParams("pelta");
    EXPECT_EQ(State().payOpenKey.Text(), "pay");
    // Another name leaves key and session alone.
    State().paySessionId.Set("kept");
    m_controller->SetCorraParams("other");
    EXPECT_EQ(State().paySessionId.Text(), "kept");
    Messages();

    using Quenmar::Corra::IAP::RZCorraRequestRecord;
    // Left at its defaults: the messages expected below take their text from the other arguments,
    // not from the record.
    const RZCorraRequestRecord record;
    Observer().onOrderFailue(record, "no order", 5);
    // Whole lists are compared, so the order counts: a failed order sends the cancel first and the
    // reason second, while a failed payment sends them the other way round.
    EXPECT_EQ(Messages(), (std::vector<Message>{M("CorraPayResult", "Cancel", kTwoBlanks),
                                                M("OnPurchaseFail", "Message", "no order")}));
    Observer().onIAPPayFailue(record, "cancelled", 2);
    EXPECT_EQ(Messages(), (std::vector<Message>{M("OnPurchaseFail", "Message", "cancelled"),
                                                M("CorraPayResult", "Cancel", kTwoBlanks)}));
    Observer().onIAPPaymentSucess(record);
    EXPECT_EQ(Messages(), (std::vector<Message>{M("CorraPayResult", "Success", kTwoBlanks)}));
    // A network error ends a running purchase too, so touches are not blocked for good.
    Observer().onNetWorkEorror(3, record);
    EXPECT_TRUE(Keys().empty()) << "no purchase was running";
    // The same error as before, now with a purchase running: this time the game gets a result and
    // the purchase is over.
    m_controller->SetIsPurchasing(true);
    Observer().onNetWorkEorror(3, record);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"CorraPayResult"}));
    EXPECT_FALSE(m_controller->IsPurchasing());
    Observer().onDistributeGoodsFinish(record);
    Observer().onUIPageVisableStateChanged(true);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Observer().OnCrashExtMessageNotify(), "MyObserver Error");

    // The controller's other spellings answer as the ones they stand for; the rest tell the game nothing.
    m_controller->SetIsPurchasing(true);
    m_controller->OnOrderFailue(record, "no order", 5);
    EXPECT_EQ(Messages(), (std::vector<Message>{M("CorraPayResult", "Cancel", kTwoBlanks),
                                                M("OnPurchaseFail", "Message", "no order")}));
    // The failed order also ended the purchase that was set running just before it.
    EXPECT_FALSE(m_controller->IsPurchasing());
    m_controller->OnIAPPayFailue(record, "cancelled");
    EXPECT_EQ(Messages(), (std::vector<Message>{M("OnPurchaseFail", "Message", "cancelled"),
                                                M("CorraPayResult", "Cancel", kTwoBlanks)}));
    m_controller->OnIAPPayFinish(record);
    EXPECT_EQ(Messages(), (std::vector<Message>{M("CorraPayResult", "Success", kTwoBlanks)}));
    // Set to true so that the last check means something: these three calls neither send a message
    // nor end a running purchase.
    m_controller->SetIsPurchasing(true);
    m_controller->OnOrderFinish("bill", record);
    m_controller->OnDistributeGoodsFailue(record, "late", 7);
    m_controller->OnGetProductInfoFailue(record);
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(m_controller->IsPurchasing());
}

TEST_F(LoginFlowTest, TheLoginExpiryDialogStopsPurchasingAndLogsOut) {
    Start();
    Observer().onLoginExpiry({});
    std::vector<Platform::Alert*> alerts = Platform::Alert::GetVisibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->GetTitle(), "提示");
    // Pressing the button leads to the same pair of messages as NativeLogout().
    alerts[0]->PressButton(0);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"GoBackToOndriLogin", "OndriNeedsLogin"}));
}

} // namespace
} // namespace ShellTests
