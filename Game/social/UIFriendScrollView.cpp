/*
 * Drives one tab of the friend screen from load to unload and runs the automatic fame sending of
 * tab 3. Loading finds the tab number from the node's name, takes the tab's scroll bar, fills the
 * list through Refresh and may request the sent-request or find list. The tab number steers the
 * rest: the bar's name, the fill that Refresh picks and whether a fame step may run. The fame run
 * reads its candidates back from the filled rows, so it depends on what FillFriendRow last wrote
 * there.
 */
#include "Game/social/UIFriendScrollView.h"

#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

// Tab t has its name at index t - 1, so tab 3 is "friend_game". SetupTab compares whole names, so
// an entry must equal the layout's node name exactly.
constexpr const char* kFriendTabNodeNames[UIFriendScrollView::kTabCount] = {
    "friend_ondri",       "friend_ondri_invite",       "friend_game",
    "friend_game_accept", "friend_game_requestcancel", "friend_game_find"};
constexpr int kFriendFindTab = 6;
constexpr int kFriendSentTab = 5;
constexpr int kFriendGameTab = 3;
// List kinds sent with request 2900, not tab numbers: tab 6 asks for kind 5 and tab 5 for kind 4.
constexpr uint32_t kFriendFindListKind = 5;
constexpr uint32_t kFriendSentListKind = 4;
constexpr uint32_t kFriendAutoFamePopupId = 34;

// An account key "id_d" (a digit after the last '_'); anything else names nobody.
bool FriendIsAccountKey(const std::string& text) {
    // "abc_1" passes. "_1" is too short, and "abc_12" fails because a '1' stands where the '_'
    // must be.
    const size_t n = text.size();
    return n >= 3 && text[n - 2] == '_' && text[n - 1] >= '0' && text[n - 1] <= '9';
}

} // namespace

const char* UIFriendScrollView::GetTabNodeName(int tab) {
    return tab >= 1 && tab <= kTabCount ? kFriendTabNodeNames[tab - 1] : "";
}

UIFriendScrollView::~UIFriendScrollView() = default;

const char* UIFriendScrollView::GetTypeName() const {
    return "UIFriendScrollView";
}

Engine::WeakPointerTo<UIView> UIFriendScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIFriendScrollView>(this);
}

Engine::PointerTo<UIView> UIFriendScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIFriendScrollView::CopyRaw() const {
    return Engine::PointerTo<UIFriendScrollView>(const_cast<UIFriendScrollView*>(this)).CopyRaw();
}

void UIFriendScrollView::Reset() {
    usersPerRow = 1;
    tab = 0;
    fameOverflowAccepted = 0;
    autoSendRunning = 0;
    sortDescending = 1;
    sortMode = 0;
    UIScrollBarListView::Reset();
}

const char* UIFriendScrollView::GetScrollBarName() const {
    // The answer depends on the tab, so SetupTab has to settle the tab before it asks for this
    // name.
    return tab == kFriendFindTab ? "scrollbar_item_search" : "scrollbar_item";
}

void UIFriendScrollView::SetupTab() {
    usersPerRow = 1;
    columns = usersPerRow;
    if (const UINode* node = GetOwner().Get()) {
        // A node name that matches none leaves the tab as it was. With tab 0, the value after
        // Reset, Refresh fills nothing.
        for (int t = 1; t <= kTabCount; ++t) {
            if (node->GetName() == kFriendTabNodeNames[t - 1]) {
                tab = t;
                break;
            }
        }
    }
    GameManager& manager = GameManager::GetInstance();
    // The find tab has a bar of its own; without it the tab has none, even when the shared one exists.
    scrollBarNode = manager.FindUINode(GetScrollBarName());
    if (UINode* bar = scrollBarNode.Get()) {
        scrollThumbNode = bar->FindNode(tab == kFriendFindTab ? "hide_scroll_bar_search" : kThumbName, true);
        // Cleared first, so a bar without a thumb leaves an empty rectangle instead of the one
        // from an earlier setup.
        scrollThumbRect = Engine::Rectangle<float, true>{};
        if (UINode* t = scrollThumbNode.Get()) {
            scrollThumbRect = t->GetRect();
        }
    }
    scrollBarTime = 0;
    HideScrollBar();
}

void UIFriendScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // GetTypeName is virtual, so a derived view that reports another type name stops here and has
    // to do its own setup and fill.
    if (std::string(GetTypeName()) != "UIFriendScrollView") {
        return;
    }
    // Refresh switches on the tab that SetupTab finds, so the two cannot trade places.
    SetupTab();
    Refresh(true);
    // The sent-request and find lists are asked for once per login session, by the first load whose send
    // goes out.
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    if (tab == kFriendFindTab && !store.IsKind5ListRequested()) {
        if (GameNetClient::GetInstance().SendRequest2900(kFriendFindListKind)) {
            store.SetKind5ListRequested(true);
        }
    } else if (tab == kFriendSentTab && !store.IsKind4ListRequested()) {
        if (GameNetClient::GetInstance().SendRequest2900(kFriendSentListKind)) {
            store.SetKind4ListRequested(true);
        }
    }
}

void UIFriendScrollView::OnUINodeUnloaded() {
    if (std::string(GetTypeName()) != "UIFriendScrollView") {
        return;
    }
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->ResetProfileTexturePool();
    }
    GameManager& manager = GameManager::GetInstance();
    manager.ShowPendingQuestClearPopupIfAny();
    manager.ShowPendingAttendancePopup();
}

void UIFriendScrollView::Refresh(bool reset) {
    switch (tab) {
    case 1:
        FillPlatformFriendTab(sortMode);
        break;
    case 2:
        FillInviteTab();
        break;
    case 3:
        FillGameFriendTab(1, sortMode);
        break;
    case 4:
        FillGameFriendTab(3, sortMode);
        break;
    case 5:
        FillSentRequestTab();
        break;
    case 6:
        FillFindTab();
        break;
    default:
        break;
    }
    if (reset) {
        ScrollToTop();
    }
}

int UIFriendScrollView::FindFameSendableRow() {
    if (tab != kFriendGameTab) {
        return 0;
    }
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        UINode* row = m_items.Item(index).Get();
        const Engine::PointerTo<UINode> fame =
            row != nullptr ? row->FindNode("ondri_fame_on", false) : Engine::PointerTo<UINode>();
        // FillFriendRow shows this button when the friend's remaining cooldown is 0 or less, so
        // the hidden flag stands for "cannot receive fame yet".
        if (fame && !fame->HasFlag(UINode::kFlagHidden)) {
            return index;
        }
    }
    return 0;
}

bool UIFriendScrollView::SendNextAutoFame() {
    GameManager& manager = GameManager::GetInstance();
    // The popup is recognised by its title node, and the title's parent is the node that is reused
    // or closed below.
    Engine::PointerTo<UINode> popup = manager.FindUINode("friend_auto_title");
    if (popup) {
        Engine::PointerTo<UINode> parent(popup->GetParent());
        popup = parent;
    }
    const int r = FindFameSendableRow();
    if (r > 0 && tab == kFriendGameTab && autoSendRunning != 0) {
        const Engine::PointerTo<UINode> row = m_items.Item(r);
        const Engine::PointerTo<UINode> fame =
            row ? row->FindNode("ondri_fame_on", false) : Engine::PointerTo<UINode>();
        const Engine::PointerTo<UINode> nickname =
            row ? row->FindNode("game_nickname", false) : Engine::PointerTo<UINode>();
        if (fame && !fame->HasFlag(UINode::kFlagHidden)) {
            // Undoes the escaping FriendSetActionText applied when the row was filled, which gives
            // back the account key, for example "abc_1".
            const std::string key =
                TriggerText::ToUTF8(TriggerText::UnescapeActionName(fame->GetActionText()));
            const QuenmarID account(key);
            // The key is checked before the send, so a malformed one sends nothing and falls
            // through to the end of the run.
            if (FriendIsAccountKey(key) && GameNetClient::GetInstance().SendRequest26(
                                               account.GetAccountID().c_str(), account.GetPlatform())) {
                // The popup opens after the first request that goes out. Later steps find it open
                // and just change the nickname on it.
                if (!popup) {
                    popup = Action::OpenUIFileByIdNoBack(kFriendAutoFamePopupId, false, false);
                }
                const Engine::PointerTo<UINode> shown =
                    popup ? popup->FindNode("game_nickname", false) : Engine::PointerTo<UINode>();
                if (shown && nickname) {
                    shown->SetText(nickname->GetText());
                }
                // The row's button is left showing, so the rows must be refilled before the next
                // step or the same friend is found again.
                return true;
            }
        }
    }
    // Reached when no row qualifies, the run was switched off, the key is malformed or the send
    // failed. Each of these ends the whole run, not just this step.
    fameOverflowAccepted = 0;
    autoSendRunning = 0;
    if (popup) {
        Action::CloseUIFile(popup);
    }
    return false;
}

} // namespace Game
