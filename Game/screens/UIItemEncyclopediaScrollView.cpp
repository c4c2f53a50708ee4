/*
 * Shows the item book as one page copied from the item template and placed in a scrolling list.
 * OnUINodeLoaded adds the page, lets FillPage match numbered nodes with the collection table,
 * writes the total and then sets the scroll position. FillPage searches from the scene's UI root,
 * so the page has to hang under its node before it runs. Scrolling works in two steps:
 * SetScrollOffset places the items, and ClampScrollY measures them and returns the correction to
 * add.
 */
#include "Game/screens/UIItemEncyclopediaScrollView.h"

#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIHost.h"
#include "engine/ui/UINode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Game {

namespace {

// Pads the number with zeros to the digit count: "item_zone", 3 and 2 give "item_zone03", and an
// empty prefix with 7 and 3 gives "007". The result is cut at 31 characters.
std::string ItemBookNumbered(const char* prefix, int number, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, number);
    return text;
}

// One value on each line, with no break after the last; an empty list gives empty text.
std::string ItemBookLines(const std::vector<uint32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            text += "\r\n";
        }
        text += std::to_string(values[i]);
    }
    return text;
}

// The detail command and its parameter lines, by the item's type and zone.
void ItemBookSetAction(UINode& button, const GPMDBItemTemplate& item,
                       const GPMDBItemCollectionTemplate& entry, int zone) {
    const uint32_t id = entry.GetID();
    const int type = item.GetItemType();
    std::string command;
    std::vector<uint32_t> lines;
    // This grouping is not the one of the inventory's IsJewelKind: type 9 counts as a jewel there
    // but opens the accessory detail here.
    if (type == 5 || type == 6 || type == 7) {
        command = "Show gem detail.";
        lines = {id, entry.GetValue1(), entry.GetValue2(), entry.GetValue3()};
    } else if (type == 4 || type == 8 || type == 9) {
        command = "Show accessory detail.";
        lines = {id};
    } else {
        command = "Show item detail.";
        // The fourth line is written in each zone, as the id in zones 7 and 14 and as 0 elsewhere,
        // so the command keeps the same number of lines.
        lines = {entry.GetValue1(), entry.GetValue2(), entry.GetValue3(), zone == 7 || zone == 14 ? id : 0u};
    }
    button.SetActionName(command);
    button.SetActionText(Engine::StringToU32String(ItemBookLines(lines)));
}

} // namespace

UIItemEncyclopediaScrollView::~UIItemEncyclopediaScrollView() {
    UIScrollView::Reset();
}

const char* UIItemEncyclopediaScrollView::GetTypeName() const {
    return "UIItemEncyclopediaScrollView";
}

Engine::WeakPointerTo<UIView> UIItemEncyclopediaScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIItemEncyclopediaScrollView>(this);
}

Engine::PointerTo<UIView> UIItemEncyclopediaScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIItemEncyclopediaScrollView::CopyRaw() const {
    return Engine::PointerTo<UIItemEncyclopediaScrollView>(const_cast<UIItemEncyclopediaScrollView*>(this))
        .CopyRaw();
}

void UIItemEncyclopediaScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    UINode* node = OwnerOrReport("UIItemEncyclopediaScrollView::OnUINodeLoaded");
    UIFileReference* reference = m_itemTemplate.Get();
    if (node == nullptr || reference == nullptr || !reference->GetRootNode()) {
        return;
    }
    // A second reference to the owner, kept to the end of the method, since node is only a raw
    // pointer.
    Engine::PointerTo<UINode> hold(GetOwner());
    // The template's root is copied, so filling the page leaves the template itself unchanged.
    Engine::PointerTo<UINode> page = reference->GetRootNode().Copy();
    const int index = node->AddChild(page, true);
    m_items.InsertTail(Engine::IndexTo<UINode>(page, index));
    if (node->HasFlag(UINode::kFlagContent)) {
        if (UIHost* host = UIHost::GetHost()) {
            host->OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
        }
    }

    Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    if (scene && scene->GetUIRoot()) {
        UINode& root = *scene->GetUIRoot();
        const int count = FillPage(root);
        if (Engine::PointerTo<UINode> total = root.FindNode("all_item_num", true)) {
            total->SetText(Engine::IntToU32String(count, 0));
        }
    }
    page->InvalidateTransform(false, true);

    // The page has to be placed before it can be measured, so it first goes to -10. ClampScrollY
    // then reads the resulting rectangles, and its correction is added to that offset: a
    // correction of 10 would end at 0.
    SetScrollOffset(false, true, 0, -10);
    SetScrollOffset(false, true, 0, m_scrollOffsetY + ClampScrollY());
}

