// The arena answers: information, rankings, the friends' ranks, entering and ending an arena battle, the
// season reward and the paid retry.
#include <cstdint>
#include <cstring>
#include <string>

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/arena/GPPacket1336.h"
#include "Game/protocol/arena/GPPacket1339.h"
#include "Game/protocol/arena/GPPacket1342.h"
#include "Game/protocol/arena/GPPacket1345.h"
#include "Game/protocol/arena/GPPacket1348.h"
#include "Game/protocol/arena/GPPacket1351.h"
#include "Game/protocol/arena/GPPacket1354.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/UINode.h"

namespace {

// The game manager's battle result state once the arena result answer (or its refusal) arrived.
constexpr uint32_t kArenaResultAnswered = 4;
// The own arena record's win and loss counts (i16).
constexpr size_t kRecordWinsAt = 77;
constexpr size_t kRecordLossesAt = 79;
// Becomes the user's current deck as soon as a battle is admitted, so the later GetCurrentDeck
// call returns this deck.
constexpr uint8_t kArenaOpsDeck = 3;
// An answer below this number starts the charge timer, and one at or above it stops the timer.
constexpr int16_t kArenaStaminaFull = 5;
constexpr uint32_t kArenaDeckLayout = 332;
constexpr uint32_t kArenaShopLayout = 333;
constexpr uint32_t kArenaMessageBox = 403;
// Serves both as the step to compare with and as the step handed to the tutorial's Process.
constexpr uint32_t kArenaTutorialStep = 25;

Game::ArenaModel& ArenaState() {
    return Game::GameManager::GetInstance().GetArenaModel();
}

// Reads the four bytes at offset 6, which is why ten bytes are required. A shorter packet yields
// 0, so a handler that compares codes sees a value rather than a failed read.
uint32_t ArenaCode(const GPPacketView& packet) {
    return packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0;
}

// The cast gives null when the module held there is not a VillagePlay, so the caller has to test
// the result.
Game::VillagePlay* ArenaVillage() {
    return dynamic_cast<Game::VillagePlay*>(Game::PlayModuleManager::GetInstance().GetVillagePlay().Get());
}

} // namespace

// Rebuilds the arena model from the answer, then brings the screen up to date, then lets the
// village's pending return and the held popups open on top. The order matters because the screens
// that open later belong above the arena panel.
bool GCPacketParser::OnPacket1336(const GPPacketView& packet) {
    const GPPacket1336* p = packet.As<GPPacket1336>();
    if (p == nullptr) {
        return false;
    }
    Game::ArenaModel& arena = ArenaState();
    // The reset has to come before the setters, or it would wipe what they store. When the answer
    // has no user info, the own record stays as the reset left it.
    arena.Reset();
    if (const GPPacketDataArenaUserInfo* own = p->GetUserInfo()) {
        arena.SetMyRecord(*own);
    }
    arena.SetWinningStreak(static_cast<int16_t>(p->GetArenaValue()));
    arena.SetSeasonTimer(static_cast<int8_t>(p->GetSeasonFlag()), p->GetSeasonSeconds());
    // A non-zero flag takes the tutorial path: the panel is opened, step 25 is processed and
    // request 1338 goes out. Otherwise the panel is only updated.
    if (p->GetTutorialFlag() != 0) {
        // Closing happens before the panel opens, so the panel itself is not the file that gets
        // closed. At another tutorial step nothing is closed.
        if (Game::GameManager::GetInstance().GetTutorial().GetStep() == kArenaTutorialStep) {
            Game::Action::CloseTopUIFile();
        }
        arena.OpenInfoPanel();
        Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
        // The current sub-step is passed back in, so step 25 continues from where the tutorial
        // stands instead of from its start.
        tutorial.Process(kArenaTutorialStep, static_cast<int32_t>(tutorial.GetSubStep()));
        GameNetClient::GetInstance().SendRequest1338(0);
    } else {
        arena.UpdateInfoPanel();
    }
    if (Game::VillagePlay* village = ArenaVillage()) {
        // The village's arena deck or shop return opens its screen over the arena, once.
        if (village->GetReturnFlag(Game::VillagePlay::kReturnArenaDeck) != 0) {
            village->ClearReturnToArenaDeck();
            Game::Action::OpenUIFileById(kArenaDeckLayout, true);
        } else if (village->GetReturnFlag(Game::VillagePlay::kReturnArenaShop) != 0) {
            village->ClearReturnToArenaShop();
            Game::Action::OpenUIFileById(kArenaShopLayout, false);
        }
    }
    // Popups held back while the arena answer was awaited come up over the arena screen.
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.ShowPendingQuestClearPopup();
    manager.ShowPendingAttendancePopup();
    return true;
}

