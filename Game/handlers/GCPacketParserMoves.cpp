// One action of a battle unit from its decision to its end: the move, the decided normal or critical
// attack, the attack animations, the hits the animation reports, the end of the animation, the return to
// idle and an action blocked by a status effect.
#include <cstdint>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPBattleHeaderPackets.h"
#include "Game/protocol/battle/GPPacket441.h"
#include "Game/protocol/battle/GPPacket451.h"
#include "Game/protocol/battle/GPPacket460.h"
#include "Game/protocol/battle/GPPacket480.h"
#include "Game/protocol/battle/GPPacket490.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/battle/GPPacket520.h"
#include "Game/protocol/battle/GPPacket530.h"
#include "Game/protocol/battle/GPPacket540.h"
#include "Game/protocol/battle/GPPacket550.h"
#include "Game/protocol/battle/GPPacket560.h"
#include "Game/protocol/battle/GPPacket570.h"
#include "Game/protocol/battle/GPPacket690.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// A fall to show at the end of the unit's action: it is dead and its fall is pending, a hit having felled it,
// or it has fallen already (a hit applied in its action posted its fall), which the fall step takes without
// posting it again: a fallen unit sent home would stand up again.
bool MoveFallToShow(const GPMoveObject* unit) {
    // The dead flag alone is not enough: the decision packets set it before the blow has landed,
    // so the unit must also have a pending fall or have fallen already.
    return unit->IsDead() != 0 && (unit->IsFallPending() != 0 || BattleTurn::IsFallen(unit));
}

constexpr int kMoveCounterEffect = 3613;
constexpr int kMoveExtraAttackEffect = 3625;
constexpr int kMoveIntelligenceEffect = 3616;
constexpr int kMoveTrueDamageEffect = 3626;
constexpr int kMoveCountdownEffect = 536;
// A unit under this kind is drawn half transparent when it returns to idle in OnPacket510 and
// fully opaque when it sets out to attack in OnPacket500.
constexpr int kMoveGuardKind = 20;
// Not an ordinary trigger slot: ApplySlotHits gets this number for the attacker's item skill.
constexpr int kMoveItemSkillSlot = 999;
// The state code of a battle whose next step waits for a fall to be shown, and of a battle without actors.
constexpr uint32_t kMoveFallStateCode = 21;
constexpr uint32_t kMoveNoActorStateCode = 11;
// Added to the current game time to form the action deadline, so the fall has 600 ms to be seen.
constexpr uint32_t kMoveFallShowMs = 600;
constexpr float kMoveApproachDivisor = 10.0f;
constexpr float kMoveApproachFrames = 30.0f;
constexpr float kMoveGuardAlpha = 0.5f;

// Type 1 is one side and all other types together are the other, so two units that are both not of
// type 1 count as allies whatever their types are.
bool MoveOppositeSides(const GPMoveObject* a, const GPMoveObject* b) {
    return (a->GetType() == 1) != (b->GetType() == 1);
}

// The skill preview runs with its own hero; its attacks are labelled and a critical hits with its first share
// only.
bool MovePreviewActive(const GCLocalUser* user) {
    return user != nullptr && user->GetGuestHero() != nullptr;
}

// Measured on X and Z only, so a difference in height does not lengthen the approach. A distance
// of 20 gives 20 / 10 * 30 = 60.
float MoveApproachTime(const GPMoveObject* a, const GPMoveObject* t) {
    return BattleTurn::PlaneDistance(a->GetPositionX(), a->GetPositionZ(), t->GetPositionX(),
                                     t->GetPositionZ()) /
           kMoveApproachDivisor * kMoveApproachFrames;
}

// Both effects appear over the attacker and do not exclude each other; the values are used only as
// zero or not zero.
void MoveShowFlags(GPMoveObject* attacker, uint32_t counter, uint32_t extra) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (counter != 0) {
        parser.ShowAbnormalEffect(attacker, 0, kMoveCounterEffect);
    }
    if (extra != 0) {
        parser.ShowAbnormalEffect(attacker, 0, kMoveExtraAttackEffect);
    }
}

void MovePostFall(const GPMoveObject* unit) {
    GPPacket730 fall;
    fall.Set(unit->GetType(), unit->GetUID(), 0);
    BattleTurn::Post(fall);
}

