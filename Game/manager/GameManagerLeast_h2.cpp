// The hero information popup that hero links and hero icons open.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"

#include <string>

namespace Game {

void GameManager::ShowSkillInfoPopup(int heroId, int level, bool /*extra*/, bool blackBackground) {
    constexpr uint32_t kHeroInfoPopupUIId = 343;
    const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(kHeroInfoPopupUIId, false);
    if (!popup) {
        return;
    }
    // A touch on a skill shows that skill of this hero.
    const UIString id = Engine::StringToU32String(std::to_string(heroId));
    for (const char* name : {"touch_info_skill_01", "touch_info_skill_02", "touch_info_skill_03"}) {
        if (const Engine::PointerTo<UINode> skill = ManagerViews::Find(popup, name)) {
            skill->SetActionText(id);
        }
    }
    if (UIHandler* handler = m_uiHandler.Get()) {
        handler->FillHeroBookPage(popup, static_cast<uint32_t>(heroId), level, 0, nullptr);
    }
    if (blackBackground) {
        ManagerViews::Show(ManagerViews::Find(popup, "popup_black_bg"), true);
    }
}

} // namespace Game
