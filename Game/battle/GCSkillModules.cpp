/*
 * Turns one skill effect, picked by its numeric kind, into at most one battle entry for a target.
 * ProcessModuleHandler packs its arguments into a ModuleCall, tests unit flags and immunities, and
 * either fills a ModuleEntry in its switch or hands over to a helper such as Heal, Countdown or
 * SlotMove. Every entry then leaves through RecordModuleEntry, which writes to the skill-result
 * packet when hit data is present and to the passive packet otherwise. The return value tells
 * whether the effect counts as applied, which is not the same as whether an entry was written:
 * some kinds write and return 0, others return 1 without writing.
 */
#include "Game/battle/GCSkillManager.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/core/GPHealLog.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"

#include <algorithm>

namespace {

// Borrowed pointers for the length of one ProcessModuleHandler call. Manager, source, target,
// module and effect are non-null once it is built; user, game, skill, hitData and both packets may
// be null, so helpers test those they need.
struct ModuleCall {
    GCSkillManager* manager;
    GCLocalUser* user;
    GCGame* game;
    GPMoveObject* source;
    GPMoveObject* target;
    const GPMDBSkillTemplate* skill;
    const GPMDBSkillAbnormalTemplateS* module;
    const GPMDBSkillHitData* hitData;
    GPPacket610* skillResult;
    GPPacket600* passiveResult;
    const GPMDBSkillEffectTemplate* effect;
    // Already filtered by kind: it is 0 for kinds outside the passesFlag list, whatever the caller
    // passed in.
    uint8_t checkImmunity;
};

// The fields of one module entry; unnamed fields stay 0.
struct ModuleEntry {
    // Null stands for the call's target; kind 114 sets the caster instead.
    const GPMoveObject* about = nullptr;
    // Picks the packet writer: 5 and 6 have their own, any other value goes out as 0. Kind 6 sends
    // died but drops moduleID and x, y, z; the others drop died.
    uint8_t entryKind = 0;
    uint32_t amount = 0;
    uint32_t moduleID = 0;
    uint8_t died = 0;
    uint32_t code = 0;
    uint32_t x = 0, y = 0, z = 0;
    bool cancellation = false;
};

// Keeps the low 32 bits, so callers can add in 64 bits and get wraparound instead of signed
// overflow: 2147483647 + 1 becomes -2147483648. The arithmetic must be widened before it gets
// here.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Play type 11 switches on the arena rules below: defence and most healing are scaled to 0.6, and
// level gaps feed the damage bonus.
bool InArenaPlayType() {
    return Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == 11;
}

// Writes the entry on the skill-result path (last hit group, index always advancing) or the passive path.
void RecordModuleEntry(const ModuleCall& c, ModuleEntry e) {
    const GPMoveObject* about = e.about != nullptr ? e.about : c.target;
    if (c.hitData != nullptr && c.skillResult != nullptr) {
        const int h = c.hitData->GetHitCount();
        // The hit groups are indexed from 0, so h - 1 is the last one. If its value is below 1
        // nothing is written, and reserved skills are not cancelled either.
        if (h >= 1 && c.hitData->GetHitValue(h - 1) >= 1) {
            const uint8_t cancel =
                e.cancellation ? (c.manager->CancelReservedSkills(c.game, c.target) ? 1 : 0) : 0;
            // CancelReservedSkills has run by now if cancellation was set, but only the general
            // writer at the end carries its result into the packet.
            if (e.entryKind == 5) {
                c.skillResult->SetEffectEntryKind5(about->GetType(), about->GetUID(), e.amount, e.moduleID,
                                                   e.code, e.x, e.y, e.z, h - 1);
            } else if (e.entryKind == 6) {
                c.skillResult->SetEffectEntryWithPair(about->GetType(), about->GetUID(), 6, e.amount, e.died,
                                                      e.code, 0, 0, 0, h - 1, 0, 0);
            } else {
                c.skillResult->SetEffectEntry(about->GetType(), about->GetUID(), 0, e.amount, e.moduleID,
                                              e.code, cancel, h - 1, e.x, e.y, e.z);
            }
        }
        // Runs even when the entry was skipped, so the index counts the modules that got this far
        // and not the entries written.
        c.skillResult->AdvanceEntryIndex();
        return;
    }
    // With no packet on either path the entry is dropped silently; callers are not told and still
    // report success.
    if (c.passiveResult == nullptr) {
        return;
    }
    const uint8_t cancel = e.cancellation ? (c.manager->CancelReservedSkills(c.game, c.target) ? 1 : 0) : 0;
    if (e.entryKind == 5) {
        c.passiveResult->AddEffectEntryKind5(about->GetType(), about->GetUID(), e.amount, e.moduleID, e.code,
                                             e.x, e.y, e.z);
    } else if (e.entryKind == 6) {
        c.passiveResult->AddEffectEntryWithPair(about->GetType(), about->GetUID(), 6, e.amount, e.died,
                                                e.code, 0, 0, 0, 0, 0);
    } else {
        c.passiveResult->AddEffectEntry(about->GetType(), about->GetUID(), 0, e.amount, e.moduleID, e.code,
                                        cancel, e.x, e.y, e.z);
    }
}

// The percentage is read as signed, so a table value with the top bit set acts as a negative
// percentage. A value of 50 on a stat of 2000 gives 1000. The factor is rounded as a float before
// the product is truncated, so reordering the steps can shift a result by one.
int32_t PercentOfStat(uint32_t value1, int32_t stat) {
    const float factor = static_cast<float>(static_cast<int32_t>(value1)) * 0.01f;
    return GPMoveObject::Truncate(factor * static_cast<float>(stat));
}

// Percentage effects are worked out on the stat without its battle bonuses, so one buff does not
// enlarge the base of the next. The same holds for the attack and defence versions below.
int32_t UnbuffedMaxHP(const GPMoveObject* u) {
    return Wrap(static_cast<int64_t>(u->GetMaxHP()) - u->GetAbnormalMaxHP());
}
// Takes out both abnormal shares and the passive share, and sums in 64 bits before wrapping.
int32_t UnbuffedAttackOf(const GPMoveObject* u) {
    return Wrap(static_cast<int64_t>(u->GetAttack()) - u->GetAbnormalAttack() - u->GetAbnormalAttack2() -
                u->GetPassiveAttack());
}
int32_t UnbuffedDefenceOf(const GPMoveObject* u) {
    return Wrap(static_cast<int64_t>(u->GetDefence()) - u->GetAbnormalDefence() - u->GetPassiveDefence());
}

// Gate of one immunity; a starred one is tested only with the check-immunity flag.
bool Immune(const ModuleCall& c, int kind, bool starred) {
    // With the flag at 0 a starred immunity reports false even if the target holds it, while an
    // unstarred one blocks regardless of the flag.
    return (!starred || c.checkImmunity != 0) && c.target->GetImmunityCount(kind) > 0;
}

bool Flagged(const ModuleCall& c, int flag) {
    return c.target->GetUnitFlag(flag) != 0;
}

// The damage estimate of the lasting damage kinds; factor < 0 means none (kind 112's immediate hit).
int32_t EstimateDamage(const ModuleCall& c, int kind, int64_t factor) {
    GCSkillManager& m = *c.manager;
    const GPMoveObject* s = c.source;
    const GPMoveObject* t = c.target;
    // a0 is attack without the first abnormal and the passive share; it later sets the lowest
    // damage. a is the full attack that drives the formula.
    int32_t a0 = GCSkillManager::Scaled(
        s, Wrap(static_cast<int64_t>(s->GetAttack()) - s->GetAbnormalAttack() - s->GetPassiveAttack()));
    int32_t a = GCSkillManager::Scaled(s, s->GetAttack());
    const int32_t d0 = GCSkillManager::Scaled(t, UnbuffedDefenceOf(t));
    // Derived from unbuffed defence and never below 1, this is the floor that defence debuffs
    // cannot push the target under.
    const int32_t r = std::max(m.GetDefenceReduction(d0, t), 1);
    int32_t def = std::max(GCSkillManager::Scaled(t, t->GetDefence()), r);
    if (InArenaPlayType()) {
        // Comes after the floor, so in the arena the defence used may end up below it.
        def = GPMoveObject::Truncate(static_cast<float>(def) * 0.6f);
    }
    const int bossRule = GCPacketParser::GetStageBossRule(c.game, s);
    bool boss = false;
    // The stage boss rule counts for every kind; siege bosses are added only for kinds 155 to 157,
    // raid bosses only for 453 and 454.
    if (kind >= 155 && kind <= 157) {
        boss = GCPacketParser::IsSiegeBoss(c.game, s) || bossRule != 0;
    } else if (kind == 453 || kind == 454) {
        boss = GCPacketParser::IsRaidBoss(c.game, s) || bossRule != 0;
    } else {
        boss = bossRule != 0;
    }
    if (boss) {
        // For a boss the attack bonuses are turned into a whole percentage of the base, clamped,
        // and applied again on top of the boss bonus. With base 2000 and bonuses of 500, one is 20
        // and pct 25; if the clamp leaves that alone and the boss bonus is 100, a0 is 2100 and a
        // is 2625.
        const int32_t b = Wrap(static_cast<int64_t>(s->GetAbnormalAttack()) + s->GetPassiveAttack());
        const int32_t base = Wrap(static_cast<int64_t>(s->GetAttack()) - b);
        const int32_t one = GPMoveObject::Truncate(static_cast<float>(base) * 0.01f);
        // A base too small to give one whole percent makes one 0, so the bonuses count as 0
        // percent. The second test avoids INT32_MIN / -1, which does not fit in an int32_t.
        int32_t pct = one == 0 || (b == INT32_MIN && one == -1) ? 0 : b / one;
        m.ClampBonusPercent(pct, s);
        a0 = Wrap(static_cast<int64_t>(BattleUnit::GetBossAttackBonus(s)) + base);
        a = Wrap(static_cast<int64_t>(GPMoveObject::Truncate(
                     static_cast<float>(Wrap(static_cast<int64_t>(a0) * pct)) * 0.01f)) +
                 a0);
    }
    // Damage falls as defence grows, and the denominator starts at 100, so undefended targets take
    // the full attack. Attack 1000 against defence 1000 gives 100000 / 600, or 166; with arena
    // defence 600 the denominator is 400 and the result 250.
    const float denominator = static_cast<float>(def) * 0.5f + 100.0f;
    int32_t d = 0;
    if (factor >= 0) {
        const float f = static_cast<float>(factor) * 0.01f;
        d = GPMoveObject::Truncate(static_cast<float>(a) * f * 100.0f / denominator);
    } else {
        d = GPMoveObject::Truncate(static_cast<float>(a) * 100.0f / denominator);
    }
    // Damage starts from at least 5 percent of a0 and at least 1: an a0 of 1000 guarantees 50
    // here. The reductions further down come later and may still bring it to 0.
    d = std::max(d, std::max(Wrap(5 * static_cast<int64_t>(a0)) / 100, 1));
    // A negative damage-taken bonus does not open this block by itself, but it does count once one
    // of the source's bonuses has opened it.
    if (s->GetDamageBonus() != 0 || s->GetExtraDamageBonus() != 0 || t->GetDamageTakenBonus() >= 1) {
        int32_t ga = 0;
        int32_t gd = 0;
        if (InArenaPlayType()) {
            // Each level of gap is worth 2 percentage points when the matching level flag is set:
            // a source 5 levels above gets +10, a source 5 levels below gets -10.
            const int32_t gap = s->GetLevel() - t->GetLevel();
            ga = s->GetLevelFlag1() != 0 && gap > 0 ? 2 * gap : 0;
            gd = t->GetLevelFlag2() != 0 && -gap > 0 ? -2 * -gap : 0;
        }
        int32_t p1 = Wrap(static_cast<int64_t>(gd) + ga +
                          GCSkillManager::Scaled(
                              s, Wrap(static_cast<int64_t>(s->GetDamageBonus()) + s->GetExtraDamageBonus())));
        // The source's and the target's bonus are clamped separately and then added, so their sum
        // can exceed what a single clamp allows. With 20 and 10 the damage grows by 30 percent.
        m.ClampBonusPercent(p1, s);
        int32_t p2 = GCSkillManager::Scaled(t, t->GetDamageTakenBonus());
        m.ClampBonusPercent(p2, s);
        d = Wrap(static_cast<int64_t>(GCSkillManager::PercentOf(d, p1 + p2)) + d);
    }
    int32_t reduction = 0;
    bool reduced = false;
    // Only the first matching reduction is used and they do not stack: abnormal 6 covers any
    // attack type and hides 4 and 5, which answer to attack types 1 and 2.
    if (t->GetAbnormalCount(6) > 0) {
        reduction = t->GetDamageReduction();
        reduced = true;
    } else if (s->GetAttackType() == 1 && t->GetAbnormalCount(4) > 0) {
        reduction = t->GetPhysicalDamageReduction();
        reduced = true;
    } else if (s->GetAttackType() == 2 && t->GetAbnormalCount(5) > 0) {
        reduction = t->GetMagicDamageReduction();
        reduced = true;
    }
    if (reduced) {
        const int32_t cut = GCSkillManager::PercentOf(d, reduction);
        // A cut of 0 or less is ignored, so a negative reduction cannot raise the damage, and a
        // cut above the damage stops at 0.
        if (cut >= 1) {
            d = std::max(Wrap(static_cast<int64_t>(d) - cut), 0);
        }
    }
    return d;
}

// Handles kinds 197 to 200. Kinds 197 and 199 take a percentage of the target's max HP, 198 and
// 200 of the caster's attack. The game must be non-null, which the dispatcher checks first, and
// the result is always true.
bool Heal(const ModuleCall& c, int kind) {
    const GPMoveObject* s = c.source;
    GPMoveObject* t = c.target;
    const uint32_t value1 = c.effect->GetValue1();
    GPHealLog log;
    log.Init();
    // Maps kinds 197 to 200 onto 1 to 4.
    log.SetKind(static_cast<uint32_t>(kind - 196));
    const bool ofMaxHP = kind == 197 || kind == 199;
    if (ofMaxHP) {
        log.SetTargetMaxHP(static_cast<uint32_t>(t->GetMaxHP()));
        log.SetPercent(value1);
    }
    const int32_t base = ofMaxHP ? t->GetMaxHP() : s->GetAttack();
    const int32_t amount0 = GCSkillManager::PercentOf(base, static_cast<int32_t>(value1));
    // The target's heal reduction is taken from the caster's heal bonus, so the percentage can
    // turn negative and shrink the heal. For amount0 1500 a bonus of 20 adds 300, giving 1800.
    int32_t bonus = Wrap(static_cast<int64_t>(BattleUnit::GetHealBonus(s)) - BattleUnit::GetHealReduction(t));
    c.manager->ClampBonusPercent(bonus, s);
    log.SetBonusPercent(bonus);
    int32_t amount = Wrap(static_cast<int64_t>(GPMoveObject::Truncate(
                              static_cast<float>(Wrap(static_cast<int64_t>(bonus) * amount0)) * 0.01f)) +
                          amount0);
    if (InArenaPlayType()) {
        const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(s->GetTemplateID());
        // In the arena only kind 199 from a caster whose template is in group 70 escapes the cut.
        // An unknown template is not exempt, so 1800 becomes 1080.
        const bool exempt = kind == 199 && hero != nullptr && hero->GetGroupID() == 70;
        if (!exempt) {
            amount = GPMoveObject::Truncate(static_cast<float>(amount) * 0.6f);
            log.SetArenaFlag(1);
        }
    }
    log.SetAmount(static_cast<uint32_t>(amount));
    log.SetTargetTemplateID(t->GetTemplateID());
    c.game->SampleRecord138(&log);
    ModuleEntry e;
    e.entryKind = 5;
    e.amount = static_cast<uint32_t>(amount);
    e.moduleID = c.module->GetID();
    e.code = static_cast<uint32_t>(kind);
    // Kinds 199 and 200 leave x at 0 and carry the heal in amount alone.
    e.x = kind == 197 || kind == 198 ? static_cast<uint32_t>(amount) : 0;
    RecordModuleEntry(c, e);
    return true;
}

// Without a user and both of its decks the death sequence is skipped silently, and the caller goes
// on to write its entry.
void DeathConsequences(const ModuleCall& c, GPMoveObject* t) {
    if (c.user == nullptr || c.user->GetCurrentDeck() == nullptr || c.user->GetEnemyDeck() == nullptr) {
        return;
    }
    c.manager->DeathSequence(c.user, c.game, t);
}

// Kind 112 places a timed module on the target. A target that is immune through flag 11 or
// immunity 4 takes one immediate hit instead, and immunity 5 stops both.
bool Countdown(const ModuleCall& c) {
    GPMoveObject* s = c.source;
    GPMoveObject* t = c.target;
    // Both flags work once: they are cleared as they stop the effect. The source's flag is tested
    // first, so if both are set the target's stays set for a later call.
    if (BattleUnit::GetKilledByReflectFlag(s) != 0) {
        BattleUnit::SetKilledByReflectFlag(s, 0);
        return false;
    }
    if (BattleUnit::GetKilledFlag(t) != 0) {
        BattleUnit::SetKilledFlag(t, 0);
        return false;
    }
    const bool immune = Flagged(c, 11) || t->GetImmunityCount(4) > 0;
    if (t->GetImmunityCount(5) > 0) {
        return false;
    }
    if (!immune) {
        // The death sequence runs before the entry is written, and the countdown is still recorded
        // afterwards.
        if (t->GetAbnormalCount(7) != 0) {
            DeathConsequences(c, t);
        }
        ModuleEntry e;
        e.moduleID = c.module->GetID();
        e.code = 112;
        e.x = static_cast<uint32_t>(static_cast<int32_t>(c.module->GetDuration()));
        RecordModuleEntry(c, e);
        return true;
    }
    // The negative factor selects the branch without a skill percentage, so the hit uses the plain
    // attack.
    int32_t d = EstimateDamage(c, 112, -1);
    // Abnormals 31 and 33 cancel the damage but not the entry, which goes out with amount 0.
    if (t->GetAbnormalCount(31) > 0 || t->GetAbnormalCount(33) > 0) {
        d = 0;
    }
    BattleTally::AddDamage(d);
    // The source's own damage value, if positive, is taken off as well when judging death: HP 500
    // with a hit of 300 and 200 pending leaves 0, below 1, so the target dies. The sum is in 64
    // bits and cannot overflow. Siege bosses do not die here.
    const int64_t pending =
        static_cast<int32_t>(s->GetDamageValue()) > 0 ? static_cast<int32_t>(s->GetDamageValue()) : 0;
    bool died = !GCPacketParser::IsSiegeBoss(c.game, t) && static_cast<int64_t>(t->GetHP()) - d - pending < 1;
    // Abnormal 27 prevents death outright; abnormal 29 does so only while the death guard count is
    // at least 1.
    if (t->GetAbnormalCount(27) > 0 ||
        (BattleUnit::GetDeathGuardCount(t) >= 1 && t->GetAbnormalCount(29) > 0)) {
        died = false;
    }
    // Written in both cases, so an earlier dead mark is cleared on survival, and set before the
    // death sequence so that it already sees the new state.
    t->SetDead(died ? 1 : 0);
    if (died) {
        DeathConsequences(c, t);
    }
    ModuleEntry e;
    e.entryKind = 6;
    e.amount = static_cast<uint32_t>(d);
    e.died = died ? 1 : 0;
    e.code = 1;
    RecordModuleEntry(c, e);
    return true;
}

// Shortens the target's two skill cooldowns by value1 seconds. It reports success in every case,
// but a dead target gets no entry.
bool CooldownReduction(const ModuleCall& c) {
    GPMoveObject* t = c.target;
    if (t->GetActionState() == GPMoveObject::kDeadState) {
        return true;
    }
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();
    GPPacket700 update;
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        GPSkillCoolTime* entry = t->GetSkillCoolTime()->GetEntry(i);
        // Skills that are ready by now are skipped, which also keeps the unsigned subtraction
        // below from going under zero.
        if (entry == nullptr || entry->GetReadyTime() <= now) {
            continue;
        }
        // Game time is in milliseconds and value1 in seconds: 5000 ms left and value1 3 leave
        // 2000, while value1 8 would give -3000 and is raised to 0.
        int32_t remaining = Wrap(static_cast<int64_t>(static_cast<int32_t>(entry->GetReadyTime() - now)) -
                                 1000 * static_cast<int64_t>(static_cast<int32_t>(c.effect->GetValue1())));
        remaining = std::max(remaining, 0);
        entry->SetReadyTime(now + static_cast<uint32_t>(remaining));
        if (t->GetType() == 1) {
            update.AddEntry(t->GetUID(), entry->GetSkillID(), static_cast<uint32_t>(remaining));
        }
        changed = true;
    }
    // The update is pushed only for type 1 units, and only if a cooldown changed; the effect entry
    // after it is written in both cases.
    if (t->GetType() == 1 && changed) {
        GCPacketParser::GetInstance().PushPacket(update.GetBytes(), update.GetSize(), GCPacketSource::Local);
    }
    ModuleEntry e;
    e.code = 116;
    RecordModuleEntry(c, e);
    return true;
}

