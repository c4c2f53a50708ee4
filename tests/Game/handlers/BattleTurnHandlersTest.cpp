// The battle turn handlers over master data written to a file, units in the real pools and decks, the real
// stage state, parser and drain, and a recording play made current in the real play manager. Packets the
// handlers post are caught by recording handlers registered before the real ones.
#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "platform/audio/AudioEngine.h"
#include "tests/Game/battle/BattleFixture.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "devworld/WaveWriter.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using MasterData::MasterDataWriter;

constexpr uint32_t kTurnMelee = 500;
constexpr uint32_t kTurnRanged = 501;
constexpr uint32_t kTurnDoubleHit = 502;
constexpr uint32_t kTurnProjectile = 77;
constexpr uint32_t kTurnSkill = 100;
constexpr uint32_t kTurnReacting = 503;
constexpr uint32_t kTurnReaction = 103;
// A unit whose blow is followed up (trigger kind 4) by a hit on the unit it struck, and one that lays a
// countdown (effect kind 112) with its skill.
constexpr uint32_t kTurnFollower = 504;
constexpr uint32_t kTurnFollowUp = 104;
constexpr uint32_t kTurnBomber = 505;
constexpr uint32_t kTurnCountdown = 105;
constexpr int16_t kTurnCountdownLength = 3;
// The bomber's other skills: 106 strikes one enemy with its full attack, 107 strikes and then lays the
// countdown on the same enemy.
constexpr uint32_t kTurnStrike = 106;
constexpr uint32_t kTurnStrikeAndCountdown = 107;
// Skill 108 strikes like 106 the enemy of the highest attack (target mode 17), a mode that rolls no
// intelligence of its own.
constexpr uint32_t kTurnTopStrike = 108;
// Enemies that strike (106) and answer with a countdown on every hero (target rule 1, mode 15) in a skill of
// their own: 506 when a hero dies (its kill answer, trigger kind 3), 507 when it falls itself (its fall
// skill, trigger kind 2).
constexpr uint32_t kTurnAnswerer = 506;
constexpr uint32_t kTurnFallBomber = 507;
constexpr uint32_t kTurnKillAnswer = 130;
constexpr uint32_t kTurnFallCountdown = 131;
// 508 answers every hit it takes (trigger kind 5) with a strike of its full attack on the one that hit it.
constexpr uint32_t kTurnCounterer = 508;
constexpr uint32_t kTurnCounter = 132;
constexpr uint32_t kTurnItem = 5001;
// A transform pair, each the other's transform target.
constexpr uint32_t kTurnShifter = 510;
constexpr uint32_t kTurnShifted = 511;
// Heroes whose own fall skill (trigger kind 2, on the hero itself) carries a revive effect: 464 (revive in
// the other form), 468 (revive with substitutes), 203 (revive at 1 HP with survive charges) and 202 (a plain
// revive). Each turns into, or calls in, kTurnFallerForm, whose transform target is the 464 hero again.
constexpr uint32_t kTurnFaller464 = 520;
constexpr uint32_t kTurnFaller468 = 521;
constexpr uint32_t kTurnFaller203 = 522;
constexpr uint32_t kTurnFaller202 = 523;
constexpr uint32_t kTurnFallerForm = 525;
constexpr uint64_t kTurnHeroUid = 1;
constexpr uint64_t kTurnUnitUid = 21;

// Characters are found by uid; the events the handlers cause are noted.
class TurnRecordingPlay : public Game::BaseGamePlay {
public:
    int FindHeroObject(long long uid) override { return static_cast<int>(uid); }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid); }
    void MoveCharacter(int index, const Engine::Vector3<float>&) override { Note("move " + N(index)); }
    void ResetCharacterPosition(int index) override { Note("snap " + N(index)); }
    void OnCharacterMoveBegin(int index, int target, int kind) override {
        Note("run " + N(index) + " " + N(target) + " " + N(kind));
    }
    void OnCharacterCriticalAttackBegin(int index, int target, bool withMove) override {
        Note("critical " + N(index) + " " + N(target) + " " + N(withMove));
    }
    void OnCharacterSkillPrepare(int index, int slot, const Engine::ArrayOf<int>& targets, bool a, bool,
                                 bool) override {
        Note("prepare " + N(index) + " slot " + N(slot) + " targets " + N(static_cast<int>(targets.count)) +
             " noApproach " + N(a));
    }
    void OnCharacterDamaged(int index, int, int amount, int numberKind, bool, int) override {
        Note("damaged " + N(index) + " by " + N(amount) + " kind " + N(numberKind));
    }
    void OnCharacterStunEnd(int index) override { Note("stun end " + N(index)); }
    // This play keeps no character objects: a new character or form is only noted.
    void AddCharacter(GCUser*, GPMoveObject* hero, const Engine::Vector3<float>*) override {
        Note("add " + std::to_string(hero->GetUID()));
    }
    void ReplaceCharacter(GCUser*, GPMoveObject* hero, int heroTemplateId, bool, bool) override {
        Note("form " + N(static_cast<int>(hero->GetUID())) + " " + N(heroTemplateId));
    }
    void OnCharacterAddEffect(int index, int key, int effectNumber, const Engine::Vector3<float>&, bool, int,
                              float) override {
        Note("effect " + N(index) + " " + N(key) + " " + N(effectNumber));
    }
    void OnCharacterRemoveEffect(int index, int key) override { Note("remove " + N(index) + " " + N(key)); }
    void OnCharacterDead(int index, int) override { Note("dead " + N(index)); }
    void OnCharacterRevive(int index) override { Note("revive " + N(index)); }
    void OnBattleEnd(bool heroSide, bool unitSide, bool feedback) override {
        Note("end " + N(heroSide) + N(unitSide) + N(feedback));
    }
    void OnCharactersAppear(bool heroSide, bool unitSide) override {
        Note("lose " + N(heroSide) + N(unitSide));
    }
    void SetCharacterGaugesVisible(bool visible) override { Note("gauges " + N(visible)); }
    void ShowAttackName(bool critical) override { Note("attack name " + N(critical)); }
    void ShowSkillName(int skillId) override { Note("skill name " + N(skillId)); }

    bool Saw(const std::string& text) const { return Times(text) >= 1; }
    int Times(const std::string& text) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == text ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> calls;

private:
    static std::string N(int v) { return std::to_string(v); }
    void Note(const std::string& text) { calls.push_back(text); }
};

// Posted packets of the observed ids, in order.
std::vector<std::vector<uint8_t>>& TurnPosted() {
    static std::vector<std::vector<uint8_t>> posted;
    return posted;
}
bool TurnKeepPosted(const GPPacketView& view) {
    TurnPosted().emplace_back(view.GetData(), view.GetData() + view.GetLength());
    return false;
}
uint16_t TurnIdOf(const std::vector<uint8_t>& p) {
    return static_cast<uint16_t>(p[2] | (p[3] << 8));
}
uint32_t TurnU32(const std::vector<uint8_t>& p, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, p.data() + at, 4);
    return v;
}

void TurnF32(PacketBuilder& p, size_t at, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    p.U32(at, bits);
}

PacketBuilder Pair(uint16_t id, size_t size, uint32_t aType, uint64_t aUid, uint32_t tType, uint64_t tUid) {
    PacketBuilder p(id, size);
    p.U32(6, aType).U64(10, aUid).U32(18, tType).U64(22, tUid);
    return p;
}
PacketBuilder One(uint16_t id, size_t size, uint32_t type, uint64_t uid) {
    PacketBuilder p(id, size);
    p.U32(6, type).U64(10, uid);
    return p;
}

// One side's only unit in a battle of one against one: what it is and what it starts the battle with.
struct TurnFighter {
    uint32_t templateID;
    int32_t hp;
    int32_t attack = 0;         // 0: the unit's own
    bool triggerSkills = false; // its template has trigger skills (a hero's are registered)
    bool revives = false;       // its item may revive it once with half its max HP
    bool reflects = false;      // it sends back every hit it takes
    bool immune = false;        // immunity kind 4: a countdown strikes it at once instead of counting down
    bool smart = false;         // intelligence 100: every intelligence roll of its attacks succeeds
};
// The enemy whose strike (5,940) fells a hero of 1,000 HP and which outlasts the hero's blows.
constexpr TurnFighter kTurnToughBomber{.templateID = kTurnBomber, .hp = 100000, .attack = 5000};

class BattleTurnHandlersTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterDataWriter w;
        MasterData::AddStage(w, 1, 0, 1);
        MasterData::AddHero(w, kTurnMelee).U32(269, kTurnSkill).U32(273, 101);
        MasterData::AddHero(w, kTurnRanged).U32(228, kTurnProjectile).U32(269, kTurnSkill);
        MasterData::AddHero(w, kTurnDoubleHit).I16(243, 5).U32(269, kTurnSkill);
        MasterData::AddHero(w, kTurnShifter).U32(253, kTurnShifted).U32(269, kTurnSkill);
        MasterData::AddHero(w, kTurnShifted).U32(253, kTurnShifter);
        BattleTesting::AddHitData(w, kTurnShifter, static_cast<int32_t>(kTurnSkill), {10}, {100});
        // The double-hit hero's skill dashes: a move window of 10 frames (0 to 10), range 2, no approach
        // flag.
        w.Add(13)
            .U32(0, kTurnDoubleHit)
            .I32(4, static_cast<int32_t>(kTurnSkill))
            .U32(10, 0)
            .U32(14, 10)
            .F32(18, 2.0f)
            .I32(26, 10)
            .I32(46, 100)
            .U32(66, 100);
        w.Add(15).U32(0, kTurnProjectile);
        MasterData::AddSkill(w, kTurnSkill);
        BattleTesting::AddHitData(w, kTurnMelee, static_cast<int32_t>(kTurnSkill), {10}, {100});
        BattleTesting::AddHitData(w, kTurnMelee, 101, {10, 10, 10}, {1, 1, 1});
        MasterData::AddItem(w, kTurnItem).U32(361, 12).U32(769, 5);
        // Two hold modules: 901 of effect kind 153 (ends with effect 530), 902 of kind 151.
        BattleTesting::AddEffectRecord(w, 9901, 153, 0);
        BattleTesting::AddModuleRecord(w, 901, kTurnSkill, 9901);
        BattleTesting::AddEffectRecord(w, 9902, 151, 0);
        BattleTesting::AddModuleRecord(w, 902, kTurnSkill, 9902);
        // Unit template 503: its slot-1 skill 103 reacts to a hit (trigger kind 6) on itself, every time it
        // fires, with the stat effect 9903.
        BattleTesting::AddEffectRecord(w, 9903, 22, 10);
        BattleTesting::AddEffectRecord(w, 9904, 0, 9903, 1);
        BattleTesting::AddModuleRecord(w, 903, kTurnReaction, 9904);
        BattleTesting::AddSkillRecord(w, kTurnReaction, 2, 6, 1);
        BattleTesting::AddHeroRecord(w, kTurnReacting, kTurnReaction);
        // Unit template 504: its slot-1 skill 104 follows up every blow of its own (trigger kind 4) with a
        // hit of its full attack (effect 9906) on the unit the blow struck (target kind 11).
        BattleTesting::AddEffectRecord(w, 9906, 1, 100);
        BattleTesting::AddEffectRecord(w, 9905, 0, 9906, 1);
        BattleTesting::AddModuleRecord(w, 904, kTurnFollowUp, 9905);
        BattleTesting::AddSkillRecord(w, kTurnFollowUp, 1, 4, 11);
        BattleTesting::AddHeroRecord(w, kTurnFollower, kTurnFollowUp);
        // Unit template 505: its attack skill 105 (AI category 1, one target, a 20 s cooldown) lays a
        // countdown of 3 (module 905, effect kind 112).
        BattleTesting::AddEffectRecord(w, 9907, 112, 0);
        BattleTesting::AddModuleRecord(w, 905, kTurnCountdown, 9907, 0, 100, kTurnCountdownLength);
        MasterData::AddSkill(w, kTurnCountdown).I16(84, 1).I16(88, 11).U32(91, 20);
        BattleTesting::AddHeroRecord(w, kTurnBomber, kTurnCountdown);
        BattleTesting::AddHitData(w, kTurnBomber, static_cast<int32_t>(kTurnCountdown), {10}, {100});
        // Skill 106 (AI category 1, one target): a hit of the full attack (module 906, effect kind 1). Skill
        // 107: the same hit (module 907), then the countdown of 3 (module 908).
        BattleTesting::AddEffectRecord(w, 9908, 1, 100);
        BattleTesting::AddModuleRecord(w, 906, kTurnStrike, 9908);
        MasterData::AddSkill(w, kTurnStrike).I16(84, 1).I16(88, 11).U32(91, 20);
        BattleTesting::AddHitData(w, kTurnBomber, static_cast<int32_t>(kTurnStrike), {10}, {100});
        BattleTesting::AddModuleRecord(w, 907, kTurnStrikeAndCountdown, 9908);
        BattleTesting::AddModuleRecord(w, 908, kTurnStrikeAndCountdown, 9907, 0, 100, kTurnCountdownLength);
        MasterData::AddSkill(w, kTurnStrikeAndCountdown).I16(84, 1).I16(88, 11).U32(91, 20);
        BattleTesting::AddHitData(w, kTurnBomber, static_cast<int32_t>(kTurnStrikeAndCountdown), {10}, {100});
        BattleTesting::AddModuleRecord(w, 909, kTurnTopStrike, 9908);
        MasterData::AddSkill(w, kTurnTopStrike).I16(84, 1).I16(88, 17).U32(91, 20);
        BattleTesting::AddHitData(w, kTurnBomber, static_cast<int32_t>(kTurnTopStrike), {10}, {100});
        // The answers' modules (930, 931) link effect 9940, which names the countdown 9907 and may run every
        // time; their duration is the countdown's length.
        BattleTesting::AddEffectRecord(w, 9940, 0, 9907, 1);
        BattleTesting::AddModuleRecord(w, 930, kTurnKillAnswer, 9940, 0, 100, kTurnCountdownLength);
        BattleTesting::AddSkillRecord(w, kTurnKillAnswer, 1, 3, 15);
        BattleTesting::AddModuleRecord(w, 931, kTurnFallCountdown, 9940, 0, 100, kTurnCountdownLength);
        BattleTesting::AddSkillRecord(w, kTurnFallCountdown, 1, 2, 15);
        BattleTesting::AddHeroRecord(w, kTurnAnswerer, kTurnKillAnswer);
        BattleTesting::AddHitData(w, kTurnAnswerer, static_cast<int32_t>(kTurnStrike), {10}, {100});
        BattleTesting::AddEffectRecord(w, 9941, 0, 9908, 1);
        BattleTesting::AddModuleRecord(w, 932, kTurnCounter, 9941);
        BattleTesting::AddSkillRecord(w, kTurnCounter, 1, 5, 11);
        BattleTesting::AddHeroRecord(w, kTurnCounterer, kTurnCounter);
        BattleTesting::AddHitData(w, kTurnCounterer, static_cast<int32_t>(kTurnStrike), {10}, {100});
        BattleTesting::AddHeroRecord(w, kTurnFallBomber, kTurnFallCountdown);
        BattleTesting::AddHitData(w, kTurnFallBomber, static_cast<int32_t>(kTurnStrike), {10}, {100});
        AddFallers(w);
        ASSERT_TRUE(Load(w));

        GCClientManager& clients = GCClientManager::GetInstance();
        clients.CreateUser();
        user = clients.GetUser();
        game = clients.GetStageState();
        ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(8));
        ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
        ASSERT_TRUE(GCProjectilePool::GetInstance().Allocate(4));
        ASSERT_TRUE(GCItemPool::GetInstance().Allocate(4));
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.AllocateBuffers(64);
        TurnPosted().clear();

        Engine::PointerTo<TurnRecordingPlay> play;
        m_play = play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(7, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
    }

    // Fall skill 120 + n of hero kFaller: its module 920 + n (lasting 2 turns) links effect 9920 + n, which
    // names the revive effect 9930 + n with its three values, and may run at every fall.
    static void AddFallers(MasterDataWriter& w) {
        struct Faller {
            uint32_t hero;
            int16_t kind;
            uint32_t v1, v2, v3;
        };
        const Faller fallers[] = {{kTurnFaller464, 464, 50, 1, 0},
                                  {kTurnFaller468, 468, 50, 80, 0},
                                  {kTurnFaller203, 203, 0, 0, 0},
                                  {kTurnFaller202, 202, 50, 0, 0}};
        for (uint32_t n = 0; n < 4; ++n) {
            const Faller& f = fallers[n];
            BattleTesting::AddEffectRecord(w, 9930 + n, f.kind, f.v1, f.v2, f.v3);
            BattleTesting::AddEffectRecord(w, 9920 + n, 0, 9930 + n, 1);
            BattleTesting::AddModuleRecord(w, 920 + n, 120 + n, 9920 + n, 0, 100, 2);
            BattleTesting::AddSkillRecord(w, 120 + n, 1, 2, 1);
            MasterData::AddHero(w, f.hero).U32(253, kTurnFallerForm).U32(257, 120 + n);
        }
        MasterData::AddHero(w, kTurnFallerForm).U32(253, kTurnFaller464);
    }

    // Empty hero and unit pools for the next case; false when they could not be made.
    static bool FreshUnitPools() {
        GCHeroPool::ResetInstance();
        GCUnitObjectPool::ResetInstance();
        return GCHeroPool::GetInstance().Allocate(8) && GCUnitObjectPool::GetInstance().Allocate(8);
    }

    void TearDown() override {
        if (user != nullptr) {
            user->GetCurrentDeck()->Reset();
            user->GetEnemyDeck()->Reset();
        }
        MasterDataTest::TearDown();
    }

    // Empty decks and pools, and nothing noted or posted yet, for the next case of a table.
    void NextCase() {
        user->GetCurrentDeck()->Reset();
        user->GetEnemyDeck()->Reset();
        ASSERT_TRUE(FreshUnitPools());
        m_play->calls.clear();
        TurnPosted().clear();
    }

    // At 5 s of game time, the hero and the enemy (m_hero, m_enemy) each alone in the first slot of its
    // side's deck, both decks in formation 1; the trigger skills of both are registered as the deck's
    // preparation does.
    void LineUp(const TurnFighter& ours, const TurnFighter& theirs) { LineUp(std::vector{ours}, theirs); }
    // The same with the heroes in slots 1, 2, ... (uids 1, 2, ...; m_heroes, m_hero the first).
    void LineUp(const std::vector<TurnFighter>& ours, const TurnFighter& theirs) {
        GCClientManager::GetInstance().SetGameTimeMs(5000);
        user->GetCurrentDeck()->SetFormation(1);
        user->GetEnemyDeck()->SetFormation(1);
        m_heroes.clear();
        for (size_t i = 0; i < ours.size(); ++i) {
            GCHero* hero = Hero(kTurnHeroUid + i, ours[i].templateID, ours[i].hp);
            ASSERT_EQ(user->GetCurrentDeck()->SetHero(static_cast<int>(i) + 1, hero), 1);
            ASSERT_NO_FATAL_FAILURE(Register(hero, ours[i]));
            Arm(hero, ours[i]);
            m_heroes.push_back(hero);
        }
        m_hero = m_heroes.front();
        m_enemy = Unit(kTurnUnitUid, theirs.templateID, theirs.hp);
        ASSERT_EQ(user->GetEnemyDeck()->SetHero(1, m_enemy), 1);
        if (theirs.triggerSkills) {
            ASSERT_NO_FATAL_FAILURE(Register(m_enemy, theirs));
        }
        Arm(m_enemy, theirs);
    }
    static void Register(GPMoveObject* unit, const TurnFighter& f) {
        ASSERT_EQ(GCSkillManager::GetInstance().RegisterSkillTriggers(
                      unit, GPMDBManager::GetInstance().FindHeroTemplate(f.templateID)),
                  f.triggerSkills);
    }
    static void Arm(GPMoveObject* unit, const TurnFighter& f) {
        if (f.attack != 0) {
            unit->SetBaseAttack(f.attack);
        }
        GCPacketParser& parser = GCPacketParser::GetInstance();
        if (f.revives) {
            parser.ApplyItemOption(unit, 202, 50);
        }
        if (f.reflects) {
            parser.ApplyAbnormalEffect(unit, 102, 100, 0, 0);
        }
        if (f.immune) {
            parser.ApplyAbnormalEffect(unit, 109, 0, 0, 0);
        }
        if (f.smart) {
            unit->SetBaseIntelligence(100);
        }
    }

    // The actor's turn with the draws that make its blow land.
    void RunTurnOf(GPMoveObject* actor) {
        game->InsertActorAtCursor(actor);
        BattleTesting::ScriptedDraws draws({99, 0, 99, 99, 99, 99, 99});
        ASSERT_TRUE(GCPacketParser::RunBattleTurn(user, game, false));
        GCPacketParser::GetInstance().DispatchQueued();
    }

    // The end of the unit's fall animation, which lands a revive waiting for it.
    void EndFall(const GPMoveObject* unit) {
        PacketBuilder fallEnd = One(740, 18, unit->GetType(), unit->GetUID());
        Send(fallEnd);
    }
    void EndFallAndRevive(const GPMoveObject* unit, int32_t hp) {
        EndFall(unit);
        ASSERT_TRUE(m_play->Saw("revive " + std::to_string(unit->GetUID())));
        ASSERT_EQ(unit->IsDead(), 0);
        ASSERT_EQ(unit->GetHP(), hp);
    }
    void EndSkill(const GPMoveObject* caster) {
        PacketBuilder skillEnd = One(690, 18, caster->GetType(), caster->GetUID());
        Send(skillEnd);
    }

    static void ExpectCountdownOn(const GPMoveObject* target, const char* what) {
        EXPECT_EQ(target->GetAbnormalCount(7), 1) << what;
        EXPECT_EQ(target->GetAbnormalKind7Charges(), kTurnCountdownLength);
    }

    // The ids whose posts are caught instead of handled; every other id runs its real handler.
    void Observe(std::initializer_list<int> ids) {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        for (int id : ids) {
            parser.RegisterHandler(id, &TurnKeepPosted);
        }
        parser.RegisterHandlers();
    }

    // The skill phase lets the unit cast the skill it is given, ready now; the skill's first hit lands.
    void CastAndHit(GPMoveObject* caster, uint32_t skillID) {
        caster->GetSkillCoolTime()->GetEntry(0)->Set(skillID, 1000);
        {
            BattleTesting::ScriptedDraws draws(std::vector<int>(20, 0));
            ASSERT_TRUE(GCPacketParser::RunSkillPhase(user, game));
            GCPacketParser::GetInstance().DispatchQueued();
        }
        ASSERT_EQ(caster->GetCurrentSkillID(), skillID) << "the skill result reached its caster";
        PacketBuilder hit(640, 30);
        hit.U32(6, caster->GetType()).U64(10, caster->GetUID());
        Send(hit);
    }

    // Hands the packet to its handler, then drains what it posted.
    void Send(PacketBuilder& p, GCPacketSource source = GCPacketSource::Local) {
        const std::vector<uint8_t> bytes = p.Bytes();
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.Dispatch(bytes.data(), bytes.size(), source);
        parser.DispatchQueued();
    }

    int PostedCount(uint16_t id) const {
        int n = 0;
        for (const auto& p : TurnPosted()) {
            n += TurnIdOf(p) == id ? 1 : 0;
        }
        return n;
    }
    const std::vector<uint8_t>* LastPosted(uint16_t id) const {
        const std::vector<uint8_t>* last = nullptr;
        for (const auto& p : TurnPosted()) {
            if (TurnIdOf(p) == id) {
                last = &p;
            }
        }
        return last;
    }

    GCHero* Hero(uint64_t uid, uint32_t templateID, int32_t hp = 1000) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->SetUID(uid);
        hero->SetType(1);
        hero->SetTemplateID(templateID);
        hero->SetBaseMaxHP(hp);
        hero->SetHP(hp);
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        user->AddHero(hero);
        return hero;
    }
    GCUnitObject* Unit(uint64_t uid, uint32_t templateID, int32_t hp = 300) {
        GCUnitObject* unit = GCUnitObjectPool::GetInstance().Acquire(true);
        unit->SetUID(uid);
        unit->SetType(2);
        unit->SetTemplateID(templateID);
        unit->SetBaseMaxHP(hp);
        unit->SetHP(hp);
        EXPECT_TRUE(GCUnitObjectPool::GetInstance().Add(unit, true));
        return unit;
    }

    GCLocalUser* user = nullptr;
    GCGame* game = nullptr;
    TurnRecordingPlay* m_play = nullptr;
    // The two sides' units of the last line-up.
    std::vector<GCHero*> m_heroes;
    GCHero* m_hero = nullptr;
    GCUnitObject* m_enemy = nullptr;
};

} // namespace

