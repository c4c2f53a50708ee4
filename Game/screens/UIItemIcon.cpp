#include "Game/screens/UIItemIcon.h"

#include "Game/screens/UIIcon.h"

namespace Game {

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

void UIItemIcon::SetIcon(int icon) {
    m_icon = icon;
    UIIcon::SetInnerIcon(GetOwner().Get(), icon);
}

void UIItemIcon::SetGrade(int grade) {
    m_grade = grade;
    UIIcon::ShowGradeStar(GetOwner().Get(), grade, kGradeCount);
}

} // namespace Game
