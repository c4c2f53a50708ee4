// The trigger-skill tests and the active-slot lookup beside the facade, on master data written to a file and
// units in the real pools.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/PlayFacade.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <string>

namespace {

using MasterData::MasterDataWriter;

// Writes a small set of effects, modules, skills and one hero template to master data, loads it,
// and checks three battle rules against it. SetUp runs before every test, so a test body can look
// its skills up by id knowing the tables are loaded. The two skill tests walk tables of cases over
// those rows. The slot test also puts units into the shared hero and unit pools and asks for a
// slot by unit type, uid and skill id.
class BattleRulesTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterDataWriter w;
        // Effects: 1 links to 2 (kind 77); 3 links to nothing.
        MasterData::AddEffect(w, 1).I16(4, 50).U32(6, 2);
        // No module names this effect, so a skill reaches kind 77 only by way of effect 1's link.
        MasterData::AddEffect(w, 2).I16(4, 77);
        // No effect 99 is written, so the link ends nowhere, while the effect still has a kind of
        // its own, 10, to ask about.
        MasterData::AddEffect(w, 3).I16(4, 10).U32(6, 99);
        // Modules: module type at 12.
        MasterData::AddAbnormal(w, 10, 100, 1).I16(12, 999);
        // The last two arguments are the skill id and the effect id: module 11 gives skill 101
        // effect 3. Type 999 is what the cases call the always module, and 5 serves as a different
        // type.
        MasterData::AddAbnormal(w, 11, 101, 3).I16(12, 5);
        MasterData::AddAbnormal(w, 12, 102, 1).I16(12, 999);
        MasterData::AddAbnormal(w, 13, 103, 3).I16(12, 999);
        // Skill 105 gets two modules with the 999 one second, so a search that looked at the first
        // alone would fail its case.
        MasterData::AddAbnormal(w, 14, 105, 1).I16(12, 5);
        MasterData::AddAbnormal(w, 15, 105, 1).I16(12, 999);
        // Skills: trigger kind at 86.
        for (uint32_t id : {100u, 101u, 103u, 104u, 105u}) {
            // Skill 104 is written here but no module names it, which gives the "no module" cases
            // a real skill to test.
            MasterData::AddSkill(w, id).I16(86, 1);
        }
        MasterData::AddSkill(w, 102).I16(86, 10);
        // A hero template whose active skills are 100 and 101.
        MasterData::AddHero(w, 500).U32(269, 100).U32(273, 101);
        ASSERT_TRUE(Load(w));
        m_hero = Manager().FindHeroTemplate(500);
        ASSERT_NE(m_hero, nullptr);
    }

    static const GPMDBSkillTemplate* Skill(uint32_t id) {
        return GPMDBManager::GetInstance().FindSkillTemplate(id);
    }

    const GPMDBHeroTemplateS* m_hero = nullptr;
};

// The trigger has to match: skill 100 has trigger kind 1 and stays silent on 10 even with a scaled
// unit. After that a 999 module is enough, while another type needs a unit with stat scaling on. A
// null skill, hero or unit gives false.
TEST_F(BattleRulesTest, ASkillFiresOnItsTriggerWithAnAlwaysModuleOrAScaledUnit) {
    GPMoveObject plain;
    GPMoveObject scaled;
    scaled.SetStatScaleEnabled(1);
    struct Case {
        const char* name;
        const GPMDBSkillTemplate* skill;
        bool withHero;
        int trigger;
        const GPMoveObject* unit;
        bool fires;
    } cases[] = {
        {"always module", Skill(100), true, 1, &plain, true},
        {"other module", Skill(101), true, 1, &plain, false},
        {"other module, scaled unit", Skill(101), true, 1, &scaled, true},
        {"no module, scaled unit", Skill(104), true, 1, &scaled, false},
        {"always module second", Skill(105), true, 1, &plain, true},
        {"other trigger", Skill(100), true, 10, &scaled, false},
        {"no skill", nullptr, true, 1, &scaled, false},
        {"no hero", Skill(100), false, 1, &plain, false},
        {"no unit", Skill(100), true, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::SkillFiresOnTrigger(c.skill, c.withHero ? m_hero : nullptr, c.trigger, c.unit),
                  c.fires)
            << c.name;
    }
}

// Traced for skill 100: module 10 is of type 999 and names effect 1, which links to effect 2 of
// kind 77, so 77 is carried. Kind 50 belongs to effect 1 itself and does not count.
TEST_F(BattleRulesTest, ASkillCarriesAnEffectKindThroughItsAlwaysModulesLinkedEffect) {
    struct Case {
        const char* name;
        const GPMDBSkillTemplate* skill;
        int trigger;
        int kind;
        bool carries;
    } cases[] = {
        {"linked kind", Skill(100), 1, 77, true},      {"the module's own kind", Skill(100), 1, 50, false},
        {"link to nothing", Skill(103), 1, 10, false}, {"not an always module", Skill(101), 1, 77, false},
        {"other trigger", Skill(102), 1, 77, false},   {"its trigger", Skill(102), 10, 77, true},
        {"no module", Skill(104), 1, 77, false},       {"no skill", nullptr, 1, 77, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::SkillCarriesEffectKind(c.skill, m_hero, c.trigger, c.kind), c.carries) << c.name;
    }
    EXPECT_FALSE(Game::SkillCarriesEffectKind(Skill(100), nullptr, 1, 77));
}

TEST_F(BattleRulesTest, TheActiveSlotComesFromTheUnitsPoolAndItsHeroTemplate) {
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    ASSERT_TRUE(heroes.Allocate(2));
    ASSERT_TRUE(units.Allocate(2));
    GCHero* hero = heroes.Acquire(true);
    hero->SetUID(7);
    hero->SetTemplateID(500);
    ASSERT_TRUE(heroes.Add(hero, true));
    GCUnitObject* unit = units.Acquire(true);
    unit->SetUID(8);
    unit->SetTemplateID(500);
    ASSERT_TRUE(units.Add(unit, true));
    GCUnitObject* stranger = units.Acquire(true);
    stranger->SetUID(9);
    // No hero template 501 is written, so this unit can be found by uid but has no active skills
    // to match.
    stranger->SetTemplateID(501);
    ASSERT_TRUE(units.Add(stranger, true));
    // Type 1 looks in the hero pool, types 2 and 5 in the unit pool: uid 7 with skill 100 gives
    // slot 1 under type 1 and 0 under type 2. Slot 0 is also the answer for a skill the template
    // lacks and for an unknown uid.
    struct Case {
        int type;
        uint64_t uid;
        int skill;
        int slot;
    } cases[] = {
        {1, 7, 100, 1}, {1, 7, 101, 2}, {1, 7, 102, 0}, {2, 8, 101, 2},  {5, 8, 100, 1},
        {2, 7, 100, 0}, {1, 8, 100, 0}, {2, 9, 100, 0}, {1, 99, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::GetActiveSkillSlot(c.type, c.uid, c.skill), c.slot)
            << c.type << " " << c.uid << " " << c.skill;
    }
}

} // namespace