TEST_F(BattleTurnHandlersTest, TickArmsCoolTimesOnlyWhenAskedAndCountsTheTurn) {
    Observe({570, 700});
    struct Case {
        bool arm;
        int expected700;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        TurnPosted().clear();
        BattleState::SetCoolTimeArmPending(game, c.arm);
        BattleState::SetSkillSide(game, 2);
        // A tick counter apart from the turn list's unit count: the two never coincide here.
        game->SetTurnCount(c.arm ? 40u : 70u);
        const uint32_t turns = game->GetTurnCount();
        PacketBuilder tick(400, 6);
        Send(tick);
        EXPECT_EQ(game->GetTurnCount(), turns + 1);
        EXPECT_EQ(game->GetReportWord(0), turns + 1) << "the counter is the report's first word";
        ASSERT_EQ(PostedCount(700), c.expected700) << c.arm;
        if (c.arm) {
            // The whole record goes out, even with no entry, and the skill side starts over.
            EXPECT_EQ(LastPosted(700)->size(), 170u);
            EXPECT_EQ(TurnU32(*LastPosted(700), 6), 0u);
            EXPECT_EQ(BattleState::GetSkillSide(game), 0u);
            EXPECT_FALSE(BattleState::IsCoolTimeArmPending(game));
        } else {
            EXPECT_EQ(BattleState::GetSkillSide(game), 2u);
        }
        // With no actor the turn reports an empty field.
        EXPECT_EQ(PostedCount(570), 1);
    }
}

TEST_F(BattleTurnHandlersTest, BattleSpeedTakesEffectOnlyInAnUnlockedBattle) {
    Observe({});
    struct Case {
        uint32_t stateCode;
        bool locked;
        uint8_t value;
        double speed;
    };
    for (const Case& c : {Case{1, false, 3, 4.0}, Case{1, false, 2, 2.0}, Case{1, false, 1, 1.0},
                          Case{0, false, 2, 1.5}, Case{1, true, 4, 1.5}}) {
        Game::GameManager::GetInstance().SetGameSpeed(1.5);
        game->SetGameType(c.stateCode);
        game->SetSpeedLocked(c.locked);
        PacketBuilder p(420, 7);
        p.U8(6, c.value);
        Send(p);
        EXPECT_EQ(user->GetBattleSpeed(), c.value);
        EXPECT_DOUBLE_EQ(Game::GameManager::GetInstance().GetGameSpeed(), c.speed) << int{c.value};
    }
}

TEST_F(BattleTurnHandlersTest, CoolTimeSyncSetsReadyTimesOfHeroesItFinds) {
    Observe({});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    hero->GetSkillCoolTime()->GetEntry(0)->Set(kTurnSkill, 0);
    GCClientManager::GetInstance().SetGameTimeMs(1000);
    PacketBuilder p(700, 170);
    p.U32(6, 2).U64(10, kTurnHeroUid).U32(18, kTurnSkill).U32(22, 5600);
    p.U64(26, 999).U32(34, kTurnSkill).U32(38, 100);
    Send(p);
    EXPECT_EQ(hero->GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), 6600u);
    EXPECT_EQ(hero->GetSkillCoolTime()->GetEntry(0)->GetCoolTime(), 5600u);
}

TEST_F(BattleTurnHandlersTest, MoveCommandsByActionState) {
    Observe({});
    struct Case {
        uint32_t type;
        uint32_t state;
        uint32_t expectedState;
        bool moved;
    };
    for (const Case& c :
         {Case{1, 3, 3, true}, Case{1, 4, 4, true}, Case{1, 5, 5, true}, Case{2, 5, 2, false},
          Case{2, 6, 6, true}, Case{1, 8, 2, false}, Case{2, 2, 2, false}, Case{2, 12, 2, false}}) {
        ASSERT_TRUE(FreshUnitPools());
        GPMoveObject* unit = c.type == 1 ? static_cast<GPMoveObject*>(Hero(kTurnHeroUid, kTurnMelee))
                                         : static_cast<GPMoveObject*>(Unit(kTurnUnitUid, kTurnMelee));
        m_play->calls.clear();
        PacketBuilder p = One(441, 34, c.type, unit->GetUID());
        p.U32(18, c.state);
        TurnF32(p, 22, 4.0f);
        TurnF32(p, 30, -1.0f);
        Send(p);
        EXPECT_EQ(unit->GetActionState(), c.expectedState) << c.state;
        EXPECT_EQ(m_play->Saw("move " + std::to_string(unit->GetUID())), c.moved) << c.state;
        if (c.moved) {
            EXPECT_FLOAT_EQ(unit->GetDestinationX(), 4.0f);
        }
    }
    GCUnitObject* fallen = Unit(31, kTurnMelee);
    PacketBuilder snap = One(441, 34, 2, 31);
    snap.U32(18, 11);
    TurnF32(snap, 22, 7.0f);
    TurnF32(snap, 30, -2.0f);
    Send(snap);
    EXPECT_FLOAT_EQ(fallen->GetPositionX(), 7.0f);
    EXPECT_TRUE(m_play->Saw("snap 31"));
}

TEST_F(BattleTurnHandlersTest, BackToIdleStoresTheFacingAndStandsTheCharacter) {
    Observe({});
    struct Case {
        uint32_t type;
        uint8_t before;
        uint8_t facing;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{1, 1, 0}, Case{2, 0, 0}, Case{2, 1, 1}}) {
        ASSERT_TRUE(FreshUnitPools());
        GPMoveObject* unit = c.type == 1 ? static_cast<GPMoveObject*>(Hero(kTurnHeroUid, kTurnMelee))
                                         : static_cast<GPMoveObject*>(Unit(kTurnUnitUid, kTurnMelee));
        unit->SetFacingFlag(c.before);
        unit->SetActionState(6);
        BattleUnit::SetIntelligenceProc(unit, 1);
        m_play->calls.clear();
        PacketBuilder p = One(510, 19, c.type, unit->GetUID());
        p.U8(18, c.facing);
        Send(p);
        EXPECT_EQ(unit->GetFacing(), c.facing) << c.type;
        EXPECT_EQ(unit->GetMoveFlag(), c.facing) << "the record's move flag";
        EXPECT_EQ(unit->GetActionState(), 2u) << "idle";
        EXPECT_EQ(BattleUnit::GetIntelligenceProc(unit), 0);
        EXPECT_TRUE(m_play->Saw("snap " + std::to_string(unit->GetUID()))) << "the character stands";
    }
}

TEST_F(BattleTurnHandlersTest, DecidedAttacksStorePendingValuesOnlyAcrossSides) {
    Observe({460, 480});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    GCHero* mate = Hero(2, kTurnMelee);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee);
    hero->SetPosition(0.0f, 0.0f, 0.0f);
    unit->SetPosition(3.0f, 0.0f, 4.0f);
    PacketBuilder attack = Pair(500, 56, 1, kTurnHeroUid, 2, kTurnUnitUid);
    attack.U32(30, 1).U32(34, 120).U8(38, 1).U32(45, 7).U8(49, 1).U32(50, 0).U8(54, 1).U8(55, 1);
    Send(attack);
    EXPECT_EQ(hero->GetActionState(), GPMoveObject::kTargetState);
    EXPECT_EQ(hero->GetPendingDamage(), 120u);
    EXPECT_EQ(hero->GetSyncValue1(), 120) << "sync value 1 is the pending damage";
    EXPECT_EQ(hero->GetPendingReflectDamage(), 7u);
    EXPECT_EQ(hero->GetPendingReflectFlag(), 1);
    EXPECT_EQ(hero->HasPendingTargetEffect2(), 1);
    EXPECT_EQ(unit->IsDead(), 1);
    EXPECT_EQ(hero->IsDead(), 1);
    // x/z distance 5, over 10, times 30.
    EXPECT_FLOAT_EQ(hero->GetApproachTime(), 15.0f);
    EXPECT_TRUE(m_play->Saw("run 1 21 0"));
    // Outside the skill preview the attack is not named.
    EXPECT_FALSE(m_play->Saw("attack name 0"));

    PacketBuilder sameSide = Pair(500, 56, 1, 2, 1, kTurnHeroUid);
    sameSide.U32(34, 50).U8(38, 1);
    Send(sameSide);
    EXPECT_EQ(mate->GetPendingDamage(), 0u);
    EXPECT_EQ(mate->GetActionState(), GPMoveObject::kIdleState);
    EXPECT_TRUE(m_play->Saw("run 2 1 0"));
}

TEST_F(BattleTurnHandlersTest, SkillApproachStoresTheDashAsTheMoveDistance) {
    Observe({});
    GCHero* hero = Hero(kTurnHeroUid, kTurnDoubleHit);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee);
    hero->SetPosition(0.0f, 0.0f, 0.0f);
    unit->SetPosition(6.0f, 0.0f, 8.0f);
    hero->SetCurrentSkillID(kTurnSkill);
    m_play->calls.clear();
    PacketBuilder approach = Pair(620, 31, 1, kTurnHeroUid, 2, kTurnUnitUid);
    approach.U8(30, 0);
    Send(approach);
    // The dash runs from the hero to the destination the handler chose, over the 10-frame window.
    const float dx = hero->GetDestinationX() - hero->GetPositionX();
    const float dz = hero->GetDestinationZ() - hero->GetPositionZ();
    const float distance = std::sqrt(dx * dx + dz * dz);
    ASSERT_GT(distance, 1.0f) << "the destination lies toward the target";
    EXPECT_FLOAT_EQ(hero->GetMoveDistance(), distance / 10.0f * 30.0f);
    EXPECT_EQ(hero->GetActionState(), 5u) << "skill attack";
}

TEST_F(BattleTurnHandlersTest, CriticalDecisionStartsItsAnimationOnlyWithATemplate) {
    Observe({});
    GCHero* known = Hero(kTurnHeroUid, kTurnDoubleHit);
    GCHero* unknown = Hero(2, 9999);
    Unit(kTurnUnitUid, kTurnMelee);
    for (GCHero* attacker : {known, unknown}) {
        m_play->calls.clear();
        PacketBuilder p = Pair(520, 56, 1, attacker->GetUID(), 2, kTurnUnitUid);
        p.U32(30, 40).U32(34, 60).U8(38, 1).U32(45, 9).U32(49, 13).U8(53, 1);
        Send(p);
        EXPECT_EQ(attacker->GetPendingHitKind(), 2u);
        EXPECT_EQ(attacker->GetPendingCriticalDamage1(), 40u);
        EXPECT_EQ(attacker->GetPendingCriticalDamage2(), 60u);
        // The same values as the record's sync values 2 to 6.
        EXPECT_EQ(attacker->GetSyncValue2(), 40);
        EXPECT_EQ(attacker->GetSyncValue3(), 60);
        EXPECT_EQ(attacker->GetSyncValue4(), 9);
        EXPECT_EQ(attacker->GetSyncValue5(), 13);
        EXPECT_EQ(attacker->GetSyncValue6(), 2u);
        EXPECT_EQ(attacker->IsDead(), 1);
        const bool animated = m_play->Saw("critical " + std::to_string(attacker->GetUID()) + " 21 1");
        EXPECT_EQ(animated, attacker == known);
        EXPECT_EQ(attacker->GetActionState(),
                  attacker == known ? GPMoveObject::kAttackState : GPMoveObject::kIdleState);
    }
    EXPECT_FALSE(m_play->Saw("attack name 1"));
}

// The skill preview names the plain and the critical attack it shows.
TEST_F(BattleTurnHandlersTest, TheSkillPreviewNamesItsAttacks) {
    Observe({});
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(14, plays.GetPlay(7));
    plays.ChangePlay(14, false, false, false);
    ASSERT_EQ(plays.GetCurrentPlay().Get(), m_play);
    Hero(kTurnHeroUid, kTurnMelee);
    Unit(kTurnUnitUid, kTurnMelee);
    PacketBuilder plain = Pair(500, 56, 1, kTurnHeroUid, 2, kTurnUnitUid);
    plain.U32(34, 10);
    Send(plain);
    PacketBuilder critical = Pair(520, 56, 1, kTurnHeroUid, 2, kTurnUnitUid);
    critical.U32(30, 10).U32(34, 10);
    Send(critical);
    EXPECT_TRUE(m_play->Saw("attack name 0"));
    EXPECT_TRUE(m_play->Saw("attack name 1"));
}

