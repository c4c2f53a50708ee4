/*
 * Builds a picker of guild marks, four cells to a row. Refresh asks the list base to build the
 * rows, and the overrides here supply the cell node names and fill each cell with its icon,
 * highlight and button action. The current pick is read from GameManager during each fill, so a
 * new pick shows after the next Refresh.
 */
#include "Game/screens/UIGuildMarkVerticalScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr const char* kGuildMarkCellNames[UIGuildMarkVerticalScrollView::kColumns] = {
    "guild_mark1", "guild_mark2", "guild_mark3", "guild_mark4"};
constexpr int kGuildMarkSheetSize = 8;

} // namespace

UIGuildMarkVerticalScrollView::~UIGuildMarkVerticalScrollView() = default;

const char* UIGuildMarkVerticalScrollView::GetTypeName() const {
    return "UIGuildMarkVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIGuildMarkVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIGuildMarkVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIGuildMarkVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIGuildMarkVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIGuildMarkVerticalScrollView>(const_cast<UIGuildMarkVerticalScrollView*>(this))
        .CopyRaw();
}

const char* UIGuildMarkVerticalScrollView::GetCellName(int column) const {
    // Columns run from 0 to 3; any other column gives null instead of reading past the table.
    return column >= 0 && column < kColumns ? kGuildMarkCellNames[column] : nullptr;
}

void UIGuildMarkVerticalScrollView::FillCell(const Engine::PointerTo<UINode>& cell, int mark) {
    const int picked = GameManager::GetInstance().GetSelectedGuildMark();
    if (Engine::PointerTo<UINode> node = cell->FindNode("guildmark", false)) {
        if (UIIcon* icon = dynamic_cast<UIIcon*>(node->GetView().Get())) {
            icon->SetIconSheet("ux/ux_icon_guildmark_", kGuildMarkSheetSize, kGuildMarkSheetSize);
            // Icon numbers are one above mark numbers: mark 0 takes icon 1.
            icon->SetIcon(mark + 1);
        }
    }
    if (Engine::PointerTo<UINode> node = cell->FindNode("img_guild_selection", false)) {
        // Set both ways, because a reused cell may still show the highlight of an earlier pick.
        node->SetFlag(UINode::kFlagHidden, mark != picked);
    }
    if (Engine::PointerTo<UINode> node = cell->FindNode("btn_guild_icon", false)) {
        node->SetActionName("Set guild icon target.");
        // The action carries the mark itself, not the icon number, to match what
        // GetSelectedGuildMark is compared with.
        node->SetActionText(Engine::IntToU32String(mark, 0));
    }
}

void UIGuildMarkVerticalScrollView::Refresh(bool reset) {
    // 48 marks in four columns make 12 full rows.
    BuildRows(kMarkCount);
    if (reset) {
        ScrollToTop();
    }
}

} // namespace Game
