/*
 * Turns server messages about the account into the state the rest of the game reads: the local
 * user with its inventory, decks and mail box, the hero and item pools, the stage table and the
 * game manager. The handlers in this group that read fields take a typed view of the packet first
 * and store nothing when that view is null. One large snapshot, packet 81, fills the user and
 * enters the village; packets 3442 and 90 then add the heroes with their decks and the items with
 * their equipment. Equipping an item looks its hero up in the hero pool, so the heroes have to be
 * there before the items. The smaller handlers update single values such as VIP grade, slot
 * counts, staminas or the selected deck, and most finish by refreshing the visible UI.
 */
#include <cstdint>
#include <cstring>
#include <span>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/heroes/GPPacket3436.h"
#include "Game/protocol/heroes/GPPacket3439.h"
#include "Game/protocol/heroes/GPPacket3442.h"
#include "Game/protocol/heroes/GPPacket3551.h"
#include "Game/protocol/heroes/GPPacket90.h"
#include "Game/protocol/login/GPPacket110.h"
#include "Game/protocol/login/GPPacket2831.h"
#include "Game/protocol/login/GPPacket2832.h"
#include "Game/protocol/login/GPPacket3024.h"
#include "Game/protocol/login/GPPacket3546.h"
#include "Game/protocol/login/GPPacket81.h"
#include "Game/protocol/mail/GPPacket3540.h"
#include "Game/protocol/mail/GPPacket3554.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/plays/PlayFacade.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace {

constexpr int kAccountDeckCount = 6;
constexpr int kAccountDeckSlots = 5;
constexpr uint32_t kAccountTowerFloorLimit = 19001;
constexpr int16_t kAccountFameLimit = 300;
constexpr int kAccountBaseItemLimit = 50;
constexpr int kAccountItemsPerSlot = 5;
constexpr int kAccountPlayerSkillPresets = 3;
constexpr int kAccountPlayerSkillSlots = 14;
// Upper bound for the hero loop of packet 3442: a packet that states 250 heroes has its first 199
// read and the rest ignored.
constexpr int kAccountMaxListedHeroes = 199;

// A setting text as a number (0 when it is no number); false while the resources are not loaded.
bool AccountSettingInt(const char* key, int* value) {
    Game::ResourceManager* resources = Game::ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return false;
    }
    // The text is rebuilt as a std::string from its iterators before it is converted. On the early
    // return above, *value is not written, so a caller has to test the result before using the
    // number.
    const auto text = resources->GetSettingText(key);
    *value = Engine::StringToInt(std::string(text.begin(), text.end()));
    return true;
}

// The quick-clear cooldown's full length is the game constant of content type 16 at the VIP grade, when
// that entry holds an integer (state 1).
constexpr uint32_t kAccountCooldownConstType = 16;

// Gives the length through value only when it returns true; otherwise value stays as the caller
// set it. Timer 8 takes its duration from here, because its length depends on the VIP grade and
// not on one fixed setting.
bool AccountCooldownLength(uint8_t vipGrade, int* value) {
    const GPMDBGameConstData* entry = GPMDBManager::GetInstance().FindGameConstData(
        static_cast<EGameConstDataContentType>(kAccountCooldownConstType), vipGrade);
    if (entry == nullptr || entry->GetState() != 1) {
        return false;
    }
    *value = Engine::StringToInt(entry->GetValueText());
    return true;
}

// The result can be null, so the handlers test it before use. Some of them do work on the game
// manager that needs no user and fetch the user only afterwards.
GCLocalUser* AccountUser() {
    return GCClientManager::GetInstance().GetUser();
}

// A stamina with its seconds to the next point: only a positive wait restarts the charge clock.
template <typename SetValue, typename SetTime, typename SetCharging>
void AccountStoreStamina(int32_t value, int32_t seconds, SetValue setValue, SetTime setTime,
                         SetCharging setCharging) {
    // The value is narrowed to 16 bits before it is stored, so only amounts up to 32767 arrive
    // unchanged.
    setValue(static_cast<int16_t>(value));
    if (seconds >= 1) {
        const uint64_t now = GCClientManager::GetInstance().GetTimeMs();
        // The wait is widened to 64 bits before the multiplication, since a 32-bit product would
        // overflow from 2,147,484 seconds on. With a clock of 1,000,000 ms and a wait of 30
        // seconds the stored time is 1,030,000 ms.
        setTime(now + static_cast<uint64_t>(seconds) * 1000u);
        setCharging(1);
    }
}

