// The end of a battle as the play presents it: which side won, a side wiped out, and an HP correction list.
#include <cstdint>

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/BattleTurnSupport.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPPacket760.h"
#include "Game/protocol/battle/GPPacket770.h"
#include "Game/protocol/battle/GPPacket780.h"
#include "Game/protocol/battle/GPPacket781.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/battle/GPPacket800.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"

// Hides the gauges before the win is presented. Result 1 gives the flags true and false, and any
// other result gives false and true, so exactly one side is named.
bool GCPacketParser::OnPacket760(const GPPacketView& packet) {
    const GPPacket760* p = packet.As<GPPacket760>();
    if (p == nullptr) {
        return false;
    }
    Game::PlaySetCharacterGaugesVisible(false);
    Game::PlayOnBattleWin(p->GetResult() == 1, p->GetResult() != 1, p->GetValue() != 0);
    return false;
}

// Presents the outcome as 760 does, but leaves the gauges alone.
bool GCPacketParser::OnPacket770(const GPPacketView& packet) {
    if (const GPPacket770* p = packet.As<GPPacket770>()) {
        Game::PlayOnBattleWin(p->GetResult() == 1, p->GetResult() != 1, p->GetValue() != 0);
    }
    return false;
}

// The third argument is fixed to true here instead of being read from the packet.
bool GCPacketParser::OnPacket780(const GPPacketView& packet) {
    if (const GPPacket780* p = packet.As<GPPacket780>()) {
        Game::PlayOnBattleWin(p->GetResult() == 1, p->GetResult() != 1, true);
    }
    return false;
}

// Uses the same two-sided reading of the result, to say which side appears.
bool GCPacketParser::OnPacket781(const GPPacketView& packet) {
    if (const GPPacket781* p = packet.As<GPPacket781>()) {
        Game::PlayOnCharactersAppear(p->GetResult() == 1, p->GetResult() != 1);
    }
    return false;
}

// Only the packet's validity matters; none of its fields is read. The helper report comes first,
// then the wiped-out presentation, then the hook for the play mode.
bool GCPacketParser::OnPacket790(const GPPacketView& packet) {
    if (packet.As<GPPacket790>() == nullptr) {
        return false;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* game = clients.GetStageState();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // A friend's hero that helped is reported once; the wild card of the day is nobody's to report.
    if (game != nullptr && !manager.GetTutorial().IsRunning() && game->GetWildCardState() != 0 &&
        game->GetUseTodayHero() == 0) {
        // The name is fetched and sent before the selection is cleared. Setting the state to 0
        // makes a second 790, or the battle result that follows, skip the report.
        uint8_t platform = 0;
        const char* friendID = game->GetSelectedWildCardName(&platform);
        manager.SendFriendHeroUsed(friendID, platform, false);
        game->SetWildCardState(0);
        manager.ClearSelectedWildcard();
    }
    Game::PlayOnExterminateHero();
    const GCLocalUser* user = clients.GetUser();
    // Without a user the mode is 0, which selects no hook.
    const uint32_t mode = user != nullptr ? user->GetPlayMode() : 0;
    if (mode == 3 || mode == 8) {
        PlayModeHook3And8();
    } else if (mode == 2) {
        PlayModeHook2();
    }
    return false;
}

// Sets hit points to the values given rather than adding a difference, so applying the same list
// twice changes nothing more.
bool GCPacketParser::OnPacket800(const GPPacketView& packet) {
    const GPPacket800* p = packet.As<GPPacket800>();
    if (p == nullptr) {
        return false;
    }
    // The record yields the entries its count names and its bytes hold.
    const int count = p->GetEntryCount();
    for (int i = 0; i < count; ++i) {
        const GPPacketDataObjectHP* entry = p->GetEntry(i);
        if (entry == nullptr || entry->GetByte5() != 1) {
            continue;
        }
        // The uid travels as a signed 32-bit value.
        const uint64_t uid =
            static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(entry->GetObjectUID())));
        // An entry whose unit is not on the field is ignored, and the rest of the list still
        // applies.
        if (GPMoveObject* unit = BattleTurn::FindUnit(entry->GetObjectKind(), uid)) {
            unit->SetHP(static_cast<int32_t>(entry->GetHP()));
        }
    }
    return false;
}
