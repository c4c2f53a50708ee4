// The enchant material list's rows: which items may feed the base, their buttons and the material marks.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr int kEnchantListAccessoryType = 4;
constexpr int kEnchantListMinAccessoryGrade = 4;
constexpr int kEnchantListMaxEnchantLevel = 5;
constexpr int kEnchantListEvolutionGrade = 6;
// Enchant materials feed only bases above this grade.
constexpr int kEnchantListMaterialMinBaseGrade = 6;

// Splits item types into two groups that never feed each other. Type 8 is outside this group, so
// it goes with types such as 1 to 4, while type 9 is inside it.
bool EnchantListGemLike(int type) {
    return type == 5 || type == 6 || type == 7 || type == 9;
}

// The node flag means hidden, hence the inversion. An empty pointer is ignored, so callers can
// pass a FindNode result without checking it.
void EnchantListShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (UINode* object = node.Get()) {
        object->SetFlag(UINode::kFlagHidden, !shown);
    }
}

const GPMDBItemTemplate* EnchantListBaseTemplate() {
    return GPMDBManager::GetInstance().FindItemTemplate(
        static_cast<uint32_t>(GameManager::GetInstance().GetEnchantItemTemplateId()));
}

GPInventory* EnchantListInventory() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetInventory() : nullptr;
}

// Leaves one of the three buttons visible. Level 4 shows enchant; level 5 with a grade 6 template
// shows evolution; level 5 with a grade 5 template shows upgrade. The row must not be empty, as it
// is dereferenced at once.
void EnchantListSetButtons(const Engine::PointerTo<UINode>& row, const GPItem& item) {
    const Engine::PointerTo<UINode> enchant = row->FindNode("btn_item_enchant", true);
    const Engine::PointerTo<UINode> upgrade = row->FindNode("btn_item_upgrade", true);
    // A row lacking either of these two buttons keeps its laid-out state, evolution button
    // included.
    if (!enchant || !upgrade) {
        return;
    }
    const Engine::PointerTo<UINode> evolution = row->FindNode("btn_evolution_upgrade", true);
    if (item.GetLevel() < kEnchantListMaxEnchantLevel) {
        EnchantListShow(enchant, true);
        EnchantListShow(upgrade, false);
        EnchantListShow(evolution, false);
        return;
    }
    EnchantListShow(enchant, false);
    // An item without a template has no grade: it takes the plain upgrade.
    const GPMDBItemTemplate* own = GPMDBManager::GetInstance().FindItemTemplate(item.GetTemplateID());
    // Requiring the evolution node here makes a layout without that button fall back to upgrade,
    // so a level 5 item still gets a button.
    const bool evolves = evolution && own != nullptr && own->GetGrade() == kEnchantListEvolutionGrade;
    EnchantListShow(upgrade, !evolves);
    EnchantListShow(evolution, evolves);
}

} // namespace

// Each test can only reject, and an item that passes them all is offered. With sort type 0, a base
// of type 1 and grade 5 takes an unequipped item of type 2, but refuses one of type 4 (accessory),
// 5 (other group) or 8 (base grade too low).
bool UIEnchantItemScrollView::IsOffered(const GPItem* item, const GPMDBItemTemplate& base, uint64_t baseUid,
                                        int sortType) {
    if (item == nullptr || item->GetEquipSlot() != 0) {
        return false;
    }
    const int type = item->GetItemType();
    const int baseType = base.GetItemType();
    if (EnchantListGemLike(type) != EnchantListGemLike(baseType)) {
        return false;
    }
    if (baseType == kEnchantListAccessoryType) {
        if (type != kEnchantListAccessoryType) {
            return false;
        }
        // Accessory materials need grade 4 or more: grade 3 is refused. One whose template can't
        // be found has no grade to test and passes.
        const GPMDBItemTemplate* own = GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID());
        if (own != nullptr && own->GetGrade() < kEnchantListMinAccessoryGrade) {
            return false;
        }
    } else if (type == kEnchantListAccessoryType) {
        return false;
    }
    // Only 1 to 4 narrow the list to a single type; 0 or a value above 4 lets all types through.
    if (sortType >= 1 && sortType <= 4 && type != sortType) {
        return false;
    }
    // The base is in the same inventory, so without this test it would be listed as its own
    // material.
    if (item->GetUID() == baseUid) {
        return false;
    }
    // Types 8 and 9 need a base of grade 6 or higher; other types pass at any base grade. A type 9
    // item has also had to match a gem-like base above.
    return base.GetGrade() >= kEnchantListMaterialMinBaseGrade || (type != 8 && type != 9);
}

