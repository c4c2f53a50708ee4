// Fills of the 'h' names (hero list marks, hero portraits, the deck's fighting power) and of the first,
// third and fourth members of the 'i' chain (inventory sort layouts, shop and sale icons, the skill panel
// hero, the enchant material card, the equipment detail, deck-group tabs, the VIP gauge, invite rewards).
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/content/ViewContentSlots.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIRadioButton.h"

#include <cmath>

namespace Game {

namespace {

using namespace ViewContent;

// The last capacity at which the add button still shows: it is visible at 198 and hidden from 199
// on.
constexpr int kHeroCapacityLimit = 198;
constexpr int kPortraitIdleAnimation = 9;
constexpr int kTopVipGrade = 10;
// The row of the VIP benefit table that FillVipGauge reads as the amount needed for a grade.
constexpr uint32_t kVipAmountRow = 1;
// These numbers are thresholds and parts of node names at once: 20 stands for "btn_friend_20" and
// "20_reward_complete". Their positions also match the user's reward flags, so a step cannot be
// changed, added or moved here alone.
constexpr uint32_t kInviteSteps[5] = {10, 20, 40, 60, 80};

// The character is reset after the model is set, so that the reset applies to the new hero. A node
// whose view is not a portrait is ignored.
void ShowPortrait(const NodeRef& node, uint32_t templateId, int modelId, int costumeId) {
    if (auto* portrait = ViewOf<UIHeroCardPortrait>(node)) {
        portrait->SetHeroModel(static_cast<int>(templateId), modelId, costumeId, kPortraitIdleAnimation);
        portrait->ResetCharacter();
    }
}

// Takes template, model and costume from one hero record. Without a hero the portrait is not
// cleared and keeps what it showed before.
void ShowHeroPortrait(const NodeRef& node, const GCHero* hero) {
    if (hero != nullptr) {
        ShowPortrait(node, hero->GetTemplateID(), hero->GetModelID(), static_cast<int>(hero->GetCostumeID()));
    }
}

// The setting is read and parsed anew on each call, so a changed setting takes effect at the next
// fill.
int SettingNumber(const char* key) {
    const UTF8String value = ResourceManager::GetInstance()->GetSettingText(key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(value.begin(), value.end())));
}

void FillFightingPower(const NodeRef& node) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // The seven weights are plain integers, so the compiler cannot notice two of them swapped.
    // Their order here must follow the order of the method's parameters.
    const uint32_t power = user->CalcCurrentDeckFightingPower(
        SettingNumber("hero_fighting_power_a"), SettingNumber("hero_fighting_power_d"),
        SettingNumber("hero_fighting_power_h"), SettingNumber("hero_fighting_power_c"),
        SettingNumber("hero_fighting_power_g"), SettingNumber("hero_fighting_power_ca"),
        SettingNumber("hero_fighting_power_f"));
    SetNumber(node, power);
}

void ShowHeroIcon(UIHeroIcon& icon, const GCHero* hero) {
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    if (heroTemplate != nullptr) {
        icon.SetIcon(heroTemplate->GetIconID());
    }
    icon.SetGrade(hero->GetGrade());
    icon.SetEnchantLevel(hero->GetEnchant());
    icon.SetLevel(hero->GetLevel());
    icon.ShowLeaderMark(false);
}

void FillSellItemIcon(const NodeRef& node) {
    auto* icon = ViewOf<UIItemIcon>(node);
    Engine::PointerTo<UIInventoryItemScrollView> list =
        GameManager::GetInstance().GetInventoryItemScrollView();
    if (icon == nullptr || !list) {
        return;
    }
    const GPItem* item = list->GetSelectedItem();
    const GPMDBItemTemplate* itemTemplate = list->GetSelectedItemTemplate();
    // The record and its template are needed together, as the icon and grade come from the
    // template and the enchant level from the item itself. If one is missing, icon and grade are
    // set to 0 so that the previous selection is not left on display.
    if (item != nullptr && itemTemplate != nullptr) {
        icon->SetIcon(itemTemplate->GetIconID());
        icon->SetGrade(itemTemplate->GetGrade());
        icon->SetEnchantLevel(item->GetLevel());
    } else {
        icon->SetIcon(0);
        icon->SetGrade(0);
    }
}

