// The arena and raid plays entered through the loading play on a started game and driven frame by frame:
// the team gauges, the game-speed play time, the forfeit, the win and result screens, the raid damage
// counter, the boss gauge's entrance, the report of a raid left from the pause menu, and the ways back from
// an arena result to the village: the opponent's visit and the friend battle's return.
#include "Game/session/GCClientManager.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/FriendPlay.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/RaidPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "engine/ui/UITextbox.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIView.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace ArenaRaidTests {

namespace {

using Game::ArenaPlay;
using Game::PlayModuleManager;
using Game::RaidPlay;

// Fixture for tests that drive a single play by hand. SetUp starts the game with hero template
// 1001 and the stages 9001 and 30001, PutHero fills the decks, and EnterArena or EnterRaid carry
// the game into the play under test. From there a test changes model state, runs Frame or Advance,
// and reads the result from the play, its HUD nodes or the packets the peer received.
class ArenaRaidPlaysTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // An ASSERT that fails in the base SetUp ends that function but not this one. Without the
        // check the lines below would go on to start a game on an unfinished setup.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, 1001).I16(281, 3);
        MasterData::AddStage(data, 9001, 0, 1);
        MasterData::AddStage(data, 30001, 0, 1);
        Start(data);
        const GPUserName me("Me", 1);
        User().SetName(&me);
        // Deck 3 becomes the deck that GetCurrentDeck returns, so the versus test can fill
        // GetDeck(3) and mean the same one.
        User().SetCurrentDeckIndex(3);
    }

    // One frame as the game runs it, the update first and then the render. The tests look at HUD
    // rectangles and open screens after both have run.
    static void Frame(double dt) {
        GameManager::GetInstance().Update(dt);
        GameManager::GetInstance().Render();
    }
    static void Advance(double seconds) {
        // The time is cut into frames of 0.1 s, and the added 0.5 rounds to the nearest count. 3.8
        // s gives 38 frames even if the product lands a little below 38, where a bare cast would
        // drop one. Times under 0.05 s run no frame at all.
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames) {
            Frame(0.1);
        }
    }
    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }

    // A unit with that HP of its max HP in slot `slot` (1..5) of the deck.
    GCHero* PutHero(GPDeck* deck, int slot, int32_t hp, int32_t maxHp) {
        // The fixture owns the units and the deck is handed a raw pointer. Growing the vector
        // moves the unique_ptrs but not the heroes, so pointers returned earlier stay valid until
        // the fixture is destroyed.
        m_heroes.push_back(std::make_unique<GCHero>());
        GCHero* hero = m_heroes.back().get();
        hero->SetType(1);
        // The vector's size after the push serves as the id, so units count 1, 2, 3 and no two in
        // a test share one.
        hero->SetUID(static_cast<uint64_t>(m_heroes.size()));
        // Must be a template that SetUp wrote into the master data; 1001 is the one hero there.
        hero->SetTemplateID(1001);
        hero->SetBaseMaxHP(maxHp);
        hero->SetHP(hp);
        deck->AddHero(slot, hero);
        return hero;
    }

    // Calls the given enter method, then runs up to eight frames until the loading has made the
    // wanted play current. The play type comes from the template argument, so the wait, the check
    // and the final cast all speak of the same class.
    template <class Play> Play& Enter(void (GameManager::*enter)(int), int stage) {
        (GameManager::GetInstance().*enter)(stage);
        for (int frame = 0; frame < 8 && Current() != Play::kType; ++frame) {
            Frame(0.1);
        }
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference does not allow.
        EXPECT_EQ(Current(), Play::kType);
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        // The play alone: the battle sync's phase machines, which drive it in a game, have tests of their
        // own.
        GCClientManager::GetInstance().StopBattleSync();
        return static_cast<Play&>(*PlayModuleManager::GetInstance().GetCurrentPlay());
    }
    ArenaPlay& EnterArena() {
        // A stage without template: the scene of map number 1.
        return Enter<ArenaPlay>(static_cast<void (GameManager::*)(int)>(&GameManager::EnterArenaPlay), 555);
    }
    // Stage 9001 is one of the two stages SetUp registers.
    RaidPlay& EnterRaid() { return Enter<RaidPlay>(&GameManager::EnterRaidPlay, 9001); }

    // Gives an empty pointer while the play has no scene or the scene no UI root, so a caller can
    // assert on the result instead of crashing on the way to it.
    static PointerTo<UINode> HudNode(Game::BaseBattlePlay& play, const std::string& name) {
        return play.GetScene() && play.GetScene()->GetUIRoot()
                   ? play.GetScene()->GetUIRoot()->FindNode(name, false)
                   : PointerTo<UINode>();
    }

    // Holds each unit made by PutHero for the whole test, since the decks are given plain pointers
    // to them.
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

