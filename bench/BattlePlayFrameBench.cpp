// The battle plays' frame and their object list, on a game started on a headless context:
// - a stage battle entered through the loading play with the full HUD (five skill buttons, stage bars,
//   titles), five deck heroes with running cool times, ten characters and 50 effect objects:
//   BattlefieldPlay::Update (cool-time wipes, the wave camera, the stage bar and the play base under it)
//   against BaseGamePlay::Update on the same play and objects;
// - 10,000 AddEffectObject / RemoveGameObject pairs on the play's object list, against std::list insert
//   and erase of the same number of shared objects.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPSkillCoolTime.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/FileUtility.h"
#include "engine/core/IndexTo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UINode.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/support/BattleHudLayout.h"
#include "tests/support/HeadlessGame.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "devworld/SceneFileWriter.h"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace BattlePlayFrameBenches {

constexpr int kFrameEffects = 50;
constexpr int kObjectPairs = 10000;

template <class Play> Engine::PointerTo<Play> PlayWithEffects(int effects) {
    Engine::PointerTo<Play> play;
    play.Create();
    const Engine::Vector3<float> at(1.0f, 0.0f, 2.0f);
    for (int i = 0; i < effects; ++i) {
        play->AddEffectObject("eff/3700", &at, Engine::IndexTo<Game::UINode>());
    }
    return play;
}

constexpr int kFrameHeroes = 5;
constexpr int kFrameCharacters = 10;

// The files a stage battle needs: the name table, the loading and stage layouts, the HUD, the loading and
// battle scenes and one hero template.
void WriteStageBattleFiles(const TestSupport::TempDir& dir) {
    TestSupport::NameTableWriter()
        .Add(471, "ui/root.vyu")
        .Add(358, "ui/ready.vyu")
        .Add(365, "ui/wait.vyu")
        .Add(10016, "master.mdb")
        .Add(470, "ui/loading_")
        .Add(20008, "scene/loading.vyg")
        .Add(20002, "scene/battle_")
        .Add(440, "ui/stage.vyu")
        .Write(dir.File("gamedata.dat"));
    for (const char* file : {"ui/ready.vyu", "ui/wait.vyu", "ui/loading_00.vyu", "ui/stage.vyu"}) {
        TestSupport::LayoutWriter::Write(dir.File(std::string("res/") + file),
                                         TestSupport::LayoutWriter::SmallNode(file));
    }
    TestSupport::LayoutWriter::Write(dir.File("res/ui/hud.vyu"), TestSupport::BattleHudLayout());
    Engine::MakeDirectories(dir.File("res/scene"));
    Engine::PointerTo<TestSupport::SceneFile::SceneBody> loading;
    loading.Create();
    TestSupport::SceneFile::SaveSceneFile(dir.File("res/scene/loading.vyg"), loading);
    Engine::PointerTo<TestSupport::SceneFile::SceneBody> battle;
    battle.Create()->UI("ui/hud.vyu");
    TestSupport::SceneFile::SaveSceneFile(dir.File("res/scene/battle_0001.vyg"), battle);
    TestSupport::MasterDataWriter data;
    MasterData::AddHero(data, 1001).I16(281, 1);
    data.Write(dir.File("res/master.mdb"));
}