// Null stands for both a missing shop list and an empty selection, which lets the price and shop
// icon fills get by with a single check.
const GPMDBCashItemTemplate* SelectedShopItem() {
    Engine::PointerTo<UIShopScrollView> shop = GameManager::GetInstance().GetShopScrollView();
    return shop ? shop->GetSelectedItem() : nullptr;
}

void FillPriceIcon(const NodeRef& node) {
    const GPMDBCashItemTemplate* item = SelectedShopItem();
    if (item == nullptr) {
        return;
    }
    if (UIView* view = node->GetView().Get()) {
        // The first price that is not zero decides, in the order ruby, dollar, fame, VIP points.
        // An item with a ruby price of 30 and a fame price of 100 gets the gem. If all are zero
        // the picture stays as it was.
        if (item->GetRubyPrice() != 0) {
            view->SetCutName("icon_gem");
        } else if (item->IsDollarPriced() != 0) {
            view->SetCutName("icon_dollar");
        } else if (item->GetFamePrice() != 0) {
            view->SetCutName("icon_fame");
        } else if (item->GetVipPointPrice() != 0) {
            view->SetCutName("icon_VIP_coin");
        }
    }
    // For kinds 1 and 2 the kind is also the number of the item's free-draw timer. Once that timer
    // has run out the draw costs nothing, so the price icon is hidden. This fill does not show it
    // again.
    const int kind = item->GetKind();
    if ((kind == 1 || kind == 2) && GameManager::GetInstance().IsTimerFinished(static_cast<uint32_t>(kind))) {
        Hide(node);
    }
}

void FillPanelHeroIcon(const NodeRef& node) {
    auto* icon = ViewOf<UIIcon>(node);
    if (icon == nullptr) {
        return;
    }
    // The panel is found by climbing exactly five parents from the icon, so adding or removing a
    // level of nesting in the layout breaks the panel number read from it.
    NodeRef panel = Ancestor(node, 5);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPMoveObject* preview = user != nullptr ? user->GetGuestHero() : nullptr;
    const GPMoveObject* unit = nullptr;
    if (preview != nullptr) {
        // A guest hero stands in for the whole deck and belongs to panel 1. The icons of the other
        // panels are left untouched and do not fall back to the deck's heroes.
        if (PanelNumber(panel) != 1) {
            return;
        }
        unit = preview;
    } else {
        unit = GameManager::GetInstance().GetCurrentDeckHero(PanelNumber(panel));
    }
    if (unit == nullptr) {
        return;
    }
    // A unit with a hero record gets the icon of its costume. One without a record, which has only
    // a template, gets the plain hero icon.
    if (const GCHero* hero = PoolHero(unit)) {
        icon->SetCostumeHeroIcon(hero, true);
    } else {
        icon->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID()), true);
    }
}

// Tabs open with the account level; the selected deck's tab is selected whatever the level.
void FillDeckGroupTab(const NodeRef& node, int tab, int openLevel) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A node that is not a radio button is left alone altogether, even if the level would open it.
    if (user == nullptr || ViewOf<UIRadioButton>(node) == nullptr) {
        return;
    }
    // Only the opening is done here. Below the level nothing is hidden or disabled, so the closed
    // look must already be there.
    if (user->GetLevel() >= openLevel) {
        Show(node);
        node->SetFlag(UINode::kFlagDisabled, false);
    }
    // A separate test and not an else branch, since an open tab may also be the selected one. Deck
    // indices count from 0.
    if (user->GetCurrentDeckIndex() == tab) {
        Select(node);
    }
}

