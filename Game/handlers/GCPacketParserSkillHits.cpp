// The hit, heal and projectile steps the skill-hit rules call. The damage rules of the battle messages
// (barriers, reflection, immunities, falls reported to the server) build on these.
#include "Game/handlers/GCPacketParser.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/session/BattleTally.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/PlayFacade.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr int kHitDamageEffect = 3615;
constexpr int kImmuneEffect = 3623;
constexpr uint32_t kSkillPreviewPlayType = 14;
constexpr int kHealEffect = 3614;
constexpr int kRuleBarrierKind = 31;
constexpr int kRuleHitBarrierKind = 33;
constexpr int kRuleLastStandKind = 27;
constexpr int kRuleBarrierChargeEffect = 520;
constexpr int kRuleBarrierEffectKind = 469;
constexpr int kRuleHitBarrierEffectKind = 471;
constexpr int kRuleLastStandEffectKind = 466;

// The number style of a hit entry's damage by its hit kind.
int EntryDisplayKind(int hitKind) {
    switch (hitKind) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 6:
        return 4;
    case 7:
        return 5;
    case 8:
        return 6;
    case 9:
        return 7;
    case 10:
        return 8;
    case 11:
        return 9;
    default:
        return 0;
    }
}

// The number style of damage without an attacker.
int EffectDisplayKind(int hitKind) {
    if (hitKind >= 6 && hitKind <= 8) {
        return 4;
    }
    return hitKind >= 9 && hitKind <= 11 ? 7 : 0;
}

GPDeck* DeckHolding(const GPMoveObject* unit) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return nullptr;
    }
    return unit->GetType() == 1 ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
}

// The damage rules of every skill hit: the siege boss and the stage boss only add to their totals, the
// skill preview changes nothing, the stage's other units lose 1 per hit, a surviving unit and one under
// abnormal 27 keep 1 HP. True when the unit fell to 0 now.
bool TakeSkillHitDamage(GPMoveObject* unit, int32_t damage, bool mayFall) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (game == nullptr) {
        return false;
    }
    const uint32_t d = static_cast<uint32_t>(damage < 0 ? 0 : damage);
    if (GCPacketParser::IsSiegeBoss(game, unit)) {
        BattleState::AddWord(game, BattleState::kSiegeBossDamage, d);
        // The battle's own count, which the siege points and the wave's damage report add.
        game->AddBossDamage(static_cast<int32_t>(d));
        return false;
    }
    const int rule = GCPacketParser::GetStageBossRule(game, unit);
    if (rule == 1) {
        BattleState::AddWord(game, BattleState::kStageBossDamage, d);
        return false;
    }
    if (Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == kSkillPreviewPlayType) {
        return false;
    }
    const int64_t taken = rule == 2 ? 1 : static_cast<int64_t>(d);
    const int32_t before = unit->GetHP();
    int64_t hp = 0;
    if (BattleUnit::IsSurviving(unit)) {
        hp = 1;
    } else {
        hp = static_cast<int64_t>(before) - taken;
        if (hp < 1) {
            if (unit->GetAbnormalCount(27) >= 1) {
                hp = 1;
            } else {
                // Kept: only a result below 0 marks the fall; a hit to exactly 0 leaves the flag clear.
                if (hp < 0 && mayFall) {
                    unit->SetDead(1);
                }
                hp = 0;
            }
        }
    }
    unit->SetHP(static_cast<int32_t>(hp));
    const bool fellNow = hp == 0 && before > 0;
    const uint32_t counted = fellNow ? static_cast<uint32_t>(before) : static_cast<uint32_t>(taken);
    if (GCPacketParser::IsRaidBoss(game, unit)) {
        BattleState::AddWord(game, BattleState::kRaidBossDamage, counted);
        // The battle's own share of the boss's shared hit points, which the raid play counts up to.
        game->AddRaidDamage(counted);
    }
    if (rule == 2) {
        BattleState::AddWord(game, BattleState::kStageBossDamage, counted);
    }
    return unit->IsDead() != 0 && unit->GetHP() == 0 && mayFall;
}

