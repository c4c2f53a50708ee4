/*
 * Runs the guild lists from one class, with listMode deciding which rows are filled and which
 * scroll bar is used. UpdateContent takes the mode from the owner node's name, refills the list
 * and selects the first row; loading does the same after adopting rows already in the layout. A
 * tap moves selectedIndex, from which GetSelectedGuildName later reads the row's text. The row
 * helpers copy the row layout and keep m_items in step with the node's children.
 */
#include "Game/screens/UIGuildScrollView.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

struct GuildListModeRow {
    const char* nodeName;
    int32_t mode;
};

constexpr GuildListModeRow kGuildListModeRows[] = {
    {"guild_scroll_invite", UIGuildScrollView::kModeInvite},
    {"guild_scroll_search", UIGuildScrollView::kModeSearch},
    {"guild_scroll_memberlist", UIGuildScrollView::kModeMemberList},
    {"guild_scroll_memberrequest", UIGuildScrollView::kModeMemberRequest},
    {"guild_scroll_visit", UIGuildScrollView::kModeVisit},
    {"guild_scroll_attendance", UIGuildScrollView::kModeAttendance},
    {"guild_scroll_siege", UIGuildScrollView::kModeSiege},
    {"guild_scroll_skill", UIGuildScrollView::kModeSkill},
};

} // namespace

UIGuildScrollView::~UIGuildScrollView() = default;

const char* UIGuildScrollView::GetTypeName() const {
    return "UIGuildScrollView";
}

Engine::WeakPointerTo<UIView> UIGuildScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIGuildScrollView>(this);
}

// CopyRaw makes the view, and OnCopied then lets the new one finish its own setup.
Engine::PointerTo<UIView> UIGuildScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIGuildScrollView::CopyRaw() const {
    return Engine::PointerTo<UIGuildScrollView>(const_cast<UIGuildScrollView*>(this)).CopyRaw();
}

void UIGuildScrollView::Reset() {
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIGuildScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // Must run before UpdateContent: it adopts rows only while the item list is empty, and the
    // selection set there depends on the row count.
    AdoptLaidOutRows();
    UpdateContent();
}

// The mode comes first, since Refresh chooses its fill by it. The selection comes last: 0 when
// there are rows, -1 for an empty list.
void UIGuildScrollView::UpdateContent() {
    InitFromNodeName();
    Refresh(true);
    selectedIndex = m_items.count != 0 ? 0 : -1;
}

void UIGuildScrollView::OnUINodeUnloaded() {
    // A subclass with its own type name doesn't trigger the pending popups.
    if (std::strcmp(GetTypeName(), "UIGuildScrollView") != 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.ShowPendingQuestClearPopupIfAny();
    manager.ShowPendingAttendancePopup();
}

void UIGuildScrollView::InitFromNodeName() {
    // Each UpdateContent passes through here, so an option given to SetArrangeOption lasts only if
    // the list is then refilled with Refresh instead.
    arrangeOption = 0;
    if (UINode* node = GetOwner().Get()) {
        for (const GuildListModeRow& row : kGuildListModeRows) {
            if (node->GetName() == row.nodeName) {
                listMode = row.mode;
                break;
            }
        }
    }
    // Has to follow the name match, because GetScrollBarName depends on listMode; earlier, it
    // would look for the previous mode's bar.
    FindScrollBar();
    HideScrollBar();
}

// A mode without a case, such as kModeNone, fills nothing and keeps the present rows, but reset
// still scrolls to the top.
void UIGuildScrollView::Refresh(bool reset) {
    switch (listMode) {
    case kModeInvite:
        FillRequestedGuilds();
        break;
    case kModeSearch:
        FillSearchedGuilds();
        break;
    case kModeMemberList:
    case kModeMemberRequest:
        // The mode value doubles as the kind: 3 for the member list, 4 for the requests.
        FillMembers(listMode);
        break;
    case kModeVisit:
        FillVisitedGuildMembers();
        break;
    case kModeAttendance:
        FillAttendance();
        break;
    case kModeSiege:
        FillSiegeMembers();
        break;
    case kModeSkill:
        FillGuildSkillTree();
        break;
    default:
        break;
    }
    if (reset) {
        ScrollToTop();
    }
}

const char* UIGuildScrollView::GetScrollBarName() const {
    switch (listMode) {
    case kModeSearch:
        return "hide_scroll_guild_list_2";
    case kModeSkill:
        return "hide_scroll_guild_list_3";
    default:
        return "hide_scroll_guild_list_1";
    }
}

// A tap that hits no row clears the selection and hands back the base's result; a hit always
// counts as handled.
bool UIGuildScrollView::OnListTap(float x, float y, bool baseResult) {
    selectedIndex = FindRowAt(x, y);
    return selectedIndex >= 0 ? true : baseResult;
}

// Each step may come up empty, the row or its name node, and the result is then an empty string
// rather than a failure.
std::basic_string<unsigned int> UIGuildScrollView::GetSelectedGuildName() {
    if (selectedIndex < 0) {
        return {};
    }
    Engine::PointerTo<UINode> row = GetRow(selectedIndex);
    Engine::PointerTo<UINode> name = row ? row->FindNode("guildname", false) : Engine::PointerTo<UINode>();
    return name ? name->GetText() : std::basic_string<unsigned int>();
}

bool UIGuildScrollView::HasRowLayout() const {
    const UIFileReference* reference = m_itemTemplate.Get();
    return reference != nullptr && reference->GetRootNode();
}

// A caller that passes false for contents gets the copy without its views updated. The result is
// empty when there is no row layout, which AppendRow accepts and ignores.
Engine::PointerTo<UINode> UIGuildScrollView::CopyRowLayout(bool contents) const {
    const UIFileReference* reference = m_itemTemplate.Get();
    if (reference == nullptr || !reference->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> row = reference->GetRootNode().Copy();
    if (contents && row) {
        row->UpdateViewContents();
    }
    return row;
}

void UIGuildScrollView::AppendRow(const Engine::PointerTo<UINode>& row) {
    UINode* node = GetOwner().Get();
    if (node == nullptr || !row) {
        return;
    }
    // The index returned by AddChild is stored with the row, so the m_items entry can refer to its
    // place among the node's children.
    const int index = node->AddChild(row, true);
    m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
}

void UIGuildScrollView::AdoptLaidOutRows() {
    UINode* node = GetOwner().Get();
    // Adopts only when there is no layout to copy rows from and no rows are listed yet, so a
    // second load can't enter the same children twice.
    if (node == nullptr || HasRowLayout() || m_items.count != 0) {
        return;
    }
    UINode::ChildList& children = node->GetChildren();
    // Index 0 marks the end of the child list. The children stay where they are and are only
    // entered in m_items, in layout order, which becomes the row order.
    for (int index = children.head; index != 0; index = children.Next(index)) {
        const Engine::PointerTo<UINode>& child = children.Item(index);
        if (child) {
            m_items.InsertTail(Engine::IndexTo<UINode>(child, index));
        }
    }
}

} // namespace Game
