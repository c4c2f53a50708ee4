// Chat lines kept for the chat views, the GM banner and the queue of operations notices.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

using ChatText = GameManager::ViewText;

constexpr int kGmChatType = 4;

// The title of every operations notice.
ChatText ChatNoticeTitle() {
    return Engine::UTF8ToU32String("System");
}

std::string ChatNoticeLayout() {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, GameManager::kGmopNoticeUIId);
}

// A GM line gets the GM prefix before each piece between the two-character separators "\n" (a backslash
// and the letter n); nothing follows a final separator, and a leading one keeps a single prefix.
ChatText ChatSplitGmLine(const ChatText& text) {
    const ChatText separator = Engine::UTF8ToU32String("\\n");
    ChatText rest = text;
    ChatText out;
    while (true) {
        const std::size_t at = rest.find(separator);
        out += GetChatChannelPrefix(kGmChatType);
        if (at == ChatText::npos || at == 0) {
            out += rest;
            return out;
        }
        out += rest.substr(0, at);
        out += separator;
        if (at + 2 >= rest.size()) {
            return out;
        }
        rest = rest.substr(at + 2);
    }
}

} // namespace

void GameManager::AddChatMessage(int32_t type, const char* name, const char* message, int32_t route,
                                 int32_t routeSource, int32_t linkKind, int32_t linkId, int32_t reasonCode) {
    stChatting line;
    line.type = type;
    line.route = route;
    line.routeSource = routeSource;
    line.linkKind = linkKind;
    line.linkId = linkId;
    line.reasonCode = reasonCode;
    line.name = Engine::UTF8ToU32String(name != nullptr ? name : "Unknown Name");
    line.message = Engine::UTF8ToU32String(message != nullptr ? message : "Unknown Message");
    // The banner shows the line as it arrived; only GM lines need the copy.
    ChatText arrived;
    if (type == kGmChatType) {
        arrived = line.message;
    }
    const int index = m_chatMessages.InsertTail(std::move(line));

    Engine::PointerTo<UIChattingBox> box = GetChattingBox();
    if (static_cast<int>(m_chatMessages.count) > kMaxChatLines) {
        const int oldest = m_chatMessages.head;
        m_chatMessages.UnLink(oldest);
        m_chatMessages.FreeItem(oldest);
        if (box) {
            box->RemoveOldestLine();
        }
    }
    stChatting& stored = m_chatMessages.Item(index);
    if (type == kGmChatType) {
        stored.message = ChatSplitGmLine(stored.message);
    } else {
        m_lastChatTimeMs = GCClientManager::GetInstance().GetTimeMs();
    }
    if (box) {
        box->AddLine(stored);
    }
    if (type == kGmChatType) {
        ShowGmBanner(arrived);
    } else if (!box) {
        if (Engine::PointerTo<UIChattingBox_Live> live = GetChattingBoxLive()) {
            live->Refresh();
        }
    }
}

void GameManager::ShowGmBanner(const ViewText& text) {
    // One banner at a time: an open one goes first.
    if (Engine::PointerTo<UINode> open = FindUINode("message_gm")) {
        Engine::PointerTo<UINode> layout = open;
        while (UINode* parent = layout->GetParent().Get()) {
            if (parent->GetParent().Get() == nullptr) {
                break;
            }
            layout = Engine::PointerTo<UINode>(parent);
        }
        Action::CloseUIFile(layout);
    }
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(kGmBannerUIId, false);
    if (!root) {
        return;
    }
    Engine::PointerTo<UINode> message = root->FindNode("message_gm", true);
    if (!message) {
        return;
    }
    message->SetText(text);
    Engine::PointerTo<UINode> back = root->FindNode("message_back", true);
    if (!back) {
        return;
    }
    UITextbox* textbox = dynamic_cast<UITextbox*>(message->GetView().Get());
    const float lineHeight = textbox != nullptr ? textbox->GetLineHeight() : 0.0f;
    UIRect rect = back->GetRect();
    rect.y = message->GetRect().y - 0.125f;
    rect.height = lineHeight + 0.25f;
    back->SetRect(rect);
}

std::pair<GameManager::ViewText, bool>& GameManager::PushGmopNotice(const ViewText& text, bool quitOnClose) {
    if (m_gmopNotices.empty()) {
        ShowErrorPopupNoBack(ChatNoticeLayout(), ChatNoticeTitle(), text);
    }
    m_gmopNotices.emplace_back(text, quitOnClose);
    return m_gmopNotices.back();
}

void GameManager::CloseGmopNotice() {
    if (m_gmopNotices.empty()) {
        return;
    }
    if (m_gmopNotices.front().second) {
        m_gmopNotices.clear();
        // It does not return: nothing after it runs.
        QuitApplication();
    }
    Action::CloseTopUIFile();
    m_gmopNotices.pop_front();
    if (!m_gmopNotices.empty()) {
        ShowErrorPopup(ChatNoticeLayout(), ChatNoticeTitle(), m_gmopNotices.front().first);
    }
}

} // namespace Game
