// The hero card's tooltips: a hero template's skill, the item a hero wears in a slot, and why an empty slot
// is closed. The item tooltips measure their texts with the tooltip's own sample box, so the stat values
// line up in the tooltip's font.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/TooltipDisplaySteps.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UITextbox.h"

#include <string>

namespace Game {

namespace {

using CardTooltipNode = Engine::PointerTo<UINode>;
using CardTooltipText = std::basic_string<unsigned int>;

// Margin of every card tooltip row, in UI units.
constexpr float kCardTooltipMargin = 0.25f;

CardTooltipNode FindCardTooltip(GameManager& manager) {
    Scene* scene = manager.GetScene().Get();
    // The conditional yields a temporary, and binding it to this reference keeps it alive until
    // the function returns. A missing scene gives an empty root and so an empty result.
    const CardTooltipNode& root = scene != nullptr ? scene->GetUIRoot() : CardTooltipNode();
    return root ? root->FindNode("card_tooltip", true) : CardTooltipNode();
}

// Slots 1 and 2 are the active skills and slot 3 is the skill at index 1. Any other slot gives 0,
// which ShowHeroSkillTooltip takes as no skill.
uint32_t HeroSkillOfSlot(const GPMDBHeroTemplateS& hero, int skillSlot) {
    switch (skillSlot) {
    case 1:
        return hero.GetActiveSkillID1();
    case 2:
        return hero.GetActiveSkillID2();
    case 3:
        return hero.GetSkillIDByIndex(1);
    default:
        return 0;
    }
}

CardTooltipText CardTooltipAscii(const std::string& text) {
    return Engine::StringToU32String(text);
}

// The text up to its first NUL, as text boxes take it.
CardTooltipText CardTooltipCut(const CardTooltipText& text) {
    const std::size_t end = text.find(0u);
    return end == CardTooltipText::npos ? text : text.substr(0, end);
}

// What every item tooltip needs before it writes: the tooltip node hidden, its view, and its sample box.
struct CardItemTooltip {
    // Filled by OpenCardItemTooltip, and usable only after it returned true, since Measure and Row
    // use the sample and the view without checking them. The view and item pointers are borrowed.
    CardTooltipNode node;
    UITooltip* view = nullptr;
    CardTooltipNode sample;
    const GPMDBItemTemplate* item = nullptr;

