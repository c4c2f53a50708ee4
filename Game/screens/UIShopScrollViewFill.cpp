// The shop list's fills: one procedure, with what each tab lists, which currencies it prices in and its
// extra nodes.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cstdio>
#include <string>

namespace Game {

namespace {

using ShopFillText = std::basic_string<unsigned int>;

ShopFillText ShopFillAscii(const std::string& text) {
    return Engine::StringToU32String(text);
}

void ShopFillShow(UINode& node, bool shown) {
    node.SetFlag(UINode::kFlagHidden, !shown);
}

// The price: the first currency the tab knows whose price is set, as icon cut and value.
void ShopFillPrice(UINode& entry, const GPMDBCashItemTemplate& item, int currencies) {
    // The value node is the precondition for both halves of the price: without it the icon is not
    // touched either.
    const Engine::PointerTo<UINode> value = entry.FindNode("txt_item_value", false);
    if (!value) {
        return;
    }
    const char* cut = nullptr;
    std::string dollars;
    int number = 0;
    // The order of the branches ranks the currencies, and the count shuts off those the tab does
    // not use. With a count of 3, an item priced only in VIP coins matches no branch, while one
    // with both a gem and a fame price shows the gem price.
    if (currencies >= 1 && item.GetRubyPrice() != 0) {
        cut = "icon_gem";
        number = static_cast<int>(item.GetRubyPrice());
    } else if (currencies >= 2 && item.IsDollarPriced() != 0) {
        cut = "icon_dollar";
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(item.GetDollarPrice()));
        dollars = buffer;
    } else if (currencies >= 3 && item.GetFamePrice() != 0) {
        cut = "icon_fame";
        number = item.GetFamePrice();
    } else if (currencies >= 4 && item.GetVipPointPrice() != 0) {
        cut = "icon_VIP_coin";
        number = static_cast<int>(item.GetVipPointPrice());
    } else if (currencies >= 5 && item.GetSiegePointPrice() != 0) {
        cut = "icon_siege";
        number = static_cast<int>(item.GetSiegePointPrice());
    }
    // No usable price is set, so the icon and text stay as the layout has them.
    if (cut == nullptr) {
        return;
    }
    if (const Engine::PointerTo<UINode> icon = entry.FindNode("img_price_icon", false)) {
        icon->SetCutName(cut);
    }
    // Only the dollar branch fills this text, and number stays 0 there; a price of 4.5 comes out
    // as "4.50". The other currencies are whole numbers and go to the textbox's number setter
    // where the view is a textbox.
    if (!dollars.empty()) {
        value->SetText(ShopFillAscii(dollars));
    } else if (UITextbox* box = dynamic_cast<UITextbox*>(value->GetView().Get())) {
        box->SetNumber(number);
    } else {
        value->SetText(Engine::IntToU32String(number, 0));
    }
}

// Gacha draws 1 and 2 carry their number on the card and the four nodes the per-frame content fills.
void ShopFillGachaGroup(UINode& entry, int16_t kind) {
    // Entries of other kinds keep these nodes as the layout has them.
    if (kind != 1 && kind != 2) {
        return;
    }
    const Engine::PointerTo<UINode> card = entry.FindNode("gacha_shop_card", false);
    if (!card) {
        return;
    }
    const ShopFillText n = Engine::IntToU32String(kind, 0);
    ShopFillShow(*card, true);
    card->SetActionText(n);
    static constexpr const char* kShopGachaNodes[] = {"gacha_possibility", "gacha_reamin_gauge",
                                                      "gacha_reamin_text", "gacha_shop_card_btn"};
    for (const char* name : kShopGachaNodes) {
        if (const Engine::PointerTo<UINode> node = entry.FindNode(name, false)) {
            node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
            node->SetActionText(n);
        }
    }
    // Clears the layout's own text so that it does not show before the per-frame content is
    // written.
    if (const Engine::PointerTo<UINode> text = entry.FindNode("gacha_reamin_text", false)) {
        text->SetText(ShopFillText());
    }
}

} // namespace

