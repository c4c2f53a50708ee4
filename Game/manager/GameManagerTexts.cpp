// Item and hero texts: master-data records and UI text keys turned into the UI's UTF-32 text.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

using Text = GameManager::ViewText;

// The literal a missing template shows.
constexpr const char* kUnknownLiteral = "Unknow";

// Converts the bytes as they are, with no UI text lookup, so the result does not depend on the
// loaded texts. Callers use it for ids that find no template.
Text TextsLiteral(const char* text) {
    return Engine::UTF8ToU32String(text);
}

// The UI text of the key, cut at its first NUL.
Text TextsOfKey(const char* key) {
    Text text = ResourceManager::GetInstance()->GetUITextU32(key);
    const std::size_t end = text.find(0u);
    if (end != Text::npos) {
        // Dropping the NUL and all behind it lets callers append: a name added with += would
        // otherwise sit after the NUL. For "abc" followed by two NULs, end is 3 and three units
        // stay.
        text.resize(end);
    }
    return text;
}

// The record's text fields are 80 bytes each and hold no terminator when full.
constexpr std::size_t kTextsFieldSize = 80;

// strnlen stops at the first NUL or at 80 bytes, so a full field is taken whole without reading
// past it. The std::string copy then supplies the terminator that such a field lacks. The pointer
// must not be null.
Text TextsField(const char* field) {
    return Engine::UTF8ToU32String(std::string(field, strnlen(field, kTextsFieldSize)));
}

// No sign or percent mark, unlike TextsSigned. It serves the main values of item types 1 to 3 and
// 5 to 7.
Text TextsNumber(int value) {
    return Engine::UTF8ToU32String(std::to_string(value));
}

// "+N" for max HP, "+N%" for the percentage stats.
Text TextsSigned(int value, bool percent) {
    std::string text = "+" + std::to_string(value);
    if (percent) {
        text += "%";
    }
    return Engine::UTF8ToU32String(text);
}

// Which stat a text describes; None when no stat applies.
enum class TextsStat { None, MaxHp, Critical, Block, AttackSpeed, Counterattack, Intelligence };

// The callers return an empty text for None before asking for a key, so the fallback at the end is
// not looked up. A new stat needs a case both here and in TextsStatValue.
const char* TextsStatKey(TextsStat stat) {
    switch (stat) {
    case TextsStat::MaxHp:
        return "max_hp";
    case TextsStat::Critical:
        return "critical";
    case TextsStat::Block:
        return "block";
    case TextsStat::AttackSpeed:
        return "attack_speed";
    case TextsStat::Counterattack:
        return "counterattack";
    case TextsStat::Intelligence:
        return "intelligence";
    case TextsStat::None:
        break;
    }
    return "";
}

// None yields 0, the same as a stat the item lacks, so the scans below can treat 0 as "not
// present".
int TextsStatValue(const GPMDBItemTemplate& item, TextsStat stat) {
    switch (stat) {
    case TextsStat::MaxHp:
        return static_cast<int>(item.GetMaxHp());
    case TextsStat::Critical:
        return item.GetCritical();
    case TextsStat::Block:
        return item.GetBlock();
    case TextsStat::AttackSpeed:
        return item.GetAttackSpeed();
    case TextsStat::Counterattack:
        return item.GetCounterattack();
    case TextsStat::Intelligence:
        return item.GetIntelligence();
    case TextsStat::None:
        break;
    }
    return 0;
}

// The accessory-like main stat: the first non-zero of max HP, critical, block, attack speed.
TextsStat TextsFirstMainStat(const GPMDBItemTemplate& item) {
    // The order of the list decides, not the size of the values: with max HP 0, critical 5 and
    // block 8 the result is Critical.
    for (TextsStat stat : {TextsStat::MaxHp, TextsStat::Critical, TextsStat::Block, TextsStat::AttackSpeed}) {
        if (TextsStatValue(item, stat) != 0) {
            return stat;
        }
    }
    return TextsStat::None;
}

