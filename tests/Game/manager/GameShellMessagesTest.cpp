// The shell's string-keyed messages through the two C entries of a started game: pause and resume,
// dialog buttons, store payments, device facts, screenshots and the many-values messages.
#include "Game/manager/CInfo_Device.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/ShelfoSaveUpdate.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/render/TextureQuality.h"
#include "engine/resources/ResourcePatcher.h"
#include "platform/audio/AudioEngine.h"
#include "tests/Game/manager/ShellGameFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <cstring>

namespace {

using ShellTests::Bytes;

// A play that notes every message the game manager hands it first.
class MessageNotingPlay : public Game::BaseGamePlay {
public:
    // The base is given 1, the same number under which InstallNotingPlay registers the play and
    // then changes to it.
    MessageNotingPlay() : BaseGamePlay(1) {}
    // Joins the three strings with '|', so ChannelID with an empty sub-key and the value 42 is
    // noted as "ChannelID||42". The key becomes a std::string first because two plain char
    // pointers cannot be added.
    void OnBackButtonPressed(const char* key, const char* subKey, const char* value) override {
        seen.push_back(std::string(key) + "|" + subKey + "|" + value);
    }
    std::vector<std::string> seen;
};

class GameShellMessagesTest : public ShellTests::ShellGame {
protected:
    // Call it after StartGame. The result is a plain pointer that owns nothing, and the local
    // PointerTo ends with this function, so the test relies on the play manager to keep the play
    // alive while it reads the notes.
    MessageNotingPlay* InstallNotingPlay() {
        Engine::PointerTo<MessageNotingPlay> play;
        MessageNotingPlay* object = play.Create();
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(1, play);
        plays.ChangePlay(1, false, false, true);
        return object;
    }
};

TEST_F(GameShellMessagesTest, EveryMessageReachesThePlayFirstAndOnlyExactKeysAct) {
    StartGame();
    MessageNotingPlay* play = InstallNotingPlay();
    Send("BackButtonPressed");
    Send("ChannelID", "", "42");
    Send("NoSuchKey", "x", "y");
    // A Send with the key alone arrives with an empty sub-key and a value of two blanks, which is
    // why the first entry ends in them. The unknown key is noted as well, so the play sees
    // messages that the manager has no use for.
    EXPECT_EQ(play->seen,
              (std::vector<std::string>{"BackButtonPressed||  ", "ChannelID||42", "NoSuchKey|x|y"}));
    // The play got ChannelID first and the manager still acted on it: being handed a message does
    // not use it up.
    EXPECT_EQ(Manager().GetChannelID(), 42);

    // Keys, sub-keys and values byte for byte: another case, a blank or a prefix changes nothing.
    struct Case {
        const char* key;
        const char* value;
        int platform;
    };
    // The rows run in order on one manager, so each number builds on the row before. "moorlo"
    // gives 1, the next four near misses leave 1, "pelta" gives 0, "guest" gives 2, and "GUEST"
    // leaves 2.
    const Case cases[] = {
        {"SetQuenmarMessangerPlatform", "moorlo", 1}, {"SetQuenmarMessangerPlatform", "Pelta", 1},
        {"SetQuenmarMessangerPlatform", "pelta ", 1}, {"SetQuenmarMessangerPlatform", "", 1},
        {"setQuenmarMessangerPlatform", "guest", 1},  {"SetQuenmarMessangerPlatform", "pelta", 0},
        {"SetQuenmarMessangerPlatform", "guest", 2},  {"SetQuenmarMessangerPlatform", "GUEST", 2},
    };
    for (const Case& c : cases) {
        Send(c.key, "", c.value);
        EXPECT_EQ(Manager().GetMessengerPlatform(), c.platform) << c.key << " " << c.value;
    }
}

TEST_F(GameShellMessagesTest, PauseSavesAutoSleepAndResumeRestoresItOnce) {
    StartGame();
    struct Case {
        bool before;
        std::vector<const char*> keys;
        bool after;
        // The setting a pause has put aside: 0 for auto sleep off, -1 when nothing is saved, as
        // after a resume.
        int saved;
    };
    // In the first row auto sleep is off, the pause saves 0 and switches it on. In the second the
    // resume puts the saved "off" back and drops the save to -1. The last row shows that a resume
    // with nothing saved leaves the setting alone.
    const Case cases[] = {
        {false, {"AppPaused"}, true, 0},
        {false, {"AppPaused", "AppResumed"}, false, -1},
        {true, {"AppPaused", "AppResumed"}, true, -1},
        // The second pause saves the setting then in force, which the first switched on.
        {false, {"AppPaused", "AppPaused", "AppResumed"}, true, -1},
        {false, {"AppResumed"}, false, -1},
    };
    for (const Case& c : cases) {
        SetAutoSleep(c.before);
        for (const char* key : c.keys) {
            Send(key);
        }
        EXPECT_EQ(IsAutoSleepEnabled(), c.after) << c.keys.size();
        EXPECT_EQ(Manager().GetSavedAutoSleep(), c.saved) << c.keys.size();
        // The audio engine follows the last message only, however many pauses came before. The key
        // is made a std::string so that the text is compared and not the pointer.
        EXPECT_EQ(Platform::AudioEngine::GetInstance().IsPaused(), std::string(c.keys.back()) == "AppPaused");
        // The first row ends paused. Without this resume its saved setting and its paused audio
        // would still be there when the next row starts.
        Send("AppResumed");
    }
}

TEST_F(GameShellMessagesTest, ResumeArmsTheRefreshRetryFromTheStart) {
    StartGame();
    // Starting the game does not arm the retry, so the true after the message can only come from
    // the resume.
    EXPECT_FALSE(Manager().IsRefreshRetryActive());
    Send("AppResumed");
    EXPECT_TRUE(Manager().IsRefreshRetryActive());
    EXPECT_EQ(Manager().GetRefreshRetryCount(), 0u);
}

TEST_F(GameShellMessagesTest, APauseHoldsOnlyARunningPatchAndItsResumeLetsOnlyThatOneGo) {
    StartGame();
    struct Case {
        const char* name;
        // True when the patch was already held before any message, by a direct call to Pause and
        // not by the shell.
        bool heldBefore;
        std::vector<const char*> keys;
        bool heldAfter;
    };
    // The pause marks a patch only if it stopped that patch itself. In the third row the patcher
    // already holds, so no mark is set and the resume leaves it held. In the fourth the first
    // pause sets the mark, the second does not remove it, and one resume lets the patch go.
    const Case cases[] = {
        {"pause", false, {"AppPaused"}, true},
        {"pause and resume", false, {"AppPaused", "AppResumed"}, false},
        {"held by someone else", true, {"AppPaused", "AppResumed"}, true},
        {"two pauses and a resume", false, {"AppPaused", "AppPaused", "AppResumed"}, false},
        {"resume alone", true, {"AppResumed"}, true},
    };
    for (const Case& c : cases) {
        // Each row gets a new patcher, so no hold is carried over from the row before.
        Game::ResourcePatcher patcher;
        Manager().SetResourcePatcher(&patcher);
        if (c.heldBefore) {
            patcher.Pause();
        }
        for (const char* key : c.keys) {
            Send(key);
        }
        EXPECT_EQ(patcher.IsHolding(), c.heldAfter) << c.name;
        // Clears the mark that a row ending in a pause leaves behind, while the patcher is still
        // set.
        Send("AppResumed");
        // The manager was given the address of a local object, so it must let go of it before the
        // patcher ends with this pass.
        Manager().SetResourcePatcher(nullptr);
    }
    // Without a patcher nothing is marked.
    Send("AppPaused");
    EXPECT_FALSE(Manager().IsPatchStoppedByPause());
}

TEST_F(GameShellMessagesTest, MessageBoxButtonsResumeThePatchReturnToLoginOrEndTheGame) {
    StartGame();
    // The hook throws QuitCalled where the game would end the process, which lets the test catch
    // the quit and go on. It must be set before the first button that ends the game.
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    // Both ids end the hold: the cancel of the exit question lets the patch go on just as the
    // restart button does.
    for (const char* id : {"RestartPatchOK", "ExitPatchProcessCancel"}) {
        Game::ResourcePatcher patcher;
        patcher.Pause();
        Manager().SetResourcePatcher(&patcher);
        // One letter too many in the sub-key, with a valid button id as the value. The patch must
        // still be held afterwards.
        Send("MessageBoxButtonPressed", "ButtonIDs", id);
        EXPECT_TRUE(patcher.IsHolding()) << "only the sub-key ButtonID counts";
        Send("MessageBoxButtonPressed", "ButtonID", id);
        EXPECT_FALSE(patcher.IsHolding()) << id;
        Manager().SetResourcePatcher(nullptr);
    }

    // Back to the login: a player with a platform id is logged out by the shell.
    Manager().GetPlatformUser().userId = "p-1";
    Send("MessageBoxButtonPressed", "ButtonID", "OndriLoginProcessFailOK");
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeLogout").size(), 1u);

    for (const char* id : {"RestartPatchCancel", "RetryLoginCancel"}) {
        try {
            Send("MessageBoxButtonPressed", "ButtonID", id);
            // Reached only when Send returns normally, which means that the quit hook was not
            // called.
            ADD_FAILURE() << id << " did not end the game";
        } catch (const ShellTests::QuitCalled& quit) {
            EXPECT_EQ(quit.status, 0) << id;
        }
        // The game was finalised before the exit: its plays are gone.
        EXPECT_FALSE(Game::PlayModuleManager::GetInstance().GetCurrentPlay()) << id;
        // The quit finalised the game, so the next id needs a newly started one.
        StartGame();
    }
}

TEST_F(GameShellMessagesTest, DeviceFactsAndMarks) {
    StartGame();
    struct Case {
        const char* key;
        const char* subKey;
        const char* value;
        int channel;
        // Despite its name the message clears this mark when its sub-key is exactly "true". The
        // other sub-keys tried, "TRUE" and an empty one, set it.
        bool moorloMissing;
        int memory;
    };
    // The rows share one manager, and each lists all three facts, so a message that touched a fact
    // of another would show. 0x1F is read as hexadecimal, 1 * 16 + 15 = 31, and "abc" puts the
    // channel at 0 instead of keeping 17. The memory size stays at 1024 until its own message
    // comes; 768.5 is rounded up to 769 and "x" reads 0.
    const Case cases[] = {
        {"ChannelID", "", "0x1F", 31, false, 1024},
        {"ChannelID", "", "17", 17, false, 1024},
        {"ChannelID", "", "abc", 0, false, 1024},
        {"SetMoorloNotInstall", "true", "", 0, false, 1024},
        {"SetMoorloNotInstall", "TRUE", "", 0, true, 1024},
        {"SetMoorloNotInstall", "true", "", 0, false, 1024},
        {"SetMoorloNotInstall", "", "true", 0, true, 1024},
        // The size is the sub-key; the value is not read.
        {"SetDeviceMemorySize", "800", "512", 0, true, 800},
        {"SetDeviceMemorySize", "768.5", "", 0, true, 769},
        {"SetDeviceMemorySize", "x", "", 0, true, 0},
    };
    for (const Case& c : cases) {
        Send(c.key, c.subKey, c.value);
        EXPECT_EQ(Manager().GetChannelID(), c.channel) << c.key << " " << c.subKey << c.value;
        EXPECT_EQ(Manager().IsMoorloNotInstalled(), c.moorloMissing) << c.key << " " << c.subKey << c.value;
        EXPECT_EQ(Manager().GetDeviceMemorySize(), c.memory) << c.key << " " << c.subKey << c.value;
    }
    // A low-memory size lowers the texture quality levels.
    Send("SetDeviceMemorySize", "512");
    EXPECT_TRUE(Manager().IsLowMemoryDevice());
    // Read from the engine and not from the manager: the size message has to reach the texture
    // settings, where level 0 now stands at 1.
    EXPECT_EQ(Engine::GetTextureQualityLevel(0), 1);
}

TEST_F(GameShellMessagesTest, ManyValueMessagesNeedTheirExactCountAndKeepOnlyValuesThatFit) {
    StartGame();
    // Four values where five are needed: the message is dropped as a whole, and even the first
    // value is not stored.
    SendValues("SendCorraInfoToNative", {"a", "b", "c", "d"});
    EXPECT_STREQ(Manager().GetPayInfoString1(), "");

    // The longest text each of the five places can hold. Every value uses a digit of its own, so
    // two values stored in each other's place would be noticed.
    const std::string fits[] = {std::string(255, '1'), std::string(255, '2'), std::string(255, '3'),
                                std::string(127, '4'), std::string(15, '5')};
    SendValues("SendCorraInfoToNative",
               {fits[0].c_str(), fits[1].c_str(), fits[2].c_str(), fits[3].c_str(), fits[4].c_str()});
    // Pointers to the five const getters, in the order of the message's values, so that one loop
    // can compare value i with getter i.
    const char* (Game::GameManager::*getters[])()
        const = {&Game::GameManager::GetPayInfoString1, &Game::GameManager::GetPayInfoString2,
                 &Game::GameManager::GetPayInfoString3, &Game::GameManager::GetPayInfoString4,
                 &Game::GameManager::GetPayInfoString5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((Manager().*getters[i])(), fits[i]) << i;
    }
    // One character more does not fit: that value keeps the old one, the others are stored.
    const std::string over[] = {std::string(256, 'a'), "b", std::string(256, 'c'), std::string(128, 'd'),
                                std::string(16, 'e')};
    SendValues("SendCorraInfoToNative",
               {over[0].c_str(), over[1].c_str(), over[2].c_str(), over[3].c_str(), over[4].c_str()});
    // Only "b" is short enough, so it replaces the second value. The other four places still hold
    // the texts of the message before.
    const std::string expected[] = {fits[0], "b", fits[2], fits[3], fits[4]};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((Manager().*getters[i])(), expected[i]) << i;
    }

