// The battle itself, fuzzed from its master data. The input makes two decks of up to five units from a small
// vocabulary (fuzz/BattleFuzzInput.h: HP, attack, traits, and skills of any trigger kind, target rule and
// mode with modules of the battle's effect kinds), written as master data and read back through the game's
// loader. The battle then runs as the game runs it, with a play standing in for the characters: the turn
// tick (its skill phase and turn action), the handlers of every packet the battle posts, and the packets the
// characters' animations post (hits, the ends of attacks and skills, the ends of falls) and the return to
// idle, until a side has fallen (then the battle's end, 760) or the turn limit is reached. The battle's draws
// come from the input's bytes after the decks, then from a generator seeded by the input, so an input plays
// the same battle every time and every byte of it counts.
//
// A chain of triggers that runs deeper than kStackBound bytes of stack below the input's start is a finding:
// every draw and every call of the play checks it, so a chain without end stops there, long before it would
// overflow the stack. KELVARIN_BATTLE_DEPTH=1 reports the deepest stack each input reached and how its
// battle ended.
#include "fuzz/BattleFuzzInput.h"
#include "fuzz/FuzzSupport.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket460.h"
#include "Game/protocol/battle/GPPacket480.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/battle/GPPacket540.h"
#include "Game/protocol/battle/GPPacket550.h"
#include "Game/protocol/battle/GPPacket560.h"
#include "Game/protocol/battle/GPPacket620.h"
#include "Game/protocol/battle/GPPacket640.h"
#include "Game/protocol/battle/GPPacket650.h"
#include "Game/protocol/battle/GPPacket660.h"
#include "Game/protocol/battle/GPPacket670.h"
#include "Game/protocol/battle/GPPacket680.h"
#include "Game/protocol/battle/GPPacket690.h"
#include "Game/protocol/battle/GPPacket740.h"
#include "Game/protocol/battle/GPPacket760.h"
#include "Game/session/GCClientManager.h"
#include "devworld/MasterDataWriter.h"
#include "engine/core/ArrayOf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

namespace BattleFuzzTarget {

using namespace BattleFuzzInput;
using TestSupport::MasterDataWriter;

// Deeper than this below the input's start, a chain of triggers counts as one without end: the skill rules
// run a triggered slot at most once at a time (and at most 32 inside one another), so ten units of two
// skills nest at most twenty triggered skills; the deepest battle of a ten-minute corpus used 46 KB.
constexpr std::ptrdiff_t kStackBound = 1024 * 1024;
constexpr int kTurnLimit = 8;
// The turn ticks one battle may count, with those a blocked action's 570 posts inside a turn.
constexpr uint32_t kTickLimit = 32;
// The animation events one battle may play; a battle that keeps posting them ends there.
constexpr int kEventBudget = 1500;
constexpr uint64_t kHeroUID = 1;
constexpr uint64_t kUnitUID = 21;
constexpr uint32_t kTemplateBase = 600;
// The one projectile of the units that shoot.
constexpr uint32_t kProjectileID = 77;
constexpr uint32_t kStartMs = 5000;
constexpr uint32_t kTickMs = 1000;
constexpr uint32_t kReturnState = 6;
// Records of each pool: a side's five, its stand-ins and a helper.
constexpr int kPoolRecords = 2 * kUnitsPerSide + 2;

const char* g_stackTop = nullptr;
std::ptrdiff_t g_deepest = 0;

void CheckDepth() {
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    const std::ptrdiff_t depth = g_stackTop - here;
    if (depth > g_deepest) {
        g_deepest = depth;
    }
    if (depth > kStackBound) {
        std::fprintf(stderr, "battle fuzz: a chain of triggers runs %td bytes deep (bound %td)\n", depth,
                     kStackBound);
        std::abort();
    }
}

// One event of a character's animation: the packet it posts when it plays.
struct Event {
    uint16_t id;
    uint32_t type;
    uint64_t uid;
    uint32_t targetType;
    uint64_t targetUID;
};

// The characters: no models, only the packets their animations post, queued in the order they would play.
// Characters are found by (type, uid); their index is one more than where they stand in the list (0 is none).
class HeadlessPlay : public Game::BaseGamePlay {
public:
    void Clear() {
        m_actors.clear();
        events.clear();
    }
    int FindHeroObject(long long uid) override { return IndexOf(1, static_cast<uint64_t>(uid)); }
    int FindUnitObject(long long uid) override { return IndexOf(2, static_cast<uint64_t>(uid)); }
    void AddCharacter(GCUser*, GPMoveObject*, const Engine::Vector3<float>*) override {}
    void ReplaceCharacter(GCUser*, GPMoveObject*, int, bool, bool) override {}
    void AddUnitCharacter(GPMoveObject*, const Engine::Vector3<float>*) override {}
    void ReplaceUnitCharacter(GPMoveObject*, int, bool, bool) override {}
    // No character flies a projectile: the battle's projectile records land by the client manager's step.
    void OnCharacterProjectile(GCProjectile*, int, const Engine::Vector3<float>*) override {}
    void OnCharacterHit(int) override {}
    void OnCharacterMoveBegin(int index, int target, int kind) override {
        CheckDepth();
        if (kind == 0) {
            Queue(460, index, target);
            Queue(480, index, 0);
        } else {
            Critical(index, target);
        }
    }
    void OnCharacterCriticalAttackBegin(int index, int target, bool) override {
        CheckDepth();
        Critical(index, target);
    }
    void OnCharacterSkillPrepare(int index, int, const Engine::ArrayOf<int>& targets, bool, bool,
                                 bool) override {
        CheckDepth();
        const int target = targets.count > 0 ? targets[0u] : 0;
        if (target >= 1) {
            Queue(620, index, target);
        }
        const GPMoveObject* caster = UnitAt(index);
        const int hits = caster != nullptr ? HitsOf(caster) : 1;
        for (int k = 0; k < hits; ++k) {
            Queue(static_cast<uint16_t>(640 + 10 * k), index, 0);
        }
        Queue(690, index, 0);
    }
    void OnCharacterDead(int index, int) override {
        CheckDepth();
        Queue(740, index, 0);
    }
    void OnCharacterDamaged(int, int, int, int, bool, int) override { CheckDepth(); }
    void OnCharacterAddEffect(int, int, int, const Engine::Vector3<float>&, bool, int, float) override {
        CheckDepth();
    }

