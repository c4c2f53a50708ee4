/*
 * Holds the session state of the client in one instance: the local user record, clocks and
 * deadlines, the play state, battle results, flags and serials. Reset brings these to their start
 * values and runs from the constructor too. While logged in, UpdateRegeneration recharges the
 * three staminas against the stored clock. StartBattleSync opens a battle, ApplyBattleResultToDeck
 * puts the deck back and ends in CleanupAfterBattle, which empties the battle's pools, and
 * OnVillageEntered switches the sync off and works through whatever waited for the arrival.
 */
#include "Game/session/GCClientManager.h"

#include <cstring>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/protocol/login/GPPacket2990.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <vector>

namespace {

// The attendance calendars of the three attendance kinds.
constexpr uint32_t kAttendanceCalendarIds[] = {409, 410, 411};

// Recognises an open calendar by its layout file: each calendar id is turned into a file name and
// compared with the files of the UI root's direct children, so a calendar nested deeper is not
// found. An empty name matches nothing, and a missing scene or root counts as not open.
bool IsAttendanceViewOpen() {
    Game::Scene* scene = Game::GameManager::GetInstance().GetScene().Get();
    Game::UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return false;
    }
    for (const uint32_t id : kAttendanceCalendarIds) {
        const std::string file = Game::GameDataNameTable::GetInstance().GetName(0, id);
        for (const Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
            if (!file.empty() && child && child->GetFileReference() &&
                child->GetFileReference()->GetFileName() == file) {
                return true;
            }
        }
    }
    return false;
}

// Stamina recharges one point every 10 minutes up to 7; tower and arena stamina every 30 minutes up to 5.
constexpr int16_t kClientStaminaLimit = 7;
constexpr uint64_t kClientStaminaMs = 600000;
constexpr int16_t kClientSideStaminaLimit = 5;
// Milliseconds, like m_timeMs: 30 * 60 * 1000 = 1800000.
constexpr uint64_t kClientSideStaminaMs = 1800000;

// One recharge step of one stamina value; true when it gained a point.
struct ClientStaminaAccess {
    // Member pointers let one function serve all three staminas. The six accessors of an entry
    // must belong to the same stamina, or one value would grow on the timer of another.
    int16_t (GPUserInfo::*get)() const;
    void (GPUserInfo::*set)(int16_t);
    uint8_t (GPUserInfo::*charging)() const;
    void (GPUserInfo::*setCharging)(uint8_t);
    uint64_t (GPUserInfo::*chargeTime)() const;
    void (GPUserInfo::*setChargeTime)(uint64_t);
    int16_t limit;
    uint64_t period;
};

// Gives at most one point per call, and the next period counts from now, not from the old charge
// time. With stamina 5, a charge time of 1000000 and now at 1000500, the value becomes 6 and the
// next point is due at 1600500; that one makes 7 and stops the charging.
bool RechargeClientStamina(GPUserInfo& user, const ClientStaminaAccess& access, uint64_t now) {
    if ((user.*access.charging)() == 0 || (user.*access.chargeTime)() > now) {
        return false;
    }
    const int16_t value = static_cast<int16_t>((user.*access.get)() + 1);
    (user.*access.set)(value);
    // At the limit the flag and the time are both cleared, so later calls return at the first
    // test. The comparison is >= so that a value already past the limit stops charging as well.
    if (value >= access.limit) {
        (user.*access.setCharging)(0);
        (user.*access.setChargeTime)(0);
    } else {
        (user.*access.setChargeTime)(now + access.period);
    }
    return true;
}

// The initialisers follow the field order of ClientStaminaAccess; a getter and setter of the same
// types put in the wrong place would still compile.
constexpr ClientStaminaAccess kClientStamina = {&GPUserInfo::GetStamina,
                                                &GPUserInfo::SetStamina,
                                                &GPUserInfo::IsStaminaCharging,
                                                &GPUserInfo::SetStaminaCharging,
                                                &GPUserInfo::GetStaminaChargeTime,
                                                &GPUserInfo::SetStaminaChargeTime,
                                                kClientStaminaLimit,
                                                kClientStaminaMs};
