// A fixed battle exchange under a fixed seed posts the same records, byte for byte, on every platform.
#include "tests/Game/battle/BattleFixture.h"

#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace BattleTesting;

#include "tests/Game/battle/BattleExchangeGolden.inc"

constexpr uint64_t kGoldenSeed = 20261214;

class ExchangeTest : public BattleTest {
protected:
    // Heroes 1 (striker), 2 (healer), 3 (reviver), 4 (cooldown helper); monsters 9 (with a death trigger).
    void LoadExchangeData() {
        MasterDataWriter w;
        // Striker: damage to all enemies, a damage over time that ticks, a damage bonus that stacks.
        AddEffectRecord(w, 1, 1, 60);
        AddEffectRecord(w, 2, 155, 40);
        AddEffectRecord(w, 3, 22, 20);
        AddModuleRecord(w, 1, 10, 1);
        AddModuleRecord(w, 2, 10, 2, 8, 60, 3);
        AddModuleRecord(w, 3, 10, 3, 0, 100, 2);
        AddSkillRecord(w, 10, 1, 0, 15);
        // Second strike: a stronger damage bonus replaces the weaker one.
        AddEffectRecord(w, 4, 22, 35);
        AddEffectRecord(w, 5, 3, 120);
        AddModuleRecord(w, 4, 11, 5);
        AddModuleRecord(w, 5, 11, 4, 0, 100, 2);
        AddSkillRecord(w, 11, 1, 0, 13);
        // Healer (enemy side): heals every ally by 30 percent of max HP.
        AddEffectRecord(w, 6, 199, 30);
        AddModuleRecord(w, 6, 12, 6);
        AddSkillRecord(w, 12, 2, 0, 3);
        // Reviver: brings back the fallen ally.
        AddEffectRecord(w, 7, 202, 25);
        AddModuleRecord(w, 7, 13, 7);
        AddSkillRecord(w, 13, 6, 0, 3);
        // Cooldown helper: 2 seconds off every ally's cooldowns.
        AddEffectRecord(w, 8, 116, 2);
        AddModuleRecord(w, 8, 14, 8);
        AddSkillRecord(w, 14, 2, 0, 3);
        // A strike back at two enemies whenever a unit of the other side falls.
        AddEffectRecord(w, 9, 1, 80);
        AddEffectRecord(w, 10, 0, 9, 1, 0);
        AddModuleRecord(w, 9, 15, 10);
        AddSkillRecord(w, 15, 1, 3, 12);
        AddHeroRecord(w, 1, 10, 11);
        AddHeroRecord(w, 2, 12);
        AddHeroRecord(w, 3, 13);
        AddHeroRecord(w, 4, 14, 15);
        AddHeroRecord(w, 9, 15, 0, 0, 66, 1);
        AddHitData(w, 1, 1, {5, 10, 15}, {20, 30, 50});
        AddHitData(w, 1, 2, {5}, {100});
        ASSERT_TRUE(Load(w));
    }

