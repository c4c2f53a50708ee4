/*
 * Decides which triggered skills run in a battle, routes skill modules to their rules by effect
 * kind and works through a unit's death. RegisterSkillTriggers files trigger kinds on a unit;
 * FireSkillTriggers later walks the hero's slots, and RunSlotSkillModules hands the modules that
 * pass their conditions to GCPacketParser. Module effects enter at RunModule, which splits them at
 * kind 500 and looks damage kinds up in one table. DeathSequence and OnUnitDied share a
 * once-per-death mark and end in RecordDeath, which can fire further triggers. Since runs can nest
 * this way, two scope objects protect the units' damage marks and the list of running slots.
 */
#include "Game/battle/GCSkillManager.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/session/GCClientManager.h"

GCSkillManager g_skillManager;

namespace {

// Highest trigger kind that keeps its own number; RegisterSkillTriggers files anything above it
// under kind 0.
constexpr int kSkillTriggerKindMax = 13;
constexpr int kDeckSlots = 5;
constexpr int kDeathTriggerKind = 2;
constexpr int kEnemyDeathTriggerKind = 3;
// Report words of the play state the skill rules count into.
constexpr int kKillCountWord = 15;
// Counted on top of the general kill word, not instead of it: a boss kill adds 1 to both.
constexpr int kBossKillCountWord = 25;
constexpr int kGroup66KillCountWord = 50;

// Slots count from 1 here, as in the loops that call this. A null hero gives a null skill, so
// callers can chain it with HeroOf and test one result.
const GPMDBSkillTemplate* SlotSkill(const GPMDBHeroTemplateS* hero, int slot) {
    return hero != nullptr ? GPMDBManager::GetInstance().FindSkillTemplate(hero->GetSkillIDByIndex(slot))
                           : nullptr;
}

const GPMDBHeroTemplateS* HeroOf(const GPMoveObject* unit) {
    return unit != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID()) : nullptr;
}

// The damage modules: effect kind -> options. Kept as data so the routing reads as the rule table does.
struct DamageKindRow {
    // Must be unique in the table, because the lookup stops at the first match. Rows below 1000
    // are used by ProcessModule, rows from 1001 by ProcessSpecialModule.
    int kind;
    GCSkillManager::DamageOptions options;
};

// The arguments are positional and follow the field order of DamageOptions. Six of them are
// adjacent bools, so two swapped values in a row still compile and silently change the damage
// rule.
GCSkillManager::DamageOptions Opt(bool critical, bool unblockable, bool half, bool maxHP, bool split,
                                  bool piercing, uint32_t resultClass, uint32_t variant, bool fixed) {
    GCSkillManager::DamageOptions o;
    o.alwaysCritical = critical;
    o.unblockable = unblockable;
    o.halfDefence = half;
    o.maxHPBonus = maxHP;
    o.split = split;
    o.piercing = piercing;
    o.resultClass = resultClass;
    o.variant = variant;
    o.fixedDamage = fixed;
    return o;
}