// Also does the work for 1340 and 1352, since the three refusals differ only in their packet
// number here. No packet bytes are passed on, only the code.
bool GCPacketParser::OnPacket1337(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    ArenaState().ShowArenaError(ArenaCode(packet), nullptr);
    return true;
}

// Stores the list under the kind the answer names, then refreshes list 1 and the panel.
bool GCPacketParser::OnPacket1339(const GPPacketView& packet) {
    const GPPacket1339* p = packet.As<GPPacket1339>();
    if (p == nullptr) {
        return false;
    }
    Game::ArenaModel& arena = ArenaState();
    const int count = p->GetRankCount();
    // An empty answer goes to the model as a null pointer with count 0, so entry 0 is not
    // requested when there is none and the model still learns of the empty list.
    arena.SetRankingList(p->GetListKind(), count > 0 ? p->GetRank(0) : nullptr, count);
    arena.RefreshRankingList(1, true);
    arena.UpdateInfoPanel();
    return true;
}

bool GCPacketParser::OnPacket1340(const GPPacketView& packet) {
    return OnPacket1337(packet);
}

// Copies rank and score into the friend records the client already holds. It adds no friends, so
// an entry that matches no record has no effect.
bool GCPacketParser::ProcessArenaFriendRankingInfoAck(const GPPacketView& packet) {
    const GPPacket1342* p = packet.As<GPPacket1342>();
    if (p == nullptr) {
        return false;
    }
    FriendRecordStore& friends = FriendRecordStore::GetInstance();
    // At most the 100 entries the record has room for, and only those the bytes hold.
    const int count = p->GetRankCount();
    for (int i = 0; i < count; ++i) {
        const GPPacketDataFriendRank* entry = p->GetRank(i);
        if (entry == nullptr) {
            break;
        }
        // The named copy keeps the pointer from c_str() valid for the whole Find call.
        const std::string userId(entry->GetFriendKey());
        // Key and kind are both part of the lookup. A miss skips this entry only, whereas a
        // missing entry ends the loop.
        if (GCPacketDataFriend* record = friends.Find(userId.c_str(), static_cast<char>(entry->GetKind()))) {
            record->SetArenaRank(entry->GetValue());
            record->SetArenaScore(entry->GetSecondValue());
        }
    }
    // Set even when the answer listed nobody, so an empty list counts as received too.
    friends.SetArenaRankingReceived(true);
    // The friends' ranking list refreshes once the packet drain is over.
    Engine::DelayedCall::Push(
        Game::GameManager::GetInstance().GetTaskQueue().Get(), 0.0f,
        [] { ArenaState().RefreshRankingList(2, true); }, "UpdateArenaFriendUITask");
    return true;
}

// Has no effect beyond reporting whether the packet is valid.
bool GCPacketParser::OnPacket1343(const GPPacketView& packet) {
    return packet.IsValid();
}

