// Letter S: the raid detail request and the checks of raid item making before its popups open. The
// popups' confirmation buttons send the making requests; they read the making id stored here.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/rules/GlobalWeight.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/session/ClientStateHelpers.h"

namespace Game {

namespace {
namespace CommandsRaidCraft {

namespace Views = ManagerViews;

// Checks whether a raid item can be made, cancelled or finished at once, and opens the popup that
// fits: one that explains the refusal, or one that is filled for confirmation. The recipe comes
// either from the command's first line, for a new making, or from the user's making value, for one
// already running. The small checks open their own refusal popup and return true, so a handler
// only has to stop. The recipe's making id must be stored in RaidModel before a confirming popup
// opens. The detail command stands apart: it stores the chosen raid and requests its data.
constexpr const char* kRaidInventoryFullPopup = "ux/mode_raid/ui_popup_creat_item_fail_inven_full.vyu";
constexpr const char* kRaidMaterialLackPopup = "ux/mode_raid/ui_popup_create_item_fail_material.vyu";
constexpr const char* kRaidMakingRunsPopup = "ux/mode_raid/ui_popup_raid_item_create_ing.vyu";
constexpr uint32_t kRaidNoMaterialUI = 257;
// Finishing a running making at once costs this many topaz per started block of time.
constexpr int kRaidMakingBlockPrice = 10;
// The block length when the game constants hold none.
constexpr int kRaidMakingBlockSeconds = 7200;

// A game constant of 0 or less would divide by nothing; a making already due is finished for free.
int RaidMakingImmediatePrice(int remainSeconds, int blockSeconds) {
    // The block length is repaired before the division below. The check for a finished making
    // comes next, so a remaining time of 0 costs 0 whatever the block length.
    if (blockSeconds <= 0) {
        blockSeconds = kRaidMakingBlockSeconds;
    }
    if (remainSeconds <= 0) {
        return 0;
    }
    // Rounds up to started blocks. With 7200 seconds per block, 1 second and 7200 seconds both
    // cost 10, and 7201 seconds give 1 + 1 blocks and cost 20.
    const int blocks = remainSeconds / blockSeconds + (remainSeconds % blockSeconds > 0 ? 1 : 0);
    return kRaidMakingBlockPrice * blocks;
}

GPInventory* RaidInventory() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetInventory() : nullptr;
}

// The inventory-full popup when no slot is free; true when it opened.
bool RaidInventoryFull() {
    GPInventory* inventory = RaidInventory();
    // Without a user there is no inventory to judge, so this counts as not full and the handler
    // goes on to its next check.
    if (inventory == nullptr || inventory->GetFreeSpace() >= 1) {
        return false;
    }
    Action::OpenUIFile(kRaidInventoryFullPopup, false);
    return true;
}

// Null stands for both a missing line and an unknown making id, so handlers need one test for
// either.
const GPMDBRaidItemMakeTemplate* RaidRecipeOfLine(Engine::ArrayOf<std::string>& lines) {
    if (lines.count == 0) {
        return nullptr;
    }
    return GPMDBManager::GetInstance().FindRaidItemMake(static_cast<uint32_t>(Engine::StringToInt(lines[0])));
}

// The user's making value doubles as the recipe id of the running making. Null when there is no
// user or no recipe has that id, which the handlers take as nothing to cancel or finish.
const GPMDBRaidItemMakeTemplate* RunningRaidRecipe() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? GPMDBManager::GetInstance().FindRaidItemMake(user->GetItemMakingValue())
                           : nullptr;
}

bool RaidMaterialLacks(int type, uint32_t count) {
    // A type below 1 means the recipe doesn't use that material. Having exactly the required
    // amount is enough: 30 needed with 30 owned passes, with 29 it lacks.
    return type >= 1 && count > static_cast<uint32_t>(GetCurrencyByType(type));
}

// The material-lack popup when either material falls short; true when it opened.
bool RaidMaterialsLack(const GPMDBRaidItemMakeTemplate& recipe) {
    // One popup covers both materials, so it opens once even when both fall short.
    if (!RaidMaterialLacks(recipe.GetMaterial1Type(), recipe.GetMaterial1Count()) &&
        !RaidMaterialLacks(recipe.GetMaterial2Type(), recipe.GetMaterial2Count())) {
        return false;
    }
    Action::OpenUIFile(kRaidMaterialLackPopup, false);
    return true;
}

// A node without an icon view is left as it is. The sheet is set before the index, because the
// index picks a picture from that sheet.
void FillRaidIcon(const Engine::PointerTo<UINode>& node, int icon) {
    if (UIIcon* view = Views::ViewOf<UIIcon>(node)) {
        view->SetIconSheet("ux/ux_icon_item_", 8, 8);
        view->SetIcon(icon);
    }
}

ActionChain SetRaidDetailInfo(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    const uint32_t raidId = static_cast<uint32_t>(Engine::StringToInt(lines[0]));
    GameManager& manager = GameManager::GetInstance();
    RaidModel& raids = manager.GetRaidModel();
    // The participant index belongs to the raid chosen before, so it is reset to -1 before the new
    // raid is selected.
    raids.SetMyParticipantIndex(-1);
    raids.SetSelectedRaidId(raidId);
    raids.SelectRaid(raidId);
    manager.SetRaidTargetId(raidId);
    // The key is parsed as 64 bits because it may exceed an int: 5000000000 would not fit in 32
    // bits.
    manager.SetRaidTargetKey(static_cast<uint64_t>(Engine::StringToInt64(lines[1])));
    // Sent after the selection and target are stored, so the answer finds the raid it belongs to
    // already selected.
    GameNetClient::GetInstance().SendRequest3403(raidId);
    return ActionChain::kRun;
}

ActionChain SetRaidItemMade(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    // The free slot is checked before the recipe, so with a full inventory that popup wins over
    // the one for lacking materials, and two refusals don't open together.
    if (RaidInventoryFull()) {
        return ActionChain::kRun;
    }
    const GPMDBRaidItemMakeTemplate* recipe = RaidRecipeOfLine(lines);
    if (recipe == nullptr || RaidMaterialsLack(*recipe)) {
        return ActionChain::kRun;
    }
    // Stored before the popup opens, since its confirming button has nothing else here to tell it
    // which recipe was meant.
    GameManager::GetInstance().GetRaidModel().SetItemBeingMade(recipe->GetMakingID());
    const Engine::PointerTo<UINode> popup = Action::OpenUIFile("ux/mode_raid/ui_popup_creat_item.vyu", false);
    const Engine::PointerTo<UINode> name = Views::Find(popup, "txt_raid_item_name");
    const Engine::PointerTo<UINode> icon = Views::Find(popup, "raid_made_item_icon");
    // Name and icon are filled as a pair; if the layout lacks either node, both stay as the layout
    // has them.
    if (name && icon) {
        name->SetText(Engine::UTF8ToU32String(recipe->GetName()));
        FillRaidIcon(icon, recipe->GetIconID());
    }
    return ActionChain::kRun;
}

ActionChain SetDecideRaidItemMade(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const GPMDBRaidItemMakeTemplate* recipe = RaidRecipeOfLine(lines);
    if (recipe == nullptr) {
        return ActionChain::kLeaveOut;
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A making counts as running as soon as either an end time or a making value is set, so one
    // that is due but not yet collected still blocks a new one. This comes before the material
    // check, because materials don't matter while another making runs.
    if (user != nullptr && (user->GetItemMakingEndTime() != 0 || user->GetItemMakingValue() >= 1)) {
        Action::OpenUIFile(kRaidMakingRunsPopup, false);
        return ActionChain::kRun;
    }
    if (RaidMaterialsLack(*recipe)) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.GetRaidModel().SetItemBeingMade(recipe->GetMakingID());
    const Engine::PointerTo<UINode> popup =
        Action::OpenUIFile("ux/mode_raid/ui_popup_raid_item_create_1.vyu", false);
    const uint32_t itemId = recipe->GetResultItemID();
    // The popup is filled from the item the recipe results in, while the icon below comes from the
    // recipe. If the popup failed to open the lookup is skipped, and the return below then covers
    // both cases; the making id stays stored.
    const GPMDBItemTemplate* item = popup ? GPMDBManager::GetInstance().FindItemTemplate(itemId) : nullptr;
    if (item == nullptr) {
        return ActionChain::kRun;
    }
    if (const Engine::PointerTo<UINode> name = Views::Find(popup, "txt_raid_item_name")) {
        name->SetText(Engine::UTF8ToU32String(item->GetName()));
    }
    FillRaidIcon(Views::Find(popup, "raid_made_item_icon"), recipe->GetIconID());
    const Engine::PointerTo<UINode> type = Views::Find(popup, "txt_item_type");
    const Engine::PointerTo<UINode> value = Views::Find(popup, "txt_item_value");
    // Label and value are set only together, so that a stat name never stands without its number;
    // the option pair below follows the same rule.
    if (type && value) {
        type->SetText(manager.GetItemMainStatName(itemId));
        value->SetText(manager.GetItemMainStatValueText(itemId, 0));
    }
    const Engine::PointerTo<UINode> optionType = Views::Find(popup, "txt_item_option_type");
    const Engine::PointerTo<UINode> optionValue = Views::Find(popup, "txt_item_option_value");
    if (optionType && optionValue) {
        optionType->SetText(manager.GetItemSubStatName(itemId));
        optionValue->SetText(manager.GetItemSubStatValueText(itemId));
    }
    return ActionChain::kRun;
}

// Works on the running making, so it reads no lines from the command. Without one the chain is
// left out too, so nothing that should follow the popup runs.
ActionChain SetDecideRaidItemMadeCancel(const ActionCommandCall&) {
    const GPMDBRaidItemMakeTemplate* recipe = RunningRaidRecipe();
    if (recipe == nullptr) {
        return ActionChain::kLeaveOut;
    }
    const Engine::PointerTo<UINode> popup =
        Action::OpenUIFile("ux/mode_raid/ui_popup_raid_item_create_cancel_1.vyu", false);
    if (!popup) {
        return ActionChain::kRun;
    }
    Views::SetTextAscii(Views::Find(popup, "raid_item_count"), std::to_string(recipe->GetMaterial1Count()));
    if (const Engine::PointerTo<UINode> name = Views::Find(popup, "txt_material_name")) {
        // The material's name is looked up by a text key built from its type: type 3 reads
        // raid_made_item_3.
        name->SetText(Views::UIText("raid_made_item_" + std::to_string(recipe->GetMaterial1Type())));
    }
    Views::SetTextAscii(Views::Find(popup, "raid_item_count2"), std::to_string(recipe->GetMaterial2Count()));
    if (const Engine::PointerTo<UINode> name = Views::Find(popup, "txt_material_name2")) {
        name->SetText(Views::UIText("raid_made_item_" + std::to_string(recipe->GetMaterial2Type())));
    }
    if (const Engine::PointerTo<UINode> button = Views::Find(popup, "raid_decide_item_made_cancel")) {
        // The making id travels to the cancelling button in its action text, not through
        // RaidModel, so the button acts on the recipe shown here.
        button->SetActionText(Engine::StringToU32String(std::to_string(recipe->GetMakingID())));
    }
    return ActionChain::kRun;
}

ActionChain SetDecideRaidItemMadeImmediately(const ActionCommandCall&) {
    // Tested before the recipe, so a full inventory shows its popup even when no making is
    // running.
    if (RaidInventoryFull()) {
        return ActionChain::kRun;
    }
    const GPMDBRaidItemMakeTemplate* recipe = RunningRaidRecipe();
    if (recipe == nullptr) {
        return ActionChain::kLeaveOut;
    }
    const Engine::PointerTo<UINode> popup =
        Action::OpenUIFile("ux/mode_raid/ui_popup_raid_item_create_immediate_commit_1.vyu", false);
    if (!popup) {
        return ActionChain::kRun;
    }
    FillRaidIcon(Views::Find(popup, "item_icon"), recipe->GetIconID());
    // The block length comes from the game constants, with the default passed along for when none
    // is held; the price function still replaces a value of 0 or less.
    const int blockSeconds = GlobalWeight::GetGlobalWeight<int>(kRaidMakingBlockSeconds,
                                                                static_cast<EGameConstDataContentType>(7), 0);
    // Only shown here, not charged. With 5000 seconds left and blocks of 3600 it is 2 started
    // blocks, so 20.
    const int price = RaidMakingImmediatePrice(
        GameManager::GetInstance().GetRaidModel().GetItemMakingRemainSeconds(), blockSeconds);
    Views::SetTextAscii(Views::Find(popup, "txt_topaz"), std::to_string(price));
    return ActionChain::kRun;
}

ActionChain SetRaidItemMadeNotMaterial(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    // Only an explicit 0 in the first line opens the popup; a command without lines or with
    // another number just runs its chain.
    if (lines.count != 0 && Engine::StringToInt(lines[0]) == 0) {
        Action::OpenUIFileById(kRaidNoMaterialUI, false);
    }
    return ActionChain::kRun;
}

constexpr ActionCommand kRaidCraftCommands[] = {
    {"Set Raid Detail Info.", &SetRaidDetailInfo},
    {"Set Raid Item Made.", &SetRaidItemMade},
    {"Set Decide Raid Item Made.", &SetDecideRaidItemMade},
    {"Set Decide Raid Item Made Cancel.", &SetDecideRaidItemMadeCancel},
    {"Set Decide Raid Item Made Immediately.", &SetDecideRaidItemMadeImmediately},
    {"Set Raid Item Made Not Material.", &SetRaidItemMadeNotMaterial},
};

} // namespace CommandsRaidCraft
} // namespace

// As a view into a constexpr table with static lifetime, the span stays valid after the call and
// copies nothing.
std::span<const ActionCommand> RaidCraftCommands() {
    return CommandsRaidCraft::kRaidCraftCommands;
}

} // namespace Game
