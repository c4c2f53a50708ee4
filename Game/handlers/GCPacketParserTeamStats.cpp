// The battle stats of the decks rebuilt from their parts: costume, player-skill passives, mode bonus, item
// options, formation and leader; and the experience of a battle given out.
#include "Game/handlers/GCPacketParser.h"

#include <string>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/battle/GPPacket430.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

namespace {

// ApplyPlayerSkillPassives reads this many ids, from the user's preset or from the array it is
// given.
constexpr int kPlayerSkillCount = 14;
// Modes 4 and 11 give a percent of attack in ApplyModeBonus, and mode 6 gives nothing there. Modes
// 6 and 11 share the grade bonus in ApplyItemOptions.
constexpr int kCostumeModeA = 4;
constexpr int kCostumeModeB = 11;
constexpr int kNoExtraSkillMode = 6;

// Keeps the low 32 bits, so a sum of 2147483648 becomes -2147483648 instead of being clamped.
int32_t StatWrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// A value percent of a base, in single precision: value x 0.01 x base.
int32_t StatPercentOfBase(int32_t value, int32_t base) {
    const float factor = static_cast<float>(value) * 0.01f;
    return GPMoveObject::Truncate(factor * static_cast<float>(base));
}

// The option parts an item's skill modules set: a row per module kind with the part of the item option and
// the part of the second option (null where the set has none). Each part keeps its own width.
using OptionPartSetter = void (*)(GPMoveObject*, int32_t);

// Recovers the parameter type of a setter so that SetOptionPart can cast to exactly that width.
template <class Setter> struct OptionPartOf;
template <class T> struct OptionPartOf<void (GPMoveObject::*)(T)> { using Type = T; };

// Turns a member setter into a plain function with one signature, which lets setters of different
// widths share a constexpr table. A narrower setter gets the value cast down to its own type.
template <auto Setter> void SetOptionPart(GPMoveObject* u, int32_t value) {
    (u->*Setter)(static_cast<typename OptionPartOf<decltype(Setter)>::Type>(value));
}

// How a module's value becomes the part.
enum class OptionValue : uint8_t {
    kAsIs,
    kPercentOfMaxHP, // and the HP refilled to the new maximum
    kPercentOfDefence,
};

struct OptionRow {
    int kind;
    OptionValue value;
    OptionPartSetter item;
    OptionPartSetter second;
};

using OptionUnit = GPMoveObject;
// ApplyOptionRow stops at the first match, so a kind must have one row. Kinds 11, 12 and 33 have
// no second part.
constexpr OptionRow kOptionRows[] = {
    {11, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionValue11>, nullptr},
    {12, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionValue12>, nullptr},
    {21, OptionValue::kPercentOfMaxHP, &SetOptionPart<&OptionUnit::SetItemOptionMaxHP>,
     &SetOptionPart<&OptionUnit::SetSecondOptionMaxHP>},
    {22, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionDamageBonus>,
     &SetOptionPart<&OptionUnit::SetSecondOptionDamageBonus>},
    {25, OptionValue::kPercentOfDefence, &SetOptionPart<&OptionUnit::SetItemOptionDefence>,
     &SetOptionPart<&OptionUnit::SetSecondOptionDefence>},
    {27, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionCritical>,
     &SetOptionPart<&OptionUnit::SetSecondOptionCritical>},
    {28, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionBlock>,
     &SetOptionPart<&OptionUnit::SetSecondOptionBlock>},
    {29, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionIntelligence>,
     &SetOptionPart<&OptionUnit::SetSecondOptionIntelligence>},
    {30, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionCounterattack>,
     &SetOptionPart<&OptionUnit::SetSecondOptionCounterattack>},
    {31, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionCriticalDamage>,
     &SetOptionPart<&OptionUnit::SetSecondOptionCriticalDamage>},
    {33, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionAttackSpeed>, nullptr},
    {34, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionIntelligenceDamageBonus>,
     &SetOptionPart<&OptionUnit::SetSecondOptionIntelligenceDamageBonus>},
    {64, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionBlockReduction>,
     &SetOptionPart<&OptionUnit::SetSecondOptionBlockReduction>},
    {114, OptionValue::kAsIs, &SetOptionPart<&OptionUnit::SetItemOptionValue114>,
     &SetOptionPart<&OptionUnit::SetSecondOptionValue114>},
};

// Sets the part of the module kind in the item option set or, with `second`, the second option set.
void ApplyOptionRow(GPMoveObject* u, int kind, int32_t value, bool second) {
    for (const OptionRow& row : kOptionRows) {
        if (row.kind != kind) {
            continue;
        }
        const OptionPartSetter set = second ? row.second : row.item;
        if (set == nullptr) {
            return;
        }
        switch (row.value) {
        case OptionValue::kAsIs:
            set(u, value);
            break;
        case OptionValue::kPercentOfMaxHP:
            set(u, StatPercentOfBase(value, u->GetMaxHP()));
            // The part raises the maximum, so HP is filled again to match it.
            u->SetHP(u->GetMaxHP());
            break;
        case OptionValue::kPercentOfDefence:
            set(u, StatPercentOfBase(value, u->GetDefence()));
            break;
        }
        return;
    }
}

// Leaves out what buffs and passives have added, so percents do not build on each other. With an
// attack of 1100 of which 100 is passive, the base is 1000 and a 50 percent bonus adds 500.
int32_t StatUnbuffedAttack(const GPMoveObject* u) {
    return StatWrap(static_cast<int64_t>(u->GetAttack()) - u->GetAbnormalAttack() - u->GetPassiveAttack());
}

int32_t StatUnbuffedDefence(const GPMoveObject* u) {
    return StatWrap(static_cast<int64_t>(u->GetDefence()) - u->GetAbnormalDefence() - u->GetPassiveDefence());
}

// The passive bases leave out the formation and leader parts too.
int32_t PassiveAttackBase(const GPMoveObject* u) {
    return StatWrap(static_cast<int64_t>(StatUnbuffedAttack(u)) - u->GetFormationAttack() -
                    u->GetLeaderAttack());
}

int32_t PassiveDefenceBase(const GPMoveObject* u) {
    return StatWrap(static_cast<int64_t>(StatUnbuffedDefence(u)) - u->GetFormationDefence() -
                    u->GetLeaderDefence());
}

// Counts applications on type 1 units, and needs a running stage. One skill applied to three
// heroes adds three.
void CountOwnStat(const GPMoveObject* unit, int k) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (unit->GetType() == 1 && game != nullptr) {
        game->SetCountByKind(k, game->GetCountByKind(k) + 1);
    }
}

