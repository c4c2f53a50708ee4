/*
 * Scrolls a column of floor entries, settles one of them on the centre line and tracks which is
 * selected. Entries are addressed in two ways: a position counts from 0 along the linked list,
 * while a slot is the list's own index, with 0 for none. selectedIndex holds a position and
 * snapTargetSlot a slot, so the two must not be mixed. Loading scales the background camera, fills
 * the list and focuses an entry. Later movement goes through SetScrollOffset, and Update supplies
 * the gliding and the selection.
 */
#include "Game/screens/UILimitlessTowerScrollView.h"

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

#include <cmath>
#include <cstring>

namespace Game {

namespace {

constexpr double kTowerWideAspect = 1.7777777777777777;

// The camera of the scene view on that node, or null when any link of the chain is missing.
Engine::Camera* TowerBackgroundCamera(UINode* node) {
    auto* view = node != nullptr ? dynamic_cast<UISceneView*>(node->GetView().Get()) : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    Scene* scene = view->GetScene().Get();
    return scene != nullptr ? scene->GetCamera().Get() : nullptr;
}

} // namespace

UILimitlessTowerScrollView::UILimitlessTowerScrollView() {
    ResetTowerState();
}

UILimitlessTowerScrollView::~UILimitlessTowerScrollView() {
    ResetTowerState();
}

const char* UILimitlessTowerScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UILimitlessTowerScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UILimitlessTowerScrollView>(this);
}

Engine::PointerTo<UIView> UILimitlessTowerScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UILimitlessTowerScrollView::CopyRaw() const {
    return Engine::PointerTo<UILimitlessTowerScrollView>(const_cast<UILimitlessTowerScrollView*>(this))
        .CopyRaw();
}

void UILimitlessTowerScrollView::ResetTowerState() {
    selectedIndex = -1;
    snapTargetSlot = -1;
    tapArmed = false;
    tapBudget = 0;
    m_snapBack = false;
    m_allowOverscroll = false;
    currentFloorEffect = Engine::PointerTo<SceneEffect>();
}

void UILimitlessTowerScrollView::Reset() {
    ResetTowerState();
    UIScrollView::Reset();
}

float UILimitlessTowerScrollView::CameraFactor(double aspect) {
    // A 4:3 screen gives 1.333 / 1.778 = 0.75, which is raised to 0.935; 16:9 gives 1 and 2:1
    // gives 1.125, as there is no upper limit.
    const double f = aspect / kTowerWideAspect;
    return f > kNarrowestCameraFactor ? static_cast<float>(f) : kNarrowestCameraFactor;
}

void UILimitlessTowerScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    GameManager& manager = GameManager::GetInstance();
    backgroundNode = FindInScene(kBackgroundName);
    if (Engine::Camera* camera = TowerBackgroundCamera(backgroundNode.Get())) {
        const float f = CameraFactor(manager.GetViewAspect());
        // Width and height take the same factor, so their ratio stays as the scene set it.
        camera->SetOrthographicParams(camera->GetOrthographicWidth() * f, camera->GetOrthographicHeight() * f,
                                      camera->GetOrthographicNear(), camera->GetOrthographicFar());
    }
    // The rows must exist before FocusEntry, which finds its slot by walking them.
    FillFloorList();
    if (manager.GetTowerListScrollFlag() != 0) {
        FocusEntry(manager.GetTowerListScrollEntry());
        // Clears the flag but keeps the entry number, so a scroll request is honoured once.
        manager.SetTowerListScrollRequest(0, manager.GetTowerListScrollEntry());
    } else {
        FocusEntry(0);
    }
}

void UILimitlessTowerScrollView::OnUINodeUnloaded() {
    if (std::strcmp(GetTypeName(), kTypeName) == 0) {
        Action::UpdateUIViewContents(false);
    }
}

int UILimitlessTowerScrollView::SlotAt(int position) const {
    // Covers selectedIndex -1: no selection reads as slot 0, the same answer as a position past
    // the end.
    if (position < 0) {
        return 0;
    }
    int k = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        if (k == position) {
            return index;
        }
    }
    return 0;
}

int UILimitlessTowerScrollView::PositionOf(int slot) const {
    int k = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        if (index == slot) {
            return k;
        }
    }
    // An unknown slot gives the entry count, which SlotAt turns back into 0.
    return k;
}

UINode* UILimitlessTowerScrollView::EntryOfSlot(int slot) {
    // Walking the list instead of indexing it directly means that a slot no longer linked gives
    // null.
    for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
        if (index == slot) {
            return m_items.Item(index).Get();
        }
    }
    return nullptr;
}

int UILimitlessTowerScrollView::GetSelectedFloor() const {
    return SlotAt(selectedIndex);
}

int UILimitlessTowerScrollView::GetSelectedIndex() const {
    return SlotAt(selectedIndex) != 0 ? selectedIndex : 0;
}

void UILimitlessTowerScrollView::FocusEntry(int position) {
    if (const int slot = SlotAt(position)) {
        FocusEntrySlot(slot);
    }
}

float UILimitlessTowerScrollView::CentreOf(UINode& entry) {
    const UIRect rect = entry.GetRect();
    // y is the top edge and grows upwards, so an entry with y 30 and height 60 has its centre at
    // 0, on the rest line.
    return rect.y - rect.height / 2;
}

void UILimitlessTowerScrollView::FocusEntrySlot(int slot) {
    SelectFloorEntry(slot);
    snapTargetSlot = slot;
    // Scrolling to 0 first gives a known layout in which the entry's centre can be measured. Where
    // the clamp corrects nothing, position 3 with an item height of 100 has its centre at -300, so
    // the offset set below is 300.
    SetScrollOffset(false, true, 0, 0);
    UINode* entry = EntryOfSlot(slot);
    const float c = entry != nullptr ? CentreOf(*entry) : 0.0f;
    SetScrollOffset(false, true, 0, -c);
}