// Applies the same rule to the normal, tower and arena stamina, each through its own three
// setters, so one pool can be charging while another is not. Both the snapshot and the later
// refresh in packet 3024 come through here, which keeps their handling alike.
void AccountStoreStaminas(GCLocalUser* user, int32_t stamina, int32_t staminaSeconds, int32_t tower,
                          int32_t towerSeconds, int32_t arena, int32_t arenaSeconds) {
    AccountStoreStamina(
        stamina, staminaSeconds, [user](int16_t v) { user->SetStamina(v); },
        [user](uint64_t t) { user->SetStaminaChargeTime(t); },
        [user](uint8_t c) { user->SetStaminaCharging(c); });
    AccountStoreStamina(
        tower, towerSeconds, [user](int16_t v) { user->SetTowerStamina(v); },
        [user](uint64_t t) { user->SetTowerStaminaChargeTime(t); },
        [user](uint8_t c) { user->SetTowerStaminaCharging(c); });
    AccountStoreStamina(
        arena, arenaSeconds, [user](int16_t v) { user->SetArenaStamina(v); },
        [user](uint64_t t) { user->SetArenaStaminaChargeTime(t); },
        [user](uint8_t c) { user->SetArenaStaminaCharging(c); });
}

// Moves the current deck and the battle deck together so that the two indexes cannot drift apart,
// then redraws. There is no range check here: callers pass an index from 0 to 5.
void AccountSelectDeck(GCLocalUser* user, int deck) {
    user->SetCurrentDeckIndex(static_cast<uint8_t>(deck));
    user->SetBattleDeckIndex(static_cast<uint8_t>(deck));
    Game::RefreshUIViewContents(false);
}

// Copies what the packet holds of an area into a fixed array; the rest of the array is cleared.
void AccountCopyArea(uint8_t* out, size_t size, std::span<const uint8_t> area) {
    // Clearing comes first, so a short area leaves zeros behind it and not old or uninitialised
    // bytes. For an array of 10, an area of 7 bytes gives 7 copied and 3 zero, while an area of 12
    // is cut to 10.
    std::memset(out, 0, size);
    // An empty span may carry a null pointer, which memcpy must not be given even for a length of
    // zero.
    if (!area.empty()) {
        std::memcpy(out, area.data(), area.size() < size ? area.size() : size);
    }
}

// The hero book: one byte per book number, bit 0 obtained, bit 1 mastered, set at the place of the
// stage-map record that carries the number as its second key.
void AccountStoreHeroBook(std::span<const uint8_t> marks) {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GCStageTable& book = GCStageTable::GetInstance();
    // The index itself is the book number, so a zero byte must be skipped and not squeezed out. A
    // byte of 3 sets both flags of its place, 1 only the first and 2 only the second.
    for (size_t n = 0; n < marks.size(); ++n) {
        if (marks[n] == 0) {
            continue;
        }
        const GPMDBStageMapTemplate* entry = mdb.FindStageMapBySecondKey(static_cast<int32_t>(n));
        // A number without a stage-map record has no place in the grid and is passed over; the
        // numbers after it are still handled.
        if (entry == nullptr) {
            continue;
        }
        // Zone and entry are 1-based; 0 wraps out of the grid and is refused by the setters.
        const int zone = static_cast<int>(entry->GetArea()) - 1;
        // A record with area 2 and stage 5 lands at zone 1, place 4.
        const int place = static_cast<int>(entry->GetStage()) - 1;
        // Flags are only ever switched on here. A bit that is 0 in the packet leaves the stored
        // flag as it was.
        if ((marks[n] & 1) != 0) {
            book.SetFlag1(zone, place, 1);
        }
        if ((marks[n] & 2) != 0) {
            book.SetFlag2(zone, place, 1);
        }
    }
}

