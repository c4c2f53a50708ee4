// The hero growth screens (transcendence, enchant, upgrade), the equip-or-exchange flow and the books.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Game {

namespace {

// These values go into m_heroGrowthMode to tell which growth screen was opened last.
constexpr uint32_t kGrowthEnchant = 1;
constexpr uint32_t kGrowthUpgrade = 2;
constexpr uint32_t kGrowthTranscend = 5;
constexpr uint32_t kExchangeUIId = 344;
constexpr uint32_t kTranscendUIId = 345;
constexpr uint32_t kEnchantFullUIId = 346;
constexpr uint32_t kEnchantUIId = 347;
constexpr uint32_t kItemBookUIId = 348;
constexpr uint32_t kHeroBookUIId = 349;
constexpr uint32_t kUpgradeUIId = 350;
constexpr int kEnchantStepFlag = 10;
// The same number as the flag above but a different thing: this is the step the running tutorial
// is at, the other an index into the user's saved flags.
constexpr uint32_t kEnchantTutorialStep = 10;

GameManager::ViewText GrowthUIText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

void GrowthShow(const Engine::PointerTo<UINode>& node) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

// The node must not be null, so callers check it first; a node whose view is not an item icon is
// left unchanged.
void GrowthSetItemIcon(const Engine::PointerTo<UINode>& node, const GPMDBItemTemplate& item, int enchant) {
    if (UIItemIcon* icon = dynamic_cast<UIItemIcon*>(node->GetView().Get())) {
        icon->SetIcon(item.GetIconID());
        icon->SetGrade(item.GetGrade());
        icon->SetEnchantLevel(enchant);
    }
}

} // namespace

void GameManager::OpenHeroTranscendence() {
    const GCHero* hero = GetSelectedHero();
    if (hero == nullptr || hero->GetGrade() < 6) {
        return;
    }
    // Set before the screen opens, so that anything run by the opening already finds the new mode.
    m_heroGrowthMode = kGrowthTranscend;
    Action::OpenUIFileById(kTranscendUIId, true);
}

void GameManager::OpenHeroEnchant() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Either the saved flag or the tutorial standing at this very step opens the screen; without
    // the second test the tutorial could not lead the player into it.
    const bool reached = (user != nullptr && user->GetTutorialFlag(kEnchantStepFlag) != 0) ||
                         m_tutorial.GetStep() == kEnchantTutorialStep;
    if (!reached) {
        ShowMessageBox(kErrorBoxUIId, "error", "new_tuto_ment_e_4");
        return;
    }
    const GCHero* hero = GetSelectedHero();
    // A hero at enchant 5 gets the other screen, and the growth mode keeps its earlier value. With
    // no hero selected the normal enchant screen opens.
    if (hero != nullptr && hero->GetEnchant() == 5) {
        Action::OpenUIFileById(kEnchantFullUIId, false);
        return;
    }
    m_heroGrowthMode = kGrowthEnchant;
    Action::OpenUIFileById(kEnchantUIId, true);
}

// The mode changes and the screen opens even without a selected hero; only the star image depends
// on one.
void GameManager::OpenHeroUpgrade() {
    const GCHero* hero = GetSelectedHero();
    m_heroGrowthMode = kGrowthUpgrade;
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(kUpgradeUIId, true);
    if (!root || hero == nullptr) {
        return;
    }
    // Shows the grade the hero would reach: grade 4 shows "img_grade_star_05", and grade 6 stays
    // at 06 because of the limit.
    const int grade = std::min(static_cast<int>(hero->GetGrade()) + 1, 6);
    GrowthShow(root->FindNode("img_grade_star_0" + std::to_string(grade), false));
}

void GameManager::SetEnchantTarget(uint64_t heroUid) {
    // Read as a signed number, so 0 and ids with the highest bit set are both rejected.
    if (static_cast<int64_t>(heroUid) < 1) {
        return;
    }
    Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> view = GetHeroCardEnchantVerticalScrollView();
    if (!view) {
        return;
    }
    // The target is set before the refreshes below, which would otherwise redraw with the previous
    // hero.
    view->SetEnchantTarget(GCHeroPool::GetInstance().Find(heroUid, true));
    Action::UpdateUIViewContents(true);
    for (const char* name : {"source_deck", "enchant_source_deck"}) {
        if (Engine::PointerTo<UINode> node = FindUINode(name)) {
            node->RefreshContents();
        }
    }
}

