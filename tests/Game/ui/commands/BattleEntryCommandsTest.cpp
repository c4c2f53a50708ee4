// The battle entry commands in a started game: stage buttons choose the stage by battle mode and open the
// ready layout, the start button checks room for the rewards and sends the start request to a game-server
// peer on 127.0.0.1. Layouts are named in the game-data name table as "ui/p<id>.vyu".
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/protocol/raid/GPPacketDataRaidPlayUserClient.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "engine/core/Clock.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {
namespace BattleEntryTests {

using DetailTests::NodeRef;
using U32Text = std::basic_string<unsigned int>;

// Chained behind the commands under test. Its recorded call tells whether a command let its chain
// run, which is how a refusal differs from a success here.
constexpr const char* kProbe = "&Test code11.";

U32Text Bytes(const std::string& text) {
    return Engine::StringToU32String(text);
}

// The request guard reads the client's frame clock; the game's clock moves with it.
void SetNow(double seconds) {
    // Both clocks have to move together, one in seconds and one in milliseconds: 1000.0 here is
    // 1000000 there.
    Engine::Clock::SetTestTime(seconds);
    GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(seconds * 1000.0));
}

size_t Probes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// A raid participant written field by field.
struct ParticipantRecord : GPPacketDataRaidPlayUserClient {
    // Makes the inherited byte writer public, so a test can fill a field by its offset. The caller
    // is responsible for offset and size.
    void Put(size_t at, const void* source, size_t n) { PutBytes(at, source, n); }
};

class BattleEntryTest : public DetailTests::DetailGame {
protected:
    // The popups and ready screens these commands can open. An id missing here has no file, so a
    // test expecting that layout needs it in the list.
    static constexpr uint32_t kLayoutIds[] = {6,   7,   8,   214, 216, 217, 218, 219,
                                              220, 221, 222, 223, 224, 226, 229, 403};

    // Puts the game into a state where a battle can be entered. Records a test adds to m_master
    // itself must come before this call, which starts the game with them. The parameter is the
    // last tower floor as the settings text holds it.
    void StartEntry(const std::string& towerTop = "10100") {
        m_master.Add(14).U32(0, 3105).I16(118, 5);
        m_master.Add(14).U32(0, 1204).I16(118, 5);
        WriteTexts("ux/setting.txt", {{"limitless_tower_max_floor", towerTop}});
        WriteTexts("ux/ui_text.txt", {{"daydungeon_ready_ment2", "Pay "},
                                      {"!button1_no", "no "},
                                      {"daydungeon_ready_ment3", "rubies?"},
                                      {"!button1_yes", "Yes "},
                                      {"siege_continue_ment_01", "Continue for {1}"},
                                      {"rightnow_enter_001", "Enter now for {1}"}});
        StartWithData();
        for (const uint32_t id : kLayoutIds) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            // All layouts get the same children, so the commands find their start button and price
            // texts whichever one is open. The root is named after the id.
            WriteViewTree(file, {.name = "p" + std::to_string(id),
                                 .children = {{.name = kStartButton},
                                              {.name = "txt_revive_cash_description"},
                                              {.name = "txt_revive_cash_ruby"},
                                              {.name = "raid_continue_ruby_00"},
                                              {.name = "rightnow_enter_node_01"}}});
        }
        // Stage 3105 is the latest reachable one.
        GPStageProgress& progress = GPStageProgress::GetInstance();
        // The progress object works on arrays that belong to the user, so they are handed over
        // before Clear and AddStage use them.
        progress.SetProgressArrays(User().GetStageClearCounts(), User().GetStageStars());
        progress.Clear();
        progress.AddStage(3105, 0, 1, GPStageProgress::kLatestStageKind);
        // Forgets the calls made during the start, so a test's recorded calls begin here.
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        const size_t before = Probes();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Bytes(text.empty() ? kProbe : text + "\r\n" + kProbe));
        return Probes() > before;
    }

    // The path of the layout opened last, or an empty string when none is open, so it can be
    // compared without a check.
    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }

    static constexpr const char* kStartButton = "btn_gotobattlefield";
};

