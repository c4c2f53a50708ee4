/*
 * Drives a horizontal strip whose centre line is x = 0 in item coordinates. Items are addressed by
 * node index in m_items, where 0 means none; selectedItem holds the choice, and targetItem the
 * item a move is heading for, or -1 when Update should follow the selection. Drags, glides and
 * jumps pass through SetScrollOffset, which lays the row out and then looks for the nearest item.
 * SelectZone makes a new choice take effect: it stores the item, triggers its button and queues a
 * delayed refresh. Mouse handling raises inBaseMouseInput so that SetScrollOffset can tell a drag
 * from the other movements.
 */
#include "Game/screens/UIZoneSelectScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/WorldMapZoneIds.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Game {

UIZoneSelectScrollView::UIZoneSelectScrollView() {
    ResetZoneState();
    SetSnapBack(false);
    SetCenterAlign(true);
    SetItemsFromTemplateChildren(true);
}

UIZoneSelectScrollView::~UIZoneSelectScrollView() {
    ResetZoneState();
}

const char* UIZoneSelectScrollView::GetTypeName() const {
    return "UIZoneSelectScrollView";
}

Engine::WeakPointerTo<UIView> UIZoneSelectScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIZoneSelectScrollView>(this);
}

Engine::PointerTo<UIView> UIZoneSelectScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIZoneSelectScrollView::CopyRaw() const {
    return Engine::PointerTo<UIZoneSelectScrollView>(const_cast<UIZoneSelectScrollView*>(this)).CopyRaw();
}

// Clears the selection and any half-finished tap or move. targetItem becomes -1, not 0, because
// Update takes 0 as a target that is no item. selectedZoneIcon is left alone, so
// GetSelectedZoneIcon keeps answering with the last number.
void UIZoneSelectScrollView::ResetZoneState() {
    selectedItem = 0;
    targetItem = -1;
    tapArmed = false;
    tapBudget = 0;
    inBaseMouseInput = false;
}

void UIZoneSelectScrollView::Reset() {
    ResetZoneState();
    UIScrollView::Reset();
    // The strip's behaviour is its class's, not state: it survives a reset.
    SetSnapBack(false);
    SetCenterAlign(true);
    SetItemsFromTemplateChildren(true);
}

bool UIZoneSelectScrollView::HasItem(int item) const {
    if (item == 0) {
        return false;
    }
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        if (index == item) {
            return true;
        }
    }
    return false;
}

// The 0 for a missing item equals the centre line, so Update sees no distance to cover and leaves
// the strip where it is.
float UIZoneSelectScrollView::GetItemCentre(int item) const {
    if (!HasItem(item)) {
        return 0;
    }
    const UINode* node = m_items.Item(item).Get();
    if (node == nullptr) {
        return 0;
    }
    const UIRect rect = node->GetRect();
    return rect.x + rect.width * 0.5f;
}

int UIZoneSelectScrollView::FindNearestItem() const {
    int nearest = 0;
    float best = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        const UINode* node = m_items.Item(index).Get();
        if (node == nullptr) {
            continue;
        }
        const UIRect rect = node->GetRect();
        const float distance = std::fabs(rect.x + rect.width * 0.5f);
        // Ties go to the earlier item.
        if (nearest == 0 || distance < best) {
            nearest = index;
            best = distance;
        }
    }
    return nearest != 0 ? nearest : selectedItem;
}

void UIZoneSelectScrollView::SetScrollOffset(bool hasX, bool /*hasY*/, float x, float /*y*/) {
    if (!hasX) {
        return;
    }
    // The layout has to come first: FindNearestItem measures the rectangles that this call moves.
    LayoutItems(true, false, x, 0);
    const int nearest = FindNearestItem();
    // A move counts as arrived once its item is the nearest one; clearing the target lets drags
    // select again, and Update covers the remaining distance from selectedItem.
    if (nearest == targetItem) {
        targetItem = -1;
    }
    // Only the user's drag moves the selection; glides and coasting leave it.
    if (targetItem == -1 && inBaseMouseInput && nearest != selectedItem) {
        SelectZone(nearest);
    }
}

// Cuts the number out of the node name by treating the prefix as a set of characters:
// "zone_icon_3801" yields 3801 from position 10, and "zone_icon_12_on" stops at the next
// underscore and yields 12. A name made only of prefix letters yields 0, as does a run that atoi
// cannot read.
int UIZoneSelectScrollView::GetZoneIconNumber(int item) const {
    if (!HasItem(item)) {
        return 0;
    }
    const UINode* node = m_items.Item(item).Get();
    if (node == nullptr) {
        return 0;
    }
    const std::string& name = node->GetName();
    // The number is the first run of characters outside the prefix's own letters.
    const size_t start = name.find_first_not_of(kIconPrefix);
    if (start == std::string::npos) {
        return 0;
    }
    const size_t end = name.find_first_of(kIconPrefix, start);
    const std::string run = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return std::atoi(run.c_str());
}