// Picks a random new slot for the target and records the move; the decks themselves are not
// changed here. True comes back even when the move is blocked or no slot is free.
bool SlotMove(const ModuleCall& c) {
    GPMoveObject* t = c.target;
    // Flag 24 always pins the unit, while abnormal group 2 does so only when the immunity check is
    // on. The same two conditions, without that switch, rule out occupied slots below.
    if (Flagged(c, 24) || (c.checkImmunity != 0 && t->GetAbnormalGroupCount(2) > 0)) {
        return true;
    }
    GCLocalUser* local = GCClientManager::GetInstance().GetUser();
    if (local == nullptr || c.user == nullptr) {
        return true;
    }
    const bool own = t->GetType() == 1;
    const GPDeck* deck = own ? static_cast<const GPDeck*>(local->GetCurrentDeck())
                             : static_cast<const GPDeck*>(local->GetEnemyDeck());
    if (deck == nullptr) {
        return true;
    }
    int candidates[5] = {};
    int n = 0;
    for (int i = 0; i < 5; ++i) {
        // Drops the slot the unit holds in the snapshot and the one it stands in now. The index
        // counts from 0 and the team slot from 1: a unit in team slot 2 with snapshot index 0
        // loses indices 0 and 1, leaving 2, 3 and 4.
        const uint64_t startUID = own ? c.user->GetAllySnapshotUID(i) : c.user->GetEnemySnapshotUID(i);
        if (startUID == t->GetUID() || static_cast<uint32_t>(i + 1) == t->GetTeamSlot()) {
            continue;
        }
        const GPMoveObject* u = deck->GetHero(i);
        // An empty slot is a valid destination; an occupied one only if its hero can be moved.
        if (u == nullptr || (u->GetUnitFlag(24) == 0 && u->GetAbnormalGroupCount(2) <= 0)) {
            candidates[n++] = i;
        }
    }
    if (n == 0) {
        return true;
    }
    ModuleEntry e;
    e.moduleID = c.module->GetID();
    e.code = 472;
    // Both ends of the move are sent as indices from 0, hence the subtraction.
    e.x = t->GetTeamSlot() - 1;
    e.y = static_cast<uint32_t>(candidates[GCRandom::Below(n)]);
    RecordModuleEntry(c, e);
    return true;
}

