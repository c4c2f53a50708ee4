// The topaz a paid continue costs, from the settings by the selected stage.
#include "Game/manager/GameManager.h"

#include <string>

#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

int TopazSettingInt(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key.c_str());
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

// The hard stages with a cost of their own: levels 10..14 by stage mod 10000, levels 8 and 9 by the last
// three digits (stage 3038 is level 8).
const char* HardStageTopazSuffix(uint32_t s) {
    switch (s % 10000) {
    case 1030:
        return "level_10";
    case 1130:
        return "level_11";
    case 1230:
        return "level_12";
    case 1330:
        return "level_13";
    case 1430:
        return "level_14";
    default:
        break;
    }
    switch (s % 1000) {
    case 38:
        return "level_8";
    case 39:
        return "level_9";
    default:
        return "hard";
    }
}

} // namespace

int GameManager::GetBattlefieldTopazCount() const {
    const uint32_t s = m_selectedStageId;
    const char* suffix = nullptr;
    switch ((s / 1000) % 10) {
    case 1:
        suffix = "easy";
        break;
    case 2:
        suffix = "normal";
        break;
    case 3:
        suffix = HardStageTopazSuffix(s);
        break;
    default:
        return 0;
    }
    return TopazSettingInt(std::string("topaz_count_battlefield_") + suffix);
}

int GameManager::GetTowerTopazCount() const {
    const uint32_t s = m_selectedStageId;
    const uint32_t level = (s / 1000) % 10 != 0 ? s % 19000 : (s % 10000 + 4) / 5;
    return TopazSettingInt("topaz_count_tower_level_" + std::to_string(level));
}

} // namespace Game