// Calls fn for every living member of the chosen decks (or the one of the uid).
template <typename Fn>
void ForStatMembers(GCLocalUser* user, bool own, bool enemy, uint64_t uidFilter, Fn fn) {
    GPDeck* decks[2] = {own ? static_cast<GPDeck*>(user->GetCurrentDeck()) : nullptr,
                        enemy ? static_cast<GPDeck*>(user->GetEnemyDeck()) : nullptr};
    for (int d = 0; d < 2; ++d) {
        // A deck that was not asked for is null and ends its loop at once.
        for (int i = 0; decks[d] != nullptr && i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* unit = decks[d]->GetHero(i);
            if (unit == nullptr || !BattleUnit::IsAlive(unit) ||
                (uidFilter > 0 && unit->GetUID() != uidFilter)) {
                continue;
            }
            fn(unit, d == 0);
        }
    }
}

// The modules of a skill that carry an effect.
template <typename Fn> void ForSkillModules(uint32_t skillID, Fn fn) {
    const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillID);
    for (int m = 0; skill != nullptr && m < skill->GetModuleCount(); ++m) {
        const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(m);
        if (module != nullptr && module->GetEffect() != nullptr) {
            fn(skill, module, module->GetEffect());
        }
    }
}

// The item's skill: the u32 field after its attack speed.
uint32_t ItemSkillOf(const GPMDBItemTemplate* item) {
    return item->GetValue111();
}

// Serves as the stride between formations in the key of ApplyFormationBonus. The setting is read
// and parsed at each call, and the key text must match the one in the settings exactly.
int FormationMaxLevel() {
    Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
    if (resources.Get() == nullptr) {
        return 0;
    }
    const Game::UTF8String text = resources->GetSettingText("fomation_maxlevel");
    return Engine::UTF8ToInt(std::string(text.begin(), text.end()));
}

} // namespace