bool FormationChange(const ModuleCall& c) {
    GPMoveObject* t = c.target;
    if (Flagged(c, 25) || c.manager->GetFormationChangeFlag() != 0) {
        return true;
    }
    // Set before the user is checked, so an attempt without a user also uses up the change, and
    // later calls return early while the flag stays set.
    c.manager->SetFormationChangeFlag(1);
    if (c.user == nullptr) {
        return true;
    }
    const bool own = t->GetType() == 1;
    const GPDeck* deck = own ? static_cast<const GPDeck*>(c.user->GetCurrentDeck())
                             : static_cast<const GPDeck*>(c.user->GetEnemyDeck());
    const uint32_t start = own ? c.user->GetAllySnapshotFormation() : c.user->GetEnemySnapshotFormation();
    const uint32_t current = deck != nullptr ? deck->GetFormation() : 0;
    uint32_t candidates[4] = {};
    int n = 0;
    // Formations run from 1 to 4 and at most two drop out, so at least two remain. Start 1 and
    // current 3 leave 2 and 4.
    for (uint32_t f = 1; f <= 4; ++f) {
        if (f != start && f != current) {
            candidates[n++] = f;
        }
    }
    if (n == 0) {
        return true;
    }
    ModuleEntry e;
    e.moduleID = c.module->GetID();
    e.code = 473;
    e.x = candidates[GCRandom::Below(n)];
    RecordModuleEntry(c, e);
    return true;
}

