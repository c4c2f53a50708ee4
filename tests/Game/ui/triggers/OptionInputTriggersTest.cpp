// The option check boxes and the text-entry triggers in a started game: a real check box tapped through
// the game's touch entry, the settings and download files on disk, the account option request at the
// kit server on 127.0.0.1, the friend search and its refusals, and the coupon bridge entry.
#include "Game/manager/GameEntries.h"
#include "engine/ui/GameMouseInput.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/social/Friend.h"
#include "engine/core/Clock.h"
#include "engine/core/KeyValueFile.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UIEditbox.h"
#include "platform/audio/AudioEngine.h"
#include "Game/plays/BaseGamePlay.h"
#include "engine/scene/Scene.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "Game/session/ChatNetClient.h"
#include "Game/ui/triggers/ChatInputLine.h"
#include "Game/session/GCNetworkEventSink.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using TriggersII::Bytes;
using TriggersII::NodeRef;
using TriggersII::U;
using TriggersII::ViewNode;

// A play on the game manager's own scene that leaves every action to the UI handler.
class OptionPagePlay : public Game::BaseGamePlay {
public:
    // The 1 is the same number under which the music test registers this play and then changes to
    // it.
    OptionPagePlay() : BaseGamePlay(1) {}
    // Points the play at a scene that already exists. The music test calls it before the play is
    // registered and made current, because Load is empty and builds no scene of its own.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

// Adds disk readers and a tap through the touch entry to the shared game fixture. Tests that do
// not care about geometry set the checked flag themselves and call Trigger instead of Tap.
class OptionInputTriggersTest : public TriggersII::TriggersGame {
protected:
    // Opens the file anew on each call, so a test sees what has reached the disk and not a value
    // held in memory. The fallback text keeps an absent key apart from one stored as an empty
    // string.
    std::string OnDisk(const std::string& file, const char* key) {
        Engine::KeyValueFile values;
        values.Open(m_dir.File(file).c_str(), false);
        // Turned off before the value is read, so that this short-lived reader does not write to
        // the file it is checking.
        values.SetWriteBack(false);
        return values.GetString(key, "<missing>");
    }
    std::string Setting(const char* key) { return OnDisk("GameSettings.txt", key); }

    // A touch at a UI point, in the pixels of the 1136 x 640 surface.
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        // The UI is 6.25 units high with its origin in the middle, so the width follows from the
        // aspect ratio: 6.25 * 1136 / 640 = 11.09375 units.
        const float width = 6.25f * 1136.0f / 640.0f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        // The release is sent without a position: hasPosition is 1 for the press alone, although x
        // and y are filled in for both.
        touch.hasPosition = began ? 1 : 0;
        // Adding half the width moves the origin from the centre to the left edge: uiX 0 gives
        // 5.546875 / 11.09375 * 1136 = 568, the middle column. The cast drops any fraction of a
        // pixel.
        touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
        // UI y grows upwards and pixel y downwards, so the distance is taken from the top edge at
        // 3.125: uiY 3.125 gives row 0 and uiY 0 gives row 320.
        touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
        return touch;
    }
    void Tap(const NodeRef& node) {
        const Game::UIRect rect = node->GetScreenRect(nullptr, true);
        const float x = rect.x + rect.width / 2;
        // The rectangle's y is its top edge, and y grows upwards, so the middle lies half a height
        // below it.
        const float y = rect.y - rect.height / 2;
        Game::TouchInput press = TouchAt(x, y, true);
        GameTouch(&press);
        Game::TouchInput release = TouchAt(x, y, false);
        GameTouch(&release);
    }
};

