// Letter F: friend search and recommendation, the two-step friend requests (a popup whose Send button runs
// the request with the reference the list entry carried), friend battles and leaving the application.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {
namespace CommandsF {

namespace Views = ManagerViews;

// Turns friend actions into popups and requests, with the friend's identity travelling in the
// action text. Opening a request popup copies that text, still escaped, to its Send button
// together with the name of the Send command; pressing the button closes the popup, splits the
// text into account id and platform, and sends. The visited friend is the exception in the popup
// and battle commands, since the name then comes from the Friend state the manager keeps. Many
// commands first ask the manager whether a request is allowed and do nothing when it is not.
constexpr uint32_t kFriendVillagePlayType = 2;

// The outside text an action carries (a user id or name), unescaped, in UTF-8.
std::string OutsideText(const ActionCommandCall& call) {
    // The unescaping happens here and only once, at the point of use. Text passed on to another
    // action must stay escaped.
    return TriggerText::ToUTF8(TriggerText::UnescapeActionName(call.text));
}

// A friend reference "<account id>_<platform digit>", read from the whole action text after undoing the
// escaping that keeps outside names from adding commands, in UTF-8 as the friend records keep their ids.
// False for an empty id or a platform that is no digit: nothing is sent for those.
bool ReadFriendReference(const ActionCommandCall& call, std::string& accountId, uint8_t& platform) {
    const std::string text = OutsideText(call);
    // Three characters are the shortest valid form, a one-character id with its separator and
    // digit, as in "a_1". The size is tested first, so back() is never called on an empty text.
    if (text.size() < 3 || text.back() < '0' || text.back() > '9') {
        return false;
    }
    // Cuts off the separator and the digit: "12345_2" gives the id "12345" and platform 2. Since
    // the cut is made from the end, an id may contain underscores itself.
    accountId = text.substr(0, text.size() - 2);
    platform = static_cast<uint8_t>(text.back() - '0');
    return true;
}

// Asked before a list request is sent or a popup is opened, so a refusal leaves the screen
// unchanged.
bool FriendListRequestAllowed() {
    return GameManager::GetInstance().IsRequestAllowed(1, 1);
}

// The deck screen's friend hero: chosen, released, or the choice moved to the selected row.
ActionChain FriendSelectOrLift(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    // The choice is open during tutorial step 4 or once tutorial flag 4 is set to 1. Otherwise the
    // player gets a message box and the deck is not touched.
    if (manager.GetTutorial().GetStep() != 4 && user->GetTutorialFlags()[4] != 1) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_2");
        return ActionChain::kRun;
    }
    Scene* scene = manager.GetScene().Get();
    // A missing scene, root, node or view each ends in a null list, so the command does nothing
    // when no deck screen is showing.
    const Engine::PointerTo<UINode> root =
        scene != nullptr ? scene->GetUIRoot() : Engine::PointerTo<UINode>();
    const Engine::PointerTo<UINode> node =
        root ? root->FindNodeByType(UINormalSelectDeck::kLayoutTypeName, false) : Engine::PointerTo<UINode>();
    // The node was found by its layout type name, but its view is still checked by cast before it
    // is used as the deck list.
    if (auto* list = node ? dynamic_cast<UINormalSelectDeck*>(node->GetView().Get()) : nullptr) {
        list->SelectOrLiftWildcard();
    }
    return ActionChain::kRun;
}

ActionChain FriendRecommend(const ActionCommandCall&) {
    if (FriendListRequestAllowed()) {
        GameNetClient::GetInstance().SendRequest2900(5);
    }
    return ActionChain::kRun;
}

ActionChain FriendSearch(const ActionCommandCall&) {
    if (FriendListRequestAllowed()) {
        // The name in the request comes from GetMyNickname; the action's own text is not read.
        const GPUserName name(GetMyNickname().c_str(), 0);
        GameNetClient::GetInstance().SendRequest2950(&name);
    }
    return ActionChain::kRun;
}