// The barriers' step of the damage rules: a kind-31 barrier (where the caller leaves it to the rules) and a
// kind-33 barrier each spend one charge per hit and end with their last one; without a kind-31 barrier, a
// last stand that has just held the unit at 1 HP ends.
void UseBarrierCharges(GPMoveObject* unit, bool withKind31) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (withKind31) {
        parser.ApplyHitBarrier(unit);
    }
    if (unit->GetAbnormalCount(kRuleHitBarrierKind) >= 1) {
        unit->UseAbnormalKind33Charge();
        parser.ShowAbnormalEffect(unit, 0, kRuleBarrierChargeEffect);
        if (unit->GetAbnormalKind33Charges() <= 0) {
            parser.RemoveAbnormalsOfKind(unit, kRuleHitBarrierEffectKind);
        }
    }
}

// A unit that fell to a hit leaves the turn list and its fall is posted.
bool PostFallOf(GPMoveObject* unit, uint64_t value) {
    if (unit->GetActionState() == GPMoveObject::kDeadState) {
        return false;
    }
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    game->RemoveDeadObject(DeckHolding(unit), unit);
    GPPacket730 fall;
    fall.Set(unit->GetType(), unit->GetUID(), value);
    GCPacketParser::GetInstance().PushPacket(fall.GetBytes(), fall.GetSize(), GCPacketSource::Local);
    return true;
}

} // namespace

void GCPacketParser::ApplyHitBarrier(GPMoveObject* target) {
    if (target == nullptr) {
        return;
    }
    if (target->GetAbnormalCount(kRuleBarrierKind) >= 1) {
        target->DecAbnormalCharges();
        ShowAbnormalEffect(target, 0, kRuleBarrierChargeEffect);
        if (target->GetAbnormalCharges() == 0) {
            RemoveAbnormalsOfKind(target, kRuleBarrierEffectKind);
        }
    } else if (target->GetHP() == 1 && target->GetAbnormalCount(kRuleLastStandKind) >= 1) {
        RemoveAbnormalsOfKind(target, kRuleLastStandEffectKind);
    }
}

bool GCPacketParser::ApplyEntryDamage(GPMoveObject* caster, GPMoveObject* target, int hitKind, int32_t damage,
                                      bool mayFall) {
    if (target == nullptr) {
        return false;
    }
    const bool fell = TakeSkillHitDamage(target, damage, mayFall);
    // The caller spends the kind-31 barrier's charge.
    UseBarrierCharges(target, false);
    BattleTally::SubtractDamage(damage);
    const bool posted = fell && PostFallOf(target, caster != nullptr ? caster->GetUID() : 0);
    if (damage == 0 && (target->GetImmunityCount(1) >= 1 || target->GetImmunityCount(2) >= 1 ||
                        target->GetImmunityCount(3) >= 1)) {
        ShowAbnormalEffect(target, 0, kImmuneEffect);
    }
    const Game::BattleActorRef targetRef{target, nullptr};
    const Game::BattleActorRef casterRef{caster, nullptr};
    Game::PlayOnCharacterDamaged(&targetRef, &casterRef, damage, EntryDisplayKind(hitKind), false, 0);
    return posted;
}

void GCPacketParser::ApplyHitDamage(GPMoveObject* unit, int hitKind, int32_t damage, bool mayFall) {
    if (unit == nullptr) {
        return;
    }
    const bool fell = TakeSkillHitDamage(unit, damage, mayFall);
    UseBarrierCharges(unit, true);
    if (fell) {
        unit->SetFellByHit();
    }
    ShowAbnormalEffect(unit, 0, kHitDamageEffect);
    const Game::BattleActorRef ref{unit, nullptr};
    const int kind = EffectDisplayKind(hitKind);
    Game::PlayOnCharacterDamaged(&ref, &ref, damage, kind, true,
                                 static_cast<int>(GCSkillManager::GetInstance().NextCounter(kind)));
    Game::RefreshUIViewContents(false);
}