int UIZoneSelectScrollView::GetSelectedZone() const {
    return WorldMapZoneIds::ZoneOfIcon(GetZoneIconNumber(selectedItem));
}

void UIZoneSelectScrollView::SelectZone(int item) {
    if (item == selectedItem) {
        return;
    }
    // Stored before the action fires, so a SelectZone call for the same item made from inside the
    // action returns at once.
    selectedItem = item;
    if (HasItem(item)) {
        if (UINode* node = m_items.Item(item).Get()) {
            if (auto* button = dynamic_cast<UIButton*>(node->GetView().Get())) {
                button->TriggerAction();
            }
        }
    }
    selectedZoneIcon = GetZoneIconNumber(item);
    const int zone = WorldMapZoneIds::ZoneOfIcon(GetZoneIconNumber(item));
    if (zone != 0) {
        HideButtonsOfOtherZone(zone);
    }
}

void UIZoneSelectScrollView::MoveToNextZone() {
    if (!HasItem(selectedItem)) {
        return;
    }
    const int next = m_items.Next(selectedItem);
    const int item = next != 0 ? next : m_items.head;
    SelectZone(item);
    targetItem = item;
}

void UIZoneSelectScrollView::MoveToPreviousZone() {
    if (!HasItem(selectedItem)) {
        return;
    }
    const int previous = m_items.Previous(selectedItem);
    const int item = previous != 0 ? previous : m_items.tail;
    SelectZone(item);
    targetItem = item;
}

void UIZoneSelectScrollView::MoveToZone(int item, bool immediately) {
    if (!immediately) {
        SelectZone(item);
        targetItem = item;
        return;
    }
    targetItem = item;
    // After this pass at offset 0, an item's centre is the offset it needs with the sign turned:
    // one centred at 240 takes -240 to reach x = 0. Outside mouse handling neither pass selects
    // anything.
    SetScrollOffset(true, false, 0, 0);
    if (item != 0) {
        SetScrollOffset(true, false, -GetItemCentre(item), 0);
    }
    // Cleared so that SelectZone does not return early for an item that was already selected; its
    // action and refresh run again.
    selectedItem = 0;
    targetItem = -1;
    SelectZone(item);
}

void UIZoneSelectScrollView::HideButtonsOfOtherZone(int /*zone*/) {
    class UpdateContentsTask : public Engine::Task {
    public:
        const char* GetTypeName() const override { return "UpdateContentsTask"; }
        void Run() override { Action::UpdateUIViewContents(false); }
    };
    Engine::PointerTo<Engine::TaskQueue> queue = GameManager::GetInstance().GetTaskQueue();
    if (!queue) {
        return;
    }
    Engine::PointerTo<UpdateContentsTask> task;
    task.Create()->delay = kRefreshDelay;
    queue->Push(Engine::PointerTo<Engine::Task>(task));
}

void UIZoneSelectScrollView::FocusZoneOfStage(int stageNumber, int stageId, bool select) {
    if (!select) {
        // Target 0 matches no item, so the layout at offset 0 selects nothing. With selectedItem 0
        // and target -1 afterwards, Update has nothing to glide to.
        targetItem = 0;
        SetScrollOffset(true, false, 0, 0);
        selectedItem = 0;
        targetItem = -1;
        return;
    }
    // An empty strip has no icon to focus.
    if (m_items.count == 0) {
        return;
    }
    // Stage 3806 belongs to icon 3801 and looks for "zone_icon_3801"; stage 1105 with number 105
    // looks for "zone_icon_1".
    const std::string name =
        kIconPrefix + Engine::IntToString(WorldMapZoneIds::IconOfStage(stageNumber, stageId), 0);
    bool matched = false;
    // The loop runs on after a match, so of several icons with the same name the last one stays
    // selected.
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        const UINode* node = m_items.Item(index).Get();
        if (node != nullptr && node->GetName() == name) {
            matched = true;
            FocusCameraOnZone(index);
            MoveToZone(index, true);
        }
    }
    if (!matched) {
        const int tail = m_items.tail;
        FocusCameraOnZone(tail);
        MoveToZone(tail, true);
    }
}