// Runs the steps over all living members of the own deck. Their order matters: percent bonuses
// read the stats as the earlier steps left them, and the formation base sums the costume, passive
// and option parts. The user's mode 15 skills also change the enemy deck here.
bool GCPacketParser::RecalcDeckStats(GCLocalUser* user, GCGame* game) {
    if (user == nullptr || game == nullptr) {
        return false;
    }
    ApplyCostumeStats(user, game, true, false, 0);
    ApplyPlayerSkillPassives(1.0f, user, game, nullptr, false, false, 0);
    ApplyModeBonus(user, game, 0, 0);
    ApplyItemOptions(user, game, true, false, 0, 0, 0);
    ApplyItemSkillOptions(user, game, true, false, 0, 0);
    GetInstance().ApplyFormationBonus(user->GetCurrentDeck(), nullptr, 0, 0, 0, true);
    // The leader comes last and is optional. Its part is a flat value that the formation base does
    // not include.
    if (const GPMoveObject* leader = user->GetRepresentativeHero()) {
        ApplyLeaderBonus(user->GetCurrentDeck(), nullptr, leader->GetTemplateID(), leader->GetLevel(), 0);
    }
    return true;
}

bool GCPacketParser::RecalcDeckStatsOwnOnly(GCLocalUser* user, GCGame* game) {
    if (user == nullptr || game == nullptr) {
        return false;
    }
    ApplyCostumeStats(user, game, true, false, 0);
    // The one difference from RecalcDeckStats: skills of target mode 15 are skipped, so the enemy
    // deck does not get its reductions again.
    ApplyPlayerSkillPassives(1.0f, user, game, nullptr, false, true, 0);
    ApplyModeBonus(user, game, 0, 0);
    ApplyItemOptions(user, game, true, false, 0, 0, 0);
    ApplyItemSkillOptions(user, game, true, false, 0, 0);
    GetInstance().ApplyFormationBonus(user->GetCurrentDeck(), nullptr, 0, 0, 0, true);
    if (const GPMoveObject* leader = user->GetRepresentativeHero()) {
        ApplyLeaderBonus(user->GetCurrentDeck(), nullptr, leader->GetTemplateID(), leader->GetLevel(), 0);
    }
    return true;
}

// Works on parts that are set rather than added, so applying the same costume twice gives the same
// stats.
int GCPacketParser::ApplyCostumeStats(GCLocalUser* user, GCGame* game, bool own, bool enemy,
                                      uint64_t uidFilter) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    ForStatMembers(user, own, enemy, uidFilter, [](GPMoveObject* unit, bool) {
        const GPMDBCostumeTemplate* costume =
            GPMDBManager::GetInstance().FindCostumeTemplate(unit->GetCostumeID());
        if (costume == nullptr) {
            return;
        }
        // Zero values leave the part as it was.
        if (unit->GetAttackType() == 1 && costume->GetAttackBonus() > 0) {
            unit->SetCostumeAttack(costume->GetAttackBonus());
        } else if (unit->GetAttackType() == 2 && costume->GetAttackBonusAlt() > 0) {
            unit->SetCostumeAttack(costume->GetAttackBonusAlt());
        }
        if (costume->GetDefenceBonus() > 0) {
            unit->SetCostumeDefence(costume->GetDefenceBonus());
        }
        if (costume->GetHPBonus() > 0) {
            unit->SetCostumeMaxHP(costume->GetHPBonus());
            // A higher maximum comes with full HP, so this also heals a wounded unit.
            unit->SetHP(unit->GetMaxHP());
        }
        // Compared as signed, so a value with the top bit set counts as negative and is left out.
        if (static_cast<int32_t>(costume->GetAttackSpeedBonus()) > 0) {
            unit->SetCostumeAttackSpeed(static_cast<int16_t>(costume->GetAttackSpeedBonus()));
        }
    });
    return 0;
}