// Steps a gauge by hand, without frames or HUD, so the clock values are exact. Each Step gives the
// time and the new HP ratio that go in, and the target, shown value and remaining slide duration
// expected afterwards.
TEST_F(ArenaRaidPlaysTest, ATeamGaugeSlidesToEachNewRatioAndStretchesForASecondChange) {
    struct Step {
        double at;
        float ratio;
        float target;
        float current;
        float duration;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the first case the ratio drops to 0.8 at 10.0: the shown value still stands at 1.0, is at
    // 0.9 half a second later and reaches 0.8 at 11.0, where the duration falls back to 0. In the
    // second case another drop to 0.6 comes at 10.5: the duration grows to 2.0 and the shown value
    // is 0.7, midway between the old target 0.8 and the new one. An unchanged ratio starts no
    // slide.
    const Case cases[] = {
        {"one hit",
         {{10.0, 0.8f, 0.8f, 1.0f, 1.0f}, {10.5, 0.8f, 0.8f, 0.9f, 1.0f}, {11.0, 0.8f, 0.8f, 0.8f, 0.0f}}},
        {"a second hit half way",
         {{10.0, 0.8f, 0.8f, 1.0f, 1.0f}, {10.5, 0.6f, 0.6f, 0.7f, 2.0f}, {11.0, 0.6f, 0.6f, 0.6f, 0.0f}}},
        {"no change", {{10.0, 1.0f, 1.0f, 1.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        // A resting gauge at full ratio with no duration, made anew for each case so that a slide
        // of one case cannot reach into the next.
        ArenaPlay::TeamGauge gauge{1.0f, 1.0f, 1.0f, 0.0f, 0.0};
        for (const Step& s : c.steps) {
            // The third argument is the step time, one second here, which is why a single change
            // gives a duration of 1.0.
            ArenaPlay::StepGauge(gauge, s.ratio, 1.0f, s.at);
            EXPECT_FLOAT_EQ(gauge.target, s.target) << c.name << " at " << s.at;
            EXPECT_NEAR(gauge.current, s.current, 1e-5f) << c.name << " at " << s.at;
            EXPECT_FLOAT_EQ(gauge.duration, s.duration) << c.name << " at " << s.at;
        }
    }
}

// Follows HP changes from the decks to the rectangles of the HUD nodes. The mask shows the present
// share at once, while the charge node behind it slides there, so both are measured against the
// width of the back node.
TEST_F(ArenaRaidPlaysTest, TheArenaPlayDrawsItsGaugesAndRunsAtTheGameSpeed) {
    for (int slot = 1; slot <= 5; ++slot) {
        PutHero(User().GetCurrentDeck(), slot, 100, 100);
    }
    ArenaPlay& play = EnterArena();
    PutHero(User().GetEnemyDeck(), 1, 50, 100);
    PutHero(User().GetEnemyDeck(), 2, 0, 0); // no max HP: no share
    // State 1 is the one before any result. Unload looks at it to decide whether leaving counts as
    // a loss, so entering has to set it.
    EXPECT_EQ(GameManager::GetInstance().battleResultState, 1u);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_arena.mp3");
    // The gauges start with the first frame after entering; the nodes have their sizes from then
    // on.
    Frame(0.1);
    ASSERT_TRUE(play.AreGaugesStarted());
    const PointerTo<UINode> back = HudNode(play, "gauge_me_back");
    const PointerTo<UINode> mask = HudNode(play, "gauge_me_mask");
    const PointerTo<UINode> charge = HudNode(play, "gauge_me_mask_charge");
    ASSERT_TRUE(back && mask && charge);
    const Game::UIRect b = back->GetScreenRectUnscaled();
    EXPECT_FLOAT_EQ(mask->GetRect().width, b.width) << "full HP on the first frame";
    // The mask's x is expected half a mask width in from the right end of the back. At full share
    // the mask is as wide as the back, so half the back's width is taken off.
    EXPECT_FLOAT_EQ(mask->GetRect().x, b.x + b.width - b.width * 0.5f);
    // Each of the five places counts for a fifth of an arena gauge. The first enemy has 50 of 100
    // HP, half of its fifth, which makes 0.1; the second adds nothing and must not lead to a
    // division by zero.
    EXPECT_FLOAT_EQ(play.GetEnemyGauge().target, 0.1f);
    const Game::UIRect e = HudNode(play, "gauge_enemy_back")->GetScreenRectUnscaled();
    // At a share of 0.1 the enemy mask is a tenth of the back wide, and its x lies half of that,
    // 0.05 of the width, to the left of the back's x.
    EXPECT_FLOAT_EQ(HudNode(play, "gauge_enemy_mask")->GetRect().x, e.x - e.width * 0.1f * 0.5f);

    // One hero falls: the mask jumps, the charge slides over a second.
    User().GetCurrentDeck()->GetHero(0)->SetHP(0);
    Frame(0.1);
    // Four of five units are at full HP, so the share is 0.8, reached in the same frame as the
    // loss.
    EXPECT_FLOAT_EQ(mask->GetRect().width, b.width * 0.8f);
    EXPECT_GT(charge->GetRect().width, b.width * 0.8f);
    // Ten more frames complete the one-second slide, after which charge and mask have the same
    // width.
    Advance(1.0);
    EXPECT_FLOAT_EQ(charge->GetRect().width, b.width * 0.8f);

    // Four times the speed: four seconds of play time per real second.
    GameManager::GetInstance().SetGameSpeed(4.0);
    // The speed is raised after the gauge checks, so those ran at the normal speed. Ten frames of
    // 0.1 s at speed 4 must add 4.0 s to the play time; the difference is taken because the play
    // has already been running.
    const double before = play.GetPlayTime();
    Advance(1.0);
    EXPECT_NEAR(play.GetPlayTime() - before, 4.0, 1e-6);
}

// A step time that is no number would make a slide last no time (0 / 0): the gauges keep the one second.
TEST_F(ArenaRaidPlaysTest, AGaugeStepTextThatIsNoNumberKeepsTheOneSecondSlide) {
    m_gaugeStepText = "fast";
    // The HUD layout is written again with the changed text before the play is entered, because
    // the play takes its step time from the HUD that it loads.
    WriteBattleHud();
    for (int slot = 1; slot <= 5; ++slot) {
        PutHero(User().GetCurrentDeck(), slot, 100, 100);
    }
    ArenaPlay& play = EnterArena();
    EXPECT_FLOAT_EQ(play.GetGaugeStepTime(), 1.0f);
    Frame(0.1);
    const PointerTo<UINode> charge = HudNode(play, "gauge_me_mask_charge");
    ASSERT_TRUE(charge);
    const float width = HudNode(play, "gauge_me_back")->GetScreenRectUnscaled().width;
    User().GetCurrentDeck()->GetHero(0)->SetHP(0);
    Frame(0.1);
    EXPECT_FLOAT_EQ(charge->GetRect().width, width) << "the slide starts where it stood";
    Advance(0.5);
    // The slide runs from the full width to 0.8 of it, so it should be at 0.9 after half a second.
    // The tolerance of 0.01 of the width equals 0.05 s of sliding, half a frame.
    EXPECT_NEAR(charge->GetRect().width, width * 0.9f, width * 0.01f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(charge->GetRect().width, width * 0.8f);
}

// Unloads the same play once per case and looks at two ways of reporting: request 1347 sent to the
// server, and packet 1348 put into the client's own parser queue. A ranked battle without a result
// uses the first, a friend battle the second. The forfeits column is a running total, since the
// peer keeps what it received.
TEST_F(ArenaRaidPlaysTest, LeavingTheArenaBeforeAResultCountsAsALossOnce) {
    ArenaPlay& play = EnterArena();
    struct Case {
        const char* name;
        uint32_t state;
        bool friendBattle;
        size_t forfeits;  // 1347 sent so far
        int localResults; // 1348 queued by this leave
    };
    const Case cases[] = {{"a result arrived", 4, false, 0, 0},
                          {"a local result pushed", 3, false, 0, 0},
                          {"before any result", 1, false, 1, 0},
                          {"a friend battle", 1, true, 1, 1},
                          {"the friend battle left again", 3, true, 1, 0}};
    GCPacketParser& parser = GCPacketParser::GetInstance();
    size_t markers = 0;
    for (const Case& c : cases) {
        // The last case keeps the state that the leave before it left behind. That is what it
        // tests: leaving the friend battle must itself mark the result as given, so that a second
        // leave queues nothing more.
        if (c.name != std::string("the friend battle left again")) {
            GameManager::GetInstance().battleResultState = c.state;
        }
        GameManager::GetInstance().GetArenaModel().SetFriendBattle(c.friendBattle);
        // The queue may hold packets of earlier cases, so the length before the leave is noted and
        // the difference compared.
        const int queued = parser.GetQueuedCount();
        play.Unload();
        EXPECT_EQ(parser.GetQueuedCount() - queued, c.localResults) << c.name;
        // A marker request shows every 1347 sent before it has arrived.
        GameNetClient::GetInstance().SendRequest3400(7);
        // The running index makes each pass wait for its own marker. Waiting for the first one
        // again would succeed at once and count too early.
        ASSERT_TRUE(m_peer.WaitForPacket(3400, nullptr, markers++));
        EXPECT_EQ(m_peer.Count(1347), c.forfeits) << c.name;
    }
    GameServerPeer::Packet forfeit;
    ASSERT_TRUE(m_peer.WaitForPacket(1347, &forfeit));
    // The contents of a packet begin at byte 6, so at least seven bytes are needed to read the
    // first of them.
    ASSERT_GE(forfeit.bytes.size(), 7u);
    EXPECT_EQ(forfeit.bytes[6], 0) << "a loss";
}

// Plays three wins on one arena play and reads the win screen each time. Ranked wins show the
// points and the way back to the arena; a friend battle hides both, while the visit button stays
// visible in all three cases.
TEST_F(ArenaRaidPlaysTest, TheWinScreenShowsPointsTopazAndBonusOrTheFriendButtons) {
    struct Case {
        const char* name;
        bool friendBattle;
        int32_t bonus;
    };
    GameManager& manager = GameManager::GetInstance();
    ArenaPlay& play = EnterArena();
    for (const Case& c : {Case{"ranked with a bonus", false, 10}, Case{"ranked, no bonus", false, 0},
                          Case{"friend battle", true, 10}}) {
        // The last case's win screen goes first.
        while (TopLayout() && TopLayout()->GetName() == LayoutFile(462)) {
            Game::Action::CloseTopUIFile();
        }
        GPPacketDataArenaEnemyInfo enemy;
        enemy.SetName("Rival");
        manager.GetArenaModel().SetOpponent(enemy, 0);
        manager.GetArenaModel().SetFriendBattle(c.friendBattle);
        // The points go from 1000 to 1030, a gain of 30. With a bonus of 10 the screen splits it
        // into (+20) and (+10); without one it shows (+30) and hides the bonus text.
        manager.SetBattlePoints(1000, 1030);
        manager.SetArenaBonusPoints(c.bonus);
        manager.SetArenaFameGained(5);
        play.OnClearStageReward(1);
        // The two advances bracket the delay: the screen must be missing after 3.8 s and open
        // after 4.1 s.
        Advance(3.8);
        ASSERT_NE(TopLayout()->GetName(), LayoutFile(462)) << c.name << ": not before four seconds";
        Advance(0.3);
        const PointerTo<UINode> win = TopLayout();
        ASSERT_TRUE(win);
        ASSERT_EQ(win->GetName(), LayoutFile(462)) << c.name;
        EXPECT_EQ(HiddenIn(win, "btn_go_arena"), c.friendBattle) << c.name;
        EXPECT_EQ(HiddenIn(win, "arena_base_pt"), c.friendBattle) << c.name;
        EXPECT_FALSE(HiddenIn(win, "btn_visit_enemy")) << c.name;
        // The texts are filled in for a friend battle as well, though their nodes are hidden
        // there, so these checks hold for every case.
        EXPECT_EQ(TextOf(win, "arena_base_pt"), "1030") << c.name;
        EXPECT_EQ(TextOf(win, "arena_new_pt"), c.bonus == 10 ? "<w>(+20)" : "<w>(+30)") << c.name;
        EXPECT_EQ(TextOf(win, "arena_topaz_pt"), "x0") << c.name;
        EXPECT_EQ(HiddenIn(win, "arena_bonus_pt"), c.friendBattle || c.bonus < 1) << c.name;
        if (!c.friendBattle && c.bonus >= 1) {
            EXPECT_EQ(TextOf(win, "arena_bonus_pt"), "(+10)");
        }
        // The id comes as 32-bit characters and is narrowed one by one, which works because the
        // name is plain ASCII.
        const std::u32string visit = manager.GetFriendState().GetVisitUserId();
        EXPECT_EQ(std::string(visit.begin(), visit.end()), "Rival");
    }
}

// The total shown is the damage stored in my participant record plus the damage dealt in this
// battle. The test follows it from entering the raid over two hits to the result screen.
TEST_F(ArenaRaidPlaysTest, TheRaidCounterCountsToMyTotalWithinASecond) {
    Game::RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    raids.SetSelectedRaidId(5);
    GPPacketDataRaidPlayUserClient mine;
    // The record must fit the selected raid 5 and the player's name "Me" to be taken as mine. The
    // raid id lies at byte 0, the name at 4 in a field of 36 bytes, and the damage total at 40.
    GPWire::StoreU32(mine.GetBytes(), 5);
    GPWire::CopyText(mine.GetBytes() + 4, 36, "Me");
    GPWire::StoreU32(mine.GetBytes() + 40, 4000);
    raids.AddParticipant(mine);
    RaidPlay& play = EnterRaid();
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_raid.mp3");
    const PointerTo<UINode> point = HudNode(play, "raid_point");
    ASSERT_TRUE(point);
    auto* counter = static_cast<Game::UITextbox*>(point->GetView().Get());
    // On entering, the counter shows the stored 4000 at once instead of counting up from zero.
    EXPECT_FLOAT_EQ(counter->GetNumberValue(), 4000.0f);
    EXPECT_TRUE(HiddenIn(play.GetScene()->GetUIRoot(), "raid_damage_gauge"));

    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    state.AddRaidDamage(1500);
    Frame(0.1);
    // 4000 stored plus 1500 dealt. The play's own figure jumps to the total in one frame, while
    // the text box gets it as the target to count towards.
    EXPECT_EQ(play.GetShownDamage(), 5500);
    EXPECT_FLOAT_EQ(counter->GetNumberTarget(), 5500.0f);
    // The play clears the change flag when it has taken over the damage; further frames without a
    // hit then leave the counter to go on counting.
    EXPECT_FALSE(state.IsRaidDamageChanged());
    Frame(0.1);
    // The second hit arrives while the counter is still on its way to 5500. It must be given the
    // new target 6000 and not finish the old count first.
    state.AddRaidDamage(500);
    Frame(0.1);
    EXPECT_EQ(play.GetShownDamage(), 6000);
    EXPECT_FLOAT_EQ(counter->GetNumberTarget(), 6000.0f);
    Advance(1.2);
    EXPECT_FLOAT_EQ(counter->GetNumberValue(), 6000.0f);

    play.SetDamageGaugesHidden(false);
    EXPECT_FALSE(HiddenIn(play.GetScene()->GetUIRoot(), "raid_damage_image"));

    // The result screen 2.3 s after the clear.
    raids.ClearParticipants();
    GPWire::StoreU32(mine.GetBytes() + 40, 1000000);
    raids.AddParticipant(mine);
    state.ResetRaidDamage();
    state.AddRaidDamage(12345);
    play.OnClearStageReward(0);
    Advance(2.4);
    const PointerTo<UINode> result = TopLayout();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetName(), LayoutFile(386));
    EXPECT_EQ(TextOf(result, "raid_base_pt"), "1,012,345");
    EXPECT_EQ(TextOf(result, "raid_new_pt"), "( +12345 )");
}

TEST_F(ArenaRaidPlaysTest, ATotalOfZeroShowsZeroAtOnce) {
    RaidPlay& play = EnterRaid();
    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    state.ResetRaidDamage();
    // No damage is dealt and no record of mine exists, so the flag is set by hand to make the play
    // refresh the counter with a total of zero.
    state.SetRaidDamageChanged(true);
    Frame(0.1);
    EXPECT_EQ(play.GetShownDamage(), 0);
    auto* counter = static_cast<Game::UITextbox*>(HudNode(play, "raid_point")->GetView().Get());
    EXPECT_FLOAT_EQ(counter->GetNumberValue(), 0.0f);
}

// Enters the raid once with the entrance and once with it skipped. The option is set before
// entering, and the boss is put into the emptied enemy deck before the first frame, which starts
// the gauge.
TEST_F(ArenaRaidPlaysTest, TheBossGaugeFillsDuringTheEntranceOrAtOnceWithRaidSkip) {
    struct Case {
        const char* name;
        int raidSkip;
    };
    for (const Case& c : {Case{"entrance", 0}, Case{"raid skip", 1}}) {
        GameManager::GetInstance().SetOptionRaidSkip(c.raidSkip);
        RaidPlay& play = EnterRaid();
        User().GetEnemyDeck()->Reset();
        PutHero(User().GetEnemyDeck(), 1, 100, 100);
        GCClientManager& clients = GCClientManager::GetInstance();
        // Taken before the first frame, so that it is a lower bound for the moment at which the
        // gauge began to fill.
        const uint32_t start = clients.GetGameTimeMs();
        Frame(0.1);
        if (c.raidSkip != 0) {
            EXPECT_TRUE(play.IsGaugeStarted()) << c.name;
            // One unit at full HP fills the whole gauge here, unlike in the arena, where a unit
            // stands for a fifth.
            EXPECT_FLOAT_EQ(play.GetEnemyGauge().target, 1.0f) << c.name;
        } else {
            // K = 1002: the gauge grows linearly over one second of the game clock.
            const double end = play.GetEnemyGauge().startTime;
            EXPECT_FALSE(play.IsGaugeStarted()) << c.name;
            // The filling takes 1000 ms from the first frame; one millisecond is allowed for
            // rounding.
            EXPECT_GE(end, static_cast<double>(start) + 1000.0 - 1.0) << c.name;
            // Four frames stay well inside the one second, so the linear formula applies to each
            // of them.
            for (int frame = 0; frame < 4; ++frame) {
                Frame(0.1);
                const double now = clients.GetGameTimeMs();
                EXPECT_NEAR(play.GetEnemyGauge().current, 1.0 - (end - now) / 1000.0, 1e-4) << c.name;
            }
            Advance(1.0);
            EXPECT_TRUE(play.IsGaugeStarted()) << c.name;
            EXPECT_FLOAT_EQ(play.GetEnemyGauge().current, 1.0f) << c.name;
        }
        // Goes back to the village so that the next case enters the raid from another play, with
        // eight frames for the change, as many as Enter allows.
        GameManager::GetInstance().EnterVillagePlay(1);
        Advance(0.8);
    }
}

// A report, request 3416, is due when the raid is left from the pause menu and my record shows no
// fight, or when there is no record. The reports column is a running total, so the last case
// expects 2 because nothing is added.
TEST_F(ArenaRaidPlaysTest, LeavingARaidFromThePauseMenuReportsOnlyANeverFoughtRaid) {
    struct Case {
        const char* name;
        bool pauseExit;
        int playCount; // -1: no record of mine
        size_t reports;
    };
    const Case cases[] = {{"fought three times", true, 3, 0},
                          {"never fought", true, 0, 1},
                          {"no record", true, -1, 2},
                          {"left another way", false, 0, 2}};
    Game::RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    raids.SetSelectedRaidId(5);
    GameManager::GetInstance().SetRaidTargetKey(0x1122334455667788ull);
    RaidPlay& play = EnterRaid();
    size_t markers = 0;
    for (const Case& c : cases) {
        raids.ClearParticipants();
        if (c.playCount >= 0) {
            GPPacketDataRaidPlayUserClient mine;
            GPWire::StoreU32(mine.GetBytes(), 5);
            GPWire::CopyText(mine.GetBytes() + 4, 36, "Me");
            // The number of fights is a 16-bit value at byte 44. A count of -1 skips the whole
            // record, so the play finds none of mine.
            GPWire::StoreU16(mine.GetBytes() + 44, static_cast<uint16_t>(c.playCount));
            raids.AddParticipant(mine);
        }
        // Cleared first so that the mark can only come from this case's button.
        raids.SetPauseExit(false);
        if (c.pauseExit) {
            // The pause menu's raid exit button.
            Engine::PointerTo<Game::UINode> button;
            // The handler is given the node and goes by its name, so a bare node is enough. The
            // strong pointer has to live through the call, because the handler receives a weak
            // one.
            button.Create()->SetName("battlefield_pause_button_exit_raid");
            ASSERT_TRUE(GameManager::GetInstance().GetUIHandler());
            GameManager::GetInstance().GetUIHandler()->OnTriggerActionByNodeName(
                Engine::WeakPointerTo<Game::UINode>(button.Get()), "", {});
        }
        // The second unload must do nothing more: the first one uses up the pause exit mark,
        // otherwise every case that reports would add two.
        play.Unload();
        play.Unload();
        EXPECT_FALSE(raids.IsPauseExit()) << c.name;
        GameNetClient::GetInstance().SendRequest3400(7);
        ASSERT_TRUE(m_peer.WaitForPacket(3400, nullptr, markers++));
        EXPECT_EQ(m_peer.Count(3416), c.reports) << c.name;
    }
    GameServerPeer::Packet report;
    ASSERT_TRUE(m_peer.WaitForPacket(3416, &report));
    // Six bytes in front, then the raid id of four bytes at 6 and the target key of eight at 10,
    // which makes 18.
    ASSERT_GE(report.bytes.size(), 18u);
    EXPECT_EQ(GPWire::LoadU32(report.bytes.data() + 6), 5u);
    EXPECT_EQ(GPWire::LoadU64(report.bytes.data() + 10), 0x1122334455667788ull);
}

// This fixture has stage 30001 but not 30002. The same call therefore fails for a friend battle
// and works for a ranked one, without any change to the data in between.
TEST_F(ArenaRaidPlaysTest, StartingAnArenaBattleNeedsItsStageAndEntersTheArenaPlay) {
    Game::ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    // No template of the friend stage 30002: nothing changes.
    arena.SetFriendBattle(false);
    arena.StartBattle(true);
    // The friend battle mark must not be set before the stage is known to exist, or a failed start
    // would leave the model describing a battle that never began.
    EXPECT_FALSE(arena.IsFriendBattle());
    EXPECT_FALSE(state.IsSpeedLocked());
    arena.StartBattle(false);
    EXPECT_TRUE(state.IsSpeedLocked());
    EXPECT_FALSE(arena.IsStartedInFriendPlay());
    EXPECT_EQ(User().GetPlayMode(), 6u);
    // The start leads through the loading play, so the arena play needs a few frames to become
    // current.
    for (int frame = 0; frame < 8 && Current() != ArenaPlay::kType; ++frame) {
        Frame(0.1);
    }
    EXPECT_EQ(Current(), ArenaPlay::kType);
}

// Opens the versus screen for a ranked and for a friend battle with the same two players. Names,
// power and portraits appear in both; the points, trophies and background are hidden for the
// friend battle.
TEST_F(ArenaRaidPlaysTest, TheVersusScreenHidesPointsAndMarksInAFriendBattle) {
    WriteNodes("ui/versus.vyu",
               Node("versus", "",
                    {Node("background_new", "ImageView"), Node("arena_my_image", "Hero Card Portrait"),
                     Node("arena_my_name", "Textbox"), Node("arena_my_rp", "Textbox"),
                     Node("arena_my_trophy", "ImageView"), Node("arena_my_fighting_power", "Textbox"),
                     Node("arena_enemy_image", "Hero Card Portrait"), Node("arena_enemy_name", "Textbox"),
                     Node("arena_enemy_rp", "Textbox"), Node("arena_enemy_trophy", "ImageView"),
                     Node("enemy_fighting_power", "Textbox")}));
    GCHero* hero = PutHero(User().GetDeck(3), 1, 10, 10);
    hero->SetCostumeID(44);
    User().SetRepresentativeHero(hero);
    const GPUserName me("M\xC3\xBC", 1);
    User().SetName(&me);
    Game::ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
    GPPacketDataArenaEnemyInfo enemy;
    // The opponent's record holds his points at byte 65 and the hero of his portrait at byte 81.
    // His fighting power is not part of it and goes to SetOpponent as the second argument.
    GPWire::StoreU32(enemy.GetBytes() + 65, 321);
    GPWire::StoreU32(enemy.GetBytes() + 81, 1001);
    enemy.SetName("Rival");
    arena.SetOpponent(enemy, 4567);
    for (bool friendBattle : {false, true}) {
        arena.SetFriendBattle(friendBattle);
        arena.OpenVersusScreen("ui/versus.vyu");
        const PointerTo<UINode> screen = TopLayout();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->GetName(), "ui/versus.vyu");
        EXPECT_EQ(HiddenIn(screen, "background_new"), friendBattle);
        EXPECT_EQ(HiddenIn(screen, "arena_my_rp"), friendBattle);
        EXPECT_EQ(HiddenIn(screen, "arena_enemy_trophy"), friendBattle);
        EXPECT_EQ(TextOf(screen, "arena_enemy_rp"), "321");
        EXPECT_EQ(TextOf(screen, "arena_enemy_name"), "Rival");
        EXPECT_EQ(TextOf(screen, "enemy_fighting_power"), "4567");
        const PointerTo<UINode> nameNode = screen->FindNode("arena_my_name", false);
        ASSERT_TRUE(nameNode);
        EXPECT_EQ(nameNode->GetText(), (UINode::UIString{'M', 0xFC})) << "the name is decoded from UTF-8";
        auto* mine = static_cast<Game::UIHeroCardPortrait*>(
            screen->FindNode("arena_my_image", false)->GetView().Get());
        EXPECT_EQ(mine->GetHeroId(), 1001);
        // The model id comes from the hero's master data, where SetUp wrote 3 at offset 281, and
        // not from the unit itself.
        EXPECT_EQ(mine->GetModelId(), 3);
        EXPECT_EQ(mine->GetCostumeId(), 44);
        EXPECT_EQ(mine->GetModelValue(), 9);
        EXPECT_EQ(mine->GetCharacterResetCount(), 1);
        auto* theirs = static_cast<Game::UIHeroCardPortrait*>(
            screen->FindNode("arena_enemy_image", false)->GetView().Get());
        EXPECT_EQ(theirs->GetHeroId(), 1001);
        EXPECT_EQ(theirs->GetCostumeId(), 0);
        // Closed so that the second pass finds its own screen on top and not this one.
        Game::Action::CloseTopUIFile();
    }
}

// Its characters' low bytes read "&Go to Visit.\r\nZed": left unescaped in an action text, it chains a visit
// of "Zed".
constexpr const char* kChainingName = "\xE4\xB8\xA6Go to Visit.\xC4\x8D\xC4\x8AZed";
// Unescaped once more than it was escaped, it reads "A&B&".
constexpr const char* kEscapeLookingName = "A&B%26";

// The ways back from an arena result to the village, on a started game with both arena stages, a village
// and a friend village scene, the defeat screen (460), the friend screen (233), the friend battle start
// (532) and the pause popup, the result screens' buttons carrying the commands their layouts give them. The
// game server peer records the requests.
class ArenaReturnTest : public ArenaRaidGame {
protected:
    static constexpr uint32_t kFriendScreen = 233;
    static constexpr uint32_t kBattleStart = 532;
    static constexpr uint32_t kDefeat = 460;
    static constexpr uint32_t kWin = 462;

    void SetUp() override {
        ArenaRaidGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The visit and retry nodes are built once and placed in both result screens, each with
        // the command that a touch on it will run.
        LayoutWriter::Node visit = Node("btn_visit_enemy", "ImageView");
        visit.actionName = "Go to Visit Arena.";
        LayoutWriter::Node retry = Node("btn_go_friend_battle", "ImageView");
        retry.actionName = "Go to Friend Battle Retry.";
        WriteNodes(LayoutFile(kWin),
                   Node("arena_win", "",
                        {Node("btn_go_arena", "ImageView"), Node("btn_go_arena_restart", "ImageView"), retry,
                         visit, Node("arena_add_fame", "ImageView"), Node("arena_base_pt", "Textbox"),
                         Node("arena_new_pt", "Textbox")}));
        std::vector<LayoutWriter::Node> group;
        for (const char* button :
             {"btn_village_again", "btn_try_again", "btn_post_stage", "btn_world_map_again",
              "btn_limitless_tower_lose", "btn_go_arena", "btn_go_arena_restart"}) {
            group.push_back(Node(button, "ImageView"));
        }
        group.push_back(visit);
        // Set after the win screen is written, so the retry button is visible there and hidden on
        // the defeat screen alone.
        retry.flags |= UINode::kFlagHidden;
        WriteNodes(LayoutFile(kDefeat), Node("arena_lose", "", {Node("group_reward", "", group), retry}));
        LayoutWriter::Node gameTab = Node("btn_friend_game", "Checkbox");
        // The friend screen opens with the game friends' tab checked. A messenger friend therefore
        // needs an actual switch of tabs, which the return test can see.
        gameTab.flags |= UINode::kFlagChecked;
        WriteNodes(LayoutFile(kFriendScreen),
                   Node("friends", "", {gameTab, Node("btn_friend_ondri_2", "Checkbox")}));
        WriteNodes(LayoutFile(kBattleStart),
                   Node("battle_start", "", {Node("friend_battle_start", "ImageView")}));
        WriteNodes("ui/pause.vyu", Node("pause", "", {Node("pause_btn_friend_battle", "ImageView")}));
        Engine::MakeDirectories(m_dir.File("res/map"));
        PointerTo<TestSupport::SceneFile::SceneBody> village;
        village.Create()->UI("ui/root.vyu");
        // One scene body with nothing but a UI root serves as both the village and the friend's
        // village.
        for (const char* file : {"res/map/map_0001.vyg", "res/scene/friend.vyg"}) {
            ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File(file), village));
        }
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, 1001).I16(281, 3);
        // The stage the village is entered with, and the arena's and the friend battle's.
        MasterData::AddStage(data, 1, 0, 1);
        MasterData::AddStage(data, 30001, 0, 1);
        MasterData::AddStage(data, 30002, 0, 1);
        Start(data);
        // The game opens these screens by number and finds the layout file through this table.
        for (const uint32_t id : {kDefeat, kFriendScreen, kBattleStart}) {
            Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, id, LayoutFile(id));
        }
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, Game::FriendPlay::kScene,
                                                        "scene/friend.vyg");
        const GPUserName me("Me", 1);
        User().SetName(&me);
        User().SetCurrentDeckIndex(3);
    }

    static void Frame() {
        GameManager::GetInstance().Update(0.1);
        GameManager::GetInstance().Render();
    }
    // Frames until the condition holds; false when it did not within a minute of game time.
    static bool FramesUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 600 && !condition(); ++frame) {
            Frame();
        }
        return condition();
    }
    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }
    static bool IsTop(uint32_t id) { return TopLayout() && TopLayout()->GetName() == LayoutFile(id); }

    // The arena battle against the named opponent, started as the battle answer starts it; the arena play,
    // current.
    ArenaPlay* Fight(const std::string& opponent, bool friendBattle) {
        // The opponent is set before the start, since the battle takes him from the arena model.
        // The friend flag selects between the stages 30001 and 30002, both of which SetUp
        // provides.
        Game::ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
        GPPacketDataArenaEnemyInfo enemy;
        enemy.SetName(opponent.c_str());
        arena.SetOpponent(enemy, 0);
        arena.StartBattle(friendBattle);
        if (!FramesUntil([] { return Current() == ArenaPlay::kType; })) {
            // The function returns a pointer, so it cannot use ASSERT; it records the failure and
            // returns null, which the callers assert on.
            ADD_FAILURE() << "the arena play did not load";
            return nullptr;
        }
        // The play alone: the battle sync's phase machines have tests of their own.
        GCClientManager::GetInstance().StopBattleSync();
        return static_cast<ArenaPlay*>(PlayModuleManager::GetInstance().GetCurrentPlay().Get());
    }
    // The win or the defeat screen of the battle, open; null when it did not open.
    PointerTo<UINode> Result(ArenaPlay& play, bool won) {
        // A win is reported with the clear reward and a defeat with the loss of the whole team.
        // Both screens open some time later, hence the wait.
        if (won) {
            play.OnClearStageReward(1);
        } else {
            play.OnExterminateHero();
        }
        const uint32_t screen = won ? kWin : kDefeat;
        return FramesUntil([screen] { return IsTop(screen); }) ? TopLayout() : PointerTo<UINode>();
    }
    // A touch on the node: its trigger and its command, in the next frame.
    static void Touch(const PointerTo<UINode>& node) {
        // Ends only this function when the node is missing; the test goes on and fails at its next
        // wait.
        ASSERT_TRUE(node);
        GameManager::GetInstance().OnTriggerAction(Engine::WeakPointerTo<UINode>(node), node->GetActionName(),
                                                   node->GetActionText(), 0.0f);
    }
    // The visit requests (2970) received so far, each request sent before now included.
    std::vector<GameServerPeer::Packet> Visits() {
        // Request 3020 serves as a marker: once it has arrived, the requests sent before it have
        // too. The index grows with each call, so a second call waits for its own marker. This
        // also makes an expected count of zero visits meaningful.
        GameNetClient::GetInstance().SendRequest3020();
        EXPECT_TRUE(m_peer.WaitForPacket(3020, nullptr, m_markers++));
        std::vector<GameServerPeer::Packet> visits;
        for (const GameServerPeer::Packet& packet : m_peer.Received()) {
            if (packet.id == 2970) {
                visits.push_back(packet);
            }
        }
        return visits;
    }
    // The name record of a visit request, up to its first zero byte.
    static std::string VisitedName(const GameServerPeer::Packet& visit) {
        // The name field starts at byte 6. The end is limited by the packet's size too, so a short
        // packet gives a short name instead of a read past its end.
        const size_t end = std::min(visit.bytes.size(), size_t{6} + GPUserName::kNameWidth);
        std::string name;
        for (size_t i = 6; i < end && visit.bytes[i] != 0; ++i) {
            name += static_cast<char>(visit.bytes[i]);
        }
        return name;
    }

    size_t m_markers = 0;
};