TEST_F(BattleTurnHandlersTest, MeleeHitsApplyDamageAndTheReflectOrHeal) {
    Observe({730});
    struct Case {
        const char* name;
        uint8_t reflectFlag;
        int32_t heal;
        int32_t attackerHP;
    };
    for (const Case& c :
         {Case{"reflect", 1, 0, 970}, Case{"heal", 1, 50, 1000}, Case{"neither", 0, 0, 1000}}) {
        ASSERT_TRUE(FreshUnitPools());
        GCHero* hero = Hero(kTurnHeroUid, kTurnMelee, 2000);
        hero->SetHP(c.heal > 0 ? 950 : 1000);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
        hero->SetPendingHitKind(1);
        hero->SetPendingDamage(100);
        hero->SetPendingReflectDamage(30);
        hero->SetPendingReflectFlag(c.reflectFlag);
        hero->SetPendingHeal(c.heal);
        PacketBuilder hit = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
        Send(hit);
        EXPECT_EQ(unit->GetHP(), 200) << c.name;
        EXPECT_EQ(hero->GetHP(), c.attackerHP) << c.name;
    }
}

TEST_F(BattleTurnHandlersTest, CriticalHitsSplitTheirDamage) {
    Observe({730});
    struct Case {
        const char* name;
        uint32_t templateID;
        uint16_t id;
        bool preview;
        int32_t targetHP;
        uint8_t trigger6;
    };
    for (const Case& c : {Case{"one hit sums both critical shares", kTurnMelee, 540, false, 200, 1},
                          Case{"preview hits with the first share", kTurnMelee, 540, true, 260, 1},
                          Case{"first of two deals the first share only", kTurnDoubleHit, 540, false, 260, 0},
                          Case{"second of two", kTurnDoubleHit, 550, false, 240, 1}}) {
        ASSERT_TRUE(FreshUnitPools());
        GCHero* hero = Hero(kTurnHeroUid, c.templateID);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
        unit->SetTriggerSkillSlot(6, 1);
        user->SetGuestHero(c.preview ? hero : nullptr);
        hero->SetPendingHitKind(2);
        hero->SetPendingCriticalDamage1(40);
        hero->SetPendingCriticalDamage2(60);
        PacketBuilder hit = Pair(c.id, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
        Send(hit);
        EXPECT_EQ(unit->GetHP(), c.targetHP) << c.name;
        EXPECT_EQ(unit->GetTriggerFlag6(), c.trigger6) << c.name;
    }
    user->SetGuestHero(nullptr);
}

// The decided attack's hit kind, damage, critical damage, reflected damage and heal wait on the attacker for
// its blow, which deals them, and the end of the action clears all but the critical damage.
TEST_F(BattleTurnHandlersTest, TheDecidedAttacksValuesAreTheOnesItsBlowDeals) {
    Observe({441, 730});
    struct Case {
        const char* name;
        uint16_t decision;
        uint16_t blow;
        uint16_t end;
        uint32_t hitKind;
        int32_t damage;
        int32_t critical1;
        int32_t critical2;
        int32_t reflected;
        int32_t heal;
        const char* shown;
        int32_t heroHP;
    };
    for (const Case& c :
         {Case{"normal attack", 500, 460, 480, 3, 120, 0, 0, 30, 0, "damaged 21 by 120 kind 2", 870},
          Case{"critical attack", 520, 540, 560, 2, 0, 40, 60, 0, 50, "damaged 21 by 100 kind 1", 950}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FreshUnitPools());
        GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
        hero->SetHP(900);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
        m_play->calls.clear();
        PacketBuilder decided = Pair(c.decision, 56, 1, kTurnHeroUid, 2, kTurnUnitUid);
        if (c.decision == 500) {
            decided.U32(30, c.hitKind).U32(34, static_cast<uint32_t>(c.damage));
            decided.U32(45, static_cast<uint32_t>(c.reflected)).U8(49, 1);
        } else {
            decided.U32(30, static_cast<uint32_t>(c.critical1)).U32(34, static_cast<uint32_t>(c.critical2));
            decided.U32(49, static_cast<uint32_t>(c.heal));
        }
        Send(decided);
        EXPECT_EQ(hero->GetSyncValue6(), c.hitKind);
        EXPECT_EQ(hero->GetSyncValue1(), c.damage);
        EXPECT_EQ(hero->GetSyncValue2(), c.critical1);
        EXPECT_EQ(hero->GetSyncValue3(), c.critical2);
        EXPECT_EQ(hero->GetSyncValue4(), c.reflected);
        EXPECT_EQ(hero->GetSyncValue5(), c.heal);

        PacketBuilder blow = Pair(c.blow, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
        Send(blow);
        EXPECT_TRUE(m_play->Saw(c.shown)) << "the blow deals the decided kind and amount";
        EXPECT_EQ(unit->GetHP(), c.decision == 500 ? 180 : 200);
        EXPECT_EQ(hero->GetHP(), c.heroHP) << "the reflected damage or the heal reaches the attacker";

        PacketBuilder end = One(c.end, 18, 1, kTurnHeroUid);
        Send(end);
        EXPECT_EQ(hero->GetSyncValue6(), 0u);
        EXPECT_EQ(hero->GetSyncValue1(), 0);
        EXPECT_EQ(hero->GetSyncValue4(), 0);
        EXPECT_EQ(hero->GetSyncValue5(), 0);
        EXPECT_EQ(hero->GetSyncValue2(), c.critical1) << "the critical damage stays";
        EXPECT_EQ(hero->GetSyncValue3(), c.critical2);
    }
}

// A killing critical of two blows: the target falls at the second blow, so its fall is not cut short by the
// second blow's hit reaction and the action still ends.
TEST_F(BattleTurnHandlersTest, AKillingDoubleCriticalFellsTheTargetAtItsSecondBlow) {
    Observe({730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnDoubleHit);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 30);
    unit->SetDead(1); // the decided attack marks the fall
    hero->SetPendingHitKind(2);
    hero->SetPendingCriticalDamage1(40);
    hero->SetPendingCriticalDamage2(60);
    PacketBuilder first = Pair(540, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
    Send(first);
    EXPECT_EQ(unit->GetHP(), 0);
    EXPECT_EQ(PostedCount(730), 0) << "the first blow only deals its share";
    PacketBuilder second = Pair(550, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
    Send(second);
    EXPECT_EQ(PostedCount(730), 1);
}

TEST_F(BattleTurnHandlersTest, RangedHitLaunchesAProjectileAndTheEndWaitsForIt) {
    Observe({441, 730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnRanged);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
    hero->SetPendingHitKind(1);
    hero->SetPendingDamage(100);
    PacketBuilder hit = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
    Send(hit);
    EXPECT_EQ(unit->GetHP(), 300);
    EXPECT_EQ(hero->GetProjectilePending(), 1);
    EXPECT_EQ(unit->GetFinalHitPending(), 1);
    EXPECT_EQ(GCProjectilePool::GetInstance().GetMap().size(), 1u);

    // The animation ends first: the action waits and keeps its pending damage.
    PacketBuilder end = One(480, 18, 1, kTurnHeroUid);
    Send(end);
    EXPECT_EQ(hero->GetPendingDamage(), 100u);
    EXPECT_EQ(PostedCount(441), 0);
    // The projectile's landing finishes the action through 490.
    PacketBuilder done(490, 19);
    done.U32(6, 1).U64(10, kTurnHeroUid).U8(18, 1);
    Send(done);
    EXPECT_EQ(hero->GetPendingDamage(), 0u);
    EXPECT_EQ(hero->GetProjectilePending(), 0);
    EXPECT_EQ(hero->GetActionState(), GPMoveObject::kReturnState);
}

// The blow the character reports keeps its casting point's offset on the attacker; the projectile the
// blow fires starts there (x and z; the height stays the attacker's).
TEST_F(BattleTurnHandlersTest, ARangedBlowFliesFromTheCastingPointItReported) {
    Observe({441, 730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnRanged);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
    hero->SetPosition(2.5f, 0.75f, -1.5f);
    unit->SetPosition(7.25f, 0.5f, 3.0f);
    // The server decides the attack: a normal hit of 100.
    PacketBuilder decision = Pair(500, 56, 1, kTurnHeroUid, 2, kTurnUnitUid);
    decision.U32(30, 1).U32(34, 100);
    Send(decision);
    PostLocalPacket460(hero, unit, Engine::Vector3<float>(0.375f, 1.25f, -0.625f),
                       Engine::Vector3<float>(0.125f, 0.875f, 0.25f));
    GCPacketParser::GetInstance().DispatchQueued();
    const auto& flights = GCProjectilePool::GetInstance().GetMap();
    ASSERT_EQ(flights.size(), 1u);
    const GCProjectile* flight = flights.begin()->second;
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->GetStartX(), 2.875f);
    EXPECT_FLOAT_EQ(flight->GetStartY(), 0.75f);
    EXPECT_FLOAT_EQ(flight->GetStartZ(), -2.125f);
    EXPECT_FLOAT_EQ(flight->GetEndX(), 7.25f);
    EXPECT_FLOAT_EQ(flight->GetEndZ(), 3.0f);
}

// The hit marks its target; the end of the attacker's action fires the target's reaction, once.
TEST_F(BattleTurnHandlersTest, TheActionsEndFiresTheReactionOfTheUnitItsHitReachedOnce) {
    Observe({441, 600, 730});
    for (const uint16_t end : {480, 560, 690}) {
        SCOPED_TRACE(end);
        TurnPosted().clear();
        ASSERT_TRUE(FreshUnitPools());
        GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnReacting, 300);
        ASSERT_TRUE(GCSkillManager::GetInstance().RegisterSkillTriggers(
            unit, GPMDBManager::GetInstance().FindHeroTemplate(kTurnReacting)));
        ASSERT_EQ(user->GetEnemyDeck()->SetHero(1, unit), 1);
        hero->SetPendingHitKind(1);
        hero->SetPendingDamage(100);
        PacketBuilder hit = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
        Send(hit);
        ASSERT_EQ(unit->GetHP(), 200);
        EXPECT_EQ(PostedCount(600), 0) << "the reaction waits for the end of the action";
        // A second end finds the mark gone.
        for (int i = 0; i < 2; ++i) {
            PacketBuilder done = One(end, 18, 1, kTurnHeroUid);
            Send(done);
        }
        ASSERT_EQ(PostedCount(600), 1);
        EXPECT_EQ(TurnU32(*LastPosted(600), 10), kTurnUnitUid);
        EXPECT_EQ(TurnU32(*LastPosted(600), 18), kTurnReaction);
        EXPECT_EQ(unit->GetTriggerFlag6(), 0);
        user->GetEnemyDeck()->RemoveHero(1);
    }
}

// A hero struck by an enemy's blow keeps its "when HP is lost" reaction (trigger kind 6) for the end of the
// enemy's action. The enemy's follow-up hit in the same action sets the hero's reaction off at once, and the
// hero's own result of it is applied at once too; the reaction still waiting from the blow fires when the
// action ends, so the hero reacts twice.
TEST_F(BattleTurnHandlersTest, AHerosOwnHitsAppliedInAnActionLeaveItsPendingReactionForTheActionsEnd) {
    Observe({441, 700, 730});
    user->GetCurrentDeck()->SetFormation(1);
    GCHero* hero = Hero(kTurnHeroUid, kTurnReacting);
    ASSERT_EQ(user->GetCurrentDeck()->SetHero(1, hero), 1);
    ASSERT_TRUE(GCSkillManager::GetInstance().RegisterSkillTriggers(
        hero, GPMDBManager::GetInstance().FindHeroTemplate(kTurnReacting)));
    GCUnitObject* enemy = Unit(kTurnUnitUid, kTurnFollower);
    enemy->SetBaseAttack(10);
    ASSERT_EQ(user->GetEnemyDeck()->SetHero(1, enemy), 1);
    ASSERT_TRUE(GCSkillManager::GetInstance().RegisterSkillTriggers(
        enemy, GPMDBManager::GetInstance().FindHeroTemplate(kTurnFollower)));

    // The enemy's turn decides its blow on the hero and keeps the follow-up hit for the blow.
    game->InsertActorAtCursor(enemy);
    {
        BattleTesting::ScriptedDraws draws({99, 0, 99, 99, 99, 99, 99});
        ASSERT_TRUE(GCPacketParser::RunBattleTurn(user, game, false));
        GCPacketParser::GetInstance().DispatchQueued();
    }
    ASSERT_GE(enemy->GetSkillEffectCount(1), 1) << "the follow-up waits for the blow";
    PacketBuilder blow = Pair(460, 30, 2, kTurnUnitUid, 1, kTurnHeroUid);
    Send(blow);
    ASSERT_LT(hero->GetHP(), 1000) << "the blow and the follow-up reached the hero";
    EXPECT_EQ(hero->GetAbnormalDamageBonus(), 10) << "the follow-up set the reaction off at once";
    EXPECT_EQ(hero->GetTriggerFlag6(), 1) << "the blow's reaction waits for the end of the action";

    PacketBuilder end = One(480, 18, 2, kTurnUnitUid);
    Send(end);
    EXPECT_EQ(hero->GetAbnormalDamageBonus(), 20) << "the waiting reaction fired at the end";
    EXPECT_EQ(hero->GetTriggerFlag6(), 0);
    user->GetCurrentDeck()->RemoveHero(1);
    user->GetEnemyDeck()->RemoveHero(1);
}

TEST_F(BattleTurnHandlersTest, AttackEndsGoHomeFallOrSubstitute) {
    Observe({441, 730});
    struct Case {
        const char* name;
        bool dead;
        bool statScaled;
        bool alreadyFallen;
        int falls;
        int homes;
        uint32_t stateCode;
        bool felledByEntry = false; // an entry hit applied in its action takes its last HP and posts its fall
    };
    for (const Case& c :
         {Case{"home", false, false, false, 0, 1, 0}, Case{"fall shown", true, false, false, 1, 0, 21},
          Case{"stat-scaled substitution", false, true, false, 1, 0, 21},
          Case{"stat-scaled already fallen", false, true, true, 0, 0, 0},
          Case{"felled by an entry hit, its fall posted", false, false, false, 1, 0, 21, true}}) {
        TurnPosted().clear();
        GCHeroPool::ResetInstance();
        ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(8));
        game->SetGameType(0);
        GCClientManager::GetInstance().SetGameTimeMs(5000);
        GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
        user->GetCurrentDeck()->SetHero(1, hero);
        hero->SetHomePosition(-3.0f, 0.0f, -1.0f);
        hero->SetPendingDamage(70);
        if (c.dead) {
            // The decided attack marks the attacker's fall, and the blow sent back takes its last HP.
            hero->SetDead(1);
            GCPacketParser::GetInstance().ApplyHitDamage(hero, 1, 5000, true);
            ASSERT_EQ(hero->GetHP(), 0);
        }
        if (c.felledByEntry) {
            GCUnitObject* enemy = Unit(kTurnUnitUid, kTurnMelee);
            ASSERT_TRUE(GCPacketParser::GetInstance().ApplyEntryDamage(enemy, hero, 1, 5000, true));
            ASSERT_EQ(hero->GetHP(), 0);
            ASSERT_NE(hero->IsDead(), 0);
        }
        if (c.statScaled) {
            hero->SetStatScaleEnabled(1);
            BattleUnit::SetSubstitutePending(hero);
        }
        if (c.alreadyFallen) {
            hero->SetActionState(GPMoveObject::kDeadState);
        }
        PacketBuilder end = One(560, 18, 1, kTurnHeroUid);
        Send(end);
        EXPECT_EQ(PostedCount(730), c.falls) << c.name;
        EXPECT_EQ(PostedCount(441), c.homes) << c.name;
        EXPECT_EQ(game->GetGameType(), c.stateCode) << c.name;
        EXPECT_EQ(hero->GetPendingDamage(), 0u) << c.name;
        EXPECT_EQ(BattleUnit::GetSubstitutePending(hero), 0) << c.name;
        if (c.homes == 1) {
            EXPECT_EQ(TurnU32(*LastPosted(441), 18), 6u);
        }
        if (c.dead || c.felledByEntry) {
            EXPECT_EQ(GCClientManager::GetInstance().GetActionDeadline(), 5600u) << c.name;
        }
        user->GetCurrentDeck()->RemoveHero(1);
    }
}

TEST_F(BattleTurnHandlersTest, BlockedActionsFollowTheirReason) {
    Observe({400, 730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    user->GetCurrentDeck()->SetHero(1, hero);
    struct Case {
        uint32_t reason;
        uint32_t periodic;
        int ticks;
        int falls;
        uint32_t stateCode;
    };
    for (const Case& c :
         {Case{9, 0, 0, 0, 0}, Case{9, 5, 1, 0, 0}, Case{3, 0, 1, 0, 0}, Case{12, 0, 1, 0, 0},
          Case{10, 0, 0, 0, 11}, Case{14, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0}, Case{13, 0, 1, 1, 0}}) {
        TurnPosted().clear();
        game->SetGameType(0);
        hero->SetActionState(GPMoveObject::kIdleState);
        hero->SetHP(100);
        PacketBuilder p = One(570, 26, 1, kTurnHeroUid);
        p.U32(18, c.periodic).U32(22, c.reason);
        Send(p);
        EXPECT_EQ(PostedCount(400), c.ticks) << c.reason;
        EXPECT_EQ(PostedCount(730), c.falls) << c.reason;
        EXPECT_EQ(game->GetGameType(), c.stateCode) << c.reason;
    }
    // Without a unit only reason 14 says the field is empty.
    game->SetGameType(0);
    PacketBuilder none = One(570, 26, 2, 77);
    none.U32(22, 14);
    Send(none);
    EXPECT_EQ(game->GetGameType(), 11u);
}

TEST_F(BattleTurnHandlersTest, SkillButtonAnswersRefusalCodesOrReserves) {
    Observe({581, 582});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    struct Case {
        const char* name;
        uint32_t stateCode;
        std::vector<int> kinds;
        bool fallen;
        uint32_t skill;
        int code; // 0: accepted, -1: nothing posted
    };
    for (const Case& c :
         {Case{"no battle", 0, {}, false, kTurnSkill, 1}, Case{"fallen", 1, {}, true, kTurnSkill, 2},
          Case{"kind 9", 1, {9}, false, kTurnSkill, 3},
          Case{"kinds 10 and 12", 1, {12, 10}, false, kTurnSkill, 4},
          Case{"kind 13", 1, {13}, false, kTurnSkill, 7}, Case{"kind 17", 1, {17}, false, kTurnSkill, 8},
          Case{"accepted", 1, {}, false, kTurnSkill, 0}, Case{"no hit data", 1, {}, false, 555, -1}}) {
        TurnPosted().clear();
        game->SetGameType(c.stateCode);
        hero->ResetAbnormalState();
        for (int k : c.kinds) {
            hero->IncAbnormalCount(k);
        }
        hero->SetActionState(c.fallen ? GPMoveObject::kDeadState : GPMoveObject::kIdleState);
        PacketBuilder p(580, 18);
        p.U64(6, kTurnHeroUid).U32(14, c.skill);
        Send(p);
        if (c.code > 0) {
            ASSERT_EQ(PostedCount(582), 1) << c.name;
            EXPECT_EQ(TurnU32(*LastPosted(582), 6), static_cast<uint32_t>(c.code)) << c.name;
        } else {
            EXPECT_EQ(PostedCount(582), 0) << c.name;
            EXPECT_EQ(PostedCount(581), c.code == 0 ? 1 : 0) << c.name;
        }
    }
}

// The refused skill's tooltip (local packet 582) is seen on the battle HUD in the tooltip tests.
TEST_F(BattleTurnHandlersTest, OnlyAnActiveSkillOfTheHerosTemplateIsReserved) {
    Observe({});
    Hero(kTurnHeroUid, kTurnMelee);
    for (uint32_t skill : {kTurnSkill, 555u}) {
        PacketBuilder p(581, 18);
        p.U64(6, kTurnHeroUid).U32(14, skill);
        Send(p);
    }
    EXPECT_EQ(game->GetReservedSkillCount(), 1);
    EXPECT_EQ(game->GetFirstReservedSkillSlot(), static_cast<int32_t>(kTurnSkill));
}

TEST_F(BattleTurnHandlersTest, SkillResultWithoutEntriesStillPrepares) {
    Observe({});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    Unit(kTurnUnitUid, kTurnMelee);
    PacketBuilder empty(610, 3111);
    empty.U32(6, 1).U64(10, kTurnHeroUid).U32(18, kTurnSkill);
    Send(empty);
    EXPECT_EQ(hero->GetActionState(), 10u);
    EXPECT_EQ(hero->GetRunningSkillSlot(), 1u);
    EXPECT_TRUE(m_play->Saw("prepare 1 slot 1 targets 0 noApproach 1"));
    EXPECT_EQ(game->GetSkillEffectCount(), 0);
    EXPECT_TRUE(m_play->Saw("skill name " + std::to_string(kTurnSkill)));

    // Two entries on the same target: stored, the target once in the list, its fall flag taken.
    PacketBuilder two(610, 3111);
    two.U32(6, 1).U64(10, kTurnHeroUid).U32(18, kTurnSkill).U32(30, 2);
    for (size_t i = 0; i < 2; ++i) {
        const size_t at = 34 + 41 * i;
        two.U32(at, 2).U64(at + 4, kTurnUnitUid).U8(at + 12, 1).U32(at + 13, 10).U8(at + 21, 1);
    }
    Send(two);
    EXPECT_EQ(game->GetSkillEffectCount(), 2);
    EXPECT_TRUE(m_play->Saw("prepare 1 slot 1 targets 1 noApproach 1"));
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(kTurnUnitUid, true)->IsDead(), 1);
}

TEST_F(BattleTurnHandlersTest, ProjectileOfAReleasedSerialDoesNothing) {
    Observe({490});
    Hero(kTurnHeroUid, kTurnMelee);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
    PacketBuilder p = Pair(470, 65, 1, kTurnHeroUid, 2, kTurnUnitUid);
    p.U8(30, 1).U32(31, 100).U32(59, 12345);
    Send(p);
    EXPECT_EQ(unit->GetHP(), 300);
    EXPECT_EQ(PostedCount(490), 0);
}

TEST_F(BattleTurnHandlersTest, FallAndRevivalWithHalfTheMaxHPOnce) {
    Observe({700, 750});
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 301);
    user->GetEnemyDeck()->SetHero(1, unit);
    unit->SetReviveHPPercent(50);
    unit->SetHP(0);
    unit->SetActionState(GPMoveObject::kDeadState);
    for (int round = 0; round < 2; ++round) {
        EndFall(unit);
    }
    EXPECT_EQ(unit->GetReviveCount(), 1);
    EXPECT_EQ(unit->GetUnitFlag(), 1);

    // Back in the battle: its skills are armed to 5.6 s and reported in one 700.
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    user->GetCurrentDeck()->SetHero(1, hero);
    hero->GetSkillCoolTime()->GetEntry(0)->Set(kTurnSkill, 0);
    // Ready later than 10.6 s from now: kept.
    hero->GetSkillCoolTime()->GetEntry(1)->Set(101, 20000);
    hero->SetDead(1);
    GCClientManager::GetInstance().SetGameTimeMs(2000);
    TurnPosted().clear();
    // 750 is observed above, so its handler is called here directly.
    PacketBuilder back = One(750, 18, 1, kTurnHeroUid);
    GCPacketParser::OnPacket750(GPPacketView(back.Bytes().data(), back.Bytes().size()));
    GCPacketParser::GetInstance().DispatchQueued();
    ASSERT_EQ(PostedCount(700), 1);
    EXPECT_EQ(TurnU32(*LastPosted(700), 6), 1u);
    EXPECT_EQ(TurnU32(*LastPosted(700), 22), 5600u);
    EXPECT_EQ(hero->IsDead(), 0);
    EXPECT_EQ(hero->GetHeroState(), 1);
    EXPECT_EQ(game->GetHeroReviveCount(), 1u);
    // The count is the report word the battle-result requests send.
    EXPECT_EQ(game->GetReportWord(GCGame::kHeroReviveCountWord), 1u);
    EXPECT_TRUE(m_play->Saw("revive 1"));
}

// A hero felled by an enemy's blow runs its own fall skill; the end of its fall animation lands the skill's
// revive, and back in the battle the hero is what that revive effect makes it: in its other form (464),
// with a stand-in beside it (468), kept at 1 HP with the survive mark (203 with one HP), or just standing
// again (202). A substitute end still pending on the hero stays for the turn end.
TEST_F(BattleTurnHandlersTest, ARevivedHeroComesBackAsItsFallSkillsEffectSays) {
    Observe({700});
    struct Case {
        const char* name;
        uint32_t hero;
        uint32_t module;    // its fall skill's module
        int effectKind;     // the revive effect of that module
        uint32_t form;      // the template it stands in once back
        bool substitute;    // a stand-in takes the next slot
        bool surviveMark;   // effect 543 kept under the survive key
        bool substituteEnd; // its earlier kind-30 effect ended just before the fall
        int32_t hp;
    };
    const Case cases[] = {
        {"464: transformed", kTurnFaller464, 920, 464, kTurnFallerForm, false, false, false, 500},
        {"468: substitutes", kTurnFaller468, 921, 468, kTurnFaller468, true, false, false, 500},
        {"203 at 1 HP: survive mark", kTurnFaller203, 922, 203, kTurnFaller203, false, true, false, 1},
        {"202: nothing more", kTurnFaller202, 923, 202, kTurnFaller202, false, false, true, 500},
    };
    const std::string surviveMark = "effect 1 " + std::to_string(0x7FFFFFF4) + " 543";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(NextCase());
        game->Reset();
        user->ClearAllySlots();
        ASSERT_NO_FATAL_FAILURE(LineUp({.templateID = c.hero, .hp = 1000, .triggerSkills = true},
                                       {.templateID = kTurnMelee, .hp = 300, .attack = 5000}));
        ASSERT_EQ(m_hero->GetTriggerSkillSlot(2), 1);
        if (c.substituteEnd) {
            // Its substitute effect (468) ends: the turn end is to send the stand-ins away.
            PacketBuilder ended(710, 2200);
            ended.U32(6, 1).U64(10, kTurnHeroUid).U32(18, 1).U32(22, 921).U32(26, 468);
            Send(ended);
            ASSERT_EQ(BattleUnit::GetSubstitutePending(m_hero), 1);
        }

        // The enemy's blow fells the hero: its fall skill runs and keeps its hit for the fall's end.
        ASSERT_NO_FATAL_FAILURE(RunTurnOf(m_enemy));
        ASSERT_EQ(m_hero->IsDead(), 1);
        ASSERT_GE(m_hero->GetSkillEffectCount(1), 1) << "the fall skill's hit waits for the fall's end";
        ASSERT_EQ(m_hero->GetBattleFlag6(), 1)
            << "the death trigger's mark is set before the fall skill runs";
        PacketBuilder fell(730, 26);
        fell.U32(6, 1).U64(10, kTurnHeroUid);
        Send(fell);
        // The end of the fall animation lands the revive, whose return runs at once from the queue.
        EndFall(m_hero);

        EXPECT_TRUE(m_play->Saw("revive 1"));
        EXPECT_EQ(m_hero->GetBattleFlag6(), 0) << "the fall skill's own hits spent the death trigger's mark";
        EXPECT_EQ(m_hero->IsDead(), 0);
        EXPECT_EQ(m_hero->GetHP(), c.hp);
        EXPECT_EQ(m_hero->GetTemplateID(), c.form);
        EXPECT_EQ(m_play->Saw("form 1 " + std::to_string(kTurnFallerForm)), c.form == kTurnFallerForm);
        const GPMoveObject* beside = user->GetCurrentDeck()->GetHero(1);
        EXPECT_EQ(beside != nullptr && beside->GetUID() == 0x7FFFFFFFFFFFFF01ull, c.substitute);
        EXPECT_EQ(beside != nullptr && beside->GetTemplateID() == kTurnFallerForm, c.substitute);
        EXPECT_EQ(m_play->Saw("add " + std::to_string(0x7FFFFFFFFFFFFF01ull)), c.substitute);
        EXPECT_EQ(m_play->Saw(surviveMark), c.surviveMark);
        EXPECT_EQ(BattleUnit::IsTransformOnRevive(m_hero), 0) << "the revived flag is spent";
        EXPECT_EQ(BattleUnit::GetSubstitutePending(m_hero), c.substituteEnd ? 1 : 0)
            << "the revival mark is the turn end's";

        if (c.effectKind == 464) {
            // The end of the effect brings back the hero's own form.
            PacketBuilder ended(710, 2200);
            ended.U32(6, 1).U64(10, kTurnHeroUid).U32(18, 1).U32(22, c.module).U32(26, 464);
            Send(ended);
            EXPECT_EQ(m_hero->GetTemplateID(), kTurnFaller464);
            EXPECT_TRUE(m_play->Saw("form 1 " + std::to_string(kTurnFaller464)));
        }
        if (c.substitute) {
            // The stand-in leaves with its character before the pools are made anew.
            GCPacketParser::GetInstance().RestoreSubstitutedUnits(user, game, m_hero);
            EXPECT_EQ(user->GetCurrentDeck()->GetHero(1), nullptr);
        }
    }
}

// A hero felled by the damage its own blow sends back (the target reflects it all) falls at the end of its
// action, comes back through its item's revive and then takes the countdown an enemy's skill lays on it: the
// fall by the reflected blow leaves no mark that turns the first countdown away.
TEST_F(BattleTurnHandlersTest, AHeroFelledByItsReflectedBlowAndRevivedTakesTheFirstCountdownLaidOnIt) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnMelee, .hp = 1000, .attack = 1000, .revives = true},
               {.templateID = kTurnBomber, .hp = 100000, .attack = 5000, .reflects = true}));

    // The hero's turn: its blow of 1200 comes back whole, which is more than the hero's HP.
    ASSERT_NO_FATAL_FAILURE(RunTurnOf(m_hero));
    ASSERT_EQ(m_hero->IsDead(), 1) << "the decided attack marks the attacker's fall";
    PacketBuilder blow = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
    Send(blow);
    ASSERT_EQ(m_hero->GetHP(), 0) << "the reflected damage took the hero's last HP";
    ASSERT_NE(m_hero->IsFallPending(), 0) << "the blow sent back leaves its fall to be shown";
    m_play->calls.clear();
    PacketBuilder end = One(480, 18, 1, kTurnHeroUid);
    Send(end);
    ASSERT_TRUE(m_play->Saw("dead 1")) << "the end of the action shows the fall";
    ASSERT_NO_FATAL_FAILURE(EndFallAndRevive(m_hero, 500));
    EXPECT_EQ(m_hero->IsFallPending(), 0) << "its fall was shown: no fall is left to show for it";

    // The enemy's skill lays its countdown on the revived hero; its hit lands it.
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnCountdown));
    ExpectCountdownOn(m_hero, "the countdown is on the hero");
}