// Without an array the skills come from the user's active preset. With one they are an opponent's,
// and the sides swap. The uid filter holds for both decks, so the uid of a new own unit keeps mode
// 15 skills from touching the enemy deck again.
int GCPacketParser::ApplyPlayerSkillPassives(float scale, GCLocalUser* user, GCGame* game,
                                             const uint32_t* skills, bool skipKind3, bool skipKind15,
                                             uint64_t uidFilter) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    for (int i = 0; i < kPlayerSkillCount; ++i) {
        const uint32_t skillID =
            skills != nullptr ? skills[i] : user->GetPlayerSkill(user->GetSkillPresetIndex(), i);
        ForSkillModules(skillID,
                        [&](const GPMDBSkillTemplate* skill, const GPMDBSkillAbnormalTemplateS* module,
                            const GPMDBSkillEffectTemplate* effect) {
                            const int moduleKind = module->GetKind();
                            // Modules of other kinds in the same skill are left out here.
                            if (moduleKind != 9 && moduleKind != 10 && moduleKind != 11) {
                                return;
                            }
                            const int targetKind = BattleRecord::GetTargetMode(skill);
                            // The user's mode 15 skills go to the enemy deck and the rest to the
                            // own deck. For an opponent's skills it is the reverse: mode 15 hits
                            // the user's deck and the rest helps the enemy deck. The two skip
                            // flags act on the user's skills alone.
                            bool ownDeck = true;
                            if (skills != nullptr) {
                                ownDeck = targetKind == 15;
                            } else if (targetKind == 3 && skipKind3) {
                                return;
                            } else if (targetKind == 15) {
                                if (skipKind15) {
                                    return;
                                }
                                ownDeck = false;
                            }
                            int32_t value = static_cast<int32_t>(effect->GetValue1());
                            // The scale applies to the user's skills for the own deck, and just
                            // between 1 and 2: a value of 20 at scale 1.5 becomes 30, while at 2.5
                            // it stays 20.
                            if (skills == nullptr && targetKind != 15 && scale >= 1.0f && scale <= 2.0f) {
                                value = GPMoveObject::Truncate(static_cast<float>(value) * scale);
                            }
                            ForStatMembers(user, ownDeck, !ownDeck, uidFilter, [&](GPMoveObject* unit, bool) {
                                ApplyPassiveModule(unit, effect->GetKind(), value);
                            });
                        });
    }
    return 0;
}

// Walks the own deck only, so the uid of an enemy unit matches nobody and the call changes
// nothing.
int GCPacketParser::ApplyModeBonus(GCLocalUser* user, GCGame* game, int bonusPercent, uint64_t uidFilter) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    const uint32_t mode = user->GetPlayMode();
    if (mode == kCostumeModeA || mode == kCostumeModeB) {
        // Without a given percent the user's own mode buff applies.
        const int percent = bonusPercent != 0 ? bonusPercent : static_cast<int>(user->GetModeBuffPercent());
        if (percent > 0) {
            ForStatMembers(user, true, false, uidFilter, [percent](GPMoveObject* unit, bool) {
                // The base leaves out passives added before, so this percent does not grow with
                // the player skills applied ahead of it.
                unit->AddPassiveAttack(StatPercentOfBase(percent, StatUnbuffedAttack(unit)));
            });
        }
        return 0;
    }
    if (mode == kNoExtraSkillMode) {
        return 0;
    }
    const uint32_t skillID = user->GetBuffSkillID();
    // The value has to be positive for the buff to count, but the amounts applied below come from
    // the skill's own effects.
    if (skillID == 0 || static_cast<int32_t>(user->GetBuffSkillValue()) < 1) {
        return 0;
    }
    ForSkillModules(skillID, [&](const GPMDBSkillTemplate*, const GPMDBSkillAbnormalTemplateS*,
                                 const GPMDBSkillEffectTemplate* effect) {
        ForStatMembers(user, true, false, uidFilter, [effect](GPMoveObject* unit, bool) {
            ApplyPassiveModule(unit, effect->GetKind(), static_cast<int32_t>(effect->GetValue1()));
        });
    });
    return 0;
}

