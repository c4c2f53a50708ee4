// What the battle turn answers ask of the game manager: the refused-skill tooltip, the skill preview's
// attack labels and the equip sound.
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SkillPreviewPlay.h"

namespace Game {

const char* GameManager::SkillRefusalTooltipKey(int code) {
    switch (code) {
    case 2:
        return "tooltip_skill_check12";
    case 3:
        return "tooltip_skill_check06";
    case 4:
        return "tooltip_skill_check10";
    case 5:
        return "tooltip_skill_check11";
    case 6:
        return "tooltip_skill_check09";
    case 7:
        return "tooltip_skill_check08";
    case 8:
        return "tooltip_skill_check07";
    default:
        return nullptr;
    }
}

void GameManager::ShowSkillRefusalTooltip(int code) {
    // The battlefield keeps one tooltip; a code without a text leaves the shown one.
    if (const char* key = SkillRefusalTooltipKey(code)) {
        ShowBattleTooltipUIText(key);
    }
}

void GameManager::NotifyPreviewAttack(int kind) {
    // Only the skill preview names a plain or critical attack.
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() != SkillPreviewPlay::kType) {
        return;
    }
    if (BaseGamePlay* play = plays.GetCurrentPlay().Get()) {
        play->ShowAttackName(kind != 0);
    }
}

void GameManager::NotifyBattleAttack(uint32_t skillID) {
    if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
        play->ShowSkillName(static_cast<int>(skillID));
    }
}

} // namespace Game