// A touch has to find the box through the current play, so the play gets the manager's scene, is
// registered as play 1 and is made current before the page is opened and tapped.
TEST_F(OptionInputTriggersTest, TappingTheMusicBoxStoresTheMuteAndSilencesThenRestoresTheMusic) {
    StartWithData();
    const Engine::PointerTo<Game::Scene> scene = M().GetScene();
    Engine::PointerTo<OptionPagePlay> play;
    play.Create()->UseScene(scene);
    Game::PlayModuleManager::GetInstance().SetPlay(1, play);
    Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    Engine::Clock::SetTestTime(1000.0);
    // 0.7 is the level that unmuting has to bring back, so muting may silence the music but must
    // not overwrite this option.
    M().SetOptionBGMVolume(0.7f, false);
    const NodeRef page = OpenTree(
        "ui/options.vyu", {.name = "options", .children = {{.name = "checkbox_music", .type = "Checkbox"}}});
    const NodeRef box = Node(page, "checkbox_music");
    ASSERT_TRUE(box);
    // The tap is expected to toggle the box, which is the work of a check box view; a node of
    // another type would make the later failures misleading.
    ASSERT_NE(dynamic_cast<Game::UICheckbox*>(box->GetView().Get()), nullptr);
    struct Case {
        bool checked;
        const char* stored;
        float volume;
    };
    // The rows depend on their order, since each tap toggles what the one before left: the first
    // checks the box and mutes to 0, the second unchecks it and returns to 0.7.
    const Case cases[] = {{true, "1", 0.0f}, {false, "0", 0.7f}};
    for (const Case& c : cases) {
        Tap(box);
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagChecked), c.checked) << "the tap toggles the box at once";
        // The checked flag is tested before this frame, the stored setting and the music volume
        // after it.
        GameFrame(1.0 / 30);
        EXPECT_EQ(Setting("Option.BGMMute"), c.stored);
        EXPECT_FLOAT_EQ(Platform::AudioEngine::GetInstance().GetMusicVolume(), c.volume);
        // The button's click lock lasts three of its updates (the scene's, which this play does not run).
        for (int update = 0; update < 3; ++update) {
            box->GetView()->Update(1.0 / 30, 0.0);
        }
    }
}

TEST_F(OptionInputTriggersTest, EachOptionBoxStoresItsFlagOrItsValue) {
    StartWithData();
    struct Case {
        const char* box;
        bool checked;
        const char* key;
        const char* stored;
    };
    // Rows that share a key run one after the other with different values, so a value left by the
    // earlier row cannot pass for the later one: checkbox_skill_reserve3 stores 3, then
    // checkbox_skill_reserve1 stores 1.
    const Case cases[] = {
        {"checkbox_sound", true, "Option.FXMute", "1"},
        {"checkbox_sound", false, "Option.FXMute", "0"},
        {"checkbox_raidhide", true, "Option.RaidBtnHide", "1"},
        {"checkbox_gameend", false, "Option.VibrateAfterBattleEnd", "0"},
        {"checkbox_action", true, "Option.SkipExtraEffects", "1"},
        {"checkbox_action_cri", true, "Option.SkipCriticalEffects", "1"},
        // Value boxes store their own value whatever their state.
        {"checkbox_skill_reserve3", false, "Option.ReserveSkillMaxCount", "3"},
        {"checkbox_skill_reserve1", true, "Option.ReserveSkillMaxCount", "1"},
        {"checkbox_frame_middle", false, "Option.AnimationQuality", "1"},
        {"checkbox_graphic_low", true, "Option.GraphicsQuality", "0"},
        {"checkbox_texture_middle", true, "Option.TextureQualityGameObject", "1"},
        {"checkbox_texture_high", false, "Option.TextureQualityGameObject", "2"},
    };
    for (const Case& c : cases) {
        NodeRef box = Loose(c.box);
        // No touch toggles the box here, so it is put by hand into the state a tap would leave,
        // and the trigger then reads that state.
        box->SetFlag(Game::UINode::kFlagChecked, c.checked);
        EXPECT_TRUE(Trigger(box));
        EXPECT_EQ(Setting(c.key), c.stored) << c.box;
    }
    NodeRef low = Loose("checkbox_frame_low");
    Trigger(low);
    EXPECT_EQ(M().GetFramesPerSecond(), 15) << "frame low runs at 15 frames per second";
    // The 0 equals what the checkbox_graphic_low row stored in the loop above; picking the low
    // frame rate leaves the graphics quality there.
    EXPECT_EQ(M().GetGraphicsQuality(), 0);
}

