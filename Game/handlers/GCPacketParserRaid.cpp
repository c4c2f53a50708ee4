// The raid answers: the raid list and its participants, the raid battle, the boss's shared hit points,
// the raid results and raid crafting.
#include <array>
#include <cstdio>
#include <cstring>
#include <span>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"
#include "Game/protocol/raid/GPPacket3407.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/core/GCActionLog.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/raid/GPPacket3412.h"
#include "Game/protocol/raid/GPPacket3401.h"
#include "Game/protocol/raid/GPPacket3404.h"
#include "Game/protocol/raid/GPPacket3408.h"
#include "Game/protocol/raid/GPPacket3413.h"
#include "Game/protocol/raid/GPPacket3415.h"
#include "Game/protocol/raid/GPPacket3420.h"
#include "Game/protocol/raid/GPPacket3421.h"
#include "Game/protocol/raid/GPPacket3423.h"
#include "Game/protocol/raid/GPPacket3425.h"
#include "Game/protocol/raid/GPPacket3427.h"
#include "Game/protocol/raid/GPPacket3428.h"
#include "Game/protocol/raid/GPPacket3430.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Size of the item-making slot block that OnPacket3423 and OnPacket3425 copy. Both buffers must
// keep this length because the user record takes a bare pointer.
constexpr size_t kRaidByteCount = 9;
constexpr uint32_t kRaidListPage = 100;
// Result kinds of packet 3423: 2 means the item was made, 1 means currencies are paid back.
constexpr uint32_t kRaidMadeKind = 2;
constexpr uint32_t kRaidRefundKind = 1;
// Byte offset in packet 3423 at which the item change entry begins.
constexpr size_t kRaidCraftEntryAt = 46;
constexpr uint32_t kRaidCraftBusyCode = 8;

GCLocalUser* RaidUser() {
    return GCClientManager::GetInstance().GetUser();
}

Game::RaidModel& RaidModelOf() {
    return Game::GameManager::GetInstance().GetRaidModel();
}

// Drops the request that the net client has saved. The answer handlers call it for successes and
// errors alike, once the matching answer has arrived.
void RaidForgetRequest() {
    GameNetClient::GetInstance().ClearSavedRequest();
}

// Wallet currencies 1..5; other kinds name none.
void RaidSetCurrency(GCLocalUser* user, uint32_t kind, uint32_t amount) {
    // The amount is a new total, not a gain. Because kind 0 falls through without effect, callers
    // can pass both currency pairs of an answer without testing them.
    if (kind >= 1 && kind <= 5) {
        user->GetInventory()->SetCurrency(static_cast<int>(kind), amount);
    }
}

constexpr uint32_t kRaidWonCode = 10;
constexpr uint32_t kRaidFirstRankingCode = 120;
constexpr uint32_t kRaidLastRankingCode = 124;

// The raid entry log of the first raid of a list.
void LogRaidEntry(const GPPacketDataRaidClient& raid) {
    const GCLocalUser* user = RaidUser();
    if (user == nullptr) {
        return;
    }
    // Raid type 2 is logged as 'U' and other types as 'R'.
    GCActionLog& log = GCActionLog::GetInstance();
    log.Send(log.BuildRaidEntryLog(
        user->GetUserIndex(), user->GetLevel(), static_cast<int32_t>(raid.GetRaidIndex()),
        static_cast<int32_t>(raid.GetRaidStageID()), static_cast<int32_t>(raid.GetBossLevel()),
        raid.GetRaidType() == 2 ? 'U' : 'R'));
}