TEST_F(BattleEntryTest, AStageButtonChoosesTheStageByBattleModeAndOpensItsReadyLayout) {
    StartEntry();
    M().SetWeekDungeonStageId(40003);
    User().SetTowerRecordStage(10015);
    struct Case {
        const char* what;
        int mode;
        int zone;
        std::string line;
        int newMode;
        uint32_t stage;
        std::string layout;
        bool chain;
    };
    const Case cases[] = {
        {"a story stage of the world map level", 2, 3, "105", 2, 3105, "ui/p217.vyu", true},
        {"beyond the latest stage", 2, 3, "106", 2, 0, "ui/p216.vyu", false},
        {"the day dungeon from story mode", 2, 3, "40001", 7, 40003, "ui/p218.vyu", true},
        {"a negative line in the day dungeon", 7, 3, "-1204", 7, 40003, "ui/p218.vyu", true},
        {"a negative line in story mode", 2, 3, "-1204", 2, 1204, "ui/p217.vyu", true},
        {"the special tower stage", 3, 1, "19001", 8, 19004, "ui/p220.vyu", true},
        {"the next tower floor", 8, 1, "5", 3, 10016, "ui/p219.vyu", true},
    };
    for (const Case& c : cases) {
        M().SetBattleMode(c.mode);
        M().SetWorldMapZone(c.zone);
        // Selection and refresh mark are cleared for each case, because a value left by the case
        // before could pass for this one's result.
        M().SetSelectedStageId(0);
        M().SetDeckHeaderRefresh(0);
        EXPECT_EQ(Run("Go to battlefield.", c.line), c.chain) << c.what;
        EXPECT_EQ(M().GetBattleMode(), c.newMode) << c.what;
        EXPECT_EQ(M().GetSelectedStageId(), c.stage) << c.what;
        EXPECT_EQ(TopLayout(), c.layout) << c.what;
        // The deck header is marked for a refresh in exactly the cases where the chain runs, so a
        // refused stage leaves it alone.
        EXPECT_EQ(M().GetDeckHeaderRefresh() != 0, c.chain) << c.what;
    }
}

TEST_F(BattleEntryTest, TheSpecialTowerStageCountsTheTopFloorOneLess) {
    // The top floor now equals the player's record of 10015. With the same record and the default
    // top of 10100, the test above gets 19004; here it is 19003.
    StartEntry("10015");
    User().SetTowerRecordStage(10015);
    M().SetBattleMode(3);
    EXPECT_TRUE(Run("Go to battlefield.", "19001"));
    EXPECT_EQ(M().GetSelectedStageId(), 19003u);
    EXPECT_EQ(M().GetBattleMode(), 8);
}

TEST_F(BattleEntryTest, TheStartButtonRefusesWithoutRoomAndLeavesOutTheChain) {
    StartEntry();
    struct Case {
        const char* what;
        int mode;
        uint32_t stage;
        bool tutorialDone;
        std::string layout;
    };
    double now = 1000.0;
    // The hero list is full: 99 heroes of capacity 99.
    for (int i = 0; i < 99; ++i) {
        // The heroes need distinct ids, so they are counted up from 5000.
        MakeHero(5000 + static_cast<uint64_t>(i), 1);
    }
    // While the tutorial is open, its two stages answer with the message box 403 and not with the
    // notice about the full hero list. Once it is done, stage 1102 is treated like a story stage
    // and opens 221. The day dungeon has its own notice, 223.
    const Case cases[] = {
        {"the first tutorial stage: its message", 2, 1102, false, "ui/p403.vyu"},
        {"the first tutorial stage, tutorial done", 2, 1102, true, "ui/p221.vyu"},
        {"the second tutorial stage: its message", 2, 1106, false, "ui/p403.vyu"},
        {"a story stage", 2, 3105, true, "ui/p221.vyu"},
        {"the day dungeon", 7, 40001, true, "ui/p223.vyu"},
    };
    for (const Case& c : cases) {
        // Two seconds pass between the presses because the start request is let through once a
        // second. Without the step the guard would answer in place of the room check.
        now += 2.0;
        SetNow(now);
        // Sets all tutorial flags at once, one byte each, to done or not done.
        std::memset(User().GetTutorialFlags(), c.tutorialDone ? 1 : 0, GPUserInfo::kTutorialFlagCount);
        M().SetBattleMode(c.mode);
        M().SetSelectedStageId(c.stage);
        EXPECT_FALSE(Run("Go to battlefield.", "")) << c.what;
        EXPECT_EQ(TopLayout(), c.layout) << c.what;
    }
}

