#include "Game/screens/UIEnchantItemScrollView.h"

#include "engine/ui/UINode.h"

namespace Game {

UIEnchantItemScrollView::~UIEnchantItemScrollView() = default;

const char* UIEnchantItemScrollView::GetTypeName() const {
    return "UIEnchantItemScrollView";
}

Engine::WeakPointerTo<UIView> UIEnchantItemScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIEnchantItemScrollView>(this);
}

Engine::PointerTo<UIView> UIEnchantItemScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIEnchantItemScrollView::CopyRaw() const {
    return Engine::PointerTo<UIEnchantItemScrollView>(const_cast<UIEnchantItemScrollView*>(this)).CopyRaw();
}

namespace {

void ResetEnchantMaterialMarksUnder(UINode& node) {
    const std::string& name = node.GetName();
    if (name == "item_material_cancel" || name == "material_select") {
        node.SetFlag(UINode::kFlagHidden, true);
    } else if (name == "item_material_select") {
        node.SetFlag(UINode::kFlagHidden, false);
    }
    for (Engine::PointerTo<UINode>& child : node.GetChildren()) {
        if (UINode* object = child.Get()) {
            ResetEnchantMaterialMarksUnder(*object);
        }
    }
}

} // namespace

void UIEnchantItemScrollView::ResetMaterialMarks() {
    if (UINode* owner = GetOwner().Get()) {
        ResetEnchantMaterialMarksUnder(*owner);
    }
}

} // namespace Game
