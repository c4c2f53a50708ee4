// The formation screens: the upgrade list, the bonus panels, the upgrade popup and its result.
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/DecimalDigitCount.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

using ManagerViews::NodeRef;

// The position in kFormations is the formation index used across these functions; the suffix
// completes node names, so "23" gives "fomation_level_23".
struct FormationVocabulary {
    const char* suffix;
    const char* nameKey;
    const char* cut;
};

// The order is fixed by the upgrade buttons, which are found by index + 1:
// "btn_enchant_fomation_01" belongs to "23" and "btn_enchant_fomation_04" to "41". Moving a row
// would pair a button with another formation's texts.
constexpr FormationVocabulary kFormations[GameManager::kFormationCount] = {
    {"23", "select_deck_formation_name_23", "img_2x3"},
    {"32", "select_deck_formation_name_32", "img_3x2"},
    {"14", "select_deck_formation_name_14", "img_1x4"},
    {"41", "select_deck_formation_name_41", "img_4x1"}};

// The deck slots whose bonuses the screens show.
constexpr int kFormationDefenceSlot = 1;
// One slot stands for each bonus: attack is read from slot 5 and defence from slot 1, whatever the
// record holds for the other slots.
constexpr int kFormationAttackSlot = 5;

// Without a user the level is 0, and the record lookups then go on with level 0.
int FormationLevelOf(int index) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetFormationLevel(index) : 0;
}

// Null when the table has no record for this pair, so callers test the result before they use it.
const GPMDBFormationTemplate* FormationRecordOf(int index, int level) {
    return GPMDBManager::GetInstance().FindFormationTemplate(
        static_cast<uint32_t>(GameManager::FormationRecordKey(index, level)));
}

// The number of decimals follows from the value itself instead of being fixed.
std::string FormationPercent(float value) {
    return Engine::FloatToString(value, GetDecimalDigitCount(value));
}

std::string FormationGold(uint32_t gold) {
    return Engine::AddThousandsSeparators(Engine::Int64ToString(gold, 0));
}

// Prefix text, the number, then "fomation_enchant_back".
UIString FormationBonusText(const char* prefixKey, float value) {
    return ManagerViews::UIText(prefixKey) + Engine::StringToU32String(FormationPercent(value)) +
           ManagerViews::UIText("fomation_enchant_back");
}

// The level and bonus texts of one formation; false when it has no record at its level.
bool FillFormationPanel(int index, const NodeRef& levelNode, const NodeRef& attackNode,
                        const NodeRef& defenceNode) {
    const int level = FormationLevelOf(index);
    // The level is written before the record is looked up, so a formation without a record still
    // shows its level while its bonus texts stay as they were.
    ManagerViews::SetTextAscii(levelNode, std::to_string(level));
    const GPMDBFormationTemplate* record = FormationRecordOf(index, level);
    if (record == nullptr) {
        return false;
    }
    defenceNode->SetText(
        FormationBonusText("fomation_enchant_defense", record->GetDefenseBonus(kFormationDefenceSlot)));
    attackNode->SetText(
        FormationBonusText("fomation_enchant_attack", record->GetAttackBonus(kFormationAttackSlot)));
    return true;
}

// Fills the four panels in two passes, first finding the nodes, then writing to them. The flag
// separates the upgrade list, which also has prices and buttons, from the screen that shows only
// levels and bonuses.
void FillFormationPanels(bool withGoldAndButtons) {
    const NodeRef root = ManagerViews::SceneRoot();
    if (!root) {
        return;
    }
    struct Panel {
        NodeRef level, attack, defence, gold, button;
    };
    Panel panels[GameManager::kFormationCount];
    for (int i = 0; i < GameManager::kFormationCount; ++i) {
        const std::string suffix = kFormations[i].suffix;
        panels[i].level = root->FindNode("fomation_level_" + suffix, true);
        panels[i].attack = root->FindNode("fomation_attack_" + suffix, true);
        panels[i].defence = root->FindNode("fomation_defense_" + suffix, true);
        // Without the flag these two handles stay empty, which is why the check in the second pass
        // asks for them only when the flag is set.
        if (withGoldAndButtons) {
            panels[i].gold = root->FindNode("fomation_gold_" + suffix, true);
            panels[i].button = root->FindNode("btn_enchant_fomation_0" + std::to_string(i + 1), true);
        }
    }
    for (int i = 0; i < GameManager::kFormationCount; ++i) {
        const Panel& p = panels[i];
        // A panel that lacks one of its nodes is skipped as a whole; the other formations are
        // still filled.
        if (!p.level || !p.attack || !p.defence || (withGoldAndButtons && (!p.gold || !p.button))) {
            continue;
        }
        if (withGoldAndButtons) {
            // The button goes away only at the maximum level; every other level, 0 included, keeps
            // it.
            ManagerViews::Show(p.button, FormationLevelOf(i) != GameManager::kMaxFormationLevel);
        }
        // The fill must stay on the left of the &&, because both screens need it to run; on the
        // right it would be skipped when the flag is false.
        if (FillFormationPanel(i, p.level, p.attack, p.defence) && withGoldAndButtons) {
            // This repeats the lookup that FillFormationPanel has just made with the same index
            // and level, and its true result is what allows the pointer to be used unchecked.
            const GPMDBFormationTemplate* record = FormationRecordOf(i, FormationLevelOf(i));
            ManagerViews::SetTextAscii(p.gold, FormationGold(record->GetValue68()));
        }
    }
}

