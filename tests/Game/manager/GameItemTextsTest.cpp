// Item and hero texts over templates written with the master-data writer and a real UI text table, and
// the error boxes by result code in a started game.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/FileUtility.h"
#include "tests/Game/manager/ViewPopupsGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <functional>

namespace {

using ViewPopupsTests::HeroFields;
using ViewPopupsTests::ItemFields;

// Checks the texts the game manager builds for items, heroes and jobs, the boxes it opens for
// result codes, and the guest sign-in retry. The text and error tests write text tables, and where
// needed templates and layouts, into the test's data first, then start the game and compare what
// the manager returns or what the opened layouts hold. The retry tests start a game without those
// tables, steer the login through a settings file, and look at the saved address file, the sent
// requests and the recorded native calls. Both fixtures reach the one GameManager instance through
// M(), so a test sets up the state it depends on itself.
class GameItemTextsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    // Writes both tables before the start so that the started game reads them; the tests add their
    // templates and layouts before calling this for the same reason. A key left out of the tables
    // is expected back as its own name, which is how "max_hp" and "item_base" appear in the
    // expectations.
    void StartWithTexts() {
        // Box titles are message-table texts.
        WriteTexts("ux/message_text.txt", {{"system_buyitem", "system_buyitem"}});
        // The trailing spaces in "Heroic " and "Hidden4 " matter: names are appended with no
        // separator, so "Heroic " and "Axe" give "Heroic Axe".
        WriteTexts("ux/ui_text.txt", {{"critical", "Crit"},
                                      {"attack_point", "Attack"},
                                      {"item_hero", "Heroic "},
                                      {"four_grade_hidden", "Hidden4 "},
                                      {"job_name_melee", "Melee"},
                                      {"job_name_hybrid", "Hybrid"},
                                      {"post_error", "Mail error"}});
        StartWithData();
    }
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
};

// One item with the main and secondary stat it should show. An empty expected string means that no
// text is shown, which differs from the literal given for a missing template.
struct ItemTextCase {
    const char* what;
    ItemFields item;
    // May exceed a byte on purpose: only the low eight bits count as the level.
    int level;
    const char* mainName;
    // The number before formatting. The text made from it can add a plus or a percent sign, as in
    // 12 and "+12%", or show it bare, as in 108 and "108".
    int mainValue;
    const char* mainText;
    const char* subName;
    const char* subText;
};

// The rows cover how the two stats are chosen. An accessory with HP and critical shows HP first
// and critical second, while one with critical alone shows it in both places. A negative critical
// still appears as the main stat, "+-5%", but not as the secondary. Attack grows with level as 100
// + 2 * 4 = 108, and stays 100 at levels 0 and 6, outside the range that gains. The type 8 item
// has an empty main name although its value and text are filled.
TEST_F(GameItemTextsTest, ItemStatTextsFollowTypeGradeAndLevel) {
    // Grade 3 attack items gain 4 per level (levels 1..5 only).
    const std::vector<ItemTextCase> cases = {
        {"accessory, critical only",
         {.id = 1, .type = 4, .critical = 12},
         0,
         "Crit",
         12,
         "+12%",
         "Crit",
         "+12%"},
        {"accessory, HP and critical",
         {.id = 2, .type = 4, .maxHp = 300, .critical = 12},
         0,
         "max_hp",
         300,
         "+300",
         "Crit",
         "+12%"},
        {"accessory, negative critical", {.id = 3, .type = 4, .critical = -5}, 0, "Crit", -5, "+-5%", "", ""},
        {"attack item at level 2",
         {.id = 4, .grade = 3, .type = 1, .attack = 100},
         2,
         "Attack",
         108,
         "108",
         "",
         ""},
        {"attack item at level 0",
         {.id = 5, .grade = 3, .type = 1, .attack = 100},
         0,
         "Attack",
         100,
         "100",
         "",
         ""},
        {"attack item above level 5",
         {.id = 6, .grade = 3, .type = 1, .attack = 100},
         6,
         "Attack",
         100,
         "100",
         "",
         ""},
        {"level 258 counts as 2",
         {.id = 7, .grade = 3, .type = 1, .attack = 100},
         258,
         "Attack",
         108,
         "108",
         "",
         ""},
        {"type 8 with max HP", {.id = 8, .type = 8, .maxHp = 50}, 0, "", 50, "+50", "max_hp", "+50"},
        {"gem keeps no secondary stat",
         {.id = 9, .grade = 1, .type = 6, .maxHp = 40, .block = 3},
         1,
         "max_hp",
         60,
         "60",
         "",
         ""},
        {"magic item with counterattack",
         {.id = 10, .grade = 1, .type = 2, .attack = 7, .counterattack = 4},
         0,
         "magic_point",
         7,
         "7",
         "counterattack",
         "+4%"},
    };
    // The templates go in before the start, and all cases share one started game, so the ids must
    // differ from row to row.
    for (const ItemTextCase& c : cases) {
        AddItem(c.item);
    }
    StartWithTexts();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    for (const ItemTextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8(M().GetItemMainStatName(c.item.id)), c.mainName);
        // This call takes a byte, so the test narrows the level itself: 258 & 0xFF = 2. The text
        // call below gets the full 258 and has to arrive at the same level on its own, or it would
        // show 100 instead of 108.
        EXPECT_EQ(M().GetItemMainStatValue(master.FindItemTemplate(c.item.id),
                                           static_cast<uint8_t>(c.level & 0xFF)),
                  c.mainValue);
        EXPECT_EQ(Utf8(M().GetItemMainStatValueText(c.item.id, c.level)), c.mainText);
        EXPECT_EQ(Utf8(M().GetItemSubStatName(c.item.id)), c.subName);
        EXPECT_EQ(Utf8(M().GetItemSubStatValueText(c.item.id)), c.subText);
        EXPECT_EQ(Utf8(M().GetItemMainStatPrefix(c.item.id)), "!att_1");
        EXPECT_EQ(Utf8(M().GetItemSubStatPrefix(c.item.id)), "!att_2");
    }
    // The secondary value of a gem still answers its first non-zero stat, which no text shows.
    EXPECT_EQ(M().GetItemSubStatValue(master.FindItemTemplate(9)), 40);
    // A missing template shows the literal, never a table text.
    for (const auto& text :
         {M().GetItemMainStatName(999), M().GetItemMainStatValueText(999, 0), M().GetItemSubStatName(999),
          M().GetItemSubStatValueText(999), M().GetItemMainStatPrefix(999), M().GetItemSubStatPrefix(999),
          M().GetHeroFullName(999)}) {
        EXPECT_EQ(Utf8(text), "Unknow");
    }
}

