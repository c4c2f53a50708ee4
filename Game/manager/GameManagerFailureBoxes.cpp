// What the player sees when the server refuses a week-dungeon request or a formation upgrade.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kFailureBoxUIId = 403;
constexpr uint32_t kFormationLimitUIId = 416;
constexpr const char* kWeekDungeonTitle = "system_week_dungeon";
constexpr int kWeekDungeonDailyCounter = 2;
constexpr uint32_t kWeekDungeonVipKey = 7;
constexpr int kDayDungeonRemainMode = 2;

// Makes an owned copy, so the bytes no longer depend on the text object that was passed in.
std::string FailureText(const UTF8String& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

// Code 3 opens no box and refreshes the token instead. Code 2 has a text of its own, and any other
// code becomes part of the text key: 5 looks up err_msg_corra_5, so a new code needs a matching
// text.
void GameManager::ShowWeekDungeonPaymentError(int paymentCode) {
    if (paymentCode == 3) {
        RefreshMoorloToken();
    } else if (paymentCode == 2) {
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_not_ruby");
    } else {
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "err_msg_corra_" + std::to_string(paymentCode));
    }
}

// The payment code matters only for result 10. Results 3 and 11 open no box and just refresh the
// remaining-count texts, and a result without a case is ignored silently.
void GameManager::ShowWeekDungeonEnterError(int result, int paymentCode) {
    switch (result) {
    case 1:
    case 8:
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_retry");
        break;
    case 2:
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_enter_fail_time");
        break;
    case 3:
        UpdateRemainCountTexts(kDayDungeonRemainMode);
        break;
    case 4:
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_not_enter");
        break;
    case 5:
    case 6:
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_deck_fail");
        break;
    case 7:
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_account_level");
        break;
    case 10:
        ShowWeekDungeonPaymentError(paymentCode);
        break;
    case 11:
        // No entry left today: the counter reaches the day's limit.
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            // Must come before the text update below, so that the refreshed texts can reflect the
            // used-up day. The limit depends on the user's VIP grade; without a user the count
            // stays and only the texts refresh.
            user->SetDailyCount(kWeekDungeonDailyCounter, GPMDBManager::GetInstance().GetVipBenefitValue(
                                                              kWeekDungeonVipKey, user->GetVipGrade()));
        }
        UpdateRemainCountTexts(kDayDungeonRemainMode);
        break;
    default:
        break;
    }
}

// These result numbers are separate from those of ShowWeekDungeonEnterError: 3 means a retry here
// but a count refresh there, and the payment case is 4 instead of 10.
void GameManager::ShowWeekDungeonRetryError(int result, int paymentCode) {
    if (result == 1 || result == 3) {
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_retry");
    } else if (result == 4) {
        ShowWeekDungeonPaymentError(paymentCode);
    }
}

void GameManager::ShowWeekDungeonResultError(int result) {
    if (result == 1 || result == 3) {
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_deck_fail");
    } else if (result == 2) {
        ShowMessageBox(kFailureBoxUIId, kWeekDungeonTitle, "week_dungeon_enter_fail_time");
    } else if (result == 5) {
        // The game is paused before the native box is requested.
        Action::PauseGame();
        ResourceManager* texts = ResourceManager::GetInstance().Get();
        // The three strings are named locals because the native call receives bare C pointers,
        // which must stay valid until it returns.
        const std::string title = FailureText(texts->GetMessageText("msgbox_restriction_title"));
        const std::string message = FailureText(texts->GetMessageText("msgbox_security_error_fail_msg"));
        const std::string button = FailureText(texts->GetUIText("msgbox_ok_btn"));
        NativeShowMessageBox(title.c_str(), message.c_str(), button.c_str(), "", "", "", true);
    }
}

// Result 0 also shows the retry box, so call this only once the upgrade is known to have failed.
// Result 4 opens its own layout instead of a text box, and other values do nothing.
void GameManager::ShowFormationUpgradeError(int result) {
    if (result >= 0 && result <= 3) {
        ShowMessageBox(kFailureBoxUIId, "System", "week_dungeon_retry");
    } else if (result == 4) {
        Action::OpenUIFileById(kFormationLimitUIId, false);
    }
}

} // namespace Game