// clang-format off
const DamageKindRow kDamageKinds[] = {
    {1, Opt(false, false, false, false, false, false, 0, 0, false)},
    {2, Opt(false, false, false, false, false, false, 0, 0, false)},
    {3, Opt(true, false, false, false, false, false, 0, 0, false)},
    {4, Opt(false, true, false, false, false, false, 0, 0, false)},
    {5, Opt(false, false, true, false, false, false, 0, 0, false)},
    {6, Opt(false, false, false, true, false, false, 0, 0, false)},
    {7, Opt(false, false, false, false, false, true, 0, 0, false)},
    {8, Opt(false, false, false, false, false, false, 1, 0, false)},
    {9, Opt(false, false, false, false, false, false, 2, 0, false)},
    {10, Opt(false, false, false, false, true, false, 0, 0, false)},
    {14, Opt(false, false, false, false, false, false, 0, 0, true)},
    {15, Opt(false, false, false, false, false, false, 1, 0, true)},
    {16, Opt(false, false, false, false, false, false, 2, 0, true)},
    {230, Opt(false, false, false, false, false, false, 0, 1, false)},
    {231, Opt(false, false, false, false, false, false, 0, 2, false)},
    {232, Opt(false, false, false, false, false, false, 0, 3, false)},
    {233, Opt(false, false, false, false, false, false, 0, 4, false)},
    {234, Opt(false, false, false, false, false, false, 0, 5, false)},
    {235, Opt(false, false, false, false, false, false, 0, 6, false)},
    {236, Opt(false, false, false, false, false, false, 0, 7, false)},
    {237, Opt(false, false, false, false, false, false, 0, 8, false)},
    // Special damage kinds: class, critical, half defence, piercing.
    {1001, Opt(false, false, true, false, false, false, 1, 0, false)},
    {1002, Opt(false, false, false, false, false, true, 1, 0, false)},
    {1003, Opt(true, false, false, false, false, false, 1, 0, false)},
    {1004, Opt(false, false, true, false, false, true, 1, 0, false)},
    {1005, Opt(true, false, true, false, false, false, 1, 0, false)},
    {1006, Opt(true, false, false, false, false, true, 1, 0, false)},
    {1007, Opt(true, false, true, false, false, true, 1, 0, false)},
    {1008, Opt(false, false, true, false, false, false, 2, 0, false)},
    {1009, Opt(false, false, false, false, false, true, 2, 0, false)},
    {1010, Opt(true, false, false, false, false, false, 2, 0, false)},
    {1011, Opt(false, false, true, false, false, true, 2, 0, false)},
    {1012, Opt(true, false, true, false, false, false, 2, 0, false)},
    {1013, Opt(true, false, false, false, false, true, 2, 0, false)},
    {1014, Opt(true, false, true, false, false, true, 2, 0, false)},
    {1015, Opt(false, false, true, false, false, true, 0, 0, false)},
    {1016, Opt(true, false, true, false, false, false, 0, 0, false)},
    {1017, Opt(true, false, false, false, false, true, 0, 0, false)},
    {1018, Opt(true, false, true, false, false, true, 0, 0, false)},
};
// clang-format on

// Module kinds below 500 that have a handler of their own (not damage kinds).
bool HasModuleHandler(int kind) {
    // Both ends are inclusive, and no range overlaps a kind of the damage table. Kind 12 falls in
    // {11, 13} and has a handler; kind 14 is a damage kind; kind 31 is in neither, so
    // ProcessModule returns 0 for it.
    static const struct {
        int first, last;
    } kRanges[] = {{11, 13},   {21, 30},   {33, 33},   {52, 60},   {63, 63},   {100, 116}, {150, 159},
                   {170, 181}, {197, 200}, {202, 204}, {220, 220}, {400, 400}, {452, 460}, {464, 477}};
    for (const auto& range : kRanges) {
        if (kind >= range.first && kind <= range.last) {
            return true;
        }
    }
    return false;
}

} // namespace

// With a null user nothing is saved and m_count stays 0, so the destructor has nothing to restore.
GCSkillManager::SkillMarksScope::SkillMarksScope(GCLocalUser* user) {
    if (user == nullptr) {
        return;
    }
    // The casts give both elements the same type, which the braced list needs for its element type
    // to be deduced.
    for (const GPDeck* deck : {static_cast<const GPDeck*>(user->GetCurrentDeck()),
                               static_cast<const GPDeck*>(user->GetEnemyDeck())}) {
        // The deck is tested in the loop condition, so a missing deck is skipped while the other
        // one is still handled.
        for (int i = 0; deck != nullptr && i < kDeckSlots; ++i) {
            if (GPMoveObject* unit = deck->GetHero(i)) {
                // The marks are saved before they are cleared below. Two decks of kDeckSlots units
                // fill at most the ten entries of m_kept.
                m_kept[m_count++] = {unit, BattleUnit::GetKilledFlag(unit),
                                     BattleUnit::GetKilledByReflectFlag(unit), unit->GetDamageValue()};
                BattleUnit::SetKilledFlag(unit, 0);
                BattleUnit::SetKilledByReflectFlag(unit, 0);
                unit->SetDamageValue(0);
            }
        }
    }
}

