// The client's own play steps: the skill preview, the helper hint, the village deck and a unit leaving.
#include <cstdint>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/protocol/battle/GPPacket3559.h"
#include "Game/protocol/battle/GPPacket510.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"

namespace {

// Each preview hero gets this same uid, while the dummy takes a fresh serial from
// NextObjectSerial64(). Two preview heroes therefore can't be told apart by uid, and OnPacket3560
// has to take the old one out of the user and the pool.
constexpr uint64_t kPreviewHeroUID = 0x7FFFFFFFFFFFFF01ull;
constexpr uint32_t kPreviewDummyTemplate = 1101;
constexpr int kPreviewStage = 1101;
constexpr int kPreviewCameraX = 21;
constexpr uint32_t kPreviewPlayMode = 5;
constexpr int16_t kPreviewLevelCap = 40;
constexpr float kPreviewHeroX = 18.5f;
constexpr float kPreviewDummyX = 24.5f;
constexpr float kPreviewZ = -1.2f;
constexpr int kPreviewHelperTooltipKind = 14;

// Hands a locally built packet 510 to the parser, marked Local, instead of calling a handler
// directly. OnPacket3559 posts flag 1 for the hero and 0 for the dummy, in both cases only after
// the pool's Add succeeded, so the uid in the packet already belongs to a pooled object. The bytes
// belong to the local packet and last only until this function returns.
void PreviewPost510(uint32_t objectType, uint64_t uid, uint8_t flag) {
    GPPacket510 packet;
    packet.Set(objectType, uid, flag);
    GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize(), GCPacketSource::Local);
}

// Standing still at x on the preview line.
void PreviewPlace(GPMoveObject* unit, float x) {
    unit->SetPosition(x, 0.0f, kPreviewZ);
    unit->SetHomePosition(x, 0.0f, kPreviewZ);
    unit->SetIdleState();
}

} // namespace

// Starts the skill preview for the hero template whose id is the packet's value. The exits for a
// bad packet, a missing user, an unknown template or a full pool all come before the play mode
// changes, so a start that fails leaves the current play as it was. The hero is required; the
// dummy is optional.
bool GCPacketParser::OnPacket3559(const GPPacketView& packet) {
    const GPPacket3559* p = packet.As<GPPacket3559>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(p->GetValue());
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    // An unknown template skips Acquire, so the exit below has no hero to give back.
    GCHero* hero = heroTemplate != nullptr ? heroes.Acquire(true) : nullptr;
    if (hero == nullptr) {
        return false;
    }
    hero->SetUID(kPreviewHeroUID);
    hero->Init(p->GetValue(), 1, 1, 0, 0, 0, 0, user->GetUserIndex(), heroTemplate);
    hero->SetMaxLevel(kPreviewLevelCap);
    hero->InitStatsFromTemplate(heroTemplate, 1.0f);
    hero->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    // Until Add succeeds the hero is held only by this function, so a failed Add must hand it back
    // with Release before the pointer is dropped.
    if (!heroes.Add(hero, true)) {
        heroes.Release(hero, true);
        return false;
    }
    PreviewPost510(hero->GetType(), hero->GetUID(), 1);
    // This pointer is how OnPacket3560 finds the hero to tear down, so it is set only once the
    // hero is in the pool.
    user->SetGuestHero(hero);

    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    const GPMDBHeroTemplateS* dummyTemplate = mdb.FindHeroTemplate(kPreviewDummyTemplate);
    GCUnitObject* dummy = units.Acquire(true);
    if (dummy != nullptr) {
        dummy->SetUID(GCClientManager::GetInstance().NextObjectSerial64());
        dummy->InitFromTemplate(1, dummyTemplate);
        // Stats and model id are read from the template record, so they are skipped when there is
        // none; the dummy still goes on to the pool.
        if (dummyTemplate != nullptr) {
            dummy->InitStatsFromTemplate(dummyTemplate, 1.0f);
            dummy->SetModelID(static_cast<uint32_t>(dummyTemplate->GetModelID()));
        }
        if (units.Add(dummy, true)) {
            PreviewPost510(dummy->GetType(), dummy->GetUID(), 0);
            user->SetGuestUnit(dummy);
        } else {
            // Clearing the pointer after the release makes the placing step below skip the dummy,
            // and the preview runs with the hero alone.
            units.Release(dummy, true);
            dummy = nullptr;
        }
    }

    Game::GameManager::GetInstance().EnterSkillPreviewPlay(kPreviewStage, kPreviewCameraX);
    user->SetPlayMode(kPreviewPlayMode);
    // The unit's own position and the vector given to PlayAddCharacter must name the same point,
    // so both use the same constants. The hero stands at 18.5 and the dummy at 24.5, six units
    // apart on the same z of -1.2.
    PreviewPlace(hero, kPreviewHeroX);
    hero->SetHeroState(1);
    const Engine::Vector3<float> heroAt(kPreviewHeroX, 0.0f, kPreviewZ);
    Game::PlayAddCharacter(user, hero, &heroAt);
    if (dummy != nullptr) {
        PreviewPlace(dummy, kPreviewDummyX);
        const Engine::Vector3<float> dummyAt(kPreviewDummyX, 0.0f, kPreviewZ);
        Game::PlayAddUnitCharacter(dummy, &dummyAt);
    }
    return false;
}