constexpr ClientStaminaAccess kClientTowerStamina = {&GPUserInfo::GetTowerStamina,
                                                     &GPUserInfo::SetTowerStamina,
                                                     &GPUserInfo::IsTowerStaminaCharging,
                                                     &GPUserInfo::SetTowerStaminaCharging,
                                                     &GPUserInfo::GetTowerStaminaChargeTime,
                                                     &GPUserInfo::SetTowerStaminaChargeTime,
                                                     kClientSideStaminaLimit,
                                                     kClientSideStaminaMs};
constexpr ClientStaminaAccess kClientArenaStamina = {&GPUserInfo::GetArenaStamina,
                                                     &GPUserInfo::SetArenaStamina,
                                                     &GPUserInfo::IsArenaStaminaCharging,
                                                     &GPUserInfo::SetArenaStaminaCharging,
                                                     &GPUserInfo::GetArenaStaminaChargeTime,
                                                     &GPUserInfo::SetArenaStaminaChargeTime,
                                                     kClientSideStaminaLimit,
                                                     kClientSideStaminaMs};

} // namespace

// Built on the first call and shared from then on; callers must keep a reference, not a copy.
GCClientManager& GCClientManager::GetInstance() {
    static GCClientManager manager;
    return manager;
}

void GCClientManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

// No user exists yet, so Reset skips the user record here; true also clears the pending request.
GCClientManager::GCClientManager() {
    Reset(true);
}

GCClientManager::~GCClientManager() = default;

// An existing record is never replaced: the call returns false and pointers to the record stay
// good. Reset keeps the object as well.
bool GCClientManager::CreateUser() {
    if (m_user != nullptr) {
        return false;
    }
    m_user = std::make_unique<GCLocalUser>();
    return true;
}

// 0 stands for no user.
uint32_t GCClientManager::GetUserId() const {
    return m_user != nullptr ? m_user->GetUserIndex() : 0;
}

// Works on m_timeMs as last stored, not on a clock read here, so the recharge is only as current
// as that field. Before the login is complete nothing recharges.
bool GCClientManager::UpdateRegeneration() {
    if (m_user == nullptr || m_user->IsLoginComplete() == 0) {
        return false;
    }
    const uint64_t now = m_timeMs;
    bool changed = RechargeClientStamina(*m_user, kClientStamina, now);
    // The call stands left of the || so that it runs even when changed is already true; the other
    // way round, a gained stamina point would skip the tower and arena steps.
    changed = RechargeClientStamina(*m_user, kClientTowerStamina, now) || changed;
    changed = RechargeClientStamina(*m_user, kClientArenaStamina, now) || changed;
    // One refresh covers up to three gains.
    if (changed) {
        Game::RefreshUIViewContents(false);
    }
    return changed;
}

// Asks the platform once and keeps the answer. 0 means not known, so an answer of 0 or less is
// asked for again on the next call, as is the version after a Reset.
uint32_t GCClientManager::GetAppVersion() {
    if (m_appVersion == 0) {
        const int version = NativeGetAppVersionNumber();
        m_appVersion = version > 0 ? static_cast<uint32_t>(version) : 0;
    }
    return m_appVersion;
}

// Strictly below: version 120 fails a limit of 121 but passes 120. A limit of 0, as Reset leaves
// it, stops nobody, while an unknown version (0) is below any positive limit.
bool GCClientManager::IsBelowRequiredVersion() {
    return static_cast<int32_t>(GetAppVersion()) < static_cast<int32_t>(m_updateEssentialVersion);
}

// Both sides are compared as signed numbers, so a limit of 2^31 or more turns negative and is
// never missed.
bool GCClientManager::IsBelowRecommendedVersion() {
    return static_cast<int32_t>(GetAppVersion()) < static_cast<int32_t>(m_updateRecommendedVersion);
}

// Null leaves the old id in place. The source must not lie inside m_accountId, because the field
// is zeroed before the copy.
bool GCClientManager::SetAccountId(const char* id) {
    if (id == nullptr) {
        return false;
    }
    // A text, cut to the field and zero-padded: a shorter source is never read past its end.
    std::memset(m_accountId, 0, sizeof m_accountId);
    // At most size - 1 bytes are copied, so the last byte stays 0 and the id is always terminated,
    // even when cut.
    std::memcpy(m_accountId, id, strnlen(id, sizeof m_accountId - 1));
    return true;
}