TEST_F(OptionInputTriggersTest, PowerSavingInABattleIsStoredWithoutTouchingTheScreenSleep) {
    StartWithData();
    // A reference to the bridge recorder's own list, so calls made by the trigger show up here
    // without fetching it again. It is cleared in each round to count that round alone.
    std::vector<bool>& sleep = TestSupport::Bridge().autoSleep;
    struct Case {
        int playType;
        std::vector<bool> slept;
    };
    // Play type 7 must store the option without a sleep call, while type 1 makes exactly one, with
    // true. Type 7 runs first, so its stored 1 cannot come from the other row.
    const Case cases[] = {{7, {}}, {1, {true}}};
    for (const Case& c : cases) {
        sleep.clear();
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        NodeRef box = Loose("checkbox_safe");
        box->SetFlag(Game::UINode::kFlagChecked, true);
        Trigger(box);
        EXPECT_EQ(Setting("Option.PowerSavingMode"), "1");
        EXPECT_EQ(sleep, c.slept) << "play " << c.playType;
    }
}

// The boxes work inversely to their bits: checking clears a bit, unchecking sets it. The flags
// therefore start at 0x02, so that checking the box has something to clear.
TEST_F(OptionInputTriggersTest, AMessengerBoxTappedTwiceInASecondSendsOnceAndUndoesTheSecondTap) {
    StartConnected();
    User().SetOptionFlags(0x02);
    const NodeRef page =
        OpenTree("ui/messenger.vyu", {.name = "messenger",
                                      .children = {{.name = "checkbox_ondri_ignore", .type = "Checkbox"},
                                                   {.name = "checkbox_ondri_img", .type = "Checkbox"},
                                                   {.name = "main_ondri_profile_icon"}}});
    const NodeRef ignore = Node(page, "checkbox_ondri_ignore");
    ASSERT_TRUE(ignore);
    // The tap checked the box: the bit of value 2 is cleared and the whole set goes out.
    ignore->SetFlag(Game::UINode::kFlagChecked, true);
    Trigger(ignore);
    EXPECT_EQ(User().GetOptionFlags(), 0x00);
    const Bytes sent = SentOne();
    // Seven bytes are the six in front of the payload plus one byte at offset 6 that holds the
    // complete flag set, not just the changed bit.
    EXPECT_EQ(sent.size(), 7u);
    EXPECT_EQ(Id(sent), 2990);
    EXPECT_EQ(U8At(sent, 6), 0x00);
    // A second tap (unchecking) within the second is put back and sends nothing.
    ignore->SetFlag(Game::UINode::kFlagChecked, false);
    // Nothing moves the clock on between the two triggers, so this one falls inside the one-second
    // limit. The flag set and the screen must both stay as the first tap left them.
    Trigger(ignore);
    EXPECT_TRUE(ignore->HasFlag(Game::UINode::kFlagChecked)) << "the tap is undone on screen";
    EXPECT_EQ(User().GetOptionFlags(), 0x00);
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(OptionInputTriggersTest, TheProfilePictureBoxRefreshesTheProfileIconAlsoWhenUndone) {
    StartConnected();
    const NodeRef page =
        OpenTree("ui/messenger.vyu", {.name = "messenger",
                                      .children = {{.name = "checkbox_ondri_img", .type = "Checkbox"},
                                                   {.name = "main_ondri_profile_icon"}}});
    const NodeRef box = Node(page, "checkbox_ondri_img");
    ASSERT_TRUE(box);
    struct Case {
        bool checked;
        uint8_t flags;
        size_t sent;
    };
    // The second tap falls within the first's second.
    const Case cases[] = {{false, 0x01, 1}, {true, 0x01, 0}};
    for (const Case& c : cases) {
        box->SetFlag(Game::UINode::kFlagChecked, c.checked);
        Trigger(box);
        EXPECT_EQ(User().GetOptionFlags(), c.flags);
        EXPECT_EQ(SentIds().size(), c.sent);
    }
}

TEST_F(OptionInputTriggersTest, TheRedownloadBoxRemovesDownOrStoresTheLastDownloadAnswer) {
    StartWithData();
    // Number 10007 is made to stand for patch_state.txt, the same file that OnDisk reads back
    // below.
    NameLayout(10007, "patch_state.txt");
    struct Case {
        bool answer;
        bool checked;
        const char* down;
    };
    // The order matters for the last row: the row before it has stored 0, so a missing key there
    // proves a removal. The first row shows that removing works with no key stored yet. Unchecked
    // rows write the answer as 1 or 0.
    const Case cases[] = {
        {true, true, "<missing>"}, {true, false, "1"}, {false, false, "0"}, {false, true, "<missing>"}};
    for (const Case& c : cases) {
        // The answer is set before the trigger because an unchecked box stores whatever answer is
        // held at that moment.
        ServerSettings::GetInstance().SetPatchState(c.answer);
        NodeRef box = Loose("checkbox_redown001");
        box->SetFlag(Game::UINode::kFlagChecked, c.checked);
        Trigger(box);
        EXPECT_EQ(OnDisk("patch_state.txt", "Down"), c.down) << c.answer << c.checked;
    }
}

TEST_F(OptionInputTriggersTest, FriendSearchRefusalsShowTheirBoxAndOthersSendTheNickname) {
    StartConnected();
    const GPUserName me("Arin", 0);
    // The player's own name is set to the nickname typed in the first row, which makes that search
    // a refused one.
    User().SetName(&me);
    const NodeRef page =
        OpenTree("ui/search.vyu",
                 {.name = "search", .children = {{.name = "chatting_friend_search", .type = "Editbox"}}});
    const NodeRef box = Node(page, "chatting_friend_search");
    ASSERT_TRUE(box);
    struct Case {
        std::string typed;
        bool sent;
        std::string field;
    };
    // Sixty characters are more than the 32-byte name field holds: 31 are kept, which leaves the
    // last byte for the terminator.
    const std::string sixty(60, 'n');
    const Case cases[] = {
        {"Arin", false, ""},
        {"Bela", true, "Bela"},
        {sixty, true, std::string(31, 'n')},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        box->SetText(U(c.typed));
        Trigger(box);
        // Takes the waiting requests out, so each round counts what its own trigger sent. The size
        // is asserted because sent[0] is read next.
        const std::vector<Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.typed;
        if (c.sent) {
            EXPECT_EQ(Id(sent[0]), 2950);
            // The length is fixed whatever was typed: 6 bytes in front, the 32-byte name field and
            // 4 more make 42.
            EXPECT_EQ(sent[0].size(), 42u);
            EXPECT_EQ(TextAt(sent[0], 6, 32), c.field);
        }
        // Holds for refused searches too, so the own name and the empty line also leave an empty
        // box.
        EXPECT_TRUE(box->GetText().empty()) << "the box is emptied";
    }
}

TEST_F(OptionInputTriggersTest, BothCouponButtonsAskTheShellForItsCouponInput) {
    StartWithData();
    // Cleared after the start, so that bridge calls made while the game came up are not counted.
    TestSupport::Bridge().calls.clear();
    EXPECT_TRUE(TriggerName("coupon_input"));
    EXPECT_TRUE(TriggerName("coupon_input_inoption"));
    // This name is accepted as well but asks for no coupon input, so three triggers leave the
    // count at 2.
    EXPECT_TRUE(TriggerName("chatting_test"));
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeShowCouponInput").size(), 2u);
}

TEST_F(OptionInputTriggersTest, AChatLineIsTakenFromTheBoxAndTheChannelFlagIsConsumed) {
    StartWithData();
    const NodeRef page = OpenTree(
        "ui/chat.vyu", {.name = "chat", .children = {{.name = "chatting_input", .type = "Editbox"}}});
    const NodeRef box = Node(page, "chatting_input");
    ASSERT_TRUE(box);
    struct Case {
        bool channelFlag;
        std::string typed;
    };
    // The flag is consumed whatever the line holds: 12 with the flag set, ordinary text without
    // it, and an empty line with it. A flag left standing would turn the next chat line into a
    // channel number.
    const Case cases[] = {{true, "12"}, {false, "hello"}, {true, ""}};
    for (const Case& c : cases) {
        Handler().channelInputPending = c.channelFlag ? 1 : 0;
        box->SetText(U(c.typed));
        Trigger(box);
        EXPECT_EQ(Handler().channelInputPending, 0);
        EXPECT_TRUE(box->GetText().empty());
    }
}

TEST_F(OptionInputTriggersTest, AChatLineIsCutToFiftyCharactersFilteredAndFitToTheChatField) {
    m_dir.Write("res/ux/banned_words.txt", "dragon\n");
    StartWithData();
    NameLayout(10013, "ux/banned_words.txt");
    // 50 four-byte characters are 200 bytes: the line goes out cut after the 49th.
    std::string wide;
    for (int i = 0; i < 50; ++i) {
        wide += "\xF0\x9F\x98\x80";
    }
    struct Case {
        std::string typed;
        std::string sent;
    };
    // The cut to 50 characters comes before the filter: 45 x and Dragon make 51, the last letter
    // goes, and Drago no longer matches. The filter ignores case and puts one star for each
    // letter. The byte limit falls back to a whole character, so 200 bytes become 49 * 4 = 196 and
    // no character is split.
    const Case cases[] = {
        {std::string(50, 'a') + std::string(10, 'b'), std::string(50, 'a')},
        {"Beware the DRAGON", "Beware the ******"},
        {std::string(45, 'x') + "Dragon", std::string(45, 'x') + "Drago"},
        {wide, wide.substr(0, 196)},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::ComposeChatLine(U(c.typed)), c.sent) << c.typed;
    }
}

