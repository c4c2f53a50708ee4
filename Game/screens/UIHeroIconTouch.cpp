#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr int kHeroIconInfoLevel = 30;

} // namespace

bool UIHeroIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    if (!m_showSkillInfoOnTouch || input.began == 0 || input.button != 0) {
        return false;
    }
    UINode* node = GetOwner().Get();
    if (node != nullptr && node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        GameManager::GetInstance().ShowSkillInfoPopup(static_cast<int>(heroTemplateId), kHeroIconInfoLevel,
                                                      false, true);
    }
    return false;
}

} // namespace Game