void MovePostTick() {
    GPPacket400 tick;
    BattleTurn::Post(tick);
}

// A unit that falls where it stands: HP 0, dead, out of the turn list and its fall posted; nothing for a
// unit already fallen.
void MoveFallNow(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    // Makes a second call harmless: without it the unit would be removed from the turn list again
    // and a second fall packet would be posted.
    if (BattleTurn::IsFallen(unit)) {
        return;
    }
    unit->SetHP(0);
    unit->SetDead(1);
    game->RemoveDeadObject(BattleTurn::DeckOf(user, unit), unit);
    MovePostFall(unit);
}

// The reactions of a last hit that landed on the target: the barrier's charge, the last stand and the
// trigger marks of kinds 6 and 5.
void MoveHitReactions(GPMoveObject* target) {
    // Only the kind 6 mark is set here, on the target. The kind 5 mark belongs on the attacker and
    // is set by MoveApplyHit, which calls this after the last blow of a direct hit.
    GCPacketParser::GetInstance().ApplyHitBarrier(target);
    if (target->GetTriggerSkillSlot(6) != 0) {
        target->SetTrigger6Pending(1);
    }
}

// Which report of the animation is being applied: packet 460, 540 or 550. The two critical values
// stand for the first and the second blow.
enum class MoveHit { Normal, Critical1, Critical2 };

// Applies one reported hit. The packet only names the two units; the amounts were left on the
// attacker by OnPacket500 or OnPacket520. The decision must therefore have been handled before the
// hit, and the pending values must last until the action's end clears them. Without a projectile
// the damage is applied at once, otherwise it travels with the launch.
void MoveApplyHit(const GPPacketView& packet, uint32_t aType, uint64_t aUID, uint32_t tType, uint64_t tUID,
                  MoveHit hit) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    GPMoveObject* attacker = BattleTurn::FindUnit(aType, aUID);
    GPMoveObject* target = BattleTurn::FindUnit(tType, tUID);
    if (!packet.IsValid() || attacker == nullptr || target == nullptr || user == nullptr || game == nullptr) {
        return;
    }
    // All pending values are copied before any damage, healing or trigger call runs, so those
    // calls work from the decision as it was.
    const uint32_t reflect = attacker->GetPendingReflectDamage();
    const bool reflectFlag = attacker->GetPendingReflectFlag() != 0;
    const int32_t heal = attacker->GetPendingHeal();
    const uint8_t effect1 = BattleUnit::GetIntelligenceProc(attacker);
    const uint8_t effect2 = attacker->HasPendingTargetEffect2();
    const int kind = static_cast<int>(attacker->GetPendingHitKind());
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(attacker->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    uint32_t damage = attacker->GetPendingDamage();
    bool last = true;
    uint32_t projectileID = heroTemplate->GetNormalProjectileID();
    if (hit != MoveHit::Normal) {
        projectileID = heroTemplate->GetCriticalProjectileID();
        const uint32_t part1 = attacker->GetPendingCriticalDamage1();
        const uint32_t part2 = attacker->GetPendingCriticalDamage2();
        // With shares of 120 and 80, a hero with a double hit deals 120 here as its first blow and
        // 80 at the second report. A hero with a single critical blow deals both at once, 200, or
        // only 120 in the skill preview. The second report counts as the last blow in any case.
        if (hit == MoveHit::Critical2) {
            damage = part2;
        } else if (BattleRecord::HasDoubleHit(heroTemplate)) {
            damage = part1;
            last = false;
        } else {
            damage = MovePreviewActive(user) ? part1 : part1 + part2;
        }
    }
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // An ID of 0 means the attack strikes directly, without a projectile.
    if (projectileID < 1) {
        // Only the last blow may fell the target: a fall shown at the first of two blows would be cut short
        // by the second blow's hit reaction, and its end would never be reported.
        parser.ApplyEntryDamage(attacker, target, kind, static_cast<int32_t>(damage), last);
        // The reactions, triggers, reflection and healing below belong to the attack as a whole,
        // so the first of two blows stops here and they run once.
        if (!last) {
            return;
        }
        MoveHitReactions(target);
        if (BattleUnit::GetItemSkillID(attacker) >= 1) {
            parser.ApplySlotHits(attacker, kMoveItemSkillSlot);
        }
        if (attacker->GetTriggerSkillSlot(4) != 0) {
            parser.ApplyTriggerSlotHits(attacker, 4);
        }
        // Only noted on the attacker; the target's kind 5 trigger is not fired during the hit.
        if (target->GetTriggerSkillSlot(5) != 0) {
            attacker->SetCounterTriggerPending(1);
        }
        // Healing goes before reflection: with a heal of 30 and a reflection of 50, the attacker
        // gains 30 and takes nothing. A set reflect flag is applied even with an amount of 0.
        if (reflectFlag && heal < 1) {
            parser.ApplyHitDamage(attacker, kind, static_cast<int32_t>(reflect), true);
            if (attacker->GetTriggerSkillSlot(6) != 0) {
                attacker->SetTrigger6Pending(1);
            }
        } else if (heal >= 1) {
            parser.HealUnitWithNumber(attacker, heal);
        }
        if (effect1 != 0) {
            parser.ShowAbnormalEffect(target, 0, kMoveIntelligenceEffect);
        }
        if (effect2 != 0) {
            parser.ShowAbnormalEffect(target, 0, kMoveTrueDamageEffect);
        }
        return;
    }
    const GPMDBProjectileTemplate* projectile =
        GPMDBManager::GetInstance().FindProjectileTemplate(projectileID);
    if (projectile == nullptr) {
        return;
    }
    // Nothing is dealt to the target here; the damage rides along in the launch. Recoil and drain
    // follow the same precedence as in the direct hit, so at most one of them is set, and both are
    // passed as flags without their amounts.
    GCPacketParser::ProjectileLaunch launch;
    launch.hitKind = static_cast<uint8_t>(kind);
    launch.value = static_cast<int32_t>(damage);
    launch.finalTarget = last ? 1 : 0;
    launch.notLast = last ? 0 : 1;
    launch.recoil = reflectFlag && heal < 1 ? 1 : 0;
    launch.drain = heal >= 1 ? 1 : 0;
    launch.last = last ? 1 : 0;
    launch.effect3616 = effect1;
    launch.effect3626 = effect2;
    parser.LaunchProjectile(projectile, attacker, target, launch);
    // From here the action has two ends, the animation's and the projectile's. This flag makes
    // MoveEndAction wait for the landing that OnPacket490 reports.
    attacker->SetProjectilePending(1);
    if (last) {
        target->SetFinalHitPending(1);
    }
}