    const std::string text63(63, 'x');
    const std::string text64(64, 'y');
    // DeviceInfo takes exactly three values, so with four of them nothing is stored.
    SendValues("DeviceInfo", {"model", "os", "carrier", "extra"});
    EXPECT_STREQ(Game::CInfo_Device::GetSingleton().GetText1(), "");
    // The values go to text 1, text 2 and text 0, in that order. With 63 characters the second
    // just fits; the third has 64 and leaves text 0 empty.
    SendValues("DeviceInfo", {"model", text63.c_str(), text64.c_str()});
    const Game::CInfo_Device& device = Game::CInfo_Device::GetSingleton();
    EXPECT_STREQ(device.GetText1(), "model");
    EXPECT_EQ(device.GetText2(), text63);
    EXPECT_STREQ(device.GetText0(), "") << "a 64-character value is skipped";

    // The save-update popup is queued and opens with the next task run; a short message is ignored.
    SendValues("shelfoShowSaveUpdateDlg", {"t", "1"});
    SendValues("shelfoShowSaveUpdateDlg", {"Sav\xC3\xA9", "3145728", "none"});
    EXPECT_EQ(Game::ShelfoSaveUpdate::GetInstance(), nullptr) << "nothing before the task runs";
    // A frame of zero seconds is enough to run the queued task, as the popup waits for the task
    // run and not for time to pass.
    GameFrame(0.0);
    const Game::ShelfoSaveUpdate* shown = Game::ShelfoSaveUpdate::GetInstance();
    ASSERT_NE(shown, nullptr);
    // The message carries bytes and the popup holds megabytes: 3145728 / (1024 * 1024) = 3.
    EXPECT_EQ(shown->GetNormalSize(), 3.0);
    EXPECT_EQ(shown->GetSavingSize(), 3.0) << "a size that is no number reads 0, which shows the normal size";
    EXPECT_TRUE(shown->IsPopupOpen());
}

