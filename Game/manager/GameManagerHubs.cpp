// The game manager's services for the hubs, the tutorial steps and the growth results.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

std::string HubsUIText(const std::string& key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

int HubsUIInt(const std::string& key) {
    return Engine::StringToInt(HubsUIText(key));
}

} // namespace

// A running tutorial keeps whatever music is playing. Otherwise the player's own choice comes
// first and the village track is the fallback.
void GameManager::PlayVillageBGM() {
    if (m_tutorial.IsRunning()) {
        return;
    }
    const int custom = GetCustomBGM();
    // Choices count from 1, and the upper limit comes from the UI texts. With a count of 3, choice
    // 2 reads "custom_BGM_2", while 0 or 4 falls through to the village track, as does an entry
    // with an empty path.
    if (custom >= 1 && custom <= HubsUIInt("custom_BGM_count")) {
        const std::string path = HubsUIText("custom_BGM_" + std::to_string(custom));
        if (!path.empty()) {
            Action::PlayBGM(path, true);
            return;
        }
    }
    Action::PlayBGM("snd/bgm_01_village_1.mp3", true);
}

void GameManager::OpenHeroEnchant() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    constexpr uint32_t kEnchantStep = 10;
    // Enchanting stays shut until tutorial flag 10 is set, except during step 10 itself, which has
    // to get through to the screen. Without a user the check is skipped.
    if (user != nullptr && user->GetTutorialFlag(static_cast<int>(kEnchantStep)) == 0 &&
        m_tutorial.GetStep() != kEnchantStep) {
        ShowMessageBox(403, "error", "new_tuto_ment_e_4");
        return;
    }
    OpenHeroGrowthScreen(1);
}

// A uid the user does not own leaves the list's present target in place; clearing it is the work
// of ClearHeroEnchantTarget.
void GameManager::SetEnchantTarget(uint64_t heroUid) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> view = GetHeroCardEnchantVerticalScrollView();
    if (user == nullptr || !view) {
        return;
    }
    if (GCHero* hero = user->GetHeroByUID(heroUid)) {
        view->SetEnchantTarget(hero);
    }
}

} // namespace Game