// A stage battle entered through the loading play, its HUD bound, with five deck heroes whose skills are
// cooling down, ten characters and the effect objects; null when the play did not start.
class StageBattleFrame {
public:
    explicit StageBattleFrame(int effects) : m_game(1136, 640, WriteStageBattleFiles) {
        // The start read the master data the files hold.
        if (!m_game.Started() || !GPMDBManager::GetInstance().IsLoaded()) {
            return;
        }
        GCClientManager& client = GCClientManager::GetInstance();
        client.CreateUser();
        client.GetStageState()->SetStageID(1101);
        client.GetStageState()->SetWaveCount(3);
        Game::GameManager::GetInstance().EnterBattlefieldPlay(1101, 0);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        for (int frame = 0; frame < 8 && plays.GetCurrentPlayType() != Game::BattlefieldPlay::kType;
             ++frame) {
            Game::GameManager::GetInstance().Update(0.1);
        }
        if (plays.GetCurrentPlayType() != Game::BattlefieldPlay::kType) {
            return;
        }
        // The play alone: the battle sync's phase machines are not what is measured.
        client.StopBattleSync();
        m_play = static_cast<Game::BattlefieldPlay*>(plays.GetCurrentPlay().Get());
        const uint32_t now = client.GetGameTimeMs();
        GCLocalUser* user = client.GetUser();
        for (int i = 0; i < kFrameCharacters; ++i) {
            auto hero = std::make_unique<GCHero>();
            hero->SetType(1);
            hero->SetUID(700 + i);
            hero->SetTemplateID(1001);
            hero->SetModelID(1);
            if (i < kFrameHeroes) {
                user->GetCurrentDeck()->SetHero(i + 1, hero.get());
                hero->GetSkillCoolTime()->GetEntry(0)->Set(5 + i, now + 60000);
                hero->GetSkillCoolTime()->GetEntry(0)->SetCoolTime(90000);
            }
            const Engine::Vector3<float> at(static_cast<float>(i), 0.0f, 0.0f);
            m_play->AddCharacter(i < kFrameHeroes ? user : nullptr, hero.get(), &at);
            m_heroes.push_back(std::move(hero));
        }
        const Engine::Vector3<float> at(1.0f, 0.0f, 2.0f);
        for (int i = 0; i < effects; ++i) {
            m_play->AddEffectObject("eff/3700", &at, Engine::IndexTo<Game::UINode>());
        }
    }
    Game::BattlefieldPlay* Play() const { return m_play; }

private:
    // Declared first so the heroes outlive the game that points at them.
    std::vector<std::unique_ptr<GCHero>> m_heroes;
    TestSupport::HeadlessGame m_game;
    Game::BattlefieldPlay* m_play = nullptr;
};

void BM_BattlePlayFrame(benchmark::State& state) {
    StageBattleFrame battle(kFrameEffects);
    if (battle.Play() == nullptr) {
        state.SkipWithError("the stage battle did not start");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        total += 1.0 / 60.0;
        battle.Play()->Update(1.0 / 60.0, 1.0 / 60.0, total, total);
    }
}
BENCHMARK(BM_BattlePlayFrame);

void BM_PlayBaseFrame(benchmark::State& state) {
    StageBattleFrame battle(kFrameEffects);
    if (battle.Play() == nullptr) {
        state.SkipWithError("the stage battle did not start");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        total += 1.0 / 60.0;
        battle.Play()->Game::BaseGamePlay::Update(1.0 / 60.0, 1.0 / 60.0, total, total);
    }
}
BENCHMARK(BM_PlayBaseFrame);

void BM_AddAndRemoveEffectObjects(benchmark::State& state) {
    TestSupport::HeadlessGame game;
    if (!game.Started()) {
        state.SkipWithError("no headless context");
        return;
    }
    Engine::PointerTo<Game::BaseGamePlay> play = PlayWithEffects<Game::BaseGamePlay>(0);
    const Engine::Vector3<float> at(0.0f, 0.0f, 0.0f);
    for (auto _ : state) {
        for (int i = 0; i < kObjectPairs; ++i) {
            Engine::IndexTo<Game::GameObject> added =
                play->AddEffectObject("eff/3700", &at, Engine::IndexTo<Game::UINode>());
            play->RemoveGameObject(added);
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjectPairs);
}
BENCHMARK(BM_AddAndRemoveEffectObjects)->Unit(benchmark::kMillisecond);

void BM_StdListInsertAndErase(benchmark::State& state) {
    std::list<std::shared_ptr<int>> objects;
    for (auto _ : state) {
        for (int i = 0; i < kObjectPairs; ++i) {
            auto it = objects.insert(objects.end(), std::make_shared<int>(i));
            objects.erase(it);
        }
        benchmark::DoNotOptimize(objects);
    }
    state.SetItemsProcessed(state.iterations() * kObjectPairs);
}
BENCHMARK(BM_StdListInsertAndErase)->Unit(benchmark::kMillisecond);

} // namespace BattlePlayFrameBenches
