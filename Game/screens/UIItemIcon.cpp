/*
 * Shows an item by hiding and unhiding named child nodes of its layout. Loading and copying both
 * run FindChildren, which caches references to those nodes. Each group setter then stores its
 * value, hides its whole group and shows the member the value selects. Absent nodes are tolerated,
 * because the show helper ignores null references. Content requests go to GameManager only while
 * the virtual type name is still "UIItemIcon", so a derived type with its own name does not send
 * them from here.
 */
#include "Game/screens/UIItemIcon.h"

#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "engine/ui/UINode.h"

#include <cstdio>
#include <cstring>

namespace Game {

namespace {

// kItemIconFrameOfType indexes this order, so moving a name means changing that table too.
constexpr const char* kItemIconFrameNames[UIItemIcon::kTypeFrameCount] = {
    "img_weapon",   "img_armor",        "img_accessory",  "img_magic_weapon",
    "img_item_gem", "img_item_enchant", "img_gem_enchant"};
// Item type 1..9 to the frame index.
constexpr int kItemIconFrameOfType[9] = {0, 3, 1, 2, 4, 4, 4, 5, 6};

void ItemIconShow(const Engine::PointerTo<UINode>& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

template <std::size_t N> void ItemIconHideAll(const Engine::PointerTo<UINode> (&group)[N]) {
    for (const Engine::PointerTo<UINode>& node : group) {
        ItemIconShow(node, false);
    }
}

} // namespace

UIItemIcon::~UIItemIcon() = default;

const char* UIItemIcon::GetTypeName() const {
    return "UIItemIcon";
}

Engine::WeakPointerTo<UIView> UIItemIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIItemIcon>(this);
}

Engine::PointerTo<UIView> UIItemIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIItemIcon::CopyRaw() const {
    return Engine::PointerTo<UIItemIcon>(const_cast<UIItemIcon*>(this)).CopyRaw();
}

void UIItemIcon::Reset() {
    icon.Release();
    for (Engine::PointerTo<UINode>& node : gradeStars) {
        node.Release();
    }
    for (Engine::PointerTo<UINode>& node : enchantMarks) {
        node.Release();
    }
    for (Engine::PointerTo<UINode>& node : typeFrames) {
        node.Release();
    }
    upgradeMark1to4.Release();
    upgradeMark5.Release();
    m_icon = m_grade = m_itemType = m_enchantLevel = 0;
    UIView::Reset();
}

void UIItemIcon::FindChildren() {
    UINode* owner = GetOwner().Get();
    // Without an owner the references stay as they were.
    if (owner == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> picture = owner->FindNodeByType(UIIcon::kLayoutTypeName, true);
    icon = picture ? picture->GetView() : Engine::PointerTo<UIView>();
    for (int k = 0; k < kGradeCount; ++k) {
        char name[32];
        // Names count from 01 and the array from 0, so gradeStars[0] is "img_grade_star_01".
        std::snprintf(name, sizeof name, "img_grade_star_%02d", k + 1);
        gradeStars[k] = owner->FindNode(name, true);
    }
    for (int k = 0; k < kTypeFrameCount; ++k) {
        typeFrames[k] = owner->FindNode(kItemIconFrameNames[k], true);
    }
    for (int k = 0; k < kEnchantCount; ++k) {
        enchantMarks[k] = owner->FindNode("item_enchant_+" + std::to_string(k + 1), true);
    }
    upgradeMark1to4 = owner->FindNode("item_upgrade_1_4", true);
    upgradeMark5 = owner->FindNode("item_upgrade_5", true);
}

void UIItemIcon::OnCopied() {
    UIView::OnCopied();
    FindChildren();
}

void UIItemIcon::OnUINodeLoaded() {
    UIView::OnUINodeLoaded();
    FindChildren();
    // Has to follow FindChildren, because Icon() casts the reference which that call has just set.
    if (UIIcon* picture = Icon()) {
        picture->SetIconSheet("ux/ux_icon_item_", 8, 8);
    }
    // Only the stars are hidden at load; the other groups keep the layout's flags until their
    // setters run.
    ItemIconHideAll(gradeStars);
    if (std::strcmp(GetTypeName(), "UIItemIcon") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), true);
    }
}

void UIItemIcon::UpdateContent() {
    if (std::strcmp(GetTypeName(), "UIItemIcon") == 0) {
        GameManager::GetInstance().OnUIViewContentUpdateNeeded(GetWeakPointer(), false);
    }
}

bool UIItemIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    return UIView::OnMouseInput(input, childHandled);
}

bool UIItemIcon::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

void UIItemIcon::SetIcon(int number) {
    // Stored even when there is no picture, so GetIcon still reports the last number given.
    m_icon = number;
    if (UIIcon* picture = Icon()) {
        picture->SetIcon(number);
    }
}

UIIcon* UIItemIcon::Icon() const {
    return dynamic_cast<UIIcon*>(icon.Get());
}

UIIcon* UIItemIcon::GetIconView() const {
    return Icon();
}

void UIItemIcon::SetGrade(int grade) {
    m_grade = grade;
    ItemIconHideAll(gradeStars);
    // A grade shows one node, not a row of them: grade 3 shows gradeStars[2] alone, and 0 or 8
    // shows none.
    if (grade >= 1 && grade <= kGradeCount) {
        ItemIconShow(gradeStars[grade - 1], true);
    }
}

void UIItemIcon::SetItemType(int type) {
    m_itemType = type;
    ItemIconHideAll(typeFrames);
    if (type >= 1 && type <= 9) {
        // Type 4 reads table entry 3, which is 2, and shows "img_accessory"; types 5, 6 and 7 all
        // read 4 and share "img_item_gem".
        ItemIconShow(typeFrames[kItemIconFrameOfType[type - 1]], true);
    }
}

void UIItemIcon::SetEnchantLevel(int level) {
    m_enchantLevel = level;
    ItemIconHideAll(enchantMarks);
    ItemIconShow(upgradeMark1to4, false);
    ItemIconShow(upgradeMark5, false);
    if (level >= 1 && level <= kEnchantCount) {
        ItemIconShow(enchantMarks[level - 1], true);
        // Level 3 shows enchantMarks[2] with upgradeMark1to4, level 5 shows enchantMarks[4] with
        // upgradeMark5, and level 0 leaves everything hidden.
        ItemIconShow(level == kEnchantCount ? upgradeMark5 : upgradeMark1to4, true);
    }
}

} // namespace Game
