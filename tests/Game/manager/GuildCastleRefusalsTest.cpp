// The guild and castle-war refusals on a started game: the message each result code shows, the layouts of
// the few codes that open one, the guild-name popup line, the guild state a lost membership leaves, and
// the payment and restriction codes through the recorded bridge.
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/GuildUI.h"
#include "Game/social/SiegeInfo.h"
#include "tests/Game/manager/ManagerViewsGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <cstring>

namespace {

// The helper below finds an opened box by its file, so each test must pass the one its refusals
// use.
constexpr const char* kGuildBox = "ui/guild_box.vyu";
constexpr const char* kCastleBox = "ui/message_box.vyu";

// Starts a game with the layouts that guild refusals can open and turns the effect of one refusal
// into a single text that a table row can hold.
class GuildCastleRefusalsTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    void Start() {
        // Box titles are message-table texts.
        WriteTexts("ux/message_text.txt", {{"System", "System"}});
        // The start comes after the text file is written and before the layouts are named, because
        // names can be added only to the table of a started game.
        StartWithData();
        NameLayout(420, kGuildBox);
        // The two nodes are the ones the helper below reads for the title and the message.
        WriteTree(kGuildBox, {"guild_box", {{"txt_error_title", {}}, {"txt_error_msg", {}}}});
        // The layouts named 36 and 37 are what codes 205, 208 and 227 open in place of a message
        // box.
        NameLayout(36, "ui/guild_create.vyu");
        WriteTree("ui/guild_create.vyu", {"guild_create", {}});
        NameLayout(37, "ui/guild_join.vyu");
        WriteTree("ui/guild_join.vyu", {"guild_join", {}});
    }

    // What a refusal left: the message of the box it opened, or the one layout it opened, or "" for none.
    template <class Fn> std::string Shown(const char* box, Fn refuse) {
        // Compared by count with the list after the call, so layouts that were already open, such
        // as a popup, do not matter.
        const std::vector<std::string> before = OpenLayouts();
        refuse();
        const std::vector<std::string> after = OpenLayouts();
        if (after.size() == before.size()) {
            return "";
        }
        if (after.size() != before.size() + 1) {
            // Adds a failure and returns, because a fatal assertion cannot be used in a function
            // that returns a value.
            ADD_FAILURE() << "open layouts went from " << before.size() << " to " << after.size();
            return "";
        }
        // Empty when the new layout is not the expected box. The newest layout, last in the list,
        // is then reported by its file name.
        Engine::PointerTo<Game::UINode> opened = OpenRoot(box);
        std::string shown;
        if (opened) {
            EXPECT_EQ(NodeText(opened, "txt_error_title"), "System");
            shown = NodeText(opened, "txt_error_msg");
        } else {
            // The prefix keeps a file name apart from a message: code 205 gives "layout
            // ui/guild_create.vyu".
            shown = "layout " + after.back();
            opened = OpenRoot(after.back());
        }
        if (opened) {
            // Closed again so the next case starts from the same count and cannot read the message
            // of an old box.
            Game::Action::CloseUIFile(opened);
        }
        return shown;
    }
};

TEST_F(GuildCastleRefusalsTest, GuildResultCodesShowTheirMessageOrLayout) {
    Start();
    struct Case {
        uint32_t code;
        std::string shown;
    };
    // Three kinds of row: a message key or a layout, an empty text for codes that open nothing,
    // and the bare number for codes without a message, as 241 shows "241".
    const Case cases[] = {
        {201, "err_msg_guild_DBLoadFail"},
        {204, "err_msg_guild_DuplicateGuildName"},
        {218, "err_msg_guild_CanNotExpelMaster"},
        {235, "err_msg_guild_NotExistReward"},
        {240, "err_msg_guild_WrongSkillData"},
        {205, "layout ui/guild_create.vyu"},
        {208, "layout ui/guild_join.vyu"},
        {227, "layout ui/guild_join.vyu"},
        {219, ""},
        {221, ""},
        {224, ""},
        {241, "241"},
        {0, "0"},
    };
    Game::GuildUI& guild = M().GetGuildUI();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Shown(kGuildBox, [&] { guild.ShowGuildError(c.code); }), c.shown);
    }
}