// The fields of the snapshot beyond the login values: stage progress, book, event and shop values.
void AccountStoreSnapshotRest(GCLocalUser* user, const GPPacket81& p) {
    AccountCopyArea(user->GetStageClearCounts(), GPUserInfo::kStageArraySize, p.GetStageProgress1());
    AccountCopyArea(user->GetStageStars(), GPUserInfo::kStageArraySize, p.GetStageProgress2());
    // The progress object is given the user's own arrays, so both copies above have to be finished
    // before this call.
    GPStageProgress::GetInstance().SetProgressArrays(user->GetStageClearCounts(), user->GetStageStars());
    user->SetUserValue1(p.GetUserValue1());
    user->GetInventory()->SetSortOrder(static_cast<uint8_t>(p.GetItemSortOrder()));
    // Without the option tutorial step the option bit 8 cannot be on.
    if (user->GetTutorialFlag(4) == 0) {
        // The caller has already stored the tutorial and option flags from the same packet.
        // Running this before them would test old tutorial flags, and the option flags stored
        // afterwards would undo the clearing.
        user->ClearOptionFlag(8);
    }
    Game::GameManager::GetInstance().SetSnapshotMarks(0, 0, 0);
    AccountStoreHeroBook(p.GetCollectionMarks());
    user->SetUserValue3(static_cast<int16_t>(p.GetUserValue3()));
    // The friend counter: the friends who helped, which the village entry announces.
    const int16_t helped = static_cast<int16_t>(p.GetGameManagerValue());
    // The count was narrowed to a signed 16-bit value above, so a field of 65535 reads as -1.
    // Negative values become 0 here instead of turning into a huge unsigned count.
    Game::GameManager::GetInstance().GetFriendState().helpCount =
        helped > 0 ? static_cast<uint32_t>(helped) : 0;
    Game::GameManager::GetInstance().SyncShellOption(user);
    uint8_t weekDungeonLevels[GPUserInfo::kWildCardByteCount];
    AccountCopyArea(weekDungeonLevels, sizeof weekDungeonLevels, p.GetWildCardBytes());
    user->SetWildCardBytes(weekDungeonLevels);
    GCClientManager& clients = GCClientManager::GetInstance();
    // The box times lie on the game manager's clock, which the countdowns read.
    const uint32_t gameSeconds = Game::GameManager::GetInstance().GetGameClockSeconds();
    // The packet gives a distance in seconds and the user stores a point in time: at clock 1000 a
    // value of 600 is kept as 1600. The event box time further down is built from the same clock
    // reading.
    user->SetEventValue1(gameSeconds + p.GetEventSeconds());
    user->SetEventValue2(p.GetEventValue2());
    user->SetAttendanceKind(p.GetAttendanceKind());
    user->SetAttendanceValue(p.GetAttendanceValue());
    uint8_t dayFlags[10];
    AccountCopyArea(dayFlags, sizeof dayFlags, p.GetClientRecord());
    clients.SetEventFlags(dayFlags);
    // The array starts at zero because the packet fills only its first six flags. kShopFlagCount
    // must therefore not drop below 6, or the loop would write past the end.
    uint8_t productFlags[GPUserInfo::kShopFlagCount] = {};
    for (int i = 0; i < 6; ++i) {
        productFlags[i] = p.GetSettingFlag(i) != 0 ? 1 : 0;
    }
    user->SetShopFlags(productFlags);
    for (int i = 0; i < GCLocalUser::kInviteFlagCount; ++i) {
        user->SetInviteRewardFlag(i, p.GetUserFlag(i) != 0 ? 1 : 0);
    }
    user->GetInventory()->SetVipPoints(p.GetInventoryValue());
    user->SetEventValueB(p.GetUserValue4());
    uint64_t a[2] = {};
    uint64_t b[2] = {};
    // Packs eight 16-bit values into two 64-bit words per set, four to a word with the lowest
    // index in the lowest bits. Index 5 goes to word 1 at shift 16. The mask keeps a larger or
    // negative value from spilling into its neighbours, and the cast to 64 bits is needed for
    // shifts of 32 and 48.
    for (int i = 0; i < 8; ++i) {
        a[i / 4] |= static_cast<uint64_t>(p.GetQuestValueA(i) & 0xFFFF) << (16 * (i % 4));
        b[i / 4] |= static_cast<uint64_t>(p.GetQuestValueB(i) & 0xFFFF) << (16 * (i % 4));
    }
    user->SetQuestValuesA(a[0], a[1]);
    user->SetQuestValuesB(b[0], b[1]);
    uint8_t shopRecord[GPUserInfo::kShopRecordSize];
    AccountCopyArea(shopRecord, sizeof shopRecord, p.GetShopRecord());
    user->SetShopRecord(shopRecord);
    uint8_t shopBytes[GPUserInfo::kShopByteCount];
    AccountCopyArea(shopBytes, sizeof shopBytes, p.GetShopBytes());
    user->SetShopBytes(shopBytes);
    user->SetEventBoxTime(gameSeconds + p.GetMimicChargeSeconds());
    user->SetMimicCount(p.GetMimicCount());
    // Unlike the box times, this end time is stored as the packet gives it, without adding the
    // game clock.
    user->SetItemMakingEndTime(p.GetItemMakingEndTime());
    uint8_t making[GPUserInfo::kItemMakingSlotCount];
    AccountCopyArea(making, sizeof making, p.GetItemMakingSlots());
    user->SetItemMakingSlots(making);
    user->SetItemMakingValue(p.GetItemMakingValue());
    // Countdown timers end that many seconds after now on the game manager's clock.
    const double now = Game::GameManager::GetInstance().GetGameClock();
    // Each row joins a timer number, its remaining seconds and the setting that holds its full
    // length. The numbers do not run in step: seconds field 3 belongs to timer 8 and field 4 to
    // timer 6. A null setting name means the length comes from the VIP grade's cooldown entry, so
    // a new row without a name would get that length too.
    const struct {
        int timer;
        uint32_t seconds;
        const char* durationSetting;
    } timers[] = {{1, p.GetTimerSeconds1(), "shop_free_time_high"},
                  {2, p.GetTimerSeconds2(), "shop_free_time_normal"},
                  {6, p.GetTimerSeconds4(), "vip_reset"},
                  {7, p.GetTimerSeconds5(), "week_init_time"},
                  {8, p.GetTimerSeconds3(), nullptr}};
    for (const auto& t : timers) {
        user->SetTimerEnd(t.timer, now + static_cast<double>(t.seconds));
        int duration = 0;
        // The VIP grade is read back from the user, so the caller must store the packet's grade
        // before this function runs.
        const bool known = t.durationSetting != nullptr
                               ? AccountSettingInt(t.durationSetting, &duration)
                               : AccountCooldownLength(user->GetVipGrade(), &duration);
        // When the length cannot be read, only the duration is left alone; the timer's end has
        // already been set.
        if (known) {
            user->SetTimerDuration(t.timer, static_cast<double>(duration));
        }
    }
}

