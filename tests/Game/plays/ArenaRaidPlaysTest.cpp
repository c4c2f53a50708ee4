// The arena and raid plays entered through the loading play on a started game and driven frame by frame:
// the team gauges, the game-speed play time, the forfeit, the win and result screens, the raid damage
// counter, the boss gauge's entrance and the report of a raid left from the pause menu.
#include "Game/session/GCClientManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/RaidPlay.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UIView.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace ArenaRaidTests {

namespace {

using Game::ArenaPlay;
using Game::PlayModuleManager;
using Game::RaidPlay;

class ArenaRaidPlaysTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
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
        User().SetCurrentDeckIndex(3);
    }

    static void Frame(double dt) {
        GameManager::GetInstance().Update(dt);
        GameManager::GetInstance().Render();
    }
    static void Advance(double seconds) {
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames) {
            Frame(0.1);
        }
    }
    static Game::PlayType Current() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }

    // A unit with that HP of its max HP in slot `slot` (1..5) of the deck.
    GCHero* PutHero(GPDeck* deck, int slot, int32_t hp, int32_t maxHp) {
        m_heroes.push_back(std::make_unique<GCHero>());
        GCHero* hero = m_heroes.back().get();
        hero->SetType(1);
        hero->SetUID(static_cast<uint64_t>(m_heroes.size()));
        hero->SetTemplateID(1001);
        hero->SetBaseMaxHP(maxHp);
        hero->SetHP(hp);
        deck->AddHero(slot, hero);
        return hero;
    }

    template <class Play> Play& Enter(void (GameManager::*enter)(int), int stage) {
        (GameManager::GetInstance().*enter)(stage);
        for (int frame = 0; frame < 8 && Current() != Play::kType; ++frame) {
            Frame(0.1);
        }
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
    RaidPlay& EnterRaid() { return Enter<RaidPlay>(&GameManager::EnterRaidPlay, 9001); }

    static PointerTo<UINode> HudNode(Game::BaseBattlePlay& play, const std::string& name) {
        return play.GetScene() && play.GetScene()->GetUIRoot()
                   ? play.GetScene()->GetUIRoot()->FindNode(name, false)
                   : PointerTo<UINode>();
    }

    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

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
    const Case cases[] = {
        {"one hit",
         {{10.0, 0.8f, 0.8f, 1.0f, 1.0f}, {10.5, 0.8f, 0.8f, 0.9f, 1.0f}, {11.0, 0.8f, 0.8f, 0.8f, 0.0f}}},
        {"a second hit half way",
         {{10.0, 0.8f, 0.8f, 1.0f, 1.0f}, {10.5, 0.6f, 0.6f, 0.7f, 2.0f}, {11.0, 0.6f, 0.6f, 0.6f, 0.0f}}},
        {"no change", {{10.0, 1.0f, 1.0f, 1.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        ArenaPlay::TeamGauge gauge{1.0f, 1.0f, 1.0f, 0.0f, 0.0};
        for (const Step& s : c.steps) {
            ArenaPlay::StepGauge(gauge, s.ratio, 1.0f, s.at);
            EXPECT_FLOAT_EQ(gauge.target, s.target) << c.name << " at " << s.at;
            EXPECT_NEAR(gauge.current, s.current, 1e-5f) << c.name << " at " << s.at;
            EXPECT_FLOAT_EQ(gauge.duration, s.duration) << c.name << " at " << s.at;
        }
    }
}

TEST_F(ArenaRaidPlaysTest, TheArenaPlayDrawsItsGaugesAndRunsAtTheGameSpeed) {
    for (int slot = 1; slot <= 5; ++slot) {
        PutHero(User().GetCurrentDeck(), slot, 100, 100);
    }
    ArenaPlay& play = EnterArena();
    PutHero(User().GetEnemyDeck(), 1, 50, 100);
    PutHero(User().GetEnemyDeck(), 2, 0, 0); // no max HP: no share
    EXPECT_EQ(GameManager::GetInstance().battleResultState, 1u);
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_arena.mp3");
    Frame(0.1);
    ASSERT_TRUE(play.AreGaugesStarted());
    const PointerTo<UINode> back = HudNode(play, "gauge_me_back");
    const PointerTo<UINode> mask = HudNode(play, "gauge_me_mask");
    const PointerTo<UINode> charge = HudNode(play, "gauge_me_mask_charge");
    ASSERT_TRUE(back && mask && charge);
    const Game::UIRect b = back->GetScreenRectUnscaled();
    EXPECT_FLOAT_EQ(mask->GetRect().width, b.width) << "full HP on the first frame";
    EXPECT_FLOAT_EQ(mask->GetRect().x, b.x + b.width - b.width * 0.5f);
    EXPECT_FLOAT_EQ(play.GetEnemyGauge().target, 0.1f);
    const Game::UIRect e = HudNode(play, "gauge_enemy_back")->GetScreenRectUnscaled();
    EXPECT_FLOAT_EQ(HudNode(play, "gauge_enemy_mask")->GetRect().x, e.x - e.width * 0.1f * 0.5f);

    // One hero falls: the mask jumps, the charge slides over a second.
    User().GetCurrentDeck()->GetHero(0)->SetHP(0);
    Frame(0.1);
    EXPECT_FLOAT_EQ(mask->GetRect().width, b.width * 0.8f);
    EXPECT_GT(charge->GetRect().width, b.width * 0.8f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(charge->GetRect().width, b.width * 0.8f);

    // Four times the speed: four seconds of play time per real second.
    GameManager::GetInstance().SetGameSpeed(4.0);
    const double before = play.GetPlayTime();
    Advance(1.0);
    EXPECT_NEAR(play.GetPlayTime() - before, 4.0, 1e-6);
}

// A step time that is no number would make a slide last no time (0 / 0): the gauges keep the one second.
TEST_F(ArenaRaidPlaysTest, AGaugeStepTextThatIsNoNumberKeepsTheOneSecondSlide) {
    m_gaugeStepText = "fast";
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
    EXPECT_NEAR(charge->GetRect().width, width * 0.9f, width * 0.01f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(charge->GetRect().width, width * 0.8f);
}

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
        if (c.name != std::string("the friend battle left again")) {
            GameManager::GetInstance().battleResultState = c.state;
        }
        GameManager::GetInstance().GetArenaModel().SetFriendBattle(c.friendBattle);
        const int queued = parser.GetQueuedCount();
        play.Unload();
        EXPECT_EQ(parser.GetQueuedCount() - queued, c.localResults) << c.name;
        // A marker request shows every 1347 sent before it has arrived.
        GameNetClient::GetInstance().SendRequest3400(7);
        ASSERT_TRUE(m_peer.WaitForPacket(3400, nullptr, markers++));
        EXPECT_EQ(m_peer.Count(1347), c.forfeits) << c.name;
    }
    GameServerPeer::Packet forfeit;
    ASSERT_TRUE(m_peer.WaitForPacket(1347, &forfeit));
    ASSERT_GE(forfeit.bytes.size(), 7u);
    EXPECT_EQ(forfeit.bytes[6], 0) << "a loss";
}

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
        manager.SetBattlePoints(1000, 1030);
        manager.SetArenaBonusPoints(c.bonus);
        manager.SetArenaFameGained(5);
        play.OnClearStageReward(1);
        Advance(3.8);
        ASSERT_NE(TopLayout()->GetName(), LayoutFile(462)) << c.name << ": not before four seconds";
        Advance(0.3);
        const PointerTo<UINode> win = TopLayout();
        ASSERT_TRUE(win);
        ASSERT_EQ(win->GetName(), LayoutFile(462)) << c.name;
        EXPECT_EQ(HiddenIn(win, "btn_go_arena"), c.friendBattle) << c.name;
        EXPECT_EQ(HiddenIn(win, "arena_base_pt"), c.friendBattle) << c.name;
        EXPECT_FALSE(HiddenIn(win, "btn_visit_enemy")) << c.name;
        EXPECT_EQ(TextOf(win, "arena_base_pt"), "1030") << c.name;
        EXPECT_EQ(TextOf(win, "arena_new_pt"), c.bonus == 10 ? "<w>(+20)" : "<w>(+30)") << c.name;
        EXPECT_EQ(TextOf(win, "arena_topaz_pt"), "x0") << c.name;
        EXPECT_EQ(HiddenIn(win, "arena_bonus_pt"), c.friendBattle || c.bonus < 1) << c.name;
        if (!c.friendBattle && c.bonus >= 1) {
            EXPECT_EQ(TextOf(win, "arena_bonus_pt"), "(+10)");
        }
        const std::u32string visit = manager.GetFriendState().GetVisitUserId();
        EXPECT_EQ(std::string(visit.begin(), visit.end()), "Rival");
    }
}

TEST_F(ArenaRaidPlaysTest, TheRaidCounterCountsToMyTotalWithinASecond) {
    Game::RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    raids.SetSelectedRaidId(5);
    GPPacketDataRaidPlayUserClient mine;
    GPWire::StoreU32(mine.GetBytes(), 5);
    GPWire::CopyText(mine.GetBytes() + 4, 36, "Me");
    GPWire::StoreU32(mine.GetBytes() + 40, 4000);
    raids.AddParticipant(mine);
    RaidPlay& play = EnterRaid();
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_raid.mp3");
    const PointerTo<UINode> point = HudNode(play, "raid_point");
    ASSERT_TRUE(point);
    auto* counter = static_cast<Game::UITextbox*>(point->GetView().Get());
    EXPECT_FLOAT_EQ(counter->GetNumberValue(), 4000.0f);
    EXPECT_TRUE(HiddenIn(play.GetScene()->GetUIRoot(), "raid_damage_gauge"));

    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    state.AddRaidDamage(1500);
    Frame(0.1);
    EXPECT_EQ(play.GetShownDamage(), 5500);
    EXPECT_FLOAT_EQ(counter->GetNumberTarget(), 5500.0f);
    EXPECT_FALSE(state.IsRaidDamageChanged());
    Frame(0.1);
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
    state.SetRaidDamageChanged(true);
    Frame(0.1);
    EXPECT_EQ(play.GetShownDamage(), 0);
    auto* counter = static_cast<Game::UITextbox*>(HudNode(play, "raid_point")->GetView().Get());
    EXPECT_FLOAT_EQ(counter->GetNumberValue(), 0.0f);
}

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
        const uint32_t start = clients.GetGameTimeMs();
        Frame(0.1);
        if (c.raidSkip != 0) {
            EXPECT_TRUE(play.IsGaugeStarted()) << c.name;
            EXPECT_FLOAT_EQ(play.GetEnemyGauge().target, 1.0f) << c.name;
        } else {
            // K = 1002: the gauge grows linearly over one second of the game clock.
            const double end = play.GetEnemyGauge().startTime;
            EXPECT_FALSE(play.IsGaugeStarted()) << c.name;
            EXPECT_GE(end, static_cast<double>(start) + 1000.0 - 1.0) << c.name;
            for (int frame = 0; frame < 4; ++frame) {
                Frame(0.1);
                const double now = clients.GetGameTimeMs();
                EXPECT_NEAR(play.GetEnemyGauge().current, 1.0 - (end - now) / 1000.0, 1e-4) << c.name;
            }
            Advance(1.0);
            EXPECT_TRUE(play.IsGaugeStarted()) << c.name;
            EXPECT_FLOAT_EQ(play.GetEnemyGauge().current, 1.0f) << c.name;
        }
        GameManager::GetInstance().EnterVillagePlay(1);
        Advance(0.8);
    }
}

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
            GPWire::StoreU16(mine.GetBytes() + 44, static_cast<uint16_t>(c.playCount));
            raids.AddParticipant(mine);
        }
        raids.SetPauseExit(c.pauseExit);
        play.Unload();
        play.Unload();
        EXPECT_FALSE(raids.IsPauseExit()) << c.name;
        GameNetClient::GetInstance().SendRequest3400(7);
        ASSERT_TRUE(m_peer.WaitForPacket(3400, nullptr, markers++));
        EXPECT_EQ(m_peer.Count(3416), c.reports) << c.name;
    }
    GameServerPeer::Packet report;
    ASSERT_TRUE(m_peer.WaitForPacket(3416, &report));
    ASSERT_GE(report.bytes.size(), 18u);
    EXPECT_EQ(GPWire::LoadU32(report.bytes.data() + 6), 5u);
    EXPECT_EQ(GPWire::LoadU64(report.bytes.data() + 10), 0x1122334455667788ull);
}