// Also used after construction, so what it leaves alone matters: the user object itself, result
// 303, the team snapshots and, with clearPending false, the pending request.
void GCClientManager::Reset(bool clearPending) {
    // 1: clocks, deadlines, account and UI fields.
    m_timeMs = 0;
    m_gameTimeMs = 0;
    m_timeSec = 0;
    m_actionDeadlineMs = 0;
    m_phaseDeadlineMs = 0;
    m_resultDeadlineMs = 0;
    m_defeatDeadlineMs = 0;
    m_reservedWord = 0;
    m_towerFloorDeadlineMs = 0;
    m_towerEnemyDeadlineMs = 0;
    m_raidSwitchDeadlineMs = 0;
    m_raidBossDeadlineMs = 0;
    m_arenaSetupDone = false;
    m_accountSerial = 0;
    std::memset(m_accountId, 0, sizeof m_accountId);
    m_chatChannel = 0;
    std::memset(m_uiRecord, 0, sizeof m_uiRecord);
    m_battleSyncActive = false;
    // 2, 3: the user record is reset, not deleted; the play state too.
    if (m_user != nullptr) {
        m_user->Reset();
    }
    m_stageState.Reset();
    // 4: the march line and the placement of row 1.
    static constexpr float kLineX[5] = {4, 2, 0, -2, -4};
    // Indexed by position in the row: the middle first, then pairs further out. Position 0 stands
    // at (0, -1.85), 1 and 2 at x -2 and 2 with z -1.75, 3 and 4 at x -4 and 4 with z -1.6.
    static constexpr float kRow1X[5] = {0, -2, 2, -4, 4};
    static constexpr float kRow1Z[5] = {-1.85f, -1.75f, -1.75f, -1.6f, -1.6f};
    // The whole tables are zeroed because only row 1 is filled below; the other rows read as
    // zeros.
    std::memset(m_placementX, 0, sizeof m_placementX);
    std::memset(m_placementZ, 0, sizeof m_placementZ);
    for (int i = 0; i < 5; ++i) {
        m_formationLineX[i] = kLineX[i];
        m_formationLineZ[i] = -0.9f;
        m_placementX[1][i] = kRow1X[i];
        m_placementZ[1][i] = kRow1Z[i];
    }
    // 5: results (303 stays), flags, the quest list, serials, version limits.
    m_result300 = {};
    m_result341 = {};
    m_result3091 = {};
    m_battleSyncPaused = false;
    m_secondBattleFlag = false;
    // Setting the count to 0 is enough to empty the list: GetPendingQuestClear reads no id at or
    // past it.
    m_pendingQuestClearCount = 0;
    m_levelUpPending = false;
    m_objectSerial = 0;
    m_objectSerial64 = 0;
    m_chatViewOpen = false;
    m_updateRecommendedVersion = 0;
    m_updateEssentialVersion = 0;
    // 0 makes GetAppVersion ask the platform again.
    m_appVersion = 0;
    // 6: the pending request only when asked; its send time never.
    if (clearPending) {
        m_requestPending = false;
        m_pendingRequestId = 0;
    }
    // 7: chat kind, send modes, event flags, the event value and switches.
    m_chatRoomKind = kChannelChat;
    m_gameSendMode = 0;
    m_chatSendMode = 0;
    std::memset(m_eventFlags, 0, sizeof m_eventFlags);
    m_cashPackageValue = 0;
    m_enterOptionFlag = false;
    m_duplicateLoginBlocked = false;
    m_networkEnabled = false;
    m_animationEventFlag = false;
    m_battleResultReserved = false;
    m_reservedFactor = 2.0f;
}

// Runs from 1 to kLastObjectSerial and then starts at 1 again, so 0 is never handed out. After a
// wrap numbers repeat, with no check whether an old one is still in use.
uint32_t GCClientManager::NextObjectSerial() {
    m_objectSerial = m_objectSerial >= kLastObjectSerial ? 1 : m_objectSerial + 1;
    return m_objectSerial;
}

// A counter of its own with the same upper end, so both functions can return the same number.
uint64_t GCClientManager::NextObjectSerial64() {
    m_objectSerial64 = m_objectSerial64 >= kLastObjectSerial ? 1 : m_objectSerial64 + 1;
    return m_objectSerial64;
}