// An override of 0 means the unit's own item or level is used. SummonSubstitutes passes the
// summoner's, because a new substitute has no such record of its own to read.
int GCPacketParser::ApplyItemOptions(GCLocalUser* user, GCGame* game, bool own, bool enemy,
                                     uint64_t uidFilter, uint32_t itemOverride, int32_t valueOverride) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    const uint32_t mode = user->GetPlayMode();
    ForStatMembers(user, own, enemy, uidFilter, [&](GPMoveObject* unit, bool ownSide) {
        uint32_t itemID = itemOverride;
        int32_t value = valueOverride;
        // The side decides the cast: own units are read as heroes with equipment slots, enemy
        // units as spawned units with spawn values.
        if (ownSide) {
            const GPHero* hero = static_cast<const GPHero*>(unit);
            itemID = itemID > 0 ? itemID : hero->GetSlot3ItemTemplateID();
            value = value > 0 ? value : hero->GetSlot3ItemLevel();
        } else {
            const GPUnitObject* spawned = static_cast<const GPUnitObject*>(unit);
            itemID = itemID > 0 ? itemID : spawned->GetSpawnValue1();
            if (itemID == 0 && unit->GetTemplateID() == 5506) {
                itemID = 9100;
            }
            value = value > 0 ? value : static_cast<int32_t>(spawned->GetSpawnValue3());
        }
        const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemID);
        if (item == nullptr) {
            return;
        }
        if (mode == kNoExtraSkillMode || mode == kCostumeModeB) {
            const uint8_t grade = item->GetGrade();
            // The item level becomes a percent by grade. Level 50 gives 30 at grade 4, 50 at grade
            // 5 and 100 at grade 6; other grades give 0.
            const float percent = grade == 5   ? static_cast<float>(value)
                                  : grade == 4 ? static_cast<float>(value) * 0.6f
                                  : grade == 6 ? static_cast<float>(value) * 2.0f
                                               : 0.0f;
            const int32_t p = GPMoveObject::Truncate(percent);
            // These two are added to the passive parts, unlike the option parts below, which are
            // set.
            unit->AddPassiveAttack(StatPercentOfBase(p, StatUnbuffedAttack(unit)));
            unit->AddPassiveDefence(StatPercentOfBase(p, StatUnbuffedDefence(unit)));
        }
        const uint32_t skillID = ItemSkillOf(item);
        if (static_cast<int32_t>(skillID) > 0) {
            ForSkillModules(skillID, [&](const GPMDBSkillTemplate*, const GPMDBSkillAbnormalTemplateS*,
                                         const GPMDBSkillEffectTemplate* effect) {
                ApplyItemOption(unit, effect->GetKind(), static_cast<int32_t>(effect->GetValue1()));
                SetItemSkillId(unit, effect->GetKind(), skillID);
            });
        }
    });
    return 0;
}

// Takes the sixth equipment item, or the second spawn value of an enemy unit, and fills the second
// option set. The first set from ApplyItemOptions stays beside it.
int GCPacketParser::ApplyItemSkillOptions(GCLocalUser* user, GCGame* game, bool own, bool enemy,
                                          uint64_t uidFilter, uint32_t itemOverride) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    ForStatMembers(user, own, enemy, uidFilter, [&](GPMoveObject* unit, bool ownSide) {
        uint32_t itemID = itemOverride;
        if (itemID == 0) {
            itemID = ownSide ? static_cast<const GPHero*>(unit)->GetSlot6ItemTemplateID()
                             : static_cast<const GPUnitObject*>(unit)->GetSpawnValue2();
        }
        const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemID);
        if (item == nullptr || static_cast<int32_t>(ItemSkillOf(item)) <= 0) {
            return;
        }
        ForSkillModules(ItemSkillOf(item), [&](const GPMDBSkillTemplate*,
                                               const GPMDBSkillAbnormalTemplateS* module,
                                               const GPMDBSkillEffectTemplate* effect) {
            // Here the module kind is checked as well, so other modules of the item's skill have
            // no effect on this set.
            if (module->GetKind() == 14) {
                ApplyItemSkillOption(unit, effect->GetKind(), static_cast<int32_t>(effect->GetValue1()));
            }
        });
    });
    return 0;
}

