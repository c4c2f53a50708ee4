/*
 * Writes one quest reward into a row, choosing text and icon by reward type. The template's reward
 * value is read in two ways: as an amount for types 1 to 4, and as the key of a random box, hero,
 * item or select box for types 5 to 8. Texts from all types begin with the caller's prefix, which
 * carries the styling for the quest's state.
 */
#include "Game/screens/UIQuestScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

constexpr const char* kQuestRewardSheet = "ux/ux_icon_quest_reward_";
constexpr const char* kQuestRewardItemSheet = "ux/ux_icon_item_";

// Reward-sheet icon of a select box by its box type 1..4; -1 leaves the icon as it is.
int QuestRewardSelectBoxIcon(int boxType) {
    switch (boxType) {
    case 1:
        return 6;
    case 2:
        return 5;
    case 3:
        return 8;
    case 4:
        return 7;
    default:
        return -1;
    }
}

void QuestRewardSetText(UINode& node, const std::string& text) {
    node.SetText(Engine::UTF8ToU32String(text));
}

} // namespace

void UIQuestScrollView::SetQuestReward(short rewardType, const GPMDBQuestTemplate* quest, std::string prefix,
                                       Engine::PointerTo<UINode> countNode, Engine::PointerTo<UIIcon> icon) {
    // Rows without their reward nodes, or a quest without its template, show nothing.
    if (quest == nullptr || !countNode || !icon) {
        return;
    }
    // Used by types 1 to 5 only; heroes, items and select boxes take their icon from the record
    // found.
    const int iconID = static_cast<int>(quest->GetRewardIconID());
    const uint32_t value = quest->GetRewardValue();
    const GPMDBManager& master = GPMDBManager::GetInstance();
    switch (rewardType) {
    case 1:
    case 2:
    case 3:
    case 4: {
        // A value of 500 gives the prefix followed by "x 500".
        const std::basic_string<unsigned char> amount = Engine::IntToUTF8String(static_cast<int>(value), 0);
        QuestRewardSetText(*countNode, prefix + "x " + std::string(amount.begin(), amount.end()));
        icon->SetIconSheet(kQuestRewardSheet, 4, 4);
        icon->SetIcon(iconID);
        break;
    }
    case 5:
        // As in the other lookups below, an unknown key leaves both the text and the icon as they
        // were.
        if (const GPMDBRandomBox* box = master.FindRandomBox(value)) {
            QuestRewardSetText(*countNode, prefix + box->GetName());
            icon->SetIconSheet(kQuestRewardSheet, 4, 4);
            icon->SetIcon(iconID);
        }
        break;
    case 6:
        if (const GPMDBHeroTemplateS* hero = master.FindHeroTemplate(value)) {
            QuestRewardSetText(*countNode, prefix + hero->GetName());
            icon->SetHeroIcon(hero, false);
        }
        break;
    case 7:
        if (const GPMDBItemTemplate* item = master.FindItemTemplate(value)) {
            QuestRewardSetText(*countNode, prefix + item->GetName());
            // Items use their own sheet with an 8 by 8 layout, so the sheet must be set together
            // with the item's icon number.
            icon->SetIconSheet(kQuestRewardItemSheet, 8, 8);
            icon->SetIcon(item->GetIconID());
        }
        break;
    case 8:
        if (const GPMDBSelectBoxInfo* box = master.FindSelectBox(value)) {
            QuestRewardSetText(*countNode, prefix + box->GetName());
            icon->SetIconSheet(kQuestRewardSheet, 4, 4);
            const int boxIcon = QuestRewardSelectBoxIcon(box->GetBoxType());
            // For a box type outside 1 to 4 the name and sheet are still set, and only the icon
            // number is left alone.
            if (boxIcon >= 0) {
                icon->SetIcon(boxIcon);
            }
        }
        break;
    // Other reward types leave the row's nodes unchanged.
    default:
        break;
    }
}

} // namespace Game
