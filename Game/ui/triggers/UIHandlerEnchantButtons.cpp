// Item enchant buttons of the continuation chain: the base item, the price check, the request with its
// preview of the gain, and the close buttons of the hero enchant results.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cmath>

namespace Game::ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;
using ManagerViews::ViewOf;

// Layout ids for Action::OpenUIFileById. A missing material has two of them: 132 when EnchantItem
// checks the price, and 130 when EnchantItemReq is about to send.
constexpr uint32_t kItemEnchantUIId = 129;
constexpr uint32_t kNoMaterialRequestUIId = 130;
constexpr uint32_t kEnchantProgressUIId = 131;
constexpr uint32_t kNoMaterialPriceUIId = 132;
constexpr uint32_t kEnchantNoGoldUIId = 133;
constexpr uint32_t kEnchantConfirmUIId = 134;
constexpr uint32_t kEquippedEnchantUIId = 140;
constexpr uint32_t kHeroUpgradeResultUIId = 141;
constexpr uint32_t kHeroEnchantResultUIId = 142;
constexpr int16_t kAccessoryItemType = 4;
// A result at this level or above sends PreviewEnchantGain into its second branch, where the gauge
// and the percent count get different final flags.
constexpr int kMaxItemLevel = 5;
constexpr int kLimitBreakLevelCap = 32;
constexpr int kHeroUpgradeOption = 4;

// Makes the item the enchant's base item and opens the enchant popup without a material.
void ChooseEnchantBase(const GPItem* item, uint32_t uiId) {
    // The item may be null: the openers below pass on whatever their lookup gave and leave the
    // check to this function. Without an item or a user nothing is stored and no popup opens.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (item == nullptr || user == nullptr) {
        return;
    }
    user->GetInventory()->SortItemsBySavedOrder();
    GameManager& manager = GameManager::GetInstance();
    // The base item is kept in the manager as plain values. EnchantItem, EnchantItemReq and the
    // preview read it back from there and never see this item pointer.
    manager.SetEnchantItem(item->GetUID(), item->GetLevel(), item->GetValueB(),
                           static_cast<int>(item->GetTemplateID()));
    Action::OpenUIFileById(uiId, false);
    manager.UpdateItemEnchantView(nullptr);
    manager.SetItemEnchantFlag(false);
}

// The level comes as its own argument because the template describes a kind of item, while the
// enchant level belongs to one particular item. When the node gives no UIItemIcon, nothing is set.
void SetEnchantIcon(const NodeRef& node, const GPMDBItemTemplate& itemTemplate, int level) {
    if (UIItemIcon* icon = ViewOf<UIItemIcon>(node)) {
        icon->SetIcon(itemTemplate.GetIconID());
        icon->SetGrade(itemTemplate.GetGrade());
        icon->SetEnchantLevel(level);
    }
}

