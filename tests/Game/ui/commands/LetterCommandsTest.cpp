// The commands of letters A, B, C, E, F, Q, R, T and U in a started game: layouts written as typed trees,
// master data from the master-data writer, requests read at a game-server peer on 127.0.0.1, local posts
// in the real parser queue, the shell bridge recorded. A chained "&Test code11." shows whether the chain
// ran.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "engine/core/Clock.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace LetterTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

constexpr const char* kProbe = "&Test code11.";

size_t Probes() {
    return TestSupport::Bridge().CallsNamed("NativeTestHook").size();
}

// A play that declines every action and does nothing else, for the play types the commands ask after.
class QuietPlay : public Game::BaseGamePlay {
public:
    QuietPlay() : BaseGamePlay(7) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

class LetterCommandsTest : public DetailTests::DetailGame {
protected:
    void TearDown() override {
        m_server.reset();
        DetailTests::DetailGame::TearDown();
    }

    // The game with its data, layouts "ui/p<id>.vyu" for the UI ids, and the clock at 1000 s.
    void StartCommands(const std::vector<uint32_t>& layoutIds = {}) {
        StartWithData();
        for (const uint32_t id : layoutIds) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
        Engine::Clock::SetTestTime(1000.0);
        TestSupport::ResetBridge();
    }

    void ConnectServer() {
        m_server = std::make_unique<TestSupport::GameServerPeer>();
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        GCClientManager::GetInstance().SetGameSendMode(0);
        ASSERT_TRUE(m_server->Connect(GameNetClient::GetInstance()));
    }

    // The requests of that id the server has, once every request sent so far has arrived (a review
    // check is sent after them and waited for).
    size_t Sent(uint16_t id) {
        const size_t marks = m_server->Count(3020);
        GameNetClient::GetInstance().SendRequest3020();
        EXPECT_TRUE(m_server->WaitForPacket(3020, nullptr, marks));
        return m_server->Count(id);
    }
    std::vector<uint8_t> LastSent(uint16_t id) {
        std::vector<uint8_t> bytes;
        for (const auto& packet : m_server->Received()) {
            if (packet.id == id) {
                bytes.assign(packet.bytes.begin(), packet.bytes.end());
            }
        }
        return bytes;
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        const size_t before = Probes();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text.empty() ? kProbe : text + "\r\n" + kProbe));
        return Probes() > before;
    }

    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }

    std::unique_ptr<TestSupport::GameServerPeer> m_server;
};

TEST_F(LetterCommandsTest, CloseUIFileClosesByItsLineAndAsksForTheReLoginOnce) {
    StartCommands();
    ConnectServer();
    const NodeRef below = OpenTree("ui/below.vyu", {.name = "below", .children = {{.name = "below_button"}}});
    OpenTree("ui/top.vyu", {.name = "top"});
    // "Top" is no word of its own: the triggering node's layout closes.
    EXPECT_TRUE(Run("Close UI file.", "Top", NodeOf(below, "below_button")));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{"ui/root.vyu", "ui/top.vyu"}));
    OpenTree("ui/second.vyu", {.name = "second"});
    EXPECT_TRUE(Run("Close UI file.", "top"));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{"ui/root.vyu", "ui/top.vyu"}));
    // The re-login is asked for once.
    OpenTree("ui/second.vyu", {.name = "second"});
    EXPECT_TRUE(Run("Close UI file.", "RequestReLogin"));
    OpenTree("ui/second.vyu", {.name = "second"});
    EXPECT_TRUE(Run("Close UI file.", "RequestReLogin"));
    EXPECT_EQ(Sent(3010), 1u);
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{"ui/root.vyu", "ui/top.vyu"}));
}