    // Width of the text in the tooltip's font, measured in its hidden sample box.
    float Measure(const CardTooltipText& text) const {
        // Each call overwrites the sample's text, so a width has to be read before the next text
        // is measured. A sample whose view is no text box measures 0.
        sample->SetText(CardTooltipCut(text));
        auto* box = dynamic_cast<UITextbox*>(sample->GetView().Get());
        return box != nullptr ? box->GetTextWidth() : 0.0f;
    }
    void Row(const CardTooltipText& text, float minWidth, bool replace, bool background,
             int alignment) const {
        // Callers write the first row with replace and background on, then lay the values over it
        // with both off.
        view->ShowTooltip(CardTooltipCut(text), 0.0f, minWidth, kCardTooltipMargin, replace, background,
                          alignment);
    }
};

// Finds and hides "card_tooltip", then takes its view, children and the item template; false on any miss
// (the tooltip is then left hidden).
bool OpenCardItemTooltip(GameManager& manager, uint32_t itemTemplateId, CardItemTooltip& out) {
    out.node = FindCardTooltip(manager);
    if (!out.node) {
        return false;
    }
    TooltipSteps::HideFirst(out.node);
    out.view = TooltipSteps::TooltipView(out.node);
    if (out.view == nullptr) {
        return false;
    }
    // The parent is only checked for presence and not kept; a layout without it shows no item
    // tooltip.
    const CardTooltipNode parent = out.node->FindNode("tooltip_parent", true);
    out.sample = out.node->FindNode("tooltip_sample", true);
    if (!parent || !out.sample) {
        return false;
    }
    // The sample serves for measuring alone, so it is kept hidden while texts pass through it.
    out.sample->SetFlag(UINode::kFlagHidden, true);
    out.item = GPMDBManager::GetInstance().FindItemTemplate(itemTemplateId);
    return out.item != nullptr;
}

// Ends what OpenCardItemTooltip began: the node has been hidden while the rows were written, and
// is now shown and then placed by the anchor. Call it after the last Row.
void CloseCardItemTooltip(const CardTooltipNode& anchor, const CardItemTooltip& tooltip) {
    tooltip.node->SetFlag(UINode::kFlagHidden, false);
    tooltip.node->NotifyVisibilityChanged(false);
    TooltipSteps::Place(anchor, tooltip.node, *tooltip.view, false, false);
}

// "Name +3" for a level of 1 or more, the bare name otherwise.
CardTooltipText ItemNameWithSpacedLevel(GameManager& manager, const GPMDBItemTemplate* item, int level) {
    CardTooltipText name = manager.GetItemDisplayName(item, true);
    if (level >= 1) {
        name += CardTooltipAscii(" +" + std::to_string(level));
    }
    return name;
}

// The player-versus-player bonus of an accessory at a level, by the accessory's grade.
float AccessoryPvpBonus(int grade, int level) {
    // At level 3, grade 4 gives 1.8, grade 5 gives 3 and grade 6 gives 6; every other grade gives
    // 0.
    switch (grade) {
    case 4:
        return 0.6f * static_cast<float>(level);
    case 5:
        return static_cast<float>(level);
    case 6:
        return 2.0f * static_cast<float>(level);
    default:
        return 0.0f;
    }
}

// One decimal only when it is not zero: 1.8, 3, 0.
std::string AccessoryPvpBonusText(float value) {
    // The tenths digit decides: 1.8 becomes 18, whose last digit 8 asks for one decimal, while 3
    // becomes 30, whose last digit 0 asks for none.
    const int decimals = static_cast<int>(value * 10.0f) % 10 != 0 ? 1 : 0;
    const std::basic_string<unsigned char> text = Engine::FloatToUTF8String(value, decimals);
    return std::string(text.begin(), text.end());
}

// Returns the UTF-8 bytes undecoded, so that a caller can join several pieces and decode the line
// once. Without a resource manager the piece is simply empty.
std::string CardTooltipUIText(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const std::basic_string<unsigned char> text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

} // namespace

void GameManager::ShowHeroSkillTooltip(const Engine::PointerTo<UINode>& node, uint32_t heroTemplateId,
                                       int skillSlot, bool forceRight) {
    const CardTooltipNode tooltip = FindCardTooltip(*this);
    if (!tooltip) {
        return;
    }
    // Hidden before the lookups, so an unknown hero, slot or skill does not leave the previous
    // skill's text on screen.
    TooltipSteps::HideFirst(tooltip);
    GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(heroTemplateId);
    const uint32_t skillId = hero != nullptr ? HeroSkillOfSlot(*hero, skillSlot) : 0;
    const GPMDBSkillTemplate* skill = skillId != 0 ? master.FindSkillTemplate(skillId) : nullptr;
    if (skill == nullptr) {
        return;
    }
    if (UITooltip* view =
            TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(skill->GetDescription()))) {
        TooltipSteps::Place(node, tooltip, *view, false, forceRight);
    }
}

void GameManager::ShowSelectedHeroSkillTooltip(const Engine::PointerTo<UINode>& node, int skillSlot) {
    const GCHero* hero = GetSelectedHero();
    // Without a selected hero the call still goes on with id 0, because ShowHeroSkillTooltip hides
    // the open tooltip before it looks anything up.
    ShowHeroSkillTooltip(node, hero != nullptr ? hero->GetTemplateID() : 0, skillSlot, false);
}

// A worn item is shown by the tooltip for its slot: 3 and 6 are the two accessories, the rest use
// the common one. An empty slot gets a reason only if it is closed.
void GameManager::ShowEquipSlotTooltip(const Engine::PointerTo<UINode>& node, int slot) {
    const GCHero* hero = GetSelectedHero();
    if (hero == nullptr || !node) {
        return;
    }
    if (const GPItem* item = hero->GetEquipItem(slot)) {
        const uint32_t id = item->GetTemplateID();
        const int level = item->GetLevel();
        if (slot == 3) {
            ShowAccessoryTooltip(node, id, level);
        } else if (slot == 6) {
            ShowSecondAccessoryTooltip(node, id, level);
        } else {
            ShowEquipItemTooltip(node, id, level);
        }
        return;
    }
    bool open = false;
    const char* reason = nullptr;
    // IsExtraSlotOpen must both succeed and report the slot closed; when it returns false, no
    // reason is given.
    if (slot == 6 && hero->IsExtraSlotOpen(6, &open) && !open) {
        reason = "hero_upgrade_not_transcendence";
    } else if ((slot == 4 || slot == 5) && hero->GetGrade() <= 5) {
        // The grade is tested before the slot's own state, so a grade 5 hero is told about the
        // grade even if the slot is closed as well.
        reason = "hero_upgrade_not_grade_6";
    } else if ((slot == 4 || slot == 5) && hero->IsExtraSlotOpen(slot, &open) && !open) {
        reason = "hero_upgrade_not_upgrade";
    }
    // Slots 1 to 3, and extra slots that are open but empty, end here without a tooltip.
    if (reason == nullptr) {
        return;
    }
    // The reason goes into the text tooltip nearest to the touched node, not into the shared card
    // tooltip that the items use.
    const CardTooltipNode tooltip = node->FindNearestNode("touch_tooltip_text", true, nullptr);
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (!tooltip || resources == nullptr) {
        return;
    }
    if (UITooltip* view = TooltipSteps::FillAndShow(tooltip, resources->GetUITextU32(reason))) {
        TooltipSteps::Place(node, tooltip, *view, false, false);
    }
}

void GameManager::ShowEquipItemTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                       int level) {
    CardItemTooltip tooltip;
    if (!OpenCardItemTooltip(*this, itemTemplateId, tooltip)) {
        return;
    }
    const CardTooltipText name = ItemNameWithSpacedLevel(*this, tooltip.item, level);
    const CardTooltipText mainPrefix = GetItemMainStatPrefix(itemTemplateId);
    const CardTooltipText subPrefix = GetItemSubStatPrefix(itemTemplateId);
    const CardTooltipText mainName = GetItemMainStatName(itemTemplateId);
    const CardTooltipText mainValue = GetItemMainStatValueText(itemTemplateId, level);
    const CardTooltipText subName = GetItemSubStatName(itemTemplateId);
    const CardTooltipText subValue = GetItemSubStatValueText(itemTemplateId);
    const CardTooltipText lineBreak = CardTooltipAscii("\n");

    // Labels and values are two separate texts drawn over each other, so both need the same line
    // count: a line for the second stat is added only when its text is not empty.
    CardTooltipText labels = mainPrefix + mainName;
    if (!subName.empty()) {
        labels += lineBreak + subPrefix + subName;
    }
    // The leading break stands for the item name's line, which puts each value on the line of its
    // label.
    CardTooltipText values = lineBreak + mainPrefix + mainValue;
    if (!subValue.empty()) {
        values += lineBreak + subPrefix + subValue;
    }

    // The widths are taken without the prefixes, which go only into the drawn texts.
    const float nameWidth = tooltip.Measure(name);
    const float mainNameWidth = tooltip.Measure(mainName);
    const float subNameWidth = tooltip.Measure(subName);
    const float mainValueWidth = tooltip.Measure(mainValue);
    const float subValueWidth = tooltip.Measure(subValue);
    const float mainWidth = mainNameWidth + mainValueWidth + kCardTooltipMargin;
    const float subWidth = subNameWidth + subValueWidth + kCardTooltipMargin;
    // The wider stat line sets the width: a label of 4, a value of 2 and the 0.25 margin make
    // 6.25, which wins over a second line of 2.25.
    float minimum = subWidth > mainWidth ? subWidth : mainWidth;
    // When the item name is wider than the main line, and the main label alone is wider than the
    // whole second line, the minimum falls to that label: with a name of 8 and the widths above,
    // from 6.25 to 4.
    if (nameWidth > mainWidth && mainNameWidth > subWidth) {
        minimum = mainNameWidth;
    }

    // The labels replace the old content and bring the background; the values follow with the
    // other alignment and no background of their own, so they do not cover the labels.
    tooltip.Row(name + lineBreak + labels, minimum, true, true, 1);
    tooltip.Row(values, minimum, false, false, 2);
    CloseCardItemTooltip(node, tooltip);
}

