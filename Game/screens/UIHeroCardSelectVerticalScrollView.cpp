/*
 * Lists the heroes of the GameManager's current select box as cards and marks the chosen one.
 * Refresh collects the hero template ids into m_entryHeroes, has the rows built and fills the
 * "select_deck" preview. FillCell draws one card from those ids, and they are valid only until
 * Refresh ends. The choice itself lives in the GameManager, so the cards and the preview follow
 * the same value.
 */
#include "Game/screens/UIHeroCardSelectVerticalScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <list>
#include <string>

namespace Game {

namespace {
// In column order, left index first; GetCellName checks the column against kColumns, so the array
// must hold at least that many names.
constexpr const char* kHeroSelectCellNames[] = {"card_1", "card_2", "card_3", "card_4"};
} // namespace

UIHeroCardSelectVerticalScrollView::~UIHeroCardSelectVerticalScrollView() = default;

const char* UIHeroCardSelectVerticalScrollView::GetTypeName() const {
    return "UIHeroCardSelectVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardSelectVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardSelectVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardSelectVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardSelectVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardSelectVerticalScrollView>(
               const_cast<UIHeroCardSelectVerticalScrollView*>(this))
        .CopyRaw();
}

const char* UIHeroCardSelectVerticalScrollView::GetCellName(int column) const {
    return column >= 0 && column < kColumns ? kHeroSelectCellNames[column] : nullptr;
}

void UIHeroCardSelectVerticalScrollView::Refresh(bool reset) {
    GameManager& manager = GameManager::GetInstance();
    std::list<const GPMDBSelectBox*> entries;
    GPMDBManager::GetInstance().GetSelectBoxEntries(static_cast<uint32_t>(manager.GetSelectBoxId()),
                                                    &entries);
    if (entries.empty()) {
        return;
    }
    m_entryHeroes.clear();
    for (const GPMDBSelectBox* entry : entries) {
        // A null entry is kept as id 0 rather than skipped, so positions in m_entryHeroes still
        // match the box's entries.
        m_entryHeroes.push_back(entry != nullptr ? entry->GetHeroTemplateID() : 0u);
    }
    // The ids must be complete before this call, as both the row count and the cell contents come
    // from them.
    BuildRows(static_cast<int>(m_entryHeroes.size()));
    if (const Engine::PointerTo<UINode> preview =
            ManagerViews::Find(ManagerViews::SceneRoot(), "select_deck")) {
        manager.FillHeroCard(preview, GPMDBManager::GetInstance().FindHeroTemplate(
                                          static_cast<uint32_t>(manager.GetSelectBoxChoice())));
    }
    if (reset) {
        ScrollToTop();
    }
    // From here on FillCell finds each entry out of range and leaves its cell unchanged until the
    // next Refresh.
    m_entryHeroes.clear();
}

void UIHeroCardSelectVerticalScrollView::FillCell(const Engine::PointerTo<UINode>& cell, int entry) {
    if (entry < 0 || entry >= static_cast<int>(m_entryHeroes.size())) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t heroId = m_entryHeroes[static_cast<size_t>(entry)];
    manager.FillHeroCard(cell, GPMDBManager::GetInstance().FindHeroTemplate(heroId));
    const Engine::PointerTo<UINode> frame = cell->FindNode("card_select", true);
    const Engine::PointerTo<UINode> check = cell->FindNode("check", true);
    const Engine::PointerTo<UINode> button = cell->FindNode("btn_card", true);
    // The card's hero is already drawn at this point; a layout lacking one of the three nodes only
    // goes without the pick state and the button action.
    if (!frame || !check || !button) {
        return;
    }
    // With choice 7, the cell of hero 7 shows its frame and check and its button unselects; the
    // other cells hide both and their buttons select.
    const bool picked = heroId == static_cast<uint32_t>(manager.GetSelectBoxChoice());
    frame->SetFlag(UINode::kFlagHidden, !picked);
    check->SetFlag(UINode::kFlagHidden, !picked);
    button->SetActionName(picked ? kUnselectAction : kSelectAction);
    // The action text carries the hero id, so the button's action names the hero it concerns.
    button->SetActionText(Engine::IntToU32String(static_cast<int>(heroId), 0));
}

} // namespace Game
