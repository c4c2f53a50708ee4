// What the village owes the player on entry: the result popup, the once-per-login popups, the daily
// package offer, and the village music.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <ctime>
#include <string>

namespace Game {

namespace {

constexpr uint32_t kFriendHelpUIId = 351;
// UpdateCashPackageEvent closes the combo offer for this kind alone; ShowPendingPopups is the
// caller here that passes it.
constexpr int kCashPackageCloseKind = 7;

std::string VillageUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

GameManager::ViewText VillageUITextU32(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

// The user id narrowed to bytes for the "Event." keys. An id whose bytes hold a control character would
// split a line of the settings file, so it goes in as hex instead.
std::string VillageEventKeyId(const std::string& userId) {
    const std::string narrow = Engine::UTF8ToNarrowString(userId);
    bool control = false;
    for (const char c : narrow) {
        // Through unsigned char, bytes of 0x80 and above stay large; as a signed char they would
        // be negative and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        control = control || byte < 0x20 || byte == 0x7F;
    }
    if (!control) {
        return narrow;
    }
    // Once one control byte is found, the whole id is written as hex, high half first: the letter
    // a followed by a newline gives "610a".
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char c : narrow) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

// A set clock replaces the system time, which lets a caller fix the hour and day. The contents of
// `out` count only when this returns true.
bool VillageLocalTime(GameManager::WeekdayClock clock, std::tm& out) {
    const std::time_t now = clock != nullptr ? clock() : std::time(nullptr);
    return localtime_r(&now, &out) != nullptr;
}

} // namespace

// Asks the game manager's own count alone; a chapter notice or the client manager's pending count
// does not open the popup here.
bool GameManager::ShowPendingQuestClearPopup() {
    if (GetQuestClearCount() < 1) {
        return false;
    }
    ShowQuestClearResult();
    return true;
}

// Any one of the three sources is enough. A pending level-up is not among them, and
// m_heroMasterCount is left as it was.
bool GameManager::ShowPendingResultPopup() {
    if (GetQuestClearCount() > 0 || GCClientManager::GetInstance().GetPendingQuestClearCount() > 0 ||
        m_chapterNoticePending != 0) {
        ShowQuestClearResult();
        return true;
    }
    return false;
}

bool GameManager::ShowPendingQuestClearPopupIfAny() {
    const int count = GCClientManager::GetInstance().GetPendingQuestClearCount();
    if (count >= 1) {
        // Stored before ShowQuestClearResult runs. A count of 0 keeps the earlier value, and the
        // popup then needs one of the other three reasons.
        m_heroMasterCount = count;
    } else if (GetQuestClearCount() <= 0 && m_chapterNoticePending == 0 && m_levelUpPopupPending == 0) {
        return false;
    }
    ShowQuestClearResult();
    return true;
}

void GameManager::ShowPendingPopups() {
    GCClientManager& clients = GCClientManager::GetInstance();
    const int count = clients.GetPendingQuestClearCount();
    if (count >= 1) {
        m_heroMasterCount = count;
    }
    if (GetQuestClearCount() > 0 || count > 0 || m_chapterNoticePending != 0 || m_levelUpPopupPending != 0) {
        ShowQuestClearResult();
    }
    // The login popups run once until the flag is cleared. It is set even when the calls below
    // returned early, so a popup held back by the tutorial is not tried again from here.
    if (!IsLoginPopupsShown()) {
        UpdateCashPackageEvent(kCashPackageCloseKind, static_cast<int>(clients.GetCashPackageEventState()));
        ShowFriendHelpPopup();
        ShowPendingAttendancePopup();
        SetLoginPopupsShown(true);
    }
}

void GameManager::UpdateCashPackageEvent(int kind, int eventState) {
    if (IsTestSignInMode() || m_tutorial.IsRunning()) {
        return;
    }
    // Both ends are included: states 11 and 43 go on, 10 and 44 return with nothing written.
    if (eventState < 11 || eventState > 43 || IsCashEventHidden()) {
        return;
    }
    std::tm local{};
    // A failed time conversion counts as hour 0 and so stores the value for the earlier part of
    // the day.
    const int hour = VillageLocalTime(m_weekdayClock, local) ? local.tm_hour : 0;
    Engine::PointerTo<Engine::KeyValueFile>& settings = GetSettingsFile();
    if (settings) {
        const std::string key = "Event.CashPackageNew" + VillageEventKeyId(m_platformUser.userId);
        // The switch is at 18:00 local time: 17:59 stores 40000, 18:00 stores 30000.
        settings->SetInt(key.c_str(), hour < 18 ? 40000 : 30000);
        SaveSettings();
    }
    // Outside the settings block, so the offer closes even when there is no settings file to
    // write.
    if (kind == kCashPackageCloseKind) {
        if (Engine::PointerTo<UINode> node = FindUINode("cash_event_combo_buy_new")) {
            Action::CloseUIFile(node);
        }
    }
}

void GameManager::ShowFriendHelpPopup() {
    const uint32_t helpCount = m_friendState.helpCount;
    if (IsTestSignInMode() || m_tutorial.IsRunning() || helpCount < 1) {
        return;
    }
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(kFriendHelpUIId, false);
    if (!root) {
        return;
    }
    // The same number goes into both lines, each time between two texts of the UI table.
    const ViewText number = Engine::StringToU32String(std::to_string(helpCount));
    if (Engine::PointerTo<UINode> node = root->FindNode("txt_help_friend1", false)) {
        node->SetText(VillageUITextU32("txt_help_friend1_front") + number +
                      VillageUITextU32("txt_help_friend1"));
    }
    if (Engine::PointerTo<UINode> node = root->FindNode("txt_help_friend2", false)) {
        node->SetText(VillageUITextU32("txt_help_friend2") + number + VillageUITextU32("txt_help_friend3"));
    }
}

bool GameManager::ShowPendingAttendancePopup() {
    if (m_tutorial.IsRunning() || m_pendingAttendanceDays < 1 || IsTestSignInMode()) {
        return false;
    }
    UpdateAttendanceView(static_cast<int>(m_pendingAttendanceDays));
    // Cleared only after the view was filled, so a second call returns false. The early return
    // above keeps the days, and a later call can still show them.
    m_pendingAttendanceDays = 0;
    return true;
}

void GameManager::ShowDailyPackagePopup(bool skip) {
    if (IsTestSignInMode() || m_tutorial.IsRunning()) {
        return;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    // These checks come before the day is stored, so a skipped or blocked visit does not use up
    // the day's offer.
    if (skip || clients.GetEventFlag(0) || clients.GetUser() == nullptr) {
        return;
    }
    std::tm local{};
    if (!VillageLocalTime(m_weekdayClock, local)) {
        return;
    }
    Engine::PointerTo<Engine::KeyValueFile>& settings = GetSettingsFile();
    if (!settings) {
        return;
    }
    const std::string key = "Event.CashYDay." + VillageEventKeyId(m_platformUser.userId);
    // The default -1 is no day of the year (tm_yday runs from 0 to 365), so a player without an
    // entry always counts as new today.
    const int last = settings->GetInt(key.c_str(), -1);
    settings->SetInt(key.c_str(), local.tm_yday);
    SaveSettings();
    // The second visit on a day ends here, before a layout opens or m_dailyPackageChecked is set.
    if (last == local.tm_yday) {
        return;
    }
    // Indexed by tier minus 1 and not in rising order: tier 2 opens 546 and tier 3 opens 545.
    static constexpr uint32_t kTierLayouts[] = {544, 546, 545};
    // The range check guards the array index. Another tier opens nothing, yet the day still counts
    // as checked.
    if (m_packageTier >= 1 && m_packageTier <= 3) {
        Action::OpenUIFileById(kTierLayouts[m_packageTier - 1], false);
    }
    m_dailyPackageChecked = 1;
}

void GameManager::PlayVillageBGM() {
    if (m_tutorial.IsRunning()) {
        return;
    }
    Engine::PointerTo<Engine::KeyValueFile>& settings = GetSettingsFile();
    if (settings && settings->GetInt("Option.theme", 0) != 0) {
        // Another theme brings its own music.
        return;
    }
    const int count = Engine::StringToInt(VillageUIText("custom_BGM_count"));
    // With a count of 3, choice 2 plays the file named by "custom_BGM_2", while 0 or 4 falls
    // through to the village music.
    if (m_customBGM != 0 && m_customBGM <= count) {
        const std::string file =
            Engine::UTF8ToNarrowString(VillageUIText("custom_BGM_" + std::to_string(m_customBGM)));
        Action::PlayBGM(file, true);
        return;
    }
    // Village 1 is the fallback when the latest stage has no template. A template value of 3 plays
    // "snd/bgm_01_village_3.mp3".
    int village = 1;
    if (const GPMDBStageTemplate* stage =
            GPMDBManager::GetInstance().FindStageTemplate(GPStageProgress::GetInstance().GetLatestStage())) {
        village = stage->GetVillageBGM();
    }
    Action::PlayBGM("snd/bgm_01_village_" + std::to_string(village) + ".mp3", true);
}

} // namespace Game