void GameManager::ShowAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                       int level) {
    CardItemTooltip tooltip;
    if (!OpenCardItemTooltip(*this, itemTemplateId, tooltip)) {
        return;
    }
    // The first accessory writes its level without a space, negative levels included.
    CardTooltipText title = GetItemDisplayName(tooltip.item, true);
    if (level != 0) {
        title += CardTooltipAscii("+" + std::to_string(level));
    }
    CardTooltipText body = Engine::UTF8ToU32String(tooltip.item->GetDescription());
    // Only levels from 1 up earn the bonus line, although the title shows any level other than 0.
    if (level >= 1) {
        const float bonus = AccessoryPvpBonus(tooltip.item->GetGrade(), level);
        // The number stands between two UI texts: a grade 4 accessory at level 3 puts 1.8 there.
        body += Engine::UTF8ToU32String("\n" + CardTooltipUIText("accessory_pvp_up_state") +
                                        AccessoryPvpBonusText(bonus) +
                                        CardTooltipUIText("accessory_pvp_up_state_next"));
    }
    const CardTooltipText text = title + CardTooltipAscii("\n") + body;
    // Title and body are measured as one text, and that width becomes the minimum for the single
    // row.
    const float width = tooltip.Measure(text);
    tooltip.Row(text, width, true, true, 1);
    CloseCardItemTooltip(node, tooltip);
}