bool ReviveAmount202(const ModuleCall& c) {
    if (c.user == nullptr || c.game == nullptr || c.skill == nullptr) {
        return false;
    }
    GPMoveObject* t = c.target;
    int64_t p = 0;
    // A unit that has not been revived yet uses its own revive percentage when a passive packet is
    // present; otherwise the effect's value applies.
    if (c.passiveResult != nullptr && t->GetReviveCount() == 0 && t->GetReviveHPPercent() >= 1) {
        p = t->GetReviveHPPercent();
    } else {
        p = static_cast<int32_t>(c.effect->GetValue1());
        const uint32_t n = c.game->GetSkillTargetCount();
        if (BattleRecord::GetTargetMode(c.skill) == 3 && n >= 1 && n <= 3) {
            // With target mode 3, fewer targets mean a stronger revive: 1 target adds 30 points, 2
            // add 20 and 3 add 10, so a value of 30 on a single target becomes 60 percent.
            p += (4 - static_cast<int64_t>(n)) * 10;
        }
    }
    const int32_t amount = GCSkillManager::PercentOf(t->GetMaxHP(), Wrap(p));
    if (amount < 1) {
        return false;
    }
    // The revive option is set only when the entry really goes to the passive packet; a passive
    // packet beside a complete skill-result path is not enough.
    if (c.passiveResult != nullptr && !(c.hitData != nullptr && c.skillResult != nullptr)) {
        t->SetReviveOption(1);
    }
    ModuleEntry e;
    e.amount = static_cast<uint32_t>(amount);
    e.code = 202;
    e.x = static_cast<uint32_t>(amount);
    RecordModuleEntry(c, e);
    return true;
}