void UILimitlessTowerScrollView::SelectFloorEntry(int slot) {
    const int cur = SlotAt(selectedIndex);
    // Selecting the same entry again ends here, without another update of the tower screen.
    if (cur == slot) {
        return;
    }
    if (cur != 0) {
        UINode* next = EntryOfSlot(slot);
        UINode* old = EntryOfSlot(cur);
        if (next != nullptr && old != nullptr) {
            const Engine::PointerTo<UINode> shown = next->FindNode(kHighlightName, true);
            const Engine::PointerTo<UINode> hidden = old->FindNode(kHighlightName, true);
            // The highlight moves only if both entries have the node, so it is not removed from
            // one without appearing on the other.
            if (shown && hidden) {
                shown->SetFlag(UINode::kFlagHidden, false);
                hidden->SetFlag(UINode::kFlagHidden, true);
            }
        }
    }
    selectedIndex = PositionOf(slot);
    // Comes after the assignment, so the selection getters already return the new entry if they
    // are called from there.
    GameManager::GetInstance().UpdateLimitlessTowerView(false);
}

void UILimitlessTowerScrollView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    LayoutEntries(hasY, y);
    if (!m_allowOverscroll && hasY) {
        // The clamp measures the entries' screen rectangles, so they must first be placed at y;
        // the second layout adds the correction.
        const float c = ClampScrollY();
        LayoutEntries(true, y + c);
    }
}

void UILimitlessTowerScrollView::LayoutEntries(bool hasY, float y) {
    if (!hasY) {
        return;
    }
    m_scrollOffsetY = y;
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* entry = m_items.Item(index).Get();
        if (entry == nullptr) {
            continue;
        }
        UIRect rect = entry->GetRect();
        // Half the height is added so that the centre lands at y - i * m_itemHeight: with a pitch
        // of 100 and offset 200, entry 2 is centred on 0.
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height / 2;
        entry->SetRect(rect);
    }
    if (Engine::Camera* camera = TowerBackgroundCamera(backgroundNode.Get())) {
        Engine::Vector3<float> position = camera->GetPosition();
        // With 10 entries of 100, offset 0 puts the camera at z 1000 and offset 900 at z 100, so
        // scrolling towards the lower floors lowers it.
        position.z = m_itemHeight * static_cast<float>(m_items.count) - y;
        camera->SetPosition(position);
    }
}

// Returns a correction to add to the offset, not a clamped offset. The limits are the view's
// middle, not its edges, so that the first and last entries can reach the centre line.
float UILimitlessTowerScrollView::ClampScrollY() {
    UINode* node = GetOwner().Get();
    if (m_items.count == 0 || node == nullptr) {
        return 0;
    }
    UINode* first = m_items.Item(m_items.head).Get();
    UINode* last = m_items.Item(m_items.tail).Get();
    if (first == nullptr || last == nullptr) {
        return 0;
    }
    const UIRect v = node->GetScreenRectUnscaled();
    const UIRect f = first->GetScreenRectUnscaled();
    const UIRect l = last->GetScreenRectUnscaled();
    const float mid = v.y - v.height / 2;
    const float total = f.height * static_cast<float>(m_items.count);
    float c = 0;
    if (total > v.height && l.y - l.height > mid) {
        // The last entry's bottom edge has risen above the middle: with mid 0 and the edge at 40,
        // the list is moved by -40.
        c = mid - (l.y - l.height);
    }
    // Takes precedence over the test above. When the first entry's top is not above the middle, or
    // the list is no taller than the view, that top edge is brought to the middle.
    if (!(f.y > mid && total > v.height)) {
        c = mid - f.y;
    }
    return c;
}

void UILimitlessTowerScrollView::Update(double dt, double time) {
    // The base update runs first, so the drag and speed tests below see this frame's state.
    UIScrollBarListView::Update(dt, time);
    if (m_dragging || std::fabs(m_velocityY) >= kSettleMaxSpeed || m_items.count == 0) {
        return;
    }
    int target = 0;
    bool fromSnap = false;
    if (snapTargetSlot != -1 && EntryOfSlot(snapTargetSlot) != nullptr) {
        target = snapTargetSlot;
        fromSnap = true;
    } else {
        float best = 0;
        for (int index = m_items.head; index != 0; index = m_items.Next(index)) {
            UINode* entry = m_items.Item(index).Get();
            if (entry == nullptr) {
                continue;
            }
            const float d = std::fabs(CentreOf(*entry));
            // Slot 0 is never a linked entry, so it marks that no candidate has been found yet; on
            // a tie the earlier entry stays.
            if (target == 0 || d < best) {
                target = index;
                best = d;
            }
        }
    }
    UINode* entry = EntryOfSlot(target);
    if (entry == nullptr) {
        return;
    }
    const float c = CentreOf(*entry);
    const float d = std::fabs(c);
    if (d <= kRestDistance) {
        return;
    }
    // Each frame covers a share of the remaining distance, so the glide slows as it nears the
    // line: with c 50 and dt 0.016 the offset drops by 8, leaving 42.
    const float step = kSettleRate * c;
    const float offset =
        static_cast<float>(static_cast<double>(m_scrollOffsetY) - static_cast<double>(step) * dt);
    SetScrollOffset(false, true, 0, offset);
    // A snap target steers one step only; from then on the nearest entry is the target.
    if (fromSnap) {
        snapTargetSlot = -1;
    }
    if (target == SlotAt(selectedIndex)) {
        return;
    }
    // d is the distance measured before this frame's step.
    if (d < kSelectDistance && !m_dragging) {
        SelectFloorEntry(target);
    }
}

} // namespace Game