// Stage template 1 is the village: the game leaves the title for it once the account is known.
void AccountEnterVillage() {
    // Without the template, for instance when the table does not hold it, nothing is entered and
    // the caller carries on.
    if (const GPMDBStageTemplate* village = GPMDBManager::GetInstance().FindStageTemplate(1)) {
        Game::OnEnterGame(static_cast<int>(village->GetID()));
    }
}

// Hands the parser a packet that consists of a header only, marked as local and not as coming from
// the server. The number 3558 is written low byte first, as 230 and then 13. Both the snapshot and
// the hero list end with it.
void AccountPostVillageDeck() {
    const uint8_t header[6] = {6, 0, 3558 & 0xFF, 3558 >> 8, 0, 0};
    GCPacketParser::GetInstance().PushPacket(header, sizeof header, GCPacketSource::Local);
}

} // namespace

// Fills the user in a fixed order: login values first, then AccountStoreSnapshotRest, which reads
// back the tutorial flags, option flags and VIP grade, then the mail, and only after that the
// village. Moving the village entry up would let it run against a half-filled user.
bool GCPacketParser::OnPacket81(const GPPacketView& packet) {
    const GPPacket81* p = packet.As<GPPacket81>();
    GCLocalUser* user = AccountUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    user->SetUserIndex(p->GetUserIndex());
    // New-mail notices name the user by this index, compared as 32 bits.
    user->SetAccountValue(static_cast<uint32_t>(p->GetAccountValue()));
    user->SetLevel(static_cast<int16_t>(p->GetLevel()));
    user->SetExp(p->GetExp());
    GPInventory* inventory = user->GetInventory();
    inventory->SetRuby(p->GetRuby());
    inventory->SetGold(p->GetGold());
    inventory->SetTopazCount(p->GetCurrencyAmount3());
    AccountStoreStaminas(user, p->GetStamina(), p->GetStaminaChargeSeconds(), p->GetTowerStamina(),
                         p->GetTowerStaminaChargeSeconds(), p->GetArenaStamina(),
                         p->GetArenaStaminaChargeSeconds());
    user->SetFame(static_cast<int16_t>(p->GetFame()));
    // The limit is a constant of the client; the packet brings only the fame itself.
    user->SetFameLimit(kAccountFameLimit);
    user->SetLastStageID(p->GetLastStageID());
    // A floor from 19001 on is no tower floor: the stored one stays.
    if (p->GetTowerStageID() < kAccountTowerFloorLimit) {
        user->SetTowerRecordStage(p->GetTowerStageID());
    }
    user->SetSkillPresetIndex(static_cast<uint8_t>(p->GetSkillPresetIndex()));
    // The two deck indexes are set directly and not through AccountSelectDeck, which would redraw
    // the UI while most of the user is still unset. The single refresh comes after the village
    // entry.
    user->SetCurrentDeckIndex(static_cast<uint8_t>(p->GetDeckIndex()));
    user->SetBattleDeckIndex(static_cast<uint8_t>(p->GetDeckIndex()));
    user->SetAutoBattle(static_cast<uint8_t>(p->GetAutoBattle()));
    user->SetBattleSpeed(static_cast<uint8_t>(p->GetBattleSpeed()));
    user->SetHeroSort(static_cast<uint8_t>(p->GetHeroSortOrder()), p->GetHeroSortMode());
    user->SetTutorialFlags(p->GetTutorialFlags().data());
    user->SetInviteCount(p->GetInviteCount());
    user->SetOptionFlags(static_cast<uint8_t>(p->GetOptionFlags()));
    user->SetGuildIndex(p->GetGuildIndex());
    for (int i = 0; i < 5; ++i) {
        // The packet counts these currencies from 0 and the inventory from 1, so packet entries 0
        // to 4 go to currencies 1 to 5.
        inventory->SetCurrency(i + 1, p->GetCurrency(i));
    }
    for (int preset = 0; preset < kAccountPlayerSkillPresets; ++preset) {
        for (int slot = 0; slot < kAccountPlayerSkillSlots; ++slot) {
            user->SetPlayerSkill(preset, slot, p->GetPlayerSkill(preset, slot));
        }
    }
    // In alternate server mode the type is forced to 0, whatever the packet says.
    user->SetPeltaVipType(Game::GameManager::GetInstance().IsAlternateServerMode()
                              ? uint8_t{0}
                              : static_cast<uint8_t>(p->GetPeltaVipType()));
    user->SetVipGrade(static_cast<uint8_t>(p->GetVipGrade()));
    for (int i = 0; i < 6; ++i) {
        user->SetDailyCount(i, static_cast<int32_t>(p->GetDailyCount(i)));
    }
    user->SetExtraItemSlotCount(p->GetExtraItemSlotCount());
    user->SetExtraHeroSlotCount(p->GetExtraHeroSlotCount());
    // The limit is 50 plus 5 for each extra slot count, so a count of 3 gives 65.
    // AccountExtraSlots uses the same formula when the count changes later, and the two must stay
    // equal.
    inventory->SetLimit(kAccountItemsPerSlot * static_cast<int>(p->GetExtraItemSlotCount()) +
                        kAccountBaseItemLimit);
    user->SetSiegePoints(p->GetSiegePoints());
    user->SetTowerTryCount(p->GetTowerFloor());
    Game::GameManager::GetInstance().SetBalanceInquiryValue(p->GetBalanceCheckValue());

    AccountStoreSnapshotRest(user, *p);

    user->GetMailBox()->SetNewMail(static_cast<uint8_t>(p->GetByte1482()));
    user->SortMails(user->GetMailBox(), p->GetByte981());

    AccountEnterVillage();
    user->GetWildCards()->Sort();
    user->SetSnapshotReceived(1);
    Game::RefreshUIViewContents(false);
    // Index 0 selects no guild chat and leaves the chat room kind as it was.
    if (p->GetGuildIndex() >= 1) {
        GCClientManager::GetInstance().SetChatRoomKind(GCClientManager::kGuildChat);
    }
    AccountPostVillageDeck();
    Game::GameManager::GetInstance().ClearPendingBuffer();
    Game::GameManager::GetInstance().OnUserDataLoaded();
    NativeSetPlayerLevel(p->GetLevel());
    Game::GameManager::GetInstance().SetCashEventNoticeFlag(0);
    Game::GameManager::GetInstance().ClearEventProbabilities();
    Game::GameManager::GetInstance().GetFriendState().ApplyMessageBlocked();
    // The two follow-up requests go out last, once the snapshot has been stored.
    GameNetClient& net = GameNetClient::GetInstance();
    net.SendRequest3432();
    net.SendRequest3536();
    return false;
}

