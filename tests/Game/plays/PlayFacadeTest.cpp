// The play facade against a recording play made current in the real play manager.
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/NullPointerCount.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Game::BattleActorRef;
using Game::PlayModuleManager;

// Answers its find operations from tables and notes every call it receives, lookups included.
class AnsweringPlay : public Game::BaseGamePlay {
public:
    // The call is noted before the lookup, so a uid missing from the table still leaves its entry.
    // That lets tests tell a failed lookup from one that was never made.
    int FindHeroObject(long long uid) override {
        calls.push_back("hero " + std::to_string(uid));
        return Answer(heroes, uid);
    }
    int FindUnitObject(long long uid) override {
        calls.push_back("unit " + std::to_string(uid));
        return Answer(units, uid);
    }
    // The int id widens to the table's long long key, so the three lookups can share one Answer
    // helper.
    int FindObjectById(int id) override {
        calls.push_back("object " + std::to_string(id));
        return Answer(objects, id);
    }
    void OnCharacterMoveBegin(int index, int target, int kind) override {
        calls.push_back("move begin " + std::to_string(index) + " " + std::to_string(target) + " " +
                        std::to_string(kind));
    }
    void OnCharacterDamaged(int index, int attacker, int amount, int kind, bool noReaction,
                            int value) override {
        calls.push_back("damaged " + std::to_string(index) + " " + std::to_string(attacker) + " " +
                        std::to_string(amount) + " " + std::to_string(kind) + " " +
                        std::to_string(noReaction) + " " + std::to_string(value));
    }
    // Targets are joined by single spaces inside brackets and the three flags follow as bare
    // digits, so handles 4, 0, 0, 3 with true, false, true end as "[4 0 0 3] 101". An empty list
    // gives "[]".
    void OnCharacterSkillPrepare(int index, int slot, const Engine::ArrayOf<int>& targets, bool a, bool b,
                                 bool c) override {
        std::string text = "prepare " + std::to_string(index) + " " + std::to_string(slot) + " [";
        for (uint32_t i = 0; i < targets.count; ++i) {
            text += (i > 0 ? " " : "") + std::to_string(targets.elements[i]);
        }
        calls.push_back(text + "] " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }
    // std::to_string prints a float with six decimals, so a delay of 1 is noted as "1.000000" and
    // expected strings must spell that out.
    void ShowEnchantResult(int hero, int costume, bool levelUp, int percent, float delay) override {
        calls.push_back("enchant " + std::to_string(hero) + " " + std::to_string(costume) + " " +
                        std::to_string(levelUp) + " " + std::to_string(percent) + " " +
                        std::to_string(delay));
    }
    // Both hero and position are dereferenced here, so a caller must pass real objects; only owner
    // may be null. Of the position, just x is kept, so a change in y or z would go unnoticed.
    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) override {
        calls.push_back(std::string("add ") + (owner == nullptr ? "unowned" : "owned") + " " +
                        std::to_string(hero->GetUID()) + " " + std::to_string(position->x));
    }
    void SetCharacterGaugeVisible(int index, bool visible) override {
        calls.push_back("gauge " + std::to_string(index) + " " + std::to_string(visible));
    }
    void OnRankUp() override { calls.push_back("rank up"); }
    void EnterVillagePlay(int stage) override { calls.push_back("enter village " + std::to_string(stage)); }

    // Keys are uids for heroes and units and ids for objects; values are the handles to hand back.
    std::map<long long, int> heroes;
    std::map<long long, int> units;
    std::map<long long, int> objects;
    // Entries stand in arrival order, lookups mixed with events, so comparing the whole vector
    // also checks the sequence.
    std::vector<std::string> calls;

private:
    // A missing key yields 0, the same value the tests expect for an unresolved reference. Table
    // entries therefore need nonzero handles to be told apart from a miss.
    static int Answer(const std::map<long long, int>& table, long long key) {
        const auto found = table.find(key);
        return found != table.end() ? found->second : 0;
    }
};

class PlayFacadeTest : public testing::Test {
protected:
    // The play is registered under type 7 first and then made current. The handles 3, 4 and 9
    // differ, so an answer taken from the wrong table shows up in the result.
    void SetUp() override {
        m_play = Install(7);
        PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
        m_play->heroes = {{100, 3}};
        m_play->units = {{200, 4}};
        m_play->objects = {{55, 9}};
    }

    // Registers a play without making it current; that takes a separate ChangePlay. The returned
    // raw pointer owns nothing, so its use after this function ends relies on the manager's
    // registration keeping the object alive.
    static AnsweringPlay* Install(Game::PlayType type) {
        Engine::PointerTo<AnsweringPlay> play;
        AnsweringPlay* object = play.Create();
        PlayModuleManager::GetInstance().SetPlay(type, play);
        return object;
    }

    // Returned by value: each test must keep the result in a local that outlives the
    // BattleActorRef pointing at it.
    static GPMoveObject Unit(uint32_t type, uint64_t uid) {
        GPMoveObject unit;
        unit.SetType(type);
        unit.SetUID(uid);
        return unit;
    }