// The raid play-result log: the deck's heroes with six of their battle values, the answer's scores and
// result.
void LogRaidPlay(const GPPacket3412& answer) {
    GCLocalUser* user = RaidUser();
    if (user == nullptr) {
        return;
    }
    // Backing storage for the status texts assigned to the hero entries. It has to outlive the
    // BuildPlayLog call, hence its place outside the loop.
    std::array<char[64], GPDeck::kSlotCount> statuses{};
    std::array<GCActionLog::HeroEntry, 5> heroes{};
    const GCDeck* deck = user->GetCurrentDeck();
    // Bounded by the deck's slots and by the five log entries, so a change to either size cannot
    // index past the other array.
    for (int i = 0; i < GPDeck::kSlotCount && i < static_cast<int>(heroes.size()); ++i) {
        const GPMoveObject* hero = deck != nullptr ? deck->GetHero(i) : nullptr;
        // An empty slot, or a missing deck, is logged with an empty status and the entry's default
        // template ID.
        statuses[i][0] = '\0';
        if (hero != nullptr) {
            // The values are joined by commas, for example "120,80,3000,15,10,100". The buffer
            // size limits the text to 63 characters plus the terminator.
            std::snprintf(statuses[i], sizeof statuses[i], "%d,%d,%d,%d,%d,%d", hero->GetAttack(),
                          hero->GetDefence(), hero->GetMaxHP(), hero->GetCritical(), hero->GetBlock(),
                          hero->GetAttackSpeed());
            heroes[i].templateID = static_cast<int32_t>(hero->GetTemplateID());
        }
        heroes[i].status = statuses[i];
    }
    // The stage may be unknown to the tables. The log then carries an empty name instead of being
    // dropped.
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(answer.GetStageID());
    GPInventory* wallet = user->GetInventory();
    GCActionLog& log = GCActionLog::GetInstance();
    log.Send(log.BuildPlayLog(
        user->GetUserIndex(), 'R', ' ', stage != nullptr ? stage->GetName() : "", user->GetLevel(),
        static_cast<int32_t>(user->GetExp()), heroes, 0, 0, 0, 0, 0, static_cast<int32_t>(answer.GetScore()),
        static_cast<int32_t>(answer.GetMyScore()), 0, 0, 0, 0, 0, 0, static_cast<int32_t>(wallet->GetRuby()),
        static_cast<int64_t>(wallet->GetGold()), user->GetStamina(), user->GetTowerStamina(),
        user->GetArenaStamina(), user->GetFame(), 0, static_cast<int32_t>(answer.GetRaidUniqueID()),
        answer.GetResultCode() == kRaidWonCode ? 'W' : 'L'));
}

// The raid ranking log: codes 120..124 are the ranks 1..5.
void LogRaidRanking(uint32_t rankingCode, uint32_t raidUniqueID) {
    const GCLocalUser* user = RaidUser();
    if (user == nullptr) {
        return;
    }
    // Code 122 gives 122 - 120 + 1 = 3. A code outside the range is logged as ranking 0, and the
    // range test also keeps the unsigned subtraction from wrapping.
    const int32_t ranking = rankingCode >= kRaidFirstRankingCode && rankingCode <= kRaidLastRankingCode
                                ? static_cast<int32_t>(rankingCode - kRaidFirstRankingCode + 1)
                                : 0;
    GCActionLog& log = GCActionLog::GetInstance();
    log.Send(log.BuildRaidRankingLog(user->GetUserIndex(), user->GetLevel(), 'R', ranking,
                                     static_cast<int32_t>(raidUniqueID), 0, 0, ' ', 0));
}

void RaidRefreshShop() {
    // Without a shop view there is nothing to redraw, so callers need not check whether the shop
    // is open.
    if (Engine::PointerTo<Game::UIRaidShopScrollView> shop =
            Game::GameManager::GetInstance().GetRaidShopScrollView()) {
        shop->Refresh();
    }
}

} // namespace