// Null for a row out of range. The pointer leads into the manager's own table, so a later Reset
// changes what it shows.
const float* GCClientManager::GetPlacementX(int row) const {
    return row >= 0 && row < kPlacementRows ? m_placementX[row] : nullptr;
}

const float* GCClientManager::GetPlacementZ(int row) const {
    return row >= 0 && row < kPlacementRows ? m_placementZ[row] : nullptr;
}

// Fills set A, which RestoreTeamSnapshotA applies later. The uid is stored unchecked; it is
// compared with the deck only at the restore.
void GCClientManager::SaveTeamSnapshot(int slot, uint64_t uid, int16_t level, uint32_t exp) {
    if (slot < 0 || slot >= kSnapshotSlots) {
        return;
    }
    m_snapshotA[slot] = TeamSnapshot{uid, level, exp};
}

// Puts the saved level and exp back on the deck's heroes, and keeps the values they had in set B
// so that RestoreTeamSnapshotB can return to them. A hero saved at level 9 and now at 10 goes to
// 9, with 10 kept in B.
void GCClientManager::RestoreTeamSnapshotA() {
    GPDeck* deck = m_user != nullptr ? m_user->GetCurrentDeck() : nullptr;
    if (deck == nullptr) {
        return;
    }
    for (int slot = 0; slot < kSnapshotSlots; ++slot) {
        GPMoveObject* hero = deck->GetHero(slot);
        // The uid must match in the same slot: a hero that was moved or exchanged since the save
        // is skipped, and its B entry keeps what it held before.
        if (hero == nullptr || hero->GetUID() != m_snapshotA[slot].uid) {
            continue;
        }
        // B must be written before the setters below, or it would hold the values of A.
        m_snapshotB[slot] =
            TeamSnapshot{hero->GetUID(), hero->GetLevel(), static_cast<uint32_t>(hero->GetExp())};
        hero->SetLevel(m_snapshotA[slot].level);
        hero->SetExp(m_snapshotA[slot].exp);
    }
}

// The way back from RestoreTeamSnapshotA, which has to run first to fill B. It changes no
// snapshot, so a second call gives the same result.
void GCClientManager::RestoreTeamSnapshotB() {
    GPDeck* deck = m_user != nullptr ? m_user->GetCurrentDeck() : nullptr;
    if (deck == nullptr) {
        return;
    }
    for (int slot = 0; slot < kSnapshotSlots; ++slot) {
        GPMoveObject* hero = deck->GetHero(slot);
        if (hero == nullptr || hero->GetUID() != m_snapshotB[slot].uid) {
            continue;
        }
        hero->SetLevel(m_snapshotB[slot].level);
        hero->SetExp(m_snapshotB[slot].exp);
    }
}

// Clears 3091 too, which CleanupAfterBattle leaves standing; neither touches 303.
void GCClientManager::ClearBattleResults() {
    m_result300 = {};
    m_result341 = {};
    m_result3091 = {};
    m_battleResultReserved = false;
}

void GCClientManager::SetSecondBattleFlag(bool flag, bool refresh) {
    // Set before the refresh, so views that read the flag while refreshing get the new value.
    m_secondBattleFlag = flag;
    if (refresh) {
        Game::RefreshUIViewContents(false);
    }
}

// A full list drops the id and returns false. Ids are not compared, so the same one can be listed
// twice.
bool GCClientManager::AddPendingQuestClear(uint32_t id) {
    if (m_pendingQuestClearCount >= kPendingQuestClearCapacity) {
        return false;
    }
    m_pendingQuestClears[m_pendingQuestClearCount++] = id;
    return true;
}

uint32_t GCClientManager::GetPendingQuestClear(int index) const {
    // Bounded by the list itself: nothing past the ids it holds is read.
    return index >= 0 && index < m_pendingQuestClearCount ? m_pendingQuestClears[index] : 0;
}

bool GCClientManager::GetEventFlag(int index) const {
    return index >= 0 && index < 10 && m_eventFlags[index] != 0;
}

// Copies as many bytes as m_eventFlags holds, so the source must be at least that long; null keeps
// the old flags.
void GCClientManager::SetEventFlags(const uint8_t* flags) {
    if (flags != nullptr) {
        std::memcpy(m_eventFlags, flags, sizeof m_eventFlags);
    }
}