int UIItemEncyclopediaScrollView::FillPage(UINode& root) {
    const GCItemCollectionTable& table = GCItemCollectionTable::GetInstance();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    int count = 0;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        Engine::PointerTo<UINode> panel = root.FindNode(ItemBookNumbered("item_zone", zone, 2), true);
        if (!panel) {
            continue;
        }
        panel->UpdateViewContents();
        // A panel can hold the titles of all zones; only its own stays visible, so zone 3 shows
        // "txt_zone03" and hides the others.
        for (int title = 1; title <= kZoneCount; ++title) {
            if (Engine::PointerTo<UINode> node =
                    panel->FindNode(ItemBookNumbered("txt_zone", title, 2), true)) {
                node->SetFlag(UINode::kFlagHidden, title != zone);
            }
        }
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            Engine::PointerTo<UINode> slotNode = panel->FindNode(ItemBookNumbered("", slot, 3), true);
            // Node names count from 1 but the table from 0: slot "012" of zone 3 is entry (2, 11).
            const GPMDBItemCollectionTemplate* entry = table.GetEntry(zone - 1, slot - 1);
            if (!slotNode || entry == nullptr) {
                continue;
            }
            const GPMDBItemTemplate* item = mdb.FindItemTemplate(entry->GetID());
            // An entry whose item has no template is not counted, and its slot keeps the
            // visibility it had.
            if (item != nullptr) {
                // A slot with another kind of view gets no icon or grade, but it is still shown
                // and counted.
                if (auto* icon = dynamic_cast<UIItemIcon*>(slotNode->GetView().Get())) {
                    icon->SetIcon(item->GetIconID());
                    icon->SetGrade(item->GetGrade());
                }
                slotNode->SetFlag(UINode::kFlagHidden, false);
                ++count;
            }
            Engine::PointerTo<UINode> button = slotNode->FindNode("btn_itembook", true);
            if (button && item != nullptr) {
                ItemBookSetAction(*button, *item, *entry, zone);
            }
        }
    }
    return count;
}

void UIItemEncyclopediaScrollView::OnUINodeUnloaded() {
    Action::UpdateUIViewContents(false);
}

// The list scrolls vertically only, so a call without a y value changes nothing and x is ignored.
void UIItemEncyclopediaScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    if (!hasY) {
        return;
    }
    m_scrollOffsetY = y;
    int i = 0;
    // Index 0 ends the list. An item that is gone still advances i, so those after it keep their
    // places.
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* item = m_items.Item(index).Get();
        if (item == nullptr) {
            continue;
        }
        UIRect rect = item->GetRect();
        // Positions fall from item to item, as y grows upwards. With y at -10, an item height of
        // 100 and a rectangle 80 high, the first item lands at 30 and the second at -70.
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height * 0.5f;
        PlaceItem(*item, rect);
    }
}

void UIItemEncyclopediaScrollView::PlaceItem(UINode& item, const UIRect& rect) {
    item.SetRect(rect);
}

// Returns the distance to move the items, not a new offset; 0 means they may stay, or that there
// is nothing to measure.
float UIItemEncyclopediaScrollView::ClampScrollY() {
    UINode* node = GetOwner().Get();
    if (m_items.count == 0 || node == nullptr) {
        return 0;
    }
    UINode* head = m_items.Item(m_items.head).Get();
    UINode* tail = m_items.Item(m_items.tail).Get();
    if (head == nullptr || tail == nullptr) {
        return 0;
    }
    const UIRect v = node->GetScreenRectUnscaled();
    const UIRect f = head->GetScreenRectUnscaled();
    const UIRect l = tail->GetScreenRectUnscaled();
    // The head's height stands for all items, so they are taken to be equally high.
    const float total = f.height * static_cast<float>(m_items.count);
    float c = 0;
    // Content taller than the view must not end above its bottom edge. With a view at y 100 and
    // height 100, and one item at y 320 and height 300, the item ends at 20 and the view at 0, so
    // the correction is -20.
    if (total > v.height && l.y - l.height > v.y - v.height) {
        c = (v.y - v.height) - (l.y - l.height);
    }
    // Tested last so that it overrides the rule above: content that fits, or whose top is at or
    // below the view's top, is aligned with the top. A first item at 90 under a view at 100 moves
    // by 10.
    if (f.y <= v.y || total <= v.height) {
        c = v.y - f.y;
    }
    return c;
}

} // namespace Game
