// Village, formation, week/day dungeon and skill tree buttons of the continuation chain.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <array>
#include <string>

namespace Game {

namespace {

// Indexed by the stage's number less one, so the order of the entries matters.
constexpr std::array<int, 8> kDayDungeonRetryPrices = {12, 30, 60, 200, 300, 600, 900, 2400};
constexpr std::array<int, 4> kWeekDungeonRejoinPrices = {300, 600, 900, 2400};
// One price for each slot from 0 to 13. The length has to stay in step with kHighestSkillSlot,
// which is the bound checked before indexing.
constexpr std::array<int, 14> kSkillTreeRubyPrices = {12,  30,   60,   120,  210,  390,  660,
                                                      960, 1260, 1620, 2160, 3000, 3900, 4800};

} // namespace

// The last two digits left after taking out 40000 pick the price: 40103 gives 103, then 3, and so
// 60. A number of 0 or above 8 has no price, and neither has a negative stage id, whose remainder
// is never positive.
std::optional<int> DayDungeonRetryPrice(int32_t stageId) {
    const int number = (stageId % 40000) % 100;
    if (number < 1 || number > static_cast<int>(kDayDungeonRetryPrices.size())) {
        return std::nullopt;
    }
    return kDayDungeonRetryPrices[static_cast<size_t>(number - 1)];
}

// Takes the levels 1 to 4 that the week buttons set: level 2 costs 600. Anything else has no
// price.
std::optional<int> WeekDungeonRejoinPrice(int difficulty) {
    if (difficulty < 1 || difficulty > static_cast<int>(kWeekDungeonRejoinPrices.size())) {
        return std::nullopt;
    }
    return kWeekDungeonRejoinPrices[static_cast<size_t>(difficulty - 1)];
}

namespace ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

constexpr int kStoryStageBattle = 2;
constexpr uint32_t kFormationListUIId = 123;
constexpr uint32_t kFormationEnchantUIId = 124;
constexpr uint32_t kRetryOfferUIId = 126;
constexpr uint32_t kRubyLearnConfirmUIId = 127;
constexpr uint32_t kRubyLearnNoRubyUIId = 128;
constexpr uint32_t kRejoinNoRubyUIId = 139;
constexpr uint32_t kRubyLearnVipUIId = 486;
constexpr uint32_t kRubyLearnVipRow = 11;
constexpr uint32_t kHighestSkillSlot = 13;
constexpr int kPortraitValue = 9;

// Falls back to the key itself when there is no resource manager, so the text is not left blank.
std::string UITextUtf8(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

void SetUtf8Text(const NodeRef& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

// The index is zero-based, so button 01 passes 0. It is stored before the popup is opened and
// filled, and UpgradeFormation later sends the same stored selection.
void EnchantFormation(int index) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetSelectedFormation(index);
    Action::OpenUIFileById(kFormationEnchantUIId, false);
    manager.FillFormationUpgradePopup();
}

// The level is stored before the view is updated. WeekRejoin reads it back to find its price, so
// it has to stay within that table's 1 to 4.
void SetWeekDungeonLevel(int difficulty) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetOptionWeekDungeonLevel(difficulty);
    manager.UpdateWeekDungeonView();
}

GCLocalUser* SkillUser() {
    return GCClientManager::GetInstance().GetUser();
}

// The skill learn request of the skill whose popup is open, at a ruby price.
void SendSkillLearn(int rubyPrice) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = SkillUser();
    // Records whether this learn costs rubies before the request goes out: a price of 0 gives 0, a
    // price of 1 or more gives 1.
    manager.GetButtonChainFields().skillPaidWithRubies = rubyPrice >= 1 ? 1 : 0;
    // Skill and tier come from the learn popup's state in GameManager. With no user, the user
    // value and the preset index are sent as 0.
    GameNetClient::GetInstance().SendRequest3100(static_cast<uint32_t>(manager.GetSkillLearnSkillId()),
                                                 static_cast<uint32_t>(manager.GetSkillLearnTier()),
                                                 user != nullptr ? user->GetUserValue1() : 0, rubyPrice, 0,
                                                 user != nullptr ? user->GetSkillPresetIndex() : 0);
}

} // namespace

