#pragma once

#include <cmath>
#include <cstdint>

#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"

// Small steps the battle action handlers share: finding the unit a record names, posting a local packet
// and the few rules several handlers apply alike.
namespace BattleTurn {

// Type 1 a hero of the hero pool, type 2 a unit of the unit pool, any other type nothing.
inline GPMoveObject* FindUnit(uint32_t type, uint64_t uid) {
    if (type == 1) {
        return GCHeroPool::GetInstance().Find(uid, true);
    }
    if (type == 2) {
        return GCUnitObjectPool::GetInstance().Find(uid, true);
    }
    return nullptr;
}

// Type 1 a hero, every other type a unit.
inline GPMoveObject* FindHeroOrUnit(uint32_t type, uint64_t uid) {
    if (type == 1) {
        return GCHeroPool::GetInstance().Find(uid, true);
    }
    return GCUnitObjectPool::GetInstance().Find(uid, true);
}

template <class Packet> void Post(const Packet& packet) {
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), static_cast<int>(packet.GetSize()),
                                             GCPacketSource::Local);
}

inline Game::BattleActorRef Ref(GPMoveObject* unit) {
    return Game::BattleActorRef{unit, nullptr};
}

// The deck a unit fights in: the current deck for the user's heroes, the enemy deck for the others.
inline GPDeck* DeckOf(GCLocalUser* user, const GPMoveObject* unit) {
    if (user == nullptr || unit == nullptr) {
        return nullptr;
    }
    return unit->GetType() == 1 ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
}

// The distance between two units on the x/z plane.
inline float PlaneDistance(float ax, float az, float bx, float bz) {
    const float dx = ax - bx;
    const float dz = az - bz;
    return std::sqrt(dx * dx + dz * dz);
}

// A fallen unit shows no more actions.
inline bool IsFallen(const GPMoveObject* unit) {
    return unit->GetActionState() == GPMoveObject::kDeadState;
}

// Effect kinds that hold the character in a status pose, and the effect shown when they end (0 none).
inline bool IsHoldKind(uint32_t kind) {
    return (kind >= 150 && kind <= 154) || kind == 453 || kind == 454;
}
inline int HoldEndEffect(uint32_t kind) {
    if (kind == 153 || kind == 454) {
        return 530;
    }
    return kind == 154 || kind == 453 ? 529 : 0;
}

} // namespace BattleTurn

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/session/GCClientManager.h"

namespace BattleTurn {

// How a module's effect sits on the character, by the entry's effect kind.
inline int EffectDisplayClass(uint32_t k) {
    if ((k >= 21 && k <= 30) || (k >= 52 && k <= 60) || k == 63 || k == 112 || k == 154 || k == 181 ||
        k == 453 || k == 467) {
        return 0;
    }
    if (k == 150 || k == 204) {
        return 2;
    }
    return k == 158 || k == 159 ? 3 : 1;
}

// A skill module landing on its target: its effect text, the hold pose of the stun kinds, the abnormal
// under a new serial and the character effect kept under that serial.
inline void AttachModule(GPMoveObject* target, const GPMDBSkillAbnormalTemplateS* module,
                         uint32_t effectKind) {
    GCPacketParser::GetInstance().ShowAbnormalEffect(target, static_cast<int>(effectKind), 0);
    const uint32_t effectNumber = BattleRecord::GetEffectNumber(module);
    if (effectNumber < 1) {
        return;
    }
    const Game::BattleActorRef ref = Ref(target);
    if (effectKind == 151 || effectKind == 153 || effectKind == 154 || effectKind == 453 ||
        effectKind == 454) {
        Game::PlayOnCharacterStunBegin(&ref, true);
    } else if (effectKind == 150 || effectKind == 152) {
        Game::PlayOnCharacterStunBegin(&ref, false);
    }
    const uint32_t serial = GCClientManager::GetInstance().NextObjectSerial();
    target->AddAbnormal(module, serial);
    Game::PlayAddCharacterEffect(&ref, static_cast<int>(serial), static_cast<int>(effectNumber),
                                 Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, EffectDisplayClass(effectKind),
                                 1.0f);
}

} // namespace BattleTurn