// Which animation ended: packet 480, 560 or 690. Only Skill needs extra cleanup.
enum class MoveEnd { Normal, Critical, Skill };

// Finishes an action once its animation has ended, in one of three ways: the unit dies for its
// substitute state, its fall is shown, or it is sent home. Returns true only when the action was
// really finished; false means that something was not found or that a projectile is still on its
// way.
bool MoveEndAction(uint32_t type, uint64_t uid, MoveEnd end) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (end == MoveEnd::Skill) {
        GCSkillManager::GetInstance().ResetCounters();
    }
    GPMoveObject* unit = BattleTurn::FindUnit(type, uid);
    if (unit == nullptr || user == nullptr || game == nullptr) {
        // The entries belong to the skill that just ended, so they are dropped even without its
        // caster; otherwise they would still be there for the next action.
        if (end == MoveEnd::Skill && game != nullptr) {
            game->ClearSkillEffectEntries();
        }
        return false;
    }
    if (end == MoveEnd::Skill) {
        // The old effects are cleared while the unit still has its present form, and only then is
        // it transformed.
        if (unit->IsTransformPending() != 0) {
            unit->ClearTransformPending();
            const Game::BattleActorRef ref = BattleTurn::Ref(unit);
            Game::PlayClearCharacterEffects(&ref);
            GCPacketParser::TransformUnit(unit, 0, false);
        }
        unit->SetCurrentSkillSlot(0);
        unit->SetCurrentSkillID(0);
        unit->SetSkillApproachTime(0.0f);
        clients.SetManualSkillActive(false);
    }
    // The animation and the projectile may end in either order, and the later one completes the
    // action. If the animation is first, it leaves its mark and returns, and OnPacket490 finds
    // that mark and goes on. If the projectile is first, it is already marked done here, both
    // marks are dropped and the action goes on below.
    if (unit->GetProjectilePending() != 0) {
        unit->SetAnimationEnded(1);
        if (unit->IsProjectileDone() == 0) {
            // The projectile's landing finishes the action.
            if (end == MoveEnd::Skill) {
                game->ClearSkillEffectEntries();
            }
            return false;
        }
        unit->ClearProjectileFlags();
    }
    // Must stay behind the wait above, so that an action whose projectile is still flying keeps
    // its pending values.
    unit->ClearPendingAttack();
    // The pending mark is cleared even when the unit has already fallen, but HP, turn list, state
    // code and fall packet are touched only for one still standing, so its death is counted once.
    if (BattleUnit::GetSubstitutePending(unit) != 0 && unit->GetStatScaleEnabled() != 0) {
        BattleUnit::ClearSubstitutePending(unit);
        if (!BattleTurn::IsFallen(unit)) {
            unit->SetHP(0);
            unit->SetDead(1);
            game->RemoveDeadObject(BattleTurn::DeckOf(user, unit), unit);
            game->SetGameType(kMoveFallStateCode);
            // The skill manager hears of the death before the fall is posted.
            GCSkillManager::GetInstance().OnUnitDied(user, game, unit);
            MovePostFall(unit);
        }
    } else if (MoveFallToShow(unit)) {
        clients.SetActionDeadline(clients.GetGameTimeMs() + kMoveFallShowMs);
        const bool fallen = BattleTurn::IsFallen(unit);
        // The state code is left alone in one case only: a skill ended and its caster had already
        // fallen. A normal or critical attack sets it even then, and so does a skill whose
        // caster's fall is still to be posted.
        if (end != MoveEnd::Skill || !fallen) {
            game->SetGameType(kMoveFallStateCode);
        }
        // A unit that has already fallen was handled when its fall was posted, so it gets only the
        // deadline.
        if (!fallen) {
            game->RemoveDeadObject(BattleTurn::DeckOf(user, unit), unit);
            MovePostFall(unit);
        }
    } else {
        // The state is set directly so that it holds at once; the posted packet then passes
        // through OnPacket441, which sets it again and starts the movement on screen.
        unit->SetReturnState(unit->GetHomePositionX(), unit->GetHomePositionY(), unit->GetHomePositionZ());
        GPPacket441 home;
        home.Set(unit->GetType(), unit->GetUID(), GPMoveObject::kReturnState, unit->GetHomePositionX(),
                 unit->GetHomePositionY(), unit->GetHomePositionZ());
        BattleTurn::Post(home);
    }
    // Run after the outcome is settled, so a death recorded just above is already visible to them.
    GCPacketParser::FireWaveTriggers(user, game);
    GCPacketParser::ProcessSubstituteEnds();
    // Cleared last, so the entries still exist while the wave triggers and substitute ends run.
    if (end == MoveEnd::Skill) {
        game->ClearSkillEffectEntries();
    }
    return true;
}