void VillageAgain(UIHandler&, const Node&, const Text&) {
    // The refresh is requested before the scene change, so it is already noted when the village
    // loads.
    GameManager::GetInstance().RequestVillageRefresh();
    Action::GoToVillage();
}

void WorldMapAgain(UIHandler&, const Node&, const Text&) {
    // The battle mode is set before the world map opens, so the map does not start with the mode
    // of the last battle.
    GameManager::GetInstance().SetBattleMode(kStoryStageBattle);
    Action::GoToWorldMap();
}

void RecommendFormation(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    Action::OpenUIFileById(kFormationListUIId, false);
    // The list is updated after its popup has been opened, as the popup opened just before is what
    // it fills.
    GameManager::GetInstance().UpdateFormationUpgradeList();
}

void UpgradeFormation(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameNetClient::GetInstance().SendRequest3200(
        static_cast<int16_t>(GameManager::GetInstance().GetSelectedFormation()));
}

void EnchantFormation01(UIHandler&, const Node&, const Text&) {
    EnchantFormation(0);
}

void EnchantFormation02(UIHandler&, const Node&, const Text&) {
    EnchantFormation(1);
}

void EnchantFormation03(UIHandler&, const Node&, const Text&) {
    EnchantFormation(2);
}

void EnchantFormation04(UIHandler&, const Node&, const Text&) {
    EnchantFormation(3);
}

// Puts the heroes back into the saved order and stores that order on the user as well, so that the
// list and its recorded sort agree before the village opens. Without a user only the scene
// changes.
void GoToVillageEnchant(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    if (GCLocalUser* user = SkillUser()) {
        user->SortHeroes(manager.GetSavedHeroSortOrder(), manager.GetSavedHeroSortKind());
        user->SetHeroSort(manager.GetSavedHeroSortOrder(), manager.GetSavedHeroSortKind());
    }
    Action::GoToVillage();
}

void WeekEasy(UIHandler&, const Node&, const Text&) {
    SetWeekDungeonLevel(1);
}

void WeekNormal(UIHandler&, const Node&, const Text&) {
    SetWeekDungeonLevel(2);
}

void WeekHard(UIHandler&, const Node&, const Text&) {
    SetWeekDungeonLevel(3);
}

void WeekLegend(UIHandler&, const Node&, const Text&) {
    SetWeekDungeonLevel(4);
}

// Sets the portrait back to the hero whose id the handler keeps for the hero book. The view update
// at the end also runs if the scene, the hero or the portrait is missing.
void HeroEvolInfoClose(UIHandler& handler, const Node&, const Text&) {
    const NodeRef root = ManagerViews::SceneRoot();
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(handler.heroBookHeroID);
    if (root && hero != nullptr) {
        if (UIHeroCardPortrait* portrait =
                ManagerViews::ViewOf<UIHeroCardPortrait>(Find(root, "hero_portrait"))) {
            portrait->SetHeroModel(static_cast<int>(handler.heroBookHeroID), hero->GetModelID(),
                                   kPortraitValue);
            portrait->ResetCharacter();
        }
    }
    Action::UpdateUIViewContents(false);
}

// Opens the retry offer and writes the price of the current day dungeon stage into it. Stage
// number 3 shows 60 in the description and on the button alike, as both use the same amount.
void RetryOpenPopup(UIHandler&, const Node&, const Text&) {
    const NodeRef root = Action::OpenUIFileById(kRetryOfferUIId, false);
    if (!root) {
        return;
    }
    // A stage outside the price table has no price to offer: the popup stays as its layout has it.
    const std::optional<int> price = DayDungeonRetryPrice(GameManager::GetInstance().GetDayDungeonStageId());
    if (!price) {
        return;
    }
    const std::string amount = std::to_string(*price);
    SetUtf8Text(Find(root, "txt_ruby_description"), UITextUtf8("day_dungeon_continue_ment_1") +
                                                        UITextUtf8("!button1_no") + amount +
                                                        UITextUtf8("day_dungeon_continue_ment_2"));
    if (const NodeRef button = Find(root, "btn_retry_weekdungeon")) {
        // The count is looked up below the button and not below the root, so a node of the same
        // name elsewhere in the popup is not changed.
        SetUtf8Text(Find(button, "txt_ruby_count"), UITextUtf8("!button1_yes") + amount);
    }
}

