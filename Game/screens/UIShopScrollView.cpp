/*
 * Runs a sideways-scrolling shop list: loading the node picks a tab from its name or the tutorial,
 * Fill hands over to that tab's own fill, and a tap leads to the purchase check. The selection is
 * kept as an index into m_items, with 0 for none, and is turned first into a position and then
 * into a cash item template by counting the templates listed in the tab. Entries must therefore
 * stand in the order of the template list, except in tab 8, where m_positionMap translates the
 * position.
 */
#include "Game/screens/UIShopScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIScrollBarListView.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace Game {

namespace {

constexpr uint32_t kShopTutorialStep = 17;

// The tab of a list node's name; 0 for a name of no tab.
int32_t ShopTabOfNodeName(const std::string& name) {
    // There is no 9 here, nor in Fill. Names are compared whole, so the name for tab 10 is not
    // taken for tab 1.
    static constexpr int32_t kShopNamedTabs[] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    for (const int32_t tab : kShopNamedTabs) {
        if (name == "scrollview_display_" + std::to_string(tab)) {
            return tab;
        }
    }
    return 0;
}

} // namespace

// The two slot lists share no number and together cover 0 to 10, so a slot moved to one has to
// leave the other.
UIShopScrollView::UIShopScrollView() : m_tab6Slots{0, 1, 2, 5, 6, 7, 8}, m_tab7Slots{3, 4, 9, 10} {
    ResetShopState();
}

UIShopScrollView::~UIShopScrollView() {
    ResetShopState();
}

const char* UIShopScrollView::GetTypeName() const {
    return "UIShopScrollView";
}

Engine::WeakPointerTo<UIView> UIShopScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIShopScrollView>(this);
}

Engine::PointerTo<UIView> UIShopScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        // This call is what sets Copy apart from CopyRaw, which returns the copy without it.
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIShopScrollView::CopyRaw() const {
    return Engine::PointerTo<UIShopScrollView>(const_cast<UIShopScrollView*>(this)).CopyRaw();
}

void UIShopScrollView::ResetShopState() {
    m_firstFill = false;
    m_tapCandidate = false;
    m_tapTolerance = 0;
    m_selectedEntry = 0;
    // Tab 0 has no fill, so Fill does nothing until a tab is chosen on loading.
    m_tab = 0;
}

void UIShopScrollView::Reset() {
    ResetShopState();
    UIScrollView::Reset();
}

void UIShopScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
}

void UIShopScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    GameManager& manager = GameManager::GetInstance();
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    Tutorial& tutorial = manager.GetTutorial();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Starts the tutorial step only for a known user whose flag for it is still 0, and not when
    // that step is already running.
    if (tutorial.GetStep() != kShopTutorialStep && user != nullptr &&
        user->GetTutorialFlag(static_cast<int>(kShopTutorialStep)) == 0) {
        tutorial.Start(kShopTutorialStep, 0);
        tutorial.SetSubStep(1);
    }
    // A name that belongs to no tab leaves m_tab as it was.
    if (const int32_t named = ShopTabOfNodeName(node->GetName())) {
        m_tab = named;
    }
    // The step is read again after the possible start above. The tutorial overrides the tab from
    // the name, so this has to stand between the name lookup and Fill.
    if (tutorial.GetStep() == kShopTutorialStep) {
        m_tab = 1;
        if (tutorial.GetSubStep() <= 1) {
            tutorial.Process(Tutorial::kNoStep, 0);
        }
    }
    Fill();
    if (m_items.count != 0) {
        SetScrollOffset(true, false, 0, 0);
        SetScrollOffset(true, false, 0, 0);
    }
}

void UIShopScrollView::OnUINodeUnloaded() {
    GameManager& manager = GameManager::GetInstance();
    manager.ShowPendingQuestClearPopup();
    manager.ShowPendingAttendancePopup();
}

void UIShopScrollView::UpdateContent() {
    // Taken before Fill and put back after it, so a refresh keeps the player's place in the list.
    const float offsetX = m_scrollOffsetX;
    // Bought one-time items leave tab 8, so its positions shift.
    if (m_tab == 8) {
        m_selectedEntry = 0;
    }
    Fill();
    SetScrollOffset(true, false, offsetX, 0);
}

void UIShopScrollView::Fill() {
    switch (m_tab) {
    case 1:
        FillTab1();
        break;
    case 2:
        FillTab2();
        break;
    case 3:
        FillTab3();
        break;
    case 4:
        FillTab4();
        break;
    case 5:
        FillTab5();
        break;
    case 6:
        FillTab6();
        break;
    case 7:
        FillTab7();
        break;
    case 8:
        FillTab8();
        break;
    case 10:
        FillTab10();
        break;
    // A tab without a fill leaves the current entries untouched.
    default:
        break;
    }
}