    std::deque<Event> events;

private:
    int IndexOf(uint32_t type, uint64_t uid) {
        for (size_t i = 0; i < m_actors.size(); ++i) {
            if (m_actors[i] == std::make_pair(type, uid)) {
                return static_cast<int>(i + 1);
            }
        }
        m_actors.emplace_back(type, uid);
        return static_cast<int>(m_actors.size());
    }
    static GPMoveObject* Find(uint32_t type, uint64_t uid) {
        return type == 1 ? static_cast<GPMoveObject*>(GCHeroPool::GetInstance().Find(uid, true))
                         : static_cast<GPMoveObject*>(GCUnitObjectPool::GetInstance().Find(uid, true));
    }
    const std::pair<uint32_t, uint64_t>* ActorAt(int index) const {
        return index >= 1 && static_cast<size_t>(index) <= m_actors.size() ? &m_actors[index - 1] : nullptr;
    }
    GPMoveObject* UnitAt(int index) const {
        const auto* actor = ActorAt(index);
        return actor != nullptr ? Find(actor->first, actor->second) : nullptr;
    }
    static int HitsOf(const GPMoveObject* caster) {
        const GPMDBManager& mdb = GPMDBManager::GetInstance();
        const GPMDBSkillHitData* hits =
            mdb.FindSkillHitData(caster->GetTemplateID(), static_cast<int32_t>(caster->GetCurrentSkillID()));
        return hits != nullptr && hits->GetHitCount() > 1 ? std::min(hits->GetHitCount(), 5) : 1;
    }
    void Critical(int index, int target) {
        Queue(540, index, target);
        const GPMoveObject* attacker = UnitAt(index);
        const GPMDBHeroTemplateS* hero =
            attacker != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(attacker->GetTemplateID())
                                : nullptr;
        if (hero != nullptr && BattleRecord::HasDoubleHit(hero)) {
            Queue(550, index, target);
        }
        Queue(560, index, 0);
    }
    void Queue(uint16_t id, int index, int target) {
        const auto* actor = ActorAt(index);
        if (actor == nullptr) {
            return;
        }
        Event e{id, actor->first, actor->second, 0, 0};
        if (const auto* aimed = ActorAt(target)) {
            e.targetType = aimed->first;
            e.targetUID = aimed->second;
        }
        events.push_back(e);
    }

