// The player-skill tree buttons, the quest hero buttons, the hero evolution popup and raid item making.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

using QuestNodeRef = Engine::PointerTo<UINode>;
using QuestText = std::basic_string<unsigned int>;

constexpr int kSkillTreeSlot = 0;
constexpr uint32_t kQuestHeroUIId = 113;
constexpr uint32_t kEvolutionUIId = 110;
constexpr int16_t kRaidItemUpgrade = 1;
constexpr int16_t kRaidItemPlain = 2;

// Which tree is asked for is fixed at compile time: the trigger table binds 1 to
// player_skill_tree_att and 2 to player_skill_tree_def, so each button gets its own function with
// the common trigger signature.
template <int16_t tree> void SkillTreeButton(UIHandler&, const QuestNodeRef&, const QuestText&) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const uint8_t preset = user->GetSkillPresetIndex();
    // A refused request ends the touch without a message; nothing is sent.
    if (!GameManager::GetInstance().IsRequestAllowed(kSkillTreeSlot, 1)) {
        return;
    }
    GameNetClient::GetInstance().SendRequest3100(0, 0, 0, 0, tree, preset);
}

// The select box choice is itself the hero template id. QuestSelectHeroRequest reads the same
// choice again when it sends, so this step only shows the hero and hands nothing on.
void QuestSelectHero(UIHandler&, const QuestNodeRef&, const QuestText&) {
    GameManager& manager = GameManager::GetInstance();
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(manager.GetSelectBoxChoice()));
    // Checked before the popup opens, so an id without a template leaves the screen as it was.
    if (hero == nullptr) {
        return;
    }
    QuestNodeRef popup = Action::OpenUIFileById(kQuestHeroUIId, false);
    QuestNodeRef card = popup ? popup->FindNode("select_deck", true) : QuestNodeRef();
    if (card) {
        manager.FillHeroCard(card, hero);
    }
}

// The quest comes from the list view on the current scene and the hero from the select box. Each
// step down from scene to view may come up empty, and all of these cases end in the one null check
// below.
void QuestSelectHeroRequest(UIHandler&, const QuestNodeRef&, const QuestText&) {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene>& scene = manager.GetScene();
    QuestNodeRef root = scene ? scene->GetUIRoot() : QuestNodeRef();
    QuestNodeRef list = root ? root->FindNodeByType(UIQuestScrollView::kLayoutTypeName, true) : QuestNodeRef();
    UIQuestScrollView* view = list ? dynamic_cast<UIQuestScrollView*>(list->GetView().Get()) : nullptr;
    if (view == nullptr) {
        return;
    }
    // Both quest ids are narrowed to 16 signed bits, so they must not exceed 32767 to arrive
    // unchanged.
    GameNetClient::GetInstance().SendRequest2030(static_cast<int16_t>(view->GetSelectedQuestId()),
                                                 static_cast<int16_t>(view->GetSelectedQuestSubId()),
                                                 static_cast<uint32_t>(manager.GetSelectBoxChoice()));
}

// The hero is the one kept in the handler's heroBookHeroID, not one named by the touched node, so
// that field has to be set before this button is of use.
void HeroEvolutionInformation(UIHandler& handler, const QuestNodeRef&, const QuestText&) {
    const GPMDBStageMapTemplate* line = GPMDBManager::GetInstance().FindStageMap(handler.heroBookHeroID);
    if (line == nullptr) {
        return;
    }
    // One form is enough for the popup: ids 0, 0 and 512 open it, while three zeros give the
    // message box instead.
    if (line->GetFormHeroID1() == 0 && line->GetFormHeroID2() == 0 && line->GetFormHeroID3() == 0) {
        GameManager::GetInstance().ShowMessageBox(403, "System", "no_evolutionhero_data");
        return;
    }
    QuestNodeRef popup = Action::OpenUIFileById(kEvolutionUIId, true);
    if (popup) {
        handler.FillHeroEvolutionInfo(popup, handler.heroBookHeroID);
    }
}

// The item's kind picks the request. A plain item is only sent, an upgrade also swaps layouts, and
// any other kind does nothing.
void MakeRaidItem(UIHandler&, const QuestNodeRef&, const QuestText&) {
    const uint32_t itemId = GameManager::GetInstance().GetRaidModel().GetItemBeingMade();
    const GPMDBRaidItemMakeTemplate* item = GPMDBManager::GetInstance().FindRaidItemMake(itemId);
    if (item == nullptr) {
        return;
    }
    GameNetClient& client = GameNetClient::GetInstance();
    if (item->GetKind() == kRaidItemPlain) {
        client.SendRequest3426(itemId);
    } else if (item->GetKind() == kRaidItemUpgrade) {
        // Closed before the loading layout opens, since afterwards the loading layout would be on
        // top and be the one closed.
        Action::CloseTopUIFile();
        // The loading layout cannot be closed by the player, so it opens only for a request that went out.
        if (client.SendRequest3422(itemId, 0)) {
            Action::OpenUIFileNoBack("ux/item_enchant/ui_item_upgrade_loading.vyu", false, false);
        }
    }
}

} // namespace

// The span points into the static array, which is why it stays valid after the return; a plain
// local array would leave it dangling.
std::span<const NodeNameTrigger> SkillTreeQuestTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"creat_raid_item", &MakeRaidItem},
        {"popup_information", &HeroEvolutionInformation},
        {"player_skill_tree_att", &SkillTreeButton<1>},
        {"player_skill_tree_def", &SkillTreeButton<2>},
        {"quest_select_hero", &QuestSelectHero},
        {"quest_select_hero_req", &QuestSelectHeroRequest},
    };
    return triggers;
}

} // namespace Game