bool UIShopScrollView::IsListedInTab(const GPMDBCashItemTemplate& item, int32_t tab) {
    // Tab 0 and below are turned away before the cast, where -1 would become the largest unsigned
    // number. The list flag is compared as signed, so a value with the top bit set counts as not
    // listed.
    if (tab <= 0 || item.GetShopTab() != static_cast<uint32_t>(tab) ||
        static_cast<int32_t>(item.GetListFlag()) <= 0) {
        return false;
    }
    // Special kinds drop out of tab 2 while the cash event is hidden; when they are listed,
    // FillEntry shows the gift mark on them.
    if (tab == 2 && GameManager::IsSpecialCashItemKind(item.GetKind()) &&
        GameManager::GetInstance().IsCashEventHidden()) {
        return false;
    }
    if (tab == 5 && (item.GetID() == 403 || item.GetID() == 404)) {
        return false;
    }
    return true;
}

void UIShopScrollView::FillTab1() {
    // The values follow the field order of TabRules: tab, number of currencies, user needed,
    // first-purchase bonus, gacha nodes, counter slots. Tab 1 therefore tries gem, dollar, fame
    // and VIP coins and fills the gacha nodes.
    FillTabWith({1, 4, false, false, true, nullptr});
}
void UIShopScrollView::FillTab2() {
    FillTabWith({2, 3, false, true, false, nullptr});
}
void UIShopScrollView::FillTab3() {
    FillTabWith({3, 3, false, false, false, nullptr});
}
void UIShopScrollView::FillTab4() {
    FillTabWith({4, 3, false, false, false, nullptr});
}
void UIShopScrollView::FillTab5() {
    FillTabWith({5, 3, false, false, false, nullptr});
}
void UIShopScrollView::FillTab6() {
    // The purchase counters are read from the user, so one is required. The slot table is passed
    // by address and outlives the call, being a member of this view.
    FillTabWith({6, 4, true, false, false, &m_tab6Slots});
}
void UIShopScrollView::FillTab7() {
    FillTabWith({7, 4, true, false, false, &m_tab7Slots});
}
void UIShopScrollView::FillTab8() {
    // The user is required because FillTabWith reads the one-time flags through the pointer
    // without testing it again.
    FillTabWith({8, 4, true, false, false, nullptr});
}
void UIShopScrollView::FillTab10() {
    // The one tab that also prices in siege points, the fifth currency.
    FillTabWith({10, 5, false, false, true, nullptr});
}

// Entries follow the order of the cash item list. An entry's place among those added equals its
// value of made, on which the purchase counters and the position map rely.
void UIShopScrollView::FillTabWith(const TabRules& rules) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (rules.tab == 1) {
        // The popup belongs to the first fill of tab 1. The mark is set even when the popup was
        // not due, so a tutorial flag raised later does not bring it up while the mark stands.
        if (user != nullptr && user->GetTutorialFlag(17) != 0 && !m_firstFill) {
            GameManager::GetInstance().ShowDailyPackagePopup(false);
        }
        m_firstFill = true;
    }
    // m_items refers to the node's children by index, so both are emptied together. This comes
    // before the user test: a tab that needs a user ends up empty without one instead of keeping
    // the previous tab's entries.
    node->RemoveAllChildren();
    m_items.ResetIntern();
    if (rules.needsUser && user == nullptr) {
        return;
    }
    if (rules.tab == 8) {
        m_positionMap.clear();
    }
    const UIFileReference* layout = m_itemTemplate.Get();
    const Engine::PointerTo<UINode> entryLayout =
        layout != nullptr ? layout->GetRootNode() : Engine::PointerTo<UINode>();
    if (!entryLayout) {
        return;
    }
    int ordinal = 0;
    int made = 0;
    for (const GPMDBCashItemTemplate* item : GPMDBManager::GetInstance().GetCashItemTemplateList()) {
        // These conditions of IsListedInTab are tested ahead of it so that the ordinal below
        // counts the tab's records and no others.
        if (item == nullptr || item->GetShopTab() != static_cast<uint32_t>(rules.tab) ||
            static_cast<int32_t>(item->GetListFlag()) <= 0) {
            continue;
        }
        // Counted before a bought record is skipped, so a record keeps its ordinal whatever was
        // bought before it. If record 0 is bought and record 1 is not, the first entry has made 0
        // and r 1, and the map leads from 0 to 1.
        const int r = rules.tab == 8 ? ordinal++ : 0;
        // The bound is tested first and keeps the index within the flags; later records skip the
        // lookup.
        if (rules.tab == 8 && r < kOneTimeFlagCount && user->GetShopRecord()[r] != 0) {
            continue;
        }
        if (!IsListedInTab(*item, rules.tab)) {
            continue;
        }
        if (rules.tab == 8) {
            // If the copy below fails, made does not advance and the next listed record overwrites
            // this key.
            m_positionMap[made] = r;
        }
        Engine::PointerTo<UINode> entry = entryLayout.Copy();
        if (!entry) {
            continue;
        }
        FillEntry(*entry, *item, rules, made);
        const int childIndex = node->AddChild(entry, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(entry, childIndex));
        ++made;
    }
}