// The secondary stat by item type: accessories take the first percentage stat of at least 1, gems none,
// everything else the first non-zero of the six.
TextsStat TextsSubStat(const GPMDBItemTemplate& item, bool forValue) {
    const int type = item.GetItemType();
    if (type == 4) {
        // Max HP is not in this list. An accessory with max HP 120 and critical 5 therefore shows
        // max HP as its main stat and critical as its secondary one.
        for (TextsStat stat : {TextsStat::Critical, TextsStat::Block, TextsStat::AttackSpeed}) {
            if (TextsStatValue(item, stat) >= 1) {
                return stat;
            }
        }
        return TextsStat::None;
    }
    // Types 5 to 7 stop here for names and texts only. GetItemSubStatValue passes forValue as true
    // and goes on to the scan below, so a gem with max HP 30 returns 30 there while its text is
    // empty.
    if (!forValue && type >= 5 && type <= 7) {
        return TextsStat::None;
    }
    for (TextsStat stat : {TextsStat::MaxHp, TextsStat::Critical, TextsStat::Block, TextsStat::AttackSpeed,
                           TextsStat::Counterattack, TextsStat::Intelligence}) {
        if (TextsStatValue(item, stat) != 0) {
            return stat;
        }
    }
    return TextsStat::None;
}

// Gives null for an id without a template. Each caller tests for that before using the record.
const GPMDBItemTemplate* TextsFindItem(uint32_t id) {
    return GPMDBManager::GetInstance().FindItemTemplate(id);
}

} // namespace

// The item type alone picks the key, except for type 4, whose name follows its first non-zero main
// stat. Types outside 1 to 7 get an empty name, although the value methods handle them like type
// 4.
GameManager::ViewText GameManager::GetItemMainStatName(uint32_t itemId) {
    const GPMDBItemTemplate* item = TextsFindItem(itemId);
    if (item == nullptr) {
        return TextsLiteral(kUnknownLiteral);
    }
    switch (item->GetItemType()) {
    case 1:
        return TextsOfKey("attack_point");
    case 2:
        return TextsOfKey("magic_point");
    case 3:
    case 7:
        return TextsOfKey("defence_point");
    case 4: {
        const TextsStat stat = TextsFirstMainStat(*item);
        return stat == TextsStat::None ? Text() : TextsOfKey(TextsStatKey(stat));
    }
    case 5:
        return TextsOfKey("attack_point_gem");
    case 6:
        return TextsOfKey("max_hp");
    default:
        return Text();
    }
}

// The result is the template's base value plus a bonus the game rule derives from grade and level.
// A type 1 item with attack 100 and a bonus of 20 gives 120. A null item gives 0.
int GameManager::GetItemMainStatValue(const GPMDBItemTemplate* item, uint8_t level) {
    if (item == nullptr) {
        return 0;
    }
    const GPGameRule& rule = GPGameRule::GetInstance();
    const int grade = item->GetGrade();
    const int attack = static_cast<int>(item->GetAttackValue());
    const int defence = static_cast<int>(item->GetDefenceValue());
    switch (item->GetItemType()) {
    case 1:
    case 2:
        return attack + rule.GetItemAttackPerLevel(grade, level);
    case 3:
        return defence + rule.GetItemDefencePerLevel(grade, level);
    case 5:
        return attack + rule.GetGemAttackPerLevel(grade, level);
    case 6:
        return static_cast<int>(item->GetMaxHp()) + rule.GetItemMaxHPPerLevel(grade, level);
    case 7:
        return defence + rule.GetGemDefencePerLevel(grade, level);
    default:
        // Accessories and unlisted types do not grow: the level is ignored and the template's stat
        // is returned as it stands, or 0 when there is none.
        return TextsStatValue(*item, TextsFirstMainStat(*item));
    }
}