// The confirmation popup of a friend request: the name shown, and its Send button given the Send command
// with this command's own text, unchanged.
void OpenFriendPopup(const ActionCommandCall& call, uint32_t layoutId, const char* button, const char* send,
                     bool visitedFriend) {
    const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(layoutId, false);
    if (const Engine::PointerTo<UINode> nickname = Views::Find(popup, "game_nickname")) {
        if (visitedFriend) {
            // The name the visit answer gave; the answer empties the visit user id it answers.
            const std::u32string& name = GameManager::GetInstance().GetFriendState().GetVisitNickname();
            // The stored name and the node's text use different character types, so it is rebuilt
            // character by character. Both hold one code point per element, and nothing is
            // converted.
            nickname->SetText(std::basic_string<unsigned int>(name.begin(), name.end()));
        } else if (const Engine::PointerTo<UINode> node = call.Node()) {
            // For a friend from a list, the name is copied from the game_nickname node nearest to
            // the pressed one, so the popup shows what the list entry showed.
            if (const Engine::PointerTo<UINode> source =
                    node->FindNearestNode("game_nickname", true, nullptr)) {
                nickname->SetText(source->GetText());
            }
        }
    }
    if (const Engine::PointerTo<UINode> sendButton = Views::Find(popup, button)) {
        // The name given here must match an entry of kFriendCommands exactly, since that entry is
        // what the button will run.
        sendButton->SetActionName(send);
        // Passed on still escaped, because ReadFriendReference unescapes it when Send is pressed.
        // Unescaping here as well would do it twice and could let an outside name act as a
        // command.
        sendButton->SetActionText(call.text);
    }
}

ActionChain FriendAdd(const ActionCommandCall& call) {
    OpenFriendPopup(call, 208, "friend_add_send", "Friend Add Send.", false);
    return ActionChain::kRun;
}

// Passes true for the visited friend, so the popup takes the name from the visit answer, while the
// Send button still gets the reference in this action's text.
ActionChain FriendAddVillage(const ActionCommandCall& call) {
    if (FriendListRequestAllowed()) {
        OpenFriendPopup(call, 209, "friend_add_send", "Friend Add Send.", true);
    }
    return ActionChain::kRun;
}

ActionChain FriendAccept(const ActionCommandCall& call) {
    if (FriendListRequestAllowed()) {
        OpenFriendPopup(call, 210, "friend_accept_send", "Friend Accept Send.", false);
    }
    return ActionChain::kRun;
}

ActionChain FriendCancel(const ActionCommandCall& call) {
    OpenFriendPopup(call, 211, "friend_cancel_send", "Friend Cancel Send.", false);
    return ActionChain::kRun;
}

ActionChain FriendDelete(const ActionCommandCall& call) {
    if (FriendListRequestAllowed()) {
        OpenFriendPopup(call, 212, "friend_delete_send", "Friend Delete Send.", false);
    }
    return ActionChain::kRun;
}

ActionChain FriendRequestCancel(const ActionCommandCall& call) {
    if (FriendListRequestAllowed()) {
        OpenFriendPopup(call, 213, "friend_requestcancel_send", "Friend RequestCancel Send.", false);
    }
    return ActionChain::kRun;
}

// The Send commands: the popup closes and the request goes out for the reference.
enum class FriendRequest : uint8_t { kAdd, kAccept, kCancel, kDelete };

ActionChain SendFriendRequest(const ActionCommandCall& call, FriendRequest request) {
    // The popup closes before the reference is read, so it goes away even when the text is
    // malformed and nothing is sent.
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    std::string accountId;
    uint8_t platform = 0;
    if (!ReadFriendReference(call, accountId, platform)) {
        return ActionChain::kRun;
    }
    GameNetClient& client = GameNetClient::GetInstance();
    switch (request) {
    case FriendRequest::kAdd:
        client.SendRequest2920(accountId.c_str(), platform);
        break;
    case FriendRequest::kAccept:
        // Accepting and refusing are the same request and differ only in the last argument, 1 to
        // accept and 0 to refuse.
        client.SendRequest2930(accountId.c_str(), platform, 1);
        break;
    case FriendRequest::kCancel:
        client.SendRequest2930(accountId.c_str(), platform, 0);
        break;
    case FriendRequest::kDelete:
        client.SendRequest2940(accountId.c_str(), platform);
        break;
    }
    return ActionChain::kRun;
}

ActionChain FriendAddSend(const ActionCommandCall& call) {
    return SendFriendRequest(call, FriendRequest::kAdd);
}
ActionChain FriendAcceptSend(const ActionCommandCall& call) {
    return SendFriendRequest(call, FriendRequest::kAccept);
}
ActionChain FriendCancelSend(const ActionCommandCall& call) {
    return SendFriendRequest(call, FriendRequest::kCancel);
}
ActionChain FriendDeleteSend(const ActionCommandCall& call) {
    return SendFriendRequest(call, FriendRequest::kDelete);
}

