#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// The popup shows the hero at this level, with its 3D portrait, over a dimmed screen.
constexpr int kHeroIconInfoLevel = 30;

} // namespace

bool UIHeroIcon::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UIView::OnMouseInput(input, childHandled);
    if (heroInfoOnTouch == 0 || input.began == 0 || input.button != 0) {
        return false;
    }
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return false;
    }
    bool empty = false;
    if (node->GetContentRect(&empty).IsIntersect(input.screenX, input.screenY)) {
        GameManager::GetInstance().ShowSkillInfoPopup(static_cast<int>(heroTemplateId), kHeroIconInfoLevel,
                                                      false, true);
    }
    return false;
}

} // namespace Game