// The flag passed to the grade-name calls decides whether the template's own text is appended:
// grade 2 with false gives the bare "item_normal". Item grade 8 falls back to the "item_base"
// text, which a null template gets too, and hero grade 7 falls back to the literal "Unknow".
TEST_F(GameItemTextsTest, GradeNamesFallBackAndAppendTheTemplatesText) {
    AddItem({.id = 20, .name = "Sword", .grade = 8});
    AddItem({.id = 21, .name = "Axe", .grade = 7});
    AddItem({.id = 22, .name = "Club", .grade = 2});
    // The hidden mark selects a separate text key: grade 4 with it set reads "four_grade_hidden",
    // and the nickname variant adds "_nick" to that key.
    AddHero({.id = 30, .name = "Aria", .nick = "Swift", .grade = 4, .hidden = 1});
    AddHero({.id = 31, .name = "Bram", .nick = "Stone", .grade = 7});
    AddHero({.id = 32, .name = "Cole", .nick = "Quiet", .grade = 6});
    StartWithTexts();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    EXPECT_EQ(Utf8(M().GetItemDisplayName(master.FindItemTemplate(20), true)), "item_baseSword");
    EXPECT_EQ(Utf8(M().GetItemDisplayName(master.FindItemTemplate(21), true)), "Heroic Axe");
    EXPECT_EQ(Utf8(M().GetItemDisplayName(master.FindItemTemplate(22), false)), "item_normal");
    EXPECT_EQ(Utf8(M().GetItemDisplayName(nullptr, true)), "item_base");

    const GPMDBHeroTemplateS* hidden = master.FindHeroTemplate(30);
    const GPMDBHeroTemplateS* seven = master.FindHeroTemplate(31);
    const GPMDBHeroTemplateS* six = master.FindHeroTemplate(32);
    EXPECT_EQ(Utf8(M().GetHeroGradeName(hidden, true)), "Hidden4 Aria");
    EXPECT_EQ(Utf8(M().GetHeroGradeNickName(hidden, true)), "four_grade_hidden_nickSwift");
    EXPECT_EQ(Utf8(M().GetHeroGradeName(seven, true)), "UnknowBram");
    EXPECT_EQ(Utf8(M().GetHeroGradeNickName(seven, false)), "Unknow_Nick");
    EXPECT_EQ(Utf8(M().GetHeroGradeName(nullptr, true)), "Unknow");
    // With true, one grade text stands before nickname and name: "six_grade" + "Quiet" + " " +
    // "Cole". With false, each part carries its own grade text, "six_grade_nick" before the
    // nickname and "six_grade" before the name.
    EXPECT_EQ(Utf8(M().GetHeroDisplayName(six, true)), "six_gradeQuiet Cole");
    EXPECT_EQ(Utf8(M().GetHeroDisplayName(six, false)), "six_grade_nickQuiet six_gradeCole");
    EXPECT_EQ(Utf8(M().GetHeroDisplayName(nullptr, true)), "Unknow");
    EXPECT_EQ(Utf8(M().GetHeroDisplayName(nullptr, false)), "Unknow_Nick Unknow");
    EXPECT_EQ(Utf8(M().GetHeroFullName(32)), "Quiet Cole");
    // Job numbers without a text of their own, here 0, 6 and -1, give the same text as job 1.
    const std::vector<std::pair<int, const char*>> jobs = {{0, "Melee"},  {1, "Melee"}, {2, "job_name_magic"},
                                                           {5, "Hybrid"}, {6, "Melee"}, {-1, "Melee"}};
    for (const auto& [job, text] : jobs) {
        EXPECT_EQ(Utf8(M().GetJobNameText(job)), text) << job;
    }
}