bool GCPacketParser::OnPacket3401(const GPPacketView& packet) {
    const GPPacket3401* p = packet.As<GPPacket3401>();
    if (p == nullptr) {
        return false;
    }
    // Logged before the mode is looked at, so list answers and newly found raids both leave an
    // entry. An empty list logs nothing.
    if (const GPPacketDataRaidClient* first = p->GetRaid(0)) {
        LogRaidEntry(*first);
    }
    Game::RaidModel& model = RaidModelOf();
    GCPacketParser& parser = GetInstance();
    // After a reward the list is reloaded whatever the mode says.
    if (parser.m_raidListRefresh) {
        parser.m_raidListRefresh = false;
        model.SetRaids(p, p->GetValue2() != 0);
        model.SortRaids();
        // Set before OnRaidListReceived, so that call can already tell a reload in place from a
        // first opening.
        model.SetRefreshInPlace(true);
        model.OnRaidListReceived();
        Game::RefreshUIViewContents(false);
    } else if (p->GetValue1() == 0) {
        model.SetRaids(p, p->GetValue2() != 0);
        model.SortRaids();
        // A non-zero mode reports a newly found raid. The first raid is kept separately as the
        // found one, and the list is stored without the list-received step. An empty answer leaves
        // the model as it was.
        model.OnRaidListReceived();
    } else if (const GPPacketDataRaidClient* found = p->GetRaid(0)) {
        model.SetNewRaidFound(true);
        model.SetFoundRaid(*found);
        model.SetRaids(p, true);
    }
    return false;
}

bool GCPacketParser::OnPacket3404(const GPPacketView& packet) {
    const GPPacket3404* p = packet.As<GPPacket3404>();
    if (p == nullptr) {
        return false;
    }
    Game::RaidModel& model = RaidModelOf();
    // The old participants are dropped first, since AddParticipant is called once per entry and
    // would otherwise extend the previous raid's list.
    model.ClearParticipants();
    for (int i = 0; i < p->GetParticipantCount(); ++i) {
        model.AddParticipant(*p->GetParticipant(i));
    }
    // Sorted after the last one is added and before the model is told, so whoever reacts sees the
    // final order.
    model.SortParticipants();
    model.OnParticipantsReceived();
    return false;
}