// Ends the preview that OnPacket3559 started. With no guest hero it only clears the two guest
// pointers, so a repeated packet does no harm to the pool.
bool GCPacketParser::OnPacket3560(const GPPacketView& packet) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    if (GCHero* hero = user->GetGuestHero()) {
        // The user's entry goes first because its uid is read from the hero, which must not be
        // touched after RemoveAndRelease.
        user->RemoveHeroByUID(hero->GetUID());
        GCHeroPool::GetInstance().RemoveAndRelease(hero, true);
    }
    // The dummy stays pooled until the battle objects are cleared.
    user->SetGuestHero(nullptr);
    user->SetGuestUnit(nullptr);
    return false;
}

// Decides whether a helper can be offered and records it as the wild card request. The helper's
// template id comes from today's hero when that mode is on, otherwise from the friend selected. Id
// 0 means no helper: the tooltip is released and the request becomes 0. Id 1101 sets the request
// to 1, whether or not the tooltip is shown.
bool GCPacketParser::OnPacket3555(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (!packet.IsValid() || user == nullptr || game == nullptr) {
        return false;
    }
    const bool wildcard = game->GetUseTodayHero() != 0;
    // A friend who has already joined needs no hint.
    if (!wildcard && game->GetWildCardState() != 0) {
        return false;
    }
    const uint32_t helper =
        wildcard ? user->GetWildCards()->GetTodayHeroTemplateID() : game->GetSelectedWildCardTemplateID();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (helper >= 1) {
        // The tooltip needs every deck slot filled and every hero alive. One fallen hero
        // suppresses it, but the request below is still set.
        const GCDeck* deck = user->GetCurrentDeck();
        if (deck != nullptr && deck->GetHeroCount() == GPDeck::kSlotCount &&
            deck->GetAliveCount() == GPDeck::kSlotCount) {
            manager.ShowSkillCheckTooltip(kPreviewHelperTooltipKind);
        }
    } else {
        manager.ReleaseBattleTooltipBackUp();
    }
    game->SetWildCardRequest(helper >= 1 ? 1 : 0);
    return false;
}

bool GCPacketParser::OnPacket3556(const GPPacketView& packet) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (!packet.IsValid() || game == nullptr) {
        return false;
    }
    // Once the wild card state is nonzero, the request and the tooltip are left alone.
    if (game->GetWildCardState() == 0) {
        game->SetWildCardRequest(0);
        Game::GameManager::GetInstance().ReleaseBattleTooltipBackUp();
    }
    return false;
}

// Drops only the tooltip; unlike OnPacket3556 it leaves the wild card request as it stands.
bool GCPacketParser::OnPacket3557(const GPPacketView& packet) {
    if (packet.IsValid()) {
        Game::GameManager::GetInstance().ReleaseBattleTooltipBackUp();
    }
    return false;
}

bool GCPacketParser::OnPacket3558(const GPPacketView& packet) {
    if (packet.IsValid()) {
        Game::GameManager::GetInstance().ApplyVillageDeck(-1);
    }
    return false;
}

// Takes a unit out of everything that refers to it: the enemy deck, the play's characters, then
// the pool. The pool comes last because the earlier steps still read the uid from the unit. An
// unknown uid changes nothing, so a second packet for a unit already gone has no effect.
bool GCPacketParser::OnPacket230(const GPPacketView& packet) {
    const GPPacket230* p = packet.As<GPPacket230>();
    if (p == nullptr) {
        return false;
    }
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    GCUnitObject* unit = units.Find(p->GetUnitUID(), true);
    if (unit == nullptr) {
        return false;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        GPDeck* enemies = user->GetEnemyDeck();
        // Slot 0 means the unit is not in the enemy deck, so TakeHero is called only for a nonzero
        // slot.
        if (const int slot = enemies->GetHeroSlot(unit->GetUID())) {
            enemies->TakeHero(slot);
        }
    }
    Game::PlayRemoveUnitCharacter(unit->GetUID());
    units.RemoveAndRelease(unit, true);
    return false;
}

// Local steps with nothing left to do.
bool GCPacketParser::OnPacket3535(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3543(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3544(const GPPacketView&) {
    return false;
}