// Each mode's start checks the room for its own rewards; with hero room, a full inventory refuses the story
// stage, the day dungeon and a tower floor that gives an item, and a full hero list refuses a tower floor
// that gives a hero even with item room.
TEST_F(BattleEntryTest, EachStartButtonChecksTheRoomOfItsOwnRewards) {
    // Floor 10001 gives a hero and an item.
    m_master.Add(2).U32(4, 10001).U32(20, 1).U32(24, 1);
    // Has to follow the floor's record, which would otherwise be missing from the loaded master
    // data.
    StartEntry();
    // With 10000 as the record, 10001 is the next floor, the one whose rewards are checked.
    User().SetTowerRecordStage(10000);
    M().SetWeekDungeonStageId(40001);
    struct Case {
        const char* what;
        int mode;
        uint32_t stage;
        bool heroesFull;
        std::string layout;
    };
    // The same lack of item room opens 222 for a story stage but 224 for the day dungeon and the
    // tower. The case with the full hero list must stay last, since its 99 heroes are not removed
    // again and would fill the list for any case after it.
    const Case cases[] = {
        {"a story stage", 2, 3105, false, "ui/p222.vyu"},
        {"the day dungeon", 7, 40001, false, "ui/p224.vyu"},
        {"a tower floor's item", 3, 10001, false, "ui/p224.vyu"},
        {"a tower floor's hero", 3, 10001, true, "ui/p223.vyu"},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        if (c.heroesFull) {
            for (int i = 0; i < 99; ++i) {
                MakeHero(6000 + static_cast<uint64_t>(i), 1);
            }
        }
        // A limit of 0 leaves no item room at all. In the last case 50 rules the inventory out as
        // the reason, so the refusal can come just from the heroes.
        User().GetInventory()->SetLimit(c.heroesFull ? 50 : 0);
        now += 2.0;
        SetNow(now);
        M().SetBattleMode(c.mode);
        M().SetSelectedStageId(c.stage);
        EXPECT_FALSE(Run("Go to battlefield.", "")) << c.what;
        EXPECT_EQ(TopLayout(), c.layout) << c.what;
    }
}

TEST_F(BattleEntryTest, TowerRewardsNeedRoomAndFameBelowTheLimit) {
    StartEntry();
    User().SetTowerRecordStage(10000);
    struct Case {
        const char* what;
        int16_t fame;
        int16_t fameReward;
        bool entered;
    };
    // The limit is 300 and may be reached: 250 + 50 = 300 enters, 251 + 50 = 301 is refused. A
    // floor without a fame reward can be entered even when the fame is already at 300.
    const Case cases[] = {
        {"fame 251 + 50", 251, 50, false},
        {"fame 250 + 50", 250, 50, true},
        {"no fame reward", 300, 0, true},
    };
    double now = 1000.0;
    for (const Case& c : cases) {
        // The reward is part of the master data, so each case replaces the loaded data with its
        // own small file. Clear comes first so that the floor from the case before is gone.
        GPMDBManager::GetInstance().Clear();
        TestSupport::MasterDataWriter master;
        master.Add(14).U32(0, 10001).I16(118, 0);
        master.Add(2).U32(4, 10001).I16(14, c.fameReward);
        ASSERT_TRUE(master.Write(m_dir.File("res/tower.mdb")));
        ASSERT_TRUE(GPMDBManager::GetInstance().Load("tower.mdb"));
        now += 2.0;
        SetNow(now);
        User().SetFame(c.fame);
        M().SetBattleMode(3);
        // Opened directly by its id, because this test starts at the ready screen and skips the
        // stage button.
        const NodeRef ready = Game::Action::OpenUIFileById(219, false);
        EXPECT_EQ(Run("Go to battlefield.", ""), c.entered) << c.what;
        if (!c.entered) {
            EXPECT_EQ(TopLayout(), "ui/p226.vyu") << c.what;
        } else {
            // A tower entry that goes through disables the start button of the ready layout. The
            // story stage in the end-to-end test leaves its button enabled.
            EXPECT_TRUE(
                DetailTests::DetailGame::NodeOf(ready, kStartButton)->HasFlag(Game::UINode::kFlagDisabled))
                << c.what;
        }
    }
}

