// Effect volume steps, the siege hero list selection and the hero costume shop.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UISiegeScrollView.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <list>
#include <string>

namespace Game {

namespace {

using VolumeCostumeNode = Engine::PointerTo<UINode>;
using VolumeCostumeText = std::basic_string<unsigned int>;

// One tenth down or up in single precision, held to 0..1; the setter stores it, sets the mute option at
// exactly 0 and refreshes the open views.
template <int Direction>
void EffectVolumeStep(UIHandler&, const VolumeCostumeNode&, const VolumeCostumeText&) {
    GameManager& manager = GameManager::GetInstance();
    float volume = manager.GetOptionFXVolume() + static_cast<float>(Direction) * 0.1f;
    if (volume < 0.0f) {
        volume = 0.0f;
    } else if (volume > 1.0f) {
        volume = 1.0f;
    }
    manager.SetOptionFXVolume(volume, true);
}

// The siege-hero list writes each item's slot into its button's action text.
void SoldierSelect(UIHandler&, const VolumeCostumeNode& node, const VolumeCostumeText&) {
    const int index = Engine::StringToInt(Engine::WStringToString(node->GetActionText()));
    Engine::PointerTo<UIView> view =
        GameManager::GetInstance().GetSiegeInfo().GetTabView(UISiegeScrollView::SiegeHeroes);
    if (UISiegeScrollView* list = dynamic_cast<UISiegeScrollView*>(view.Get())) {
        list->ToggleSiegeHeroSelection(index);
    }
}

// The shop opens on the costume data's answer, for the highest-grade hero of the selected hero's line.
void ShowCostumeShop(UIHandler&, const VolumeCostumeNode&, const VolumeCostumeText&) {
    GameManager& manager = GameManager::GetInstance();
    const GCHero* hero = manager.GetSelectedHero();
    if (hero == nullptr) {
        return;
    }
    GPMDBManager& master = GPMDBManager::GetInstance();
    std::list<uint32_t> costumes;
    master.GetCostumesOfHero(hero->GetTemplateID(), &costumes);
    if (costumes.empty() || static_cast<int32_t>(costumes.front()) < 1) {
        return;
    }
    const uint32_t shopHero = master.FindHeroTemplateOfCostume(costumes.front());
    if (static_cast<int32_t>(shopHero) < 1) {
        return;
    }
    manager.SetCostumeShopHero(shopHero);
    manager.SetCostumeListMode(1);
    GameNetClient::GetInstance().SendRequest3150();
}

} // namespace

std::span<const NodeNameTrigger> VolumeCostumeTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"fx_sound_-", &EffectVolumeStep<-1>},
        {"fx_sound_+", &EffectVolumeStep<1>},
        {"soldier_npc_btn", &SoldierSelect},
        {"show_costume_shop", &ShowCostumeShop},
    };
    return triggers;
}

} // namespace Game