// Admits an arena battle or a replay. It selects the deck, books the costs unless this is a
// replay, stores the opponent, starts the battle and finally records the deck sum.
bool GCPacketParser::OnPacket1345(const GPPacketView& packet) {
    const GPPacket1345* p = packet.As<GPPacket1345>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* stage = clients.GetStageState();
    // The three pointers are tested together before the first write, so a failed test leaves user
    // and stage untouched.
    if (p == nullptr || user == nullptr || stage == nullptr) {
        return false;
    }
    // Done for a replay too, and ahead of everything that asks for the current deck, including the
    // verification sum at the end.
    user->SetCurrentDeckIndex(kArenaOpsDeck);
    const bool replay = p->GetFlag() != 0;
    // A replay costs nothing: stamina, ruby and counters stay as they were.
    if (!replay) {
        // The field that gives the ruby is the stage's level value as well.
        stage->SetPlayValue(p->GetRuby());
        user->SetArenaStamina(static_cast<int16_t>(p->GetArenaStamina()));
        user->GetInventory()->SetRuby(p->GetRuby());
        user->SetDailyCount(1, static_cast<int32_t>(p->GetDailyCount1()));
        Game::GameManager::GetInstance().SetBattleSerial(p->GetBattleValue());
        // With a stamina of 4 and 90 charge seconds, charging is switched on and the charge time
        // becomes now plus 90000 ms. With 5 or more, both the flag and the time go to 0.
        if (p->GetArenaStamina() < kArenaStaminaFull) {
            user->SetArenaStaminaCharging(1);
            // The seconds are widened to 64 bits before the multiplication, so the product in
            // milliseconds cannot wrap at 32 bits.
            user->SetArenaStaminaChargeTime(clients.GetTimeMs() +
                                            static_cast<uint64_t>(p->GetArenaStaminaChargeSeconds()) * 1000);
        } else {
            user->SetArenaStaminaCharging(0);
            user->SetArenaStaminaChargeTime(0);
        }
    }
    uint32_t values[GCArenaOpponent::kValueCount];
    for (int k = 0; k < GCArenaOpponent::kValueCount; ++k) {
        values[k] = p->GetOpponentValue(k);
    }
    GPPacketDataDeckHero heroes[GCArenaOpponent::kHeroCount];
    // A slot without a hero in the packet is passed over, and later heroes keep their own index
    // instead of moving up.
    for (int i = 0; i < GCArenaOpponent::kHeroCount; ++i) {
        if (const GPPacketDataDeckHero* hero = p->GetHero(i)) {
            heroes[i] = *hero;
        }
    }
    const GPPacketDataRankEntry* rank = p->GetOpponent();
    // The opponent's formation (the byte at 146) and its levels of formations 1..4: the eight bytes at
    // 147..154, a value and three 16-bit parts, the lowest first.
    const uint64_t levels = static_cast<uint64_t>(static_cast<uint16_t>(p->GetOpponentValue2())) |
                            static_cast<uint64_t>(static_cast<uint16_t>(p->GetOpponentPart1())) << 16 |
                            static_cast<uint64_t>(static_cast<uint16_t>(p->GetOpponentPart2())) << 32 |
                            static_cast<uint64_t>(static_cast<uint16_t>(p->GetOpponentPart3())) << 48;
    // With no opponent entry the name is empty and the leader is 0. Set still runs, so the values
    // of an earlier opponent do not linger.
    const std::string name = rank != nullptr ? std::string(rank->GetName()) : std::string();
    const uint32_t leader = rank != nullptr ? rank->GetRepresentativeHeroID() : 0;
    // The three short arguments are the packet's values 3, 4 and 1, in that order. Value 2 is
    // absent because it is already the lowest 16 bits of the levels.
    user->GetArenaOpponent()->Set(name.c_str(), leader, static_cast<int16_t>(p->GetOpponentValue3()),
                                  static_cast<int16_t>(p->GetOpponentValue4()),
                                  static_cast<int16_t>(p->GetOpponentValue1()), levels, values, heroes);
    if (rank != nullptr) {
        GPPacketDataArenaEnemyInfo opponent;
        // A raw byte copy whose length comes from the destination type. The rank entry must
        // therefore hold at least that many bytes in the same layout, and a change to either
        // record has to keep this true.
        std::memcpy(opponent.GetBytes(), rank->GetBytes(), GPPacketDataArenaEnemyInfo::kSize);
        ArenaState().SetOpponent(opponent, static_cast<int32_t>(p->GetRankValue()));
    }
    // The battle is built as soon as it is admitted (the replay stage for a replay).
    ArenaState().StartBattle(replay);
    // The result report carries the sum of the deck that entered, as the other battle starts do.
    stage->SetDeckVerificationSum(BattleTally::ComputeDeckVerification(user->GetCurrentDeck()));
    return true;
}

// Differs from the 1337 refusal in passing the packet's bytes along with the code, so the error
// display can read more than the code.
bool GCPacketParser::OnPacket1346(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    ArenaState().ShowArenaError(ArenaCode(packet), packet.GetData());
    return true;
}

