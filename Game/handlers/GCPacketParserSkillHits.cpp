// The hit, heal and projectile steps the skill-hit rules call. The damage rules of the battle messages
// (barriers, reflection, immunities, falls reported to the server) build on these.
#include "Game/handlers/GCPacketParser.h"

#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/PlayFacade.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr int kHitDamageEffect = 3615;
constexpr int kHealEffect = 3614;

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

// HP lowered by the damage (a negative amount takes nothing); the siege boss takes none. True when the unit
// fell.
bool TakeSkillHitDamage(GPMoveObject* unit, int32_t damage, bool mayFall) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    const int32_t taken = damage < 0 ? 0 : damage;
    if (GCPacketParser::IsSiegeBoss(game, unit)) {
        return false;
    }
    const int64_t hp = static_cast<int64_t>(unit->GetHP()) - taken;
    unit->SetHP(hp < 0 ? 0 : static_cast<int32_t>(hp));
    if (mayFall && unit->GetHP() < 1) {
        unit->SetDead(1);
        unit->SetActionState(GPMoveObject::kDeadState);
        return true;
    }
    return false;
}

} // namespace

bool GCPacketParser::ApplyEntryDamage(GPMoveObject* caster, GPMoveObject* target, int hitKind, int32_t damage,
                                      bool mayFall) {
    if (target == nullptr) {
        return false;
    }
    const bool fell = TakeSkillHitDamage(target, damage, mayFall);
    const Game::BattleActorRef targetRef{target, nullptr};
    const Game::BattleActorRef casterRef{caster, nullptr};
    Game::PlayOnCharacterDamaged(&targetRef, &casterRef, damage, EntryDisplayKind(hitKind), false, 0);
    return fell;
}

void GCPacketParser::ApplyHitDamage(GPMoveObject* unit, int hitKind, int32_t damage, bool mayFall) {
    if (unit == nullptr) {
        return;
    }
    TakeSkillHitDamage(unit, damage, mayFall);
    ShowAbnormalEffect(unit, 0, kHitDamageEffect);
    const Game::BattleActorRef ref{unit, nullptr};
    Game::PlayOnCharacterDamaged(&ref, &ref, damage, EffectDisplayKind(hitKind), true, 0);
    Game::RefreshUIViewContents(false);
}

void GCPacketParser::HealUnitWithNumber(GPMoveObject* unit, int32_t amount) {
    if (unit == nullptr) {
        return;
    }
    unit->Heal(amount);
    ShowAbnormalEffect(unit, 0, kHealEffect);
    const Game::BattleActorRef ref{unit, nullptr};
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
    const float flight[GCProjectile::kFlightValueCount] = {
        caster->GetPositionX(), caster->GetPositionY(), caster->GetPositionZ(),  target->GetPositionX(),
        target->GetPositionY(), target->GetPositionZ(), projectile->GetParam1(), projectile->GetParam2()};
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
