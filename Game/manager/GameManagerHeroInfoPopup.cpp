// The hero information popup: a hero template's page with its three skill icons, whose touch areas carry
// the template id so that a touch shows that skill's description.
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr uint32_t kHeroInfoPopupUIId = 343;
constexpr const char* kHeroInfoSkillAreas[] = {"touch_info_skill_01", "touch_info_skill_02",
                                               "touch_info_skill_03"};

} // namespace

void GameManager::ShowSkillInfoPopup(int heroTemplateID, int level, bool withoutPortrait,
                                     bool dimBackground) {
    const Engine::PointerTo<UINode> root = Action::OpenUIFileById(kHeroInfoPopupUIId, false);
    if (!root) {
        return;
    }
    const std::basic_string<unsigned int> idText =
        Engine::StringToU32String(Engine::IntToString(heroTemplateID, 0));
    for (const char* name : kHeroInfoSkillAreas) {
        if (const Engine::PointerTo<UINode> area = root->FindNode(name, true)) {
            area->SetActionText(idText);
        }
    }
    if (UIHandler* handler = GetUIHandler().Get()) {
        handler->FillHeroBookPage(root, static_cast<uint32_t>(heroTemplateID), level, withoutPortrait ? 1 : 0,
                                  nullptr);
    }
    if (dimBackground) {
        if (const Engine::PointerTo<UINode> dim = root->FindNode("popup_black_bg", true)) {
            dim->SetFlag(UINode::kFlagHidden, false);
        }
    }
}

} // namespace Game
