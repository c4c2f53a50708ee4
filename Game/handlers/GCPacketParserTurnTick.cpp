// The packets that frame a battle and drive its turns: the return to the village, the turn tick, the
// battle settings, a hero's level-up in battle and the skill cooldown sync.
#include <cstdint>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket391.h"
#include "Game/protocol/battle/GPPacket392.h"
#include "Game/protocol/battle/GPPacket410.h"
#include "Game/protocol/battle/GPPacket420.h"
#include "Game/protocol/battle/GPPacket430.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// The uid a wild-card hero carries; it gains no level.
constexpr uint64_t kTurnWildCardMarkerUID = 0x7FFFFFFFFFFFFF00ull;
// Account levels at which the village shows its own level-up notice.
constexpr int16_t kTurnVillageNoticeLevelA = 3;
// Both levels are matched exactly and not as a range, so level 4 or 5 takes the pop-up path in
// OnPacket391.
constexpr int16_t kTurnVillageNoticeLevelB = 6;
constexpr uint32_t kTurnVillagePlayMode = 1;

// A hero of the user or one of the battle's guest heroes.
GCHero* TurnFindCoolTimeHero(GCLocalUser* user, uint64_t uid) {
    // The first match wins: a uid held both by the user's heroes and by the temporary ones
    // resolves to the user's hero. A uid found nowhere ends in null, which the caller has to
    // check.
    if (GCHero* hero = user->GetHeroByUID(uid)) {
        return hero;
    }
    if (GCHero* hero = user->FindTemporaryHero(uid)) {
        return hero;
    }
    // Either guest pointer may be null, so each is tested before its uid is read.
    for (GCHero* guest : {user->GetGuestHero(), user->GetWildCardHero()}) {
        if (guest != nullptr && guest->GetUID() == uid) {
            return guest;
        }
    }
    return nullptr;
}

// Setting 1 gives 1.0, setting 2 gives 2.0 and any other value, such as 3, gives 4.0.
double TurnSpeedFactor(uint32_t setting) {
    if (setting == 1) {
        return 1.0;
    }
    return setting == 2 ? 2.0 : 4.0;
}

} // namespace

bool GCPacketParser::OnPacket391(const GPPacketView& packet) {
    const GPPacket391* p = packet.As<GPPacket391>();
    if (p == nullptr) {
        return false;
    }
    // The stage must have a template before anything is changed; an unknown id leaves the deck,
    // the stage id and the current play as they were.
    const uint32_t stageID = p->GetStageID();
    if (GPMDBManager::GetInstance().FindStageTemplate(stageID) == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    // The battle result is applied before this handler sets the new stage id and switches the
    // play.
    clients.ApplyBattleResultToDeck();
    clients.SetStageId(stageID);
    // The village entry takes no position: the switch goes through the loading play.
    Game::EnterVillagePlay(static_cast<int>(stageID));
    GameNetClient::PostLocalPacket3558();
    // Undoes a faster game speed that OnPacket420 may have set for the battle. The user's stored
    // battle speed setting is not touched here.
    Game::SetGameSpeed(1.0);
    // A pending level-up is announced in one of two ways: level 3 or 6 calls the village notice at
    // once, another level only flags the pop-up for later. Without a user the level counts as 0
    // and the pop-up is flagged. Both ways clear the result pop-up flag, which stays as it is when
    // no level-up is pending.
    if (clients.IsLevelUpPending()) {
        const int16_t level = user != nullptr ? user->GetLevel() : 0;
        if (level == kTurnVillageNoticeLevelA || level == kTurnVillageNoticeLevelB) {
            Game::VillagePlayOnRankUp();
        } else {
            Game::GameManager::GetInstance().SetLevelUpPopupPending(true);
        }
        clients.SetResultPopupFlag(false);
    }
    if (user != nullptr) {
        user->SetCurrentDeckIndex(user->GetBattleDeckIndex());
        user->SetPlayMode(kTurnVillagePlayMode);
    }
    return false;
}

bool GCPacketParser::OnPacket392(const GPPacketView& packet) {
    const GPPacket392* p = packet.As<GPPacket392>();
    if (p != nullptr) {
        (void)p->GetValue();
    }
    return false;
}

// One tick ends in at most one of three outcomes, tried in this order: the wild-card hero joins, a
// skill phase runs, or a battle turn runs. Only the packet's validity is checked; no field of it
// is read.
bool GCPacketParser::OnPacket400(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (!packet.IsValid() || user == nullptr || game == nullptr) {
        return false;
    }
    // The count rises before the phases run, so a tick spent on a join or a skill phase counts as
    // well: 4 becomes 5 whichever outcome follows.
    game->SetTurnCount(game->GetTurnCount() + 1);
    // Runs once each time the flag is set, since the flag is cleared at the end. Start times and
    // delays share one clock reading, so both are measured from the same moment. The packet is
    // handed to DelayDeckSkills first and posted afterwards; keep that order.
    if (BattleState::IsCoolTimeArmPending(game)) {
        GPPacket700 arm;
        const uint32_t now = clients.GetGameTimeMs();
        game->SetDeckSkillStartTime(user->GetCurrentDeck(), user->GetEnemyDeck(), now);
        game->DelayDeckSkills(user->GetBattleSpeed(), user->GetCurrentDeck(), user->GetEnemyDeck(), now,
                              &arm);
        BattleTurn::Post(arm);
        BattleState::SetCoolTimeArmPending(game, false);
        BattleState::SetSkillSide(game, 0);
    }
    // If either value is true, the join and the skill phase are both skipped and the tick goes
    // straight to RunBattleTurn.
    const bool pair = game->HasActorPair();
    const bool pending = game->HasThirdUnit();
    // JoinWildCardHero is called last in the condition because it acts on the battle; the cheaper
    // tests must pass first. When it returns false, the tick carries on to the skill phase.
    if (!pair && !pending && BattleState::IsHelperReady(game) && JoinWildCardHero(user, game)) {
        Game::GameManager::GetInstance().ReleaseBattleTooltipBackUp();
        return false;
    }
    // Read once, after the join attempt. When set, it skips the skill phase, is passed to the turn
    // and is cleared only after RunBattleTurn returns, so it covers a single turn.
    const bool justJoined = BattleState::IsForcedCritical(game);
    if (!justJoined && !pair && !pending && RunSkillPhase(user, game)) {
        return false;
    }
    RunBattleTurn(user, game, justJoined);
    if (justJoined) {
        BattleState::SetForcedCritical(game, false);
    }
    return false;
}

bool GCPacketParser::OnPacket410(const GPPacketView& packet) {
    const GPPacket410* p = packet.As<GPPacket410>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p != nullptr && user != nullptr) {
        user->SetAutoBattle(static_cast<uint8_t>(p->GetAutoBattle()));
    }
    return false;
}