// Writes through the saved pointers without looking at the decks again, so the units must outlive
// the scope. If a unit's damage value is 120 when an inner skill starts, that skill begins at 0;
// should it leave 40, the unit still goes back to 120, not to 160.
GCSkillManager::SkillMarksScope::~SkillMarksScope() {
    for (int i = 0; i < m_count; ++i) {
        const Kept& kept = m_kept[i];
        BattleUnit::SetKilledFlag(kept.unit, kept.killed);
        BattleUnit::SetKilledByReflectFlag(kept.unit, kept.killedByReflect);
        kept.unit->SetDamageValue(kept.damage);
    }
}

// Refuses to start when the same unit and slot pair is already listed, or when the list is full.
// Another slot of the same unit, or the same slot of another unit, may still nest.
GCSkillManager::SlotRunScope::SlotRunScope(GCSkillManager& manager, const GPMoveObject* unit, int slot)
    : m_manager(manager) {
    const int count = manager.m_runningSlotCount;
    for (int i = 0; i < count; ++i) {
        if (manager.m_runningSlots[i].unit == unit && manager.m_runningSlots[i].slot == slot) {
            return;
        }
    }
    if (count >= kMaxNestedSlotRuns) {
        return;
    }
    // Entries are added at the end, so the list keeps the nesting order and the newest run is the
    // last one.
    manager.m_runningSlots[count] = {unit, slot};
    manager.m_runningSlotCount = count + 1;
    m_started = true;
}

GCSkillManager::SlotRunScope::~SlotRunScope() {
    // A refused scope added no entry, so it must not remove one. The decrement drops the last
    // entry, which is right only while scopes end in the reverse order of their start, as local
    // objects do.
    if (m_started) {
        --m_manager.m_runningSlotCount;
    }
}

GCSkillManager& GCSkillManager::GetInstance() {
    return g_skillManager;
}

void GCSkillManager::ResetInstance() {
    g_skillManager.ResetCounters();
}

// Leaves the list of running slots alone; its count is kept by SlotRunScope.
void GCSkillManager::ResetCounters() {
    m_counter0 = m_counter4 = m_counter7 = m_healCounter = 0;
    m_formationChanged = 0;
}

uint32_t GCSkillManager::NextCounter(int32_t kind) {
    // Kinds 0, 4 and 7 have separate sequences. Each returns the value before the increment, so
    // the first call after a reset gives 0 and the next gives 1. Any other kind gives 0 and moves
    // nothing.
    uint32_t* counter = kind == 0 ? &m_counter0 : kind == 4 ? &m_counter4 : kind == 7 ? &m_counter7 : nullptr;
    return counter != nullptr ? (*counter)++ : 0;
}

uint32_t GCSkillManager::NextHealCounter() {
    return m_healCounter++;
}

void GCSkillManager::SnapshotTeamsHP() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Both decks are required: with one missing, no pending HP is written and the counters keep
    // running.
    if (user == nullptr || user->GetCurrentDeck() == nullptr || user->GetEnemyDeck() == nullptr) {
        return;
    }
    for (const GPDeck* deck : {static_cast<const GPDeck*>(user->GetCurrentDeck()),
                               static_cast<const GPDeck*>(user->GetEnemyDeck())}) {
        for (int i = 0; i < kDeckSlots; ++i) {
            if (GPMoveObject* unit = deck->GetHero(i)) {
                BattleUnit::SetPendingHP(unit, unit->GetHP());
            }
        }
    }
    // Unlike ResetCounters, this leaves the formation-change flag as it is.
    m_counter0 = m_counter4 = m_counter7 = m_healCounter = 0;
}

