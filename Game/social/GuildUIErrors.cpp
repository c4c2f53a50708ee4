// The guild refusals: a result code becomes a message, a layout or a line of the guild-name popup.
#include "Game/social/GuildUI.h"

#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr uint32_t kGuildErrorMessageBox = 420;
constexpr uint32_t kGuildCreateLayout = 36;
constexpr uint32_t kGuildJoinLayout = 37;
// This code has a row in the table below and also triggers the cleanup in LeaveGuildState after
// its message is shown.
constexpr uint32_t kLeftGuildCode = 206;

struct GuildErrorText {
    uint32_t code;
    const char* key;
};

// Codes without a row here are either handled earlier in ShowGuildError (205, 208, 219, 221, 224
// and 227) or shown as their bare number.
constexpr GuildErrorText kGuildErrorTexts[] = {
    {201, "err_msg_guild_DBLoadFail"},
    {202, "err_msg_guild_WrongStringValue"},
    {203, "err_msg_guild_IncludeWrongKeyword"},
    {204, "err_msg_guild_DuplicateGuildName"},
    {206, "err_msg_guild_NotBelongtoGuild"},
    {207, "err_msg_guild_NotExistGuild"},
    {209, "err_msg_guild_MaxGuildMemberCount"},
    {210, "err_msg_guild_MaxGuildReqMemberCount"},
    {211, "err_msg_guild_MaxMemberReqGuildCount"},
    {212, "err_msg_guild_NotAutoJoinStatus"},
    {213, "err_msg_guild_AutoJoinStatus"},
    {214, "err_msg_guild_NotGuildMaster"},
    {215, "err_msg_guild_NotExistGuildMember"},
    {216, "err_msg_guild_WrongMemberStatus"},
    {217, "err_msg_guild_CanNotWithdrawMaster"},
    {218, "err_msg_guild_CanNotExpelMaster"},
    {220, "err_msg_guild_NotExistSearchGuild"},
    {222, "err_msg_guild_MaxRequestGuildCount"},
    {223, "err_msg_guild_CannotBreakupRemainMember"},
    {225, "err_msg_guild_AlreadyRequestGuild"},
    {226, "err_msg_guild_AlreadyGuildMember"},
    {228, "err_msg_guild_NameLengthError"},
    {229, "err_msg_guild_LoadingGuildFromDB"},
    {230, "err_msg_guild_AlreadyAttended"},
    {231, "err_msg_guild_AlreadyGetReward"},
    {232, "err_msg_guild_MaxAttendCount"},
    {233, "err_msg_guild_FailedToAttend"},
    {234, "err_msg_guild_FailedToReward"},
    {235, "err_msg_guild_NotExistReward"},
    {236, "err_msg_guild_LackOfGuildPoint"},
    {237, "err_msg_guild_LackOfGuildLevel"},
    {238, "err_msg_guild_AlreadyMaxGuildLevel"},
    {239, "err_msg_guild_AlreadyMaxSkillLevel"},
    {240, "err_msg_guild_WrongSkillData"},
};

// The line of the guild-name popup a name refusal shows; 0 for the other codes.
int GuildNamePopupState(uint32_t code) {
    // Codes 202 and 203 share one line of the popup, although their message box texts differ.
    switch (code) {
    case 202:
    case 203:
        return 3;
    case 204:
        return 4;
    case 228:
        return 5;
    default:
        return 0;
    }
}

// The player no longer belongs to the guild: the guild lists it knew are dropped and rebuilt empty; the
// next guild entry asks for the recommended guilds again.
void LeaveGuildState(GuildUI& ui) {
    // The visit and member list screens are closed first, before the data cleared below goes away.
    ui.CloseGuildLists();
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetGuildIndex(0);
    }
    GCGuildData& guilds = GCGuildData::GetInstance();
    // Zero is what OpenGuild tests, so the next entry sends request 1326 with 6 again.
    guilds.recommendRequested = 0;
    ui.isMaster = 0;
    guilds.ClearVisitMembers();
    guilds.ClearSearchGuilds();
    guilds.ClearMyMembers();
    guilds.ClearRequestedGuilds();
    // A tab whose list view is not in the current scene is skipped by RefreshGuildList, so the
    // loop works whichever guild screen is open.
    for (int tab = 1; tab <= 4; ++tab) {
        ui.RefreshGuildList(tab, true);
    }
}

} // namespace

// Tries three outcomes in order: the guild-name popup, then the codes with a layout or no
// reaction, then the message box. The first two return early, so only codes that reach the message
// box can go on to the cleanup.
void GuildUI::ShowGuildError(uint32_t code) {
    GameManager& manager = GameManager::GetInstance();
    const int popupState = GuildNamePopupState(code);
    // The check button being found is the sign that the name popup is open. Without it, 202, 203,
    // 204 and 228 fall through to the message box and use their table texts.
    if (popupState != 0 && manager.FindUINode("guildname_change_checkbtn")) {
        Engine::PointerTo<UINode> sceneRoot;
        manager.ShowGuildNameError(sceneRoot, false, popupState);
        return;
    }
    switch (code) {
    case 205:
        CloseGuildLists();
        Action::OpenUIFileByIdNoBack(kGuildCreateLayout, false, false);
        return;
    case 208:
    case 227:
        Action::OpenUIFileById(kGuildJoinLayout, false);
        return;
    case 219:
    case 221:
    // These three codes are dropped without telling the player anything.
    case 224:
        return;
    default:
        break;
    }
    const char* key = nullptr;
    for (const GuildErrorText& text : kGuildErrorTexts) {
        // For example, 214 finds "err_msg_guild_NotGuildMaster", while 299 matches no row, leaves
        // key null and is shown as "299".
        if (text.code == code) {
            key = text.key;
            break;
        }
    }
    manager.ShowMessageBox(kGuildErrorMessageBox, "System",
                           key != nullptr ? std::string(key) : std::to_string(code));
    if (code == kLeftGuildCode) {
        LeaveGuildState(*this);
    }
}

} // namespace Game