// When both decks are given the own one is used. For the own deck the index argument is ignored
// and read from the deck, and a level of 0 is looked up from the user. For an enemy deck both
// arguments are taken as given.
int GCPacketParser::ApplyFormationBonus(GPDeck* ownDeck, GPDeck* enemyDeck, int formationIndex,
                                        int formationLevel, uint64_t uidFilter, bool refillHP) {
    GPDeck* deck = ownDeck != nullptr ? ownDeck : enemyDeck;
    if (deck == nullptr) {
        return 0;
    }
    int index = formationIndex;
    int level = formationLevel;
    if (ownDeck != nullptr) {
        index = static_cast<int>(ownDeck->GetFormation()) - 1;
        if (level == 0) {
            const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
            level = user != nullptr ? user->GetFormationLevel(index) : 0;
        }
    }
    // Each formation takes a block of keys as long as the maximum level. With a maximum of 10,
    // index 2 at level 3 gives key 23.
    const uint32_t key = static_cast<uint32_t>(level + FormationMaxLevel() * index);
    const GPMDBFormationTemplate* formation = GPMDBManager::GetInstance().FindFormationTemplate(key);
    // With no entry for the key the members keep the formation parts they had.
    if (formation == nullptr) {
        return 0;
    }
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* u = deck->GetHero(i);
        if (u == nullptr || !BattleUnit::IsAlive(u) || (uidFilter > 0 && u->GetUID() != uidFilter)) {
            continue;
        }
        // The bonus belongs to the place in the deck and counts from 1, so the same unit can get
        // another bonus in another slot.
        const float attackPercent = formation->GetAttackBonus(i + 1);
        const float defencePercent = formation->GetDefenseBonus(i + 1);
        const float hpPercent = formation->GetMaxHPBonus(i + 1);
        // The bases are summed from single parts and leave out the formation and leader parts.
        // That way a repeated call does not build on its own earlier result.
        const int64_t attackBase = static_cast<int64_t>(u->GetBaseAttack()) + u->GetItemAttack() +
                                   u->GetCostumeAttack() + u->GetPassiveAttack() +
                                   u->GetItemOptionDamageBonus() + u->GetSecondOptionDamageBonus();
        const int64_t defenceBase = static_cast<int64_t>(u->GetBaseDefence()) + u->GetItemDefence() +
                                    u->GetCostumeDefence() + u->GetPassiveDefence() +
                                    u->GetItemOptionDefence() + u->GetSecondOptionDefence();
        int32_t hpBase =
            StatWrap(static_cast<int64_t>(u->GetBaseMaxHP()) + u->GetItemMaxHP() + u->GetCostumeMaxHP() +
                     u->GetPassiveMaxHP() + u->GetItemOptionMaxHP() + u->GetSecondOptionMaxHP());
        // Both reductions can apply, one after the other: a base of 10000 at a scale of 50 percent
        // is 5000, and special mode then makes it 3000.
        if (u->GetStatScaleEnabled() != 0 && u->GetStatScalePercent() > 0) {
            hpBase = GCSkillManager::PercentOf(hpBase, u->GetStatScalePercent());
        }
        if (u->GetSpecialMode() != 0) {
            hpBase = GPMoveObject::Truncate(static_cast<float>(hpBase) * 0.6f);
        }
        // Set rather than added, and a bonus of 0 or less writes 0, which clears what an earlier
        // formation left.
        u->SetFormationAttack(
            attackPercent > 0.0f
                ? GPMoveObject::Truncate(attackPercent * 0.01f * static_cast<float>(StatWrap(attackBase)))
                : 0);
        u->SetFormationDefence(
            defencePercent > 0.0f
                ? GPMoveObject::Truncate(defencePercent * 0.01f * static_cast<float>(StatWrap(defenceBase)))
                : 0);
        u->SetFormationMaxHP(
            hpPercent > 0.0f ? GPMoveObject::Truncate(hpPercent * 0.01f * static_cast<float>(hpBase)) : 0);
        if (refillHP) {
            u->SetHP(u->GetMaxHP());
        }
    }
    return 0;
}

// The leader's job picks the stat, and the value is flat, not a percent. An unknown template or a
// value of 0 or less leaves the earlier parts in place.
int GCPacketParser::ApplyLeaderBonus(GPDeck* ownDeck, GPDeck* enemyDeck, uint32_t templateID, int level,
                                     uint64_t uidFilter) {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(templateID);
    const int32_t value = Game::GameManager::GetInstance().CalcHeroAbilityValue(templateID, level);
    if (hero == nullptr || value <= 0) {
        return 0;
    }
    const int job = hero->GetJob();
    for (GPDeck* deck : {ownDeck, enemyDeck}) {
        for (int i = 0; deck != nullptr && i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* u = deck->GetHero(i);
            if (u == nullptr || !BattleUnit::IsAlive(u) || (uidFilter > 0 && u->GetUID() != uidFilter)) {
                continue;
            }
            // Job 1 helps attack type 1, job 2 helps type 2 and job 5 helps both. A type 2 unit
            // under a job 1 leader gets nothing, as the later branches test other jobs.
            if ((job == 1 && u->GetAttackType() == 1) || (job == 2 && u->GetAttackType() == 2) || job == 5) {
                u->SetLeaderAttack(value);
            } else if (job == 3) {
                u->SetLeaderDefence(value);
            } else if (job == 4) {
                u->SetLeaderMaxHP(value);
                // Own units are filled to the new maximum, while enemy units keep their current
                // HP.
                if (deck == ownDeck) {
                    u->SetHP(u->GetMaxHP());
                }
            }
        }
    }
    return 0;
}

