/*
 * Keeps a mail list in step with the user's mail box while the list is open. Loading the node
 * fills the rows and selects the first, and Update rebuilds them once a listed mail has expired.
 * Each row's mail id and box index sit in two parallel lists, rowMailIds and rowMailIndices,
 * through which a selected row is traced back to its mail even after the box has changed. The
 * receive-all button is a separate scene node found by name, with visibility and enabled state set
 * by different methods.
 */
#include "Game/screens/UIPostScrollView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMail.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

#include <algorithm>

namespace Game {

UIPostScrollView::UIPostScrollView() : senderMarker(Engine::UTF8ToU32String("@")) {}

UIPostScrollView::~UIPostScrollView() = default;

const char* UIPostScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UIPostScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIPostScrollView>(this);
}

Engine::PointerTo<UIView> UIPostScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIPostScrollView::CopyRaw() const {
    return Engine::PointerTo<UIPostScrollView>(const_cast<UIPostScrollView*>(this)).CopyRaw();
}

void UIPostScrollView::Reset() {
    // The list's own state is cleared before the base class resets the rest.
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIPostScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    // The rows must exist before the first one can be selected.
    FillMailList();
    SelectEntry(0);
    HideScrollBar();
}

void UIPostScrollView::OnUINodeUnloaded() {
    // Closing the list sends this request and then lets the waiting popups show, the result popup
    // ahead of the attendance one.
    GameNetClient::GetInstance().SendRequest2503();
    GameManager& manager = GameManager::GetInstance();
    manager.ShowPendingResultPopup();
    manager.ShowPendingAttendancePopup();
    Action::UpdateUIViewContents(false);
}

void UIPostScrollView::Update(double dt, double time) {
    UIScrollBarListView::Update(dt, time);
    CheckExpiredMails();
}

int64_t UIPostScrollView::SecondsLeft(const GPMail& mail, uint32_t now) {
    // The expiry is the answer's seconds left plus the clock at receipt; the difference is read signed so a
    // clock that passed it reads as expired.
    return static_cast<int32_t>(mail.GetOrderValue() - now);
}

void UIPostScrollView::CheckExpiredMails() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // With no rows there is nothing to drop, so the box is not scanned.
    if (user == nullptr || rowMailIds.empty()) {
        return;
    }
    const GPMailBox& box = *user->GetMailBox();
    const uint32_t now = GCClientManager::GetInstance().GetTimeSec();
    for (int i = 0; i < box.GetMailCount(); ++i) {
        const GPMail* mail = box.GetMail(i);
        // A mail with exactly 0 seconds left still counts as valid; it expires one second later.
        if (mail == nullptr || SecondsLeft(*mail, now) >= 0) {
            continue;
        }
        // Only a mail that still has a row changes the list: the rebuild drops its row, so an expired
        // mail costs one rebuild, not one per frame.
        if (std::find(rowMailIds.begin(), rowMailIds.end(), mail->GetMailID()) != rowMailIds.end()) {
            FillMailList();
            // The fill has just changed the row lists this scan relies on, so it stops. Another
            // expired mail that still has a row is picked up by the next Update.
            return;
        }
    }
}

// The result is the mail's box index plus one, so index 4 gives 5 and 0 is free to mean that no
// mail is selected.
int UIPostScrollView::GetSelectedEntryNumber() const {
    if (selectedIndex < 0 || selectedIndex >= GetRowCount() ||
        static_cast<size_t>(selectedIndex) >= rowMailIndices.size()) {
        return 0;
    }
    const size_t row = static_cast<size_t>(selectedIndex);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return 0;
    }
    // The box may have changed since the fill (a received mail removed): the row's mail is then found by
    // its id, and a mail no longer held names nothing.
    const GPMailBox& box = *user->GetMailBox();
    // The remembered index is tried first and trusted only if the id there still matches;
    // otherwise the whole box is searched.
    const GPMail* kept = box.GetMail(rowMailIndices[row]);
    if (kept != nullptr && kept->GetMailID() == rowMailIds[row]) {
        return rowMailIndices[row] + 1;
    }
    for (int i = 0; i < box.GetMailCount(); ++i) {
        if (box.GetMail(i)->GetMailID() == rowMailIds[row]) {
            return i + 1;
        }
    }
    return 0;
}

void UIPostScrollView::UpdateReceiveAllButton() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const GPMailBox& box = *user->GetMailBox();
    bool any = false;
    for (int i = 0; i < box.GetMailCount() && !any; ++i) {
        const GPMail* mail = box.GetMail(i);
        // One mail with a reward is enough, and the loop condition ends the scan there.
        any = mail != nullptr && mail->HasReward() != 0;
    }
    Engine::PointerTo<UINode> button = FindInScene(kReceiveAllName);
    if (!button || !button->GetView()) {
        return;
    }
    // On the kNoReceiveAllTab tab the button stays hidden even when rewards are waiting.
    const bool shown = any && GameManager::GetInstance().GetMailTab() != kNoReceiveAllTab;
    button->SetFlag(UINode::kFlagHidden, !shown);
}

// Changes only the press effect and the disabled flag; whether the button is visible is left to
// UpdateReceiveAllButton. Nothing happens if the node is absent or its view is not a UIButton.
void UIPostScrollView::SetReceiveAllEnabled(bool enabled) {
    Engine::PointerTo<UINode> node = FindInScene(kReceiveAllName);
    UIButton* button = node ? dynamic_cast<UIButton*>(node->GetView().Get()) : nullptr;
    if (button == nullptr) {
        return;
    }
    button->SetPressEffect(enabled);
    node->SetFlag(UINode::kFlagDisabled, !enabled);
}

} // namespace Game