// Works in two passes: the heroes are built and pooled first, then the decks are filled by looking
// those heroes up by uid. The passes cannot be swapped, since a slot whose hero is not in the pool
// yet would be skipped.
bool GCPacketParser::OnPacket3442(const GPPacketView& packet) {
    const GPPacket3442* p = packet.As<GPPacket3442>();
    GCLocalUser* user = AccountUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const int count =
        p->GetHeroCount() < kAccountMaxListedHeroes ? p->GetHeroCount() : kAccountMaxListedHeroes;
    for (int i = 0; i < count; ++i) {
        const GPPacketDataHeroListEntry* entry = p->GetHero(i);
        const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(entry->GetTemplateID());
        // The template is checked before a hero is acquired, so a skipped entry has nothing to
        // give back to the pool.
        if (heroTemplate == nullptr) {
            continue;
        }
        GCHero* hero = heroes.Acquire(true);
        if (hero == nullptr) {
            continue;
        }
        // The uid has to be set before the Add below, which uses it to detect a hero that is
        // already pooled.
        hero->SetUID(entry->GetHeroUID());
        hero->Init(entry->GetTemplateID(), static_cast<uint8_t>(entry->GetHeroState()),
                   static_cast<int16_t>(entry->GetLevel()), entry->GetExp(),
                   static_cast<uint8_t>(entry->GetEnchant()), static_cast<int16_t>(entry->GetEnchantPoint()),
                   static_cast<uint8_t>(entry->GetUnlockFlags()), p->GetOwnerUserIndex(), heroTemplate);
        hero->SetMaxLevel(static_cast<int16_t>(entry->GetMaxLevel()));
        hero->InitStatsFromTemplate(heroTemplate, 1.0f);
        hero->SetCostumeID(entry->GetCostumeID());
        hero->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
        GCSkillManager::GetInstance().RegisterSkillTriggers(hero, heroTemplate);
        // A uid already pooled keeps its hero; the new record goes back.
        if (!heroes.Add(hero, true)) {
            heroes.Release(hero, true);
            continue;
        }
        user->AddHero(hero);
        // Reached only for heroes the pool accepted, so the representative hero is never one that
        // was released again.
        if (hero->GetUID() == p->GetRepresentativeHeroUID()) {
            user->SetRepresentativeHero(hero);
        }
    }
    for (int i = 0; i < 4; ++i) {
        user->SetFormationLevel(i, static_cast<int16_t>(p->GetFormationLevel(i)));
    }
    for (int d = 0; d < kAccountDeckCount; ++d) {
        if (GPDeck* deck = user->GetDeck(d)) {
            deck->SetFormation(p->GetDeckFormation(d));
        }
    }
    // The slots of all six decks lie in one flat list, five per deck, and deck positions count
    // from 1. Slot 13 is deck 2, position 4. A uid of 0 marks a slot without a hero and skips the
    // lookup.
    for (int i = 0; i < kAccountDeckCount * kAccountDeckSlots; ++i) {
        const uint64_t uid = p->GetDeckSlotHeroUID(i);
        GCHero* hero = uid >= 1 ? heroes.Find(uid, true) : nullptr;
        GPDeck* deck = user->GetDeck(i / kAccountDeckSlots);
        if (hero != nullptr && deck != nullptr) {
            deck->AddHero(i % kAccountDeckSlots + 1, hero);
        }
    }
    AccountPostVillageDeck();
    // The snapshot came before the heroes: the list is sorted by the saved order now that it is there.
    Game::GameManager::GetInstance().OnUserDataLoaded();
    return false;
}

