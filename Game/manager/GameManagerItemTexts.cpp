// Item and hero texts every screen shares: ability names and values, element heroes, job icons, accessory
// and gem descriptions, and the wear sounds.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <string>

namespace Game {

namespace {

using ItemTextNode = Engine::PointerTo<UINode>;

// The order is that of the job numbers: job 1 is the first entry, and SetJobIcon indexes with the
// job minus one.
const char* const kItemTextJobNames[] = {"melee", "magic", "tanker", "support", "hybrid"};

GameManager::ViewText ItemTextUI(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    return resources != nullptr ? resources->GetUITextU32(key) : GameManager::ViewText();
}

// The 0 returned without a resource manager also means "not loaded yet" to IsElementHero, which
// then reads the setting again on its next call.
int ItemTextSettingInt(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(std::string(text.begin(), text.end()));
}

// A null root gives a null node, and ItemTextShow ignores null nodes, so layouts that lack some of
// these nodes need no checks by the callers.
ItemTextNode ItemTextFind(const ItemTextNode& root, const char* name) {
    return root ? root->FindNode(name, false) : ItemTextNode();
}

void ItemTextShow(const ItemTextNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void ItemTextHide(const ItemTextNode& root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        ItemTextShow(ItemTextFind(root, name), false);
    }
}

// The description panel's text box: wrapped at 0.9 of the node's width, 128 characters, line breaks as
// blanks.
void ItemTextFillDescription(const ItemTextNode& node, const GPMDBItemTemplate& item) {
    if (!node) {
        return;
    }
    // A node whose view is no text box skips these limits but still gets its text.
    if (UITextbox* box = dynamic_cast<UITextbox*>(node->GetView().Get())) {
        box->SetWrapWidth(node->GetScreenRect().width * 0.9f);
        box->SetMaxLength(128);
        box->SetLineSpacing(1.2f);
    }
    GameManager::ViewText text = Engine::UTF8ToU32String(item.GetDescription());
    // Each break is replaced one for one in a local copy, so the length stays the same, and a
    // "\r\n" pair leaves two blanks.
    for (unsigned int& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    node->SetText(text);
    ItemTextShow(node, true);
}

} // namespace

// The job decides which ability is named; job 5 joins two names with a comma. An unknown hero or
// job gives an empty text.
GameManager::ViewText GameManager::GetHeroAbilityStatName(uint32_t heroTemplateId) {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroTemplateId);
    if (hero == nullptr) {
        return ViewText();
    }
    switch (hero->GetJob()) {
    case 1:
        return ItemTextUI("attack_point");
    case 2:
        return ItemTextUI("magic_point");
    case 3:
        return ItemTextUI("defence_point");
    case 4:
        return ItemTextUI("max_hp");
    case 5:
        return ItemTextUI("attack_point") + Engine::StringToU32String(", ") + ItemTextUI("magic_point");
    default:
        return ViewText();
    }
}

// Tells whether an id lies in the element range, both ends included. The range is read from the
// settings on first use and read again on later calls for as long as either end is 0.
bool GameManager::IsElementHero(uint32_t heroId) {
    if (m_elementHeroIdMin == 0 || m_elementHeroIdMax == 0) {
        m_elementHeroIdMin = static_cast<int16_t>(ItemTextSettingInt("heroelement_id_min"));
        m_elementHeroIdMax = static_cast<int16_t>(ItemTextSettingInt("heroelement_id_max"));
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // Passed on with every call, so a user record that appears after the range was loaded
        // receives it too.
        user->SetElementRange(m_elementHeroIdMin, m_elementHeroIdMax);
    }
    const int64_t id = static_cast<int32_t>(heroId);
    // Id 0 is ruled out on its own, because with both ends still 0 it would otherwise fall inside
    // the range.
    return id != 0 && m_elementHeroIdMin <= id && id <= m_elementHeroIdMax;
}

// Hides all ten icons, plain and element, before showing at most one, so a reused layout keeps
// nothing from the hero before. A null hero or a job outside 1 to 5 leaves them all hidden.
void GameManager::SetJobIcon(const Engine::PointerTo<UINode>& root, const GPMDBHeroTemplateS* hero) {
    ItemTextNode plain[5];
    ItemTextNode element[5];
    for (int i = 0; i < 5; ++i) {
        const std::string name = std::string("icon_job_") + kItemTextJobNames[i];
        plain[i] = ItemTextFind(root, name.c_str());
        element[i] = ItemTextFind(root, (name + "_element").c_str());
        ItemTextShow(plain[i], false);
        ItemTextShow(element[i], false);
    }
    if (hero == nullptr) {
        return;
    }
    const bool isElement = IsElementHero(hero->GetID());
    const int job = hero->GetJob();
    if (job < 1 || job > 5) {
        return;
    }
    // A layout without element icons shows the plain one.
    ItemTextShow(isElement && element[job - 1] ? element[job - 1] : plain[job - 1], true);
}

// May be called for any item: types other than 4, 8 and 9 only get the two accessory nodes hidden.
// FillGemDescription does the same for its own types, so the two can run on one panel without
// disturbing each other.
void GameManager::FillAccessoryDescription(const Engine::PointerTo<UINode>& root,
                                           const GPMDBItemTemplate* item, int level) {
    const ItemTextNode description = ItemTextFind(root, "txt_item_desc_accessory");
    const ItemTextNode bonus = ItemTextFind(root, "txt_item_desc_accessory_2");
    ItemTextShow(description, false);
    ItemTextShow(bonus, false);
    const int type = item != nullptr ? item->GetItemType() : 0;
    if (type != 4 && type != 8 && type != 9) {
        return;
    }
    // The general stat lines are hidden only once the item is known to be an accessory; for other
    // types they must stay as the caller left them.
    ItemTextHide(root, {"txt_item_desc_type1", "txt_item_desc_type1_num", "txt_item_desc_type2",
                        "txt_item_desc_type2_num"});
    ItemTextFillDescription(description, *item);
    if (!bonus) {
        return;
    }
    // The bonus against other players grows with the level, by grade.
    const int grade = item->GetGrade();
    // At level 7, grade 6 gives 14, grade 5 gives 7 and grade 4 gives 4.2.
    const float value = grade == 6   ? 2.0f * static_cast<float>(level)
                        : grade == 5 ? static_cast<float>(level)
                        : grade == 4 ? 0.6f * static_cast<float>(level)
                                     : 0.0f;
    // One decimal is printed only when it is not zero: 4.2 becomes 42, whose last digit is 2, so
    // one decimal is kept; 14 becomes 140 and prints as a whole number.
    const int decimals = static_cast<int>(value * 10.0f) % 10 != 0 ? 1 : 0;
    const std::basic_string<unsigned char> number = Engine::FloatToUTF8String(value, decimals);
    bonus->SetText(ItemTextUI("!nick") + ItemTextUI("accessory_pvp_up_state") +
                   Engine::UTF8ToU32String(std::string(number.begin(), number.end())) +
                   ItemTextUI("accessory_pvp_up_state_next"));
    // The text is set at every level, but below level 1 there is no bonus to show.
    ItemTextShow(bonus, level >= 1);
}

// The type and the description come from the record, the stat name and value from itemId, so both
// arguments must mean the same item. Types outside 5 to 7 only get the gem nodes hidden.
void GameManager::FillGemDescription(const Engine::PointerTo<UINode>& root, const GPMDBItemTemplate* item,
                                     uint32_t itemId, int level) {
    const ItemTextNode description = ItemTextFind(root, "txt_item_desc_gem");
    const ItemTextNode statName = ItemTextFind(root, "txt_item_desc_type1_gem");
    const ItemTextNode statValue = ItemTextFind(root, "txt_item_desc_type1_num_gem");
    ItemTextShow(description, false);
    ItemTextShow(statName, false);
    ItemTextShow(statValue, false);
    const int type = item != nullptr ? item->GetItemType() : 0;
    if (type < 5 || type > 7) {
        return;
    }
    ItemTextHide(root, {"txt_item_desc_type1", "txt_item_desc_type1_num", "txt_item_desc_type2",
                        "txt_item_desc_type2_num"});
    ItemTextFillDescription(description, *item);
    if (statName) {
        statName->SetText(GetItemMainStatName(itemId));
        ItemTextShow(statName, true);
    }
    if (statValue) {
        statValue->SetText(GetItemMainStatValueText(itemId, level));
        ItemTextShow(statValue, true);
    }
}

// Sound numbers count from 1: 12 picks "wear_leatherarmor". Any number outside 1 to 17 plays the
// first sound, so the 17 here must follow the table's length.
void GameManager::PlayItemWearSound(int soundNumber) {
    static const char* const kWearSounds[] = {
        "wear_shortsword", "wear_longsword",    "wear_heavysword", "wear_ax",     "wear_claw",
        "wear_bow",        "wear_gun",          "wear_staff",      "wear_book",   "wear_cristalball",
        "wear_steelarmor", "wear_leatherarmor", "wear_robe",       "wear_helmet", "wear_shield",
        "wear_ring",       "wear_decoration"};
    const char* name = soundNumber >= 1 && soundNumber <= 17 ? kWearSounds[soundNumber - 1] : kWearSounds[0];
    Action::PlaySound(std::string("/snd/item/") + name + ".wav");
}

} // namespace Game