uint32_t GCClientManager::GetEventValue() const {
    return m_cashPackageValue;
}

void GCClientManager::SetEventValue(uint32_t value) {
    m_cashPackageValue = value;
}

bool GCClientManager::GetResultPopupFlag() const {
    return m_levelUpPending;
}

// The sync stays active until OnVillageEntered or Reset switches it off.
void GCClientManager::StartBattleSync() {
    m_battleSyncActive = true;
    // A new battle has no exchange out yet.
    m_battleSyncPending = 0;
    // The battle flag of the play state is the phase the sync starts from.
    m_stageState.SetGameType(1);
}

// Undoes the battle's changes to the deck in order: substituted units, transforms, the helper
// hero, then slot order and formation. The play state is reset only afterwards, because restoring
// substituted units still takes it as an argument. Without a user, the play state reset and the
// cleanup still run.
void GCClientManager::ApplyBattleResultToDeck() {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (GCLocalUser* user = m_user.get()) {
        GPDeck* current = user->GetCurrentDeck();
        // Both decks are cast to GPDeck* because the braced list needs one element type. A missing
        // deck is skipped by the null test in the inner loop.
        for (GPDeck* deck : {static_cast<GPDeck*>(current), static_cast<GPDeck*>(user->GetEnemyDeck())}) {
            for (int slot = 0; deck != nullptr && slot < GCLocalUser::kSlotCount; ++slot) {
                GPMoveObject* unit = deck->GetHero(slot);
                if (unit != nullptr && unit->GetAbnormalCount(30) >= 1) {
                    parser.RestoreSubstitutedUnits(user, &m_stageState, unit);
                }
            }
        }
        // GetHero counts slots from 0, while GetHeroSlot, TakeHero and SetHero further down count
        // from 1.
        for (int slot = 0; current != nullptr && slot < GCLocalUser::kSlotCount; ++slot) {
            GPMoveObject* unit = current->GetHero(slot);
            if (unit != nullptr && (unit->GetAbnormalCount(26) >= 1 || unit->GetAbnormalCount(28) >= 1)) {
                parser.RevertTransform(unit);
            }
        }
        // The helper hero was the battle's alone: it leaves, and the hero it stood in for is back.
        GCHero* helper = user->GetWildCardHero();
        GCHero* replaced = user->GetReplacedHero();
        if (helper != nullptr && current != nullptr) {
            // 0 means the helper is not in the deck; then no slot changes, but its temporary
            // record and pool entry still go.
            const int slot = current->GetHeroSlot(helper->GetUID());
            if (slot != 0) {
                current->RemoveHero(slot);
                if (replaced != nullptr) {
                    current->SetHero(slot, replaced);
                }
            }
            user->RemoveTemporaryHero(helper->GetUID());
            // The pool is searched by uid and the result compared by address, so another object
            // under the same uid is not released.
            if (GCHeroPool::GetInstance().Find(helper->GetUID(), true) == helper) {
                GCHeroPool::GetInstance().RemoveAndRelease(helper, true);
            }
        }
        // Skills moved heroes between slots and changed the formation during the battle: the deck goes
        // back, slot by slot, to the order and formation it entered with.
        if (current != nullptr && user->IsSnapshotTaken() != 0) {
            // One swap settles one slot. Entered as A, B, C and now C, A, B: slot 1 fetches A from
            // 2 and gives A, C, B; slot 2 fetches B from 3 and gives A, B, C; slot 3 already fits.
            for (int slot = 1; slot <= GCLocalUser::kSlotCount; ++slot) {
                // The snapshot is indexed from 0, hence slot - 1. A uid of 0, or a hero no longer
                // in the deck, leaves the slot as it is.
                const uint64_t uid = user->GetAllySnapshotUID(slot - 1);
                const int at = uid != 0 ? current->GetHeroSlot(uid) : 0;
                if (at == 0 || at == slot) {
                    continue;
                }
                // Both heroes are taken out before either is set, so neither slot is written while
                // occupied. If the wanted slot was empty, the old one simply stays empty.
                GPMoveObject* moving = current->TakeHero(at);
                if (GPMoveObject* occupant = current->TakeHero(slot)) {
                    current->SetHero(at, occupant);
                }
                current->SetHero(slot, moving);
            }
            current->SetFormation(user->GetAllySnapshotFormation());
        }
        // Cleared only now, since the steps above read the helper, the replaced hero and the
        // snapshot.
        user->ClearWildCardHero();
        user->ClearReplacedHero();
        user->ClearAllySnapshot();
        // The heroes leave the battle's states and bonuses behind.
        user->ResetCurrentDeckForBattle();
    }
    m_stageState.Reset();
    if (m_user != nullptr) {
        // Follows the reset of the play state, and uses the deck after its order has been
        // restored.
        m_stageState.InitDeckSkillSlots(m_user->GetCurrentDeck(), nullptr);
    }
    CleanupAfterBattle();
}