GameManager::ViewText GameManager::GetItemMainStatValueText(uint32_t itemId, int level) {
    const GPMDBItemTemplate* item = TextsFindItem(itemId);
    if (item == nullptr) {
        return TextsLiteral(kUnknownLiteral);
    }
    // Only the low eight bits of the level count, so 255 stays 255 but 256 becomes 0 and 300
    // becomes 44.
    const int value = GetItemMainStatValue(item, static_cast<uint8_t>(level & 0xFF));
    switch (item->GetItemType()) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        return TextsNumber(value);
    default:
        break;
    }
    // This must be the same scan as in the default branch of GetItemMainStatValue, since that call
    // returns only the number. If the two differed, the value would be formatted as another stat.
    const TextsStat stat = TextsFirstMainStat(*item);
    if (stat == TextsStat::None) {
        return Text();
    }
    // Max HP is an absolute amount and the other stats are percentages: max HP 120 reads "+120",
    // critical 12 reads "+12%".
    return TextsSigned(value, stat != TextsStat::MaxHp);
}

GameManager::ViewText GameManager::GetItemSubStatName(uint32_t itemId) {
    const GPMDBItemTemplate* item = TextsFindItem(itemId);
    if (item == nullptr) {
        return TextsLiteral(kUnknownLiteral);
    }
    // The flag must match the one in GetItemSubStatValueText, so that name and value describe the
    // same stat or are both empty.
    const TextsStat stat = TextsSubStat(*item, false);
    return stat == TextsStat::None ? Text() : TextsOfKey(TextsStatKey(stat));
}

// Returns the bare number, without the early stop for gems that the text methods have. Null and
// "no stat" both come back as 0.
int GameManager::GetItemSubStatValue(const GPMDBItemTemplate* item) {
    return item != nullptr ? TextsStatValue(*item, TextsSubStat(*item, true)) : 0;
}

GameManager::ViewText GameManager::GetItemSubStatValueText(uint32_t itemId) {
    const GPMDBItemTemplate* item = TextsFindItem(itemId);
    if (item == nullptr) {
        return TextsLiteral(kUnknownLiteral);
    }
    const TextsStat stat = TextsSubStat(*item, false);
    if (stat == TextsStat::None) {
        return Text();
    }
    return TextsSigned(TextsStatValue(*item, stat), stat != TextsStat::MaxHp);
}

// The lookup only checks that the id exists. The item's type and stats do not affect the prefix.
GameManager::ViewText GameManager::GetItemMainStatPrefix(uint32_t itemId) {
    return TextsFindItem(itemId) != nullptr ? TextsOfKey("!att_1") : TextsLiteral(kUnknownLiteral);
}

GameManager::ViewText GameManager::GetItemSubStatPrefix(uint32_t itemId) {
    return TextsFindItem(itemId) != nullptr ? TextsOfKey("!att_2") : TextsLiteral(kUnknownLiteral);
}

GameManager::ViewText GameManager::GetItemDisplayName(const GPMDBItemTemplate* item, bool withName) {
    static const char* const keys[] = {"item_base",   "item_normal", "item_magic", "item_rare",
                                       "item_unique", "item_legend", "item_hero"};
    if (item == nullptr) {
        return TextsOfKey("item_base");
    }
    const int grade = item->GetGrade();
    // Grades count from 1 and the array from 0, so grade 3 picks "item_magic". A grade outside 1
    // to 7 falls back to the base text instead of indexing past the array.
    Text text = TextsOfKey(grade >= 1 && grade <= 7 ? keys[grade - 1] : "item_base");
    if (withName) {
        // The name follows with no separator, so any gap has to come from the grade text itself.
        text += TextsField(item->GetName());
    }
    return text;
}