    AnsweringPlay* m_play = nullptr;
};

// The type 3 unit shares uid 100 with the hero yet resolves to 0 with no lookup, so the kind
// decides and not the uid. In the last case the projectile takes precedence: id 56 is unknown, the
// result is 0, and the valid monster beside it is not tried.
TEST_F(PlayFacadeTest, ReferencesResolveByProjectileIdOrByTheUnitsKind) {
    GPMoveObject hero = Unit(1, 100);
    GPMoveObject monster = Unit(2, 200);
    GPMoveObject other = Unit(3, 100);
    GCProjectile projectile;
    projectile.SetID(55);
    GCProjectile gone;
    gone.SetID(56);
    struct Case {
        const char* name;
        BattleActorRef ref;
        int handle;
        std::vector<std::string> lookups;
    } cases[] = {
        {"hero", {&hero, nullptr}, 3, {"hero 100"}},
        {"unit", {&monster, nullptr}, 4, {"unit 200"}},
        {"other kind", {&other, nullptr}, 0, {}},
        {"nothing", {nullptr, nullptr}, 0, {}},
        {"projectile", {nullptr, &projectile}, 9, {"object 55"}},
        {"unit and gone projectile", {&monster, &gone}, 0, {"object 56"}},
    };
    for (const Case& c : cases) {
        // Clearing here limits each comparison to the lookups of its own case.
        m_play->calls.clear();
        EXPECT_EQ(Game::FindPlayCharacter(&c.ref), c.handle) << c.name;
        EXPECT_EQ(m_play->calls, c.lookups) << c.name;
    }
    // A null reference pointer is a different case from the "nothing" row, where the reference
    // exists but both its members are null.
    EXPECT_EQ(Game::FindPlayCharacter(nullptr), 0);
}

// Swapping the two references in the second call makes unit 200 resolve first, and the handles
// arrive as 4 then 3. A mix-up of actor and target would change both the lookups and the event.
TEST_F(PlayFacadeTest, ArgumentsResolveInTheirOrderAndPassThrough) {
    GPMoveObject hero = Unit(1, 100);
    GPMoveObject monster = Unit(2, 200);
    const BattleActorRef actor{&hero, nullptr};
    const BattleActorRef target{&monster, nullptr};
    Game::PlayOnCharacterMoveBegin(&actor, &target, 6);
    Game::PlayOnCharacterDamaged(&target, &actor, 120, 2, true, -5);
    EXPECT_EQ(m_play->calls, (std::vector<std::string>{"hero 100", "unit 200", "move begin 3 4 6", "unit 200",
                                                       "hero 100", "damaged 4 3 120 2 1 -5"}));
}

// An unresolved unit does not stop the event: uid 201 is looked up, misses, and the play still
// receives handle 0. The shot reference carries a monster too, but only its projectile is looked
// up.
TEST_F(PlayFacadeTest, OneCharactersGaugeGoesToTheResolvedHandle) {
    GPMoveObject monster = Unit(2, 200);
    GPMoveObject goneUnit = Unit(2, 201);
    GCProjectile projectile;
    projectile.SetID(55);
    const BattleActorRef unit{&monster, nullptr};
    const BattleActorRef gone{&goneUnit, nullptr};
    const BattleActorRef shot{&monster, &projectile};
    Game::PlaySetCharacterGaugeVisible(&unit, false);
    Game::PlaySetCharacterGaugeVisible(&gone, true);
    Game::PlaySetCharacterGaugeVisible(&shot, true);
    EXPECT_EQ(m_play->calls, (std::vector<std::string>{"unit 200", "gauge 4 0", "unit 201", "gauge 0 1",
                                                       "object 55", "gauge 9 1"}));
}

// Unresolved targets keep their slot as 0 and are not removed, so positions still match the
// caller's list: monster, missing unit, empty reference, hero become 4, 0, 0, 3.
TEST_F(PlayFacadeTest, SkillTargetsKeepTheCallersOrderWithGoneOnesAsZero) {
    GPMoveObject hero = Unit(1, 100);
    GPMoveObject monster = Unit(2, 200);
    GPMoveObject goneUnit = Unit(2, 201);
    Engine::ArrayOf<BattleActorRef> targets;
    targets.PushBack(BattleActorRef{&monster, nullptr});
    targets.PushBack(BattleActorRef{&goneUnit, nullptr});
    targets.PushBack(BattleActorRef{nullptr, nullptr});
    targets.PushBack(BattleActorRef{&hero, nullptr});
    const BattleActorRef actor{&hero, nullptr};
    Game::PlayOnCharacterSkillPrepare(&actor, 2, targets, true, false, true);
    // Calling back() on an empty vector is undefined, so this must abort the test and not merely
    // record a failure. Only the last entry is compared, which leaves the lookups before it
    // unchecked.
    ASSERT_FALSE(m_play->calls.empty());
    EXPECT_EQ(m_play->calls.back(), "prepare 3 2 [4 0 0 3] 101");
    m_play->calls.clear();
    Game::PlayOnCharacterSkillPrepare(&actor, 1, Engine::ArrayOf<BattleActorRef>(), false, false, false);
    ASSERT_FALSE(m_play->calls.empty());
    EXPECT_EQ(m_play->calls.back(), "prepare 3 1 [] 000");
}