TEST_F(BattleEntryTest, APaidDayDungeonEntryOnlyWritesItsPrice) {
    StartEntry();
    struct Case {
        int stage;
        std::string price;
    };
    // Stages 40000 to 40003 cost 300 more at each step, from 0 to 900, but 40004 jumps to 2400. A
    // stage past that or a negative one has no price and leaves both texts empty. 40102 costs 600,
    // the same as 40002.
    const Case cases[] = {{40000, "0"},    {40001, "300"}, {40002, "600"}, {40003, "900"},
                          {40004, "2400"}, {40005, ""},    {-40001, ""},   {40102, "600"}};
    double now = 1000.0;
    for (const Case& c : cases) {
        now += 2.0;
        SetNow(now);
        M().SetBattleMode(7);
        M().SetWeekDungeonStageId(c.stage);
        const NodeRef ready = Game::Action::OpenUIFileById(218, false);
        // The chain runs even where no price exists.
        EXPECT_TRUE(Run("Go to battlefield.", "")) << c.stage;
        // Four pieces make the sentence: "Pay ", "no ", the price and "rubies?". For stage 40001
        // that is "Pay no 300rubies?", as the test texts have no blank before the last piece.
        const std::string description = c.price.empty() ? "" : "Pay no " + c.price + "rubies?";
        const std::string ruby = c.price.empty() ? "" : "Yes " + c.price;
        EXPECT_EQ(NodeText(ready, "txt_revive_cash_description"), description) << c.stage;
        EXPECT_EQ(NodeText(ready, "txt_revive_cash_ruby"), ruby) << c.stage;
    }
}

TEST_F(BattleEntryTest, TheRaidEntryOffersThePaidContinuationFromTheThirdPlay) {
    StartEntry();
    // Raid 7 of type 2 on stage 3105, found by the player, who has played it three times.
    GPPacketDataRaidClient raid;
    raid.Set(7, 0, User().GetName(), 3105, 0, 0, 2, 100, 60, 0);
    Game::RaidModel& raids = M().GetRaidModel();
    raids.SetAcceptAllRaids(true);
    raids.SetRaids(&raid, 1, true);
    // Must be the id given to the raid above, or the entry would not concern it.
    raids.SetSelectedRaidId(7);
    ParticipantRecord me;
    // The participant carries the player's own name, so its count of three plays is the player's.
    // The name is copied without its ending zero, and the count is a 16-bit number at byte 44.
    me.Put(4, User().GetName(), std::strlen(User().GetName()));
    const int16_t plays = 3;
    me.Put(44, &plays, sizeof plays);
    raids.AddParticipant(me);
    EXPECT_TRUE(Run("Go to Raid.", "1"));
    EXPECT_EQ(TopLayout(), "ui/p214.vyu");
    const NodeRef popup = OpenRoot("ui/p214.vyu");
    // The price takes the place of {1} in the text; here both offers come out as 0.
    EXPECT_EQ(NodeText(popup, "raid_continue_ruby_00"), "Continue for 0");
    EXPECT_EQ(NodeText(popup, "rightnow_enter_node_01"), "Enter now for 0");
}