TEST_F(GameShellMessagesTest, StorePaymentsCouponsAndRefreshSendTheirRequests) {
    StartGame();
    ConnectToPeer();
    Manager().SetPendingShopItemId(0xA1B2C3D4);
    // Stored for the end of the test, where the refresh request has to carry these five texts.
    SendValues("SendCorraInfoToNative", {"one", "two", "three", "four", "five"});

    Send("CorraPayResult", "Error");
    Send("CorraPayResult", "ParamError");
    // Neither error marks the payment as done, and no request goes out for them.
    EXPECT_FALSE(Manager().IsStorePaymentDone());
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{});

    Send("CorraPayResult", "Success");
    EXPECT_TRUE(Manager().IsPurchasing());
    EXPECT_TRUE(Manager().IsStorePaymentDone());
    // Marked once, sent each time.
    Send("CorraPayResult", "Success");
    std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 2u);
    for (const Bytes& packet : sent) {
        // Ten bytes are a header of 6 and the pending shop item id of 4, which therefore starts at
        // offset 6.
        ASSERT_EQ(packet.size(), 10u);
        EXPECT_EQ(Id(packet), 2800);
        EXPECT_EQ(U32At(packet, 6), 0xA1B2C3D4u);
    }

    Send("CorraPayResult", "Cancel");
    Send("CorraVipResult", "Success");
    Send("CorraVipResult", "Cancel");
    Send("ReceiveCouponReward", "Success", "true");
    Send("ReceiveCouponReward", "Success", "TRUE");
    // Five messages give three requests, so two of them send nothing. The ids are compared in the
    // order of sending.
    EXPECT_EQ(TakeRequestIds(), (std::vector<uint16_t>{2803, 3545, 2807}));

    Send("ZKRefreshLogin");
    sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 918u);
    EXPECT_EQ(Id(sent[0]), 3542);
    bool padded = false;
    // Offset and width of each text after the 6-byte header: 6 + 256 = 262, 262 + 256 = 518, 518 +
    // 256 = 774, 774 + 128 = 902, and 902 + 16 = 918, the size of the whole packet.
    const std::pair<size_t, size_t> fields[] = {{6, 256}, {262, 256}, {518, 256}, {774, 128}, {902, 16}};
    const char* values[] = {"one", "two", "three", "four", "five"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TextAt(sent[0], fields[i].first, fields[i].second, &padded), values[i]) << i;
        EXPECT_TRUE(padded) << i;
    }
}

