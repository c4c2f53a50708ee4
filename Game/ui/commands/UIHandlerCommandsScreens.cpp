// Letter G, screens: the menu screens of the village (mail, quests, shops, guild, friends, battle menu),
// a friend's village, the guild attendance and the gacha result view. Several only send the request
// whose answer opens the screen.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/GuildUI.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/ui/UINode.h"

#include <cstdlib>
#include <string>

namespace Game {

namespace {
namespace ScreenCommandBodies {

// Carries out the menu commands of the village, reached by name through the table that
// ScreenCommands hands out. Some commands open a layout at once; others store the wanted tab or
// flag in the GameManager and then send a request, so that state has to be in place before the
// request goes out. The local user's tutorial flags, the request guard and the current play type
// decide whether a command acts, shows a message or does nothing. The ActionChain value returned
// tells the caller whether the rest of the command chain still runs.
constexpr uint32_t kMailScreenUIId = 230;
constexpr uint32_t kShopUIId = 231;
constexpr uint32_t kGuildNoticeUIId = 232;
constexpr uint32_t kFriendScreenUIId = 233;
constexpr uint32_t kBattleMenuUIId = 234;
constexpr uint32_t kVisitRefusedUIId = 235;
constexpr uint32_t kVipShopUIId = 483;
constexpr uint32_t kMessageBoxUIId = 403;
constexpr int kQuestScreenTab = 2;
// Request guard slots: the guild screen, and the two attendance requests sharing one.
constexpr uint32_t kGuildGuardSlot = 0;
constexpr uint32_t kGuildAttendanceGuardSlot = 2;
constexpr uint32_t kGuildTutorialByte = 21;
// This number and the battle menu's below serve twice: as the index of the tutorial flag and as
// the step compared with the running tutorial. The two uses have to stay in line when a number
// changes.
constexpr uint32_t kFriendTutorialStep = 24;
constexpr uint32_t kBattleMenuTutorialStep = 7;
// The tower record of a player who has cleared no floor yet.
constexpr uint32_t kNoTowerProgress = 10001;

// The result can be null, and commands answer that differently: mail falls back to sort mode 0,
// the battle menu opens anyway, and the guild command does nothing but lets the chain run on.
GCLocalUser* LocalUser() {
    return GCClientManager::GetInstance().GetUser();
}

// The index is not checked here, so callers pass only positions the flag array holds. Taking a
// reference makes the null test the caller's job. A byte of 0 is read below as a tutorial not yet
// done.
uint8_t TutorialByte(const GCLocalUser& user, uint32_t index) {
    return user.GetTutorialFlags()[index];
}

// One of the three voice lines "<prefix>01.wav" to "<prefix>03.wav".
void PlayVoiceLine(const std::string& prefix) {
    // The remainder is 0 to 2 and the added 1 makes it 1 to 3: a random value of 7 gives 7 % 3 + 1
    // = 2, hence "02.wav". The fixed "0" only suits single digits, so a tenth line would need
    // other padding.
    Action::PlaySound(prefix + "0" + std::to_string(std::rand() % 3 + 1) + ".wav");
}

// Sends the mail request, resets the view to page 1 and tab 1, then takes the sort mode from the
// user's mailbox. The same sort value goes to the manager and into local packet 871, which keeps
// the two in agreement.
ActionChain GoToPost(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    SendRequest2500(1, 0);
    manager.SetMailPage(1);
    manager.SetMailTab(1);
    GCLocalUser* user = LocalUser();
    const uint32_t sortMode = user != nullptr ? user->GetMailBox()->GetBoxValue() : 0;
    manager.SetMailSortMode(static_cast<int>(sortMode));
    PostLocalPacket871(sortMode);
    // Sounds stop before the voice line starts; in the reverse order this call would cut off the
    // greeting as well.
    Action::StopAllSounds();
    Action::OpenUIFileById(kMailScreenUIId, true);
    PlayVoiceLine("/snd/npc/npc_girl/npc_post_");
    return ActionChain::kRun;
}

ActionChain GoToQuest(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // The tab is written only when it differs, so a player already on tab 2 causes no second
    // SetQuestTab call.
    if (manager.GetQuestTab() != kQuestScreenTab) {
        manager.SetQuestTab(kQuestScreenTab);
    }
    manager.SetQuestWindowRequested(true);
    manager.SetQuestTabFlag(true);
    SendRequest2050();
    return ActionChain::kRun;
}

// Differs from the plain quest command in one point: the tab is stored as pending instead of being
// switched now. The flags and request 2050 are the same.
ActionChain GoToQuestBattle(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetPendingQuestTab(kQuestScreenTab);
    manager.SetQuestWindowRequested(true);
    manager.SetQuestTabFlag(true);
    SendRequest2050();
    return ActionChain::kRun;
}

ActionChain GoToSPQuest(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetQuestEventTab(0);
    // Request 2050 is also what the other two quest commands send, without any argument, so this
    // separate flag is what marks the SP window as the one wanted. It is set before sending for
    // that reason.
    manager.SetSPQuestWindowRequested(true);
    SendRequest2050();
    return ActionChain::kRun;
}

ActionChain GoToShop(const ActionCommandCall&) {
    Action::StopAllSounds();
    Action::OpenUIFileById(kShopUIId, true);
    // A running tutorial suppresses only the greeting; the shop itself has already been opened and
    // the other sounds stopped.
    if (!GameManager::GetInstance().GetTutorial().IsRunning()) {
        PlayVoiceLine("/snd/npc/npc_girl/npc_shop_");
    }
    return ActionChain::kRun;
}

// Without a user record the command ends there, chain included.
ActionChain GoToVipShop(const ActionCommandCall&) {
    if (LocalUser() == nullptr) {
        return ActionChain::kLeaveOut;
    }
    Action::OpenUIFileById(kVipShopUIId, true);
    return ActionChain::kRun;
}

ActionChain GoToCostumeShop(const ActionCommandCall&) {
    // The list mode is put back to 0 before the request, so a mode left from earlier use does not
    // carry over into this opening.
    GameManager::GetInstance().SetCostumeListMode(0);
    GameNetClient::GetInstance().SendRequest3150();
    return ActionChain::kRun;
}

ActionChain GoToGuild(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = LocalUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    // The guard is asked only once the tutorial byte is set, because the message branch comes
    // first. When the guard refuses, the button does nothing and shows no message.
    if (TutorialByte(*user, kGuildTutorialByte) == 0) {
        manager.ShowMessageBox(kMessageBoxUIId, "System", "new_tuto_ment_e_7");
    } else if (manager.IsRequestAllowed(kGuildGuardSlot, 1)) {
        manager.GetGuildUI().OpenGuild();
    }
    return ActionChain::kRun;
}

ActionChain GuildCheckAttendance(const ActionCommandCall&) {
    // The reward command below asks the same slot, so whatever holds slot 2 back stops both
    // attendance buttons.
    if (GameManager::GetInstance().IsRequestAllowed(kGuildAttendanceGuardSlot, 1)) {
        GameNetClient::GetInstance().SendRequest1357();
    }
    return ActionChain::kRun;
}

ActionChain GuildRewardAttendance(const ActionCommandCall&) {
    if (GameManager::GetInstance().IsRequestAllowed(kGuildAttendanceGuardSlot, 1)) {
        GameNetClient::GetInstance().SendRequest1360();
    }
    return ActionChain::kRun;
}

// The notice layout of the guild's level: the UI name of 232 followed by the level and ".vyu".
ActionChain GuildNoticeAttendance(const ActionCommandCall&) {
    const int level = GCGuildData::GetInstance().GetMyGuild().GetLevel();
    // A level of 3 gives the suffix "3.vyu"; a level of 0 or less opens no layout at all.
    if (level > 0) {
        Action::OpenUIFileByIdWithSuffix(kGuildNoticeUIId, std::to_string(level) + ".vyu", false);
    }
    return ActionChain::kRun;
}

// The node flag means hidden, so the wish is inverted: shown = true clears the flag. A name that
// finds no node is passed over silently.
void ShowFriendButton(const char* name, bool shown) {
    if (const Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name)) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// Opens the friend screen first, then looks up its buttons by name and adjusts them, and last
// starts the friend tutorial if it is still due.
ActionChain GoToFriendUI(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    Action::OpenUIFileById(kFriendScreenUIId, true);
    if (!manager.IsGuestSignInActive()) {
        const char* friendButton = nullptr;
        const char* inviteButton = nullptr;
        // Platforms 0 and 1 have their own pair of buttons. Any other value leaves both names
        // null, and the buttons stay as the layout has them.
        switch (manager.GetMessengerPlatform()) {
        case 0:
            friendButton = "btn_friend_ondri_1";
            inviteButton = "btn_ondri_invite_1";
            break;
        case 1:
            friendButton = "btn_friend_ondri_2";
            inviteButton = "btn_ondri_invite_2";
            break;
        default:
            break;
        }
        if (friendButton != nullptr) {
            ShowFriendButton(friendButton, true);
            ShowFriendButton(inviteButton, true);
            // In alternate server mode the invite button just shown is hidden again and the friend
            // button stays: platform 1 ends with btn_friend_ondri_2 visible and btn_ondri_invite_2
            // hidden.
            if (manager.IsAlternateServerMode()) {
                ShowFriendButton(inviteButton, false);
            }
        }
    }
    const GCLocalUser* user = LocalUser();
    Tutorial& tutorial = manager.GetTutorial();
    // The null test has to come first, since TutorialByte dereferences the user. The step
    // comparison keeps a tutorial already at step 24 from being started over when the screen is
    // opened again.
    if (user != nullptr && TutorialByte(*user, kFriendTutorialStep) == 0 &&
        tutorial.GetStep() != kFriendTutorialStep) {
        tutorial.Start(kFriendTutorialStep, 1);
    }
    return ActionChain::kRun;
}

ActionChain GoToBattleUI(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = LocalUser();
    // All four conditions must hold for the message to replace the menu. With the byte at 0 and
    // another step active, a tower record of 10000 is turned away while 10001 opens the menu; a
    // missing user opens it too.
    if (user != nullptr && TutorialByte(*user, kBattleMenuTutorialStep) == 0 &&
        manager.GetTutorial().GetStep() != kBattleMenuTutorialStep &&
        user->GetTowerRecordStage() < kNoTowerProgress) {
        manager.ShowMessageBox(kMessageBoxUIId, "System", "new_tuto_ment_e_10");
    } else {
        Action::OpenUIFileById(kBattleMenuUIId, true);
    }
    return ActionChain::kRun;
}

// The plays in which a friend's village can be visited: village, friend village, siege world map and
// encyclopedia.
bool VisitAllowedInPlay(uint32_t play) {
    return play == 1 || play == 2 || play == 4 || play == 6;
}

// The whole action text is the user id, unescaped so that an id holding '&' or a line break cannot chain
// a command of its own.
ActionChain GoToVisit(const ActionCommandCall& call) {
    // The play is checked before anything is stored, so a refused visit leaves the friend state as
    // it was.
    if (!VisitAllowedInPlay(PlayModuleManager::GetInstance().GetCurrentPlayType())) {
        Action::OpenUIFileById(kVisitRefusedUIId, false);
        return ActionChain::kRun;
    }
    // The id is needed in two encodings: UTF-32 for the comparison and the friend state, UTF-8 for
    // the name sent with the request.
    const TriggerText::Text id = TriggerText::UnescapeActionName(call.text);
    const std::u32string userId(id.begin(), id.end());
    Friend& friends = GameManager::GetInstance().GetFriendState();
    // The village on screen already is that player's.
    if (userId == friends.GetVisitNickname()) {
        return ActionChain::kRun;
    }
    // The target and the cleared openBattleStart are stored before request 2970 goes out. The
    // early return above leaves both untouched when the player is already there.
    friends.SetVisitUserId(userId);
    friends.openBattleStart = 0;
    const std::string name = TriggerText::ToUTF8(id);
    const GPUserName target(name.c_str(), 0);
    GameNetClient::GetInstance().SendRequest2970(&target);
    return ActionChain::kRun;
}

ActionChain GachaAllOpenEffect(const ActionCommandCall&) {
    if (const Engine::PointerTo<UIViewGacha> gacha = GameManager::GetInstance().GetGachaView()) {
        gacha->PlayOpenAllEffect();
    }
    return ActionChain::kRun;
}

ActionChain GachaAllOpen(const ActionCommandCall&) {
    if (const Engine::PointerTo<UIViewGacha> gacha = GameManager::GetInstance().GetGachaView()) {
        gacha->OpenAllCards();
    }
    return ActionChain::kRun;
}

ActionChain GachaCloseUI(const ActionCommandCall&) {
    if (const Engine::PointerTo<UIViewGacha> gacha = GameManager::GetInstance().GetGachaView()) {
        // The view is only a part of its node, and closing works on nodes, so the owner is fetched
        // first. Without a gacha view or an owner nothing is closed.
        if (const Engine::PointerTo<UINode> node = Engine::PointerTo<UINode>(gacha->GetOwner())) {
            Action::CloseUIFile(node);
        }
    }
    return ActionChain::kRun;
}

// The functions above are reached only through their row here, so a new command needs both a body
// and a row.
constexpr ActionCommand kScreenCommands[] = {
    {"Go to post.", &GoToPost},
    {"Go to quest.", &GoToQuest},
    {"Go to quest battle.", &GoToQuestBattle},
    {"Go to SP quest.", &GoToSPQuest},
    {"Go to shop.", &GoToShop},
    {"Go to vip shop.", &GoToVipShop},
    {"Go to costume shop.", &GoToCostumeShop},
    {"Go to Guild.", &GoToGuild},
    {"Guild Check Attendance.", &GuildCheckAttendance},
    {"Guild Reward Attendance.", &GuildRewardAttendance},
    {"Guild Notice Attendance.", &GuildNoticeAttendance},
    {"Go to Friend UI.", &GoToFriendUI},
    {"Go to Battle UI.", &GoToBattleUI},
    {"Go to Visit.", &GoToVisit},
    {"Gacha All Open Effct.", &GachaAllOpenEffect},
    {"Gacha All Open.", &GachaAllOpen},
    {"Gacha Close UI.", &GachaCloseUI},
};

} // namespace ScreenCommandBodies
} // namespace

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const ActionCommand> ScreenCommands() {
    return ScreenCommandBodies::kScreenCommands;
}

} // namespace Game