// Returns true when at least one slot has a skill, whatever its trigger kind.
bool GCSkillManager::RegisterSkillTriggers(GPMoveObject* unit, const GPMDBHeroTemplateS* heroTemplate) {
    if (unit == nullptr || heroTemplate == nullptr) {
        return false;
    }
    bool any = false;
    for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        const GPMDBSkillTemplate* skill = SlotSkill(heroTemplate, slot);
        if (skill == nullptr) {
            continue;
        }
        any = true;
        // Read unsigned: a negative kind is as out of range as 14.
        const uint16_t raw = static_cast<uint16_t>(skill->GetTriggerKind());
        // A kind of -1 reads as 65535, which is above 13, so the slot is filed under kind 0, just
        // as kind 14 would be.
        const int kind = raw <= kSkillTriggerKindMax ? raw : 0;
        // Slots start at 1, so the death code can take a 0 from GetTriggerSkillSlot to mean that
        // no slot answers a kind.
        unit->SetTriggerSkillSlot(kind, slot);
        unit->SetSkillSlotTrigger(kind, slot);
    }
    return any;
}

// Goes back to the hero's templates instead of the slot filed on the unit, so two slots with the
// same trigger kind both get their turn, in slot order. The result is 0 in every case and says
// nothing about whether a skill ran.
int GCSkillManager::FireSkillTriggers(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                      GPMoveObject* target, int kind) {
    const GPMDBHeroTemplateS* hero = HeroOf(unit);
    if (hero == nullptr) {
        return 0;
    }
    for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        const GPMDBSkillTemplate* skill = SlotSkill(hero, slot);
        // Compares the template's own kind, not the 0 that RegisterSkillTriggers files for one out
        // of range.
        if (skill != nullptr && skill->GetTriggerKind() == kind) {
            RunSlotSkillModules(user, game, unit, target, slot, 0);
        }
    }
    return 0;
}

// Runs the modules of one slot that pass the repeat and HP conditions, and returns true when at
// least one was handed to the parser.
bool GCSkillManager::RunSlotSkillModules(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                         GPMoveObject* target, int slot, int32_t extra) {
    if (slot < 1 || slot > GPMoveObject::kSkillSlotCount) {
        return false;
    }
    bool ran = false;
    // A skill is found only when the unit has a hero template, so a non-null skill also means that
    // unit, user and game are non-null. The code below relies on this when it reads the unit's HP.
    const GPMDBSkillTemplate* skill =
        user != nullptr && game != nullptr ? SlotSkill(HeroOf(unit), slot) : nullptr;
    // Lives until the method returns, so the slot stays listed while its modules run and whatever
    // they fire is checked against it.
    const SlotRunScope running(*this, unit, slot);
    if (skill != nullptr && !running.Started()) {
        // Fired again inside its own run: the run under way answers for it.
        return false;
    }
    if (skill != nullptr) {
        // The slot's modules are one skill: a later module reads the marks an earlier one left.
        const SkillMarksScope marks(user);
        for (int i = 0; i < skill->GetModuleCount(); ++i) {
            const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
            const GPMDBSkillEffectTemplate* effect = module != nullptr ? module->GetEffect() : nullptr;
            if (effect == nullptr) {
                continue;
            }
            // Without the repeat flag a triggered module runs once per battle.
            if (effect->GetValue2() != 1 && BattleUnit::GetSlotTriggerCount(unit, slot) != 0) {
                continue;
            }
            // A percentage of maximum HP at or below which the module may run; 0 means no HP
            // condition. With a threshold of 50 and a maximum of 1000 the limit is 500: a unit at
            // 500 HP runs the module, one at 501 skips it. HP is read anew for each module, so a
            // change made by an earlier one counts.
            const uint32_t threshold = effect->GetValue3();
            if (threshold >= 1) {
                const float factor = static_cast<float>(threshold) * 0.01f;
                const int32_t t = GPMoveObject::Truncate(factor * static_cast<float>(unit->GetMaxHP()));
                if (t < unit->GetHP()) {
                    continue;
                }
            }
            // Value1 is passed on as the effect to run, the same link that HasTriggerEffectKind
            // follows. The module index and the slot go in the two places that RunTriggerSkillByID
            // fills with 999 and the skill id.
            GCPacketParser::GetInstance().RunTriggeredSkill(user, game, unit, target, effect->GetValue1(), i,
                                                            slot, extra);
            ran = true;
        }
    }
    // A slot that ran counts its use, so a module without the repeat flag stays quiet for the battle.
    if (ran) {
        // Counts once per run of the slot, however many of its modules ran. The saved marks are
        // already back on the units at this point, because their scope ended with the block above.
        unit->IncSkillCounter(slot);
    }
    // Reached when no module passed its conditions, and also when no skill was found. An invalid
    // slot or a refused nested run has returned earlier and leaves the pending state untouched.
    if (!ran && unit != nullptr) {
        BattleUnit::ClearTriggerPending(unit);
    }
    return ran;
}