// While the name popup is open, codes about the name show a line in it and open no box. Code 204,
// which opens a box in the test above, shows the fourth line here.
TEST_F(GuildCastleRefusalsTest, NameRefusalsGoToTheOpenGuildNamePopup) {
    Start();
    WriteTree("ui/guild_name.vyu", {"guild_name",
                                    {{"guildname_change_checkbtn", {}},
                                     {"txt_guild_create_error_title", {}},
                                     {"txt_guild_error_3", {}},
                                     {"txt_guild_error_4", {}},
                                     {"txt_guild_error_5", {}}}});
    // Stays open for all the cases, so it is counted both before and after each refusal.
    Engine::PointerTo<Game::UINode> popup = Game::Action::OpenUIFile("ui/guild_name.vyu", false);
    ASSERT_TRUE(popup);
    struct Case {
        uint32_t code;
        const char* line; // the popup line shown; null: a message box instead
        const char* message;
    };
    // Codes 202 and 203 share a line. Code 201 is not about the name and opens the box even over
    // the popup.
    const Case cases[] = {
        {202, "txt_guild_error_3", nullptr},        {203, "txt_guild_error_3", nullptr},
        {204, "txt_guild_error_4", nullptr},        {228, "txt_guild_error_5", nullptr},
        {201, nullptr, "err_msg_guild_DBLoadFail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string shown = Shown(kGuildBox, [&] { M().GetGuildUI().ShowGuildError(c.code); });
        if (c.line != nullptr) {
            // An empty text means that no box was opened on top of the popup.
            EXPECT_EQ(shown, "");
            EXPECT_FALSE(Hidden(popup, c.line));
        } else {
            EXPECT_EQ(shown, c.message);
        }
    }
}

// Code 206 does more than show a message: it clears the user's guild index, both guild lists and
// the request flag. Each is filled first so that the clearing can be seen.
TEST_F(GuildCastleRefusalsTest, ALostMembershipLeavesNoGuildBehind) {
    Start();
    User().SetGuildIndex(12);
    GCGuildData& guilds = GCGuildData::GetInstance();
    GPPacketDataSimpleGuild searched;
    // Eight bytes are the seven letters and the closing zero.
    std::memcpy(searched.GetBytes(), "Knights", 8);
    guilds.AddSearchGuild(searched);
    guilds.AddRequestedGuild(searched);
    guilds.recommendRequested = 1;
    EXPECT_EQ(Shown(kGuildBox, [] { Game::GameManager::GetInstance().GetGuildUI().ShowGuildError(206); }),
              "err_msg_guild_NotBelongtoGuild");
    EXPECT_EQ(User().GetGuildIndex(), 0u);
    EXPECT_TRUE(guilds.GetSearchGuilds().empty());
    EXPECT_TRUE(guilds.GetRequestedGuilds().empty());
    EXPECT_FALSE((guilds.recommendRequested != 0));
}

TEST_F(GuildCastleRefusalsTest, CastleWarResultCodesShowTheirMessage) {
    Start();
    // Long enough for the sub code, a 32-bit number at offset 10 that takes up bytes 10 to 13.
    uint8_t answer[14] = {};
    struct Case {
        uint32_t code;
        // Wider than the 32-bit code it holds, so -1 cannot be confused with a real one.
        int64_t subCode; // -1: no answer
        std::string shown;
        const char* bridgeCall;
    };
    // Code 800 depends on the sub code: 2 and 7 have messages, 3 opens nothing and calls the
    // bridge, and without an answer the number itself is shown.
    const Case cases[] = {
        {501, -1, "err_msg_ca_WrongStageTemplateID", nullptr},
        {506, -1, "err_msg_ca_NotBelongToGuild", nullptr},
        {513, -1, "err_msg_ca_NeedCrystal", nullptr},
        {509, -1, "509", nullptr},
        {800, 2, "err_msg_ca_NotEnoughCrystal", nullptr},
        {800, 7, "err_msg_corra_7", nullptr},
        {800, -1, "800", nullptr},
        {800, 3, "", "NativeRefreshMoorloToken"},
    };
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << "/" << c.subCode);
        // Emptied for each case, because the check below expects exactly one call.
        TestSupport::Bridge().calls.clear();
        // For a row without an answer the 0 is never read, as a null pointer is passed instead.
        GPWire::StoreU32(answer + 10, c.subCode < 0 ? 0 : static_cast<uint32_t>(c.subCode));
        EXPECT_EQ(
            Shown(kCastleBox, [&] { siege.ShowCastleWarResult(c.code, c.subCode < 0 ? nullptr : answer); }),
            c.shown);
        if (c.bridgeCall != nullptr) {
            EXPECT_EQ(TestSupport::Bridge().CallsNamed(c.bridgeCall).size(), 1u);
        }
    }
    // A restriction pauses the game and ends it through the native alert.
    TestSupport::Bridge().messageBoxes.clear();
    // Comes last, after the cases that need a running game.
    siege.ShowCastleWarResult(901, nullptr);
    // Stops the test if there is no box, since the next line reads the first one.
    ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes[0].exitAfter);
}

} // namespace