// The facade supplies what its callers leave out: a null owner for the added character and a delay
// of 1 for the enchant result. The absence of a "hero 100" entry shows that the hero pointer is
// passed on without a lookup.
TEST_F(PlayFacadeTest, FixedValuesAndTheirTargets) {
    GPMoveObject hero = Unit(1, 100);
    const Engine::Vector3<float> where(2.5f, 0, 0);
    Game::PlayAddUnownedCharacter(&hero, &where);
    Game::PlayShowEnchantResult(11, 12, true, 40);
    EXPECT_EQ(m_play->calls,
              (std::vector<std::string>{"add unowned 100 2.500000", "enchant 11 12 1 40 1.000000"}));

    // The village hears the rank-up although a battle is current.
    AnsweringPlay* village = Install(1);
    Game::VillagePlayOnRankUp();
    EXPECT_EQ(village->calls, (std::vector<std::string>{"rank up"}));
    EXPECT_EQ(m_play->calls.size(), 2u);

    // The game-manager functions reach the manager, never the play.
    Game::EnterVillagePlay(4);
    Game::SetGameSpeed(2.0);
    EXPECT_EQ(m_play->calls.size(), 2u);
    EXPECT_DOUBLE_EQ(Game::GameManager::GetInstance().GetGameSpeed(), 2.0);
}

// Notes the entries the facade forwards instead of switching plays.
class EntryNotingManager : public Game::GameManager {
public:
    // The overrides record and return without calling the base class, so these entries leave the
    // current play alone.
    void EnterWeekDungeonPlay(int stage, float cameraX) override {
        calls.push_back("week dungeon " + std::to_string(stage) + " " + std::to_string(cameraX));
    }
    void EnterRaidPlay(int stage) override { calls.push_back("raid " + std::to_string(stage)); }
    void ShowCashShopDrawResult(bool show, uint32_t cashItem, uint32_t item, uint32_t hero, uint8_t noRetry,
                                bool tab8) override {
        calls.push_back("draw " + std::to_string(show) + " " + std::to_string(cashItem) + " " +
                        std::to_string(item) + " " + std::to_string(hero) + " " + std::to_string(noRetry) +
                        " " + std::to_string(tab8));
    }
    std::vector<std::string> calls;
};

TEST_F(PlayFacadeTest, ModeEntriesAndTheDrawResultGoToTheManagerUnchanged) {
    EntryNotingManager manager;
    // The manager is a local held by raw pointer, so the instance must be reset before this test
    // returns or the singleton would dangle.
    Game::GameManager::SetInstance(&manager);
    Game::EnterWeekDungeonPlay(3071, -12.5f);
    Game::EnterRaidPlay(50002);
    // The values sit where a narrowing would show: 4000000001 exceeds the signed 32-bit maximum of
    // 2147483647, and 255 is the largest uint8_t.
    Game::ShowGachaResult(true, 4000000001u, 7, 0, 255, true);
    Game::ShowGachaResult(false, 0, 0, 0, 0, false);
    Game::GameManager::SetInstance(nullptr);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"week dungeon 3071 -12.500000", "raid 50002",
                                                       "draw 1 4000000001 7 0 255 1", "draw 0 0 0 0 0 0"}));
    EXPECT_TRUE(m_play->calls.empty());
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), 7u);
}

TEST_F(PlayFacadeTest, WithoutACurrentPlayEventsAreDropped) {
    // Type 0 leaves no play current, while m_play remains readable for the final check.
    PlayModuleManager::GetInstance().ChangePlay(0, false, false, false);
    GPMoveObject hero = Unit(1, 100);
    const BattleActorRef actor{&hero, nullptr};
    // Dropped before any empty reference is touched: touching one would stall the frame four seconds.
    const std::uint64_t hits = Engine::GetNullPointerHitCount();
    Game::PlayOnCharacterMoveBegin(&actor, &actor, 1);
    Game::PlayOnExterminateHero();
    Game::PlayShowEnchantResult(1, 2, true, 50);
    // Uid 100 is in the heroes table with handle 3, so 0 here means the lookup did not reach the
    // play.
    EXPECT_EQ(Game::PlayFindHeroObject(100), 0);
    EXPECT_EQ(Game::PlayFindUnitObject(100), 0);
    EXPECT_EQ(Game::PlayFindObjectById(7), 0);
    EXPECT_EQ(Engine::GetNullPointerHitCount(), hits);
    EXPECT_TRUE(m_play->calls.empty());
}

} // namespace