void GCPacketParser::ApplyDirectDamage(GPMoveObject* unit, int32_t amount, uint8_t diedFlag) {
    if (unit == nullptr) {
        return;
    }
    const bool fell = TakeSkillHitDamage(unit, amount, diedFlag != 0);
    UseBarrierCharges(unit, true);
    if (fell) {
        PostFallOf(unit, 0);
    }
    const Game::BattleActorRef ref{unit, nullptr};
    Game::PlayOnCharacterDamaged(&ref, &ref, amount, 0, true,
                                 static_cast<int>(GCSkillManager::GetInstance().NextCounter(0)));
    Game::RefreshUIViewContents(false);
}

void GCPacketParser::ApplyDirectDamageB(GPMoveObject* unit, int32_t amount, uint8_t diedFlag) {
    // Kept as its own entry point for its callers; the rule is the same.
    ApplyDirectDamage(unit, amount, diedFlag);
}

void GCPacketParser::HealUnitWithNumber(GPMoveObject* unit, int32_t amount) {
    if (unit == nullptr) {
        return;
    }
    unit->Heal(amount);
    ShowAbnormalEffect(unit, 0, kHealEffect);
    const Game::BattleActorRef ref{unit, nullptr};
    // The heal number takes the heal sequence; the play's heal popup has no use for its value.
    (void)GCSkillManager::GetInstance().NextHealCounter();
    Game::PlayOnCharacterHealed(&ref, &ref, amount);
    Game::RefreshUIViewContents(false);
}

bool GCPacketParser::LaunchProjectile(const GPMDBProjectileTemplate* projectile, GPMoveObject* caster,
                                      GPMoveObject* target, const ProjectileLaunch& launch) {
    if (projectile == nullptr || caster == nullptr || target == nullptr) {
        return false;
    }
    GCProjectilePool& pool = GCProjectilePool::GetInstance();
    GCProjectile* record = pool.Acquire(true);
    if (record == nullptr) {
        return false;
    }
    GCClientManager& client = GCClientManager::GetInstance();
    // The blow that fired it left the casting point's offset from the caster's feet on the caster (its
    // local values 1 and 2, x and z): the flight starts there, not at the feet.
    const float flight[GCProjectile::kFlightValueCount] = {caster->GetPositionX() + caster->GetLocalValue1(),
                                                           caster->GetPositionY(),
                                                           caster->GetPositionZ() + caster->GetLocalValue2(),
                                                           target->GetPositionX(),
                                                           target->GetPositionY(),
                                                           target->GetPositionZ(),
                                                           projectile->GetParam1(),
                                                           projectile->GetParam2()};
    // Effect kinds and values ride as floats; they stay exact far beyond any kind or value in use.
    const float kinds[GCProjectile::kHitFloatCount] = {
        static_cast<float>(launch.effectKind), static_cast<float>(launch.secondEffectKind),
        static_cast<float>(launch.secondValue), static_cast<float>(launch.thirdValue)};
    const uint8_t flags[GCProjectile::kHitByteCount] = {
        launch.clearReserved, launch.recoil, launch.drain, launch.last, launch.effect3616, launch.effect3626};
    record->Set(static_cast<int32_t>(projectile->GetID()), static_cast<int32_t>(caster->GetType()),
                caster->GetUID(), static_cast<int32_t>(target->GetType()), target->GetUID(), flight,
                launch.hitKind, launch.value, static_cast<int32_t>(launch.moduleID), launch.finalTarget,
                launch.notLast, kinds, flags);
    record->SetID(static_cast<int32_t>(client.NextObjectSerial()));
    record->SetLaunchTime(static_cast<int32_t>(client.GetGameTimeMs()));
    if (!pool.Add(record, true)) {
        pool.Release(record, true);
        return false;
    }
    const Engine::Vector3<float> start(flight[0], flight[1], flight[2]);
    Game::PlayOnCharacterProjectile(record, launch.eventNumber, &start);
    return true;
}