struct VisitEnemyCase {
    bool won;
    const char* name;
};

class VisitEnemyTest : public ArenaReturnTest, public testing::WithParamInterface<VisitEnemyCase> {};

// The opponent's name passes through an action text on its way from the result screen to the visit
// request. The test checks that it comes out of that unchanged, whatever characters it holds.
TEST_P(VisitEnemyTest, TheResultScreensVisitButtonVisitsTheOpponentByName) {
    const VisitEnemyCase& c = GetParam();
    ArenaPlay* play = Fight(c.name, false);
    ASSERT_NE(play, nullptr);
    const PointerTo<UINode> screen = Result(*play, c.won);
    ASSERT_TRUE(screen);
    Touch(screen->FindNode("btn_visit_enemy", true));
    ASSERT_TRUE(FramesUntil([] { return Current() == Game::VillagePlay::kType; }));
    const std::vector<GameServerPeer::Packet> visits = Visits();
    // Exactly one visit: a name that broke out of the action text would show up as an extra
    // request or as one with another name.
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(VisitedName(visits[0]), c.name);
}

// Both screens with three names each: a plain one, one that could chain a command, and one that
// already looks escaped and so reveals an unescape too many.
const VisitEnemyCase kVisitEnemyCases[] = {
    {true, "Rival"},  {true, kChainingName},  {true, kEscapeLookingName},
    {false, "Rival"}, {false, kChainingName}, {false, kEscapeLookingName},
};