// Either sends the equip request at once or opens a screen that compares the new item with the
// worn one. False is returned only when the item does not suit the hero's attack type; every other
// way out, even with no item selected, gives true.
bool GameManager::FillItemChangeInfo() {
    Engine::PointerTo<UIInventoryItemScrollView> list = GetInventoryItemScrollView();
    GPItem* item = list ? list->GetSelectedItem() : nullptr;
    if (item == nullptr) {
        return true;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBItemTemplate* itemTemplate = mdb.FindItemTemplate(item->GetTemplateID());
    if (itemTemplate == nullptr) {
        return true;
    }
    GCHero* hero = GetSelectedHero();
    const int type = itemTemplate->GetItemType();
    // Without a selected hero there is no attack type to check against.
    if (hero != nullptr) {
        const uint32_t attack = hero->GetAttackType();
        // Item types 1 and 2 each exclude one attack type: 2 is refused for attack type 1, and 1
        // for attack type 2. Other item types pass.
        if ((type == 2 && attack == 1) || (type == 1 && attack == 2)) {
            ShowEquipItemError(3);
            return false;
        }
    }
    const int slot = m_selectedEquipSlot;
    // Zero means there is no slot to compare with. Types 1 and 2 fit slots 1 and 4, type 3 fits 2
    // and 5, and for these the selected slot counts: type 3 with slot 5 compares slot 5, with slot
    // 1 nothing. Type 4 uses slot 3 and types 5 to 7 use slot 6.
    int compareSlot = 0;
    if (type == 1 || type == 2) {
        compareSlot = slot == 1 || slot == 4 ? slot : 0;
    } else if (type == 3) {
        compareSlot = slot == 2 || slot == 5 ? slot : 0;
    } else if (type == 4) {
        compareSlot = 3;
    } else if (type >= 5 && type <= 7) {
        compareSlot = 6;
    }
    const GPItem* compared = hero != nullptr && compareSlot != 0 ? hero->GetEquipItem(compareSlot) : nullptr;
    const GPMDBItemTemplate* comparedTemplate =
        compared != nullptr ? mdb.FindItemTemplate(compared->GetTemplateID()) : nullptr;
    // With no worn item to compare, or no template for it, the request goes out without asking. In
    // the other case nothing is sent from here and the exchange screen opens instead.
    if (comparedTemplate == nullptr) {
        if (hero != nullptr) {
            GameNetClient::GetInstance().SendRequest880(hero->GetUID(), item->GetUID(),
                                                        static_cast<uint8_t>(slot), m_tutorial.GetStep());
        }
        return true;
    }
    // The hero cannot be null here, since a compared template is found only through the hero's
    // equipment.
    const GPItem* worn = hero->GetEquipItem(slot);
    if (worn == nullptr) {
        return true;
    }
    Engine::PointerTo<Scene>& scene = GetScene();
    Engine::PointerTo<UINode> root =
        scene ? scene->OpenUIById(kExchangeUIId, false, false) : Engine::PointerTo<UINode>();
    if (!root) {
        return true;
    }
    Engine::PointerTo<UINode> before = root->FindNode("img_sell_item_icon", false);
    Engine::PointerTo<UINode> after = root->FindNode("img_sell_item_icon_after", false);
    // The icons are filled as a pair, so one missing node leaves both as the layout has them.
    if (before && after) {
        GrowthSetItemIcon(before, *comparedTemplate, worn->GetLevel());
        GrowthSetItemIcon(after, *itemTemplate, item->GetLevel());
    }
    if (Engine::PointerTo<UINode> text = root->FindNode("txt_change_item", false)) {
        // The item's name stands between two interface texts, so a translation has to fit around
        // it.
        text->SetText(GrowthUIText("item_real_equip") + GrowthUIText("!sub_d1") +
                      GrowthUIText("item_change_real_text_front") +
                      Engine::UTF8ToU32String(itemTemplate->GetName()) +
                      GrowthUIText("item_change_real_text"));
    }
    return true;
}

// The stored option picks the book: any value but 0 opens the heroes, 0 the items.
void GameManager::OpenEncyclopedia() {
    if (GetOptionEncyclopedia() != 0) {
        Action::OpenUIFileByIdNoBack(kHeroBookUIId, true, false);
    } else {
        Action::OpenUIFileByIdNoBack(kItemBookUIId, false, false);
    }
}

// Shows a zone's mark when at least one of its stages names a known hero and has its third flag
// set. Zones without a mark node are passed over.
void GameManager::RefreshZoneNewMarks() {
    const GCStageTable& stages = GCStageTable::GetInstance();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (int zone = 1; zone <= GCStageTable::kAreaCount; ++zone) {
        char name[24];
        // Node names count zones from 1 and the stage table from 0, so "zone03_new" is filled from
        // area 2.
        std::snprintf(name, sizeof name, "zone%02d_new", zone);
        Engine::PointerTo<UINode> mark = FindUINode(name);
        if (!mark) {
            continue;
        }
        // Hidden first, so a mark from an earlier refresh disappears when no stage qualifies any
        // more.
        mark->SetFlag(UINode::kFlagHidden, true);
        for (int s = 0; s < GCStageTable::kStageCount; ++s) {
            const GPMDBStageMapTemplate* stage = stages.GetStage(zone - 1, s);
            if (stage != nullptr && mdb.FindHeroTemplate(stage->GetFormHeroID1()) != nullptr &&
                stages.IsThirdFlagSet(zone - 1, s)) {
                mark->SetFlag(UINode::kFlagHidden, false);
                // One matching stage is enough, so the rest of the zone is not searched.
                break;
            }
        }
    }
}

} // namespace Game