// Runs just the first module of the skill. The run is neither entered in the list of running slots
// nor added to a slot's use count, so the repeat flag has no effect here.
bool GCSkillManager::RunTriggerSkillByID(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                         GPMoveObject* target, uint32_t skillID) {
    const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillID);
    const GPMDBSkillAbnormalTemplateS* module = skill != nullptr ? skill->GetModule(0) : nullptr;
    const GPMDBSkillEffectTemplate* effect = module != nullptr ? module->GetEffect() : nullptr;
    if (effect == nullptr) {
        return false;
    }
    // Module index 999: the slot argument carries the skill id. No HP threshold applies on this path.
    const SkillMarksScope marks(user);
    GCPacketParser::GetInstance().RunTriggeredSkill(user, game, unit, target, effect->GetValue1(), 999,
                                                    static_cast<int32_t>(skillID), 0);
    return true;
}

bool GCSkillManager::CancelReservedSkills(GCGame* game, GPMoveObject* unit) {
    // Type 1 is the type RecordDeath treats as a hero of the user's side; other units are turned
    // away without asking the game.
    if (game == nullptr || unit == nullptr || unit->GetType() != 1) {
        return false;
    }
    return game->RemoveReservedSkillsOf(unit->GetUID());
}

const GPMDBSkillEffectTemplate*
GCSkillManager::GetEffectiveEffect(const GPMDBSkillAbnormalTemplateS* module) {
    if (module == nullptr) {
        return nullptr;
    }
    const GPMDBSkillEffectTemplate* effect = module->GetEffect();
    // Follows a single step: the record found through value1 is not checked for a further link,
    // and it may be null if that id is unknown.
    if (effect != nullptr && BattleRecord::GetEffectLinkKind(module) == BattleRecord::kLinkThroughValue1) {
        effect = GPMDBManager::GetInstance().FindSkillEffect(effect->GetValue1());
    }
    return effect;
}

// An abnormal's id is looked up as a skill module id, so the kind compared is that of the module
// which the abnormal stands for, after following its link.
bool GCSkillManager::HasAbnormalEffectKind(const GPMoveObject* unit, int kind) const {
    if (unit == nullptr) {
        return false;
    }
    for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
        const GPMDBSkillEffectTemplate* effect =
            GetEffectiveEffect(GPMDBManager::GetInstance().FindSkillModule(abnormal.GetAbnormalID()));
        if (effect != nullptr && effect->GetKind() == kind) {
            return true;
        }
    }
    return false;
}

// The unit serves only as a gate: it must have a hero template, but the skill is found by its id
// alone and need not belong to that hero.
bool GCSkillManager::SkillHasEffectKind(const GPMoveObject* unit, uint32_t skillID, int kind) const {
    const GPMDBSkillTemplate* skill =
        HeroOf(unit) != nullptr ? GPMDBManager::GetInstance().FindSkillTemplate(skillID) : nullptr;
    if (skill == nullptr) {
        return false;
    }
    for (int i = 0; i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillEffectTemplate* effect = GetEffectiveEffect(skill->GetModule(i));
        if (effect != nullptr && effect->GetKind() == kind) {
            return true;
        }
    }
    return false;
}

