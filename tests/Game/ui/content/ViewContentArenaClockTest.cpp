// The arena clock end to end: a friend battle entered through the loading play on a started game, its HUD's
// "stage_times" refreshed every frame, the battle sync running, and the clock run out by game frames.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameEntries.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/protocol/core/GPUserName.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ArenaRaidTests {

namespace {

constexpr uint32_t kArenaClockHeroT = 1001;
constexpr uint32_t kArenaClockFriendStage = 30002;

class ArenaClockEndToEndTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The fixture's battle HUD with the clock.
        std::vector<LayoutWriter::Node> nodes = {Node("stage_times", "Textbox")};
        for (const char* side : {"me", "enemy"}) {
            nodes.push_back(Node(std::string("gauge_") + side + "_back", "ImageView"));
            nodes.push_back(Node(std::string("gauge_") + side + "_mask", "ImageView"));
            nodes.push_back(Node(std::string("gauge_") + side + "_mask_charge", "ImageView"));
        }
        WriteNodes("ui/battle_hud.vyu", Node("UI_Root", "", nodes));
        // The friend stage's template names no scene: map number 0.
        PointerTo<TestSupport::SceneFile::SceneBody> battle;
        battle.Create()->UI("ui/battle_hud.vyu");
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/scene/arena_0000.vyg"), battle));
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, kArenaClockHeroT).I16(281, 3);
        MasterData::AddStage(data, kArenaClockFriendStage, 0, 1);
        Start(data);
        const GPUserName me("Me", 1);
        User().SetName(&me);
        User().SetCurrentDeckIndex(3);
    }

    GCHero* PutArenaClockHero(GPDeck* deck, int slot) {
        m_clockHeroes.push_back(std::make_unique<GCHero>());
        GCHero* hero = m_clockHeroes.back().get();
        hero->SetType(1);
        hero->SetUID(static_cast<uint64_t>(m_clockHeroes.size()));
        hero->SetTemplateID(kArenaClockHeroT);
        hero->SetBaseMaxHP(100);
        hero->SetHP(100);
        deck->AddHero(slot, hero);
        return hero;
    }

    std::vector<std::unique_ptr<GCHero>> m_clockHeroes;
};

// Time runs out with the user's party behind on HP: the clock's fill ends the fight once, and the arena
// machine judges it a defeat it reports locally, as a friend battle does.
TEST_F(ArenaClockEndToEndTest, TheClockRunsOutAndTheArenaMachineAnswersWithTheLocalResult) {
    GCHero* ally = PutArenaClockHero(User().GetDeck(3), 1);
    GameManager& manager = GameManager::GetInstance();
    Game::ArenaModel& arena = manager.GetArenaModel();
    arena.StartBattle(true);
    ASSERT_TRUE(arena.IsLocalResultFlag());
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    for (int frame = 0; frame < 8 && plays.GetCurrentPlayType() != Game::ArenaPlay::kType; ++frame) {
        GameFrame(0.1);
    }
    ASSERT_EQ(plays.GetCurrentPlayType(), Game::ArenaPlay::kType);
    Game::ArenaPlay& play = static_cast<Game::ArenaPlay&>(*plays.GetCurrentPlay());
    GCGame* stage = GCClientManager::GetInstance().GetStageState();
    ASSERT_EQ(stage->GetStageID(), kArenaClockFriendStage);
    ASSERT_EQ(User().GetPlayMode(), 6u);
    EXPECT_EQ(manager.battleResultState, 1u);
    const PointerTo<UINode> clock = play.GetScene()->GetUIRoot()->FindNode("stage_times", false);
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->HasFlag(UINode::kFlagRefreshEveryFrame));

    // Mid-fight: one ally at 40 % against two enemies at 60 %, everyone standing. The opponent's party
    // stands in the enemy deck once the play is entered.
    ASSERT_EQ(User().GetEnemyDeck()->GetHero(0), nullptr);
    GCHero* enemies[] = {PutArenaClockHero(User().GetEnemyDeck(), 1),
                         PutArenaClockHero(User().GetEnemyDeck(), 2)};
    ally->SetHP(40);
    for (GCHero* enemy : enemies) {
        enemy->SetHP(60);
    }
    manager.SetGameSpeed(1.0);
    play.SetPlayTime(598.5);
    GameFrame(0.1);
    EXPECT_EQ(Narrow(clock->GetText()), "00:01");
    EXPECT_EQ(manager.battleResultState, 1u) << "1.4 s left";

    // Frame by frame past 600 s: the state leaves 1 for 2 once, phase 29 follows, and the machine's
    // defeat is queued and handled locally.
    std::vector<uint32_t> states = {manager.battleResultState};
    std::vector<uint32_t> phases = {stage->GetGameType()};
    std::vector<std::string> texts = {Narrow(clock->GetText())};
    for (int frame = 0; frame < 25; ++frame) {
        GameFrame(0.1);
        if (states.back() != manager.battleResultState) {
            states.push_back(manager.battleResultState);
        }
        if (phases.back() != stage->GetGameType()) {
            phases.push_back(stage->GetGameType());
        }
        if (texts.back() != Narrow(clock->GetText())) {
            texts.push_back(Narrow(clock->GetText()));
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"00:01", "00:00"}));
    EXPECT_GE(play.GetPlayTime(), 600.0);
    // The pushed result sets 3 and its answer, handled in the same frame, 4.
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 4}));
    // Waiting for the arena model's countdown, the time-out, then the defeat; 29 is set only once.
    EXPECT_EQ(phases, (std::vector<uint32_t>{3, 29, 13}));
    EXPECT_EQ(ally->GetHP(), 0);
    EXPECT_EQ(ally->IsDead(), 1);
    for (GCHero* enemy : enemies) {
        EXPECT_EQ(enemy->GetHP(), 60);
    }
    EXPECT_TRUE(clock->HasFlag(UINode::kFlagRefreshEveryFrame));

    // Nothing went to the server: a marker request arrives with no arena report before it.
    GameNetClient::GetInstance().SendRequest3400(7);
    ASSERT_TRUE(m_peer.WaitForPacket(3400, nullptr));
    EXPECT_EQ(m_peer.Count(1347), 0u);
}

} // namespace

} // namespace ArenaRaidTests