// The call is kept as a function because the error families are separate manager methods; the
// title depends on the family and the message on the code.
struct ErrorBoxCase {
    const char* what;
    std::function<void(Game::GameManager&)> show;
    const char* title;
    const char* message;
};

// A code without a message still opens the box, with its title and an empty message. The rows sit
// around the edges of the known codes, such as quest 17 with a message and quest 18 without.
TEST_F(GameItemTextsTest, ErrorBoxesCarryTheFamilysTitleAndTheCodesMessage) {
    StartWithTexts();
    const std::vector<ErrorBoxCase> cases = {
        {"equip 5", [](auto& m) { m.ShowEquipItemError(5); }, "equip_item_error", "equip_item_error_client"},
        {"equip 3", [](auto& m) { m.ShowEquipItemError(3); }, "equip_item_error", "equip_item_error_type"},
        {"equip 0", [](auto& m) { m.ShowEquipItemError(0); }, "equip_item_error", ""},
        {"post 16", [](auto& m) { m.ShowPostError(16); }, "Mail error", "topaz_max_msg"},
        {"post 12", [](auto& m) { m.ShowPostError(12); }, "Mail error", ""},
        {"buy 1", [](auto& m) { m.ShowBuyItemError(1, 0); }, "buy_item_error", "post_error_request"},
        {"buy 16", [](auto& m) { m.ShowBuyItemError(16, 0); }, "buy_item_error", "post_error_request"},
        {"buy 20", [](auto& m) { m.ShowBuyItemError(20, 0); }, "buy_item_error", ""},
        {"buy 22", [](auto& m) { m.ShowBuyItemError(22, 0); }, "buy_item_error", ""},
        {"buy 25", [](auto& m) { m.ShowBuyItemError(25, 0); }, "buy_item_error", ""},
        {"buy -1", [](auto& m) { m.ShowBuyItemError(-1, 0); }, "buy_item_error", ""},
        {"deck 7", [](auto& m) { m.ShowHeroDeckAddError(7); }, "hero_deck_add_error",
         "hero_deck_add_error_same"},
        {"deck 8", [](auto& m) { m.ShowHeroDeckAddError(8); }, "hero_deck_add_error",
         "hero_deck_add_error_same_raid"},
        {"deck 9", [](auto& m) { m.ShowHeroDeckAddError(9); }, "hero_deck_add_error", ""},
        {"quest 13", [](auto& m) { m.ShowQuestError(13); }, "quest_error", "quest_error_not"},
        {"quest 17", [](auto& m) { m.ShowQuestError(17); }, "quest_error", "quest_error_full_fame"},
        {"quest 18", [](auto& m) { m.ShowQuestError(18); }, "quest_error", ""},
    };
    for (const ErrorBoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, because nothing here closes the boxes of earlier cases. The
        // check is then that this call opened exactly one layout.
        const size_t before = OpenLayouts().size();
        c.show(M());
        ASSERT_EQ(OpenLayouts().size(), before + 1);
        Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
        EXPECT_EQ(NodeText(box, "txt_error_title"), c.title);
        EXPECT_EQ(NodeText(box, "txt_error_msg"), c.message);
    }
}