    std::vector<std::pair<uint32_t, uint64_t>> m_actors;
};

HeadlessPlay* g_play = nullptr;

// What lives for the whole run: the user and the stage state, the packet buffers, the play.
void SetUpOnce() {
    static const bool ready = [] {
        FuzzSupport::UseTemporaryAppFolders();
        GCClientManager::GetInstance().CreateUser();
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.RegisterHandlers();
        parser.AllocateBuffers(Game::GameManager::kReceiveBufferCount);
        GCProjectilePool::GetInstance().Allocate(8);
        GCHeroPool::GetInstance().Allocate(kPoolRecords);
        GCUnitObjectPool::GetInstance().Allocate(kPoolRecords);
        Engine::PointerTo<HeadlessPlay> play;
        g_play = play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(7, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
        return true;
    }();
    (void)ready;
}

uint32_t TemplateOf(int side, int i) {
    return kTemplateBase + static_cast<uint32_t>(side * kUnitsPerSide + i);
}
uint32_t SkillOf(uint32_t templateID, int s) {
    return templateID * 10 + static_cast<uint32_t>(s);
}

// The effect record's second value, where its kind reads one.
uint32_t Value2Of(int16_t kind) {
    return kind == 464 ? 1 : kind == 468 ? 80 : 0;
}

// Heroes (section 5), skills (10), effects (11), modules (12) and hit data (13). An active skill's module
// links its effect; a triggered skill's module links an effect that names the effect it applies, with the
// repeat flag and the HP threshold.
std::vector<uint8_t> MasterDataOf(const Battle& b) {
    MasterDataWriter w;
    w.Add(14).U32(0, 1).U32(4, 0).I16(88, 1);
    w.Add(15).U32(0, kProjectileID);
    for (int side = 0; side < 2; ++side) {
        const std::vector<Unit>& units = side == 0 ? b.heroes : b.enemies;
        for (int i = 0; i < static_cast<int>(units.size()); ++i) {
            const Unit& u = units[i];
            const uint32_t templateID = TemplateOf(side, i);
            TestSupport::MasterDataRecord& hero = w.Add(5).U32(0, templateID).U32(4, u.group).U8(170, 1);
            // Transforms and stand-ins take the form of the next unit of the side.
            hero.U32(253, TemplateOf(side, (i + 1) % static_cast<int>(units.size())));
            if (u.twoBlowCritical) {
                hero.I16(243, 5);
            }
            if (u.ranged) {
                hero.U32(228, kProjectileID).U32(232, kProjectileID);
            }
            int active = 0;
            for (int s = 0; s < kSkillsPerUnit; ++s) {
                const Skill& k = u.skills[static_cast<size_t>(s)];
                if (k.modules.empty()) {
                    continue;
                }
                const uint32_t skillID = SkillOf(templateID, s);
                w.Add(10)
                    .U32(0, skillID)
                    .I16(84, k.rule)
                    .I16(86, k.trigger)
                    .I16(88, k.mode)
                    .U32(91, k.cooldownSeconds);
                if (k.trigger == 0) {
                    if (active < 2) {
                        hero.U32(269 + 4 * static_cast<size_t>(active), skillID);
                        ++active;
                    }
                    // One hit every ten frames, each an equal share of the damage.
                    TestSupport::MasterDataRecord& hits =
                        w.Add(13).U32(0, templateID).I32(4, static_cast<int32_t>(skillID));
                    for (int h = 0; h < k.hits; ++h) {
                        const size_t at = 4 * static_cast<size_t>(h);
                        hits.I32(26 + at, 10 * (h + 1)).I32(46 + at, 100);
                    }
                    hits.U32(66, static_cast<uint32_t>(100 * k.hits));
                } else {
                    hero.U32(257 + 4 * static_cast<size_t>(s), skillID);
                }
                for (size_t m = 0; m < k.modules.size(); ++m) {
                    const Module& mod = k.modules[m];
                    const uint32_t moduleID = skillID * 10 + static_cast<uint32_t>(m);
                    const uint32_t appliedID = moduleID * 10;
                    w.Add(11)
                        .U32(0, appliedID)
                        .I16(4, mod.kind)
                        .U32(6, mod.value1)
                        .U32(10, Value2Of(mod.kind));
                    uint32_t linkedID = appliedID;
                    if (k.trigger != 0) {
                        linkedID = appliedID + 1;
                        w.Add(11)
                            .U32(0, linkedID)
                            .U32(6, appliedID)
                            .U32(10, k.oncePerBattle ? 0 : 1)
                            .U32(14, k.hpThreshold);
                    }
                    w.Add(12)
                        .U32(0, moduleID)
                        .U32(4, skillID)
                        .U32(8, linkedID)
                        .I16(12, mod.moduleClass)
                        .U32(20, 100)
                        .I16(24, mod.duration);
                }
            }
        }
    }
    return w.Build();
}

GPMoveObject* Place(GCLocalUser* user, int side, int i, const Unit& u) {
    GPMoveObject* unit = nullptr;
    if (side == 0) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        if (hero == nullptr) {
            return nullptr;
        }
        hero->SetUID(kHeroUID + static_cast<uint64_t>(i));
        hero->SetType(1);
        if (!GCHeroPool::GetInstance().Add(hero, true)) {
            GCHeroPool::GetInstance().Release(hero, true);
            return nullptr;
        }
        user->AddHero(hero);
        unit = hero;
    } else {
        GCUnitObject* enemy = GCUnitObjectPool::GetInstance().Acquire(true);
        if (enemy == nullptr) {
            return nullptr;
        }
        enemy->SetUID(kUnitUID + static_cast<uint64_t>(i));
        enemy->SetType(2);
        if (!GCUnitObjectPool::GetInstance().Add(enemy, true)) {
            GCUnitObjectPool::GetInstance().Release(enemy, true);
            return nullptr;
        }
        unit = enemy;
    }
    const uint32_t templateID = TemplateOf(side, i);
    unit->SetTemplateID(templateID);
    unit->SetLevel(1);
    unit->SetBaseMaxHP(u.hp);
    unit->SetHP(u.hp);
    unit->SetBaseAttack(u.attack);
    unit->SetBaseDefence(u.defence);
    if (u.smart) {
        unit->SetBaseIntelligence(100);
    }
    if (u.critical) {
        unit->SetBaseCritical(50);
    }
    GPDeck* deck = side == 0 ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
    deck->SetHero(i + 1, unit);
    GCSkillManager::GetInstance().RegisterSkillTriggers(
        unit, GPMDBManager::GetInstance().FindHeroTemplate(templateID));
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (u.revives) {
        parser.ApplyItemOption(unit, 202, 50);
    }
    if (u.reflects) {
        parser.ApplyAbnormalEffect(unit, 102, 100, 0, 0);
    }
    if (u.immune) {
        parser.ApplyAbnormalEffect(unit, 109, 0, 0, 0);
    }
    if (u.countdownImmune) {
        parser.ApplyAbnormalEffect(unit, 113, 0, 0, 0);
    }
    int entry = 0;
    for (int s = 0; s < kSkillsPerUnit && entry < 2; ++s) {
        const Skill& k = u.skills[static_cast<size_t>(s)];
        if (!k.modules.empty() && k.trigger == 0) {
            // The first cast comes after a turn or two.
            unit->GetSkillCoolTime()->GetEntry(entry)->Set(SkillOf(templateID, s),
                                                           kStartMs + kTickMs * static_cast<uint32_t>(1 + s));
            ++entry;
        }
    }
    return unit;
}

// The turns of one battle. Each packet played is followed by what it posted and by the animations that
// follow from them, within the battle's budget of animation events.
class BattleRun {
public:
    explicit BattleRun(GCLocalUser* user) : m_user(user) {}

