#include "Game/screens/UIHeroCardPortrait.h"

namespace Game {

UIHeroCardPortrait::~UIHeroCardPortrait() = default;

const char* UIHeroCardPortrait::GetTypeName() const {
    return "UIHeroCardPortrait";
}

Engine::WeakPointerTo<UIView> UIHeroCardPortrait::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardPortrait>(this);
}

Engine::PointerTo<UIView> UIHeroCardPortrait::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardPortrait::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardPortrait>(const_cast<UIHeroCardPortrait*>(this)).CopyRaw();
}

void UIHeroCardPortrait::SetHeroModel(int heroId, int modelId, int value) {
    m_heroId = heroId;
    m_modelId = modelId;
    m_modelValue = value;
    m_costumeId = 0;
}

} // namespace Game
