// The guild siege answers: the siege map, the main screen, entering and ending a siege battle and the box
// reward; every refusal shows the castle-war error of its code.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/siege/GPPacket1364.h"
#include "Game/protocol/siege/GPPacket1367.h"
#include "Game/protocol/siege/GPPacket1373.h"
#include "Game/protocol/siege/GPPacket1376.h"
#include "Game/protocol/siege/GPPacket1379.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/BattleTally.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

namespace {

// Applies the server's siege answers to shared client state and then opens or refreshes the screen
// that shows it. A handler checks its packet, writes the fields into the siege state held by the
// game manager, the guild's castle ranks, the local user or the stage, and updates the UI
// afterwards. The map answer records the level of the player's own castle, which the ranking and
// main screen answers read later, so it has to come first. The refusal handlers all end in one
// shared helper.
constexpr Game::PlayType kSiegeWorldMapPlay = 4;
constexpr Game::PlayType kSiegeWarfarePlay = 9;
// Seconds of a siege battle under a time limit.
constexpr uint32_t kSiegeTimeLimitValue = 60;
constexpr uint32_t kSiegeBoxLayout = 331;
constexpr uint32_t kSiegeSeasonTimer = 5;
constexpr uint32_t kSiegeWaveClearedState = 14;
constexpr uint32_t kSiegeEndBattleBody = 4;
constexpr uint32_t kSiegeFallenState = 11;
constexpr int kSiegeCastleCount = 7;

// Returns a reference, so handlers write straight into the manager's single siege state and later
// packets see the change.
Game::SiegeInfo& SiegeState() {
    return Game::GameManager::GetInstance().GetSiegeInfo();
}

Game::PlayType SiegeCurrentPlay() {
    return Game::PlayModuleManager::GetInstance().GetCurrentPlayType();
}

// The refusal code at 6 (0 when the packet is shorter).
uint32_t SiegeCode(const GPPacketView& packet) {
    // The code takes bytes 6 to 9, hence the minimum of 10: a packet of 9 bytes yields 0 instead
    // of a read past its end.
    return packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0;
}

// Returns true for an invalid packet as well; the only difference is that no error is shown.
bool SiegeRefusal(const GPPacketView& packet) {
    if (packet.IsValid()) {
        SiegeState().ShowCastleWarResult(SiegeCode(packet), nullptr);
    }
    return true;
}

} // namespace