// Having both texts means that the box layout contains both text nodes, not that the texts are
// filled: code 12 has an empty message and still ends the run.
TEST_F(GameItemTextsTest, APostErrorEndsTheReceiveAllRunOnlyWhenTheBoxHasBothTexts) {
    WriteTyped("ui/posts.vyu",
               {"posts_screen", "", {{"posts", "Post ScrollView", {}}, {"btn_receive_all", "Button", {}}}});
    StartWithTexts();
    Engine::PointerTo<Game::UINode> posts = Game::Action::OpenUIFile("ui/posts.vyu", false);
    ASSERT_TRUE(posts);
    Engine::PointerTo<Game::UINode> button = posts->FindNode("btn_receive_all", true);
    // Disabled first, and checked, so that the enabled button at the end proves that the error
    // turned it back on.
    M().SetPostReceiveAllEnabled(false);
    EXPECT_TRUE(button->HasFlag(Game::UINode::kFlagDisabled));
    M().SetReceiveAllActive(true);
    M().ShowPostError(12);
    EXPECT_FALSE(M().IsReceiveAllActive());
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagDisabled));
}

// The counterpart of the test above: the run's state and the button are left untouched when the
// message node cannot be found.
TEST_F(GameItemTextsTest, APostErrorBoxWithoutItsMessageNodeKeepsTheRunGoing) {
    WriteTyped("ui/posts.vyu",
               {"posts_screen", "", {{"posts", "Post ScrollView", {}}, {"btn_receive_all", "Button", {}}}});
    // Replaces the box layout with one that has just the title node, and does so before the start.
    WriteTree("ui/message_box.vyu", {"message_box", {{"txt_error_title", {}}}});
    StartWithTexts();
    Engine::PointerTo<Game::UINode> posts = Game::Action::OpenUIFile("ui/posts.vyu", false);
    ASSERT_TRUE(posts);
    Engine::PointerTo<Game::UINode> button = posts->FindNode("btn_receive_all", true);
    M().SetPostReceiveAllEnabled(false);
    M().SetReceiveAllActive(true);
    M().ShowPostError(1);
    EXPECT_TRUE(M().IsReceiveAllActive());
    EXPECT_TRUE(button->HasFlag(Game::UINode::kFlagDisabled));
}

// Describes where a buy error ends up: a layout of its own, the shared message box with two texts,
// or a native token refresh that opens nothing.
struct BuyRouteCase {
    int code;
    int subCode;
    const char* layout; // the layout that opens; null: none
    const char* title;  // the message box's texts, when it is the one
    const char* message;
    bool tokenRefresh;
};

// Code 18 branches on its sub code: 3 asks for the token refresh, 2 has a fixed message, and the
// other values tried build the key from the number, so 1018 gives "err_msg_corra_1018". Code 8
// opens its layout although its sub code is 9. The title of the code 18 boxes also differs from
// the "buy_item_error" that the plain buy errors carry.
TEST_F(GameItemTextsTest, BuyErrorsRouteToTheirLayoutsTheMessageBoxOrTheTokenRefresh) {
    StartWithTexts();
    const std::vector<BuyRouteCase> cases = {
        {4, 0, "ui/p404.vyu", nullptr, nullptr, false},
        {8, 9, "ui/p405.vyu", nullptr, nullptr, false},
        {19, 0, "ui/p538.vyu", nullptr, nullptr, false},
        {21, 0, "ui/p537.vyu", nullptr, nullptr, false},
        {23, 0, "ui/p539.vyu", nullptr, nullptr, false},
        {24, 0, "ui/p540.vyu", nullptr, nullptr, false},
        {18, 3, nullptr, nullptr, nullptr, true},
        {18, 2, "ui/message_box.vyu", "system_buyitem", "err_msg_arena_NeedCrystal", false},
        {18, 0, "ui/message_box.vyu", "system_buyitem", "err_msg_corra_0", false},
        {18, 1018, "ui/message_box.vyu", "system_buyitem", "err_msg_corra_1018", false},
    };
    for (const BuyRouteCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << "/" << c.subCode);
        // Cleared per case, so that the refresh count at the end of the loop belongs to this code
        // alone and not to an earlier row.
        TestSupport::Bridge().calls.clear();
        const std::vector<std::string> before = OpenLayouts();
        M().ShowBuyItemError(c.code, c.subCode);
        const std::vector<std::string> after = OpenLayouts();
        if (c.layout == nullptr) {
            EXPECT_EQ(after.size(), before.size());
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            // The newest layout is last in the list. The path is searched for as a part of the
            // entry, so the entry may hold more than the path.
            EXPECT_NE(after.back().find(c.layout), std::string::npos) << after.back();
        }
        if (c.title != nullptr) {
            Engine::PointerTo<Game::UINode> box = OpenRoot("ui/message_box.vyu");
            EXPECT_EQ(NodeText(box, "txt_error_title"), c.title);
            EXPECT_EQ(NodeText(box, "txt_error_msg"), c.message);
        }
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size(),
                  c.tokenRefresh ? 1u : 0u);
    }
}