UINode* UIShopScrollView::SelectedEntryNode() const {
    if (m_selectedEntry == 0) {
        return nullptr;
    }
    // The list is walked instead of using the index directly, so an index that is no longer linked
    // in it gives null.
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        if (static_cast<uint32_t>(index) == m_selectedEntry) {
            return m_items.Item(index).Get();
        }
    }
    return nullptr;
}

int UIShopScrollView::SelectedPosition() const {
    if (m_selectedEntry == 0) {
        return -1;
    }
    // The position counts entries from the head and can differ from the list index that
    // m_selectedEntry holds.
    int position = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++position) {
        if (static_cast<uint32_t>(index) == m_selectedEntry) {
            return position;
        }
    }
    return -1;
}

int32_t UIShopScrollView::GetSelectedOrdinal() const {
    const int position = SelectedPosition();
    if (position < 0) {
        return -1;
    }
    // A position missing from the map gives -1, the same answer as no selection.
    const auto found = m_positionMap.find(position);
    return found != m_positionMap.end() ? found->second : -1;
}

const GPMDBCashItemTemplate* UIShopScrollView::GetSelectedItem() const {
    int k = SelectedPosition();
    if (k < 0) {
        return nullptr;
    }
    // In tab 8 the position is not yet the ordinal. If the map holds 3 for position 1, the second
    // entry shown stands for the fourth template listed in the tab.
    if (m_tab == 8) {
        k = GetSelectedOrdinal();
        if (k < 0) {
            return nullptr;
        }
    }
    // Tab 8's ordinals count the bought records too, so only the listing test applies here.
    int counted = 0;
    for (const GPMDBCashItemTemplate* item : GPMDBManager::GetInstance().GetCashItemTemplateList()) {
        // Null and unlisted templates do not advance the count, so k runs over this tab's
        // templates alone.
        if (item == nullptr || !IsListedInTab(*item, m_tab)) {
            continue;
        }
        if (counted == k) {
            return item;
        }
        ++counted;
    }
    return nullptr;
}

uint32_t UIShopScrollView::GetSelectedItemID() const {
    const GPMDBCashItemTemplate* item = GetSelectedItem();
    return item != nullptr ? item->GetID() : 0;
}

bool UIShopScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return false;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    // The speed is tested before the base class sees the press, as its press handling stops the
    // list.
    if (input.began != 0 && input.button == 0 &&
        std::fabs(m_velocityX) < UIScrollBarListView::kTapMaxSpeedX) {
        bool empty = true;
        const UIRect children = node->GetChildrenScreenRect(&empty);
        // The point must lie inside the list as well as over its children, so an entry scrolled
        // out of view cannot be tapped.
        if (!empty && children.IsIntersect(input.screenX, input.screenY) &&
            node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
            m_tapCandidate = true;
            m_tapTolerance = UIScrollBarListView::kTapBudget;
            // 0 can stand for no hit because list indices of entries are never 0.
            int hit = 0;
            for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
                UINode* entry = m_items.Item(index).Get();
                if (entry != nullptr && entry->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
                    hit = index;
                    break;
                }
            }
            if (hit == 0) {
                m_tapCandidate = false;
            } else {
                const Engine::PointerTo<UINode> help = m_items.Item(hit)->FindNode(kHelpButtonName, false);
                if (help && !help->HasFlag(UINode::kFlagHidden) &&
                    help->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
                    // A press on a visible help button is no tap on the entry, and the earlier
                    // selection stays as it was.
                    m_tapCandidate = false;
                } else {
                    m_selectedEntry = static_cast<uint32_t>(hit);
                }
            }
        }
    }
    const bool result = UIScrollView::OnMouseInput(input, childHandled);
    if (input.moved != 0) {
        // Both axes spend the tolerance over the whole press: of 20 pixels, moves of 12 and 9
        // leave -1 and end the tap.
        m_tapTolerance -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (m_tapTolerance < 0) {
            m_tapCandidate = false;
            if (UINode* entry = SelectedEntryNode()) {
                static constexpr float kShopWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
                entry->SetColor(kShopWhite, false);
            }
        }
    }
    if (m_tapCandidate && input.ended != 0 && input.button == 0) {
        // Cleared before the purchase check, so one release asks at most once.
        m_tapCandidate = false;
        // The list may have been refilled since the press. UpdateContent clears the selection in
        // tab 8, for instance, and the release then buys nothing.
        if (SelectedEntryNode() != nullptr) {
            if (const GPMDBCashItemTemplate* item = GetSelectedItem()) {
                GameManager::GetInstance().CheckShopPurchase(item, hold);
            }
        }
    }
    return result;
}

} // namespace Game
