/*
 * Opens the popup for a successful siege level-up and writes the current castle's name into it.
 */
#include "Game/social/SiegeInfo.h"

#include <string>

#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

namespace Game {

void SiegeInfo::ShowLevelUpSuccess() {
    Engine::PointerTo<UINode> popup =
        Action::OpenUIFile("ux/mode_siege/ui_popup_siege_lv_up_success.vyu", false);
    if (!popup) {
        return;
    }
    Engine::PointerTo<UINode> name = popup->FindNode("siege_name", true);
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // The popup stays open without the name when the node or the resource manager is absent.
    // Castle level 2 reads the text "siege_castle_2".
    if (name && resources != nullptr) {
        name->SetText(resources->GetUITextU32("siege_castle_" + std::to_string(currentLevel)));
    }
}

} // namespace Game