TEST_F(OptionInputTriggersTest, AChannelNumberWithoutDigitsIsChannel0WhichShowsTheValidRange) {
    StartWithData();
    TestSupport::GameServerPeer chatPeer;
    ChatNetClient& chat = ChatNetClient::GetInstance();
    // The chat client gets a live connection, so that a channel request, if one were made, would
    // arrive at this peer and be counted.
    ASSERT_TRUE(chatPeer.Connect(chat, GCNetworkEventSink::kChatClient));
    ASSERT_NE(chat.GetEventSink(), nullptr);
    const NodeRef page = OpenTree(
        "ui/chat.vyu", {.name = "chat", .children = {{.name = "chatting_input", .type = "Editbox"}}});
    const NodeRef box = Node(page, "chatting_input");
    ASSERT_TRUE(box);
    const uint32_t lines = M().GetChatMessages().count;
    // With the flag set, the next line is read as a channel number and not as chat. The text abc
    // has no digits and so counts as 0, which adds one line to the chat.
    Handler().channelInputPending = 1;
    box->SetText(U("abc"));
    Trigger(box);
    EXPECT_EQ(M().GetChatMessages().count, lines + 1);
    EXPECT_EQ(Handler().channelInputPending, 0);
    EXPECT_TRUE(box->GetText().empty());
    // The refusal is local: the valid range is shown and no channel request 2000 reaches the peer.
    EXPECT_EQ(chatPeer.Count(2000), 0u);
}