bool ReviveAmount203(const ModuleCall& c) {
    GPMoveObject* t = c.target;
    // Without a revive percentage of its own the unit comes back with 1 HP.
    int32_t amount = 1;
    if (c.passiveResult != nullptr && t->GetReviveCount() == 0 && t->GetReviveHPPercent() >= 1) {
        amount = PercentOfStat(static_cast<uint32_t>(t->GetReviveHPPercent()), t->GetMaxHP());
    }
    const int32_t d = c.module->GetDuration();
    // Unlike kind 202, this one also needs a duration of at least 1; it sends the duration in x
    // and the amount in y.
    if (amount < 1 || d < 1) {
        return false;
    }
    if (c.passiveResult != nullptr && !(c.hitData != nullptr && c.skillResult != nullptr)) {
        t->SetReviveOption(1);
    }
    ModuleEntry e;
    e.amount = static_cast<uint32_t>(amount);
    e.moduleID = c.module->GetID();
    e.code = 203;
    e.x = static_cast<uint32_t>(d);
    e.y = static_cast<uint32_t>(amount);
    RecordModuleEntry(c, e);
    return true;
}

// Mirrors the path choice in RecordModuleEntry; change both together, or kind 470 would set the
// revive option for an entry written elsewhere.
bool OnPassivePath(const ModuleCall& c) {
    return !(c.hitData != nullptr && c.skillResult != nullptr) && c.passiveResult != nullptr;
}

} // namespace

