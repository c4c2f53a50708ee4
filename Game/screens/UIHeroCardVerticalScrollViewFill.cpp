// The hero list's rows and the fill of one hero card.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

using CardNodeRef = Engine::PointerTo<UINode>;

// Equipment slots of the four equipment icons, in icon order.
constexpr int kHeroCardEquipSlots[4] = {1, 2, 3, 6};
// A hero whose level cap equals this value counts as not raised. FillCardLimitBreak compares
// against it and also subtracts it to get the number it writes.
constexpr int kHeroCardTemplateMaxLevel = 30;
constexpr int kHeroCardModelAnimation = 9;

// Dereferences the card without a test, so the caller must pass a valid one; FillHeroCard checks
// it once for the helpers it calls. The result may be empty, which CardShow, CardText and CardView
// accept.
CardNodeRef CardChild(const CardNodeRef& card, const char* name) {
    return card->FindNode(name, true);
}

// The engine flag means hidden, so the argument is inverted here. An empty node is ignored, which
// lets a card layout leave out single nodes.
void CardShow(const CardNodeRef& node, bool shown) {
    if (UINode* object = node.Get()) {
        object->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void CardText(const CardNodeRef& node, const std::string& text) {
    if (UINode* object = node.Get()) {
        object->SetText(Engine::StringToU32String(text));
    }
}

std::string CardNumber(long long value) {
    return Engine::Int64ToString(value, 0);
}

// Gives null both for an absent node and for a node whose view is of another class, so one test at
// the caller covers both.
template <class View> View* CardView(const CardNodeRef& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

// Limit break: the image for every raised cap, its number for the even caps 32..40 only.
void FillCardLimitBreak(const CardNodeRef& card, int maxLevel) {
    const CardNodeRef image = CardChild(card, "img_hero_limit_level");
    const CardNodeRef text = CardChild(card, "txt_hero_limit_level");
    if (!image || !text) {
        return;
    }
    // The image is hidden explicitly because rows are taken over between fills, and the card may
    // still show it from the hero it held before.
    if (maxLevel == kHeroCardTemplateMaxLevel) {
        CardShow(image, false);
        return;
    }
    CardShow(image, true);
    // A cap of 32 gives (32 - 30) / 2 = 1, 36 gives 3 and 40 gives 5.
    if (maxLevel >= 32 && maxLevel <= 40 && maxLevel % 2 == 0) {
        CardText(text, CardNumber((maxLevel - kHeroCardTemplateMaxLevel) / 2));
    }
}

void FillCardRealEnchant(const CardNodeRef& card, const GCHero& hero) {
    const CardNodeRef marks[3] = {CardChild(card, "card_real_enchant_00"),
                                  CardChild(card, "card_real_enchant_01"),
                                  CardChild(card, "card_real_enchant_02")};
    if (!marks[0] || !marks[1] || !marks[2]) {
        return;
    }
    // Both start as false, so a call that leaves its output unwritten counts as a closed slot and
    // the index below stays within 0..2.
    bool first = false;
    bool second = false;
    hero.IsExtraSlotOpen(4, &first);
    hero.IsExtraSlotOpen(5, &second);
    for (const CardNodeRef& mark : marks) {
        CardShow(mark, false);
    }
    // The mark is picked by how many of the two slots are open, not by which: none gives mark 0,
    // either one alone gives mark 1, both give mark 2. All three were hidden first, so exactly one
    // stays visible.
    CardShow(marks[(first ? 1 : 0) + (second ? 1 : 0)], true);
}

void FillCardEquipment(const CardNodeRef& card, const GCHero& hero) {
    const char* const names[4] = {"custom_equip_icon1_item", "custom_equip_icon2_item",
                                  "custom_equip_icon3_item", "custom_equip_icon4_item"};
    for (int i = 0; i < 4; ++i) {
        auto* icon = CardView<UIIcon>(CardChild(card, names[i]));
        if (icon == nullptr) {
            continue;
        }
        icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
        // The fourth icon reads equipment slot 6, not 4; the table maps the icon order to slots,
        // so the loop index must not be used as a slot number.
        const GPItem* item = hero.GetEquipItem(kHeroCardEquipSlots[i]);
        const GPMDBItemTemplate* itemTemplate =
            item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
        // An item whose template is gone shows the empty icon.
        icon->SetIcon(itemTemplate != nullptr ? itemTemplate->GetIconID() : 0);
    }
}

// The getter is passed as a member pointer so that one function serves both active skills and the
// passive one. A skill ID without a record ends with icon 0, as an empty equipment slot does.
void FillCardSkillIcon(const CardNodeRef& card, const char* name, const GPMDBHeroTemplateS* heroTemplate,
                       uint32_t (GPMDBHeroTemplateS::*skillOf)() const) {
    auto* icon = CardView<UIIcon>(CardChild(card, name));
    if (icon == nullptr) {
        return;
    }
    icon->SetIconSheet("ux/ux_icon_skill_", 8, 8);
    if (heroTemplate == nullptr) {
        return;
    }
    const GPMDBSkillTemplate* skill =
        GPMDBManager::GetInstance().FindSkillTemplate((heroTemplate->*skillOf)());
    icon->SetIcon(skill != nullptr ? skill->GetIconID() : 0);
}

// Experience of the level: percent toward zero, gauge clamped; a level without a need shows none.
void FillCardExperience(const CardNodeRef& card, const GCHero& hero) {
    const int need = GPGameRule::GetInstance().GetHeroExp(hero.GetLevel());
    const int32_t have = hero.GetExp();
    int percent = 0;
    float ratio = 0.0f;
    // The test keeps both divisions from running on zero. With 45 of 200 the text is 22% and the
    // gauge 0.225; with 250 of 200 the text says 125% while the gauge stops at 1.
    if (need != 0) {
        percent = static_cast<int>(static_cast<float>(have * 100) / static_cast<float>(need));
        ratio = std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
    }
    CardText(CardChild(card, "txt_card_exp_per"), CardNumber(percent) + "%");
    if (auto* gauge = CardView<UIBarGauge>(CardChild(card, "bar_card_exp"))) {
        gauge->SetValue(ratio);
    }
}

void FillCardStats(const CardNodeRef& card, const GCHero& hero) {
    int32_t attackBonus = 0;
    int32_t defenceBonus = 0;
    int32_t hpBonus = 0;
    int32_t speedBonus = 0;
    // A hero without a costume record keeps the four zero bonuses, so the added figures then come
    // from items alone.
    if (const GPMDBCostumeTemplate* costume =
            GPMDBManager::GetInstance().FindCostumeTemplate(hero.GetCostumeID())) {
        // The alternative attack bonus counts only when the main one is zero; the two are never
        // summed.
        attackBonus =
            costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        defenceBonus = costume->GetDefenceBonus();
        hpBonus = costume->GetHPBonus();
        speedBonus = static_cast<int32_t>(costume->GetAttackSpeedBonus());
    }
    auto added = [](long long value) { return "(+" + CardNumber(value) + ")"; };
    CardText(CardChild(card, "txt_dps_count"), CardNumber(hero.GetAttack()));
    // Widened before the addition, so the sum of item and costume bonus is formed in 64 bits and
    // cannot overflow a 32-bit integer.
    CardText(CardChild(card, "txt_dps_count_add"),
             added(static_cast<long long>(hero.GetItemAttack()) + attackBonus));
    CardText(CardChild(card, "txt_dfs_count"), CardNumber(hero.GetDefence()));
    CardText(CardChild(card, "txt_dfs_count_add"),
             added(static_cast<long long>(hero.GetItemDefence()) + defenceBonus));
    // "txt_hp_count" keeps the plain maximum HP; its bonus has a node of its own.
    CardText(CardChild(card, "txt_hp_count_add"),
             added(static_cast<long long>(hero.GetItemMaxHP()) + hpBonus));
    CardText(CardChild(card, "txt_active_count"), CardNumber(hero.GetAttackSpeed()));
    CardText(CardChild(card, "txt_active_count_add"),
             added(static_cast<long long>(hero.GetItemAttackSpeed()) + speedBonus));
}

} // namespace

// A null hero or an absent user counts as being in no deck, so FillHeroCard leaves the team mark
// hidden. Raid decks 4 and 5 are asked first, then the manager's own deck test, then arena deck 3;
// the first hit ends the search. The raid and arena decks are matched by UID, not by record
// pointer.
bool UIHeroCardVerticalScrollView::IsHeroInNoDeck(const GCHero* hero) {
    if (hero == nullptr) {
        return true;
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return true;
    }
    for (int raidDeck : {4, 5}) {
        if (const GPDeck* deck = user->GetDeck(raidDeck); deck != nullptr && deck->HasHero(hero->GetUID())) {
            return false;
        }
    }
    if (GameManager::GetInstance().IsHeroInDeck(hero, false)) {
        return false;
    }
    const GPDeck* arena = user->GetDeck(3);
    return arena == nullptr || !arena->HasHero(hero->GetUID());
}

// Cards come from rows that may have shown another hero, so state is written in both directions,
// hiding as well as showing, wherever a node depends on the hero. With deckMark false the
// "team_all" node is left as it is, and the deck search is not run.
void UIHeroCardVerticalScrollView::FillHeroCard(const CardNodeRef& card, GCHero* hero, bool deckMark) {
    if (!card || hero == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    CardShow(card, true);
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
    if (auto* view = CardView<UIHeroCard>(card)) {
        view->SetHeroUID(hero->GetUID());
    }
    if (UINode* button = CardChild(card, "btn_card").Get()) {
        button->SetActionName("Show hero detail.");
        // The action text carries the hero's UID in decimal, which ties the button to the hero and
        // not to the card's place in the list.
        button->SetActionText(Engine::StringToU32String(CardNumber(static_cast<long long>(hero->GetUID()))));
    }
    // Compares record pointers, so the mark needs the very same hero object. With no
    // representative hero the comparison fails and the mark is hidden.
    CardShow(CardChild(card, "img_leader"), GetRepresentativeHero() == hero);
    CardShow(CardChild(card, "card_new"), hero->IsNew() != 0);
    FillCardLimitBreak(card, hero->GetMaxLevel());
    FillCardRealEnchant(card, *hero);
    FillCardEquipment(card, *hero);
    FillCardSkillIcon(card, "custom_act_skill_icon1", heroTemplate, &GPMDBHeroTemplateS::GetActiveSkillID1);
    CardText(CardChild(card, "card_hero_level"), CardNumber(hero->GetLevel()));
    FillCardSkillIcon(card, "custom_act_skill_icon2", heroTemplate, &GPMDBHeroTemplateS::GetActiveSkillID2);
    FillCardSkillIcon(card, "custom_pas_skill_icon1", heroTemplate, &GPMDBHeroTemplateS::GetPassiveSkillID1);

    if (const CardNodeRef job = CardChild(card, "icon_job")) {
        manager.SetJobIcon(job, heroTemplate);
    }
    // Only type 2 counts as magic here; any other value shows the sword, so one of the two images
    // is visible at a time.
    const bool magic = hero->GetAttackType() == 2;
    CardShow(CardChild(card, "img_staff"), magic);
    CardShow(CardChild(card, "img_sword"), !magic);
    CardText(CardChild(card, "txt_card_level_max"), "/" + CardNumber(hero->GetMaxLevel()));
    if (deckMark) {
        CardShow(CardChild(card, "team_all"), !IsHeroInNoDeck(hero));
    }
    if (const CardNodeRef master = CardChild(card, "hero_master")) {
        CardShow(master, false);
        CardShow(master, GCStageTable::GetInstance().IsFlag2SetByStageID(hero->GetTemplateID()));
    }
    CardText(CardChild(card, "txt_hp_count"), CardNumber(hero->GetMaxHP()));
    FillCardExperience(card, *hero);
    CardText(CardChild(card, "txt_str_point"), CardNumber(hero->GetEnchantPoint()) + "/100");
    CardText(CardChild(card, "txt_card_jobname"), "Warrior");

    if (auto* portrait = CardView<UIHeroCardPortrait>(CardChild(card, "render_3d"))) {
        const int model = static_cast<int>(hero->GetModelID());
        // The model is handed over only when it differs from the one the portrait reports, so
        // refilling a card with the same model makes no new SetHeroModel call.
        if (portrait->GetModelId() != model) {
            portrait->SetHeroModel(static_cast<int>(hero->GetTemplateID()), model,
                                   static_cast<int>(hero->GetCostumeID()), kHeroCardModelAnimation);
        }
    }
    FillCardStats(card, *hero);
    if (const CardNodeRef type = CardChild(card, "img_card_type")) {
        if (UIView* view = type->GetView().Get()) {
            // The 0 is a fixed part of the name and not padding: enchant 3 gives
            // "icon_card_str_03".
            view->SetCutName(("icon_card_str_0" + CardNumber(hero->GetEnchant())).c_str());
        }
    }
    CardShow(CardChild(card, hero->GetAttackType() == 1 ? "txt_attack" : "txt_magic"), true);
}

void UIHeroCardVerticalScrollView::FillList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    // The old rows are detached from the owner before any are added back, so the children end up
    // in the new order. Their references move to the local list by the swap, which keeps them for
    // reuse and leaves m_items empty for AppendFillRow to build up again.
    own->RemoveAllChildren();
    ItemList previous;
    previous.Swap(m_items);

    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GameManager& manager = GameManager::GetInstance();
    const int heroCount = user != nullptr ? user->GetHeroCount() : 0;
    int shown = heroCount;
    // The filtered heroes are counted beforehand because the number of rows must be known before
    // the first one is appended.
    if (m_elementHeroesOnly) {
        shown = 0;
        for (int i = 0; i < heroCount; ++i) {
            const GCHero* hero = user->GetHero(i);
            shown += hero != nullptr && manager.IsElementHero(hero->GetTemplateID()) ? 1 : 0;
        }
    }
    // At least one card per row, so the division below never has a zero divisor. The row count
    // rounds up: 7 heroes at 3 per row give (7 + 2) / 3 = 3 rows.
    const int perRow = std::max(m_cardsPerRow, 1);
    const int rows = (shown + perRow - 1) / perRow;

    // Rows of the previous fill are taken over in order while fewer cards than its row count are filled.
    int reuse = previous.head;
    // Position counts the heroes passed over or taken, filled counts the cards given a hero; the
    // element filter makes them drift apart.
    int position = 0;
    int filled = 0;
    for (int r = 0; r < rows; ++r) {
        // With 4 earlier rows and 3 cards in each, rows 0 and 1 are taken over at 0 and 3 filled
        // cards; row 2 is a new copy, since 6 is no longer below 4.
        const Engine::PointerTo<UINode> row =
            AppendFillRow(previous, reuse, own, filled < static_cast<int>(previous.count));
        if (!row) {
            // Without an earlier row or a template to copy, the following rounds could add nothing
            // either.
            break;
        }
        for (int c = 0; c < perRow; ++c) {
            const CardNodeRef card =
                c < kDeckSlotCount ? row->FindNode("card_" + std::to_string(c + 1), true) : CardNodeRef();
            GCHero* hero = user != nullptr ? user->GetHero(position++) : nullptr;
            if (!card) {
                continue;
            }
            // The element filter passes over other heroes without using up the card.
            while (m_elementHeroesOnly && hero != nullptr && !manager.IsElementHero(hero->GetTemplateID())) {
                // The fill relies on GetHero giving null past the last hero: that ends this loop,
                // and it also marks the spare cards of the last row.
                hero = user->GetHero(position++);
            }
            if (hero == nullptr) {
                // Spare cards must be hidden, since a row taken over may still show a hero there.
                // With 7 heroes at 3 per row, the last two cards end here.
                CardShow(card, false);
                continue;
            }
            FillHeroCard(card, hero);
            ++filled;
        }
    }

    // New rows have no place yet; applying the stored offset positions them and keeps the list
    // where the user had scrolled it.
    SetScrollOffset(false, true, 0.0f, m_scrollOffsetY);
    if (UINode* thumb = m_scrollThumb.Get()) {
        // The thumb gets the track height divided by the rows, but not less than kMinThumbHeight:
        // a track of 300 with 6 rows asks for 50. The division starts from the stored m_thumbRect
        // and not from the current thumb, so repeated fills do not shrink it further.
        const float rowCount = static_cast<float>(std::max(rows, 1));
        thumb->SetRect(UIRect(m_thumbRect[0], m_thumbRect[1], m_thumbRect[2],
                              std::max(kMinThumbHeight, m_thumbRect[3] / rowCount)));
    }
}

// Takes the next earlier row if allowed, and otherwise copies the root of the item template. The
// reuse cursor moves on only when an earlier row is taken, and 0 means that none are left. The
// result is empty when neither source gives a row, and then nothing is added to the owner or to
// m_items.
Engine::PointerTo<UINode> UIHeroCardVerticalScrollView::AppendFillRow(const ItemList& previous, int& reuse,
                                                                      UINode* own, bool takePrevious) {
    Engine::PointerTo<UINode> row;
    if (reuse != 0 && takePrevious) {
        row = static_cast<const Engine::PointerTo<UINode>&>(previous.Item(reuse));
        reuse = previous.Next(reuse);
    }
    const UIFileReference* reference = m_itemTemplate.Get();
    if (!row && reference != nullptr && reference->GetRootNode()) {
        row = reference->GetRootNode().Copy();
    }
    if (row) {
        // The index returned by AddChild is stored with the row, so the item list and the owner's
        // children are extended together.
        const int index = own->AddChild(row, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
    }
    return row;
}

} // namespace Game
