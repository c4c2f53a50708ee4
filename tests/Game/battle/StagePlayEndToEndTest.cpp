// A stage battle play on the headless GL context: its characters come through its own character slots,
// its messages start the attack and the skill, its frame advances the real animations, and the moments of
// the battle reach the real parser queue in order.
#include "engine/render/Camera.h"
#include "Game/plays/BattlefieldPlay.h"
#include "tests/Game/battle/PresentationFixture.h"
#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace {

using namespace Presentation;

constexpr uint32_t kStageHeroTemplate = 1005;

class StagePlayEndToEndTest : public Presentation::Fixture {
protected:
    // The stage play made current over the fixture's scene, in place of the table play.
    Game::BattlefieldPlay* StartStagePlay() {
        LoadMasterData([](MasterData::MasterDataWriter& w) {
            AddTemplate(w, kStageHeroTemplate, 1, "Solo");
            BattleTesting::AddHitData(w, kStageHeroTemplate, kSkillId, {15}, {100});
        });
        StartPlay();
        m_play.Release();
        // A stage's scene comes with its camera, which the stage play places.
        m_scene->GetCamera().Create();
        m_stage.Create()->SetScene(m_scene, false);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(Game::BattlefieldPlay::kType, PointerTo<Game::BaseGamePlay>(m_stage));
        plays.ChangePlay(Game::BattlefieldPlay::kType, false, false, true);
        EXPECT_EQ(plays.GetCurrentPlay().Get(), m_stage.Get());
        return m_stage.Get();
    }

    CharacterObject* CharacterAt(int index) {
        return index != 0 ? static_cast<CharacterObject*>(m_stage->GetObjects().Item(index).Get()) : nullptr;
    }

    // Frames of 0.05 s until the report `last` (at most 4 s).
    std::vector<int> PlayUntil(int last) {
        std::vector<int> ids;
        for (int frame = 0; frame < 80; ++frame) {
            StageFrame(0.05);
            for (int id : Drain()) {
                ids.push_back(id);
            }
            if (!ids.empty() && ids.back() == last) {
                break;
            }
        }
        return ids;
    }

    // The play's frame: its update advances the animations' clocks, drawing the models poses them (and so
    // fires their events), then the task queue's turn.
    void StageFrame(double dt) {
        m_stage->Update(dt, dt, 0, 0);
        Clear();
        const Scene::CharacterList characters(m_scene->GetCharacters());
        for (const PointerTo<SceneCharacter>& c : characters) {
            if (c) {
                c->Render(m_ctx);
            }
        }
        const Scene::EffectList effects(m_scene->GetEffects());
        for (const PointerTo<SceneEffect>& effect : effects) {
            if (effect) {
                effect->Render(m_ctx);
            }
        }
        Queue()->Run(static_cast<float>(dt));
    }

    void TearDown() override {
        m_stage.Release();
        Fixture::TearDown();
    }

    PointerTo<Game::BattlefieldPlay> m_stage;
};