void GameManager::ShowSecondAccessoryTooltip(const Engine::PointerTo<UINode>& node, uint32_t itemTemplateId,
                                             int level) {
    CardItemTooltip tooltip;
    if (!OpenCardItemTooltip(*this, itemTemplateId, tooltip)) {
        return;
    }
    const CardTooltipText name = ItemNameWithSpacedLevel(*this, tooltip.item, level);
    const CardTooltipText mainPrefix = GetItemMainStatPrefix(itemTemplateId);
    const CardTooltipText mainName = GetItemMainStatName(itemTemplateId);
    const CardTooltipText mainValue = GetItemMainStatValueText(itemTemplateId, level);
    const CardTooltipText lineBreak = CardTooltipAscii("\n");
    const CardTooltipText header = name + lineBreak + mainPrefix + mainName;
    // Starts with a break to skip the name's line, so the value lands beside the stat's label.
    const CardTooltipText valueLine = lineBreak + mainPrefix + mainValue;

    const float nameWidth = tooltip.Measure(name);
    const float statNameWidth = tooltip.Measure(mainName);
    const float valueWidth = tooltip.Measure(mainValue);
    const float statWidth = statNameWidth + valueWidth + kCardTooltipMargin;
    // A label of 4 and a value of 2 make a stat line of 6.25. A name of 5 keeps that as the
    // minimum, while a name of 8 lowers it to the label's 4.
    const float minimum = nameWidth > statWidth ? statNameWidth : statWidth;

    // The header alone first, to learn the width the value aligns to once the description widens the box.
    tooltip.Row(header, minimum, true, true, 1);
    tooltip.Row(valueLine, 0.0f, false, false, 2);
    // Read while only the header and the value are in the tooltip; once the description is
    // written, this width can no longer be had.
    const float headerWidth = tooltip.view->GetMaxRowWidth();
    // Replaces the trial rows. The minimum is 0 because the text itself, now with the description,
    // sets the width.
    tooltip.Row(header + lineBreak + Engine::UTF8ToU32String(tooltip.item->GetDescription()), 0.0f, true,
                true, 1);
    // Set before the value row is written, so that the value aligns to the header's width and not
    // to the edge of a box the description has made wider.
    tooltip.view->SetAlignToMinWidth(true);
    tooltip.Row(valueLine, headerWidth, false, false, 2);
    CloseCardItemTooltip(node, tooltip);
}

} // namespace Game