// A hero struck down by an enemy's skill falls, comes back through its item's revive and then takes the
// countdown the same enemy lays on it with its next skill: the kill of the skill that felled it is not a kill
// of the later skill.
TEST_F(BattleTurnHandlersTest, AHeroFelledByAnEnemySkillAndRevivedTakesTheFirstCountdownLaidOnIt) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnMelee, .hp = 1000, .revives = true}, kTurnToughBomber));

    // The enemy's strike (5,940) is more than the hero's 1,000 HP.
    m_play->calls.clear();
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_EQ(m_hero->GetHP(), 0);
    ASSERT_TRUE(m_play->Saw("dead 1")) << "the strike felled the hero";
    ASSERT_NO_FATAL_FAILURE(EndFallAndRevive(m_hero, 500));
    EndSkill(m_enemy);

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnCountdown));
    ExpectCountdownOn(m_hero, "the countdown is on the hero");
}

// An enemy whose strike the hero sends back whole dies of it, falls at the end of its skill, comes back
// through its item's revive and lays its next skill's countdown on the hero: its death by reflection was
// the earlier skill's.
TEST_F(BattleTurnHandlersTest, ACasterKilledByReflectionAndRevivedLaysItsOwnNextCountdown) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(LineUp({.templateID = kTurnMelee, .hp = 100000, .attack = 5000, .reflects = true},
                                   {.templateID = kTurnBomber, .hp = 300, .attack = 1000, .revives = true}));

    // The strike of 1,188 comes back whole on the enemy's 300 HP; the hero keeps all but 1.
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_EQ(m_hero->GetHP(), 99999);
    ASSERT_EQ(m_enemy->GetHP(), 0) << "the reflected damage took the enemy's last HP";
    m_play->calls.clear();
    EndSkill(m_enemy);
    ASSERT_TRUE(m_play->Saw("dead 21")) << "the end of the skill shows the enemy's fall";
    ASSERT_NO_FATAL_FAILURE(EndFallAndRevive(m_enemy, 150));

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnCountdown));
    ExpectCountdownOn(m_hero, "the revived enemy's countdown is on the hero");
}

