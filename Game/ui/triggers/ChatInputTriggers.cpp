// The text entries: the chat line, the friend search box and the coupon buttons.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

using ChatNodeRef = Engine::PointerTo<UINode>;
using ChatText = std::basic_string<unsigned int>;

// Only the first 50 typed characters are used.
constexpr size_t kTypedCharacters = 50;
// The chat packet's text field holds at most this many bytes.
constexpr size_t kChatLineBytes = 199;

UIEditbox* ChatEditbox(const ChatNodeRef& node) {
    return dynamic_cast<UIEditbox*>(node->GetView().Get());
}

// The UTF-8 form cut after the last whole character that fits the chat field, so a long line is sent cut
// rather than refused unseen.
std::string ChatLineBytes(const ChatText& text) {
    std::string out;
    for (const unsigned int c : text) {
        const std::string one = TriggerText::ToUTF8(ChatText(1, c));
        if (out.size() + one.size() > kChatLineBytes) {
            break;
        }
        out += one;
    }
    return out;
}

void ChatLineEntered(UIHandler& handler, const ChatNodeRef& node, const ChatText&) {
    if (!node->GetText().empty() && GameManager::GetInstance().CheckChatBlock()) {
        const ChatText typed = TriggerText::FirstChars(node->GetText(), kTypedCharacters);
        if (handler.channelInputPending != 0) {
            ChangeChatChannel(Engine::StringToInt(Engine::WStringToString(typed)));
        } else {
            ChatText filtered = typed;
            if (Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance()) {
                filtered = resources->FilterBannedWords(typed);
            }
            SendChatMessage(ChatLineBytes(filtered).c_str());
        }
    }
    handler.channelInputPending = 0;
    if (UIEditbox* box = ChatEditbox(node)) {
        box->ClearText();
    }
}

void FriendSearchEntered(UIHandler&, const ChatNodeRef& node, const ChatText&) {
    if (!node->GetText().empty()) {
        const std::string nickname =
            TriggerText::ToUTF8(TriggerText::FirstChars(node->GetText(), kTypedCharacters));
        GameNetClient& client = GameNetClient::GetInstance();
        if (!client.CheckFriendSearchTarget(nickname.c_str())) {
            const GPUserName name = TriggerText::NameRecord(nickname);
            client.SendRequest2950_2(&name);
        }
    }
    if (UIEditbox* box = ChatEditbox(node)) {
        box->ClearText();
        box->DetachWithIME();
    }
}

void CouponButton(UIHandler&, const ChatNodeRef&, const ChatText&) {
    NativeShowCouponInput();
}

} // namespace

std::span<const NodeNameTrigger> ChatInputTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"coupon_input", &CouponButton},         {"coupon_input_inoption", &CouponButton},
        {"chatting_input", &ChatLineEntered},    {"chatting_test", nullptr},
        {"chatting_friend_search", &FriendSearchEntered},
    };
    return triggers;
}

} // namespace Game