TEST_F(GameShellMessagesTest, BillingVerificationSplitsItsRecordButSendsNothing) {
    StartGame();
    ConnectToPeer();
    // The test clock starts from a set time, so the difference taken around Send shows the pause
    // made by the message itself: 0.3 s for the first key and none for the second.
    Engine::Clock::SetTestTime(5000.0);
    struct Case {
        const char* key;
        double pause;
    };
    for (const Case& c :
         {Case{"KestraBillingVerifyRequest", 0.3}, Case{"KestraBillingVerifyRequestOnGetRemain", 0}}) {
        const double before = Engine::Clock().GetSeconds();
        Send(c.key, "PurchaseData", "id&a&b&c&sig&extra");
        EXPECT_NEAR(Engine::Clock().GetSeconds() - before, c.pause, 1e-6) << c.key;
    }
    // Another sub-key than PurchaseData, with a record of two parts only.
    Send("KestraBillingVerifyRequest", "Other", "id&a");
    // The peer is connected, so an empty list means that nothing was sent, not that nothing could
    // be.
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{});
}

TEST_F(GameShellMessagesTest, AShareReportTakesTheShareInProgressAndNeverALongText) {
    StartGame();
    ConnectToPeer();
    Manager().SetShareLog(7, -2, "share-text");
    const std::string fits(128, 't');
    const std::string tooLong(129, 'u');
    // One value where two are needed: no request. That is why three messages give only two
    // packets.
    SendValues("SnsInfoForWyrd", {"1"});
    SendValues("SnsInfoForWyrd", {"1", fits.c_str()});
    // The text is one character too long for its field of 128. The request still goes out, with
    // the text left empty instead of cut.
    SendValues("SnsInfoForWyrd", {"0", tooLong.c_str()});
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 2u);
    // A text that fills the field goes out whole, with no terminating zero.
    const std::string texts[] = {fits, ""};
    for (size_t i = 0; i < 2; ++i) {
        // 207 = 6 for the header, 4 and 4 for the two numbers, 64 for the share text, 1 for the
        // result and 128 for the message's text.
        ASSERT_EQ(sent[i].size(), 207u);
        EXPECT_EQ(Id(sent[i]), 3510);
        EXPECT_EQ(U32At(sent[i], 6), 7u);
        // The negative number travels as its 32-bit pattern, so -2 is read back as 0xFFFFFFFE.
        EXPECT_EQ(U32At(sent[i], 10), static_cast<uint32_t>(-2));
        EXPECT_EQ(TextAt(sent[i], 14, 64), "share-text");
        // The byte after the share text, at 14 + 64 = 78, holds the first value of the message:
        // "1" gives 1 and "0" gives 0.
        EXPECT_EQ(sent[i][78], i == 0 ? 1 : 0);
        EXPECT_EQ(TextAt(sent[i], 79, 128), texts[i]);
    }
}