// A skill that strikes and then lays a countdown lays it on a target its strike left standing, and not on
// one its strike killed, also when that kill set off the target's own fall skill in between.
TEST_F(BattleTurnHandlersTest, ASkillLaysNoCountdownOnTheTargetItsPrecedingHitKilled) {
    Observe({600, 700});
    struct Case {
        uint32_t form;
        int32_t hp;
        bool killed;
    };
    for (const Case& c :
         {Case{kTurnMelee, 100000, false}, Case{kTurnMelee, 1000, true}, Case{kTurnFaller202, 1000, true}}) {
        ASSERT_NO_FATAL_FAILURE(NextCase());
        ASSERT_NO_FATAL_FAILURE(LineUp(
            {.templateID = c.form, .hp = c.hp, .triggerSkills = c.form != kTurnMelee}, kTurnToughBomber));

        ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrikeAndCountdown));
        EXPECT_EQ(PostedCount(600), c.form != kTurnMelee ? 1 : 0) << "the fall skill ran inside the strike";
        EXPECT_EQ(m_hero->GetHP(), c.killed ? 0 : c.hp - 5940);
        EXPECT_EQ(m_play->Saw("dead 1"), c.killed);
        EXPECT_EQ(m_hero->GetAbnormalCount(7), c.killed ? 0 : 1) << c.hp;
        EXPECT_EQ(m_hero->GetAbnormalKind7Charges(), c.killed ? 0 : kTurnCountdownLength) << c.hp;
        EndSkill(m_enemy);
    }
}

// A countdown struck at once on a target immune to it adds the damage of the caster's earlier hits in the
// same skill only: the strike of the caster's previous skill, already shown in the target's HP, does not
// count again and fell the target.
TEST_F(BattleTurnHandlersTest, ACountdownStruckOnAnImmuneTargetCountsNoDamageOfTheCastersEarlierSkill) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnMelee, .hp = 15000, .immune = true}, kTurnToughBomber));

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_EQ(m_hero->GetHP(), 15000 - 5940);
    EndSkill(m_enemy);

    // The countdown's strike: 5,000 x 100 / 100.5 = 4,975, which leaves the hero 4,085 HP. Counting the
    // earlier skill's 5,940 again would have it fall.
    m_play->calls.clear();
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnCountdown));
    EXPECT_EQ(m_hero->GetAbnormalCount(7), 0) << "an immune target takes no countdown";
    EXPECT_EQ(m_hero->GetHP(), 15000 - 5940 - 4975);
    EXPECT_EQ(m_hero->IsDead(), 0);
    EXPECT_FALSE(m_play->Saw("dead 1"));
}

// An enemy whose kill answer lays a countdown on every hero strikes one hero dead. The answer is a skill of
// its own: the immune hero beside takes the countdown's strike of 4,975 (5,000 x 100 / 100.5) on its
// 8,000 HP, and is not also charged the 5,940 of the strike that set the answer off, which would fell it.
TEST_F(BattleTurnHandlersTest, AKillAnswersCountdownChargesAnImmuneHeroOnlyItsOwnStrike) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(LineUp(
        {{.templateID = kTurnMelee, .hp = 1000}, {.templateID = kTurnMelee, .hp = 8000, .immune = true}},
        {.templateID = kTurnAnswerer, .hp = 100000, .attack = 5000, .triggerSkills = true}));
    GCHero* immune = m_heroes[1];

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_EQ(m_hero->GetHP(), 0) << "the strike felled the first hero";
    EXPECT_EQ(immune->GetAbnormalCount(7), 0) << "an immune hero takes no countdown";
    EXPECT_EQ(immune->GetHP(), 8000 - 4975);
    EXPECT_EQ(immune->IsDead(), 0);
    EXPECT_FALSE(m_play->Saw("dead 2"));
}

