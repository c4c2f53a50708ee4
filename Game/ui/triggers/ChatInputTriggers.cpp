// The text entries: the chat line, the friend search box and the coupon buttons.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ChatInputLine.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TriggerEditbox.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {
// Only the first 50 typed characters are used.
constexpr size_t kTypedCharacters = 50;
// The chat packet's text field holds at most this many bytes.
constexpr size_t kChatLineBytes = 199;
} // namespace

// A line that would not fit the chat field goes out cut after its last whole character, not refused unseen.
std::string ComposeChatLine(const std::basic_string<unsigned int>& typed) {
    // The cut comes before the masking, so the word filter sees only the characters that can be
    // sent.
    std::basic_string<unsigned int> filtered = TriggerText::FirstChars(typed, kTypedCharacters);
    if (Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance()) {
        filtered = resources->FilterBannedWords(filtered);
    }
    std::string out;
    for (const unsigned int c : filtered) {
        const std::string one = TriggerText::ToUTF8(std::basic_string<unsigned int>(1, c));
        // Converting one character at a time lets the limit fall between characters, never inside
        // one. With 50 characters of four bytes, 49 take 196 bytes and the last would make 200, so
        // it is dropped.
        if (out.size() + one.size() > kChatLineBytes) {
            break;
        }
        out += one;
    }
    return out;
}

namespace {

using ChatNodeRef = Engine::PointerTo<UINode>;
using ChatText = std::basic_string<unsigned int>;

// Null when the node has no view or one of another kind, so callers test the result before
// clearing.
UIEditbox* ChatEditbox(const ChatNodeRef& node) {
    return dynamic_cast<UIEditbox*>(node->GetView().Get());
}

void ChatLineEntered(UIHandler& handler, const ChatNodeRef& node, const ChatText&) {
    if (!node->GetText().empty() && GameManager::GetInstance().CheckChatBlock()) {
        // The same box serves two purposes: while channel input is pending, the text is read as a
        // channel number, otherwise it is sent as a chat line.
        if (handler.channelInputPending != 0) {
            const ChatText typed = TriggerText::FirstChars(node->GetText(), kTypedCharacters);
            ChangeChatChannel(Engine::StringToInt(Engine::WStringToString(typed)));
        } else if (GameManager::GetInstance().CanSendChat()) {
            SendChatMessage(ComposeChatLine(node->GetText()).c_str());
        }
    }
    // Reset on every path, even for an empty or blocked entry, so a channel prompt covers one
    // entry only and the next text is chat again.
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
        // The search request goes out only when this check returns false; on true the entry ends
        // here without one.
        if (!client.CheckFriendSearchTarget(nickname.c_str())) {
            const GPUserName name = TriggerText::NameRecord(nickname);
            client.SendRequest2950_2(&name);
        }
    }
    if (UIEditbox* box = ChatEditbox(node)) {
        // Runs for an empty entry too, so the box is cleared and detached whether or not a search
        // was sent.
        box->ClearText();
        TriggerEditbox::DetachWithoutAction(*node, *box);
    }
}

void CouponButton(UIHandler&, const ChatNodeRef&, const ChatText&) {
    NativeShowCouponInput();
}

} // namespace

// "chatting_test" has a name but no function, so code that walks this table must test the pointer
// before calling it.
std::span<const NodeNameTrigger> ChatInputTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"coupon_input", &CouponButton},
        {"coupon_input_inoption", &CouponButton},
        {"chatting_input", &ChatLineEntered},
        {"chatting_test", nullptr},
        {"chatting_friend_search", &FriendSearchEntered},
    };
    return triggers;
}

} // namespace Game