// The first call, while heroViewsLoaded is still 0, requests the visited friend's heroes. Once
// they are loaded, the deck is refreshed from what is already held and no request goes out.
ActionChain FriendHeroDeckInfo(const ActionCommandCall&) {
    Friend& friends = GameManager::GetInstance().GetFriendState();
    if (friends.heroViewsLoaded == 0) {
        const std::u32string& visited = friends.GetVisitNickname();
        const std::string name =
            TriggerText::ToUTF8(std::basic_string<unsigned int>(visited.begin(), visited.end()));
        const GPUserName record(name.c_str(), 0);
        GameNetClient::GetInstance().SendRequest2980(&record);
    } else {
        friends.RefreshFriendHeroDeck();
    }
    return ActionChain::kRun;
}

ActionChain FriendUIAcceptUpdate(const ActionCommandCall&) {
    Friend& friends = GameManager::GetInstance().GetFriendState();
    // Refreshes list views 4 and 5 together, so that neither keeps showing the state from before
    // the accept.
    friends.RefreshFriendListView(4, 1);
    friends.RefreshFriendListView(5, 1);
    return ActionChain::kRun;
}

ActionChain FriendBattle(const ActionCommandCall& call) {
    // The text is unescaped here because it goes straight to the friend state and not into another
    // action.
    GameManager::GetInstance().GetFriendState().OpenFriendBattleStart(OutsideText(call));
    return ActionChain::kRun;
}

ActionChain FriendBattleStart(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    std::string userId = OutsideText(call);
    // In the friend village the visited friend's name replaces the text of the action; in any
    // other play the action's text names the opponent.
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kFriendVillagePlayType) {
        // The visit answer's name of the friend shown; it empties the visit user id it answers.
        const std::u32string& visited = manager.GetFriendState().GetVisitNickname();
        userId = TriggerText::ToUTF8(std::basic_string<unsigned int>(visited.begin(), visited.end()));
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Deck 3 has to hold at least one hero. A missing user, a missing deck and an empty deck all
    // lead to the same popup, and no battle request is sent.
    const GCDeck* arena = user != nullptr ? user->GetDeck(3) : nullptr;
    if (arena == nullptr || arena->GetHeroCount() == 0) {
        Action::OpenUIFile("ux/mode_arena/ui_popup_error_nohero_friend.vyu", false);
        return ActionChain::kRun;
    }
    // Asked last, so the player hears about an empty deck even while requests are not allowed.
    if (manager.IsRequestAllowed(0, 2)) {
        const GPUserName opponent(userId.c_str(), 0);
        GameNetClient::GetInstance().SendRequest1344(&opponent);
    }
    return ActionChain::kRun;
}

ActionChain FinishApp(const ActionCommandCall&) {
    Action::ExitGame();
}

// The Send entries are reached through the buttons that OpenFriendPopup sets up, so renaming one
// here means changing the text passed there too.
constexpr ActionCommand kFriendCommands[] = {
    {"Friend select or lift.", &FriendSelectOrLift},
    {"Friend Recommend.", &FriendRecommend},
    {"Friend Search.", &FriendSearch},
    {"Friend Add.", &FriendAdd},
    {"Friend Add Village.", &FriendAddVillage},
    {"Friend Add Send.", &FriendAddSend},
    {"Friend Accept.", &FriendAccept},
    {"Friend Accept Send.", &FriendAcceptSend},
    {"Friend Cancel.", &FriendCancel},
    {"Friend Cancel Send.", &FriendCancelSend},
    {"Friend Delete Send.", &FriendDeleteSend},
    {"Friend Delete.", &FriendDelete},
    {"Friend RequestCancel Send.", &FriendDeleteSend},
    {"Friend RequestCancel.", &FriendRequestCancel},
    {"Friend HeroDeckInfo.", &FriendHeroDeckInfo},
    {"Friend UI AcceptUpdate.", &FriendUIAcceptUpdate},
    {"Friend Battle.", &FriendBattle},
    {"Friend Battle Start.", &FriendBattleStart},
    {"Finish app.", &FinishApp},
};

} // namespace CommandsF
} // namespace

// Refers to a table with static storage, so callers may keep the span.
std::span<const ActionCommand> FriendCommands() {
    return CommandsF::kFriendCommands;
}

} // namespace Game