// An enemy whose fall skill lays a countdown on every hero dies of its strike, which the hero it struck sends
// back whole. The fall skill is a skill of its own: its countdown lands on the hero that killed it, the first
// it targets, as on the other one, once the end of its fall lands the skill's hits.
TEST_F(BattleTurnHandlersTest, AFallSkillLaysItsCountdownOnTheHeroWhoseReflectionFelledItsCaster) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({{.templateID = kTurnMelee, .hp = 100000, .attack = 5000, .reflects = true},
                {.templateID = kTurnMelee, .hp = 100000}},
               {.templateID = kTurnFallBomber, .hp = 300, .attack = 1000, .triggerSkills = true}));

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_EQ(m_hero->GetHP(), 99999) << "the strike of 1,188 came back whole";
    ASSERT_EQ(m_enemy->GetHP(), 0);
    m_play->calls.clear();
    EndSkill(m_enemy);
    ASSERT_TRUE(m_play->Saw("dead 21"));
    EndFall(m_enemy);
    ExpectCountdownOn(m_heroes[0], "the countdown is on the hero whose reflection felled the caster");
    ExpectCountdownOn(m_heroes[1], "the countdown is on the other hero");
}

// An enemy whose blow rolled its intelligence (battle flag 11) falls in that action, to the blow sent back
// whole, and comes back through its item's revive. The roll was that action's: its next strike, a skill of
// target mode 17 that rolls none, deals 1,188 and not the 1,544 of a hit with the intelligence bonus.
TEST_F(BattleTurnHandlersTest,
       AnEnemyRevivedAfterFallingInItsActionStrikesWithoutThatActionsIntelligenceRoll) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({{.templateID = kTurnMelee, .hp = 100000, .attack = 5000, .reflects = true},
                {.templateID = kTurnMelee, .hp = 100000, .attack = 6000}},
               {.templateID = kTurnBomber, .hp = 300, .attack = 1000, .revives = true, .smart = true}));

    ASSERT_NO_FATAL_FAILURE(RunTurnOf(m_enemy));
    ASSERT_EQ(m_enemy->IsDead(), 1) << "the decided attack marks the attacker's fall";
    PacketBuilder blow = Pair(460, 30, 2, kTurnUnitUid, 1, kTurnHeroUid);
    Send(blow);
    ASSERT_EQ(m_enemy->GetHP(), 0) << "the blow came back whole";
    m_play->calls.clear();
    PacketBuilder end = One(480, 18, 2, kTurnUnitUid);
    Send(end);
    ASSERT_TRUE(m_play->Saw("dead 21")) << "the end of the action shows the fall";
    ASSERT_NO_FATAL_FAILURE(EndFallAndRevive(m_enemy, 150));

    // The strike goes to the hero of the highest attack, which does not send it back.
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnTopStrike));
    EXPECT_EQ(m_heroes[1]->GetHP(), 100000 - 1188);
}

// An enemy whose kill answer lays a countdown on every hero strikes the heroes down one by one. Its answer to
// the first death leaves a countdown ticking on the others; its answer to the second is a second countdown on
// each, which sets the ticking one off at once. That hero's death sets off no answer of the answer being run,
// and every death runs its consequences once: each hero falls once, and the battle ends once, lost.
TEST_F(BattleTurnHandlersTest, ASecondCountdownOfAKillAnswerSetsItsTargetOffOnceAndTheBattleEnds) {
    Observe({700, 790});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({{.templateID = kTurnMelee, .hp = 1000},
                {.templateID = kTurnMelee, .hp = 1000},
                {.templateID = kTurnMelee, .hp = 100000}},
               {.templateID = kTurnAnswerer, .hp = 100000, .attack = 5000, .triggerSkills = true}));
    game->SetStageID(1);
    game->SetGameType(11);
    GCClientManager& clients = GCClientManager::GetInstance();

    // The first strike fells the first hero; the answer lays its countdown on the two others.
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    ASSERT_TRUE(m_play->Saw("dead 1"));
    EndSkill(m_enemy);
    EndFall(m_heroes[0]);
    for (GCHero* other : {m_heroes[1], m_heroes[2]}) {
        ExpectCountdownOn(other, "the first answer's countdown ticks");
    }

    // The second strike fells the second hero; the answer's second countdown sets the third off.
    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    EndSkill(m_enemy);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_play->Times("dead " + std::to_string(i + 1)), 1) << "hero " << i + 1 << " falls once";
        EXPECT_EQ(m_heroes[i]->GetActionState(), GPMoveObject::kDeadState);
        EndFall(m_heroes[i]);
    }
    ASSERT_TRUE(user->GetCurrentDeck()->IsDefeated());

    // The battle's frames: the falls have played, the turn check finds the party down and says so once.
    for (uint32_t frame = 0; frame < 10; ++frame) {
        clients.SetGameTimeMs(10000 + 1000 * frame);
        clients.UpdateBattleSync(10000 + 1000 * frame);
        GCPacketParser::GetInstance().DispatchQueued();
    }
    EXPECT_EQ(PostedCount(790), 1);
}

// A hero whose kill answer lays a countdown on every enemy strikes an immune enemy dead. The answer's
// countdown strikes the enemy at once for more than its HP, which its HP does not show yet: a second report
// of the same death. The death's consequences run once: the kill counts once and the enemy falls once.
TEST_F(BattleTurnHandlersTest, AMonsterStruckDeadAndStruckAgainByTheKillAnswerCountsOneKill) {
    Observe({700});
    constexpr int kKillCountWord = 15;
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnAnswerer, .hp = 100000, .attack = 5000, .triggerSkills = true},
               {.templateID = kTurnMelee, .hp = 1000, .immune = true}));
    user->SetAutoBattle(1);

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_hero, kTurnStrike));
    EXPECT_EQ(m_enemy->GetHP(), 0);
    EXPECT_EQ(game->GetReportWord(kKillCountWord), 1u);
    EXPECT_EQ(m_play->Times("dead 21"), 1);
}

// A hero whose fall skill revives it is struck dead, comes back, and is struck dead again: its second life's
// death is a death of its own, whose consequences run again, so its fall skill runs at each death and brings
// it back each time.
TEST_F(BattleTurnHandlersTest, AHeroRevivedByItsFallSkillRunsItAgainAtItsNextDeath) {
    Observe({700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnFaller202, .hp = 1000, .triggerSkills = true}, kTurnToughBomber));

    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
        ASSERT_EQ(m_hero->GetHP(), 0);
        EXPECT_EQ(BattleUnit::GetSlotTriggerCount(m_hero, 1), death) << "the fall skill ran at this death";
        EndSkill(m_enemy);
        ASSERT_NO_FATAL_FAILURE(EndFallAndRevive(m_hero, 500));
    }
    EXPECT_EQ(m_play->Times("revive 1"), 2);
}

// A hero and an enemy that each answer a hit with a strike on the one that hit them. The enemy's strike sets
// off the hero's answer, whose hit sets off the enemy's; that hit would set off the hero's answer again, and
// so on without end: an answer does not run again inside its own run, so each answers once.
TEST_F(BattleTurnHandlersTest, TwoUnitsThatAnswerEveryHitAnswerEachOtherOnce) {
    Observe({600, 700});
    ASSERT_NO_FATAL_FAILURE(
        LineUp({.templateID = kTurnCounterer, .hp = 100000, .attack = 1000, .triggerSkills = true},
               {.templateID = kTurnCounterer, .hp = 100000, .attack = 1000, .triggerSkills = true}));

    ASSERT_NO_FATAL_FAILURE(CastAndHit(m_enemy, kTurnStrike));
    // The answers' records, the inner one first: the enemy's, run inside the hero's.
    std::vector<uint32_t> casters;
    for (const auto& p : TurnPosted()) {
        if (TurnIdOf(p) == 600) {
            casters.push_back(TurnU32(p, 6));
        }
    }
    EXPECT_EQ(casters, (std::vector<uint32_t>{2, 1}));
}

TEST_F(BattleTurnHandlersTest, BattleEndsTellThePlayWhichSideWon) {
    Observe({});
    struct Case {
        uint16_t id;
        size_t size;
        uint32_t side;
        uint8_t feedback;
        const char* expected;
        bool gaugesHidden;
    };
    for (const Case& c : {Case{760, 11, 2, 1, "end 011", true}, Case{760, 11, 1, 0, "end 100", true},
                          Case{770, 11, 1, 1, "end 101", false}, Case{780, 10, 7, 0, "end 011", false},
                          Case{781, 10, 1, 0, "lose 10", false}, Case{781, 10, 2, 0, "lose 01", false}}) {
        m_play->calls.clear();
        PacketBuilder p(c.id, c.size);
        p.U32(6, c.side);
        if (c.size == 11) {
            p.U8(10, c.feedback);
        }
        // 780 has no poster in the client: it can only come from the server.
        Send(p, c.id == 780 ? GCPacketSource::GameServer : GCPacketSource::Local);
        ASSERT_FALSE(m_play->calls.empty()) << c.id;
        EXPECT_EQ(m_play->calls.back(), c.expected) << c.id;
        EXPECT_EQ(m_play->Saw("gauges 0"), c.gaugesHidden) << c.id;
    }
}

TEST_F(BattleTurnHandlersTest, HPListAppliesFlaggedEntriesWithSignWidenedUids) {
    Observe({});
    GCUnitObject* negative = Unit(0xFFFFFFFFFFFFFFFEull, kTurnMelee, 300);
    GCUnitObject* skipped = Unit(5, kTurnMelee, 300);
    PacketBuilder p(800, 30);
    p.U32(6, 2);
    p.U8(10, 2).U32(11, static_cast<uint32_t>(-2)).U8(15, 1).U32(16, 42);
    p.U8(20, 2).U32(21, 5).U8(25, 0).U32(26, 43);
    Send(p, GCPacketSource::GameServer);
    EXPECT_EQ(negative->GetHP(), 42);
    EXPECT_EQ(skipped->GetHP(), 300);
}

TEST_F(BattleTurnHandlersTest, DeckAnswersMirrorEveryChange) {
    Observe({});
    GCHero* a = Hero(kTurnHeroUid, kTurnMelee);
    GCHero* b = Hero(2, kTurnMelee);
    GPDeck* deck = user->GetDeck(0);
    deck->SetHero(2, b);
    // A swap without hero B empties slot B.
    PacketBuilder swap(831, 32);
    swap.U8(6, 0).U32(7, 1).U64(11, kTurnHeroUid).U8(19, 1).U32(20, 2).U64(24, 777);
    Send(swap, GCPacketSource::GameServer);
    EXPECT_EQ(deck->GetHero(0), a);
    EXPECT_EQ(deck->GetHero(1), nullptr);

    // A whole deck with no hero empties all five slots.
    deck->SetHero(2, b);
    PacketBuilder none(854, 51);
    none.U8(6, 0).U32(7, 0);
    Send(none, GCPacketSource::GameServer);
    EXPECT_EQ(deck->GetHeroCount(), 0);

    // Equip: the replaced item leaves the inventory and the pool.
    GCItemPool& items = GCItemPool::GetInstance();
    GPItem* old = items.Acquire(true);
    old->SetUID(9001);
    old->SetTemplateID(kTurnItem);
    ASSERT_TRUE(items.Add(old, true));
    GPItem* fresh = items.Acquire(true);
    fresh->SetUID(9002);
    fresh->SetTemplateID(kTurnItem);
    ASSERT_TRUE(items.Add(fresh, true));
    ASSERT_TRUE(a->SetEquipItem(2, old));
    user->GetInventory()->AddItem(old);
    user->GetInventory()->AddItem(fresh);
    // The item's wear sound 12 is the leather armour's, played through the audio engine.
    m_data.Write("res/snd/item/wear_leatherarmor.wav", TestSupport::SilentWave(800));
    Game::Action::ResetSoundState();
    const int playing = Platform::AudioEngine::GetInstance().GetPlayingCount();
    PacketBuilder equip(881, 23);
    equip.U64(6, kTurnHeroUid).U64(14, 9002).U8(22, 2);
    Send(equip, GCPacketSource::GameServer);
    EXPECT_EQ(a->GetEquipItem(2), fresh);
    EXPECT_EQ(items.Find(9001, true), nullptr);
    EXPECT_EQ(user->GetInventory()->GetItemCount(), 0);
    EXPECT_EQ(Game::GameManager::GetInstance().GetSelectedEquipSlot(), 2);
    EXPECT_TRUE(Game::Action::IsSoundLoaded("/snd/item/wear_leatherarmor.wav"));
    EXPECT_EQ(Platform::AudioEngine::GetInstance().GetPlayingCount() - playing, 1);

    // Sort settings: the user's hero order and the inventory's item order, and the game manager's copies
    // of all three for the list views.
    PacketBuilder sort(861, 12);
    sort.U8(6, 1).U32(7, 6).U8(11, 2);
    Send(sort, GCPacketSource::GameServer);
    EXPECT_EQ(user->GetHeroSortOrder(), 1);
    EXPECT_EQ(user->GetHeroSortMode(), 6u);
    EXPECT_EQ(user->GetInventory()->GetSortOrder(), 2);
    const Game::GameManager& manager = Game::GameManager::GetInstance();
    EXPECT_EQ(manager.GetSavedHeroSortOrder(), 1);
    EXPECT_EQ(manager.GetSavedHeroSortKind(), 6u);
    EXPECT_EQ(manager.GetItemSortOrderValue(), 2);
}