TEST_F(OptionInputTriggersTest, AChatBlockShowsItsSystemLineUntilItRunsOut) {
    WriteTexts("ux/message_text.txt", {{"chat_system_block", "Blocked "},
                                       {"chat_system_block_time_1", "for "},
                                       {"chat_system_block_time_2", " s"}});
    StartWithData();
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    struct Case {
        int state;
        uint32_t until;
        bool allowed;
        int stateAfter;
    };
    // State 0 allows chat even with an end time ahead. State 2 refuses until the end time; at that
    // very millisecond the block is over, and the check itself resets the state to 0. The 5000 ms
    // margin keeps the second row blocked while the test runs.
    const Case cases[] = {
        {0, now + 5000, true, 0},
        {2, now + 5000, false, 2},
        {2, now, true, 0},
        {2, now - 1, true, 0},
    };
    for (const Case& c : cases) {
        const uint32_t before = M().GetChatMessages().count;
        // Set anew in each round, because an allowed check has changed the state to 0.
        M().SetChatBlock(c.state, c.until);
        // The printed difference is unsigned, so the last row shows 4294967295 and not -1.
        EXPECT_EQ(M().CheckChatBlock(), c.allowed) << c.state << " " << c.until - now;
        EXPECT_EQ(M().GetChatBlockState(), c.stateAfter);
        // A refused check adds one system line to the chat, an allowed one adds none.
        EXPECT_EQ(M().GetChatMessages().count, before + (c.allowed ? 0u : 1u));
    }
}

} // namespace