void FillVipGauge(const NodeRef& node) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    ShowIf(node, grade != kTopVipGrade);
    // The top grade has no next one, so the bar is hidden and the fill ends before grade 11 would
    // be looked up in the table.
    if (grade == kTopVipGrade) {
        return;
    }
    // The requirement is that of the next grade: at grade 3 the value for grade 4 is read. If that
    // is 500 and the user has 200, the bar is set to 200 / 500 = 0.4.
    const float need =
        static_cast<float>(GPMDBManager::GetInstance().GetVipBenefitValue(kVipAmountRow, grade + 1));
    const float have = static_cast<float>(static_cast<int64_t>(user->GetInventory()->GetVipGradeCount()));
    // No requirement for the next grade: nothing is missing, the bar is full.
    const float fraction = need > 0.0f ? have / need : 1.0f;
    if (auto* gauge = ViewOf<UIBarGauge>(node); gauge != nullptr && std::isfinite(fraction)) {
        gauge->SetValue(fraction);
    }
}

// Accepts a missing node, since the callers pass the result of a lookup straight in. The flag is
// set before the notification, so whoever reacts to it already finds the new state.
void SetDisabledAndTell(const NodeRef& node, bool disabled) {
    if (node) {
        node->SetFlag(UINode::kFlagDisabled, disabled);
        node->NotifyDisabledChanged(disabled);
    }
}

// Brings each step of the invite rewards into one of three states: not reached, claimed or ready
// to claim. All steps are visited, because the states are independent of one another.
void FillInviteLadder(const NodeRef& node) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const uint32_t friends = static_cast<uint32_t>(GameManager::GetInstance().CountPlatformFriendsInGame());
    const uint8_t* flags = user->GetInviteRewardFlags();
    // The buttons and completion marks are looked for under the parent, not under the
    // "invite_reward" node that triggers the fill.
    NodeRef parent(node->GetParent());
    for (int i = 0; i < 5; ++i) {
        const std::string step = std::to_string(kInviteSteps[i]);
        // With 25 friends and only the first flag set, step 10 shows its completion mark, step 20
        // gets an enabled button, and 40, 60 and 80 are disabled. Reaching the number exactly is
        // enough.
        if (friends < kInviteSteps[i]) {
            SetDisabledAndTell(Find(parent, "btn_friend_" + step), true);
        } else if (flags[i] != 0) {
            // A claimed step only gets its completion mark; the state of its button is not changed
            // here.
            Show(Find(parent, step + "_reward_complete"));
        } else {
            SetDisabledAndTell(Find(parent, "btn_friend_" + step), false);
        }
    }
}

} // namespace