    // Runs the exchange and answers every posted record's bytes, in posting order.
    std::vector<uint8_t> RunExchange(uint64_t seed) {
        GCRandom::Seed(seed);
        LoadExchangeData();
        std::vector<GPMoveObject*> allies;
        std::vector<GPMoveObject*> enemies;
        const uint32_t allyTemplates[5] = {1, 3, 4, 1, 1};
        for (int slot = 1; slot <= 5; ++slot) {
            allies.push_back(AddUnit(true, slot, allyTemplates[slot - 1], 900 + 40 * slot, 60 * slot, 2000));
            enemies.push_back(
                AddUnit(false, slot, slot == 1 ? 2 : 9, 500 + 30 * slot, 50 * slot, 900 + 150 * slot));
        }
        allies[0]->SetBaseCritical(35);
        allies[0]->SetBaseIntelligence(40);
        enemies[2]->SetBaseBlock(30);
        allies[4]->SetActionState(GPMoveObject::kDeadState);
        allies[4]->SetHP(0);
        for (GPMoveObject* u : allies) {
            Manager().RegisterSkillTriggers(u, Data().FindHeroTemplate(u->GetTemplateID()));
            u->GetSkillCoolTime()->GetEntry(0)->Set(10, 5000);
        }
        for (GPMoveObject* u : enemies) {
            Manager().RegisterSkillTriggers(u, Data().FindHeroTemplate(u->GetTemplateID()));
        }
        GCClientManager::GetInstance().SetGameTimeMs(1000);
        std::vector<uint8_t> bytes;
        auto collect = [this, &bytes]() {
            PostedCount();
            for (const std::vector<uint8_t>& r : PostedBattleRecords()) {
                bytes.insert(bytes.end(), r.begin(), r.end());
            }
        };
        auto cast = [this, &collect](GPMoveObject* caster, uint32_t skillID, int hitSkill, bool enemySide) {
            const GPMDBSkillTemplate* skill = Data().FindSkillTemplate(skillID);
            GPMoveObject* targets[5] = {};
            GPDeck* own = enemySide ? static_cast<GPDeck*>(user->GetEnemyDeck()) : user->GetCurrentDeck();
            GPDeck* other = enemySide ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
            const int n = Manager().SelectSkillTargets(skill, caster, own, other, targets);
            game->SetSkillTargetCount(static_cast<uint32_t>(n));
            Manager().SnapshotTeamsHP();
            GPPacket610 result;
            result.SetCaster(caster->GetType(), caster->GetUID(), 0, 0);
            result.SetSkillID(skillID);
            GPPacket600 passive;
            passive.Set(caster->GetType(), caster->GetUID(), skillID, 1, 0);
            const GPMDBSkillHitData* hits =
                hitSkill != 0 ? Data().FindSkillHitData(caster->GetTemplateID(), hitSkill) : nullptr;
            Manager().ApplySkillModules(user, game, caster, targets, skill, hits,
                                        hits != nullptr ? &result : nullptr, &passive);
            // The battle logic applies the hit to HP; this stands in for it.
            for (int i = 0; i < n; ++i) {
                targets[i]->SetHP(targets[i]->GetHPSnapshot());
                if (targets[i]->IsDead() != 0) {
                    targets[i]->SetActionState(GPMoveObject::kDeadState);
                }
            }
            GCPacketParser& parser = GCPacketParser::GetInstance();
            if (hits != nullptr) {
                parser.PushPacket(result.GetBytes(), result.GetSize(), GCPacketSource::Local);
            } else {
                parser.PushPacket(passive.GetBytes(), passive.GetSize(), GCPacketSource::Local);
            }
            collect();
        };
        cast(allies[0], 10, 1, false); // strike all enemies: damage, damage over time, bonus
        // The battle logic leaves the damage bonus on every enemy hit.
        for (GPMoveObject* e : enemies) {
            e->AddAbnormal(Data().FindSkillModule(3), 0);
            e->AddAbnormalDamageBonus(20);
        }
        cast(enemies[0], 12, 0, true); // heal the enemy side
        cast(allies[1], 13, 0, false); // revive the fallen ally
        cast(allies[2], 14, 0, false); // cooldowns: a 700 for the user's heroes
        cast(allies[3], 11, 2, false); // stronger bonus replaces the weaker one (710)
        // Three turns of the lasting effects the battle logic put on the enemies.
        for (int turn = 0; turn < 3; ++turn) {
            for (GPMoveObject* e : enemies) {
                if (turn == 0) {
                    e->AddAbnormal(Data().FindSkillModule(2), 0);
                    e->IncAbnormalCount(14);
                    e->SetAbnormalKind14Value(300 + 100 * static_cast<int32_t>(e->GetTeamSlot()));
                }
                GCSkillManager::TickResult tick;
                Manager().TickAbnormals(user, game, e, &tick);
                bytes.push_back(static_cast<uint8_t>(tick.died));
                bytes.push_back(static_cast<uint8_t>(e->GetHP() & 0xFF));
            }
            collect();
        }
        return bytes;
    }
};

std::string ToHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

TEST_F(ExchangeTest, FixedSeedGivesTheGoldenBytes) {
    const std::string first = ToHex(RunExchange(kGoldenSeed));
    if (const char* path = std::getenv("KELVARIN_WRITE_BATTLE_GOLDEN")) {
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%s", first.c_str());
            std::fclose(f);
        }
    }
    EXPECT_EQ(first, std::string(kBattleExchangeGolden));
    TestSupport::ResetProcessState();
    SetUp();
    EXPECT_EQ(ToHex(RunExchange(kGoldenSeed)), first);
    TestSupport::ResetProcessState();
    SetUp();
    EXPECT_NE(ToHex(RunExchange(kGoldenSeed + 1)), first);
}

TEST_F(ExchangeTest, TheExchangeNeverCallsTheCLibraryGenerator) {
    // The C library's generator is left in a known state; the exchange must not move it.
    std::srand(99);
    const int expected = std::rand();
    std::srand(99);
    RunExchange(kGoldenSeed);
    EXPECT_EQ(std::rand(), expected);
}

} // namespace
