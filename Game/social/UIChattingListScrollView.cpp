/*
 * A scrolling chat list that fills itself with sample rows copied from its item template. Loading
 * the node fills the rows and selects the first; a tap selects the row under it. SelectEntry is
 * the common path for each selection and keeps the row's frame and the two scene buttons in step
 * with it.
 */
#include "Game/social/UIChattingListScrollView.h"

#include "Game/screens/UIHeroIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

constexpr int kChattingListSampleIcon = 1;
constexpr int kChattingListSampleLevel = 30;

void ChattingListShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// The sample values of one row; a node without the view its value needs keeps what the layout shows.
void ChattingListFillRow(UINode& row) {
    // The view's type is tested before the value is set. The lookups do not search below the row's
    // direct level, as the false argument asks.
    if (const Engine::PointerTo<UINode> icon = row.FindNode("icon_chatting_list_hero", false)) {
        if (auto* hero = dynamic_cast<UIHeroIcon*>(icon->GetView().Get())) {
            hero->SetIcon(kChattingListSampleIcon);
        }
    }
    if (const Engine::PointerTo<UINode> level = row.FindNode("txt_chatting_list_level", false)) {
        if (auto* text = dynamic_cast<UITextbox*>(level->GetView().Get())) {
            text->SetNumber(kChattingListSampleLevel);
        }
    }
    if (const Engine::PointerTo<UINode> id = row.FindNode("txt_chatting_list_id", false)) {
        id->SetText(Engine::UTF8ToU32String("ID"));
    }
    if (const Engine::PointerTo<UINode> message = row.FindNode("txt_chatting_list_msg", false)) {
        message->SetText(Engine::UTF8ToU32String("MSG"));
    }
}

} // namespace

UIChattingListScrollView::~UIChattingListScrollView() = default;

const char* UIChattingListScrollView::GetTypeName() const {
    return "UIChattingListScrollView";
}

Engine::WeakPointerTo<UIView> UIChattingListScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIChattingListScrollView>(this);
}

// The hook runs on the finished raw copy, and only if there is one. CopyRaw alone leaves it out.
Engine::PointerTo<UIView> UIChattingListScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

// The const_cast is needed because the pointer type is built from a non-const pointer, while this
// method is const.
Engine::PointerTo<UIView> UIChattingListScrollView::CopyRaw() const {
    return Engine::PointerTo<UIChattingListScrollView>(const_cast<UIChattingListScrollView*>(this)).CopyRaw();
}

// The list's own state is cleared before the base class resets the rest.
void UIChattingListScrollView::Reset() {
    ResetListState();
    UIScrollBarListView::Reset();
}

// The rows must exist before SelectEntry(0), which looks up the row to show its frame.
void UIChattingListScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FillEntries();
    SelectEntry(0);
}

// Rebuilds the rows while keeping the selection and the scroll position. The old rows go first, so
// repeated calls do not pile rows up; without an owner or a template root the list stays empty.
void UIChattingListScrollView::FillEntries() {
    RemoveRows();
    const UIFileReference* layout = m_itemTemplate.Get();
    if (GetOwner() && layout != nullptr && layout->GetRootNode()) {
        for (int i = 0; i < kSampleRows; ++i) {
            // Each row is its own copy of the template root, so the values written to it do not
            // touch the template.
            Engine::PointerTo<UINode> row = layout->GetRootNode().Copy();
            row->UpdateViewContents();
            ChattingListFillRow(*row);
            AppendRow(row);
        }
    }
    // With nothing selected there is no place to keep, so the list goes back to its top.
    if (selectedIndex == -1) {
        ScrollToTop(true);
        return;
    }
    // The new rows come from the template, so the selection has to be applied again for the frame
    // to show.
    SelectEntry(selectedIndex);
    SetScrollOffset(false, true, 0, m_scrollOffsetY);
    // The old offset is restored first and then corrected, because ClampScrollY returns an amount
    // to add and not a position. If it returns 0 the offset stays.
    const float clamp = ClampScrollY();
    SetScrollOffset(false, true, 0, m_scrollOffsetY + clamp);
}

// The frame and the buttons follow selectedIndex as it stands after SelectIndex, not the argument.
// At -1 no frame is shown and both buttons are hidden.
void UIChattingListScrollView::SelectEntry(int index) {
    SelectIndex(index);
    const Engine::PointerTo<UINode> sell = FindInScene("btn_sell");
    const Engine::PointerTo<UINode> equip = FindInScene("btn_equip");
    const bool selected = selectedIndex != -1;
    if (selected) {
        if (const Engine::PointerTo<UINode> row = GetRow(selectedIndex)) {
            ChattingListShow(row->FindNode(kSelectionFrameName, false), true);
        }
    }
    ChattingListShow(sell, selected);
    ChattingListShow(equip, selected);
}

// A tap on a row returns true whatever the base result was. A tap beside the rows still goes
// through SelectEntry with the negative index and then returns baseResult.
bool UIChattingListScrollView::OnListTap(float x, float y, bool baseResult) {
    const int row = FindRowAt(x, y);
    SelectEntry(row);
    return row >= 0 ? true : baseResult;
}

} // namespace Game