// The marks and the fighting power are renewed on each update, the three portraits only on load.
void UIHandler::OnUIViewContentUpdateNeeded_h(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'h');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (name == "hero_btn_new") {
        if (user != nullptr) {
            ShowIf(node, user->HasNewHero());
        }
    } else if (name == "hero_inven_add_btn") {
        if (user != nullptr) {
            ShowIf(node, GetHeroCapacity() <= kHeroCapacityLimit);
        }
    } else if (name == "herobook_btn_new") {
        ShowIf(node, GCStageTable::GetInstance().AnyNewMark());
    } else if (name == "hero_00") {
        // Limited to the load because showing a portrait also resets its character, which a mere
        // content update should not do.
        if (onLoad) {
            Engine::PointerTo<UIHeroCardVerticalScrollView> list = manager.GetHeroCardVerticalScrollView();
            ShowHeroPortrait(node, list ? list->GetSelectedHero() : nullptr);
        }
    } else if (name == "hero_01") {
        if (onLoad) {
            // Differs from "hero_00" only in its source: the hero comes from the enchant list and
            // not from the ordinary hero list.
            Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
                manager.GetHeroCardEnchantVerticalScrollView();
            ShowHeroPortrait(node, list ? list->GetSelectedHero() : nullptr);
        }
    } else if (name == "hero_10") {
        if (onLoad) {
            const uint32_t id = manager.GetCombineResultHeroTemplateId();
            // The combine result is known only by its template id here, so the model comes from
            // the template and the costume is 0. An unknown id leaves the portrait unchanged.
            if (const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(id)) {
                ShowPortrait(node, id, heroTemplate->GetModelID(), 0);
            }
        }
    } else if (name == "hero_fighting_power") {
        FillFightingPower(node);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'i');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The helper is asked only when a user exists. The 0 used otherwise is just a filler, as each
    // branch that reads the order checks the user again.
    const int sortOrder = user != nullptr ? GetItemSortOrder() : 0;
    if (name == "inven_btn_new") {
        if (user != nullptr) {
            ShowIf(node, user->GetInventory()->HasNewItem());
        }
    } else if (name == "inven_align") {
        if (user != nullptr) {
            // Any sort order other than 0 takes the first of the two layouts: 59 here and 61 for
            // the full inventory, with 60 and 62 for order 0.
            LoadLayoutInto(sortOrder != 0 ? 59 : 60, name);
        }
    } else if (name == "item_align") {
        if (user != nullptr) {
            Action::SetUIFileToNode(sortOrder != 0 ? "ux/align/ui_item_align_02.vyu"
                                                   : "ux/align/ui_item_align_01.vyu",
                                    "item_align");
        }
    } else if (name == "item_type_align") {
        const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(
            static_cast<uint32_t>(manager.GetEnchantItemTemplateId()));
        if (item != nullptr) {
            const int type = item->GetItemType();
            // Hidden for item types 5, 6 and 7 and shown for the others, so types 4 and 8 both
            // show it. An unknown item leaves the node alone.
            ShowIf(node, type < 5 || type > 7);
        }
    } else if (name == "inven_align_full") {
        if (user != nullptr) {
            LoadLayoutInto(sortOrder != 0 ? 61 : 62, name);
        }
    } else if (name == "img_deck_icon_sales") {
        GCHero* hero = manager.GetSelectedHero();
        // The hero is checked here because ShowHeroIcon reads the grade, enchant level and level
        // straight from the record.
        if (auto* icon = ViewOf<UIHeroIcon>(node); icon != nullptr && hero != nullptr) {
            ShowHeroIcon(*icon, hero);
        }
    } else if (name == "img_sell_item_icon") {
        FillSellItemIcon(node);
    } else if (name == "img_item_icon_buy") {
        if (const GPMDBCashItemTemplate* item = SelectedShopItem()) {
            SetSheetIcon(node, "ux/ux_icon_shop_", 3, 3, item->GetIconID());
        }
    } else if (name == "img_price_icon_buy") {
        FillPriceIcon(node);
    } else if (name == "icon_player") {
        FillPanelHeroIcon(node);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_3(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'i');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "img_hero_icon_enchant_01") {
        if (auto* card = ViewOf<UIHeroCard>(node)) {
            Engine::PointerTo<UIHeroCardEnchantVerticalScrollView> list =
                manager.GetHeroCardEnchantVerticalScrollView();
            GCHero* material = list ? list->GetSelectedHero() : nullptr;
            // Uid 0 is passed on when no material is selected, so the card is told about the empty
            // selection and does not keep the last hero's uid.
            card->SetHeroUID(material != nullptr ? material->GetUID() : 0);
        }
    } else if (name == "item_detail") {
        GCHero* hero = manager.GetSelectedHero();
        // The fill is given the parent and not the node itself, and uid 0 if no hero is selected.
        FillHeroDetailCustomEquip(NodeRef(node->GetParent()), hero != nullptr ? hero->GetUID() : 0);
    } else if (name == "img_deckgroup_01") {
        // Tabs are numbered from 0 while the node names start at 01. The first two open at level
        // 10, the third at 20 and the fourth at 40, so an account at level 39 has three tabs open.
        FillDeckGroupTab(node, 0, 10);
    } else if (name == "img_deckgroup_02") {
        FillDeckGroupTab(node, 1, 10);
    } else if (name == "img_deckgroup_03") {
        FillDeckGroupTab(node, 2, 20);
    } else if (name == "img_deckgroup_04") {
        FillDeckGroupTab(node, 3, 40);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_i_4(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'i');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "img_vip_grade_gauge") {
        FillVipGauge(node);
    } else if (name == "img_vip_grade_gauge_over") {
        if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            // The counterpart of the normal VIP gauge: this bar is shown at grade 10 exactly,
            // where FillVipGauge hides the other, so one of the two is visible at a time.
            ShowIf(node, user->GetVipGrade() == kTopVipGrade);
        }
    } else if (name == "invite_reward") {
        FillInviteLadder(node);
    }
}

} // namespace Game