// Guards the reads of kFormations, since the selected formation may lie outside the table.
bool IsFormationIndex(int index) {
    return index >= 0 && index < GameManager::kFormationCount;
}

} // namespace

void GameManager::UpdateFormationUpgradeList() {
    FillFormationPanels(true);
}

void GameManager::UpdateFormationBonusTexts() {
    FillFormationPanels(false);
}

void GameManager::FillFormationUpgradePopup() {
    const NodeRef root = ManagerViews::SceneRoot();
    if (!root) {
        return;
    }
    const int index = m_selectedFormation;
    const bool known = IsFormationIndex(index);
    // An index outside the table empties the name, while the image below keeps the cut it already
    // has.
    if (NodeRef name = root->FindNode("txt_fomation_name", true)) {
        name->SetText(known
                          ? ManagerViews::UIText("!title") + ManagerViews::UIText(kFormations[index].nameKey)
                          : UIString());
    }
    if (NodeRef image = root->FindNode("img_fomation", true); image && known) {
        image->SetCutName(kFormations[index].cut);
    }
    const int level = FormationLevelOf(index);
    // The "before" half comes from the record of the current level and the "after" half from level
    // + 1, so level 4 shows 4 beside 5. Each half is filled only if its record exists.
    if (const GPMDBFormationTemplate* before = FormationRecordOf(index, level)) {
        ManagerViews::SetTextAscii(root->FindNode("before_level", true), std::to_string(level));
        ManagerViews::SetTextAscii(root->FindNode("before_attack_point", true),
                                   FormationPercent(before->GetAttackBonus(kFormationAttackSlot)));
        ManagerViews::SetTextAscii(root->FindNode("before_defense_point", true),
                                   FormationPercent(before->GetDefenseBonus(kFormationDefenceSlot)));
        // The price is taken from the current level's record, as in the upgrade list, not from the
        // level being bought.
        ManagerViews::SetTextAscii(root->FindNode("fomation_upgrade_gold", true),
                                   FormationGold(before->GetValue68()));
    }
    // When no record exists for the next level, the "after" texts are not written and keep the
    // layout's content.
    if (const GPMDBFormationTemplate* after = FormationRecordOf(index, level + 1)) {
        ManagerViews::SetTextAscii(root->FindNode("after_level", true), std::to_string(level + 1));
        ManagerViews::SetTextAscii(root->FindNode("after_attack_point", true),
                                   FormationPercent(after->GetAttackBonus(kFormationAttackSlot)));
        ManagerViews::SetTextAscii(root->FindNode("after_defense_point", true),
                                   FormationPercent(after->GetDefenseBonus(kFormationDefenceSlot)));
    }
}

// Shows the level stored in the user at this moment, so the upgrade must already have been written
// there when this is called.
void GameManager::ShowFormationUpgradeResult() {
    const int index = m_selectedFormation;
    const int level = FormationLevelOf(index);
    const NodeRef root = Action::OpenUIFileById(kFormationUpgradeResultUIId, false);
    if (!root) {
        return;
    }
    // An unknown index leaves the layout's own name text in place. The name stands here without
    // the "!title" text that the popup puts in front.
    if (NodeRef name = root->FindNode("txt_fomation_name", true); name && IsFormationIndex(index)) {
        name->SetText(ManagerViews::UIText(kFormations[index].nameKey));
    }
    ManagerViews::SetTextAscii(root->FindNode("fomation_level", true), std::to_string(level));
}

} // namespace Game