// Closes an arena battle for a server answer and for a locally posted one. Only the record keeping
// is conditional; the saved request, the result state and the final call are common to both.
bool GCPacketParser::OnPacket1348(const GPPacketView& packet) {
    const GPPacket1348* p = packet.As<GPPacket1348>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GameNetClient::GetInstance().ClearSavedRequest();
    manager.battleResultState = kArenaResultAnswered;
    Game::ArenaModel& arena = ArenaState();
    // A friend battle's result is posted locally with zeros: it changes no fame, points, counts or streak.
    if (!arena.IsLocalResultFlag()) {
        // A missing user costs only the fame update. The arena record and the result block are
        // still filled.
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            user->SetFame(static_cast<int16_t>(p->GetFame()));
        }
        GPPacketDataArenaUserInfo& mine = arena.GetMyRecord();
        // Read before the setters replace it. With 1200 points held and 1215 in the answer, the
        // record gets 1200 as previous and 1215 as current, and the result block carries 1200 and
        // 1215.
        const int32_t pointsBefore = mine.GetRankingPoints();
        const uint32_t pointsAfter = p->GetRank();
        mine.SetPreviousRankingPoints(pointsBefore);
        // Must run before the new streak is stored further down, or the previous and the current
        // streak would be equal.
        mine.SetPreviousWinStreak(static_cast<int16_t>(arena.GetWinningStreak()));
        mine.SetRankingPoints(static_cast<int32_t>(pointsAfter));
        // Wins and losses are written straight into the record's bytes, at 77 to 78 and 79 to 80.
        // Only the low 16 bits of each value are kept.
        GPWire::StoreU16(mine.GetBytes() + kRecordWinsAt, static_cast<uint16_t>(p->GetValue1()));
        GPWire::StoreU16(mine.GetBytes() + kRecordLossesAt, static_cast<uint16_t>(p->GetValue2()));
        arena.SetWinningStreak(static_cast<int16_t>(p->GetArenaValue()));
        Game::GameManager::OperationResultBlock& result = manager.GetOperationResultBlock();
        result.first = static_cast<uint32_t>(pointsBefore);
        result.second = pointsAfter;
        result.arenaA = p->GetResultValue();
        result.arenaB = p->GetResultValue2();
        // The win and defeat screens read the four result numbers from here.
        manager.SetBattlePoints(result.first, result.second);
        manager.SetArenaFameGained(static_cast<uint32_t>(result.arenaA));
        manager.SetArenaBonusPoints(result.arenaB);
    }
    // Stands outside the branch so that a friend battle, which skipped the record keeping, also
    // reaches its end screen.
    manager.FinishArenaBattle(p->GetOutcome() != 0);
    return true;
}

// Sets the same result state as the successful answer, so code that waits on that state is
// released here too. The battle is not finished through FinishArenaBattle on this path.
bool GCPacketParser::OnPacket1349(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    Game::GameManager::GetInstance().battleResultState = kArenaResultAnswered;
    ArenaState().ShowArenaError(ArenaCode(packet), nullptr);
    GameNetClient::GetInstance().ClearSavedRequest();
    return true;
}

// Shows the season reward when its kind has a window. Request 2500 and the refresh of the open
// views follow for every kind, with or without a window.
bool GCPacketParser::OnPacket1351(const GPPacketView& packet) {
    const GPPacket1351* p = packet.As<GPPacket1351>();
    if (p == nullptr) {
        return false;
    }
    const uint32_t kind = p->GetRewardKind();
    // Kind 1 gives layout 541 and kind 10 gives 542. Any other kind gives 0, which opens nothing.
    const uint32_t layoutID = kind == 1 ? 541 : kind == 10 ? 542 : 0;
    if (layoutID != 0) {
        if (Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFileById(layoutID, false)) {
            // Each node is tested on its own, so a layout lacking one of them still shows the
            // other text.
            if (Engine::PointerTo<Game::UINode> rank = layout->FindNode("arena_receive_ranking", false)) {
                rank->SetText(Engine::StringToU32String(std::to_string(p->GetRank())));
            }
            if (Engine::PointerTo<Game::UINode> amount = layout->FindNode("arena_receive_value", false)) {
                amount->SetText(Engine::StringToU32String(std::to_string(p->GetRewardAmount())));
            }
        }
    }
    GameNetClient::GetInstance().SendRequest2500(1, 0);
    Game::RefreshUIViewContents(true);
    return false;
}

bool GCPacketParser::OnPacket1352(const GPPacketView& packet) {
    return OnPacket1337(packet);
}

// Takes over the balances after a paid retry and goes back to the arena by way of the village. The
// scene change happens even when there is no local user to update.
bool GCPacketParser::OnPacket1354(const GPPacketView& packet) {
    const GPPacket1354* p = packet.As<GPPacket1354>();
    if (p == nullptr) {
        return false;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // The answer carries totals, so the stored count is replaced rather than reduced by a
        // price.
        user->GetInventory()->SetTopazCount(p->GetTopaz());
        ArenaState().GetMyRecord().SetRankingPoints(static_cast<int32_t>(p->GetRankingPoints()));
        ArenaState().SetWinningStreak(static_cast<int16_t>(p->GetArenaValue()));
    }
    Game::Action::GoToVillageAndArenaMain();
    return false;
}

bool GCPacketParser::OnPacket1355(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Code 6 is the only one that opens a box; the others pass silently. A packet under ten bytes
    // reads as code 0 and is silent as well.
    if (ArenaCode(packet) == 6) {
        Game::GameManager::GetInstance().ShowMessageBox(kArenaMessageBox, "System", "eResult_FixedTimeFail");
    }
    return false;
}
