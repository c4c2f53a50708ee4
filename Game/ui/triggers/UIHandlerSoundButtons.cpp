// Option-screen music volume and the village's custom music and background buttons.
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

// Handlers that step the music volume and cycle through the village's custom music and
// backgrounds. A custom choice goes into GameManager, then into the settings file, and after that
// the village music restarts and the view refreshes. A background brings its own music, since its
// UI text can hold both a scene file and a music number. The visible background changes only while
// the village's main layout is shown.
int StepCustomIndex(int index, int count, const std::string& direction) {
    if (direction == "next") {
        // The count itself is a valid index, so the ring has count + 1 places. With a count of 3,
        // next goes from 3 to 0 and prev from 0 to 3.
        return index < count ? index + 1 : 0;
    }
    if (direction == "prev") {
        return index >= 1 ? index - 1 : count;
    }
    return index;
}

namespace ButtonBody {

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr const char* kVillageMainLayout = "ux/ui_main_vil.vyu";
constexpr const char* kTimeOfDayScene = "bg/main_00.vys";

std::string UITextOf(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

int UICount(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // Without resources the count is 0, and next then leads to index 0.
    return resources != nullptr ? Engine::WStringToInt(resources->GetUITextU32(key)) : 0;
}

void StepVolume(float step) {
    GameManager& manager = GameManager::GetInstance();
    float volume = manager.GetOptionBGMVolume() + step;
    // Keeps the volume between 0 and 1: a step up from 0.95 ends at 1. It also catches the small
    // rounding error that repeated steps of 0.1 build up.
    if (volume < 0.0f) {
        volume = 0.0f;
    } else if (volume > 1.0f) {
        volume = 1.0f;
    }
    manager.SetOptionBGMVolume(volume, true);
}

void SaveCustomSettings(int background, int music, bool withBackground) {
    GameManager& manager = GameManager::GetInstance();
    Engine::KeyValueFile* settings = manager.GetSettingsFile().Get();
    if (settings == nullptr) {
        return;
    }
    // The background argument counts only with this flag. CustomBGM passes 0 without it, so a
    // music change leaves the saved background alone.
    if (withBackground) {
        settings->SetInt("Option.customBG", background);
    }
    settings->SetInt("Option.customBGM", music);
    settings->Save(true);
}

VillagePlay* ShownVillage() {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    if (!scene || scene->GetUIRootName() != kVillageMainLayout) {
        return nullptr;
    }
    // The result is null when the current play isn't a village, even though the layout matches.
    return dynamic_cast<VillagePlay*>(PlayModuleManager::GetInstance().GetCurrentPlay().Get());
}

} // namespace

void BgSoundDown(UIHandler&, const Node&, const Text&) {
    StepVolume(-kVolumeStep);
}

void BgSoundUp(UIHandler&, const Node&, const Text&) {
    StepVolume(kVolumeStep);
}

void CustomBGM(UIHandler&, const Node& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The pressed button's action text gives the direction; anything but next or prev keeps the
    // current music.
    const int music = StepCustomIndex(manager.GetCustomBGM(), UICount("custom_BGM_count"),
                                      Engine::WStringToString(node->GetActionText()));
    manager.SetCustomBGM(music);
    SaveCustomSettings(0, music, false);
    manager.PlayVillageBGM();
    Action::UpdateUIViewContents(true);
}

void CustomBG(UIHandler&, const Node& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const int count = UICount("custom_BG_count");
    const int background =
        StepCustomIndex(manager.GetCustomBG(), count, Engine::WStringToString(node->GetActionText()));
    const std::string entry = UITextOf("custom_BG_" + std::to_string(background));
    // An entry such as "bg/a.vys,4" splits into the scene bg/a.vys and music 4. Without a comma,
    // the whole entry serves as both the scene name and the text parsed for the number.
    const size_t comma = entry.find(',');
    const std::string sceneFile = comma == std::string::npos ? entry : entry.substr(0, comma);
    const int music = Engine::StringToInt(comma == std::string::npos ? entry : entry.substr(comma + 1));
    manager.SetCustomBG(background);
    manager.SetCustomBGM(music);
    SaveCustomSettings(background, music, true);
    manager.PlayVillageBGM();
    Action::UpdateUIViewContents(true);

    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    // The choice is already stored and saved at this point, so on other screens only the visible
    // change is skipped.
    if (!scene || scene->GetUIRootName() != kVillageMainLayout) {
        return;
    }
    VillagePlay* village = ShownVillage();
    // Index 0 stands for the story background. An index above the count changes no scene, for
    // example when 9 was stored, the count is 5 and prev gives 8.
    if (background == 0) {
        if (village != nullptr) {
            village->ApplyStoryBackground();
        }
    } else if (background <= count) {
        manager.PlayVillageBGM();
        // This one scene is drawn by the village according to the time of day; other scene files
        // are set directly as the background sprite.
        if (sceneFile == kTimeOfDayScene) {
            if (village != nullptr) {
                village->ApplyTimeOfDayBackground();
            }
        } else {
            scene->SetBackgroundSprite(sceneFile.c_str());
        }
    }
}

} // namespace ButtonBody
} // namespace Game