TEST_F(GameShellMessagesTest, FailureBoxesTakeTheirTextsFromTheUITable) {
    // Only two texts are written. A key without one appears as the key itself, as
    // msgbox_fail_buy_msg does in the expected box, so both the lookup and what happens on a
    // missing text are seen.
    WriteTexts("ux/ui_text.txt", {{"msgbox_fail_buy_title", "Purchase failed"}, {"msgbox_ok_btn", "OK"}});
    StartGame();
    Send("OnPurchaseFail", "Reason", "x");
    Send("OnPurchaseFail", "Message", "the store's own words");
    Send("ReceiveCouponReward", "Success", "false");
    using Box = TestSupport::NativeBridgeRecorder::MessageBox;
    // Three messages give two boxes, and the store's own words are in neither of them.
    EXPECT_EQ(
        TestSupport::Bridge().messageBoxes,
        (std::vector<Box>{{"Purchase failed", "msgbox_fail_buy_msg", "OK", "", "", "", false},
                          {"msgbox_coupon_fail_title", "msgbox_coupon_fail_msg", "OK", "", "", "", false}}));
}

TEST_F(GameShellMessagesTest, LowMemoryAndNetworkErrorOpenTheirLayouts) {
    // Box titles are message-table texts.
    WriteTexts("ux/message_text.txt", {{"network_error_001", "network_error_001"}});
    StartGame();
    Send("OutOfMemoryWarning");
    EXPECT_EQ(CountOpen("ui/low_memory.vyu"), 1);
    EXPECT_TRUE(GCClientManager::GetInstance().IsBattleSyncPaused());

    Send("PopupNetworkError");
    Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->FindNode("txt_error_title", true)->GetText(),
              Engine::UTF8ToU32String("network_error_001"));
    // This id is not in the table written above and is shown as it stands.
    EXPECT_EQ(box->FindNode("txt_error_msg", true)->GetText(), Engine::UTF8ToU32String("network_error_002"));
}

