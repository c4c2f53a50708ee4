/*
 * Turns the result code of a siege request into what the player sees. The text table is searched
 * first, and a hit ends in a message box with that entry's text key. Other codes reach a switch
 * that refreshes the purchase popup, reads a payment sub-code out of the raw answer, or raises the
 * alert that ends the application. A code known to neither is shown as its bare number.
 */
#include <string>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/ActionGame.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {
constexpr uint32_t kCastleWarMessageBox = 403;
constexpr uint32_t kCastleWarNoEntryLeft = 507;
constexpr uint32_t kCastleWarNoPurchaseLeft = 514;
constexpr uint32_t kCastleWarPaymentFailure = 800;
constexpr uint32_t kCastleWarRestriction = 901;
// The siege's extra-entry purchases: daily counter, VIP benefit and purchase popup mode.
constexpr int kCastleWarPurchaseCounter = 4;
constexpr uint32_t kCastleWarPurchaseVipBenefit = 12;
constexpr int kCastleWarPurchaseMode = 4;
// Byte offset of the payment sub-code in the raw answer. Four bytes are read from here, so an
// answer that is passed in must hold at least 14.
constexpr size_t kCastleWarSubCodeAt = 10;

struct CastleWarResultText {
    uint32_t code;
    const char* key;
};
// The table is searched before the switch runs, so an entry for 507, 514, 800 or 901 would keep
// that code's case from being reached. A code in neither place, such as 509, falls to the default
// and shows "509".
constexpr CastleWarResultText kCastleWarResultTexts[] = {{501, "err_msg_ca_WrongStageTemplateID"},
                                                         {502, "err_msg_ca_InvalidDeckInfo"},
                                                         {503, "err_msg_ca_EmptyDeck"},
                                                         {504, "err_msg_ca_InvalidCastle"},
                                                         {505, "err_msg_ca_NotStartCA"},
                                                         {506, "err_msg_ca_NotBelongToGuild"},
                                                         {508, "err_msg_ca_WrongStepInfo"},
                                                         {510, "err_msg_ca_FailedToCAReward"},
                                                         {511, "err_msg_ca_CannotCAReward"},
                                                         {512, "err_msg_ca_NotYetinProgress"},
                                                         {513, "err_msg_ca_NeedCrystal"}};

// Copies the text unit by unit into a std::string, which can supply the C string the native alert
// takes.
std::string CastleWarNarrow(const UTF8String& text) {
    return std::string(text.begin(), text.end());
}
} // namespace

// The answer may be null; only the payment failure case reads it.
void SiegeInfo::ShowCastleWarResult(uint32_t code, const void* answer) {
    GameManager& manager = GameManager::GetInstance();
    for (const CastleWarResultText& text : kCastleWarResultTexts) {
        if (text.code == code) {
            manager.ShowMessageBox(kCastleWarMessageBox, "System", text.key);
            return;
        }
    }
    switch (code) {
    case kCastleWarNoPurchaseLeft:
        // The day's purchases are used up: the counter goes to the maximum, so the popup shows its
        // no-purchase-left layout.
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            // The maximum depends on the user's VIP grade. Without a user the counter is left
            // alone, but the popup is still refreshed below.
            user->SetDailyCount(kCastleWarPurchaseCounter,
                                GPMDBManager::GetInstance().GetVipBenefitValue(kCastleWarPurchaseVipBenefit,
                                                                               user->GetVipGrade()));
        }
        manager.UpdateRemainCountTexts(kCastleWarPurchaseMode);
        return;
    case kCastleWarNoEntryLeft:
        manager.UpdateRemainCountTexts(kCastleWarPurchaseMode);
        return;
    case kCastleWarPaymentFailure: {
        if (answer == nullptr) {
            // The result answers carry no payment sub-code: the code itself is the message.
            manager.ShowMessageBox(kCastleWarMessageBox, "System", std::to_string(code));
            return;
        }
        const uint32_t subCode = GPWire::LoadU32(static_cast<const uint8_t*>(answer) + kCastleWarSubCodeAt);
        // Sub-code 3 refreshes the token and shows no message here, and 2 has its own text. The
        // others build their key from the number, so 7 gives "err_msg_corra_7".
        if (subCode == 3) {
            manager.RefreshMoorloToken();
        } else if (subCode == 2) {
            manager.ShowMessageBox(kCastleWarMessageBox, "System", "err_msg_ca_NotEnoughCrystal");
        } else {
            manager.ShowMessageBox(kCastleWarMessageBox, "System",
                                   "err_msg_corra_" + std::to_string(subCode));
        }
        return;
    }
    case kCastleWarRestriction: {
        Action::PauseGame();
        ResourceManager* texts = ResourceManager::GetInstance().Get();
        if (texts == nullptr) {
            return;
        }
        // The three strings are kept in locals because the pointers from c_str() must stay valid
        // for the length of the native call.
        const std::string title = CastleWarNarrow(texts->GetMessageText("msgbox_restriction_title"));
        const std::string message = CastleWarNarrow(texts->GetMessageText("msgbox_security_error_fail_msg"));
        const std::string button = CastleWarNarrow(texts->GetUIText("msgbox_ok_btn"));
        // The application ends when the alert is dismissed.
        NativeShowMessageBox(title.c_str(), message.c_str(), button.c_str(), "", "", "", true);
        return;
    }
    default:
        manager.ShowMessageBox(kCastleWarMessageBox, "System", std::to_string(code));
        return;
    }
}

} // namespace Game