bool GCPacketParser::OnPacket3408(const GPPacketView& packet) {
    if (const GPPacket3408* p = packet.As<GPPacket3408>()) {
        RaidModelOf().ShowMoveError(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket3412(const GPPacketView& packet) {
    if (packet.IsValid()) {
        // Decoding matters just for the log. The stage-clear reward and the dropped request below
        // need no more than a valid packet.
        if (const GPPacket3412* p = packet.As<GPPacket3412>()) {
            LogRaidPlay(*p);
        }
        Game::PlayOnClearStageReward(0);
        RaidForgetRequest();
    }
    return false;
}

bool GCPacketParser::OnPacket3413(const GPPacketView& packet) {
    if (const GPPacket3413* p = packet.As<GPPacket3413>()) {
        RaidModelOf().ShowClearError(static_cast<int>(p->GetCode()));
        RaidForgetRequest();
    }
    return false;
}

bool GCPacketParser::OnPacket3415(const GPPacketView& packet) {
    const GPPacket3415* p = packet.As<GPPacket3415>();
    GCLocalUser* user = RaidUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // Needs a running stage state as well as the user, because this client's own damage is kept
    // there.
    if (p == nullptr || user == nullptr || game == nullptr) {
        return false;
    }
    GPDeck* enemies = user->GetEnemyDeck();
    // The boss's hit points are shared: what all the others dealt and what this client dealt come off.
    const int64_t hp = static_cast<int64_t>(p->GetHP1()) - static_cast<int64_t>(p->GetHP2()) -
                       static_cast<int64_t>(game->GetRaidDamage());
    // With 1000000 shared points, 250000 dealt by others and 50000 dealt here, the boss is set to
    // 700000. The sum is done in 64 bits, so dealing more than is left gives a negative number
    // instead of wrapping: 100 - 80 - 30 = -10.
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* unit = enemies->GetHero(i);
        // Slots that are empty or hold a unit without maximum hit points are skipped.
        if (unit != nullptr && unit->GetMaxHP() >= 1) {
            unit->SetHP(static_cast<int32_t>(hp));
        }
    }
    // The others' damage goes into the report, which marks it updated; the raid play's counter follows.
    game->SetReportSum4(p->GetHP2());
    game->SetRaidDamageChanged(true);
    return false;
}

bool GCPacketParser::OnPacket3420(const GPPacketView& packet) {
    const GPPacket3420* p = packet.As<GPPacket3420>();
    if (p == nullptr) {
        return false;
    }
    RaidForgetRequest();
    LogRaidRanking(p->GetRankingCode(), p->GetRaidUniqueID());
    RaidModelOf().ShowRaidReward(static_cast<int>(p->GetRankingCode()));
    // Must be set before the request is sent: OnPacket3401 reads it to reload the list in place,
    // whatever mode that answer carries.
    GetInstance().m_raidListRefresh = true;
    GameNetClient::GetInstance().SendRequest3400(kRaidListPage);
    return false;
}

bool GCPacketParser::OnPacket3421(const GPPacketView& packet) {
    if (const GPPacket3421* p = packet.As<GPPacket3421>()) {
        RaidForgetRequest();
        RaidModelOf().ShowRewardError(static_cast<int>(p->GetCode()));
    }
    return false;
}

bool GCPacketParser::OnPacket3423(const GPPacketView& packet) {
    const GPPacket3423* p = packet.As<GPPacket3423>();
    if (p == nullptr) {
        return false;
    }
    // Dropped before the user check, so the saved request is gone even when there is no user to
    // update.
    RaidForgetRequest();
    GCLocalUser* user = RaidUser();
    if (user == nullptr) {
        return false;
    }
    if (p->GetResultKind() == kRaidMadeKind) {
        uint8_t bytes[kRaidByteCount];
        // The block is copied, changed in one byte and written back whole, which preserves the
        // slots already marked.
        std::memcpy(bytes, user->GetItemMakingSlots(), sizeof bytes);
        // The making value picks the slot: 10 marks byte 10 % 7 = 3, so bytes 7 and 8 are not
        // reachable here. This has to run before the value is reset to 0 below, or byte 0 would be
        // marked instead.
        bytes[user->GetItemMakingValue() % 7] = 1;
        user->SetItemMakingSlots(bytes);
        user->SetItemMakingEndTime(0);
        user->SetItemMakingValue(0);
        // The condition is compared as a signed number, so a value with the top bit set counts as
        // negative and leaves the topaz count alone.
        if (p->GetKind10Flag() != 0 && static_cast<int32_t>(p->GetKind10Condition()) >= 1) {
            user->GetInventory()->SetTopazCount(p->GetKind10Amount());
        }
    } else if (p->GetResultKind() == kRaidRefundKind) {
        RaidSetCurrency(user, p->GetCurrencyKind1(), p->GetCurrencyAmount1());
        RaidSetCurrency(user, p->GetCurrencyKind2(), p->GetCurrencyAmount2());
    }
    // A 60-byte packet yields the 14 bytes from offset 46. One of 46 bytes or fewer yields an
    // empty span; without the length test the unsigned subtraction would wrap to a huge size.
    const std::span<const uint8_t> entry =
        packet.GetLength() > kRaidCraftEntryAt
            ? std::span<const uint8_t>(packet.GetData() + kRaidCraftEntryAt,
                                       packet.GetLength() - kRaidCraftEntryAt)
            : std::span<const uint8_t>();
    ApplyItemChanges(1, entry);
    // The result is shown just for a recipe found in the tables. A missing item is passed on as
    // template ID 0.
    if (const GPMDBRaidItemMakeTemplate* made =
            GPMDBManager::GetInstance().FindRaidItemMake(p->GetRecipeID())) {
        const GPPacketDataItem* item = p->GetItem();
        Game::PlayShowRaidItemMadeResult(made->GetKind(),
                                         item != nullptr ? static_cast<int>(item->GetTemplateID()) : 0);
    }
    return true;
}

bool GCPacketParser::OnPacket3424(const GPPacketView& packet) {
    if (packet.IsValid()) {
        RaidForgetRequest();
        // The packet body is not read. Kind 0 and item 0 are passed, where OnPacket3423 passes the
        // recipe's kind and the made item.
        Game::PlayShowRaidItemMadeResult(0, 0);
    }
    return false;
}

bool GCPacketParser::OnPacket3425(const GPPacketView& packet) {
    const GPPacket3425* p = packet.As<GPPacket3425>();
    if (p == nullptr) {
        return false;
    }
    if (GCLocalUser* user = RaidUser()) {
        // Nine bytes; a shorter rest is padded with zeros rather than read past.
        uint8_t bytes[kRaidByteCount] = {};
        const std::span<const uint8_t> rest = p->GetItemMakingSlots();
        if (!rest.empty()) {
            // Copies the smaller of the two sizes: 4 received bytes leave bytes 4 to 8 at zero,
            // and 12 received bytes are cut to 9.
            std::memcpy(bytes, rest.data(), rest.size() < sizeof bytes ? rest.size() : sizeof bytes);
        }
        user->SetItemMakingSlots(bytes);
    }
    return true;
}

bool GCPacketParser::OnPacket3427(const GPPacketView& packet) {
    const GPPacket3427* p = packet.As<GPPacket3427>();
    if (p == nullptr) {
        return false;
    }
    RaidForgetRequest();
    Game::Action::CloseTopUIFile();
    if (GCLocalUser* user = RaidUser()) {
        // These two values record the item in the making. OnPacket3423 uses the making value to
        // choose the slot, and it and OnPacket3430 set both back to 0.
        user->SetItemMakingEndTime(p->GetItemMakingEndTime());
        user->SetItemMakingValue(p->GetItemMakingValue());
        RaidSetCurrency(user, p->GetCurrencyKind1(), p->GetCurrencyAmount1());
        RaidSetCurrency(user, p->GetCurrencyKind2(), p->GetCurrencyAmount2());
    }
    // Runs after the making state and the wallet have been written, so the shop redraws with the
    // new values.
    RaidRefreshShop();
    return false;
}

bool GCPacketParser::OnPacket3428(const GPPacketView& packet) {
    const GPPacket3428* p = packet.As<GPPacket3428>();
    if (p == nullptr) {
        return false;
    }
    RaidForgetRequest();
    Game::Action::CloseTopUIFile();
    // Code 8 picks the message for a craft in progress. Other codes get the general try-again
    // text.
    Game::GameManager::GetInstance().ShowMessageBox(
        403, "System", p->GetCode() == kRaidCraftBusyCode ? "raid_create_ing_01" : "system_again_try");
    return false;
}

bool GCPacketParser::OnPacket3430(const GPPacketView& packet) {
    const GPPacket3430* p = packet.As<GPPacket3430>();
    if (p == nullptr) {
        return false;
    }
    RaidForgetRequest();
    // Closing must come before opening the next popup, or the close would take away the popup just
    // opened.
    Game::Action::CloseTopUIFile();
    Game::Action::OpenUIFile("ux/mode_raid/ui_popup_raid_item_create_cancel_2.vyu", false);
    if (GCLocalUser* user = RaidUser()) {
        RaidSetCurrency(user, p->GetCurrencyKind1(), p->GetCurrencyAmount1());
        RaidSetCurrency(user, p->GetCurrencyKind2(), p->GetCurrencyAmount2());
        // Ends the making without marking a slot, unlike a finished item in OnPacket3423.
        user->SetItemMakingEndTime(0);
        user->SetItemMakingValue(0);
    }
    RaidRefreshShop();
    return true;
}

bool GCPacketParser::OnPacket3431(const GPPacketView& packet) {
    if (packet.IsValid()) {
        RaidForgetRequest();
    }
    return false;
}

namespace {

// Deck 4 is the first party, placed at the battle start. Deck 5 is the second, which takes over in
// OnPacket3410.
constexpr int kRaidDeck = 4;
constexpr int kRaidHelperDeck = 5;
constexpr int kRaidFormationKind = 2;
// An index into the formation's position arrays, not a deck slot. The boss is stored in slot 1 of
// the enemy deck but stands at place 6.
constexpr int kRaidBossPlace = 6;
constexpr int kRaidBossSlot = 1;
// Stamina below this value keeps recharging. At 7 or more the charge timer is switched off.
constexpr int16_t kRaidStaminaLimit = 7;
constexpr uint32_t kRaidPlayMode = 9;
constexpr uint32_t kRaidLoadingPhase = 2;
constexpr uint32_t kRaidSecondPhaseState = 42;
constexpr uint32_t kRaidIdle = 2;

// The raid wave record: wave 0 of the battle start, kept as the play state's first hero spawn list.
void RaidAssignWave(GCGame* game, const GPWeekDungeonWaveData* wave) {
    // The wave is copied into the stage state because the boss is not created until OnPacket3409,
    // whose handler reads the entry back through RaidWaveUnit.
    if (GCHeroSpawnList* list = game->GetSlotDetail(0)) {
        list->CopyFrom(wave);
    }
}

const GCHeroSpawnEntry* RaidWaveUnit(GCGame* game, int i) {
    const GCHeroSpawnList* list = game->GetSlotDetail(0);
    return list != nullptr ? list->GetEntry(i) : nullptr;
}

// The heroes of a deck at their formation places around the raid hero point, ready to fight.
void RaidPlaceDeck(GCLocalUser* user, int deckIndex, float px, float pz) {
    // Used for either party. A missing deck is skipped, and empty slots leave the other heroes at
    // the places of their own slot index.
    GCDeck* deck = user->GetDeck(deckIndex);
    if (deck == nullptr) {
        return;
    }
    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(
        kRaidFormationKind, static_cast<int>(deck->GetFormation()));
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        // Without a formation the place is 0, so the heroes all stand at the same offset point
        // instead of the deck being left out.
        const float x = places != nullptr ? places->GetXArray()[i] : 0.0f;
        const float z = places != nullptr ? places->GetZArray()[i] : 0.0f;
        // Start and home differ in x: with place x 2 and px 10, the hero starts at -8 and has its
        // home at 12. The z value is the same for both.
        hero->SetPosition(x - px, 0.0f, z - pz);
        hero->SetHomePosition(x + px, 0.0f, z - pz);
        // Stats come first because the full heal below takes its amount from the maximum hit
        // points.
        hero->InitStatsFromTemplate(mdb.FindHeroTemplate(hero->GetTemplateID()), 1.0f);
        hero->SetActionState(kRaidIdle);
        // The pool is searched by UID, and the state changes just when it returns this very
        // object. A deck unit that is not the pool's own record stays untouched.
        if (GCHero* owned = GCHeroPool::GetInstance().Find(hero->GetUID(), true); owned == hero) {
            owned->SetHeroState(1);
        }
        hero->SetHP(hero->GetMaxHP());
        hero->SetDead(0);
        hero->SetReviveOption(0);
        // The same point as the start position above. The character is added last, when the hero's
        // stats, hit points and flags are set.
        const Engine::Vector3<float> at(x - px, 0.0f, z - pz);
        Game::PlayAddCharacter(user, hero, &at);
    }
}

// Skill slots, battle stats and turn order of a deck against the enemy deck.
void RaidArmDecks(GCLocalUser* user, GCGame* game, GPDeck* deck) {
    // The enemy deck must already hold the boss, since the skill slots and the turn order are
    // built from both sides. OnPacket3409 therefore calls this after adding the boss.
    GPDeck* enemies = user->GetEnemyDeck();
    game->InitDeckSkillSlots(deck, enemies);
    GCPacketParser::RecalcDeckStats(user, game);
    game->BuildTurnOrder(deck, enemies);
}

} // namespace

// Starts a raid battle: stores the server's values, enters the play, places the first party and
// keeps the wave. OnPacket3409 later creates the boss from that wave, and OnPacket3410 swaps in
// the second party.
bool GCPacketParser::OnPacket3407(const GPPacketView& packet) {
    const GPPacket3407* p = packet.As<GPPacket3407>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (p == nullptr || user == nullptr || game == nullptr) {
        return false;
    }
    user->SetCurrentDeckIndex(kRaidDeck);
    // An unknown stage stops here, before the old battle is cleaned up or stamina and ruby are
    // changed.
    if (GPMDBManager::GetInstance().FindStageTemplate(p->GetStageID()) == nullptr) {
        return false;
    }
    user->GetInventory()->SetRuby(p->GetRuby());
    clients.CleanupAfterBattle();
    clients.SetStageId(p->GetStageID());
    RaidBattleState& raid = GetInstance().m_raidBattle;
    // OnPacket3409 finds the raid, and with it the boss's shared hit points, by this ID.
    raid.raidID = p->GetRaidValue();
    Game::GameManager::GetInstance().SetBattleSerial(p->GetBattleValue());
    Game::GameManager::GetInstance().SetBattleFinished(false);
    // Kept past the stage state's reset after the result request, for the result screen's new points.
    game->ResetRaidDamage();

    const int16_t stamina = static_cast<int16_t>(p->GetStamina());
    user->SetStamina(stamina);
    // With stamina 5 and 90 charge seconds, the charge time becomes now + 90000 ms. The seconds
    // are widened to 64 bits before the multiplication.
    if (stamina < kRaidStaminaLimit) {
        user->SetStaminaCharging(1);
        user->SetStaminaChargeTime(
            clients.GetTimeMs() +
            static_cast<uint64_t>(static_cast<uint16_t>(p->GetStaminaChargeSeconds())) * 1000u);
    } else {
        user->SetStaminaCharging(0);
        user->SetStaminaChargeTime(0);
    }

    Game::RaidModel& model = RaidModelOf();
    model.SetPauseExit(false);
    const float px = model.GetHeroPointX();
    const float pz = model.GetHeroPointZ();
    // The first party (deck 4) fights first; the battle sync waits in phase 2 until the play has loaded.
    game->SetFirstRaidParty(true);
    game->SetWaveCount(1);
    game->SetGameType(kRaidLoadingPhase);
    game->SetLastWave(0);
    // Kept for OnPacket3409, which adds it to the boss's formation place.
    game->SetWaveOffsetX(px);
    // The play is entered before RaidPlaceDeck runs, because that adds the heroes' characters to
    // it.
    Game::EnterRaidPlay(static_cast<int>(p->GetStageID()));

    RaidPlaceDeck(user, kRaidDeck, px, pz);
    // The second party gets stats and full hit points but no position or character yet.
    // RaidPlaceDeck does that when the party takes over.
    if (GCDeck* helpers = user->GetDeck(kRaidHelperDeck)) {
        const GPMDBManager& mdb = GPMDBManager::GetInstance();
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            if (GPMoveObject* hero = helpers->GetHero(i)) {
                hero->InitStatsFromTemplate(mdb.FindHeroTemplate(hero->GetTemplateID()), 1.0f);
                hero->SetHP(hero->GetMaxHP());
            }
        }
    }
    RaidAssignWave(game, p->GetWave(0));
    user->SetPlayMode(kRaidPlayMode);
    return false;
}