TEST_F(BattleEntryTest, TheRaidDeckChoiceBringsTheRaidDecksBackReadyAndWhole) {
    // The record for the poison, with id 40, has to be written before the start, since the lookup
    // below reads it from the loaded data.
    m_master.Add(12).U32(0, 40).U32(4, 1).U32(8, 0);
    StartEntry();
    const GPMDBSkillAbnormalTemplateS* poison = GPMDBManager::GetInstance().FindSkillModule(40);
    ASSERT_NE(poison, nullptr);
    // One hero of each raid deck as the last raid left it: fallen, hurt, poisoned, about to revive. The
    // leader bonus is part of the whole hitpoints and stays: the choice resets no battle bonus.
    struct Case {
        int deck;
        int slot;
        uint64_t uid;
    };
    // One hero in each of decks 4 and 5, on different slots, so that restoring a single deck or
    // just the first slot would be noticed.
    const Case cases[] = {{4, 2, 941}, {5, 5, 955}};
    for (const Case& c : cases) {
        GCHero* hero = MakeHero(c.uid, 1);
        // Base 500 and leader bonus 60 make 560 whole hitpoints; the hero has 40 of them left.
        hero->SetBaseMaxHP(500);
        hero->SetLeaderMaxHP(60);
        hero->SetHP(40);
        hero->SetActionState(GPMoveObject::kDeadState);
        hero->SetHeroState(2);
        hero->SetDead(1);
        hero->SetReviveOption(1);
        // The poison goes into two lists, the running effects and their templates. Both have to be
        // empty afterwards.
        ASSERT_EQ(hero->AddAbnormal(poison, 7), 1);
        ASSERT_EQ(hero->AddAbnormalTemplate(poison), 1);
        ASSERT_EQ(User().GetDeck(c.deck)->AddHero(c.slot, hero), 1);
    }

    // An empty line is the deck choice and changes to battle mode 9. The test above passes "1" to
    // the same command and gets the popup for the paid continuation.
    EXPECT_TRUE(Run("Go to Raid.", ""));
    EXPECT_EQ(M().GetBattleMode(), 9);
    for (const Case& c : cases) {
        const GCDeck* deck = User().GetDeck(c.deck);
        // AddHero counts slots from 1 and GetHero from 0, so the hero put on slot 2 is read at
        // index 1.
        ASSERT_NE(deck->GetHero(c.slot - 1), nullptr) << c.deck;
        const auto* hero = static_cast<const GCHero*>(deck->GetHero(c.slot - 1));
        EXPECT_EQ(hero->GetUID(), c.uid);
        EXPECT_EQ(hero->GetActionState(), GPMoveObject::kIdleState) << c.deck;
        EXPECT_EQ(hero->GetHeroState(), GPHero::kStateReady) << c.deck;
        // 500 + 60. A result of 500 would mean that the leader bonus was lost on the way, and 40
        // that nothing was healed.
        EXPECT_EQ(hero->GetHP(), 560) << c.deck;
        EXPECT_EQ(hero->GetLeaderMaxHP(), 60) << c.deck;
        EXPECT_EQ(hero->IsDead(), 0) << c.deck;
        EXPECT_EQ(hero->HasReviveOption(), 0) << c.deck;
        EXPECT_TRUE(hero->GetAbnormalList().empty()) << c.deck;
        EXPECT_TRUE(hero->GetAbnormalTemplateList().empty()) << c.deck;
        EXPECT_EQ(deck->GetHeroCount(), 1) << "the empty slots stay empty";
    }
}