// The end of the application does not come back to run the chain.
TEST_F(LetterCommandsTest, FinishAppEndsWithoutTheChain) {
    StartCommands();
    OpenTree("ui/top.vyu", {.name = "top"});
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    EXPECT_THROW(Run("Close UI file.", "FinishApp"), ShellTests::QuitCalled);
    SetQuitApplicationHook(nullptr);
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(LetterCommandsTest, FinishingTheAppEndsWithoutTheChain) {
    StartCommands();
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    EXPECT_THROW(Run("Finish app.", ""), ShellTests::QuitCalled);
    SetQuitApplicationHook(nullptr);
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(LetterCommandsTest, RenamingSendsTheFirstNineCharactersGuardedBySlotZero) {
    StartCommands({203, 204});
    ConnectServer();
    const NodeRef form = OpenTree("ui/rename.vyu", {.name = "rename",
                                                    .children = {{.name = "edit_create_account"},
                                                                 {.name = "editbox_guild_name"},
                                                                 {.name = "txt_account_0"}}});
    NodeOf(form, "edit_create_account")->SetText(Engine::StringToU32String("abcdefghijkl"));
    EXPECT_TRUE(Run("Change Account.", "check"));
    EXPECT_TRUE(Run("Change Account.", "send"));
    EXPECT_EQ(Sent(3060), 1u);
    const std::vector<uint8_t> check = LastSent(3060);
    const std::string sentName(check.begin(), check.end());
    EXPECT_NE(sentName.find("abcdefghi"), std::string::npos);
    EXPECT_EQ(sentName.find("abcdefghij"), std::string::npos);
    Engine::Clock::SetTestTime(1001.5);
    EXPECT_TRUE(Run("Change Account.", "Send"));
    EXPECT_EQ(Sent(3060), 1u);
    EXPECT_TRUE(Run("Change Account.", "send"));
    EXPECT_EQ(Sent(3060), 2u);
    // The guild name needs a mark.
    M().SetSelectedGuildMark(-1);
    NodeOf(form, "editbox_guild_name")->SetText(Engine::StringToU32String("guild"));
    Engine::Clock::SetTestTime(1003.0);
    EXPECT_TRUE(Run("Change GuildName.", "check"));
    EXPECT_EQ(Sent(3060), 2u);
    M().SetSelectedGuildMark(4);
    EXPECT_TRUE(Run("Change GuildName.", "create"));
    EXPECT_EQ(TopLayout(), "ui/p204.vyu");
}

TEST_F(LetterCommandsTest, CheckingARadioRunsItsOwnActionOnceThenSelectsIt) {
    StartCommands();
    const NodeRef group = OpenTree("ui/radios.vyu", {.name = "radios",
                                                     .children = {{.name = "radio_a", .type = "RadioButton"},
                                                                  {.name = "radio_b", .type = "RadioButton"},
                                                                  {.name = "plain"},
                                                                  {.name = "box", .type = "Checkbox"}}});
    const NodeRef a = NodeOf(group, "radio_a");
    const NodeRef b = NodeOf(group, "radio_b");
    a->SetActionName("Test code11.");
    b->SetActionName("Check node.");
    b->SetActionText(Engine::StringToU32String("self"));
    EXPECT_TRUE(Run("Check node.", "radio_a"));
    EXPECT_EQ(Probes(), 2u);
    EXPECT_TRUE(a->HasFlag(Game::UINode::kFlagChecked));
    // A radio whose own action checks itself runs that action once.
    EXPECT_TRUE(Run("Check node.", "radio_b"));
    EXPECT_TRUE(b->HasFlag(Game::UINode::kFlagChecked));
    EXPECT_FALSE(a->HasFlag(Game::UINode::kFlagChecked));
    // Unchecking runs no action.
    const size_t before = Probes();
    b->SetActionName("Test code11.");
    EXPECT_TRUE(Run("Uncheck node.", "radio_b"));
    EXPECT_EQ(Probes(), before + 1);
    EXPECT_FALSE(b->HasFlag(Game::UINode::kFlagChecked));
    // Plain nodes and check boxes by their flag.
    for (const char* name : {"plain", "box"}) {
        EXPECT_TRUE(Run("Check node.", name));
        EXPECT_TRUE(NodeOf(group, name)->HasFlag(Game::UINode::kFlagChecked)) << name;
        EXPECT_TRUE(Run("Uncheck node.", name));
        EXPECT_FALSE(NodeOf(group, name)->HasFlag(Game::UINode::kFlagChecked)) << name;
    }
}

TEST_F(LetterCommandsTest, LeavingTheEnchantScreenClosesTwoOrThreeLayouts) {
    StartCommands();
    for (const bool extra : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            OpenTree("ui/enchant" + std::to_string(i) + ".vyu", {.name = "enchant" + std::to_string(i)});
        }
        M().SetEnchantExtraLayer(extra);
        EXPECT_TRUE(Run("Close Enchant.", ""));
        EXPECT_EQ(OpenLayouts().size(), extra ? 2u : 3u) << extra;
        EXPECT_FALSE(M().IsEnchantExtraLayer());
        while (OpenLayouts().size() > 1) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(LetterCommandsTest, BuyingAgainClosesThePopupsAndSendsTheContinuedPurchase) {
    AddCashItem(77, 5);
    StartCommands();
    ConnectServer();
    const NodeRef shop = OpenTree(
        "ui/shop.vyu", {.name = "shop", .children = {{.name = "shop_list", .type = "Shop ScrollView"}}});
    ViewAt<Game::UIShopScrollView>(shop, "shop_list")
        ->SetSelectedItem(GPMDBManager::GetInstance().FindCashItemTemplate(77));
    OpenTree("ui/buy.vyu", {.name = "buy", .children = {{.name = "hero_buy_close_node"}}});
    const NodeRef popup = OpenTree("ui/again.vyu", {.name = "again", .children = {{.name = "buy_again"}}});
    EXPECT_TRUE(Run("Buy continuous item.", "", NodeOf(popup, "buy_again")));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{"ui/root.vyu", "ui/shop.vyu"}));
    ASSERT_EQ(Sent(2203), 1u);
    const std::vector<uint8_t> request = LastSent(2203);
    // The item id, a zero value, the continued-purchase byte 1 and 0.
    ASSERT_GE(request.size(), 10u);
    uint32_t id = 0;
    std::memcpy(&id, request.data() + request.size() - 10, 4);
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(request[request.size() - 2], 1u);
    EXPECT_EQ(request[request.size() - 1], 0u);
}

TEST_F(LetterCommandsTest, AutomaticPlayIsRefusedInTheArenaAndBeforeItsTutorialOutsideItsStage) {
    StartCommands();
    const NodeRef box = NodeOf(
        OpenTree("ui/auto.vyu", {.name = "auto", .children = {{.name = "auto_box", .type = "Checkbox"}}}),
        "auto_box");
    struct Case {
        const char* what;
        uint32_t play;
        bool tutorialDone;
        uint32_t stage;
        bool posted;
        bool checked;
        std::string tooltip;
    };
    const Case cases[] = {
        {"the arena", 11, true, 1201, false, true, "arena_auto_fail"},
        {"before tutorial 18", 7, false, 1101, false, false, "battlefield_auto_fail"},
        {"before tutorial 18 in its stage", 7, false, 1201, true, false, ""},
        {"after tutorial 18", 7, true, 1101, true, false, ""},
    };
    for (const uint32_t type : {7u, 11u}) {
        Engine::PointerTo<QuietPlay> play;
        play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(type, play);
    }
    for (const Case& c : cases) {
        Game::PlayModuleManager::GetInstance().ChangePlay(c.play, false, false, true);
        User().GetTutorialFlags()[18] = c.tutorialDone ? 1 : 0;
        GCClientManager::GetInstance().GetStageState()->SetStageID(c.stage);
        box->SetFlag(Game::UINode::kFlagChecked, false);
        const int queued = GCPacketParser::GetInstance().GetQueuedCount();
        const std::basic_string<unsigned int> before = M().GetShownBattleTooltip();
        EXPECT_TRUE(Run("Toggle auto play.", "", box)) << c.what;
        EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount() > queued, c.posted) << c.what;
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagChecked), c.checked) << c.what;
        if (!c.tooltip.empty()) {
            EXPECT_EQ(Utf8(M().GetShownBattleTooltip()), c.tooltip) << c.what;
        }
        M().ShowBattleTooltip({});
    }
}

