// The commands of letters A, B, C, E, F, Q, R, T and U in a started game: layouts written as typed trees,
// master data from the master-data writer, local posts in the real parser queue, the shell bridge
// recorded. A chained "&Test code11." shows whether the chain
// ran.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "engine/core/Clock.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace LetterTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

constexpr const char* kProbe = "&Test code11.";

// The request guard reads the client's frame clock; the game's clock moves with it.
void SetNow(double seconds) {
    // Both clocks must move together: 1000.0 seconds sets the engine clock to 1000 and the
    // client's to 1000000 milliseconds. Setting one alone would leave time-based checks and the
    // rest of the game at different times.
    Engine::Clock::SetTestTime(seconds);
    GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(seconds * 1000.0));
}

size_t Probes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// A play that declines every action and does nothing else, for the play types the commands ask after.
class QuietPlay : public Game::BaseGamePlay {
public:
    // The automatic-play test registers one of these for type 7 and one for type 11. Both are
    // built with 7, so the cases there are told apart by the type they are registered and selected
    // under.
    QuietPlay() : BaseGamePlay(7) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

class LetterCommandsTest : public DetailTests::DetailGame {
protected:
    // The game with its data, layouts "ui/p<id>.vyu" for the UI ids, and the clock at 1000 s.
    void StartCommands(const std::vector<uint32_t>& layoutIds = {}) {
        // Starts the data first, then gives each id a bare tree: id 203 becomes "ui/p203.vyu" with
        // the root "p203" and no children. A test that needs children in such a layout has to
        // write the file again after this call.
        StartWithData();
        for (const uint32_t id : layoutIds) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
        // A fixed starting time gives the tests a known base. Those that send several guarded
        // requests step on from 1000, for example to 1002.
        SetNow(1000.0);
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        // The count is compared before and after, so earlier probes do not matter. When the
        // command throws, as the quit tests make it do, no result comes back and those tests read
        // Probes themselves.
        const size_t before = Probes();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text.empty() ? kProbe : text + "\r\n" + kProbe));
        return Probes() > before;
    }

    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }
};

TEST_F(LetterCommandsTest, CloseUIFileClosesByItsLineAndAsksForTheReLoginOnce) {
    StartCommands();
    ASSERT_FALSE(OpenLayouts().empty());
    // The started game already has a layout open. The tests keep its name because it has to
    // survive the closings.
    const std::string base = OpenLayouts().front();
    const NodeRef below = OpenTree("ui/below.vyu", {.name = "below", .children = {{.name = "below_button"}}});
    OpenTree("ui/top.vyu", {.name = "top"});
    // "Top" is no word of its own: the triggering node's layout closes.
    EXPECT_TRUE(Run("Close UI file.", "Top", NodeOf(below, "below_button")));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{base, "ui/top.vyu"}));
    OpenTree("ui/second.vyu", {.name = "second"});
    // In lower case the word is recognised and the uppermost layout, "second", closes. No
    // triggering node is passed, so none is needed for it.
    EXPECT_TRUE(Run("Close UI file.", "top"));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{base, "ui/top.vyu"}));
    // The re-login is asked for once.
    OpenTree("ui/second.vyu", {.name = "second"});
    EXPECT_TRUE(Run("Close UI file.", "RequestReLogin"));
    OpenTree("ui/second.vyu", {.name = "second"});
    // The top layout closes on this second request as well, although the re-login has already been
    // asked for. The list therefore ends as base and "top" again.
    EXPECT_TRUE(Run("Close UI file.", "RequestReLogin"));
    EXPECT_TRUE(M().IsReturnToLoginRequested());
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{base, "ui/top.vyu"}));
}