GameManager::ViewText GameManager::GetHeroGradeName(const GPMDBHeroTemplateS* hero, bool withName) {
    static const char* const keys[] = {"one_grade",  "two_grade",  "three_grade",
                                       "four_grade", "five_grade", "six_grade"};
    if (hero == nullptr) {
        // Here "Unknow" is a key looked up in the UI texts, whereas the item methods show
        // kUnknownLiteral directly.
        return TextsOfKey("Unknow");
    }
    const int grade = hero->GetGrade();
    const char* key = "Unknow";
    // The hidden flag matters only at grade 4. It has to be tested before the range check, which
    // would also accept 4 and pick "four_grade".
    if (grade == 4 && hero->IsHidden() != 0) {
        key = "four_grade_hidden";
    } else if (grade >= 1 && grade <= 6) {
        key = keys[grade - 1];
    }
    Text text = TextsOfKey(key);
    if (withName) {
        text += GetHeroTemplateNameText(hero);
    }
    return text;
}

// Chooses the key by the same grade rules as GetHeroGradeName, but from the nick texts, and
// appends the hero's name prefix instead of the name. A null hero gets the unknown nick text
// alone.
GameManager::ViewText GameManager::GetHeroGradeNickName(const GPMDBHeroTemplateS* hero, bool withNick) {
    static const char* const keys[] = {"one_grade_nick",  "two_grade_nick",  "three_grade_nick",
                                       "four_grade_nick", "five_grade_nick", "six_grade_nick"};
    if (hero == nullptr) {
        return TextsOfKey("Unknow_Nick");
    }
    const int grade = hero->GetGrade();
    const char* key = "Unknow_Nick";
    if (grade == 4 && hero->IsHidden() != 0) {
        key = "four_grade_hidden_nick";
    } else if (grade >= 1 && grade <= 6) {
        key = keys[grade - 1];
    }
    Text text = TextsOfKey(key);
    if (withNick) {
        text += GetHeroTemplateSubText(hero);
    }
    return text;
}

GameManager::ViewText GameManager::GetHeroDisplayName(const GPMDBHeroTemplateS* hero, bool shortForm) {
    const Text blank(1, static_cast<unsigned int>(' '));
    if (shortForm) {
        Text text = GetHeroGradeName(hero, false);
        if (hero != nullptr) {
            // With prefix "Red" and name "Knight" this adds "Red Knight" straight after the grade
            // text, with no blank between the two. A null hero keeps just the unknown grade text.
            text += GetHeroTemplateSubText(hero) + blank + GetHeroTemplateNameText(hero);
        }
        return text;
    }
    // The long form puts the nick text and prefix first, then a blank, then the grade text and
    // name. Both calls accept null, so a null hero yields the two unknown texts joined by the
    // blank.
    return GetHeroGradeNickName(hero, true) + blank + GetHeroGradeName(hero, true);
}

// Prefix, blank and name, without any grade text. The blank is added even when the prefix is
// empty.
GameManager::ViewText GameManager::GetHeroFullName(uint32_t heroId) {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroId);
    if (hero == nullptr) {
        return TextsLiteral(kUnknownLiteral);
    }
    return GetHeroTemplateSubText(hero) + Text(1, static_cast<unsigned int>(' ')) +
           GetHeroTemplateNameText(hero);
}

GameManager::ViewText GameManager::GetJobNameText(int job) {
    static const char* const keys[] = {"job_name_melee", "job_name_magic", "job_name_tanker",
                                       "job_name_support", "job_name_hybrid"};
    // Jobs count from 1, so 5 picks "job_name_hybrid". Any number outside 1 to 5, such as 0 or 6,
    // shows the melee name and not an unknown text.
    return TextsOfKey(job >= 1 && job <= 5 ? keys[job - 1] : keys[0]);
}

// Null gives an empty text, so callers can append the result without a check of their own.
GameManager::ViewText GameManager::GetHeroTemplateNameText(const GPMDBHeroTemplateS* hero) {
    return hero != nullptr ? TextsField(hero->GetName()) : Text();
}

GameManager::ViewText GameManager::GetHeroTemplateSubText(const GPMDBHeroTemplateS* hero) {
    return hero != nullptr ? TextsField(hero->GetNamePrefix()) : Text();
}

} // namespace Game