TEST_F(LetterCommandsTest, FormationsAreSentForOneToFourOnly) {
    StartCommands();
    ConnectServer();
    size_t sent = 0;
    for (const auto& [line, sends] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"1", true}, {"4", true}, {"5", false}, {"", false}, {"x", false}}) {
        EXPECT_TRUE(Run("Update Fomation Send.", line)) << line;
        sent += sends ? 1 : 0;
        EXPECT_EQ(Sent(820), sent) << line;
    }
}

TEST_F(LetterCommandsTest, RaidSortStoresTheChoiceAndAsksAgainWithAValidOrderWhenTheListIsLoaded) {
    StartCommands();
    ConnectServer();
    EXPECT_TRUE(Run("Raid Sort.", "7\r\n-1"));
    EXPECT_EQ(M().GetOptionRaidSort(), 7);
    EXPECT_EQ(M().GetOptionRaidIncrease(), -1);
    EXPECT_EQ(Sent(3400), 0u);
    M().GetRaidModel().SetListLoaded(true);
    M().GetRaidModel().SetSortPending(true);
    EXPECT_TRUE(Run("Raid Sort.", "7\r\n-1"));
    EXPECT_EQ(M().GetOptionRaidSort(), 1);
    EXPECT_EQ(M().GetOptionRaidIncrease(), 1);
    EXPECT_TRUE(M().GetRaidModel().IsReloadRequested());
    EXPECT_FALSE(M().GetRaidModel().IsSortPending());
    ASSERT_EQ(Sent(3400), 1u);
    EXPECT_TRUE(Run("Raid Sort.", ""));
    EXPECT_EQ(Sent(3400), 1u);
}