bool GCPacketParser::OnPacket3409(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (!packet.IsValid() || user == nullptr || game == nullptr) {
        return false;
    }
    GPDeck* enemies = user->GetEnemyDeck();
    // Reset before any of the checks below, so an early return leaves no enemies from an earlier
    // battle.
    enemies->Reset();
    const GCHeroSpawnEntry* entry = RaidWaveUnit(game, 0);
    if (entry == nullptr) {
        return false;
    }
    const GPPacketDataRaidClient* raid = RaidModelOf().FindRaid(GetInstance().m_raidBattle.raidID);
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(entry->GetTemplateId());
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    // Both lookups must succeed before a unit is taken from the pool, so a failed lookup leaves
    // nothing to give back.
    GCUnitObject* boss = raid != nullptr && heroTemplate != nullptr ? units.Acquire(true) : nullptr;
    if (boss == nullptr) {
        return false;
    }
    boss->SetUID(clients.NextObjectSerial64());
    // The UID is assigned before the unit is added. If adding fails, the unit is returned to the
    // pool here, since no deck refers to it yet.
    if (!units.Add(boss, true)) {
        units.Release(boss, true);
        return false;
    }
    boss->SetEnchant(entry->GetEnchant());
    boss->InitFromTemplate(entry->GetLevel(), heroTemplate);
    boss->SetItemAttack(static_cast<int32_t>(entry->GetItemAttack()));
    boss->SetItemDefence(static_cast<int32_t>(entry->GetItemDefence()));
    boss->SetItemMaxHP(static_cast<int32_t>(entry->GetItemMaxHp()));
    boss->SetItemAttackSpeed(static_cast<int16_t>(entry->GetItemAttackSpeed()));
    boss->SetItemCritical(entry->GetItemCritical());
    boss->SetItemBlock(entry->GetItemBlock());
    boss->SetItemCounterattack(entry->GetItemCounterattack());
    boss->SetItemIntelligence(entry->GetItemIntelligence());
    boss->SetModelScale(entry->GetModelScale());
    boss->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    boss->InitStatsFromTemplate(heroTemplate, 1.0f);
    // The boss's hit points are the raid's, shared by everyone fighting it.
    boss->SetHP(static_cast<int32_t>(raid->GetBossHP()));
    boss->SetActionState(kRaidIdle);
    // A second before the boss may act, so its entrance plays out.
    boss->SetReadyTime(clients.GetGameTimeMs() + 1000u);
    GCSkillManager::GetInstance().RegisterSkillTriggers(boss, heroTemplate);
    enemies->AddHero(kRaidBossSlot, boss);

    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(
        kRaidFormationKind, static_cast<int>(entry->GetFormationPosition()));
    // With a place x of 3 and a wave offset of 10, x is 13. The boss then stands at 13.1 with its
    // home at 13. The z value takes no offset.
    const float x = (places != nullptr ? places->GetXArray()[kRaidBossPlace] : 0.0f) + game->GetWaveOffsetX();
    const float z = places != nullptr ? places->GetZArray()[kRaidBossPlace] : 0.0f;
    boss->SetPosition(x + 0.1f, 0.0f, z);
    boss->SetHomePosition(x, 0.0f, z);
    // The destination equals the current position, so the boss has no distance to walk when it
    // appears.
    boss->SetDestination(x + 0.1f, 0.0f, z);
    boss->SetUnitFlags(entry->GetUnitFlags());
    const Engine::Vector3<float> at(x + 0.1f, 0.0f, z);
    Game::PlayAddUnitCharacter(boss, &at);

    enemies->SetFormation(entry->GetFormationPosition());
    // Done once the boss is in the enemy deck and the formation is set.
    RaidArmDecks(user, game, user->GetDeck(kRaidDeck));
    return false;
}