// The expected gain of the enchant, counted and filled on the progress popup.
void PreviewEnchantGain(const NodeRef& root, const GPMDBItemTemplate& base,
                        const GPMDBItemTemplate& material) {
    // The gain is worked out locally from the base's level and experience held by the manager and
    // from the grades of both templates. Nothing is written back to the manager, so this only
    // drives the display.
    GameManager& manager = GameManager::GetInstance();
    const GPGameRule& rules = GPGameRule::GetInstance();
    const int level0 = static_cast<uint8_t>(manager.GetEnchantItemLevel());
    const int exp0 = static_cast<int16_t>(manager.GetEnchantItemExp());
    uint8_t level1 = 0;
    int16_t exp1 = 0;
    // AddItemExp hands back the resulting level and the experience within it through level1 and
    // exp1. A false result ends the preview before either is used.
    if (!rules.AddItemExp(base.GetGrade(), level0, exp0, material.GetGrade(), 1.0f, level1, exp1)) {
        return;
    }
    // The zero test below also protects the divisions by this value.
    const int levelExp = rules.GetItemLevelExp(base.GetGrade(), level0);
    // A full item has no level to fill: nothing to show.
    if (levelExp == 0) {
        return;
    }
    // f0 and f1 are measured in levels, counted from the start of level0. With level0 2, exp0 300,
    // levelExp 1000, level1 3 and exp1 200, f0 is 0.3, gained is 1, f1 is 1.2, move is 0.9 and
    // percentTarget is 120. The whole part of f1 is the number of levels gained.
    const float x = static_cast<float>(levelExp);
    const float f0 = static_cast<float>(exp0) / x;
    const int gained = level1 - level0;
    const float f1 = static_cast<float>(gained) + static_cast<float>(exp1) / x;
    const float move = f1 - f0;
    const int percentTarget = gained * 100 + exp1 / 10;

    const NodeRef levelNode = Find(root, "enchant_num_txt");
    const NodeRef gaugeNode = Find(root, "enchant_gauge_main");
    const NodeRef percentNode = Find(root, "enchant_txt");
    // One missing node cancels the whole preview, whereas a node that is there but lacks the
    // expected view only drops its own part below.
    if (!levelNode || !gaugeNode || !percentNode) {
        return;
    }
    UITextbox* levelText = ViewOf<UITextbox>(levelNode);
    UIBarGauge* gauge = ViewOf<UIBarGauge>(gaugeNode);
    UITextbox* percentText = ViewOf<UITextbox>(percentNode);

    if (levelText != nullptr) {
        // For f0 below 1 the trunc term is zero, so rest is the part of the current level still to
        // fill. At f0 0.3 rest is 0.7 and firstStep is about 1.43. Without a gained level, or with
        // nothing left to fill, firstStep stays 0, which also avoids dividing by zero.
        const float rest = 1.0f - f0 - std::trunc(f0);
        const float firstStep = gained >= 1 && rest != 0.0f ? 100.0f / (rest * 100.0f) : 0.0f;
        levelText->SetNumber(level0);
        levelText->StartNumberCount(level1, move / 3.0f, firstStep, false, false);
    }
    const bool levelled = gained >= 1;
    // The choice depends on the resulting level, not the starting one: going from level 4 to 5
    // already takes the else branch.
    if (level1 < kMaxItemLevel) {
        if (gauge != nullptr) {
            gauge->SetValue(f0);
            gauge->StartValueAnimation(f1, 0.0f, move / 3.0f, false);
        }
        if (percentText != nullptr) {
            // The count starts from the whole percent of f0, so 0.3 levels shows as 30 before it
            // runs to percentTarget.
            percentText->SetNumber(static_cast<int>(std::trunc(f0 * 100.0f)));
            percentText->StartNumberCount(percentTarget, move * 100.0f / 3.0f, 0.0f, levelled, levelled);
        }
    } else {
        if (percentText != nullptr) {
            percentText->StartNumberCount(percentTarget, move * 100.0f / 3.0f, 0.0f, levelled, false);
        }
        if (gauge != nullptr) {
            gauge->SetValue(f0);
            gauge->StartValueAnimation(f1, 0.0f, move / 3.0f, true);
        }
    }
}

void CloseLayoutOf(const NodeRef& node) {
    if (node) {
        Action::CloseUIFile(node);
    }
}

} // namespace

void ItemEnchant(UIHandler&, const Node&, const Text&) {
    // Without an open inventory list the view is empty, and the null item makes ChooseEnchantBase
    // do nothing.
    const Engine::PointerTo<UIInventoryItemScrollView> view =
        GameManager::GetInstance().GetInventoryItemScrollView();
    ChooseEnchantBase(view ? view->GetSelectedItem() : nullptr, kItemEnchantUIId);
}

void WeaponEnchantType1(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The item comes from whichever equip slot is currently selected in the manager, unlike
    // ArmorEnchantType1 with its fixed slot.
    const GCHero* hero = manager.GetSelectedHero();
    ChooseEnchantBase(hero != nullptr ? hero->GetEquipItem(manager.GetSelectedEquipSlot()) : nullptr,
                      kEquippedEnchantUIId);
}

void ArmorEnchantType1(UIHandler&, const Node&, const Text&) {
    const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
    // Slot 2 is read directly, so the selected equip slot has no influence here.
    ChooseEnchantBase(hero != nullptr ? hero->GetEquipItem(2) : nullptr, kEquippedEnchantUIId);
}