// The end of the application does not come back to run the chain.
TEST_F(LetterCommandsTest, FinishAppEndsWithoutTheChain) {
    StartCommands();
    OpenTree("ui/top.vyu", {.name = "top"});
    // The hook throws where the real one would end the process, which lets the test go on. It is
    // cleared again right after the call so that later tests do not inherit it.
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    EXPECT_THROW(Run("Close UI file.", "FinishApp"), ShellTests::QuitCalled);
    SetQuitApplicationHook(nullptr);
    // StartCommands reset the recorder, so zero here means that no probe has run in this test.
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(LetterCommandsTest, FinishingTheAppEndsWithoutTheChain) {
    StartCommands();
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    // The empty text makes the probe the whole text, so the command has a chain it could run, and
    // the throw must come first.
    EXPECT_THROW(Run("Finish app.", ""), ShellTests::QuitCalled);
    SetQuitApplicationHook(nullptr);
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(LetterCommandsTest, RenamingShowsTheFirstNineCharactersAndNeedsAGuildMark) {
    StartCommands({203, 204});
    // StartCommands wrote bare trees for ids 203 and 204. These overwrite them with the nodes the
    // command fills in, so they must come after it.
    WriteViewTree("ui/p203.vyu", {.name = "p203", .children = {{.name = "edit_create_account_check"}}});
    WriteViewTree("ui/p204.vyu", {.name = "p204",
                                  .children = {{.name = "guild_change_name_check"},
                                               {.name = "guild_change_icon", .type = "Icon"}}});
    const NodeRef form = OpenTree(
        "ui/rename.vyu",
        {.name = "rename", .children = {{.name = "edit_create_account"}, {.name = "editbox_guild_name"}}});
    NodeOf(form, "edit_create_account")->SetText(Engine::StringToU32String("abcdefghijkl"));
    // No triggering node is passed, so the command has to find the edit field by name among the
    // open layouts. Of the twelve characters "abcdefghijkl" the first nine, "abcdefghi", reach the
    // confirmation.
    EXPECT_TRUE(Run("Change Account.", "create"));
    EXPECT_EQ(NodeText(OpenRoot("ui/p203.vyu"), "edit_create_account_check"), "abcdefghi");
    // "Send" is no step: nothing opens or closes.
    const std::vector<std::string> open = OpenLayouts();
    EXPECT_TRUE(Run("Change Account.", "Send"));
    EXPECT_EQ(OpenLayouts(), open);
    // The guild name needs a mark.
    M().SetSelectedGuildMark(-1);
    NodeOf(form, "editbox_guild_name")->SetText(Engine::StringToU32String("guild"));
    EXPECT_TRUE(Run("Change GuildName.", "create"));
    EXPECT_NE(TopLayout(), "ui/p204.vyu");
    M().SetSelectedGuildMark(4);
    EXPECT_TRUE(Run("Change GuildName.", "create"));
    EXPECT_EQ(TopLayout(), "ui/p204.vyu");
    EXPECT_EQ(NodeText(OpenRoot("ui/p204.vyu"), "guild_change_name_check"), "guild");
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
    // This radio's own action checks the radio itself, so checking it leads back into the same
    // command. The run has to end instead of repeating without limit.
    b->SetActionName("Check node.");
    b->SetActionText(Engine::StringToU32String("self"));
    EXPECT_TRUE(Run("Check node.", "radio_a"));
    // One call comes from the radio's own action, which is the probe command here, and one from
    // the chained probe.
    EXPECT_EQ(Probes(), 2u);
    EXPECT_TRUE(a->HasFlag(Game::UINode::kFlagChecked));
    // A radio whose own action checks itself runs that action once.
    EXPECT_TRUE(Run("Check node.", "radio_b"));
    EXPECT_TRUE(b->HasFlag(Game::UINode::kFlagChecked));
    // Nothing unchecked radio_a directly. Selecting the other radio of the layout cleared it.
    EXPECT_FALSE(a->HasFlag(Game::UINode::kFlagChecked));
    // Unchecking runs no action.
    const size_t before = Probes();
    b->SetActionName("Test code11.");
    EXPECT_TRUE(Run("Uncheck node.", "radio_b"));
    // The one extra call is the chained probe. If unchecking ran the radio's own action as well,
    // the count would rise by two.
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

// A limit-break answer (2121) leaves a third layer open that leaving the enchant screen closes too.
TEST_F(LetterCommandsTest, LeavingTheEnchantScreenClosesTwoOrThreeLayouts) {
    StartCommands();
    for (const bool extra : {false, true}) {
        // Four layouts on top of the one from the start make five. Leaving closes two and keeps
        // three, or closes three and keeps two when the extra layer is marked.
        for (int i = 0; i < 4; ++i) {
            OpenTree("ui/enchant" + std::to_string(i) + ".vyu", {.name = "enchant" + std::to_string(i)});
        }
        if (extra) {
            // The answer goes straight to its handler, which marks the extra layer that the
            // command reads.
            PacketBuilder limitBreak(2121, 29);
            GCPacketParser::OnPacket2121(GPPacketView(limitBreak.Data(), limitBreak.Size()));
        }
        EXPECT_TRUE(Run("Close Enchant.", ""));
        EXPECT_EQ(OpenLayouts().size(), extra ? 2u : 3u) << extra;
        // The mark must be gone afterwards, or the next time the screen is left one layout too
        // many would close.
        EXPECT_FALSE(M().IsEnchantExtraLayer());
        // Goes back to the single starting layout so that the counts hold for the next round too.
        while (OpenLayouts().size() > 1) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(LetterCommandsTest, BuyingAgainClosesThePopupsAndSendsTheContinuedPurchase) {
    AddCashItem(77, 5, 3);
    StartCommands();
    ASSERT_FALSE(OpenLayouts().empty());
    const std::string base = OpenLayouts().front();
    // The tap makes 77 the item of the shop in use, so that there is a purchase to continue.
    ASSERT_NE(OpenShopAndTap("ui/shop.vyu", 77), nullptr);
    OpenTree("ui/buy.vyu", {.name = "buy", .children = {{.name = "hero_buy_close_node"}}});
    const NodeRef popup = OpenTree("ui/again.vyu", {.name = "again", .children = {{.name = "buy_again"}}});
    // Two popups lie above the shop: one with hero_buy_close_node and one holding the triggering
    // button. Both must go, while the shop and the base layout stay.
    EXPECT_TRUE(Run("Buy continuous item.", "", NodeOf(popup, "buy_again")));
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{base, "ui/shop.vyu"}));
}

TEST_F(LetterCommandsTest, TheGachaRetryOffersTheConfirmationOnlyWhenThePriceCanBePaid) {
    // A draw of kind 3 (no free-draw timer) for 40 rubies in shop tab 3.
    m_master.Add(9).U32(0, 78).U32(4, 3).I16(88, 3).U32(94, 40).I32(114, 1);
    // Id 202 is the confirmation and id 354 the layout shown when the rubies do not suffice.
    StartCommands({202, 354});
    // Without a shop list nothing happens.
    const size_t bare = OpenLayouts().size();
    EXPECT_TRUE(Run("Buy Gacha Retry.", ""));
    EXPECT_EQ(OpenLayouts().size(), bare);
    EXPECT_FALSE(M().GetBoastShareFlag());

    struct Case {
        uint32_t rubies;
        const char* opened;
        bool shareFlag;
    };
    // The price is 40. With 39 rubies the refusal opens and the share flag stays false. Exactly 40
    // is enough, as is 41, and both open the confirmation and set the flag.
    const Case cases[] = {{39, "ui/p354.vyu", false}, {40, "ui/p202.vyu", true}, {41, "ui/p202.vyu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rubies);
        User().GetInventory()->SetRuby(c.rubies);
        ASSERT_NE(OpenShopAndTap("ui/shop.vyu", 78), nullptr);
        // The tap may open layouts of its own. They are removed so that the top layout afterwards
        // is the work of the retry command.
        while (TopLayout() != "ui/shop.vyu") {
            Game::Action::CloseTopUIFile(); // what the tap itself opened
        }
        // An earlier case may have left the flag set, and the refused case has to prove that it
        // stays false.
        M().SetBoastShareFlag(false);
        EXPECT_TRUE(Run("Buy Gacha Retry.", ""));
        EXPECT_EQ(TopLayout(), c.opened);
        EXPECT_EQ(M().GetBoastShareFlag(), c.shareFlag);
        const std::vector<std::string> open = OpenLayouts();
        // Looks through the whole list, because a confirmation opened underneath the refusal would
        // not show in the top layout.
        EXPECT_EQ(std::count(open.begin(), open.end(), std::string("ui/p202.vyu")), c.shareFlag ? 1 : 0)
            << "a refused price opens no confirmation";
        while (!OpenLayouts().empty() && OpenLayouts().size() > bare) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(LetterCommandsTest, AutomaticPlayIsRefusedInTheArenaAndBeforeItsTutorialOutsideItsStage) {
    StartCommands();
    const NodeRef hud =
        OpenTree("ui/auto.vyu", {.name = "auto",
                                 .children = {{.name = "auto_box", .type = "Checkbox"},
                                              DetailTests::TooltipNode("battlefield_skill_tooltip2")}});
    const NodeRef box = NodeOf(hud, "auto_box");
    const NodeRef tooltip = NodeOf(hud, "battlefield_skill_tooltip2");
    const NodeRef sample = NodeOf(hud, "tooltip_sample");
    struct Case {
        const char* what;
        uint32_t play;
        bool tutorialDone;
        uint32_t stage;
        bool posted;
        bool checked;
        std::string tooltip;
    };
    // Stage 1201 lets automatic play through before tutorial 18, while 1101 needs the tutorial
    // done. In the arena the finished tutorial and stage 1201 do not help. The box also ends
    // differently: checked after the arena refusal, unchecked in the three cases of type 7.
    const Case cases[] = {
        {"the arena", 11, true, 1201, false, true, "arena_auto_fail"},
        {"before tutorial 18", 7, false, 1101, false, false, "battlefield_auto_fail"},
        {"before tutorial 18 in its stage", 7, false, 1201, true, false, ""},
        {"after tutorial 18", 7, true, 1101, true, false, ""},
    };
    // ChangePlay below selects between these two types, so a play has to be registered for each
    // first.
    for (const uint32_t type : {7u, 11u}) {
        Engine::PointerTo<QuietPlay> play;
        play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(type, play);
    }
    for (const Case& c : cases) {
        Game::PlayModuleManager::GetInstance().ChangePlay(c.play, false, false, true);
        User().GetTutorialFlags()[18] = c.tutorialDone ? 1 : 0;
        GCClientManager::GetInstance().GetStageState()->SetStageID(c.stage);
        // Box, tooltip and text keep their state between cases. Starting unchecked, hidden and
        // empty means that whatever differs afterwards was done by this run.
        box->SetFlag(Game::UINode::kFlagChecked, false);
        tooltip->SetFlag(Game::UINode::kFlagHidden, true);
        sample->SetText({});
        // The queue is not emptied between cases, so a posted action shows as growth over this
        // count and not as a fixed number.
        const int queued = GCPacketParser::GetInstance().GetQueuedCount();
        EXPECT_TRUE(Run("Toggle auto play.", "", box)) << c.what;
        EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount() > queued, c.posted) << c.what;
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagChecked), c.checked) << c.what;
        // The key stands in for the UI text the table lacks.
        EXPECT_EQ(Utf8(sample->GetText()), c.tooltip) << c.what;
        // The tooltip has to be visible in just the cases that expect a text. A tooltip shown
        // without one would fail here too.
        EXPECT_EQ(tooltip->HasFlag(Game::UINode::kFlagHidden), c.tooltip.empty()) << c.what;
    }
}

TEST_F(LetterCommandsTest, RaidSortAsksAgainInPlaceOnlyWhileTheListGateIsOpen) {
    StartCommands();
    // The gate is open: the order is made valid and the list is asked for again, in place.
    EXPECT_TRUE(Run("Raid Sort.", "7\r\n-1"));
    // The lines asked for 7 and -1. With the gate open neither is kept, and both options become 1.
    EXPECT_EQ(M().GetOptionRaidSort(), 1);
    EXPECT_EQ(M().GetOptionRaidIncrease(), 1);
    EXPECT_TRUE(M().GetRaidModel().IsRefreshInPlace());
    EXPECT_FALSE(M().GetRaidModel().IsAcceptAllRaids());
    // The in-place answer closes the gate: the next sort is only stored.
    Deliver(PacketBuilder(3401, 10));
    EXPECT_FALSE(M().GetRaidModel().IsListRefreshAllowed());
    EXPECT_TRUE(Run("Raid Sort.", "7\r\n-1"));
    // The same lines are now stored as they came, 7 and -1. The correction belongs to asking for
    // the list, which the closed gate prevents.
    EXPECT_EQ(M().GetOptionRaidSort(), 7);
    EXPECT_EQ(M().GetOptionRaidIncrease(), -1);
    // Without lines just the chain is checked, not what becomes of the stored order.
    EXPECT_TRUE(Run("Raid Sort.", ""));
}

TEST_F(LetterCommandsTest, QuestTabsChangeOnlyForANewTab) {
    StartCommands();
    M().SetQuestTab(2);
    // The flag serves as a marker. Choosing the current tab 2 again must leave it set, and
    // choosing tab 3 must clear it.
    M().SetQuestTabFlag(true);
    EXPECT_TRUE(Run("Quest select to tab.", "2"));
    EXPECT_TRUE(M().IsQuestTabFlag());
    EXPECT_TRUE(Run("Quest select to tab.", "3"));
    EXPECT_EQ(M().GetQuestTab(), 3);
    EXPECT_FALSE(M().IsQuestTabFlag());
    EXPECT_TRUE(Run("Quest select to event tab.", ""));
    // The tab line was missing and the probe stood in its place, which counts as tab 0.
    EXPECT_EQ(M().GetQuestEventTab(), 0);
    EXPECT_TRUE(Run("Quest select to event tab.", "5"));
    EXPECT_EQ(M().GetQuestEventTab(), 5);
}

TEST_F(LetterCommandsTest, EnchantRequestsOfKindsZeroToFourSetThePendingFlag) {
    StartCommands();
    // An empty kind is accepted as well, like the numbers 0 to 4. Kind 5 is the first outside the
    // range and must leave the pending flag clear.
    const struct {
        std::string kind;
        bool requested;
    } cases[] = {{"", true}, {"0", true}, {"1", true}, {"2", true}, {"3", true}, {"4", true}, {"5", false}};
    for (const auto& c : cases) {
        M().SetHeroUpgradeRequested(false);
        // Refilled for each case because kind 1 sets this counter to 0. The other kinds must leave
        // the 3 alone.
        M().SetEnchantCounter(0, 3);
        EXPECT_TRUE(Run("Enchant hero.", c.kind)) << c.kind;
        EXPECT_EQ(M().IsHeroUpgradeRequested(), c.requested) << c.kind;
        EXPECT_EQ(M().GetEnchantCounter(0), c.kind == "1" ? 0 : 3) << c.kind;
    }
}

// The values before and after come from the selected hero, also without the enchant list open.
TEST_F(LetterCommandsTest, TheEnchantResultShowsEachChange) {
    StartCommands();
    const NodeRef list =
        OpenTree("ui/heroes.vyu",
                 {.name = "heroes", .children = {{.name = "list", .type = "Hero Card Vertical ScrollView"}}});
    GCHero* hero = MakeHero(4001, 1);
    hero->SetBaseMaxHP(100);
    hero->SetBaseAttack(20);
    hero->SetBaseDefence(7);
    // The command takes its current values from the hero selected in this list view, so one has to
    // be selected before it runs.
    ViewAt<Game::UIHeroCardVerticalScrollView>(list, "list")->SetSelectedHero(hero, 0);
    Game::GameManager::OperationSnapshot before;
    // Against the hero's 100, 20 and 7 this snapshot gives the changes 100 - 100 = 0, 20 - 23 = -3
    // and 7 - 5 = 2, so an equal, a lower and a higher value are all covered.
    before.maxHP = 100;
    before.attack = 23;
    before.defence = 5;
    before.level = hero->GetLevel();
    M().SetOperationSnapshot(before);
    WriteViewTree("ui/result.vyu", {.name = "result",
                                    .children = {{.name = "num_delta_0"},
                                                 {.name = "num_delta_1"},
                                                 {.name = "num_delta_2"},
                                                 {.name = "num_new_1"},
                                                 {.name = "txt_magic", .hidden = true}}});
    EXPECT_TRUE(Run("Enchant Result.", "ui/result.vyu"));
    const NodeRef result = OpenRoot("ui/result.vyu");
    EXPECT_EQ(NodeText(result, "num_delta_0"), "enchant_increase(+0)");
    // The plus sign is part of the text and is not dropped for a loss, so a change of -3 reads
    // "+-3".
    EXPECT_EQ(NodeText(result, "num_delta_1"), "enchant_increase(+-3)");
    EXPECT_EQ(NodeText(result, "num_delta_2"), "enchant_increase(+2)");
    // This node shows the hero's present attack, 20, and not the 23 of the snapshot.
    EXPECT_EQ(NodeText(result, "num_new_1"), "enchant_text20");
    // The tree was written with this node hidden, so the command itself must have shown it.
    EXPECT_FALSE(Hidden(result, "txt_magic"));
}

TEST_F(LetterCommandsTest, AFriendPopupHandsItsTextToTheSendButtonWhichClosesIt) {
    StartCommands({208, 210, 211, 212});
    struct Case {
        const char* command;
        uint32_t popup;
        const char* button;
        const char* send;
    };
    const Case cases[] = {
        {"Friend Add.", 208, "friend_add_send", "Friend Add Send."},
        {"Friend Accept.", 210, "friend_accept_send", "Friend Accept Send."},
        {"Friend Cancel.", 211, "friend_cancel_send", "Friend Cancel Send."},
        {"Friend Delete.", 212, "friend_delete_send", "Friend Delete Send."},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        // Each case sends a request, and the request guard goes by the clock. Two seconds more per
        // case keep a request from coming at the same moment as the one before.
        now += 2.0;
        SetNow(now);
        const std::string file = "ui/p" + std::to_string(c.popup) + ".vyu";
        // Replaces the bare tree from StartCommands with one that has the nickname to fill in and
        // the send button to prepare.
        WriteViewTree(file, {.name = "popup", .children = {{.name = "game_nickname"}, {.name = c.button}}});
        const NodeRef entry = OpenTree(
            "ui/entry.vyu", {.name = "entry", .children = {{.name = "game_nickname"}, {.name = "row"}}});
        NodeOf(entry, "game_nickname")->SetText(Engine::StringToU32String("Neighbour"));
        // The reference holds a percent escape and an underscore. It has to reach the send button
        // character for character, neither decoded nor shortened.
        const std::basic_string<unsigned int> reference = Engine::StringToU32String("a%26b_1");
        // Run is not used here, because the probe it appends would become part of the text that is
        // compared with the button's.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(NodeOf(entry, "row")), c.command,
                                  reference);
        const NodeRef popup = OpenRoot(file);
        // The popup must exist before its nodes are read, so the test stops here if it did not
        // open.
        ASSERT_TRUE(popup) << c.command;
        EXPECT_EQ(NodeText(popup, "game_nickname"), "Neighbour") << c.command;
        const NodeRef send = NodeOf(popup, c.button);
        EXPECT_EQ(send->GetActionName(), c.send) << c.command;
        EXPECT_EQ(send->GetActionText(), reference) << c.command;
        // Fires the button with the name and text the first command gave it, so this also shows
        // that the pair works as stored.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(send), send->GetActionName(),
                                  send->GetActionText());
        EXPECT_FALSE(OpenRoot(file)) << c.command;
        // With the popup closed the entry layout is on top. Closing it lets the next case open a
        // new one under the same name.
        Game::Action::CloseTopUIFile();
    }
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(LetterCommandsTest, AFriendBattleNeedsAnArenaHero) {
    StartCommands();
    WriteViewTree("ux/mode_arena/ui_popup_error_nohero_friend.vyu", {.name = "nohero"});
    // The test gives the player no arena hero, so the error popup opens in place of a battle. The
    // chain runs all the same.
    EXPECT_TRUE(Run("Friend Battle Start.", "friend_7"));
    EXPECT_EQ(TopLayout(), "ux/mode_arena/ui_popup_error_nohero_friend.vyu");
}

TEST_F(LetterCommandsTest, GameDataCommandsAreFoundByTheirNameTableId) {
    // Sets the price of the paid arena entry to 50, the value that the 50 and 49 rubies below are
    // measured against.
    WriteTexts("ux/setting.txt", {{"arena_enter_ruby", "50"}});
    StartCommands({199, 201});
    Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    // The commands are known by their ids, 1007 and 1012, and the table ties the texts to them.
    // Without these two entries the names would find no command, as "Arena Main." shows further
    // down.
    names.AddEntry(Game::GameDataNameTable::UI, 1007, "Arena Screen.");
    names.AddEntry(Game::GameDataNameTable::UI, 1012, "Arena Paid Entry.");
    EXPECT_TRUE(Run("Arena Screen.", ""));
    EXPECT_EQ(TopLayout(), "ui/p199.vyu");
    // Exactly the price is enough.
    User().GetInventory()->SetRuby(50);
    EXPECT_TRUE(Run("Arena Paid Entry.", ""));
    // With 50 rubies the refusal layout p201 does not open, so the arena screen stays on top.
    EXPECT_EQ(TopLayout(), "ui/p199.vyu");
    // Moves both clocks on by two seconds, so that the second paid entry does not come at the same
    // moment as the first for the request guard.
    SetNow(1002.0);
    User().GetInventory()->SetRuby(49);
    EXPECT_TRUE(Run("Arena Paid Entry.", ""));
    // One ruby short of the price opens the layout of id 201.
    EXPECT_EQ(TopLayout(), "ui/p201.vyu");
    // A name the table does not hold, and an attendance quest no quest of the player has.
    EXPECT_TRUE(Run("Arena Main.", ""));
    const size_t open = OpenLayouts().size();
    EXPECT_TRUE(Run("Attendance Quest.", "15"));
    EXPECT_TRUE(Run("Attendance Quest.", ""));
    // Neither the unknown quest 15 nor the missing number may open or close a layout, though the
    // chain ran both times.
    EXPECT_EQ(OpenLayouts().size(), open);
}

} // namespace LetterTests
} // namespace