// A unit of the other side than the unit: a hero's target among the units, a unit's among the heroes.
GPMoveObject* MoveFindOpposite(const GPMoveObject* unit, uint64_t uid) {
    // Unique IDs are looked up in one pool only, chosen by the side of the asking unit. The result
    // can be null, which the callers test.
    if (unit->GetType() == 1) {
        return GCUnitObjectPool::GetInstance().Find(uid, true);
    }
    return GCHeroPool::GetInstance().Find(uid, true);
}

} // namespace

// Gives a unit a new movement state and starts it on screen. The unit's own data is set before the
// play call, and the result is false on each path.
bool GCPacketParser::OnPacket441(const GPPacketView& packet) {
    const GPPacket441* p = packet.As<GPPacket441>();
    if (p == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t now = clients.GetGameTimeMs();
    if (p->GetObjectType() == 1 && clients.GetUser() == nullptr) {
        return false;
    }
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    const uint32_t state = p->GetActionState();
    // Lets through only the range from the move state to the dead state; a value inside it that
    // the switch does not name is dropped by the default case.
    if (unit == nullptr || state < GPMoveObject::kMoveState || state > GPMoveObject::kDeadState) {
        return false;
    }
    const float x = p->GetX();
    const float y = p->GetY();
    const float z = p->GetZ();
    const Game::BattleActorRef ref = BattleTurn::Ref(unit);
    const Engine::Vector3<float> to(x, y, z);
    switch (state) {
    case GPMoveObject::kMoveState:
        unit->SetMoveState(x, y, z);
        break;
    case GPMoveObject::kAttackState:
    case GPMoveObject::kSecondAttackState:
        // Only heroes take the skill attack state by a move.
        if (state == GPMoveObject::kSecondAttackState && unit->GetType() != 1) {
            return false;
        }
        unit->SetActionState(state);
        unit->SetDestination(x, y, z);
        break;
    case GPMoveObject::kReturnState:
        unit->SetReturnState(x, y, z);
        break;
    // A dead unit does not walk: position and destination are set to the same point and the figure
    // is placed there, so this case returns before PlayMoveCharacter.
    case GPMoveObject::kDeadState:
        unit->SetPosition(x, y, z);
        unit->SetDestination(x, y, z);
        unit->SetCommandTime(now);
        Game::PlayResetCharacterPosition(&ref);
        return false;
    default:
        return false;
    }
    unit->SetCommandTime(now);
    Game::PlayMoveCharacter(&ref, to);
    return false;
}

// Only starts the normal attack animation. The damage waits until the animation reports its hit
// and OnPacket460 runs.
bool GCPacketParser::OnPacket451(const GPPacketView& packet) {
    const GPPacket451* p = packet.As<GPPacket451>();
    if (p == nullptr) {
        return false;
    }
    GPMoveObject* attacker = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    if (attacker != nullptr && target != nullptr) {
        const Game::BattleActorRef a = BattleTurn::Ref(attacker);
        const Game::BattleActorRef t = BattleTurn::Ref(target);
        Game::PlayOnCharacterNormalAttackBegin(&a, &t);
    }
    return false;
}

// The critical counterpart, for an attacker that had to approach first. The last argument is false
// here and true when OnPacket520 starts the attack without an approach.
bool GCPacketParser::OnPacket530(const GPPacketView& packet) {
    const GPPacket530* p = packet.As<GPPacket530>();
    if (p == nullptr) {
        return false;
    }
    GPMoveObject* attacker = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    if (attacker != nullptr && target != nullptr) {
        const Game::BattleActorRef a = BattleTurn::Ref(attacker);
        const Game::BattleActorRef t = BattleTurn::Ref(target);
        Game::PlayOnCharacterCriticalAttackBegin(&a, &t, false);
    }
    return false;
}

// Takes over the decision on a normal attack and sends the attacker on its way. The amounts are
// parked on the attacker for MoveApplyHit; no HP changes here.
bool GCPacketParser::OnPacket500(const GPPacketView& packet) {
    const GPPacket500* p = packet.As<GPPacket500>();
    if (p == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t now = clients.GetGameTimeMs();
    if (MovePreviewActive(clients.GetUser())) {
        Game::RefreshUIViewContents(false);
    }
    GPMoveObject* attacker = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    if (attacker != nullptr && target != nullptr) {
        attacker->SetApproachTime(MoveApproachTime(attacker, target));
        MoveShowFlags(attacker, p->GetByte39(), p->GetByte40());
        // A pair on the same side stores no target, damage or death, yet the approach time, the
        // effects and the movement below still apply to it.
        if (MoveOppositeSides(attacker, target)) {
            attacker->SetTargetState(p->GetTargetType(), p->GetTargetUID(), now);
            attacker->SetPendingHitKind(p->GetValue30());
            attacker->SetPendingDamage(p->GetValue34());
            attacker->SetPendingReflectDamage(p->GetSyncValue4());
            attacker->SetPendingReflectFlag(static_cast<uint8_t>(p->GetByte49()));
            attacker->SetPendingHeal(static_cast<int32_t>(p->GetValue50()));
            attacker->SetPendingTargetEffect2(static_cast<uint8_t>(p->GetByte55()));
            // Death is marked as soon as it is decided, while HP and the fall are left for later.
            // That is why MoveFallToShow asks for more than the dead flag.
            if (p->GetByte38() != 0) {
                target->SetDead(1);
            }
            if (p->GetByte54() != 0) {
                attacker->SetDead(1);
            }
            // Undoes the half transparency for the attack; OnPacket510 restores it if the effect
            // is still present on the return to idle.
            if (attacker->GetAbnormalCount(kMoveGuardKind) >= 1) {
                const Game::BattleActorRef ref = BattleTurn::Ref(attacker);
                Game::PlaySetCharacterAlpha(&ref, 1.0f);
                Game::RefreshUIViewContents(false);
            }
        }
        const Game::BattleActorRef a = BattleTurn::Ref(attacker);
        const Game::BattleActorRef t = BattleTurn::Ref(target);
        // The last argument tells the two approaches apart: 0 for a normal attack, 1 for a
        // critical one in OnPacket520.
        Game::PlayOnCharacterMoveBegin(&a, &t, 0);
    }
    // Sent even when a unit was not found, whereas OnPacket520 returns before its own notice in
    // that case.
    Game::GameManager::GetInstance().NotifyPreviewAttack(0);
    return false;
}

// Takes over the decision on a critical attack. Its damage comes in two shares, which MoveApplyHit
// deals one by one or as a sum, depending on the hero.
bool GCPacketParser::OnPacket520(const GPPacketView& packet) {
    const GPPacket520* p = packet.As<GPPacket520>();
    if (p == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t now = clients.GetGameTimeMs();
    if (MovePreviewActive(clients.GetUser())) {
        Game::RefreshUIViewContents(false);
    }
    GPMoveObject* attacker = BattleTurn::FindHeroOrUnit(p->GetObjectType(), p->GetObjectUID());
    if (attacker == nullptr) {
        return false;
    }
    // Fixed at 2, while a normal attack takes its kind from the packet. The values down to the
    // attacker's death are stored before the target is looked up, so they are kept even if the
    // target is missing.
    attacker->SetPendingHitKind(2);
    attacker->SetPendingCriticalDamage1(p->GetSyncValue2());
    attacker->SetPendingCriticalDamage2(p->GetSyncValue3());
    attacker->SetPendingReflectDamage(p->GetSyncValue4());
    attacker->SetPendingHeal(static_cast<int32_t>(p->GetSyncValue5()));
    attacker->SetPendingReflectFlag(static_cast<uint8_t>(p->GetStateFlag1()));
    attacker->SetPendingTargetEffect2(static_cast<uint8_t>(p->GetStateFlag2()));
    if (p->GetByte53() != 0) {
        attacker->SetDead(1);
    }
    GPMoveObject* target = BattleTurn::FindHeroOrUnit(p->GetTargetType(), p->GetTargetUID());
    if (target == nullptr) {
        return false;
    }
    if (p->GetByte38() != 0) {
        target->SetDead(1);
    }
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(attacker->GetTemplateID());
    if (heroTemplate != nullptr) {
        attacker->SetApproachTime(MoveApproachTime(attacker, target));
        MoveShowFlags(attacker, p->GetByte39(), p->GetByte40());
        // The hero's template decides whether a critical is struck from where it stands. With 0
        // the attack animation begins at once; with any other value the hero moves first and the
        // animation is started by OnPacket530.
        const uint8_t approach = heroTemplate->GetCriticalApproach();
        attacker->SetAttackState(p->GetTargetType(), p->GetTargetUID(), now, approach);
        const Game::BattleActorRef a = BattleTurn::Ref(attacker);
        const Game::BattleActorRef t = BattleTurn::Ref(target);
        if (approach == 0) {
            Game::PlayOnCharacterCriticalAttackBegin(&a, &t, true);
        } else {
            Game::PlayOnCharacterMoveBegin(&a, &t, 1);
        }
    }
    Game::GameManager::GetInstance().NotifyPreviewAttack(1);
    return false;
}

bool GCPacketParser::OnPacket460(const GPPacketView& packet) {
    if (const GPPacket460* p = packet.As<GPPacket460>()) {
        MoveApplyHit(packet, p->GetObjectType(), p->GetObjectUID(), p->GetTargetType(), p->GetTargetUID(),
                     MoveHit::Normal);
    }
    return false;
}

// The first blow of a critical, or its only one if the hero has no double hit.
bool GCPacketParser::OnPacket540(const GPPacketView& packet) {
    if (const GPPacket540* p = packet.As<GPPacket540>()) {
        MoveApplyHit(packet, p->GetObjectType(), p->GetObjectUID(), p->GetTargetType(), p->GetTargetUID(),
                     MoveHit::Critical1);
    }
    return false;
}

// The second blow, which deals the second share and sets off the reactions of the whole attack.
bool GCPacketParser::OnPacket550(const GPPacketView& packet) {
    if (const GPPacket550* p = packet.As<GPPacket550>()) {
        MoveApplyHit(packet, p->GetObjectType(), p->GetObjectUID(), p->GetTargetType(), p->GetTargetUID(),
                     MoveHit::Critical2);
    }
    return false;
}

// Passes on the answer of MoveEndAction, so true means the action is over; a packet that cannot be
// read gives false.
bool GCPacketParser::OnPacket480(const GPPacketView& packet) {
    const GPPacket480* p = packet.As<GPPacket480>();
    return p != nullptr && MoveEndAction(p->GetObjectType(), p->GetObjectUID(), MoveEnd::Normal);
}

bool GCPacketParser::OnPacket560(const GPPacketView& packet) {
    const GPPacket560* p = packet.As<GPPacket560>();
    return p != nullptr && MoveEndAction(p->GetObjectType(), p->GetObjectUID(), MoveEnd::Critical);
}

// Ends a skill; the Skill value also resets the skill counters and removes the skill's slot, ID
// and effect entries.
bool GCPacketParser::OnPacket690(const GPPacketView& packet) {
    const GPPacket690* p = packet.As<GPPacket690>();
    return p != nullptr && MoveEndAction(p->GetObjectType(), p->GetObjectUID(), MoveEnd::Skill);
}

// The landing of a projectile, the counterpart of the wait in MoveEndAction. It finishes the
// action only if the animation has already ended; otherwise it leaves the done mark and
// MoveEndAction finishes it. Both paths lead to the same three outcomes.
bool GCPacketParser::OnPacket490(const GPPacketView& packet) {
    const GPPacket490* p = packet.As<GPPacket490>();
    // A report with flag 0 changes nothing, so the action goes on waiting.
    if (p == nullptr || p->GetFlag() == 0) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit == nullptr || user == nullptr || game == nullptr) {
        return false;
    }
    // Set before the animation is tested, because on the early return this mark is all that tells
    // MoveEndAction the projectile has landed.
    unit->SetProjectileDone(1);
    unit->ClearPendingAttack();
    if (unit->IsAnimationEnded() == 0) {
        // The animation's end finishes the action.
        return false;
    }
    unit->ClearPendingAttack();
    // Both marks are used up here; left standing, they would make the unit's next action look as
    // if its projectile had already landed.
    unit->ClearProjectileFlags();
    if (BattleUnit::GetSubstitutePending(unit) != 0 && unit->GetStatScaleEnabled() != 0) {
        BattleUnit::ClearSubstitutePending(unit);
        if (!BattleTurn::IsFallen(unit)) {
            unit->SetHP(0);
            unit->SetDead(1);
            game->RemoveDeadObject(BattleTurn::DeckOf(user, unit), unit);
            game->SetGameType(kMoveFallStateCode);
            GCSkillManager::GetInstance().OnUnitDied(user, game, unit);
            MovePostFall(unit);
        }
    } else if (MoveFallToShow(unit)) {
        clients.SetActionDeadline(clients.GetGameTimeMs() + kMoveFallShowMs);
        // Set for a unit that has already fallen too; the exception MoveEndAction makes for skills
        // has no counterpart here.
        game->SetGameType(kMoveFallStateCode);
        if (!BattleTurn::IsFallen(unit)) {
            game->RemoveDeadObject(BattleTurn::DeckOf(user, unit), unit);
            MovePostFall(unit);
        }
    } else {
        // The animation already posted the way home.
        unit->SetReturnState(unit->GetHomePositionX(), unit->GetHomePositionY(), unit->GetHomePositionZ());
    }
    FireWaveTriggers(user, game);
    ProcessSubstituteEnds();
    return false;
}

// Puts a unit back to idle after its action and fires the kind 5 triggers of those it attacked,
// which were held back until now.
bool GCPacketParser::OnPacket510(const GPPacketView& packet) {
    const GPPacket510* p = packet.As<GPPacket510>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || game == nullptr) {
        return false;
    }
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit != nullptr) {
        const Game::BattleActorRef ref = BattleTurn::Ref(unit);
        if (unit->GetAbnormalCount(kMoveGuardKind) >= 1) {
            Game::PlaySetCharacterAlpha(&ref, kMoveGuardAlpha);
            Game::RefreshUIViewContents(false);
        }
        // The mark is used by MoveApplyHit for its effect, so it is reset here to keep it out of
        // the unit's next attack.
        BattleUnit::SetIntelligenceProc(unit, 0);
        unit->SetIdleState();
        unit->SetFacingFlag(static_cast<uint8_t>(p->GetMoveFlag()));
        Game::PlayResetCharacterPosition(&ref);
        if (unit->GetStateFlag4() != 0) {
            GCPacketParser& parser = GetInstance();
            // Without skill effect entries the action had one target, the one still stored on the
            // unit. With entries, the targets are taken from them instead.
            if (game->GetSkillEffectCount() < 1) {
                GPMoveObject* target = MoveFindOpposite(unit, unit->GetTargetUID());
                if (target != nullptr) {
                    parser.ApplyTriggerSlotHits(target, 5);
                    unit->SetTriggerFlag5(0);
                }
            } else {
                const int count = game->GetSkillEffectCount();
                // The same count is used for each group, so a group may have gaps, which come back
                // as null and are skipped. A target named by several entries gets its trigger
                // applied once per entry.
                for (int g = 0; g < GCGame::kSkillEffectGroups; ++g) {
                    for (int i = 0; i < count; ++i) {
                        const GPPacketDataSkillEffect* entry = game->GetSkillEffectEntry(g, i);
                        GPMoveObject* target =
                            entry != nullptr ? MoveFindOpposite(unit, entry->GetUID()) : nullptr;
                        if (target != nullptr) {
                            parser.ApplyTriggerSlotHits(target, 5);
                        }
                    }
                }
                unit->SetTriggerFlag5(0);
            }
        }
    }
    // These steps run even when the unit is gone, so the preview does not stay marked as playing.
    Game::GameManager::GetInstance().SetSkillPreviewPlaying(false);
    Game::RefreshUIViewContents(false);
    game->ClearShownEffectCount();
    return false;
}