bool GCPacketParser::OnPacket1364(const GPPacketView& packet) {
    const GPPacket1364* p = packet.As<GPPacket1364>();
    if (p == nullptr) {
        return true;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    Game::SiegeInfo& siege = SiegeState();
    // Read once before anything changes, because it decides both whether old state is dropped here
    // and whether the map is entered or redrawn at the end.
    const bool onMap = SiegeCurrentPlay() == kSiegeWorldMapPlay;
    if (!onMap) {
        // Has to run before the levels and the own castle level are stored below, or it could wipe
        // what this answer brought. While the map is open the state is kept and updated in place.
        siege.Clear();
    }
    manager.SetOptionSiegeWareMainLevel(p->GetMainLevel());
    // A raw byte copy from offset 6, so the manager's castle records must keep exactly the layout
    // they have in the packet.
    std::memcpy(static_cast<void*>(manager.GetSiegeCastles()), packet.GetData() + 6,
                Game::GameManager::kSiegeCastleCount * SiegeCastleRecord::kSize);
    // Both spans are checked against the full block size before use; a shorter one is passed on as
    // null, never as a partial block.
    const std::span<const uint8_t> levelData = p->GetLevelData();
    const std::span<const uint8_t> rest = p->GetRecords();
    // The eight bytes after the siege levels are the castle levels' ceilings.
    siege.SetSiegeLevels(static_cast<uint8_t>(p->GetLevelUpFlag()),
                         levelData.size() >= Game::SiegeInfo::kLevelDataSize ? levelData.data() : nullptr,
                         rest.size() >= Game::SiegeInfo::kLevelDataSize
                             ? reinterpret_cast<const int8_t*>(rest.data())
                             : nullptr);
    // Bounded by both the fixed castle count and the packet's own. The first own castle wins; when
    // none is found, ownCastleLevel is left untouched.
    for (int i = 0; i < kSiegeCastleCount && i < p->GetCastleCount(); ++i) {
        const SiegeCastleRecord* castle = p->GetCastle(i);
        if (castle != nullptr && castle->IsOwnCastle()) {
            siege.ownCastleLevel = static_cast<int32_t>(castle->GetCastleLevel());
            break;
        }
    }
    if (!onMap) {
        manager.EnterSiegeWorldMapPlay();
    } else {
        siege.UpdateSiegeMap();
    }
    return true;
}

bool GCPacketParser::OnPacket1365(const GPPacketView& packet) {
    return SiegeRefusal(packet);
}

bool GCPacketParser::OnPacket1367(const GPPacketView& packet) {
    const GPPacket1367* p = packet.As<GPPacket1367>();
    if (p == nullptr) {
        return true;
    }
    // Only the records the count names and the bytes hold.
    const int count = std::min(p->GetCount() < 0 ? 0 : p->GetCount(), p->GetRecordCount());
    // For example, 10 announced with 6 received keeps 6, 10 announced with none received keeps 0,
    // and an announced -1 stays -1 with a null record pointer.
    const GPPacket1367::CAGuildRecord* first = count > 0 ? p->GetRecord(0) : nullptr;
    // A count of zero or less is kept as announced; a larger one never beyond the records received.
    const int kept = first != nullptr ? count : std::min(p->GetCount(), 0);
    const uint8_t season = static_cast<uint8_t>(p->GetSeasonFlag());
    GCGuildData& guilds = GCGuildData::GetInstance();
    Game::SiegeInfo& siege = SiegeState();
    // Ranks for the player's own castle level refresh an open tab: season 0 goes to tab 1, any
    // other season to tab 3. With own level 3, an answer for level 5 skips this branch and is used
    // only if its season is 1.
    if (static_cast<int32_t>(p->GetCastleLevel()) == siege.ownCastleLevel) {
        guilds.SetCastleRanks(first, kept, season);
        siege.RefreshTab(season != 0 ? 3 : 1, true);
        return true;
    }
    if (season != 1) {
        return true;
    }
    guilds.ClearCastleRanks();
    guilds.SetCastleRanks(first, kept, 1);
    // The packet counts minutes and the timer seconds: 90 becomes 5400.
    Game::GameManager::GetInstance().SetTimerRemaining(kSiegeSeasonTimer,
                                                       static_cast<double>(p->GetMinutes()) * 60.0);
    siege.OpenPrevSeason(p->GetCastleLevel());
    return true;
}

bool GCPacketParser::OnPacket1368(const GPPacketView& packet) {
    return SiegeRefusal(packet);
}

bool GCPacketParser::OnPacket1370(const GPPacketView& packet) {
    // The ID is checked by hand because this handler reads by offset and field name instead of
    // through a typed view.
    if (!packet.IsValid() || packet.GetPacketID() != 1370) {
        return true;
    }
    // An answer that comes while no village play is made is dropped at once, without the empty-reference
    // wait.
    Game::BaseGamePlay* villagePlay = Game::PlayModuleManager::GetInstance().GetVillagePlay().Get();
    if (villagePlay == nullptr) {
        return true;
    }
    // The cast gives null for a play of another class, which then only skips this step.
    if (auto* village = dynamic_cast<Game::VillagePlay*>(villagePlay)) {
        village->ClearReturnToSiege();
    }
    Game::SiegeInfo& siege = SiegeState();
    GCGuildData::GetInstance().ClearCastleRanks();
    // Starts the main screen on the player's own castle, using the level stored by the map answer.
    siege.currentLevel = siege.ownCastleLevel;
    // Members as far as the count and the bytes received go.
    const GPPacketField* members = packet.FindField("Members");
    // An unknown field or no complete entry gives 0, and the empty span then passes a null pointer
    // to SetMembers.
    const int count = members != nullptr ? packet.CountEntries(*members) : 0;
    const std::span<const uint8_t> first =
        count > 0 ? packet.GetEntry(*members, 0) : std::span<const uint8_t>();
    // The announced count is kept as it came; only the records received are read.
    siege.SetMembers(first.data(), static_cast<int8_t>(packet.GetData()[15]), count);
    Game::GameManager::GetInstance().SetTimerRemaining(
        kSiegeSeasonTimer, static_cast<double>(GPWire::LoadU32(packet.GetData() + 16)) * 60.0);
    // The byte is read as signed, so 0xFF means -1 and is stored as 0 entries.
    const int8_t entries = static_cast<int8_t>(packet.GetData()[20]);
    siege.remainingEntries = entries < 0 ? 0 : entries;
    siege.myPoints = GPWire::LoadI32(packet.GetData() + 10);
    siege.guildPoints = GPWire::LoadI32(packet.GetData() + 6);
    // Comes last so that the screen opens on members, timer, entries and points that are already
    // in place.
    siege.OpenSiegeMain(packet.GetData());
    return true;
}

bool GCPacketParser::OnPacket1371(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return true;
    }
    // A missing village play does not end the handler here: the cast of null stays null and the
    // refusal is still shown.
    if (auto* village =
            dynamic_cast<Game::VillagePlay*>(Game::PlayModuleManager::GetInstance().GetVillagePlay().Get())) {
        village->ClearReturnToSiege();
    }
    return SiegeRefusal(packet);
}