TEST_F(GameShellMessagesTest, LoginButtonsShowOnlyWhenBothExist) {
    WriteTree("ui/login.vyu", {"login", {{"btn_PELTA_login", {}}, {"btn_Moorlo_login", {}}}});
    WriteTree("ui/login_a.vyu", {"login_a", {{"btn_PELTA_login", {}}}});
    StartGame();

    Engine::PointerTo<Game::UINode> single = Game::Action::OpenUIFile("ui/login_a.vyu", false);
    ASSERT_TRUE(single);
    Engine::PointerTo<Game::UINode> alone = single->FindNode("btn_PELTA_login", true);
    alone->SetFlag(Game::UINode::kFlagHidden, true);
    Send("UnHideLoginButton");
    EXPECT_TRUE(alone->HasFlag(Game::UINode::kFlagHidden)) << "one button alone stays as it is";
    // Closed before the next layout opens, so that the lone button cannot be taken for one of the
    // pair.
    Game::Action::CloseUIFile(single);

    Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFile("ui/login.vyu", false);
    ASSERT_TRUE(layout);
    Engine::PointerTo<Game::UINode> pelta = layout->FindNode("btn_PELTA_login", true);
    Engine::PointerTo<Game::UINode> moorlo = layout->FindNode("btn_Moorlo_login", true);
    for (const bool installed : {false, true}) {
        pelta->SetFlag(Game::UINode::kFlagHidden, true);
        // Each pass starts with the Moorlo button in the opposite of the state expected at the
        // end, so the message has to change it. With installed false it starts visible and must
        // end hidden.
        moorlo->SetFlag(Game::UINode::kFlagHidden, installed);
        // Sent before UnHideLoginButton, which goes by the mark to decide about the Moorlo button.
        // The sub-key "true" clears the mark.
        Send("SetMoorloNotInstall", installed ? "true" : "false");
        Send("UnHideLoginButton");
        EXPECT_FALSE(pelta->HasFlag(Game::UINode::kFlagHidden)) << installed;
        EXPECT_EQ(moorlo->HasFlag(Game::UINode::kFlagHidden), !installed) << installed;
    }
}

TEST_F(GameShellMessagesTest, AScreenshotRunsItsWaitingActionOnce) {
    StartGame();
    int runs = 0;
    // The action holds a reference to the local counter, so it must not be left waiting when the
    // test ends. Here the first screenshot uses it up; the second action further down is dropped
    // by the failure.
    Manager().SetScreenshotCallback([&] { ++runs; });
    // The path is decoded from UTF-8 to one byte per character.
    Send("AndroidScreenShot", "Success", "/tmp/shot-\xC3\xA9.png");
    // No action waits any more: the counter stays at 1, but the path is still replaced.
    Send("AndroidScreenShot", "Success", "/tmp/second.png");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Manager().GetScreenshotPath(), "/tmp/second.png");
    Send("AndroidScreenShot", "Success", "/tmp/shot-\xC3\xA9.png");
    // The two UTF-8 bytes C3 A9 stand for U+00E9 and become the single byte E9.
    EXPECT_EQ(Manager().GetScreenshotPath(), std::string("/tmp/shot-\xE9.png"));

    Manager().SetScreenshotCallback([&] { ++runs; });
    // A failure drops the waiting action without running it, so the later success finds nothing to
    // run and the counter stays at 1.
    Send("AndroidScreenShot", "Failure");
    EXPECT_FALSE(Manager().HasScreenshotCallback());
    Send("AndroidScreenShot", "Success", "/tmp/third.png");
    EXPECT_EQ(runs, 1);
}

} // namespace