// Most kinds add to or subtract from the passive parts, so repeating a module on a unit whose
// parts were not reset stacks it. Kinds 34, 64 and 65 set their value instead. Unknown kinds are
// ignored.
int GCPacketParser::ApplyPassiveModule(GPMoveObject* u, int kind, int32_t value) {
    if (u == nullptr) {
        return 0;
    }
    // Parts kept in 16 bits take this narrowed copy; percents and damage bonuses use the full
    // value.
    const int16_t small = static_cast<int16_t>(value);
    switch (kind) {
    case 21:
        // The base is the current maximum, so a second HP module also builds on the first: 1000
        // with 50 percent twice goes to 1500 and then 2250.
        u->AddPassiveMaxHP(StatPercentOfBase(value, u->GetMaxHP()));
        u->SetHP(u->GetMaxHP());
        break;
    case 22:
        u->AddPassiveDamageBonus(value);
        break;
    case 23:
    case 24:
        // The base leaves out passive, abnormal, formation and leader parts, so several attack
        // modules add up from the same base instead of multiplying.
        u->AddPassiveAttack(StatPercentOfBase(value, PassiveAttackBase(u)));
        break;
    case 25:
        u->AddPassiveDefence(StatPercentOfBase(value, PassiveDefenceBase(u)));
        break;
    case 27:
        u->AddPassiveCritical(small);
        break;
    case 28:
        u->AddPassiveBlock(small);
        CountOwnStat(u, 22);
        break;
    case 29:
        u->AddPassiveIntelligence(small);
        CountOwnStat(u, 20);
        break;
    case 30:
        u->AddPassiveCounterattack(small);
        break;
    case 31:
        u->AddPassiveCriticalDamage(small);
        break;
    case 32:
        u->AddExtraDamageBonus(value);
        break;
    case 33:
        u->AddPassiveAttackSpeed(small);
        CountOwnStat(u, 19);
        break;
    case 34:
        u->SetPassiveIntelligenceDamageBonus(value);
        break;
    case 51: {
        GCGame* game = GCClientManager::GetInstance().GetStageState();
        // Raid bosses and units under a stage boss rule are exempt from the HP cut.
        if (!IsRaidBoss(game, u) && GetStageBossRule(game, u) == 0) {
            u->SubPassiveMaxHP(StatPercentOfBase(value, u->GetMaxHP()));
            u->SetHP(u->GetMaxHP());
        }
        break;
    }
    case 53:
    case 54:
        // Kind 53 lowers units of attack type 1 and kind 54 those of type 2. The raising kinds 23
        // and 24 make no such difference.
        if (u->GetAttackType() == static_cast<uint32_t>(kind - 52)) {
            u->SubPassiveAttack(StatPercentOfBase(value, PassiveAttackBase(u)));
        }
        break;
    case 55:
        u->SubPassiveDefence(StatPercentOfBase(value, PassiveDefenceBase(u)));
        break;
    case 57:
        u->SubPassiveCritical(small);
        break;
    case 58:
        u->SubPassiveBlock(small);
        break;
    case 59:
        u->SubPassiveIntelligence(small);
        break;
    case 60:
        u->SubPassiveCounterattack(small);
        break;
    case 63:
        u->SubPassiveAttackSpeed(small);
        break;
    case 64:
        u->SetPassiveBlockReduction(value);
        break;
    case 65:
        u->GetSkillCoolTime()->SetValue(static_cast<uint32_t>(value));
        break;
    case 451:
        u->AddPassiveDamageBonus(value);
        break;
    case 463:
        // The counterpart of kind 451: it goes through the same adder with the sign turned.
        u->AddPassiveDamageBonus(-value);
        break;
    case 461:
        u->SetLevelFlag1(1);
        break;
    case 462:
        u->SetLevelFlag2(1);
        break;
    default:
        break;
    }
    return 0;
}

