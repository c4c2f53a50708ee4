#include "Game/screens/UIHeroIcon.h"

#include "Game/screens/UIIcon.h"

namespace Game {

UIHeroIcon::~UIHeroIcon() = default;

const char* UIHeroIcon::GetTypeName() const {
    return "UIHeroIcon";
}

Engine::WeakPointerTo<UIView> UIHeroIcon::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroIcon>(this);
}

Engine::PointerTo<UIView> UIHeroIcon::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroIcon::CopyRaw() const {
    return Engine::PointerTo<UIHeroIcon>(const_cast<UIHeroIcon*>(this)).CopyRaw();
}

void UIHeroIcon::SetIcon(int icon) {
    m_icon = icon;
    UIIcon::SetInnerIcon(GetOwner().Get(), icon);
}

void UIHeroIcon::SetGrade(int grade) {
    m_grade = grade;
    UIIcon::ShowGradeStar(GetOwner().Get(), grade, kGradeCount);
}

} // namespace Game