TEST_F(StagePlayEndToEndTest, TheStagePlayActsOutAttackAndSkillAndReportsTheirMomentsInOrder) {
    Game::BattlefieldPlay* play = StartStagePlay();
    ASSERT_NE(play, nullptr);
    GPMoveObject* heroRecord = NewHero(kStageHeroTemplate);
    GPUnitObject* monsterRecord = NewMonster();
    const Vector3<float> heroAt(0, 0, 0);
    const Vector3<float> monsterAt(3, 0, 0);
    play->AddCharacter(user, heroRecord, &heroAt);
    play->AddUnitCharacter(monsterRecord, &monsterAt);
    const int hero = play->FindHeroObject(static_cast<long long>(heroRecord->GetUID()));
    const int monster = play->FindUnitObject(static_cast<long long>(monsterRecord->GetUID()));
    CharacterObject* heroCharacter = CharacterAt(hero);
    CharacterObject* monsterCharacter = CharacterAt(monster);
    ASSERT_TRUE(heroCharacter && monsterCharacter);
    ASSERT_TRUE(monsterCharacter->GetGauge());
    EXPECT_FALSE(monsterCharacter->GetGauge()->HasFlag(UINode::kFlagHidden)) << "a unit's gauge shows";

    std::vector<int> reports;
    auto keep = [&](const std::vector<int>& ids) { reports.insert(reports.end(), ids.begin(), ids.end()); };
    play->OnCharacterNormalAttackBegin(hero, monster);
    keep(PlayUntil(480));
    play->ResetCharacterPosition(hero);
    Engine::ArrayOf<int> targets;
    targets.PushBack(monster);
    play->OnCharacterSkillPrepare(hero, 1, targets, false, false, false);
    keep(PlayUntil(620));
    play->OnCharacterSkillAttackBegin(hero);
    keep(PlayUntil(690));
    EXPECT_EQ(reports, (std::vector<int>{460, 480, 620, 640, 690}));

    // The logic's damage through the play: the popup and its effect object appear, the bars follow, then
    // both go.
    const uint32_t children = UIChildren();
    const uint32_t objects = play->GetObjects().count;
    monsterRecord->SetHP(monsterRecord->GetHP() - 100);
    play->OnCharacterDamaged(monster, hero, 100, 0, false, 0);
    EXPECT_EQ(UIChildren(), children + 1);
    EXPECT_EQ(play->GetObjects().count, objects + 1);
    StageFrame(0.1);
    EXPECT_FLOAT_EQ(monsterCharacter->GetHpBar()->GetValue(), 0.8f);
    for (int frame = 0; frame < 30; ++frame) {
        StageFrame(0.05);
    }
    EXPECT_EQ(UIChildren(), children);
    EXPECT_EQ(play->GetObjects().count, objects);
    EXPECT_FLOAT_EQ(monsterCharacter->GetHpDelayBar()->GetValue(), 0.8f) << "the delayed bar caught up";
}

TEST_F(StagePlayEndToEndTest, ABattleWhoseModelFilesAreMissingStillActsOutEveryMoment) {
    std::vector<std::string> warnings;
    const Platform::LogLevel level = Platform::GetLogLevel();
    Platform::SetLogLevel(Platform::LogLevel::Warning);
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        if (std::string(tag) == "Battle") {
            warnings.emplace_back(message);
        }
    });
    Game::BattlefieldPlay* play = StartStagePlay();
    ASSERT_NE(play, nullptr);
    // Models 3 and 4 have no files: neither their meshes nor any animation.
    GPMoveObject* heroRecord = NewHero(kStageHeroTemplate, 3);
    GPUnitObject* monsterRecord = NewMonster(kMonsterTemplate, 4);
    const Vector3<float> heroAt(0, 0, 0);
    const Vector3<float> monsterAt(3, 0, 0);
    play->AddCharacter(user, heroRecord, &heroAt);
    play->AddUnitCharacter(monsterRecord, &monsterAt);
    const int hero = play->FindHeroObject(static_cast<long long>(heroRecord->GetUID()));
    const int monster = play->FindUnitObject(static_cast<long long>(monsterRecord->GetUID()));
    ASSERT_TRUE(CharacterAt(hero) && CharacterAt(monster));

    std::vector<int> reports;
    auto keep = [&](const std::vector<int>& ids) { reports.insert(reports.end(), ids.begin(), ids.end()); };
    play->OnCharacterNormalAttackBegin(hero, monster);
    keep(PlayUntil(480));
    play->ResetCharacterPosition(hero);
    Engine::ArrayOf<int> targets;
    targets.PushBack(monster);
    play->OnCharacterSkillPrepare(hero, 1, targets, false, false, false);
    keep(PlayUntil(620));
    play->OnCharacterSkillAttackBegin(hero);
    keep(PlayUntil(690));
    EXPECT_EQ(reports, (std::vector<int>{460, 480, 620, 640, 690}));
    // The fall ends at the next frame, as a death animation's end would.
    play->OnCharacterDead(monster, hero);
    EXPECT_FALSE(CharacterAt(monster)->IsDeathReported());
    StageFrame(0.05);
    EXPECT_TRUE(CharacterAt(monster)->IsDeathReported());
    Platform::SetLogSink({});
    Platform::SetLogLevel(level);
    // One warning per character, naming the file it lacks.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("char/hero_0003.vym"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("char/hero_0004.vym"), std::string::npos) << warnings[1];
}

} // namespace