TEST_F(LetterCommandsTest, QuestTabsChangeOnlyForANewTab) {
    StartCommands();
    M().SetQuestTab(2);
    M().SetQuestTabFlag(true);
    EXPECT_TRUE(Run("Quest select to tab.", "2"));
    EXPECT_TRUE(M().IsQuestTabFlag());
    EXPECT_TRUE(Run("Quest select to tab.", "3"));
    EXPECT_EQ(M().GetQuestTab(), 3);
    EXPECT_FALSE(M().IsQuestTabFlag());
    EXPECT_TRUE(Run("Quest select to event tab.", ""));
    EXPECT_EQ(M().GetQuestEventTab(), 0);
    EXPECT_TRUE(Run("Quest select to event tab.", "5"));
    EXPECT_EQ(M().GetQuestEventTab(), 5);
}

TEST_F(LetterCommandsTest, EnchantRequestsGoOutByKindWithThePendingFlag) {
    StartCommands();
    ConnectServer();
    const struct {
        std::string kind;
        uint16_t request;
    } cases[] = {{"", 2100}, {"0", 2100}, {"1", 2110}, {"2", 2130}, {"3", 2120}, {"4", 2103}, {"5", 0}};
    for (const auto& c : cases) {
        M().SetHeroUpgradeRequested(false);
        const size_t before = c.request != 0 ? Sent(c.request) : 0;
        EXPECT_TRUE(Run("Enchant hero.", c.kind)) << c.kind;
        if (c.request != 0) {
            EXPECT_EQ(Sent(c.request), before + 1) << c.kind;
            EXPECT_TRUE(M().IsHeroUpgradeRequested()) << c.kind;
        } else {
            EXPECT_FALSE(M().IsHeroUpgradeRequested()) << c.kind;
        }
    }
}