// Handles an action that a status effect kept from happening. Most reasons only post the tick
// packet so that the battle goes on; some let the unit fall first, and two change the state code
// instead. Unlike the hit handlers, it returns true once the battle data is present.
bool GCPacketParser::OnPacket570(const GPPacketView& packet) {
    const GPPacket570* p = packet.As<GPPacket570>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    const uint32_t reason = p->GetReason();
    GPMoveObject* unit = BattleTurn::FindUnit(p->GetObjectType(), p->GetObjectUID());
    if (unit == nullptr) {
        // Reason 14 counts only when no unit was found; with a unit it reaches the default case
        // and does nothing.
        if (reason == 14) {
            game->SetGameType(kMoveNoActorStateCode);
        }
        return true;
    }
    switch (reason) {
    // A surviving unit is held at 1 HP and shows no effect; any other shows the countdown effect
    // and falls. The tick follows in both cases.
    case 8:
        if (BattleUnit::IsSurviving(unit)) {
            unit->SetHP(1);
        } else {
            GCPacketParser::GetInstance().ShowAbnormalEffect(unit, 0, kMoveCountdownEffect);
            MoveFallNow(user, game, unit);
        }
        MovePostTick();
        break;
    // Falls without the survival test and without an effect of its own.
    case 13:
        MoveFallNow(user, game, unit);
        MovePostTick();
        break;
    // Ticks only if the packet carries periodic damage; with 0 this reason posts nothing.
    case 9:
        if (p->GetPeriodicDamage() >= 1) {
            MovePostTick();
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
        MovePostTick();
        break;
    // Sets the state code of a battle without actors although the unit was found, and posts no
    // tick.
    case 10:
        game->SetGameType(kMoveNoActorStateCode);
        break;
    default:
        break;
    }
    return true;
}