// All three popups are opened before any flag is read, so this also shows that the mark on the
// first one survives the later openings.
TEST_F(GameItemTextsTest, OnlyPopup406IsMarkedNoBack) {
    StartWithTexts();
    M().OpenPopup406();
    M().OpenPopup407();
    M().OpenPopup408();
    EXPECT_TRUE(OpenRoot("ui/p406.vyu")->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_FALSE(OpenRoot("ui/p407.vyu")->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_FALSE(OpenRoot("ui/p408.vyu")->HasFlag(Game::Action::kFlagNoBack));
}

} // namespace

namespace {

// Starts games whose login target the test controls. The outcome is read from the raw address
// file, whose fields are host, port, account id, password and character name, separated by single
// spaces.
class GameGuestRetryTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
    std::string AddressFile() { return TestSupport::TempDir::Read(m_dir.File("ip.txt")); }
    // The server settings name the game server (the development builds' override file).
    void PointSettingsAt(uint16_t port) {
        // The override must be written before Load runs, since Load is what takes the new port
        // into the settings. Calling this again with another port redirects later logins.
        m_dir.Write("ip_debug.txt", "127.0.0.1 " + std::to_string(port));
        ServerSettings::GetInstance().Load();
    }
};

// An existing connection means no new login: one more packet is queued, and the saved account
// "old" stays instead of becoming "guest-7".
TEST_F(GameGuestRetryTest, WhileConnectedTheRetryGoesToTheVillageAndLeavesTheAddressFile) {
    StartGame();
    ConnectToPeer();
    M().SaveServerAddress("127.0.0.1", 1, "old", "pw", "nm");
    // Taken after connecting, so that packets already queued by then do not count toward the one
    // the retry adds.
    const int queued = GCPacketParser::GetInstance().GetQueuedCount();
    M().RetryGuestSignIn("guest-7", false);
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), queued + 1);
    EXPECT_EQ(AddressFile(), "127.0.0.1 1 old pw nm");
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeCloseBanner").size(), 1u);
}

// A failed login shows one message box and keeps the old account data, so the id is saved only
// once a login has worked. The banner is closed in this case too.
TEST_F(GameGuestRetryTest, ALoginThatFailsLeavesTheAddressFile) {
    StartGame();
    // A port nobody listens on.
    PointSettingsAt(1);
    M().SaveServerAddress("127.0.0.1", 1, "old", "pw", "nm");
    M().RetryGuestSignIn("guest-7", true);
    EXPECT_EQ(AddressFile(), "127.0.0.1 1 old pw nm");
    EXPECT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeCloseBanner").size(), 1u);
}

// A first start: the retry goes to the settings' server, and the account id is remembered with the empty
// password and character name a first start has.
TEST_F(GameGuestRetryTest, WithoutAnAddressFileTheRetryGoesToTheServerOfTheSettingsAndRemembersTheId) {
    StartGame();
    StartPeer();
    PointSettingsAt(m_peer->Port());
    ASSERT_FALSE(Engine::IsFileExist(m_dir.File("ip.txt").c_str()));
    M().RetryGuestSignIn("guest-7", true);
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes.empty());
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{11});
    // The two spaces at the end are the separators around the empty password and the empty name;
    // trimming them would change the file's format.
    EXPECT_EQ(AddressFile(), "127.0.0.1 " + std::to_string(m_peer->Port()) + " guest-7  ");
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string name;
    // Reads the file back to show that the empty last fields do not keep the account id from being
    // loaded.
    M().LoadServerAddress(host, port, user, password, name);
    EXPECT_EQ(user, "guest-7");
}

// The rewrite mixes two sources: host and port come from the settings in place of "elsewhere" and
// 9, the id is the new one, and "pw" and "nm" are carried over from the old file.
TEST_F(GameGuestRetryTest, ALoginThatWorksRewritesTheAddressFileWithTheAccountId) {
    StartGame();
    StartPeer();
    PointSettingsAt(m_peer->Port());
    M().SaveServerAddress("elsewhere", 9, "old", "pw", "nm");
    M().RetryGuestSignIn("guest-7", true);
    EXPECT_EQ(AddressFile(), "127.0.0.1 " + std::to_string(m_peer->Port()) + " guest-7 pw nm");
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeCloseBanner").size(), 1u);
    // The guest account is asked for on the new connection.
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{11});
}

} // namespace
