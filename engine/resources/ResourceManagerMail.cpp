// Mail reward lines of the resource manager.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/TextTags.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

constexpr const char* kMailTextFile = "ux/ui_text_mail.txt";

// Copies byte by byte without converting, so UTF-8 text stays UTF-8.
UTF8String FromBytes(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}

// The UI-text key naming a siege or raid box by its kind; null for other kinds.
const char* BoxKindKey(int boxKind) {
    // Siege kinds come in two ranges 70 apart (71 and 141 share a key), raid kinds in two ranges 5
    // apart (120 and 125).
    switch (boxKind) {
    case 71:
    case 141:
        return "siege_box_lv_1";
    case 72:
    case 142:
        return "siege_box_lv_2";
    case 73:
    case 143:
        return "siege_box_lv_3";
    case 74:
    case 144:
        return "siege_box_lv_4";
    case 75:
    case 145:
        return "siege_box_lv_5";
    case 76:
    case 146:
        return "siege_box_lv_6";
    case 120:
    case 125:
        return "raid_box_rank_start";
    case 121:
    case 126:
        return "raid_box_rank_play";
    case 122:
    case 127:
        return "raid_box_rank_1";
    case 123:
    case 128:
        return "raid_box_rank_2";
    case 124:
    case 129:
        return "raid_box_rank_3";
    default:
        return nullptr;
    }
}

// Types 0 to 3 and 8 are gem, gold, key, fame and topaz in RewardName, which needs no reward id
// for them.
bool IsCountedCurrency(int rewardType) {
    return (rewardType >= 0 && rewardType <= 3) || rewardType == 8;
}

// An id the data does not hold leaves the switch and ends at the "error" text, as an unknown type
// does, so the line still gets a name.
UTF8String RewardName(ResourceManager& texts, int rewardType, int rewardId) {
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const uint32_t id = static_cast<uint32_t>(rewardId);
    switch (rewardType) {
    case 0:
        return texts.GetUIText("gem");
    case 1:
        return texts.GetUIText("gold");
    case 2:
        return texts.GetUIText("key");
    case 3:
        return texts.GetUIText("fame");
    case 4:
        if (const GPMDBRandomBox* box = data.FindRandomBox(id)) {
            return FromBytes(box->GetName()) + texts.GetUIText("random_box");
        }
        break;
    case 5:
        if (const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(id)) {
            return FromBytes(std::string(hero->GetNamePrefix()) + " " + hero->GetName());
        }
        break;
    case 6:
        if (const GPMDBItemTemplate* item = data.FindItemTemplate(id)) {
            return FromBytes(item->GetName());
        }
        break;
    case 7:
        if (const GPMDBSelectBoxInfo* box = data.FindSelectBox(id)) {
            return FromBytes(box->GetName()) + texts.GetUIText("select_box");
        }
        break;
    case 8:
        return texts.GetUIText("topaz");
    default:
        break;
    }
    return texts.GetUIText("error");
}

} // namespace

// Collects tag values, picks a phrase, then expands. Type 1 with count 500, no box reward and no
// caller tags takes "mail_reward_count", sets COUNT from 500 and REWARDNAME to the "gold" text.
UIString ResourceManager::ComposeRewardText(UTF8String text, int rewardType, int count, int rewardId,
                                            const std::map<std::string, UTF8String>* tags, int boxKind,
                                            int boxReward) {
    ResourceManager& texts = *GetInstance();
    std::map<std::string, UTF8String> values;
    if (tags != nullptr) {
        // The caller's values go in first and emplace leaves existing keys alone, so a COUNT or
        // REWARDNAME passed in wins over the ones worked out below.
        values = *tags;
    }
    const char* templateKey = "mail_reward_none_count";
    // A box reward keeps the "none_count" phrase even for a currency type. With an unknown box
    // kind no name is set here, and RewardName supplies it further down.
    if (boxReward != 0) {
        if (const char* key = BoxKindKey(boxKind)) {
            values.emplace("REWARDNAME", texts.GetUIText(key));
        }
    } else if (IsCountedCurrency(rewardType)) {
        templateKey = "mail_reward_count";
    }
    const UTF8String phrase = texts.GetText(kMailTextFile, templateKey);
    // Heroes (5) and items (6) get no COUNT from here, nor does a count below 1.
    if (count >= 1 && rewardType != 5 && rewardType != 6) {
        values.emplace("COUNT", Engine::IntToUTF8String(count, 0));
    }
    // Tested first to spare the data and text lookups when a name is already set.
    if (values.find("REWARDNAME") == values.end()) {
        values.emplace("REWARDNAME", RewardName(texts, rewardType, rewardId));
    }
    // The phrase goes in before the tags are expanded, so that tags inside the phrase are replaced
    // as well.
    ReplaceRewardTag(text, phrase);
    UTF8String expanded;
    ReplaceTextTags(expanded, text, values);
    return Engine::UTF8ToU32String(std::string(expanded.begin(), expanded.end()));
}

} // namespace Game
