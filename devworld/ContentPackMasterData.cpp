// The master data of the road: two heroes with a skill each, the enemy, the story stage and its world-map
// entry, the skill effects and hit data, formations and the experience tables.
#include "devworld/ContentPack.h"
#include "devworld/ContentPackParts.h"
#include "devworld/MasterDataWriter.h"

#include <string>

namespace DevWorld::Pack {

namespace {

using TestSupport::MasterDataRecord;
using TestSupport::MasterDataWriter;

constexpr uint32_t kDamageEffect = 1;
constexpr uint32_t kBattleSceneNumber = 1;
constexpr int kLevels = 30;

MasterDataRecord& AddUnit(MasterDataWriter& data, uint32_t id, const std::string& name, uint32_t skill,
                          uint32_t attack, uint32_t maxHP, float range) {
    MasterDataRecord& hero = data.Add(5);
    hero.U32(0, id).U32(4, id).Text(8, name).I16(168, 1).U8(170, 1);
    hero.U32(172, attack).U32(176, attack).U32(180, 10).U32(184, maxHP);
    hero.F32(188, 1.0f).F32(192, 1.0f).F32(196, 1.0f);
    hero.I16(200, 10).I16(202, 5);
    hero.F32(210, range).F32(214, range + 1.0f).U32(218, 10).F32(222, 3.0f).I16(226, 6);
    hero.I16(241, 6).I16(243, 10).F32(245, 0.5f).F32(249, 1.2f);
    hero.U32(269, skill).U32(273, skill);
    hero.I16(281, static_cast<int16_t>(id)).I16(283, static_cast<int16_t>(id));
    hero.Text(285, name + " of the development world.");
    // The gauge's x-offset, 5 for a gauge centred over the character.
    hero.F32(1498, 5.0f);
    return hero;
}

} // namespace

std::string MasterDataBytes() {
    const WorldIds& ids = Ids();
    MasterDataWriter data;
    std::vector<uint32_t> accountExp;
    std::vector<uint32_t> heroExp;
    for (int level = 1; level <= kLevels; ++level) {
        accountExp.push_back(static_cast<uint32_t>(100 * level * level));
        heroExp.push_back(static_cast<uint32_t>(50 * level * level));
    }
    data.SetAccountExp(accountExp).SetHeroExp(heroExp);

    // Formation positions: one formation of each kind, five slots a side in two rows.
    for (int kind = 0; kind < 4; ++kind) {
        MasterDataRecord& position =
            data.Add(1).U32(0, static_cast<uint32_t>(kind + 1)).I16(4, static_cast<int16_t>(kind));
        for (int slot = 0; slot < 10; ++slot) {
            position.F32(6 + 8 * slot, -1.0f - 0.8f * static_cast<float>(slot % 5));
            position.F32(10 + 8 * slot, slot < 5 ? 0.6f * static_cast<float>(slot % 3) : -0.6f);
        }
    }
    // Formation 1 at level 1 with no bonus.
    data.Add(21).U32(0, 1).I16(4, 1).I16(6, 1);

    const char* heroNames[] = {"Arlen", "Bryn"};
    for (size_t i = 0; i < ids.heroTemplates.size(); ++i) {
        const uint32_t hero = static_cast<uint32_t>(ids.heroTemplates[i]);
        const uint32_t skill = static_cast<uint32_t>(ids.heroSkills.at(i));
        AddUnit(data, hero, heroNames[i % 2], skill, 60, 500, i == 0 ? 1.5f : 4.0f);
        // The skill, its damage module and its one hit.
        data.Add(10)
            .U32(0, skill)
            .Text(4, std::string(heroNames[i % 2]) + " strike")
            .I16(84, 1)
            .I16(86, 1)
            .U32(91, 5)
            .I16(95, static_cast<int16_t>(skill));
        data.Add(12).U32(0, skill).U32(4, skill).U32(8, kDamageEffect).I16(12, 1).U32(20, 100);
        for (int number = 1; number <= 2; ++number) {
            data.Add(13).U32(0, hero).I32(4, number).F32(18, 4.0f).I32(26, 10).I32(46, 100).U32(66, 100);
        }
    }
    AddUnit(data, static_cast<uint32_t>(ids.enemyTemplate), "Goblin", 0, 30, 200, 1.5f);
    data.Add(11).U32(0, kDamageEffect).I16(4, 1).U32(6, 100);

    // The story stage, also under template 1 (the stage an entry without a template plays), and its place on
    // the world map: zone 1, area 1, stage 1.
    for (const uint32_t stageId : {static_cast<uint32_t>(ids.stageId), 1u}) {
        MasterDataRecord& stage = data.Add(14);
        stage.U32(0, stageId)
            .U32(4, 0)
            .Text(8, "Stage 1-1")
            .I16(88, 1)
            .U32(90, 2) // a story stage: the latest reachable one before anything is cleared
            .U32(94, kBattleSceneNumber);
        stage.I16(118, 0).U32(126, static_cast<uint32_t>(ids.enemyTemplate)).Text(146, "Goblin");
        stage.Text(626, "1-1").U32(650, 20).U8(659, 1);
    }
    data.Add(6).U32(0, 1).U32(4, 1).U32(8, static_cast<uint32_t>(ids.stageId)).I16(24, 1);

    const std::vector<uint8_t> bytes = data.Build();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace DevWorld::Pack