bool GCPacketParser::OnPacket1373(const GPPacketView& packet) {
    const GPPacket1373* p = packet.As<GPPacket1373>();
    if (p == nullptr) {
        return true;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (user != nullptr) {
        user->SetDailyCount(4, static_cast<int32_t>(p->GetDailyCount4()));
        user->GetInventory()->SetRuby(p->GetRuby());
    }
    Game::SiegeInfo& siege = SiegeState();
    // The answer's level byte is the count of free entries left.
    siege.remainingEntries = p->GetSiegeLevel() < 0 ? 0 : p->GetSiegeLevel();
    siege.EnterSiegeBattle(*p);
    GCGame* stage = clients.GetStageState();
    // By now the siege state is updated and the battle entered; without a user or a stage, the
    // points, time limit and deck sum are skipped and the handler returns false.
    if (user == nullptr || stage == nullptr) {
        return false;
    }
    user->SetSiegePoints(p->GetSiegePoints());
    // The siege battle's time limit and the sum the result requests carry for the deck that went in.
    stage->SetPlayValue(p->GetTimeLimitFlag() != 0 ? kSiegeTimeLimitValue : 0);
    stage->SetDeckVerificationSum(BattleTally::ComputeDeckVerification(user->GetCurrentDeck()));
    return true;
}

bool GCPacketParser::OnPacket1374(const GPPacketView& packet) {
    return SiegeRefusal(packet);
}

bool GCPacketParser::OnPacket1376(const GPPacketView& packet) {
    const GPPacket1376* p = packet.As<GPPacket1376>();
    if (p == nullptr) {
        return true;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    if (SiegeCurrentPlay() == kSiegeWarfarePlay) {
        // A wave not yet won ends the battle through the result path; a won one only switches the
        // stage's game type, with no points stored and no end packet pushed.
        if (!manager.IsSiegeWaveWon()) {
            Game::GameManager::OperationResultBlock& result = manager.GetOperationResultBlock();
            // The points before come from the siege state and the points after from the packet:
            // 1200 held and 1350 received give the pair 1200 and 1350.
            result.first = static_cast<uint32_t>(SiegeState().myPoints);
            result.second = p->GetValue();
            // The result and defeat screens read the points before and after from here.
            manager.SetBattlePoints(result.first, result.second);
            if (GCLocalUser* user = clients.GetUser()) {
                GPDeck* enemies = user->GetEnemyDeck();
                for (int slot = 0; slot < 5; ++slot) {
                    GPMoveObject* unit = enemies->GetHero(slot);
                    // Empty slots and units already in the fallen state are skipped; the others
                    // lose their abnormals and character effects before the end packet is pushed.
                    if (unit == nullptr || unit->GetActionState() == kSiegeFallenState) {
                        continue;
                    }
                    unit->ClearAbnormalList();
                    unit->ClearAbnormalTemplateList();
                    const Game::BattleActorRef actor{unit, nullptr};
                    Game::PlayClearCharacterEffects(&actor);
                }
            }
            GPPacket790 end;
            end.Set(kSiegeEndBattleBody);
            // Pushed into the parser with a local source, so the battle's end is handled as a
            // packet of its own.
            GetInstance().PushPacket(end.GetBytes(), end.GetSize(), GCPacketSource::Local);
        } else if (GCGame* stage = clients.GetStageState()) {
            stage->SetGameType(kSiegeWaveClearedState);
        }
        // Reset after either branch, so one win is not counted again for the next answer.
        manager.SetSiegeWaveWon(false);
    }
    Game::RefreshUIViewContents(false);
    // Runs in whichever play the answer arrives, since the request it settles need not be kept any
    // longer.
    GameNetClient::GetInstance().ClearSavedRequest();
    return true;
}

bool GCPacketParser::OnPacket1377(const GPPacketView& packet) {
    if (packet.IsValid()) {
        // A refusal settles the saved request too, but an invalid packet leaves it in place.
        GameNetClient::GetInstance().ClearSavedRequest();
    }
    return SiegeRefusal(packet);
}

bool GCPacketParser::OnPacket1379(const GPPacketView& packet) {
    const GPPacket1379* p = packet.As<GPPacket1379>();
    if (p == nullptr) {
        return true;
    }
    // One number picks both picture and text: level 3 gives "reward_3" and "siege_box_lv_3".
    const std::string level = std::to_string(p->GetBoxLevel());
    // Each lookup is guarded separately, so a missing layout or node skips only its own part; the
    // request and the refresh below still happen.
    if (Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFileById(kSiegeBoxLayout, false)) {
        if (Engine::PointerTo<Game::UINode> image = layout->FindNode("siege_receive_value_img", false)) {
            image->SetCutName(("reward_" + level).c_str());
        }
        if (Engine::PointerTo<Game::UINode> text = layout->FindNode("siege_receive_value_txt", false)) {
            text->SetText(Game::ResourceManager::GetInstance()->GetUITextU32("siege_box_lv_" + level));
        }
    }
    GameNetClient::GetInstance().SendRequest2500(1, 0);
    Game::RefreshUIViewContents(true);
    return true;
}

bool GCPacketParser::OnPacket1380(const GPPacketView& packet) {
    return SiegeRefusal(packet);
}