// Checks the effect named by value1 whatever the module's link kind, since that is the effect
// RunSlotSkillModules would have run. Neither the slot's trigger kind nor its run conditions are
// considered, so true means the hero has such an effect, not that it can fire now.
bool GCSkillManager::HasTriggerEffectKind(const GPMoveObject* unit, int kind) const {
    const GPMDBHeroTemplateS* hero = HeroOf(unit);
    for (int slot = 1; hero != nullptr && slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        const GPMDBSkillTemplate* skill = SlotSkill(hero, slot);
        for (int i = 0; skill != nullptr && i < skill->GetModuleCount(); ++i) {
            const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
            const GPMDBSkillEffectTemplate* linked = module != nullptr ? module->GetEffect() : nullptr;
            const GPMDBSkillEffectTemplate* named =
                linked != nullptr ? GPMDBManager::GetInstance().FindSkillEffect(linked->GetValue1())
                                  : nullptr;
            if (named != nullptr && named->GetKind() == kind) {
                return true;
            }
        }
    }
    return false;
}

// On a miss the caller's options stay unchanged. A null pointer is accepted, which lets a caller
// just ask whether a kind is a damage kind.
bool GCSkillManager::GetDamageOptions(int kind, DamageOptions* options) {
    for (const DamageKindRow& row : kDamageKinds) {
        if (row.kind == kind) {
            if (options != nullptr) {
                *options = row.options;
            }
            return true;
        }
    }
    return false;
}

int GCSkillManager::RunModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                              const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                              const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                              GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                              uint8_t checkImmunity) {
    if (effect == nullptr) {
        return 0;
    }
    // Kinds up to 499 take the ordinary path and the rest take the special one. Kinds 500 to 1000
    // have no rule there, so they end in a result of 0.
    if (effect->GetKind() <= 499) {
        return ProcessModule(user, game, caster, target, skill, module, hitData, skillResult, passiveResult,
                             effect, checkImmunity);
    }
    // The immunity argument is dropped here; the special path does not read it.
    return ProcessSpecialModule(user, game, caster, target, skill, module, hitData, skillResult,
                                passiveResult, effect, 0);
}

int GCSkillManager::ProcessModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster, GPMoveObject* target,
                                  const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                                  const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                                  GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                                  uint8_t checkImmunity) {
    // The module, the hit data and both result records are not checked here and are passed on even
    // when null.
    if (user == nullptr || game == nullptr || caster == nullptr || target == nullptr || skill == nullptr ||
        effect == nullptr) {
        return 0;
    }
    const int kind = effect->GetKind();
    DamageOptions options;
    // The bound keeps the special rows out of reach of a direct call: kind 1005 would be found in
    // the table, but it belongs to ProcessSpecialModule.
    if (kind < 1000 && GetDamageOptions(kind, &options)) {
        return ProcessModuleDamageCommon(user, game, caster, target, skill, module, effect, hitData,
                                         skillResult, passiveResult, options);
    }
    if (HasModuleHandler(kind)) {
        return ProcessModuleHandler(user, game, caster, target, skill, module, hitData, skillResult,
                                    passiveResult, effect, checkImmunity);
    }
    return 0;
}

int GCSkillManager::ProcessSpecialModule(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                                         GPMoveObject* target, const GPMDBSkillTemplate* skill,
                                         const GPMDBSkillAbnormalTemplateS* module,
                                         const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                                         GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                                         uint8_t /*checkImmunity*/) {
    if (user == nullptr || game == nullptr || caster == nullptr || target == nullptr || skill == nullptr ||
        effect == nullptr) {
        return 0;
    }
    DamageOptions options;
    // Keeps the ordinary damage kinds out, as the table holds both groups. Kind 1005, for example,
    // gives an always critical hit with half defence and result class 1, while 1019 has no row and
    // returns 0.
    if (effect->GetKind() < 1001 || !GetDamageOptions(effect->GetKind(), &options)) {
        return 0;
    }
    return ProcessModuleDamageCommon(user, game, caster, target, skill, module, effect, hitData, skillResult,
                                     passiveResult, options);
}

// Tests and sets the mark in one step, before any consequence runs. A trigger fired by this death
// that reports the same unit again is therefore turned away. A null unit also gives false, which
// DeathSequence uses as its null check.
bool GCSkillManager::StartDeathConsequences(GPMoveObject* unit) {
    if (unit == nullptr || unit->HasDeathConsequencesRun() != 0) {
        return false;
    }
    unit->SetDeathConsequencesRun(1);
    return true;
}

