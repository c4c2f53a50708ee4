/*
 * Ties the quest list to the life of its UI node: loading finds the scroll bar, fills the list and
 * selects a row, and unloading reports back through the game manager, a request and a UI refresh.
 * Resets clear the receivable count along with the base list state.
 */
#include "Game/screens/UIQuestScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

UIQuestScrollView::~UIQuestScrollView() = default;

const char* UIQuestScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UIQuestScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIQuestScrollView>(this);
}

Engine::PointerTo<UIView> UIQuestScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    // OnCopied runs only when CopyRaw gave a view.
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIQuestScrollView::CopyRaw() const {
    return Engine::PointerTo<UIQuestScrollView>(const_cast<UIQuestScrollView*>(this)).CopyRaw();
}

void UIQuestScrollView::ResetListState() {
    UIScrollBarListView::ResetListState();
    receivableCount = 0;
}

void UIQuestScrollView::Reset() {
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIQuestScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    FillList();
    // Selection has to follow the fill, because FillList removes the old rows and builds the ones
    // selected here.
    SelectIndex(0);
    HideScrollBar();
}

void UIQuestScrollView::OnUINodeUnloaded() {
    if (std::strcmp(GetTypeName(), kTypeName) != 0) {
        return;
    }
    GameManager::GetInstance().ShowPendingResultPopup();
    SendRequest2050();
    Action::UpdateUIViewContents(false);
}

} // namespace Game