TEST_F(BattleTurnHandlersTest, RefusedEquipInTheTutorialEndsTheStepAndReturnsToTheVillage) {
    Observe({391});
    struct Case {
        uint32_t step;
        int returns;
    };
    for (const Case& c : {Case{6, 1}, Case{5, 0}}) {
        TurnPosted().clear();
        Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
        tutorial.SetStep(c.step, 0);
        PacketBuilder p(882, 10);
        p.U32(6, 3);
        Send(p, GCPacketSource::GameServer);
        ASSERT_EQ(PostedCount(391), c.returns) << c.step;
        if (c.returns == 1) {
            EXPECT_EQ(TurnU32(*LastPosted(391), 6), 1u);
        }
        tutorial.Reset();
    }
}

TEST_F(BattleTurnHandlersTest, EndedHoldKeepsThePoseWhileAnotherHoldRemains) {
    Observe({});
    for (bool second : {true, false}) {
        GCUnitObjectPool::ResetInstance();
        ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee);
        const GPMDBManager& master = GPMDBManager::GetInstance();
        unit->AddAbnormal(master.FindSkillModule(901), 41);
        if (second) {
            unit->AddAbnormal(master.FindSkillModule(902), 42);
        }
        m_play->calls.clear();
        PacketBuilder p = One(710, 2200, 2, kTurnUnitUid);
        p.U32(18, 1).U32(22, 901).U32(26, 153).U8(42, 1);
        Send(p);
        EXPECT_EQ(m_play->Saw("stun end 21"), !second) << second;
        EXPECT_TRUE(m_play->Saw("remove 21 41")) << second;
        EXPECT_EQ(unit->GetAbnormalList().size(), second ? 1u : 0u);
    }
}

TEST_F(BattleTurnHandlersTest, OneHitSkillReactsAndAThreeHitSkillOnlyDamagesOnItsFirstHit) {
    Observe({730});
    struct Case {
        uint32_t skill;
        uint8_t trigger6;
    };
    for (const Case& c : {Case{kTurnSkill, 1}, Case{101, 0}}) {
        ASSERT_TRUE(FreshUnitPools());
        Hero(kTurnHeroUid, kTurnMelee);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
        unit->SetTriggerSkillSlot(6, 1);
        PacketBuilder result(610, 3111);
        result.U32(6, 1).U64(10, kTurnHeroUid).U32(18, c.skill).U32(30, 1);
        result.U32(34, 2).U64(38, kTurnUnitUid).U8(46, 1).U32(47, 25);
        Send(result);
        PacketBuilder hit = One(640, 30, 1, kTurnHeroUid);
        Send(hit);
        EXPECT_EQ(unit->GetHP(), 275) << c.skill;
        EXPECT_EQ(unit->GetTriggerFlag6(), c.trigger6) << c.skill;
    }
}

// The transform effect a skill's hit leaves on its caster waits for the skill's end: then the unit takes its
// transform form, and the effect's end brings back its own.
TEST_F(BattleTurnHandlersTest, AUnitUnderTheTransformEffectTakesItsFormWhenItsSkillEnds) {
    Observe({730});
    struct Case {
        uint32_t effect; // the hit entry's effect on the caster
        uint32_t formAtTheEnd;
    };
    for (const Case& c : {Case{467, kTurnShifted}, Case{0, kTurnShifter}}) {
        SCOPED_TRACE(c.effect);
        ASSERT_TRUE(FreshUnitPools());
        m_play->calls.clear();
        GCHero* hero = Hero(kTurnHeroUid, kTurnShifter);
        // The skill result: one entry on the caster itself, with the effect and its form flags (0, 1, 0).
        PacketBuilder result(610, 3111);
        result.U32(6, 1).U64(10, kTurnHeroUid).U32(18, kTurnSkill).U32(30, 1);
        result.U32(34, 1).U64(38, kTurnHeroUid).U32(56, c.effect).U32(64, 1);
        Send(result);
        PacketBuilder hit = One(640, 30, 1, kTurnHeroUid);
        Send(hit);
        EXPECT_EQ(hero->GetTemplateID(), kTurnShifter) << "the form waits for the end of the skill";
        EXPECT_EQ(hero->GetAbnormalCount(28), c.effect == 467 ? 1 : 0);
        PacketBuilder end = One(690, 18, 1, kTurnHeroUid);
        Send(end);
        EXPECT_EQ(hero->GetTemplateID(), c.formAtTheEnd);
        EXPECT_EQ(m_play->Saw("form 1 " + std::to_string(kTurnShifted)), c.effect != 0);
        // A second end changes nothing more.
        Send(end);
        EXPECT_EQ(hero->GetTemplateID(), c.formAtTheEnd);
        if (c.effect != 0) {
            GCPacketParser::RemoveAbnormalEffect(hero, static_cast<int>(c.effect), 0, 0);
            EXPECT_EQ(hero->GetTemplateID(), kTurnShifter) << "its own form back";
            EXPECT_EQ(hero->GetAbnormalCount(28), 0);
        }
    }
}

// The skill result names the skill its hits run; a triggered effect that lands on the caster in between
// does not change which hit data they look up.
TEST_F(BattleTurnHandlersTest, TheSkillResultsSkillIsTheOneItsHitsLookUp) {
    Observe({730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnMelee);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
    unit->SetTriggerSkillSlot(6, 1);
    PacketBuilder result(610, 3111);
    result.U32(6, 1).U64(10, kTurnHeroUid).U32(18, 101).U32(30, 1);
    result.U32(34, 2).U64(38, kTurnUnitUid).U8(46, 1).U32(47, 25);
    Send(result);
    EXPECT_EQ(hero->GetCurrentSkillID(), 101u);
    EXPECT_EQ(hero->GetSyncValue7(), 101u);
    EXPECT_TRUE(m_play->Saw("prepare 1 slot 2 targets 1 noApproach 1"));

    GPMoveObject* targets[5] = {hero};
    GPPacket600 reaction;
    GCSkillManager::GetInstance().ApplyTriggerEffect(
        user, game, unit, targets, GPMDBManager::GetInstance().FindSkillTemplate(kTurnReaction), &reaction,
        9903, 999, static_cast<int32_t>(kTurnReaction));
    ASSERT_EQ(reaction.GetEntryCount(), 1) << "the effect reached the caster";
    EXPECT_EQ(hero->GetCurrentSkillID(), 101u) << "the triggered effect is kept apart from the skill";

    PacketBuilder hit = One(640, 30, 1, kTurnHeroUid);
    Send(hit);
    EXPECT_EQ(unit->GetHP(), 275) << "the hit found the hit data of skill 101";
    EXPECT_EQ(unit->GetTriggerFlag6(), 0) << "the first of three hits is not the last";
}

TEST_F(BattleTurnHandlersTest, WipedOutSideReportsAFriendHelperOnlyOutsideTheTutorial) {
    Observe({});
    struct Case {
        bool tutorial;
        bool wildcardOfTheDay;
        uint8_t helperAfter;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
        Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
        if (c.tutorial) {
            tutorial.SetStep(2, 0);
        } else {
            tutorial.Reset();
        }
        game->SetWildCardState(1);
        game->SetUseTodayHero(c.wildcardOfTheDay ? 1 : 0);
        PacketBuilder p(790, 10);
        Send(p);
        EXPECT_EQ(game->GetWildCardState(), c.helperAfter) << c.tutorial << c.wildcardOfTheDay;
        tutorial.Reset();
    }
}

TEST_F(BattleTurnHandlersTest, WipedOutSideReportsTheHelperInEveryPlayMode) {
    Observe({});
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    ASSERT_NE(user, nullptr);
    // Modes 2, 3 and 8 run their hook after the play is told; the others run none.
    for (uint32_t mode : {0u, 2u, 3u, 7u, 8u}) {
        user->SetPlayMode(mode);
        game->SetWildCardState(1);
        game->SetUseTodayHero(0);
        PacketBuilder p(790, 10);
        Send(p);
        EXPECT_EQ(game->GetWildCardState(), 0) << mode;
        EXPECT_EQ(user->GetPlayMode(), mode);
    }
}

TEST_F(BattleTurnHandlersTest, LandingProjectileHitsReleasesItselfAndEndsTheAction) {
    Observe({490, 730});
    GCHero* hero = Hero(kTurnHeroUid, kTurnRanged);
    GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
    unit->SetTriggerSkillSlot(6, 1);
    hero->SetPendingHitKind(1);
    hero->SetPendingDamage(100);
    PacketBuilder shot = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
    Send(shot);
    GCProjectilePool& pool = GCProjectilePool::GetInstance();
    ASSERT_EQ(pool.GetMap().size(), 1u);
    const int32_t serial = pool.GetMap().begin()->second->GetID();
    PacketBuilder landed = Pair(470, 65, 1, kTurnHeroUid, 2, kTurnUnitUid);
    landed.U8(30, 1).U32(31, 100).U32(59, static_cast<uint32_t>(serial));
    Send(landed);
    EXPECT_EQ(unit->GetHP(), 200);
    EXPECT_EQ(unit->GetTriggerFlag6(), 1);
    EXPECT_EQ(pool.GetMap().size(), 0u);
    ASSERT_EQ(PostedCount(490), 1);
    EXPECT_EQ(TurnU32(*LastPosted(490), 6), 1u);
}

TEST_F(BattleTurnHandlersTest, TheLandingNoticeSaysWhetherTheHitSkipsTheReactions) {
    Observe({490, 730});
    struct Case {
        uint8_t skip;
        uint8_t trigger6;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        ASSERT_TRUE(FreshUnitPools());
        GCHero* hero = Hero(kTurnHeroUid, kTurnRanged);
        GCUnitObject* unit = Unit(kTurnUnitUid, kTurnMelee, 300);
        unit->SetTriggerSkillSlot(6, 1);
        hero->SetPendingHitKind(1);
        hero->SetPendingDamage(100);
        PacketBuilder shot = Pair(460, 30, 1, kTurnHeroUid, 2, kTurnUnitUid);
        Send(shot);
        GCProjectilePool& pool = GCProjectilePool::GetInstance();
        ASSERT_EQ(pool.GetMap().size(), 1u);
        const int32_t serial = pool.GetMap().begin()->second->GetID();
        PacketBuilder landed = Pair(470, 65, 1, kTurnHeroUid, 2, kTurnUnitUid);
        landed.U8(30, 1).U32(31, 100).U8(39, c.skip).U32(59, static_cast<uint32_t>(serial));
        Send(landed);
        EXPECT_EQ(unit->GetHP(), 200) << "the damage lands either way";
        EXPECT_EQ(unit->GetTriggerFlag6(), c.trigger6) << static_cast<int>(c.skip);
    }
}

TEST_F(BattleTurnHandlersTest, ReturnToTheVillageNeedsTheStageAndHandsOverALevelUp) {
    Observe({3558});
    struct Case {
        uint32_t stage;
        int16_t level;
        bool popup;
        int entered;
    };
    for (const Case& c : {Case{999, 4, false, 0}, Case{1, 4, true, 1}, Case{1, 3, false, 1}}) {
        TurnPosted().clear();
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetLevelUpPopupPending(false);
        manager.SetGameSpeed(2.0);
        GCClientManager::GetInstance().SetLevelUpFlag(1);
        user->SetLevel(c.level);
        user->SetPlayMode(2);
        user->SetCurrentDeckIndex(3);
        user->SetBattleDeckIndex(1);
        PacketBuilder p(391, 10);
        p.U32(6, c.stage);
        Send(p);
        EXPECT_EQ(PostedCount(3558), c.entered) << c.stage << " " << c.level;
        EXPECT_EQ(manager.IsLevelUpPopupPending(), c.popup) << c.level;
        EXPECT_EQ(GCClientManager::GetInstance().IsLevelUpPending(), c.entered == 0);
        EXPECT_EQ(user->GetPlayMode(), c.entered == 1 ? 1u : 2u);
        EXPECT_EQ(user->GetCurrentDeckIndex(), c.entered == 1 ? 1 : 3);
        EXPECT_DOUBLE_EQ(manager.GetGameSpeed(), c.entered == 1 ? 1.0 : 2.0);
    }
}