int GCSkillManager::ProcessModuleHandler(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                                         GPMoveObject* target, const GPMDBSkillTemplate* skill,
                                         const GPMDBSkillAbnormalTemplateS* module,
                                         const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                                         GPPacket600* passiveResult, const GPMDBSkillEffectTemplate* effect,
                                         uint8_t checkImmunity) {
    // These four are dereferenced below without further tests, so a null one ends the call before
    // anything is written.
    if (caster == nullptr || target == nullptr || module == nullptr || effect == nullptr) {
        return 0;
    }
    const int kind = effect->GetKind();
    // Only these kinds see the dispatcher's check-immunity flag.
    const bool passesFlag = (kind >= 52 && kind <= 60) || kind == 63 || kind == 115 || kind == 452 ||
                            kind == 454 || kind == 457 || kind == 458 || kind == 472 || kind == 473;
    const ModuleCall c{this,        user,          game,   caster,
                       target,      skill,         module, hitData,
                       skillResult, passiveResult, effect, passesFlag ? checkImmunity : uint8_t{0}};
    const int32_t value1 = static_cast<int32_t>(effect->GetValue1());
    ModuleEntry e;
    e.moduleID = module->GetID();
    e.code = static_cast<uint32_t>(kind);
    auto record = [&c, &e]() { RecordModuleEntry(c, e); };
    // Shared gate of the stat-lowering kinds; a negative flag skips the unit flag test and leaves
    // only the two starred immunities.
    auto debuffGate = [&c](int flag) {
        return (flag >= 0 && Flagged(c, flag)) || Immune(c, 4, true) || Immune(c, 18, true);
    };
    // Its immunities are unstarred, so they hold without the check-immunity flag. If nothing
    // blocks, the entry also cancels the target's reserved skills.
    auto cancelKind = [&](int flag, int immunity) {
        if (Flagged(c, flag) || Immune(c, 4, false) || Immune(c, immunity, false)) {
            return 0;
        }
        e.cancellation = true;
        record();
        return 1;
    };

    switch (kind) {
    case 11:
    case 12:
    case 13:
        e.x = effect->GetValue1();
        record();
        return 1;
    case 21: {
        // y is the HP gain and x the resulting current HP: HP 800, unbuffed max HP 1000 and value1
        // 50 give y 500 and x 1300. With value1 below 1 the entry is still written, but 0 is
        // returned.
        const int32_t amount = value1 >= 1 ? PercentOfStat(effect->GetValue1(), UnbuffedMaxHP(target)) : 0;
        e.x = static_cast<uint32_t>(Wrap(static_cast<int64_t>(target->GetHP()) + amount));
        e.y = static_cast<uint32_t>(amount);
        record();
        return value1 >= 1 ? 1 : 0;
    }
    case 22:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
        e.x = effect->GetValue1();
        record();
        return value1 > 0 ? 1 : 0;
    case 23:
    case 24:
        // The bonus fits only one attack type, 1 for kind 23 and 2 for kind 24; a target of the
        // other type gets no entry at all.
        if (value1 < 1 || target->GetAttackType() != static_cast<uint32_t>(kind == 23 ? 1 : 2)) {
            return 0;
        }
        e.x = static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), UnbuffedAttackOf(target)));
        record();
        return 1;
    case 25:
        e.x = value1 >= 1
                  ? static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), UnbuffedDefenceOf(target)))
                  : 0;
        record();
        return value1 >= 1 ? 1 : 0;
    case 52:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 63: {
        // Kinds 57 to 60 map to flags 17 to 20, and kind 56 has no flag, marked by -1.
        const int flag = kind == 52 ? 14 : kind == 56 ? -1 : kind == 63 ? 22 : 17 + (kind - 57);
        if (debuffGate(flag)) {
            return 0;
        }
        e.x = effect->GetValue1();
        record();
        return value1 > 0 ? 1 : 0;
    }
    case 53:
    case 54:
        if (debuffGate(13) || value1 < 1 ||
            target->GetAttackType() != static_cast<uint32_t>(kind == 53 ? 1 : 2)) {
            return 0;
        }
        e.x = static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), UnbuffedAttackOf(target)));
        record();
        return 1;
    case 55:
        if (debuffGate(12)) {
            return 0;
        }
        e.x = value1 >= 1
                  ? static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), UnbuffedDefenceOf(target)))
                  : 0;
        record();
        return value1 >= 1 ? 1 : 0;
    case 100:
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 456:
    case 460:
    case 465:
    case 469:
    case 471:
        e.x = effect->GetValue1();
        record();
        return 1;
    case 106:
    case 107:
    case 108:
    case 109:
    case 113:
    case 204:
    case 220:
    case 455:
    case 466:
        record();
        return 1;
    case 110:
    case 111:
        e.moduleID = 0;
        record();
        return 1;
    case 112:
        return Countdown(c) ? 1 : 0;
    case 114:
        // A duration of exactly 1 writes nothing yet counts as applied. Otherwise the entry names
        // the caster, not the target.
        if (module->GetDuration() != 1) {
            e.about = caster;
            e.x = effect->GetValue1();
            record();
        }
        return 1;
    case 115:
        if (Flagged(c, 23) || Immune(c, 17, true)) {
            return 0;
        }
        e.moduleID = 0;
        e.x = effect->GetValue1();
        record();
        return 1;
    case 116:
        return CooldownReduction(c) ? 1 : 0;
    case 150:
    case 151:
    case 152:
    case 153:
    case 154:
        // Flag and immunity follow the kind: 152 tests flag 2 and immunity 8.
        return cancelKind(kind - 150, 6 + (kind - 150));
    case 158:
        return cancelKind(8, 14);
    case 159:
        if (Flagged(c, 9) || Immune(c, 4, false) || Immune(c, 15, false)) {
            return 0;
        }
        record();
        return 1;
    case 155:
    case 156:
    case 157:
        // Kinds 155 to 157 test flags 5 to 7 and immunities 11 to 13. The damage is estimated once
        // here and sent in x.
        if (Flagged(c, 5 + (kind - 155)) || Immune(c, 4, false) || Immune(c, 11 + (kind - 155), false)) {
            return 0;
        }
        e.x = static_cast<uint32_t>(EstimateDamage(c, kind, value1));
        record();
        return 1;
    case 170:
    case 171:
    case 172:
    case 173:
    case 174:
    case 175:
    case 176:
    case 177:
    case 178:
    case 179:
    case 180:
    case 181:
        record();
        return 1;
    case 197:
    case 198:
    case 199:
    case 200:
        return game != nullptr && Heal(c, kind) ? 1 : 0;
    case 202:
        return ReviveAmount202(c) ? 1 : 0;
    case 203:
        return ReviveAmount203(c) ? 1 : 0;
    case 400:
        if (value1 < 1) {
            return 0;
        }
        e.x = effect->GetValue1();
        record();
        return 1;
    case 452:
        if (Flagged(c, 26) || Immune(c, 4, true) || Immune(c, 24, true) || value1 < 1) {
            return 0;
        }
        e.x = effect->GetValue1();
        e.y = effect->GetValue2();
        e.z = effect->GetValue3();
        e.cancellation = true;
        record();
        return 1;
    case 453:
    case 454: {
        const bool starred = kind == 454;
        // Kind 453 shares flag 4 and immunity 10 with kind 154, and kind 454 shares flag 3 and
        // immunity 9 with kind 153. Only for 454 do the immunities depend on the check-immunity
        // flag.
        if (Flagged(c, kind == 453 ? 4 : 3) || Immune(c, 4, starred) ||
            Immune(c, kind == 453 ? 10 : 9, starred)) {
            return 0;
        }
        e.x = static_cast<uint32_t>(EstimateDamage(c, kind, value1));
        e.cancellation = true;
        record();
        return 1;
    }
    case 457:
    case 458:
        if (Flagged(c, kind == 457 ? 16 : 15) || Immune(c, 4, true) || Immune(c, 18, true)) {
            return 0;
        }
        e.x = effect->GetValue1();
        record();
        return 1;
    case 459:
        e.x = static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), UnbuffedDefenceOf(target)));
        record();
        return 1;
    case 464:
        // Set on both packet paths, unlike kind 470, which sets it only when the entry goes to the
        // passive packet.
        target->SetReviveOption(1);
        e.x = static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), target->GetMaxHP()));
        e.y = effect->GetValue2();
        e.z = effect->GetValue3();
        record();
        return 1;
    case 467:
        e.x = effect->GetValue1();
        e.y = effect->GetValue2();
        e.z = effect->GetValue3();
        record();
        return 1;
    case 468:
        if (target->GetStatScaleEnabled() == 0) {
            target->SetReviveOption(1);
        }
        e.x = static_cast<uint32_t>(PercentOfStat(effect->GetValue1(), target->GetMaxHP()));
        e.y = effect->GetValue2();
        record();
        return 1;
    case 470:
        if (OnPassivePath(c)) {
            target->SetReviveOption(1);
        }
        e.x = effect->GetValue1();
        record();
        return 1;
    case 472:
        return SlotMove(c) ? 1 : 0;
    case 473:
        return FormationChange(c) ? 1 : 0;
    case 474:
    case 475:
    case 476:
    case 477:
        // The flags are compared as a signed number, so a value with the top bit set counts as
        // negative and blocks these kinds.
        if (user == nullptr || static_cast<int32_t>(user->GetSkillLogicFlags()) < 1) {
            return 0;
        }
        record();
        return 1;
    default:
        return 0;
    }
}