// Each item goes into the pool, then into the inventory list, and leaves that list again if a hero
// takes it on. An item that cannot be equipped stays in the list, so it is not lost to the user.
bool GCPacketParser::OnPacket90(const GPPacketView& packet) {
    const GPPacket90* p = packet.As<GPPacket90>();
    GCLocalUser* user = AccountUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GCItemPool& items = GCItemPool::GetInstance();
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GPInventory* inventory = user->GetInventory();
    for (int i = 0; i < p->GetItemCount(); ++i) {
        const GPPacketDataItem* entry = p->GetItem(i);
        const GPMDBItemTemplate* itemTemplate = mdb.FindItemTemplate(entry->GetTemplateID());
        // No item is acquired for an unknown template, so one null check covers both a missing
        // template and a pool that gave nothing.
        GPItem* item = itemTemplate != nullptr ? items.Acquire(true) : nullptr;
        if (item == nullptr) {
            continue;
        }
        item->SetUID(entry->GetItemUID());
        item->SetOwnerUID(entry->GetHeroUID());
        item->SetTemplateID(entry->GetTemplateID());
        item->SetItemType(itemTemplate->GetItemType());
        item->SetValueA(entry->GetValue());
        item->SetLevel(static_cast<uint8_t>(entry->GetLevel()));
        item->SetValueB(static_cast<int16_t>(entry->GetSecondValue()));
        item->SetNew(0);
        item->SetSortValue(itemTemplate->GetSortValue());
        // The pool did not take the item, so it is only released. After a successful Add the
        // failure path below has to remove it from the pool as well, hence the different call.
        if (!items.Add(item, true)) {
            items.Release(item, true);
            continue;
        }
        if (inventory->AddItem(item) != GPInventory::kAddDone) {
            items.RemoveAndRelease(item, true);
            continue;
        }
        if (entry->GetHeroUID() < 1 || entry->GetSlot() == 0) {
            continue; // slot 0 is no equipment slot: the item stays in the list
        }
        GCHero* hero = heroes.Find(entry->GetHeroUID(), true);
        const GPMDBHeroTemplateS* heroTemplate =
            hero != nullptr ? mdb.FindHeroTemplate(hero->GetTemplateID()) : nullptr;
        // A hero that is not in the pool leaves the template null, and the item remains listed.
        // The list entry is removed only after Equip succeeds, so a refused item keeps its place.
        if (heroTemplate != nullptr &&
            hero->Equip(static_cast<int>(entry->GetSlot()), item, itemTemplate, heroTemplate, false, 0)) {
            inventory->RemoveItem(item->GetUID());
        }
    }
    // Sorting once after the loop avoids a sort for each item. The order used is the one the
    // snapshot stored in the inventory.
    inventory->SortItems(inventory->GetSortOrder(), inventory->GetSortMode(), false);
    Game::RefreshUIViewContents(false);
    return false;
}