void UIZoneSelectScrollView::FocusCameraOnZone(int item) {
    if (!HasItem(item)) {
        return;
    }
    UINode* node = m_items.Item(item).Get();
    Engine::PointerTo<UINode> text =
        node != nullptr ? node->FindNode("txt_zone", true) : Engine::PointerTo<UINode>();
    if (!text) {
        return;
    }
    const Engine::ArrayOf<std::string> parts =
        Engine::SplitString(Engine::WStringToString(text->GetText()), ' ');
    // Missing numbers stay 0: "1.5 200 -80" scales to 1.5 and moves to 200, -80, while "1.5" alone
    // moves to 0, 0.
    float values[3] = {0, 0, 0};
    for (uint32_t i = 0; i < 3 && i < parts.count; ++i) {
        values[i] = static_cast<float>(Engine::StringToFloat(parts.elements[i]));
    }
    Action::ScaleCamera(values[0], -1);
    Action::MoveCamera(values[1], values[2], -1);
}

// Touch and frame.

bool UIZoneSelectScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return false;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    // The speed is read before the base's press handling stops the strip.
    if (input.began != 0 && input.button == 0 && std::fabs(m_velocityX) < kTapMaxSpeedX &&
        node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        tapArmed = true;
        tapBudget = kTapBudget;
    }
    // Offsets set while the base runs count as a drag and may change the selection; the flag must
    // be down again before the tap below moves the strip.
    inBaseMouseInput = true;
    const bool result = UIScrollView::OnMouseInput(input, childHandled);
    inBaseMouseInput = false;
    if (input.moved != 0) {
        // The budget is spent by the path covered, not by the distance from the press: steps of 12
        // and 9 turn 20 into -1, so the release is no tap. A path of exactly 20 still passes.
        tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (tapBudget < 0) {
            tapArmed = false;
        }
    }
    if (!tapArmed || input.ended == 0 || input.button != 0) {
        return result;
    }
    tapArmed = false;
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        UINode* item = m_items.Item(index).Get();
        if (item == nullptr) {
            continue;
        }
        const UIRect screen = item->GetScreenRect();
        if (!screen.IsIntersect(input.screenX, input.screenY)) {
            continue;
        }
        // Beside the centre the tap steps one zone from the selection; with none selected it does nothing.
        const float c = GetItemCentre(index);
        const float w = screen.width;
        if (!HasItem(selectedItem) || (c <= kTapMoveShare * w && c >= -kTapMoveShare * w)) {
            return result;
        }
        MoveToZone(c > 0 ? m_items.Next(selectedItem) : m_items.Previous(selectedItem), true);
        return true;
    }
    return result;
}

void UIZoneSelectScrollView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    const int item = targetItem != -1 ? targetItem : selectedItem;
    if (item == 0 || m_dragging || std::fabs(m_velocityX) >= kGlideMaxSpeed) {
        return;
    }
    const float c = GetItemCentre(item);
    if (std::fabs(c) > kGlideDeadZone) {
        // Each frame takes off a share of the distance, 10 x dt: with 50 to go and a dt of 0.016
        // the offset changes by -8 and 42 remain. The steps shrink towards the centre until the
        // dead zone ends them.
        const float offset = m_scrollOffsetX + c * -kGlideRate * static_cast<float>(dt);
        SetScrollOffset(true, false, offset, 0);
    }
}

// Load and unload.

void UIZoneSelectScrollView::OnUINodeLoaded() {
    UINode* owner = GetOwner().Get();
    if (owner == nullptr) {
        return;
    }
    // A strip without an icon layout loads empty instead of stopping on the missing template.
    UIFileReference* reference = owner->GetFileReference().Get();
    if (reference != nullptr) {
        reference->LoadReferencedFile();
    }
    const bool hasTemplate = reference != nullptr && reference->GetRootNode();
    SetItemsFromTemplateChildren(hasTemplate);
    UIScrollView::OnUINodeLoaded();
    SetItemsFromTemplateChildren(true);
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        UINode* node = m_items.Item(index).Get();
        UIView* view = node != nullptr ? node->GetView().Get() : nullptr;
        // The exact name picks plain buttons only; a derived class that reports its own name keeps
        // its press effect. The static_cast relies on this match.
        if (view != nullptr && std::strcmp(view->GetTypeName(), "UIButton") == 0) {
            static_cast<UIButton*>(view)->SetPressEffect(false);
        }
    }
}

void UIZoneSelectScrollView::OnUINodeUnloaded() {
    GameManager::GetInstance().SetZoneSelectScrollView({});
}

} // namespace Game
