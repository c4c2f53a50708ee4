// Letters I and K: the invitation-reward buttons, and the messenger's invitations and fame gifts.
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/OndriUserData.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"

#include <string>

namespace Game {

namespace {
namespace CommandsInvitations {

namespace Views = ManagerViews;

constexpr int kInviteMessageKind = 2;
// The friend's device cannot receive an invitation.
constexpr int kInviteUnsupportedDevice = -14;
constexpr uint32_t kInvitePopupUIId = 236;
constexpr uint32_t kFamePopupUIId = 237;

// The count goes out whatever it is: whether it earns the tier is the server's decision.
ActionChain ClaimInvitationReward(const ActionCommandCall& call, uint16_t tier) {
    const int count = GameManager::GetInstance().CountPlatformFriendsInGame();
    GameNetClient::GetInstance().SendRequest2966(static_cast<uint32_t>(count), tier);
    if (const Engine::PointerTo<UINode> button = call.Node()) {
        button->SetFlag(UINode::kFlagDisabled, true);
        button->NotifyDisabledChanged(true);
    }
    return ActionChain::kRun;
}

ActionChain Invite10(const ActionCommandCall& call) {
    return ClaimInvitationReward(call, 0);
}
ActionChain Invite20(const ActionCommandCall& call) {
    return ClaimInvitationReward(call, 1);
}
ActionChain Invite40(const ActionCommandCall& call) {
    return ClaimInvitationReward(call, 2);
}
ActionChain Invite60(const ActionCommandCall& call) {
    return ClaimInvitationReward(call, 3);
}
ActionChain Invite80(const ActionCommandCall& call) {
    return ClaimInvitationReward(call, 4);
}

// The outside id an action carries, with the escaping that keeps a name from adding commands undone.
UIString OutsideId(const ActionCommandCall& call) {
    return TriggerText::UnescapeActionName(call.text);
}

// An account id text "<account id>_<platform digit>" read from its characters in UTF-8, as the friend records
// and the messenger lists keep their ids: narrowed, an id with other than Latin-1 characters would read as
// another.
QuenmarID AccountOf(const UIString& id) {
    return QuenmarID(TriggerText::ToUTF8(id));
}

Friend& FriendModule() {
    return GameManager::GetInstance().GetFriendState();
}

void SetButtonAction(const Engine::PointerTo<UINode>& button, const char* command, const UIString& text) {
    if (button) {
        button->SetActionName(command);
        button->SetActionText(text);
    }
}

void CloseOwnLayout(const ActionCommandCall& call) {
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
}

ActionChain OndriInvite(const ActionCommandCall& call) {
    // One message at a time: the shell's outcome of the earlier one resets the kind.
    if (FriendModule().messengerRequestKind != 0) {
        return ActionChain::kRun;
    }
    const UIString id = OutsideId(call);
    if (id.empty()) {
        return ActionChain::kRun;
    }
    const OndriUserData* entry =
        FindOndriUserById(GameManager::GetInstance().GetOndriFriends(), AccountOf(id).GetAccountID());
    if (entry == nullptr) {
        return ActionChain::kRun;
    }
    if (entry->supportedDevice != "true") {
        FriendModule().OnMessengerMessageResult(kInviteMessageKind, kInviteUnsupportedDevice,
                                                TriggerText::ToUTF8(id));
        return ActionChain::kRun;
    }
    const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(kInvitePopupUIId, false);
    if (!popup) {
        return ActionChain::kRun;
    }
    if (const Engine::PointerTo<UINode> nickname = Views::Find(popup, "ondri_nickname")) {
        // A list item shows the friend's nickname beside its button: that one is shown.
        const Engine::PointerTo<UINode> node = call.Node();
        const Engine::PointerTo<UINode> parent =
            node ? Engine::PointerTo<UINode>(node->GetParent()) : Engine::PointerTo<UINode>();
        const Engine::PointerTo<UINode> shown = Views::Find(parent, "ondri_nickname");
        nickname->SetText(shown ? shown->GetText() : id);
    }
    // The Send button keeps the id as this command's text had it, escaped.
    SetButtonAction(Views::Find(popup, "ondri_invite_send"), "Ondri Invite Send.", call.text);
    if (const Engine::PointerTo<UINode> idNode = Views::Find(popup, "ondri_id")) {
        idNode->SetText(id);
    }
    return ActionChain::kRun;
}

ActionChain OndriInviteSend(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    FriendModule().SetInviteState(kInviteMessageKind);
    NativeSendInviteMessage(TriggerText::ToUTF8(OutsideId(call)).c_str(), "");
    return ActionChain::kRun;
}

ActionChain OndriFameAutoCheck(const ActionCommandCall&) {
    FriendModule().CheckFameAutoSend();
    return ActionChain::kRun;
}

// The player's confirmation: the popup goes before the run starts.
ActionChain OndriFameAutoCheck1(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    FriendModule().SetFameOverflowAccepted(true);
    FriendModule().StepFameAutoSend();
    return ActionChain::kRun;
}

ActionChain OndriFameAuto(const ActionCommandCall&) {
    FriendModule().StepFameAutoSend();
    return ActionChain::kRun;
}

ActionChain OndriFameAuto1(const ActionCommandCall& call) {
    FriendModule().SetFameOverflowAccepted(true);
    FriendModule().StepFameAutoSend();
    CloseOwnLayout(call);
    return ActionChain::kRun;
}

ActionChain OndriFameAutoEnd(const ActionCommandCall&) {
    FriendModule().SetFameOverflowAccepted(false);
    FriendModule().EndFameAutoSend();
    return ActionChain::kRun;
}

// The notice of a messenger friend: banned when the publisher list marks the friend as blocking messages,
// else whether the friend accepts a messenger message with the fame.
const char* FameNotice(const UIString& id, const GCPacketDataFriend& record) {
    for (const OndriUserData& entry : GameManager::GetInstance().GetQuenmarFriends()) {
        if (Engine::UTF8ToU32String(entry.userId) == id) {
            if (entry.messageBlocked == "true") {
                return "ondri_msg_ban";
            }
            break;
        }
    }
    // The record's messenger flags share the byte of its picture flags; bit 1 accepts messages.
    return (record.GetPictureFlags() & 2) != 0 ? "ondri_msg_fame" : "ondri_msg_ban";
}

ActionChain OndriFame(const ActionCommandCall& call) {
    const UIString id = OutsideId(call);
    if (id.empty()) {
        return ActionChain::kRun;
    }
    const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(kFamePopupUIId, false);
    const QuenmarID account = AccountOf(id);
    const GCPacketDataFriend* record = FriendRecordStore::GetInstance().Find(
        account.GetAccountID().c_str(), static_cast<char>(account.GetPlatform()));
    if (record == nullptr || !popup) {
        return ActionChain::kRun;
    }
    const int32_t relation = record->GetRelationState();
    if (relation == 0 || relation == 2) {
        Views::Show(Views::Find(popup, FameNotice(id, *record)), true);
    }
    if (const Engine::PointerTo<UINode> nickname = Views::Find(popup, "game_nickname")) {
        nickname->SetText(Engine::UTF8ToU32String(std::string(record->GetNickname())));
    }
    SetButtonAction(Views::Find(popup, "ondri_fame_send"), "Ondri Fame Send.", call.text);
    return ActionChain::kRun;
}

ActionChain OndriFameSend(const ActionCommandCall& call) {
    CloseOwnLayout(call);
    const QuenmarID account = AccountOf(OutsideId(call));
    GameNetClient::GetInstance().SendRequest26(account.GetAccountID().c_str(), account.GetPlatform());
    return ActionChain::kRun;
}

constexpr ActionCommand kInvitationRewardCommands[] = {
    {"Invite 10 friends.", &Invite10}, {"Invite 20 friends.", &Invite20}, {"Invite 40 friends.", &Invite40},
    {"Invite 60 friends.", &Invite60}, {"Invite 80 friends.", &Invite80},
};

constexpr ActionCommand kMessengerInviteCommands[] = {
    {"Ondri Invite.", &OndriInvite},
    {"Ondri Invite Send.", &OndriInviteSend},
    {"Ondri Fame Auto Check.", &OndriFameAutoCheck},
    {"Ondri Fame Auto Check1.", &OndriFameAutoCheck1},
    {"Ondri Fame Auto.", &OndriFameAuto},
    {"Ondri Fame Auto1.", &OndriFameAuto1},
    {"Ondri Fame Auto End.", &OndriFameAutoEnd},
    {"Ondri Fame.", &OndriFame},
    {"Ondri Fame Send.", &OndriFameSend},
};

} // namespace CommandsInvitations
} // namespace

std::span<const ActionCommand> InvitationRewardCommands() {
    return CommandsInvitations::kInvitationRewardCommands;
}

std::span<const ActionCommand> MessengerInviteCommands() {
    return CommandsInvitations::kMessengerInviteCommands;
}

} // namespace Game