// A value below 1 is ignored completely. The pending days are stored on the game manager even when
// there is no user yet; the user's own copy is optional.
bool GCPacketParser::OnPacket110(const GPPacketView& packet) {
    const GPPacket110* p = packet.As<GPPacket110>();
    if (p == nullptr || p->GetUserValue() < 1) {
        return false;
    }
    // The village shows the attendance view for this day once it is entered.
    Game::GameManager::GetInstance().SetPendingAttendanceDays(p->GetUserValue());
    if (GCLocalUser* user = AccountUser()) {
        user->SetAttendanceValue(p->GetUserValue());
        user->SetAttendanceKind(p->GetGameValue());
    }
    return false;
}

bool GCPacketParser::OnPacket2831(const GPPacketView& packet) {
    const GPPacket2831* p = packet.As<GPPacket2831>();
    GCLocalUser* user = AccountUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    // The daily counts are reset only on request; the grade, topaz, ruby and timer values are
    // stored either way.
    if (p->GetResetDailyCounts() != 0) {
        user->ResetDailyCounts();
    }
    user->SetVipGrade(static_cast<uint8_t>(p->GetVipGrade()));
    user->GetInventory()->SetTopazCount(p->GetTopaz());
    user->GetInventory()->SetRuby(p->GetRuby());
    // This gives the remaining seconds directly, whereas the snapshot computes an end time on the
    // game clock for the same timer 8.
    Game::GameManager::GetInstance().SetTimerRemaining(8, static_cast<double>(p->GetTimerSeconds8()));
    Game::RefreshUIViewContents(false);
    return true;
}

namespace {

// Shared by packets 3436 and 3439; the items flag chooses between item and hero slots. Slots is
// the new total and not an increase, and only the item branch changes the inventory limit: a total
// of 4 makes it 70. The result is false in both cases, so those handlers return false whether or
// not they stored something.
bool AccountExtraSlots(GCLocalUser* user, uint32_t ruby, uint32_t slots, bool items) {
    if (items) {
        user->SetExtraItemSlotCount(static_cast<uint8_t>(slots));
        user->GetInventory()->SetLimit(kAccountItemsPerSlot * static_cast<int>(slots) +
                                       kAccountBaseItemLimit);
    } else {
        user->SetExtraHeroSlotCount(static_cast<uint8_t>(slots));
    }
    user->GetInventory()->SetRuby(ruby);
    Game::RefreshUIViewContents(false);
    Game::GameManager::GetInstance().ShowExtraSlotSuccess(!items);
    return false;
}

} // namespace

bool GCPacketParser::OnPacket3436(const GPPacketView& packet) {
    const GPPacket3436* p = packet.As<GPPacket3436>();
    GCLocalUser* user = AccountUser();
    // The && stops at the first null, so the packet and user are not touched unless both exist.
    return p != nullptr && user != nullptr &&
           AccountExtraSlots(user, p->GetRuby(), p->GetExtraItemSlotCount(), true);
}

bool GCPacketParser::OnPacket3439(const GPPacketView& packet) {
    const GPPacket3439* p = packet.As<GPPacket3439>();
    GCLocalUser* user = AccountUser();
    return p != nullptr && user != nullptr &&
           AccountExtraSlots(user, p->GetRuby(), p->GetExtraHeroSlotCount(), false);
}

// Nothing is stored; the result only tells whether the packet view is valid.
bool GCPacketParser::OnPacket3440(const GPPacketView& packet) {
    return packet.IsValid();
}