// Hands the fight to the second party. The packet's body is not read, and the enemy deck is not
// reset, so the new party faces the same boss unit.
bool GCPacketParser::OnPacket3410(const GPPacketView& packet) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (!packet.IsValid() || user == nullptr || game == nullptr) {
        return false;
    }
    const Game::RaidModel& model = RaidModelOf();
    const float px = model.GetHeroPointX();
    const float pz = model.GetHeroPointZ();
    user->SetCurrentDeckIndex(kRaidHelperDeck);
    game->SetWaveCount(1);
    game->SetGameType(kRaidLoadingPhase);
    game->SetLastWave(0);
    game->SetWaveOffsetX(px);
    // The first party is reset and its characters are removed before the second is placed,
    // otherwise both parties' characters would be in the play together.
    if (GCDeck* first = user->GetDeck(kRaidDeck)) {
        user->ResetDeckForBattle(first);
    }
    Game::PlayRemoveAllHeroCharacters(user->GetUserIndex());
    // The state below was gathered while the first party fought. It is cleared before RaidArmDecks
    // sets up skill slots and turn order for the new deck.
    game->ClearSkillEffectEntries();
    game->ClearActorPair();
    game->ClearActorPair();
    game->ClearSkillSlotRecords();
    game->ClearShownEffectCount();
    game->ClearTurnTime();
    game->ClearKindCounters();
    game->SetThirdUnit(nullptr); // the pending extra attack
    BattleState::SetCoolTimeArmPending(game, true);
    RaidPlaceDeck(user, kRaidHelperDeck, px, pz);
    RaidArmDecks(user, game, user->GetDeck(kRaidHelperDeck));
    // Set last, replacing the loading phase set above, so the battle does not enter this state
    // until the second party is placed and armed.
    game->SetGameType(kRaidSecondPhaseState);
    return false;
}

// Raid answers the client takes without acting on them.
bool GCPacketParser::OnPacket3402(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3405(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3417(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3418(const GPPacketView&) {
    return false;
}
bool GCPacketParser::OnPacket3443(const GPPacketView&) {
    return false;
}