// The stage's full-inventory notice sent the player to the inventory; going to the battle leaves that behind.
TEST_F(BattleEntryTest, TheRealBattlefieldWithoutAStageSendsNothing) {
    StartEntry();
    M().SetSelectedStageId(0);
    NodeRef full;
    full.Create()->SetName("btn_stage_inven_full");
    // Pressing the button of the notice sets the flag. The assertion after it makes sure the later
    // 0 is the work of the battle command and not a flag that was never set.
    Handler().OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(full), "", {});
    ASSERT_EQ(M().GetButtonChainFields().inventoryFullFlag, 1);
    EXPECT_TRUE(Run("Go to real battlefield.", ""));
    EXPECT_EQ(M().GetButtonChainFields().inventoryFullFlag, 0);
    // With stage 0 nothing is entered, yet the flag is cleared and the chain runs.
    EXPECT_EQ(M().GetEnteredStageId(), 0u);
}

// A play that does nothing of its own; its frame is the base play's.
class PlainPlay : public Game::BaseGamePlay {
public:
    // Update is left to the base class on purpose for this test: it is what counts the play time.
    PlainPlay() : BaseGamePlay(7) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Render() override {}
};

// The play time stands still once the party is wiped out; the start button lets it run again.
TEST_F(BattleEntryTest, TheStartButtonLetsThePlayTimeRunAgainAfterAWipeOut) {
    StartEntry();
    Engine::PointerTo<PlainPlay> play;
    play.Create();
    M().SetHeroesExterminated(true);
    // One second passes, but the time stays at 0.0 while the heroes count as wiped out.
    play->Update(1.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(play->GetPlayTime(), 0.0);
    // No stage was chosen and the result is ignored. The press matters here just for taking back
    // the wiped-out mark, which the play then sees through the game manager.
    Run("Go to battlefield.", "");
    play->Update(1.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(play->GetPlayTime(), 1.0);
}

// The stage entry keeps the latest reachable stage; its clear answer marks the new-chapter notice when that
// stage was the one played, and the pending results then show the notice.
TEST_F(BattleEntryTest, TheClearOfTheLatestStageEnteredShowsItsChapterNotice) {
    StartEntry();
    NameLayout(395, "ui/p395.vyu");
    WriteViewTree("ui/p395.vyu", {.name = "chapter_1110"});
    GPStageProgress& progress = GPStageProgress::GetInstance();
    // Drops stage 3105 from StartEntry, which would otherwise stay the latest one in place of
    // 1110.
    progress.Clear();
    progress.AddStage(1110, 0, 1, GPStageProgress::kLatestStageKind);
    ASSERT_EQ(progress.GetLatestStage(), 1110u);
    // The order matters: nothing closes the notice layout once it is open, so the case without a
    // notice has to run before the one that shows it.
    const struct {
        uint32_t played;
        bool notice;
    } cases[] = {{1109, false}, {1110, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        M().SetSelectedStageId(c.played);
        EXPECT_TRUE(Run("Go to real battlefield.", ""));
        // The clear answer, 164 bytes long, with the stage at byte 6. The level at byte 27 is the
        // player's present one, so the answer brings no level change into the test.
        PacketBuilder clear(300, 164);
        clear.U32(6, c.played).U16(27, static_cast<uint16_t>(User().GetLevel()));
        GCPacketParser::OnPacket300(GPPacketView(clear.Data(), clear.Size()));
        EXPECT_EQ(M().IsChapterNoticePending(), c.notice);
        M().ShowQuestClearResult();
        EXPECT_EQ(TopLayout() == "ui/p395.vyu", c.notice);
    }
}

// The local date and time as request 260 carries it: year, month, day, hour, minute and second as u16.
std::vector<uint16_t> LocalDateTimeFields(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The C library counts years from 1900 and months from 0, so a tm_year of 125 and a tm_mon of
    // 0 are sent as 2025 and 1.
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday),        static_cast<uint16_t>(local.tm_hour),
            static_cast<uint16_t>(local.tm_min),         static_cast<uint16_t>(local.tm_sec)};
}

TEST_F(BattleEntryTest, EndToEndAStageButtonAndTheStartButtonEnterTheStage) {
    StartEntry();
    TestSupport::GameServerPeer peer;
    // The answer would load the battle; the request is what counts here.
    peer.SetStep(260, TestSupport::GameServerPeer::Step::Silent);
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GCClientManager::GetInstance().SetGameSendMode(0);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    // The deck number appears again in byte 10 of the request.
    User().SetCurrentDeckIndex(1);
    // Five ready heroes in the current deck and stamina for the stage.
    GCDeck* deck = User().GetCurrentDeck();
    for (int slot = 1; slot <= 5; ++slot) {
        GCHero* hero = MakeHero(900 + static_cast<uint64_t>(slot), 1);
        hero->SetHeroState(1);
        deck->SetHero(slot, hero);
    }
    User().SetStamina(50);
    SetNow(1000.0);
    M().SetBattleMode(2);
    M().SetWorldMapZone(3);

    // A saved layout's stage button, pressed: its action runs in the next frame.
    const NodeRef map = OpenTree("ui/stages.vyu", {.name = "stages", .children = {{.name = "stage_105"}}});
    const NodeRef stageButton = NodeOf(map, "stage_105");
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(stageButton), "Go to battlefield.", Bytes("105"),
                        0);
    // The game manager keeps the action for the next frame, so the checks have to wait for one.
    // The other tests call the handler directly and need no frame.
    RunFrames(1);
    EXPECT_EQ(M().GetSelectedStageId(), 3105u);
    ASSERT_EQ(TopLayout(), "ui/p217.vyu");
    const NodeRef start = NodeOf(OpenRoot("ui/p217.vyu"), kStartButton);
    ASSERT_TRUE(start);

    // A tenth of a second after the stage button. The start request still goes out, so choosing a
    // stage does not count against the once-a-second guard.
    SetNow(1000.1);
    // The request carries the time of the press, which the test can't know exactly. Reading the
    // clock before and after gives a range that holds it.
    const std::time_t before = std::time(nullptr);
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(start), "Go to battlefield.", Bytes(kProbe), 0);
    RunFrames(1);
    const std::time_t after = std::time(nullptr);
    EXPECT_FALSE(start->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_EQ(M().GetEnteredStageId(), 3105u);
    EXPECT_EQ(M().GetChapterNoticeStage(), 3105);
    EXPECT_EQ(Probes(), 1u);
    TestSupport::GameServerPeer::Packet entry;
    ASSERT_TRUE(peer.WaitForPacket(260, &entry));
    ASSERT_EQ(entry.bytes.size(), 28u);
    // The packet's first two bytes give its own length, 28, header included. The stage follows at
    // byte 6, the deck at 10, the date and time at 11 to 22 and the flag in the last byte, 27.
    EXPECT_EQ(GPWire::LoadU16(entry.bytes.data()), 28u);
    EXPECT_EQ(GPWire::LoadU32(entry.bytes.data() + 6), 3105u);
    EXPECT_EQ(entry.bytes[10], 1) << "the current deck";
    std::vector<uint16_t> sent;
    for (size_t at = 11; at < 23; at += 2) {
        sent.push_back(GPWire::LoadU16(entry.bytes.data() + at));
    }
    bool sentNow = false;
    // Tries each second of the range, so the test also passes when the clock moves on to the next
    // second during the press.
    for (std::time_t when = before; when <= after && !sentNow; ++when) {
        sentNow = sent == LocalDateTimeFields(when);
    }
    EXPECT_TRUE(sentNow) << "the local date and time of the press";
    EXPECT_EQ(entry.bytes[27], 0) << "the flag";

    // Half a second later the guard lets only the chain run.
    M().SetEnteredStageId(0);
    SetNow(1000.6);
    M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(start), "Go to battlefield.", Bytes(kProbe), 0);
    RunFrames(1);
    // The chain has run a second time. The entered stage, set to 0 before the press, is still 0,
    // and the peer has counted no second request.
    EXPECT_EQ(Probes(), 2u);
    EXPECT_EQ(M().GetEnteredStageId(), 0u);
    EXPECT_EQ(peer.Count(260), 1u);
}

} // namespace BattleEntryTests
} // namespace