void EnchantItem(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The material's uid is a whole 64-bit uid here: any non-zero uid is a chosen material.
    if (manager.GetEnchantMaterialUid() == 0) {
        Action::OpenUIFileById(kNoMaterialPriceUIId, false);
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBItemTemplate* base =
        data.FindItemTemplate(static_cast<uint32_t>(manager.GetEnchantItemTemplateId()));
    if (user == nullptr || base == nullptr) {
        return;
    }
    const GPGameRule& rules = GPGameRule::GetInstance();
    // The price depends on the base item's type and grade alone; the material does not change it.
    // Item type 4 has its own cost table.
    const int price = base->GetItemType() == kAccessoryItemType
                          ? rules.GetAccessoryEnchantCost(base->GetGrade())
                          : rules.GetItemEnchantCost(base->GetGrade());
    // The sign is tested before the cast, since a negative int would turn into a huge unsigned
    // number. Having exactly the price is enough: 500 gold pays for a price of 500.
    if (price < 0 || static_cast<uint64_t>(price) > GetGold()) {
        Action::OpenUIFileById(kEnchantNoGoldUIId, false);
        return;
    }
    // The popup is opened before the material's template is looked up, because its root is needed
    // to find the nodes filled below.
    const NodeRef root = Action::OpenUIFileById(kEnchantConfirmUIId, false);
    const GPMDBItemTemplate* material =
        data.FindItemTemplate(static_cast<uint32_t>(manager.GetEnchantMaterialTemplateId()));
    if (!root || material == nullptr) {
        return;
    }
    if (const NodeRef priceNode = Find(root, "txt_enchant_item_price")) {
        priceNode->SetText(
            Engine::StringToU32String(Engine::AddThousandsSeparators(Engine::Int64ToString(price, 0))));
    }
    SetEnchantIcon(Find(root, "img_item_icon_enchant"), *base, manager.GetEnchantItemLevel());
    SetEnchantIcon(Find(root, "img_item_icon_material"), *material, manager.GetEnchantMaterialLevel());
}

void EnchantItemReq(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The material is tested again because this handler runs on a separate press and relies on the
    // manager's state at that moment.
    if (manager.GetEnchantMaterialUid() == 0) {
        Action::OpenUIFileById(kNoMaterialRequestUIId, false);
        return;
    }
    // The popup on top has to go first; closing after the next line would hit the progress popup
    // instead.
    Action::CloseTopUIFile();
    const NodeRef root = Action::OpenUIFileById(kEnchantProgressUIId, false);
    // Without the progress popup the request is not sent either.
    if (!root) {
        return;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBItemTemplate* base =
        data.FindItemTemplate(static_cast<uint32_t>(manager.GetEnchantItemTemplateId()));
    const GPMDBItemTemplate* material =
        data.FindItemTemplate(static_cast<uint32_t>(manager.GetEnchantMaterialTemplateId()));
    // Missing templates cost only the preview; the request below still goes out, since it needs
    // just the two uids.
    if (base != nullptr && material != nullptr) {
        PreviewEnchantGain(root, *base, *material);
    }
    GameNetClient::GetInstance().SendRequest2160(manager.GetEnchantItemUid(), manager.GetEnchantMaterialUid(),
                                                 0, 0, 0, 0);
}

void CardDetailClose(UIHandler&, const Node&, const Text&) {
    const NodeRef root = ManagerViews::SceneRoot();
    // Both effect nodes are looked up before either is closed, because the search for the second
    // starts at the first. If the first is absent, the search starts at the scene root.
    const NodeRef first = Find(root, "real_enchant_eff_01");
    const NodeRef from = first ? first : root;
    const NodeRef second = from ? from->FindNearestNode("real_enchant_eff_02", true, nullptr) : NodeRef();
    CloseLayoutOf(first);
    CloseLayoutOf(second);
    Action::CloseTopUIFile();
}

void HeroLimitClose(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    const GCHero* hero = GameManager::GetInstance().GetSelectedHero();
    // The cap must be exactly 32 for the extra effect layout to open; any other cap just closes
    // the popup.
    if (hero != nullptr && hero->GetMaxLevel() == kLimitBreakLevelCap) {
        Action::OpenUIFile("ux/enchant/ui_real_enchant_eff_03.vyu", false);
    }
}

void HeroUpgradeClose(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    // The value 4 leads to layout 141, and every other value to 142.
    const bool upgrade = GameManager::GetInstance().GetEnchantKind4Value() == kHeroUpgradeOption;
    Action::OpenUIFileById(upgrade ? kHeroUpgradeResultUIId : kHeroEnchantResultUIId, false);
}

} // namespace Game::ButtonBody