// Closes the popup first, then checks level and rubies. A level without a price ends there, and
// too few rubies open popup 139.
void WeekRejoin(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    const std::optional<int> price = WeekDungeonRejoinPrice(manager.GetOptionWeekDungeonLevel());
    if (!price) {
        return;
    }
    if (GetRuby() < *price) {
        Action::OpenUIFileById(kRejoinNoRubyUIId, false);
        return;
    }
    // The second layer is closed only once the entry is certain, so a refusal leaves it open under
    // the popup.
    Action::CloseTopUIFile();
    // The price that was checked is passed on with the stage, so the entry uses the same amount.
    Action::EnterWeekDungeonBattle(static_cast<uint32_t>(manager.GetDayDungeonStageId()),
                                   static_cast<uint32_t>(*price));
}

void SkillTreeLearn(UIHandler&, const Node&, const Text&) {
    // The unsigned cast lets one comparison cover both ends: a tier of -1 becomes 4294967295 and
    // is refused along with anything above 13.
    if (static_cast<uint32_t>(GameManager::GetInstance().GetSkillLearnTier()) > kHighestSkillSlot) {
        return;
    }
    // A price of 0 marks the learn as not paid with rubies. The request reads the popup state from
    // GameManager and goes out before the popup closes.
    SendSkillLearn(0);
    Action::CloseTopUIFile();
}

// Leads up to the ruby confirmation without sending anything itself. The VIP benefit is checked
// first, then the slot range, then the rubies; a missing VIP benefit or too few rubies replaces
// the popup with one that says why. With no user the VIP grade counts as 0.
void SkillTreeRubyLearn(UIHandler&, const Node& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = SkillUser();
    const int vipGrade = user != nullptr ? user->GetVipGrade() : 0;
    if (GPMDBManager::GetInstance().GetVipBenefitValue(kRubyLearnVipRow, vipGrade) == 0) {
        Action::CloseTopUIFile();
        Action::OpenUIFileById(kRubyLearnVipUIId, false);
        return;
    }
    const uint32_t slot = static_cast<uint32_t>(manager.GetSkillLearnTier());
    // Must come before the price table is indexed below. A negative tier is caught here too, since
    // the cast makes it very large.
    if (slot > kHighestSkillSlot) {
        return;
    }
    const int price = manager.GetSkillLearnCost();
    if (price > 0 && GetRuby() < price) {
        Action::CloseTopUIFile();
        Action::OpenUIFileById(kRubyLearnNoRubyUIId, false);
        return;
    }
    // The learn popup is closed before the confirmation opens, so the two do not stack.
    Action::CloseUIFile(node);
    const NodeRef root = Action::OpenUIFileById(kRubyLearnConfirmUIId, false);
    if (!root || GPMDBManager::GetInstance().FindSkillTemplate(
                     static_cast<uint32_t>(manager.GetSkillLearnSkillId())) == nullptr) {
        return;
    }
    SetUtf8Text(Find(root, "btn_skilltree_ruby_learn_txt"),
                UITextUtf8("!button1_yes") + std::to_string(kSkillTreeRubyPrices[slot]));
}

// The confirmed step: sends the learn request with the stored cost, which also sets the paid flag
// if that cost is at least 1.
void SkillTreeRubyRealLearn(UIHandler&, const Node&, const Text&) {
    SendSkillLearn(GameManager::GetInstance().GetSkillLearnCost());
    Action::CloseTopUIFile();
}

void CloseSkillTree(UIHandler&, const Node& node, const Text&) {
    Action::CloseUIFile(node);
    // Refreshes the views after the tree is closed, so they pick up what was learned in it.
    RefreshUIViewContents(false);
}

void PlayerSkill(UIHandler& handler, const Node& node, const Text&) {
    const NodeRef tooltip = node->FindNearestNode("player_skill_tooltip", true, nullptr);
    // A touch while the tooltip is visible is ignored, so it neither reopens the tooltip nor
    // brings up a learn popup beneath it.
    if (tooltip && !tooltip->HasFlag(UINode::kFlagHidden)) {
        return;
    }
    handler.OnPlayerSkillTouched(node);
}

} // namespace ButtonBody
} // namespace Game