bool GCPacketParser::OnPacket420(const GPPacketView& packet) {
    const GPPacket420* p = packet.As<GPPacket420>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const uint32_t setting = p->GetBattleSpeed();
    // Stored before the battle checks, so the choice is kept even when the running speed is not
    // changed below.
    user->SetBattleSpeed(static_cast<uint8_t>(setting));
    const GCGame* game = clients.GetStageState();
    // Outside a battle, or while the battle holds its speed, the setting waits for the next battle.
    if (game == nullptr || game->GetGameType() == 0 || game->IsSpeedLocked()) {
        return false;
    }
    Game::SetGameSpeed(TurnSpeedFactor(setting));
    return false;
}

bool GCPacketParser::OnPacket430(const GPPacketView& packet) {
    const GPPacket430* p = packet.As<GPPacket430>();
    // The wild-card marker is turned away before the pool lookup, so that hero gets neither the
    // pose nor the level-up effect.
    if (p == nullptr || p->GetHeroUID() == kTurnWildCardMarkerUID) {
        return false;
    }
    GCHero* hero = GCHeroPool::GetInstance().Find(p->GetHeroUID(), true);
    if (hero == nullptr) {
        return false;
    }
    const Game::BattleActorRef ref = BattleTurn::Ref(hero);
    Game::PlayCharacterVictoryPose(&ref);
    Game::PlayOnCharacterLevelUp(&ref);
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket700(const GPPacketView& packet) {
    const GPPacket700* p = packet.As<GPPacket700>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // One clock reading serves the whole packet, so entries with equal times become ready at the
    // same moment.
    const uint32_t now = clients.GetGameTimeMs();
    // The record yields at most ten entries, however large its count.
    const int count = p->GetEntryCount();
    for (int i = 0; i < count; ++i) {
        const GPPacket700::Entry* entry = p->GetEntry(i);
        // A missing entry or an unknown uid gives a null hero; that entry is skipped and the rest
        // are still applied. A hero that is not null also proves the entry is not null for the
        // code below.
        GCHero* hero = entry != nullptr ? TurnFindCoolTimeHero(user, entry->GetUID()) : nullptr;
        if (hero == nullptr) {
            continue;
        }
        // The packet carries a duration, not a clock time: with now at 50000 and a time of 8000,
        // the slot is ready at 58000 and its cooldown length is 8000. A skill without a slot on
        // this hero is passed over.
        if (GPSkillCoolTime* slot = hero->GetSkillCoolTime()->FindEntry(entry->GetSkillID())) {
            slot->SetReadyTime(now + entry->GetTime());
            slot->SetCoolTime(entry->GetTime());
        }
    }
    // The view is refreshed once after the loop, not per entry, and also when no entry matched.
    Game::RefreshUIViewContents(false);
    return false;
}