INSTANTIATE_TEST_SUITE_P(Screens, VisitEnemyTest, testing::ValuesIn(kVisitEnemyCases),
                         [](const testing::TestParamInfo<VisitEnemyCase>& info) {
                             // Made a std::string so that the comparisons below go by content and
                             // not by address. The two special names are replaced by words because
                             // a test name may hold only letters, digits and underscores.
                             const std::string name = info.param.name;
                             return std::string(info.param.won ? "Win" : "Defeat") +
                                    (name == kChainingName        ? "ChainingName"
                                     : name == kEscapeLookingName ? "EscapeLookingName"
                                                                  : name);
                         });

struct FriendBattleCase {
    const char* what;
    bool inHisVillage;
    bool retry;
    int32_t relation; // 0 and 2 messenger friends, 1 a game friend
};

class FriendBattleReturnTest : public ArenaReturnTest,
                               public testing::WithParamInterface<FriendBattleCase> {};

// Starts a friend battle either in the friend's village or from the own one, wins it and leaves by
// the retry button or by the pause popup. Each way leads to the own village first. From there the
// game visits the friend again or opens the friend screen, and a retry adds the battle start
// screen on top.
TEST_P(FriendBattleReturnTest, BackToWhereTheFriendBattleBeganAndForARetryItsStartAgain) {
    const FriendBattleCase& c = GetParam();
    const std::string friendName = kChainingName;
    // Messenger friends are kept only for a player on the messenger platform.
    GameManager::GetInstance().GetPlatformUser().userId = "me";
    GPPacketDataFriend entry;
    // Zeroed first, so that the fields not set here are 0 and the name copied in without its end
    // is followed by a zero byte.
    std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
    std::memcpy(entry.GetBytes(), friendName.data(), friendName.size());
    std::memcpy(entry.GetBytes() + 36, "pal", 3);
    entry.GetBytes()[100] = 1;
    // The relation decides which tab of the friend screen he belongs to; it is stored as four
    // bytes at offset 101.
    GPWire::StoreU32(entry.GetBytes() + 101, static_cast<uint32_t>(c.relation));
    GCPacketDataFriend record;
    record.SetData(&entry);
    FriendRecordStore::GetInstance().Add(record);
    // The visit answer names him.
    GameServerPeer::Bytes answer = GameServerPeer::ZeroRecord(2971);
    // Checked before the copy, which writes the name from byte 6 on and would otherwise run past
    // the end of the answer.
    ASSERT_GE(answer.size(), 6 + friendName.size());
    std::copy(friendName.begin(), friendName.end(), answer.begin() + 6);
    // Set before any visit can be requested, since the return to his village waits for this
    // answer.
    m_peer.SetAnswer(2970, answer);
    Game::Action::GoToVillage();
    ASSERT_TRUE(FramesUntil([] { return Current() == Game::VillagePlay::kType; }));
    if (c.inHisVillage) {
        // This change takes effect at once, so the next line checks it without running a frame.
        PlayModuleManager::GetInstance().ChangePlay(Game::FriendPlay::kType, true, true, false);
        ASSERT_EQ(Current(), Game::FriendPlay::kType);
    }
    ArenaPlay* play = Fight(friendName, true);
    ASSERT_NE(play, nullptr);
    const PointerTo<UINode> win = Result(*play, true);
    ASSERT_TRUE(win);
    if (c.retry) {
        Touch(win->FindNode("btn_go_friend_battle", false));
    } else {
        const PointerTo<UINode> pause = Game::Action::OpenUIFile("ui/pause.vyu", false);
        ASSERT_TRUE(pause);
        Touch(pause->FindNode("pause_btn_friend_battle", false));
    }
    ASSERT_TRUE(FramesUntil([] { return Current() == Game::VillagePlay::kType; }));

    const std::vector<GameServerPeer::Packet> visits = Visits();
    // A visit is requested only when the battle began in his village. From the own village the
    // friend screen opens instead and the server is not asked.
    ASSERT_EQ(visits.size(), c.inHisVillage ? 1u : 0u);
    if (c.inHisVillage) {
        EXPECT_EQ(VisitedName(visits[0]), friendName);
        // His village again once the answer is in.
        ASSERT_TRUE(FramesUntil([] { return Current() == Game::FriendPlay::kType; }));
    }
    const std::vector<std::string> layouts = OpenLayouts();
    auto open = [&layouts](uint32_t id) {
        return std::find(layouts.begin(), layouts.end(), LayoutFile(id)) != layouts.end();
    };
    // The opposite of the visit: the friend screen belongs to battles that were started from it.
    ASSERT_EQ(open(kFriendScreen), !c.inHisVillage);
    if (!c.inHisVillage) {
        // A messenger friend's tab takes over from the game friends'.
        const bool messenger = c.relation != 1;
        PointerTo<UINode> screen =
            GameManager::GetInstance().GetScene()->GetUIRoot()->FindNode(LayoutFile(kFriendScreen), true);
        ASSERT_TRUE(screen);
        const PointerTo<UINode> gameTab = screen->FindNode("btn_friend_game", false);
        const PointerTo<UINode> messengerTab = screen->FindNode("btn_friend_ondri_2", false);
        ASSERT_TRUE(gameTab && messengerTab);
        // Exactly one of the two tabs may be checked. For a game friend the layout's initial state
        // stays; for a messenger friend both flags have to change.
        EXPECT_EQ(gameTab->HasFlag(UINode::kFlagChecked), !messenger);
        EXPECT_EQ(messengerTab->HasFlag(UINode::kFlagChecked), messenger);
    }
    ASSERT_EQ(open(kBattleStart), c.retry);
    if (c.retry) {
        // The start screen must lie above the friend screen or the friend's village, ready for the
        // next battle.
        ASSERT_TRUE(IsTop(kBattleStart));
        const PointerTo<UINode> start = TopLayout()->FindNode("friend_battle_start", false);
        ASSERT_TRUE(start);
        // The button carries the friend's name in escaped form. Unescaping it once must give the
        // name back, so that a touch starts the battle against him and runs nothing else.
        EXPECT_EQ(Game::TriggerText::UnescapeActionName(start->GetActionText()),
                  Engine::UTF8ToU32String(friendName));
    }
}

// The two starting places, each with and without a retry, use a messenger friend. The fifth case
// covers the game friend, whose tab matters only where the friend screen opens.
INSTANTIATE_TEST_SUITE_P(Starts, FriendBattleReturnTest,
                         testing::Values(FriendBattleCase{"InHisVillage", true, false, 2},
                                         FriendBattleCase{"InHisVillageRetried", true, true, 2},
                                         FriendBattleCase{"FromTheFriendScreen", false, false, 2},
                                         FriendBattleCase{"FromTheFriendScreenRetried", false, true, 2},
                                         FriendBattleCase{"FromTheFriendScreenAGameFriend", false, false, 1}),
                         [](const testing::TestParamInfo<FriendBattleCase>& info) {
                             // Used directly as the test's name, so each text in the table must be
                             // unique and made of letters and digits.
                             return std::string(info.param.what);
                         });

} // namespace

} // namespace ArenaRaidTests