TEST_F(ArenaRaidPlaysTest, StartingAnArenaBattleNeedsItsStageAndEntersTheArenaPlay) {
    Game::ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
    GCGame& state = *GCClientManager::GetInstance().GetStageState();
    // No template of the friend stage 30002: nothing changes.
    arena.SetFriendBattle(false);
    arena.StartBattle(true);
    EXPECT_FALSE(arena.IsFriendBattle());
    EXPECT_FALSE(state.IsSpeedLocked());
    arena.StartBattle(false);
    EXPECT_TRUE(state.IsSpeedLocked());
    EXPECT_FALSE(arena.IsStartedInFriendPlay());
    EXPECT_EQ(User().GetPlayMode(), 6u);
    for (int frame = 0; frame < 8 && Current() != ArenaPlay::kType; ++frame) {
        Frame(0.1);
    }
    EXPECT_EQ(Current(), ArenaPlay::kType);
}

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
        EXPECT_EQ(mine->GetModelId(), 3);
        EXPECT_EQ(mine->GetCostumeId(), 44);
        EXPECT_EQ(mine->GetModelValue(), 9);
        EXPECT_EQ(mine->GetCharacterResetCount(), 1);
        auto* theirs = static_cast<Game::UIHeroCardPortrait*>(
            screen->FindNode("arena_enemy_image", false)->GetView().Get());
        EXPECT_EQ(theirs->GetHeroId(), 1001);
        EXPECT_EQ(theirs->GetCostumeId(), 0);
        Game::Action::CloseTopUIFile();
    }
}

} // namespace

} // namespace ArenaRaidTests