// Rows and rowItemUids are emptied together and refilled in step, so that index i means the same
// item in both. Without a base template there is nothing to compare items with, and the list stays
// empty.
void UIEnchantItemScrollView::Refresh() {
    RemoveRows();
    rowItemUids.clear();
    const GPMDBItemTemplate* base = EnchantListBaseTemplate();
    if (base == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint64_t baseUid = manager.GetEnchantItemUid();
    const int sortType = manager.GetEnchantItemTypeFilter();
    const Engine::PointerTo<UIHandler>& handler = manager.GetUIHandler();
    // Looked up once: finding the hero list walks the whole UI tree.
    const GCHero* selectedHero = manager.GetSelectedHero();
    if (const GPInventory* inventory = EnchantListInventory()) {
        for (int i = 0; i < inventory->GetItemCount(); ++i) {
            const GPItem* item = inventory->GetItem(i);
            if (!IsOffered(item, *base, baseUid, sortType)) {
                continue;
            }
            Engine::PointerTo<UINode> row = AppendRowCopy();
            // Without a row layout the row is a bare node: the list still counts and selects.
            if (!row) {
                row.Create();
                AppendRow(row);
            }
            row->UpdateViewContents();
            if (handler) {
                handler->FillItemInfo(row, static_cast<int>(item->GetTemplateID()), item->IsNew(),
                                      item->GetLevel(), selectedHero);
            }
            EnchantListSetButtons(row, *item);
            // Pushed once for each appended row, whichever way the row was made. A skipped or
            // extra push would make GetSelectedItem return a neighbour's item.
            rowItemUids.push_back(item->GetUID());
        }
    }
    const Engine::PointerTo<UINode> select = FindInScene("item_material_select");
    const Engine::PointerTo<UINode> cancel = FindInScene("item_material_cancel");
    const Engine::PointerTo<UINode> mark = FindInScene("material_select");
    // The three scene nodes change together or not at all. The state set is the one with nothing
    // picked: select shown, cancel and mark hidden.
    if (select && cancel && mark) {
        EnchantListShow(select, true);
        EnchantListShow(cancel, false);
        EnchantListShow(mark, false);
    }
    // Must follow the loop, because the selection and the thumb depend on the finished rows.
    FinishRebuild();
}

// Looks the item up by uid rather than by inventory position, so sorting the inventory after the
// rows were built doesn't change which item the selected row stands for.
GPItem* UIEnchantItemScrollView::GetSelectedItem() const {
    GPInventory* inventory = EnchantListInventory();
    if (inventory == nullptr || selectedIndex < 0 ||
        static_cast<size_t>(selectedIndex) >= rowItemUids.size()) {
        return nullptr;
    }
    return inventory->FindItem(rowItemUids[static_cast<size_t>(selectedIndex)]);
}

// With three rows, index 2 gives 3, while index 3 or -1 gives 0.
int UIEnchantItemScrollView::GetSelectedRowNumber() const {
    return selectedIndex >= 0 && selectedIndex < GetRowCount() ? selectedIndex + 1 : 0;
}

// Cancel button and mark go with the selected state, the select button against it. The row must
// not be empty.
void UIEnchantItemScrollView::SetRowMaterialState(const Engine::PointerTo<UINode>& row, bool selected) {
    EnchantListShow(row->FindNode("item_material_cancel", true), selected);
    EnchantListShow(row->FindNode("item_material_select", true), !selected);
    EnchantListShow(row->FindNode("material_select", true), selected);
}

// Rows are counted from 1 here, like the pick's entries. With entry 3, previousEntry 1, a selected
// pick and clearPrevious, row 1 is unmarked, row 3 is marked, and the loop ends there without
// visiting later rows.
void UIEnchantItemScrollView::UpdateMaterialMarks(bool clearPrevious) {
    const GameManager::ItemEnchantMaterialPick& pick = GameManager::GetInstance().itemEnchantMaterialPick;
    bool materialDone = false;
    // With nothing to clear this starts as done, so the scan can stop at the material row.
    bool previousDone = !clearPrevious;
    for (int k = 1; k <= GetRowCount() && !(materialDone && previousDone); ++k) {
        const Engine::PointerTo<UINode> row = GetRow(k - 1);
        if (!row || !row->FindNode("item_material_cancel", true) || !row->FindNode("material_select", true)) {
            continue;
        }
        // Tested first, so if the same row is both entry and previousEntry it takes the new state
        // and isn't cleared. When the pick is not selected, the previous row is left alone.
        if (k == pick.entry) {
            SetRowMaterialState(row, pick.selected);
            materialDone = true;
        } else if (clearPrevious && k == pick.previousEntry && pick.selected) {
            SetRowMaterialState(row, false);
            previousDone = true;
        }
    }
}

// Goes through all rows and doesn't read the pick, so it also clears marks that the pick no longer
// names.
void UIEnchantItemScrollView::ResetMaterialMarks() {
    for (int k = 0; k < GetRowCount(); ++k) {
        const Engine::PointerTo<UINode> row = GetRow(k);
        if (row && row->FindNode("item_material_cancel", true) && row->FindNode("material_select", true)) {
            SetRowMaterialState(row, false);
        }
    }
}

} // namespace Game