bool GCPacketParser::OnPacket3540(const GPPacketView& packet) {
    const GPPacket3540* p = packet.As<GPPacket3540>();
    // Values above 6 are dropped before anything changes, so neither the reward flag nor the mail
    // mark is set for them.
    if (p == nullptr || p->GetValue() > 6) {
        return false;
    }
    Game::GameManager::GetInstance().SetRubyConsumeRewardFlag(1, static_cast<int>(p->GetValue()));
    // The reward flag above does not need a user, so it is kept even when there is none; only the
    // new-mail mark is skipped.
    if (GCLocalUser* user = AccountUser()) {
        user->GetMailBox()->SetNewMail(1);
    }
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::OnPacket3546(const GPPacketView& packet) {
    const GPPacket3546* p = packet.As<GPPacket3546>();
    GCLocalUser* user = AccountUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    user->SetPeltaVipType(static_cast<uint8_t>(p->GetPeltaVipType()));
    Game::RefreshUIViewContents(false);
    return false;
}

// The deck switches the action commands post: next and previous wrap over the six decks.
bool GCPacketParser::OnPacket3549(const GPPacketView& packet) {
    GCLocalUser* user = AccountUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    // From deck 5 the sum is 6, and the remainder brings it back to deck 0.
    AccountSelectDeck(user, (user->GetCurrentDeckIndex() + 1) % kAccountDeckCount);
    return false;
}

bool GCPacketParser::OnPacket3550(const GPPacketView& packet) {
    GCLocalUser* user = AccountUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    const int current = user->GetCurrentDeckIndex();
    // Deck 0 needs its own case because (0 - 1) % 6 is -1 in C++, which would become 255 when
    // stored as a byte. The remainder also brings an index beyond the decks back into range: 9
    // becomes 2.
    AccountSelectDeck(user, current == 0 ? kAccountDeckCount - 1 : (current - 1) % kAccountDeckCount);
    return false;
}

bool GCPacketParser::OnPacket3551(const GPPacketView& packet) {
    const GPPacket3551* p = packet.As<GPPacket3551>();
    GCLocalUser* user = AccountUser();
    // An index of 6 or more is refused here because AccountSelectDeck does not check it; the
    // current selection then stays.
    if (p == nullptr || user == nullptr || p->GetDeckIndex() >= kAccountDeckCount) {
        return false;
    }
    AccountSelectDeck(user, static_cast<int>(p->GetDeckIndex()));
    return false;
}

bool GCPacketParser::OnPacket3554(const GPPacketView& packet) {
    const GPPacket3554* p = packet.As<GPPacket3554>();
    GCLocalUser* user = AccountUser();
    if (p != nullptr && user != nullptr) {
        user->SortMails(user->GetMailBox(), p->GetMailSortOrder());
    }
    return false;
}

bool GCPacketParser::OnPacket3024(const GPPacketView& packet) {
    const GPPacket3024* p = packet.As<GPPacket3024>();
    if (p == nullptr) {
        return true;
    }
    // The retry is stopped as soon as a readable answer arrives, before the user is looked up, so
    // it ends even when there is no user to store the staminas in.
    Game::GameManager::GetInstance().StopRefreshRetry();
    if (GCLocalUser* user = AccountUser()) {
        AccountStoreStaminas(user, p->GetStamina(), p->GetStaminaChargeSeconds(), p->GetTowerStamina(),
                             p->GetTowerStaminaChargeSeconds(), p->GetArenaStamina(),
                             p->GetArenaStaminaChargeSeconds());
    }
    Game::RefreshUIViewContents(false);
    return true;
}

bool GCPacketParser::OnPacket3025(const GPPacketView&) {
    return true;
}

// The packet's content is not read; its arrival alone closes the btn_review node. If that node is
// not on screen, nothing happens and the result is the same.
bool GCPacketParser::OnPacket3022(const GPPacketView&) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    Engine::PointerTo<Game::UINode> offer = manager.FindUINode("btn_review");
    if (offer) {
        Game::Action::CloseUIFile(offer);
    }
    return true;
}

bool GCPacketParser::OnPacket2832(const GPPacketView& packet) {
    const GPPacket2832* p = packet.As<GPPacket2832>();
    if (p == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Codes 1, 2, 6 and 7 need no action here, and 3 and 4 start a token refresh. Any other code,
    // such as 0 or 5, shows the general failure message. A readable packet returns true whatever
    // its code.
    switch (p->GetCode()) {
    case 1:
    case 2:
    case 6:
    case 7:
        break;
    case 3:
    case 4:
        manager.RefreshMoorloToken();
        break;
    default:
        manager.ShowMessageBox(403, "msgbox_balance_inquiry_fail_title",
                               "msgbox_balance_inquiry_fail_message_etc_error");
        break;
    }
    return true;
}