int GCSkillManager::OnUnitDied(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    // StartDeathConsequences must stay last in this condition. It sets the mark, so if it came
    // earlier, a call with a missing deck would use up the unit's death without recording it. The
    // mark is shared with DeathSequence: while it is set, whichever of the two comes second does
    // nothing.
    if (user == nullptr || game == nullptr || unit == nullptr || user->GetCurrentDeck() == nullptr ||
        user->GetEnemyDeck() == nullptr || !StartDeathConsequences(unit)) {
        return 0;
    }
    RecordDeath(user, game, unit);
    return 0;
}

// Expects the caller to have checked the user, the game, the unit and both decks, and to have set
// the death mark; none of that is tested again here.
void GCSkillManager::RecordDeath(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    const bool usersHero = unit->GetType() == 1;
    const GPDeck* otherSide = usersHero ? static_cast<const GPDeck*>(user->GetEnemyDeck())
                                        : static_cast<const GPDeck*>(user->GetCurrentDeck());
    for (int i = 0; i < kDeckSlots; ++i) {
        GPMoveObject* other = otherSide->GetHero(i);
        // Tested as each slot comes up, so a unit that fell because of an earlier answer in this
        // loop no longer answers.
        if (other != nullptr && BattleUnit::IsAlive(other) &&
            other->GetTriggerSkillSlot(kEnemyDeathTriggerKind) != 0) {
            // The target is null: the answering skill is not told which unit died.
            FireSkillTriggers(user, game, other, nullptr, kEnemyDeathTriggerKind);
        }
    }
    // The user's own heroes leave no kill record; their death only gives the other side its
    // answers.
    if (usersHero) {
        return;
    }
    // The order is fixed by position: level, enchant, then base attack, defence and maximum HP.
    const uint32_t values[5] = {static_cast<uint32_t>(unit->GetLevel()), unit->GetEnchant(),
                                static_cast<uint32_t>(unit->GetBaseAttack()),
                                static_cast<uint32_t>(unit->GetBaseDefence()),
                                static_cast<uint32_t>(unit->GetBaseMaxHP())};
    game->AddAction(unit->GetTemplateID(), values);
    game->AddReportWord(kKillCountWord, 1);
    // This test and the next are independent, so one kill can add to all three words: 15, 25 and
    // 50.
    if (GCPacketParser::IsBossTemplate(unit)) {
        game->AddReportWord(kBossKillCountWord, 1);
    }
    if (GCPacketParser::IsHeroGroup66(unit)) {
        game->AddReportWord(kGroup66KillCountWord, 1);
    }
}

// The order is the death mark, the death trigger, the revive check, then the record of the death.
void GCSkillManager::DeathSequence(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    if (!StartDeathConsequences(unit)) {
        return;
    }
    if (unit->GetTriggerSkillSlot(kDeathTriggerKind) != 0) {
        // Set before the trigger runs, so the skills it starts already see it.
        BattleUnit::SetDeathTriggerFired(unit);
        FireSkillTriggers(user, game, unit, nullptr, kDeathTriggerKind);
    }
    // Read after the death trigger, so a change the trigger makes to the revive option counts.
    // With an option present, the other side's answers and the kill record are both left out,
    // though the death mark stays set.
    if (unit->HasReviveOption() == 0) {
        // One instance of abnormal 30 is enough. The flag does not hold back the record below.
        if (unit->GetAbnormalCount(30) >= 1) {
            BattleUnit::SetAbnormalReviveFlag(unit);
        }
        // The death trigger above can be fired without these, but RecordDeath uses all four
        // unchecked.
        if (user != nullptr && game != nullptr && user->GetCurrentDeck() != nullptr &&
            user->GetEnemyDeck() != nullptr) {
            // Called directly because the mark is already set, and OnUnitDied would return at its
            // guard without recording anything.
            RecordDeath(user, game, unit);
        }
    }
}