void UIShopScrollView::FillEntry(UINode& entry, const GPMDBCashItemTemplate& item, const TabRules& rules,
                                 int made) {
    // May be null in tabs that do not need a user, so each use below tests it.
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (const Engine::PointerTo<UINode> name = entry.FindNode("txt_item_name", false)) {
        name->SetText(Engine::UTF8ToU32String(item.GetName()));
    }
    if (const Engine::PointerTo<UINode> iconNode = entry.FindNode("img_item_icon", false)) {
        if (UIIcon* icon = dynamic_cast<UIIcon*>(iconNode->GetView().Get())) {
            icon->SetIconSheet("ux/ux_icon_shop_", 3, 3);
            icon->SetIcon(item.GetIconID());
        }
    }
    if (const Engine::PointerTo<UINode> help = entry.FindNode(kHelpButtonName, false)) {
        // Hidden until a text is found. A lookup that gives nothing, or gives back the key itself,
        // counts as no help for this kind.
        ShopFillShow(*help, false);
        const std::string key = "shop_item_help_" + std::to_string(item.GetKind());
        ShopFillText answer;
        if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
            answer = resources->GetUITextU32(key);
        }
        if (!answer.empty() && answer != ShopFillAscii(key)) {
            ShopFillShow(*help, true);
            help->SetActionText(answer);
        }
    }
    // Below 1 percent the node is not touched and keeps the visibility the layout gives it.
    if (item.GetSalePercent() >= 1) {
        if (const Engine::PointerTo<UINode> sale = entry.FindNode("txt_item_sale", false)) {
            ShopFillShow(*sale, true);
            sale->SetText(ShopFillAscii(std::to_string(item.GetSalePercent()) + "%"));
        }
    }
    if (const Engine::PointerTo<UINode> bonus = entry.FindNode("shop_bonus_img", false)) {
        std::string cut = "bonus_" + std::to_string(item.GetBonusImageNumber());
        if (rules.firstPurchaseBonus) {
            const int icon = item.GetIconID();
            // Icon ids are taken as starting at 1 and the flags at 0. Icon 3 with flag 2 unset
            // gives "bonus_43" in place of the item's own bonus number; without a user the item
            // counts as not yet bought.
            const uint8_t bought = user != nullptr ? user->GetShopFlag(icon - 1) : 0;
            if (bought == 0) {
                cut = "bonus_4" + std::to_string(icon);
            }
        }
        bonus->SetCutName(cut.c_str());
    }
    if (rules.tab == 2) {
        if (const Engine::PointerTo<UINode> mark = entry.FindNode("cash_gift_mark", false)) {
            ShopFillShow(*mark, GameManager::IsSpecialCashItemKind(item.GetKind()));
        }
    }
    ShopFillPrice(entry, item, rules.currencies);
    if (rules.countSlots != nullptr) {
        if (const Engine::PointerTo<UINode> count = entry.FindNode("txt_shop_current_cnt", false)) {
            const std::vector<int>& slots = *rules.countSlots;
            // The slot follows the entry's position in the tab, not its item, so the slot table
            // has to match the order of the listed records. Slot 3 with 2 purchases reads "2 /
            // 30".
            const int slot = made >= 0 && static_cast<size_t>(made) < slots.size() ? slots[made] : -1;
            // An entry past the tab's slots has no counter to show.
            if (slot < 0 || slot >= kPurchaseSlotCount || user == nullptr) {
                ShopFillShow(*count, false);
            } else {
                ShopFillShow(*count, true);
                count->SetText(ShopFillAscii(std::to_string(user->GetShopBytes()[slot]) + " / " +
                                             std::to_string(kPurchaseLimits[slot])));
            }
        }
    }
    if (rules.gachaGroup) {
        ShopFillGachaGroup(entry, item.GetKind());
    }
}

} // namespace Game