// Releases the heroes of other owners, then all pooled users and unit objects. Without a user
// there is no index to compare with, so the heroes stay.
void GCClientManager::CleanupAfterBattle() {
    if (m_user != nullptr) {
        GCHeroPool& heroes = GCHeroPool::GetInstance();
        // Collected first and released afterwards: removing an entry while the loop walks the map
        // could invalidate its iterator.
        std::vector<GCHero*> others;
        for (const auto& entry : heroes.GetMap()) {
            if (entry.second != nullptr && entry.second->GetOwnerUserIndex() != m_user->GetUserIndex()) {
                others.push_back(entry.second);
            }
        }
        for (GCHero* hero : others) {
            heroes.RemoveAndRelease(hero, true);
        }
    }
    GCUserPool::GetInstance().ReleaseAll(true);
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    // Copied out of the map for the same reason as the heroes.
    std::vector<GCUnitObject*> all;
    for (const auto& entry : units.GetMap()) {
        all.push_back(entry.second);
    }
    for (GCUnitObject* unit : all) {
        units.RemoveAndRelease(unit, true);
    }
    m_battleResultReserved = false;
    m_result300 = {};
    m_result341 = {};
}

// The saved-options branch returns early, so the tutorial check and the attendance day stay
// pending for a later arrival.
void GCClientManager::OnVillageEntered() {
    m_battleSyncActive = false;
    Game::GameManager& manager = Game::GameManager::GetInstance();
    constexpr uint8_t kSavedOptionsBit = 16;
    constexpr uint32_t kOptionsSavedLayout = 337;
    if (m_user != nullptr && (m_user->GetOptionFlags() & kSavedOptionsBit) != 0) {
        // Removes the bit and keeps the rest: flags 21 become 5. The result is stored as well as
        // sent, so the next arrival does not take this branch again.
        const uint8_t flags = static_cast<uint8_t>(m_user->GetOptionFlags() & ~kSavedOptionsBit);
        m_user->SetOptionFlags(flags);
        GPPacket2990 packet;
        packet.Set(flags);
        GameNetClient::GetInstance().SendPacket(&packet, packet.GetSize());
        manager.SetOptionsSaved(true);
        Game::Action::OpenUIFileById(kOptionsSavedLayout, false);
        return;
    }
    // The flag is set at once, so the notices are not repeated on later arrivals while it stays
    // set.
    if (!manager.IsVillageEntered()) {
        manager.SetVillageEntered(true);
        manager.ClearZelkitNotices();
        NativeShowNotice(0, "244", 0.0f);
        NativeShowNotice(0, "2", -1.0f);
    }
    // The village asks for the tutorial check on an arrival with nothing to reopen: the running step goes
    // on, else a due step starts, else the pending popups show.
    if (manager.GetVillageTutorialCheck() != 0) {
        Game::Tutorial& tutorial = manager.GetTutorial();
        if (!tutorial.Process(Game::Tutorial::kNoStep, -1) && !tutorial.StartNextStep()) {
            manager.ShowPendingPopups();
        }
        // Cleared whichever of the three ran, so one request leads to one check.
        manager.SetVillageTutorialCheck(0);
    }
    // An attendance day the server reported comes up at the next arrival that shows no calendar yet.
    const uint32_t day = manager.GetPendingAttendanceDays();
    // While an error is shown or a calendar is open the day is kept, not dropped. The walk over
    // the UI children comes last, so it is skipped when a cheaper test already fails.
    if (day >= 1 && !manager.IsBlockingErrorShown() && !IsAttendanceViewOpen()) {
        manager.UpdateAttendanceView(static_cast<int>(day));
        manager.SetPendingAttendanceDays(0);
    }
}