TEST_F(LetterCommandsTest, TheEnchantResultShowsEachChange) {
    StartCommands();
    const NodeRef list =
        OpenTree("ui/heroes.vyu",
                 {.name = "heroes", .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"}}});
    GCHero* hero = MakeHero(4001, 1);
    hero->SetBaseMaxHP(100);
    hero->SetBaseAttack(20);
    hero->SetBaseDefence(7);
    ViewAt<Game::UIHeroCardVerticalScrollView>(list, "list")->SetSelectedHero(hero, 0);
    M().SetValuesBeforeEnchant(100, 23, 5, hero->GetLevel());
    WriteViewTree("ui/result.vyu", {.name = "result",
                                    .children = {{.name = "num_delta_0"},
                                                 {.name = "num_delta_1"},
                                                 {.name = "num_delta_2"},
                                                 {.name = "num_new_1"},
                                                 {.name = "txt_magic", .hidden = true}}});
    EXPECT_TRUE(Run("Enchant Result.", "ui/result.vyu"));
    const NodeRef result = OpenRoot("ui/result.vyu");
    EXPECT_EQ(NodeText(result, "num_delta_0"), "enchant_increase(+0)");
    EXPECT_EQ(NodeText(result, "num_delta_1"), "enchant_increase(+-3)");
    EXPECT_EQ(NodeText(result, "num_delta_2"), "enchant_increase(+2)");
    EXPECT_EQ(NodeText(result, "num_new_1"), "enchant_text20");
    EXPECT_FALSE(Hidden(result, "txt_magic"));
}

TEST_F(LetterCommandsTest, AFriendPopupHandsItsTextToTheSendButtonWhichSendsForTheReference) {
    StartCommands({208, 210, 211, 212});
    ConnectServer();
    struct Case {
        const char* command;
        uint32_t popup;
        const char* button;
        uint16_t request;
    };
    const Case cases[] = {
        {"Friend Add.", 208, "friend_add_send", 2920},
        {"Friend Accept.", 210, "friend_accept_send", 2930},
        {"Friend Cancel.", 211, "friend_cancel_send", 2930},
        {"Friend Delete.", 212, "friend_delete_send", 2940},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        now += 2.0;
        Engine::Clock::SetTestTime(now);
        const std::string file = "ui/p" + std::to_string(c.popup) + ".vyu";
        WriteViewTree(file, {.name = "popup", .children = {{.name = "game_nickname"}, {.name = c.button}}});
        const NodeRef entry = OpenTree(
            "ui/entry.vyu", {.name = "entry", .children = {{.name = "game_nickname"}, {.name = "row"}}});
        NodeOf(entry, "game_nickname")->SetText(Engine::StringToU32String("Neighbour"));
        const std::basic_string<unsigned int> reference = Engine::StringToU32String("abc_1");
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(NodeOf(entry, "row")), c.command,
                                  reference);
        const NodeRef popup = OpenRoot(file);
        ASSERT_TRUE(popup) << c.command;
        EXPECT_EQ(NodeText(popup, "game_nickname"), "Neighbour") << c.command;
        const NodeRef send = NodeOf(popup, c.button);
        EXPECT_EQ(send->GetActionText(), reference) << c.command;
        const size_t before = Sent(c.request);
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(send), send->GetActionName(),
                                  send->GetActionText());
        EXPECT_EQ(Sent(c.request), before + 1) << c.command;
        EXPECT_FALSE(OpenRoot(file)) << c.command;
        Game::Action::CloseTopUIFile();
    }
    // The whole text is the reference, read unescaped: without an id or with a platform that is no digit
    // nothing is sent.
    const struct {
        const char* text;
        bool sends;
    } references[] = {
        {"_1", false}, {"abc_x", false}, {"", false}, {"abc_1\r\n&Test code11.", false}, {"a%26b_0", true}};
    for (const auto& reference : references) {
        const size_t before = Sent(2940);
        Handler().OnTriggerAction({}, "Friend Delete Send.", Engine::StringToU32String(reference.text));
        EXPECT_EQ(Sent(2940), before + (reference.sends ? 1u : 0u)) << reference.text;
    }
    // The chain still runs after a reference it spoiled.
    EXPECT_EQ(Probes(), 1u);
}

TEST_F(LetterCommandsTest, AFriendBattleNeedsAnArenaHero) {
    StartCommands();
    WriteViewTree("ux/mode_arena/ui_popup_error_nohero_friend.vyu", {.name = "nohero"});
    EXPECT_TRUE(Run("Friend Battle Start.", "friend_7"));
    EXPECT_EQ(TopLayout(), "ux/mode_arena/ui_popup_error_nohero_friend.vyu");
}

TEST_F(LetterCommandsTest, GameDataCommandsAreFoundByTheirNameTableId) {
    WriteTexts("ux/setting.txt", {{"arena_enter_ruby", "50"}});
    StartCommands({199, 201});
    ConnectServer();
    Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    names.AddEntry(Game::GameDataNameTable::UI, 1007, "Arena Screen.");
    names.AddEntry(Game::GameDataNameTable::UI, 1012, "Arena Paid Entry.");
    EXPECT_TRUE(Run("Arena Screen.", ""));
    EXPECT_EQ(TopLayout(), "ui/p199.vyu");
    // Exactly the price is enough.
    User().GetInventory()->SetRuby(50);
    EXPECT_TRUE(Run("Arena Paid Entry.", ""));
    ASSERT_EQ(Sent(1344), 1u);
    EXPECT_EQ(LastSent(1344).back(), 1u);
    Engine::Clock::SetTestTime(1002.0);
    User().GetInventory()->SetRuby(49);
    EXPECT_TRUE(Run("Arena Paid Entry.", ""));
    EXPECT_EQ(TopLayout(), "ui/p201.vyu");
    EXPECT_EQ(Sent(1344), 1u);
    // A name the table does not hold, and an attendance quest no quest of the player has.
    EXPECT_TRUE(Run("Arena Main.", ""));
    const size_t open = OpenLayouts().size();
    EXPECT_TRUE(Run("Attendance Quest.", "15"));
    EXPECT_TRUE(Run("Attendance Quest.", ""));
    EXPECT_EQ(OpenLayouts().size(), open);
}

} // namespace LetterTests
} // namespace
