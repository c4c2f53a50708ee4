// Rename results, the village refresh request and the decimals of percentage texts.
#include "Game/manager/DecimalDigitCount.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "engine/core/StringUtil.h"

#include <cmath>
#include <string>

namespace Game {

namespace {

// Codes 404..411 in order.
constexpr const char* kRenameResultKeys[] = {
    "err_msg_rename_NotBelongtoGuild",       "err_msg_rename_NotGuildMaster",
    "err_msg_rename_NotSelectGuildMark",     "err_msg_rename_IncludeWrongKeyword",
    "err_msg_rename_NameLengthError",        "err_msg_rename_LoadingGuildInfo",
    "err_msg_rename_LoadingGuildMemberInfo", "err_msg_rename_DBSPFail"};

// For this result the reason lies in the separate payment code.
constexpr int kRenamePaymentResult = 800;

} // namespace

// Turns a rename result into a message key and shows it in the error box. A result outside the
// handled codes is shown as its plain number.
void GameManager::ShowGuildRenameResult(int result, int paymentCode) {
    std::string key;
    if (result == 401) {
        key = "err_msg_rename_LackOfRuby";
    } else if (result == 402 || result == 403) {
        // A selected mark or an open guild name popup means the guild's name was refused.
        const bool guild = m_selectedGuildMark != -1 || FindUINode("guild_change_name") ||
                           FindUINode("guild_change_name_check");
        // Result 402 with a guild popup open gives "err_msg_rename_WrongName_Guild"; 403 without
        // one and without a mark gives "err_msg_rename_DuplicateName_Char".
        key = std::string(result == 402 ? "err_msg_rename_WrongName" : "err_msg_rename_DuplicateName") +
              (guild ? "_Guild" : "_Char");
    } else if (result >= 404 && result <= 411) {
        // The range test keeps the index within the eight keys: 404 reads entry 0, 411 entry 7. A
        // new code needs both the table and the bound changed.
        key = kRenameResultKeys[result - 404];
    } else if (result == kRenamePaymentResult) {
        // Payment code 3 refreshes the token and shows no message.
        if (paymentCode == 3) {
            RefreshMoorloToken();
            return;
        }
        key = paymentCode == 2 ? std::string("err_msg_LackOfRuby")
                               : "err_msg_corra_" + std::to_string(paymentCode);
    } else {
        key = Engine::Int64ToString(result, 0);
    }
    ShowMessageBox(kErrorBoxUIId, "System", key);
}

void GameManager::RequestVillageRefresh() {
    Engine::PointerTo<BaseGamePlay> play = PlayModuleManager::GetInstance().GetVillagePlay();
    // The cast gives null for a missing play or one of another class, and then no refresh is
    // requested.
    if (auto* village = dynamic_cast<VillagePlay*>(play.Get())) {
        village->SetRefreshFlag(1);
    }
}

// Counts the decimals a value needs, two at the most: 3.0 gives 300 and 0 decimals, 12.5 gives
// 1250 and 1, 12.25 gives 1225 and 2.
int GetDecimalDigitCount(float value) {
    // In double, so that no value overflows an integer conversion.
    const double hundredths = std::trunc(static_cast<double>(value * 100.0f));
    if (std::fmod(hundredths, 100.0) == 0) {
        return 0;
    }
    return std::fmod(hundredths, 10.0) == 0 ? 1 : 2;
}

} // namespace Game