int GCPacketParser::ApplyItemOption(GPMoveObject* u, int kind, int32_t value) {
    if (u == nullptr) {
        return 0;
    }
    if (kind == 202) {
        // A unit with the stat scale on, as each substitute has, gets no revive from its item.
        if (u->GetStatScaleEnabled() == 0) {
            u->SetReviveHPPercent(value);
            u->SetReviveOption(1);
        }
        return 0;
    }
    // Values are set, not added: a recalculation gives the same part again.
    ApplyOptionRow(u, kind, value, false);
    return 0;
}

// Uses the same rows as ApplyItemOption with the second setter, so kinds 11, 12 and 33 do nothing
// here. Kind 202 has no row and no special case on this path.
int GCPacketParser::ApplyItemSkillOption(GPMoveObject* u, int kind, int32_t value) {
    if (u != nullptr) {
        ApplyOptionRow(u, kind, value, true);
    }
    return 0;
}

bool GCPacketParser::SetItemSkillId(GPMoveObject* unit, int kind, uint32_t skillID) {
    if (unit == nullptr) {
        return false;
    }
    // Any kind other than 500 writes 0, so a skill id from an earlier item does not stay on the
    // unit.
    unit->SetOption500Value(kind == 500 ? static_cast<int32_t>(skillID) : 0);
    return true;
}

// Each living own hero gets the full amount; it is not split. Fallen heroes and units of another
// type get none.
int GCPacketParser::GiveDeckExp(int32_t exp) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (exp <= 0 || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return 0;
    }
    GPDeck* deck = user->GetCurrentDeck();
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        if (hero == nullptr || hero->GetType() != 1 || !BattleUnit::IsAlive(hero)) {
            continue;
        }
        // The total grows once per hero, so 100 exp with three living heroes adds 300.
        BattleState::AddWord(game, BattleState::kExpTotal, static_cast<uint32_t>(exp));
        // Level and rest start from the hero's current values and are passed on to AddHeroExp,
        // which reports the new ones through them.
        int level = hero->GetLevel();
        int rest = hero->GetExp();
        GPGameRule::GetInstance().AddHeroExp(hero->GetLevel(), hero->GetExp(), exp, level, rest);
        // At the maximum level the leftover exp is dropped, so a capped hero always shows 0.
        if (level >= hero->GetMaxLevel()) {
            level = hero->GetMaxLevel();
            rest = 0;
        }
        // Compared before the new level is stored, because afterwards both sides would be equal.
        // Without a level change the stats need no rebuild and no packet is sent.
        const bool changed = level != hero->GetLevel();
        hero->SetLevel(static_cast<int16_t>(level));
        hero->SetExp(static_cast<uint32_t>(rest));
        if (!changed) {
            continue;
        }
        hero->InitStatsFromTemplate(GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()),
                                    1.0f);
        // Kept: a hero held up by its survive charges stays at 1 HP after the stats are rebuilt.
        if (BattleUnit::IsSurviving(hero)) {
            hero->SetHP(1);
        }
        GPPacket430 levelUp;
        levelUp.Set(hero->GetUID());
        GetInstance().PushPacket(levelUp.GetBytes(), levelUp.GetSize(), GCPacketSource::Local);
    }
    return 0;
}

// Accepts a null deck and skips the fallen, so their values stay as they were at death.
int GCPacketParser::ResetDeckTurnState(GPDeck* deck) {
    for (int i = 0; deck != nullptr && i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* unit = deck->GetHero(i);
        if (unit == nullptr || !BattleUnit::IsAlive(unit)) {
            continue;
        }
        // A unit held up by its survive charges keeps its damage value and HP snapshot, while its
        // skill and pending effects are cleared like those of the others.
        if (!BattleUnit::IsSurviving(unit)) {
            unit->SetDamageValue(0);
            unit->SetHPSnapshot(0);
        }
        unit->ClearSkillEffects();
        unit->ClearPendingEffects();
    }
    return 0;
}