    template <class P> void Play(P& packet) {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.Dispatch(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
        parser.DispatchQueued();
        while (m_budget > 0) {
            --m_budget;
            if (!g_play->events.empty()) {
                const Event e = g_play->events.front();
                g_play->events.pop_front();
                PlayEvent(e);
            } else if (GCProjectilePool::GetInstance().GetMap().empty()) {
                break;
            } else {
                // Every unit stands at one place, so a projectile in flight lands at the next step.
                GCClientManager& clients = GCClientManager::GetInstance();
                clients.UpdateProjectileFlights(clients.GetGameTimeMs());
            }
            parser.DispatchQueued();
        }
    }

    void Run() {
        GCClientManager& clients = GCClientManager::GetInstance();
        uint32_t now = kStartMs;
        const GCGame* game = clients.GetStageState();
        for (int turn = 0; turn < kTurnLimit && m_budget > 0 && game->GetTurnCount() < kTickLimit; ++turn) {
            const bool heroesDown = m_user->GetCurrentDeck()->IsDefeated();
            if (heroesDown || m_user->GetEnemyDeck()->IsDefeated()) {
                GPPacket760 end;
                end.Set(heroesDown ? 2 : 1, 1);
                Play(end);
                return;
            }
            now += kTickMs;
            clients.SetGameTimeMs(now);
            GPPacket400 tick;
            Play(tick);
            // Who went home after its action stands idle again.
            for (GPDeck* deck : {static_cast<GPDeck*>(m_user->GetCurrentDeck()),
                                 static_cast<GPDeck*>(m_user->GetEnemyDeck())}) {
                for (int i = 0; i < GPDeck::kSlotCount; ++i) {
                    GPMoveObject* unit = deck->GetHero(i);
                    if (unit != nullptr && unit->GetActionState() == kReturnState) {
                        GPPacket510 idle;
                        idle.Set(unit->GetType(), unit->GetUID(), 0);
                        Play(idle);
                    }
                }
            }
        }
    }

private:
    void PlayEvent(const Event& e) {
        switch (e.id) {
        case 460:
            Pair<GPPacket460>(e);
            break;
        case 540:
            Pair<GPPacket540>(e);
            break;
        case 550:
            Pair<GPPacket550>(e);
            break;
        case 620: {
            GPPacket620 p;
            p.Set(e.type, e.uid, e.targetType, e.targetUID, 0);
            Dispatch(p);
            break;
        }
        case 640:
            Pair<GPPacket640>(e);
            break;
        case 650:
            Pair<GPPacket650>(e);
            break;
        case 660:
            Pair<GPPacket660>(e);
            break;
        case 670:
            Pair<GPPacket670>(e);
            break;
        case 680:
            Pair<GPPacket680>(e);
            break;
        case 480:
            One<GPPacket480>(e);
            break;
        case 560:
            One<GPPacket560>(e);
            break;
        case 690:
            One<GPPacket690>(e);
            break;
        case 740:
            One<GPPacket740>(e);
            break;
        default:
            break;
        }
    }
    template <class P> static void Pair(const Event& e) {
        P p;
        p.Set(e.type, e.uid, e.targetType, e.targetUID);
        Dispatch(p);
    }
    template <class P> static void One(const Event& e) {
        P p;
        p.Set(e.type, e.uid);
        Dispatch(p);
    }
    template <class P> static void Dispatch(P& p) {
        GCPacketParser::GetInstance().Dispatch(p.GetBytes(), p.GetSize(), GCPacketSource::Local);
    }

    GCLocalUser* m_user;
    int m_budget = kEventBudget;
};

// How the battle ended: each unit's HP, action state and dead flag, and the turns ticked.
void Report(GCLocalUser* user) {
    if (user == nullptr) {
        return;
    }
    std::fprintf(stderr, "battle fuzz: %u turns\n",
                 GCClientManager::GetInstance().GetStageState()->GetTurnCount());
    for (const GPDeck* deck : {static_cast<const GPDeck*>(user->GetCurrentDeck()),
                               static_cast<const GPDeck*>(user->GetEnemyDeck())}) {
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            if (const GPMoveObject* unit = deck->GetHero(i)) {
                std::fprintf(stderr, "  %u/%llu HP %d state %u dead %u\n", unit->GetType(),
                             static_cast<unsigned long long>(unit->GetUID()), unit->GetHP(),
                             unit->GetActionState(), unit->IsDead());
            }
        }
    }
}

// Every record of the pool back in its free list, reset, for the next battle; a pool short of records for
// one (a record the battle took and kept) starts anew.
template <class Pool> void ReleaseAll(Pool& pool) {
    std::vector<typename Pool::MapType::mapped_type> held;
    for (const auto& entry : pool.GetMap()) {
        held.push_back(entry.second);
    }
    for (auto* record : held) {
        pool.RemoveAndRelease(record, true);
    }
    if (pool.GetFreeCount() < kPoolRecords) {
        Pool::ResetInstance();
        Pool::GetInstance().Allocate(kPoolRecords);
    }
}

// Back to an empty battle: no units, nothing queued.
void TearDown(GCLocalUser* user) {
    GCPacketParser::GetInstance().DispatchQueued();
    g_play->Clear();
    user->Reset();
    GCClientManager::GetInstance().GetStageState()->Reset();
    ReleaseAll(GCHeroPool::GetInstance());
    ReleaseAll(GCUnitObjectPool::GetInstance());
    GCProjectilePool::ResetInstance();
    GCProjectilePool::GetInstance().Allocate(8);
    GCSkillManager::ResetInstance();
    GCRandom::SetSource(nullptr);
}

// The master data of the input: written and loaded anew only when the bytes it is made of differ from the
// last input's (most mutations change a unit's values, not the skills), so that the two decks' records are
// always those of the input.
bool LoadMasterData(const uint8_t* data, size_t size, const Battle& battle) {
    static std::vector<uint8_t> loadedFrom;
    static bool loaded = false;
    std::vector<uint8_t> from;
    const auto byte = [&](size_t at) -> uint8_t { return at < size ? data[at] : 0; };
    from.push_back(static_cast<uint8_t>(battle.heroes.size() << 4 | battle.enemies.size()));
    for (size_t unit = 0; unit < 2 * kUnitsPerSide; ++unit) {
        const size_t at = kHeaderSize + unit * kUnitSize;
        from.push_back(byte(at + 3) & 0x0C);
        for (size_t i = 4; i < kUnitSize; ++i) {
            from.push_back(byte(at + i));
        }
    }
    if (loaded && from == loadedFrom) {
        return true;
    }
    GPMDBManager& manager = GPMDBManager::GetInstance();
    manager.Clear();
    const std::vector<uint8_t> master = MasterDataOf(battle);
    loaded = manager.LoadFromMemory(master.data(), master.size());
    loadedFrom = std::move(from);
    return loaded;
}

} // namespace BattleFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleFuzzTarget;
    SetUpOnce();
    g_stackTop = static_cast<const char*>(__builtin_frame_address(0));
    const BattleFuzzInput::Battle battle = BattleFuzzInput::Decode(data, size);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (LoadMasterData(data, size, battle) && user != nullptr) {
        // The draws: the input's own, then a generator of its seed; every draw also checks how deep the
        // battle runs.
        size_t next = kInputSize;
        uint64_t state = 0x9E3779B97F4A7C15ULL ^ battle.seed;
        GCRandom::SetSource([data, size, next, state]() mutable {
            CheckDepth();
            if (next + 2 <= size) {
                const int draw = data[next] | data[next + 1] << 8;
                next += 2;
                return draw;
            }
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return static_cast<int>(state >> 33);
        });
        GCClientManager::GetInstance().SetGameTimeMs(kStartMs);
        user->SetAutoBattle(1);
        if (battle.turnTrigger) {
            user->SetSkillLogicFlags(GCLocalUser::kAllSkillLogic);
        }
        user->GetCurrentDeck()->SetFormation(1);
        user->GetEnemyDeck()->SetFormation(1);
        for (int side = 0; side < 2; ++side) {
            const std::vector<Unit>& units = side == 0 ? battle.heroes : battle.enemies;
            for (int i = 0; i < static_cast<int>(units.size()); ++i) {
                Place(user, side, i, units[static_cast<size_t>(i)]);
            }
        }
        game->SetStageID(1);
        game->BuildTurnOrder(user->GetCurrentDeck(), user->GetEnemyDeck());
        GCPacketParser::FireBattleStartTriggers(user, game);
        GCPacketParser::GetInstance().DispatchQueued();
        BattleRun(user).Run();
    }
    if (std::getenv("KELVARIN_BATTLE_DEPTH") != nullptr) {
        std::fprintf(stderr, "battle fuzz: deepest %td bytes\n", g_deepest);
        Report(user);
    }
    TearDown(user);
    return 0;
}
