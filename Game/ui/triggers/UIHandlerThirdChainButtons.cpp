// The third button chain: tower friends, item evolution, sharing, stage skips, topaz, hero control and
// messenger A's VIP screen.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/ShelfoSaveUpdate.h"
#include "Game/screens/TowerBoast.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionPurchase.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace Game {

// Charges 5 for each started minute. 60 seconds cost 5, 61 cost 5 + 5 = 10, and zero or less costs
// nothing. Splitting into quotient and remainder rounds up without adding to seconds, so a large
// value cannot overflow.
int SkipCooldownPrice(int seconds) {
    if (seconds <= 0) {
        return 0;
    }
    return (seconds / 60) * 5 + (seconds % 60 != 0 ? 5 : 0);
}

// Turns a node name into a zero-based slot by building each candidate name and comparing the whole
// string. "limit_tower_icon_rank03" gives 2 and, in friend list mode, "friend_list_add_25" gives
// 24. Numbers are padded to two digits, so a name ending in a bare "3" matches nothing and yields
// -1.
int TowerIconSlot(const std::string& grandparentName, bool friendListMode) {
    const char* prefix = friendListMode ? "friend_list_add_" : "limit_tower_icon_rank";
    const int count = friendListMode ? 25 : 5;
    for (int index = 1; index <= count; ++index) {
        // The longer prefix has 21 characters, so with two digits and the terminator a name takes
        // 24 of the 40 bytes.
        char name[40];
        std::snprintf(name, sizeof(name), "%s%02d", prefix, index);
        if (grandparentName == name) {
            return index - 1;
        }
    }
    return -1;
}

namespace ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

constexpr uint32_t kFriendVisitUIId = 381;
constexpr uint32_t kThirdChainBoxUIId = 403;
constexpr uint32_t kRecommendTeamUIId = 198;
constexpr uint32_t kSelectDeckUIId = 125;
// Read by both the skip checks and the ruby price, so both must keep using the same timer index.
constexpr int kSkipCooldownTimer = 8;
constexpr int kSkipsUsedCounter = 5;
// Rows handed to GetVipBenefitValue together with the user's VIP grade.
constexpr uint32_t kSkipAllowanceRow = 14;
constexpr uint32_t kSkipTenRow = 15;
constexpr int kFullStars = 3;
// TopazAction stores one of these before its request. The request takes no argument, so the stored
// value is all that tells one topaz action from another here.
constexpr int kTopazRetryBattle = 1;
constexpr int kTopazRetryTower = 2;
constexpr int kTopazTakeOffItem = 3;
constexpr int kTopazChangeItem = 4;
constexpr int kTopazChangeHero = 5;
// Names the text that is both shown as the price and parsed for the gold check, which keeps the
// popup and the check on the same amount.
constexpr const char* kEvolutionGoldSetting = "evolution_upgrade_item_gold_6";

// May return null; each caller here tests the result before using it.
GCLocalUser* ThirdChainUser() {
    return GCClientManager::GetInstance().GetUser();
}

// Returns false only when the popup root is missing. A missing child node is skipped and the
// result is still true, which LimitTowerIcon takes as the end of its search.
bool FillFriendVisit(const NodeRef& root, const std::string& key, const GCPacketDataFriend& record) {
    if (!root) {
        return false;
    }
    const std::string nickname(record.GetNickname());
    if (const NodeRef name = Find(root, "game_nickname")) {
        name->SetText(Engine::UTF8ToU32String(nickname));
    }
    if (const NodeRef visit = Find(root, "btn_user_info_limitless")) {
        // Both handlers unescape their whole text: a name holding '&', '%' or a line break is sent as it
        // stands and chains no command of its own.
        visit->SetActionName("Go to Visit.");
        visit->SetActionText(TriggerText::EscapeActionName(Engine::UTF8ToU32String(nickname)));
    }
    if (const NodeRef fame = Find(root, "btn_give_fame_btn_user_info_limitless")) {
        fame->SetActionName("Ondri Fame.");
        // The fame button carries the friend map's key, while the visit button above carries the
        // nickname, so the two texts are not interchangeable.
        fame->SetActionText(TriggerText::EscapeActionName(Engine::UTF8ToU32String(key)));
    }
    return true;
}

// Gives an empty string when there is no resource manager.
std::string SettingText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetSettingText(key);
    return std::string(text.begin(), text.end());
}

Text PriceText(const std::string& digits) {
    return Engine::StringToU32String(Engine::AddThousandsSeparators(digits));
}

// Leaves the node alone when it has no UIItemIcon view.
void SetItemIcon(const NodeRef& node, const GPMDBItemTemplate& itemTemplate) {
    if (UIItemIcon* icon = ManagerViews::ViewOf<UIItemIcon>(node)) {
        icon->SetIcon(itemTemplate.GetIconID());
        icon->SetGrade(itemTemplate.GetGrade());
    }
}

// The icon and, when all four nodes are there, the main and secondary stat lines of one item.
void FillEvolutionItem(const NodeRef& root, const GPMDBItemTemplate& itemTemplate, const char* iconNode,
                       const std::array<const char*, 4>& statNodes) {
    GameManager& manager = GameManager::GetInstance();
    SetItemIcon(Find(root, iconNode), itemTemplate);
    // All four nodes are looked up before any text is set, so a layout that lacks one of them
    // keeps its own text in all the others instead of showing half a stat line.
    const NodeRef texts[4] = {Find(root, statNodes[0]), Find(root, statNodes[1]), Find(root, statNodes[2]),
                              Find(root, statNodes[3])};
    if (texts[0] && texts[1] && texts[2] && texts[3]) {
        const uint32_t id = itemTemplate.GetID();
        texts[0]->SetText(manager.GetItemMainStatName(id));
        texts[1]->SetText(manager.GetItemMainStatValueText(id, 0));
        texts[2]->SetText(manager.GetItemSubStatName(id));
        texts[3]->SetText(manager.GetItemSubStatValueText(id));
    }
}

// Looks the template up anew from the id held by GameManager, so callers depend on the selection
// made earlier. They take null to mean that there is nothing to work on.
const GPMDBItemTemplate* SelectedItemTemplate() {
    return GPMDBManager::GetInstance().FindItemTemplate(
        static_cast<uint32_t>(GameManager::GetInstance().GetSelectedItemTemplateId()));
}

// Feed and friend sharing differ in three values: the feed passes 1 to the native call, records
// sub kind 2 and first clears the share flag; a friend share passes 0, records sub kind 1 and
// leaves the flag as it was.
void ShareScreenshot(bool toFeed) {
    GameManager& manager = GameManager::GetInstance();
    if (toFeed) {
        manager.SetBoastShareFlag(false);
    }
    // The path pointer is only needed for the duration of this call, so it stays valid even if the
    // getter returns a temporary string.
    NativeShareScreenShot(toFeed ? 1 : 0, manager.GetScreenshotPath().c_str());
    manager.SetBoastKind(1);
    manager.SetBoastSubKind(toFeed ? 2 : 1);
    manager.SetBoastText("");
}

// The cooldown's whole seconds, a started second counted.
int SkipCooldownSeconds() {
    // Rounding up keeps the result above zero while any time remains: 0.2 seconds give 1, so
    // Skip10 still sees a running cooldown.
    const double seconds = GameManager::GetInstance().GetTimerRemaining(kSkipCooldownTimer);
    return seconds > 0.0 ? static_cast<int>(std::ceil(seconds)) : 0;
}

// The day's skip counts and the stage's readiness, as the skip buttons check them.
struct SkipState {
    // The zero defaults are what the buttons work with when there is no user. Skip1 and Skip10
    // then stop at the star check, SkipTimeDel at the VIP check, and SkipOnceWithRoom treats 0 of
    // 0 heroes as full, so no skip starts.
    int stars = 0;
    int left = 0;
    int tenBenefit = 0;
    int cooldown = 0;
    int vipGrade = 0;
    int heroCount = 0;
    int heroCapacity = 0;
    int freeItemSlots = 0;
};

// Reads everything in one go so that a button decides on a single snapshot. The stars belong to
// the stage currently selected in GameManager; the other values belong to the user.
SkipState ReadSkipState() {
    GameManager& manager = GameManager::GetInstance();
    SkipState state;
    GCLocalUser* user = ThirdChainUser();
    if (user == nullptr) {
        return state;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    state.stars = GPStageProgress::GetInstance().GetStageStars(manager.GetSelectedStageId());
    state.vipGrade = user->GetVipGrade();
    // Allowance for the VIP grade less the skips already used: 10 allowed and 3 used leave 7. The
    // result can drop below zero if the count exceeds the allowance, which is why the buttons
    // compare with "less than" and not with zero.
    state.left =
        data.GetVipBenefitValue(kSkipAllowanceRow, state.vipGrade) - user->GetDailyCount(kSkipsUsedCounter);
    state.tenBenefit = data.GetVipBenefitValue(kSkipTenRow, state.vipGrade);
    state.cooldown = SkipCooldownSeconds();
    state.heroCount = GetHeroCount();
    state.heroCapacity = GetHeroCapacity();
    state.freeItemSlots = user->GetInventory()->GetFreeSpace();
    return state;
}

// Room for what one skip brings, else the popup that retries it.
void SkipOnceWithRoom(const SkipState& state) {
    // Hero room is checked before item room, so when both are full only popup 523 opens. The skip
    // count is stored before either popup opens, since it is what tells a later retry how many
    // skips were asked for.
    GameManager& manager = GameManager::GetInstance();
    if (state.heroCount >= state.heroCapacity) {
        manager.SetSkipCount(1);
        Action::OpenUIFileById(523, false);
    } else if (state.freeItemSlots < 1) {
        manager.SetSkipCount(1);
        Action::OpenUIFileById(524, false);
    } else {
        Action::VipSkipStage(1);
    }
}

// The kind has to be stored before the request goes out, because the request itself does not carry
// it.
void TopazAction(int kind) {
    GameManager::GetInstance().SetPendingTopazKind(kind);
    GameNetClient::GetInstance().SendRequest3178();
}

// Shows the count with a leading x, so 3 becomes "x3". A layout without the count node still
// opens.
void OpenTopazContinue(const char* layout, const char* countNode, int count) {
    const NodeRef root = Action::OpenUIFile(layout, false);
    if (const NodeRef text = Find(root, countNode)) {
        text->SetText(Engine::StringToU32String("x" + std::to_string(count)));
    }
}

// Chooses the buttons by the user's type. Type 0 shows both "new" buttons from either entry point.
// The rest needs vipButton: type 1 shows the old VIP and the new SVIP button, type 16 only the old
// SVIP one. In other cases the popup stays as its layout has it.
void OpenPeltaServices(bool vipButton) {
    const NodeRef root = Action::OpenUIFile("ux/ui_pelta_services.vyu", false);
    const GCLocalUser* user = ThirdChainUser();
    if (!root || user == nullptr) {
        return;
    }
    const uint8_t kind = user->GetPeltaVipType();
    if (kind == 0) {
        ManagerViews::Show(Find(root, "btn_pelta_vip_new"), true);
        ManagerViews::Show(Find(root, "btn_pelta_svip_new"), true);
    }
    if (!vipButton) {
        return;
    }
    if (kind == 1) {
        ManagerViews::Show(Find(root, "btn_pelta_vip_old"), true);
        ManagerViews::Show(Find(root, "btn_pelta_svip_new"), true);
    } else if (kind == 16) {
        ManagerViews::Show(Find(root, "btn_pelta_svip_old"), true);
    }
}

} // namespace

// Opens the visit popup of the friend behind a tower icon. The slot comes from the name of the
// button's grandparent, and the friend is the one at that position among the records that pass the
// filter below. Slot 2 therefore passes over two matching friends and takes the third.
void LimitTowerIcon(UIHandler&, const Node& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UINode> parent(node->GetParent());
    const Engine::PointerTo<UINode> grandparent =
        parent ? Engine::PointerTo<UINode>(parent->GetParent()) : NodeRef();
    const int slot =
        grandparent ? TowerIconSlot(grandparent->GetName(), manager.GetTowerFriendPanelOpen() != 0) : -1;
    const int floor = manager.GetTowerFloorStageId();
    // A missing grandparent, an unknown name and a floor without a table row all end here, before
    // a popup is opened.
    if (slot < 0 ||
        GPMDBManager::GetInstance().FindLimitlessTowerFloor(static_cast<uint32_t>(floor)) == nullptr) {
        return;
    }
    int counter = 0;
    for (const auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        // Only relation states 0 to 2 whose record stands on the chosen floor are counted. The
        // slot is a position in this filtered walk, so it names the right friend only while the
        // icons are laid out with the same filter and order.
        const int32_t state = record.GetRelationState();
        if (state < 0 || state > 2 || record.GetTowerRecordStage() != floor) {
            continue;
        }
        if (slot == counter) {
            // If the popup could not be opened, the walk goes on, but the counter moves past the
            // slot and no other friend is tried.
            if (FillFriendVisit(Action::OpenUIFileById(kFriendVisitUIId, false), key, record)) {
                return;
            }
        }
        ++counter;
    }
}

// Stores the equipped item as the selection before opening the popup, since the evolution and
// special upgrade handlers below work from that selection and not from the hero. An empty slot or
// no hero does nothing.
void WeaponEvolutionUpgradeType1(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GCHero* hero = manager.GetSelectedHero();
    const GPItem* item = hero != nullptr ? hero->GetEquipItem(manager.GetSelectedEquipSlot()) : nullptr;
    if (item == nullptr) {
        return;
    }
    manager.SetSelectedItem(item->GetUID(), static_cast<int32_t>(item->GetTemplateID()));
    Action::OpenUIFile("ux/item_enchant/ui_popup_enchant_select_item_special_upgrade.vyu", false);
}

// Replaces the top popup with the evolution preview: the selected item on one side, the template
// named by its evolution target on the other, and the gold price. Without a selected template the
// popup stays open with its layout's content.
void ItemEvolutionUpgrade(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    const NodeRef root = Action::OpenUIFile("ux/item_enchant/ui_popup_evolution_upgrade_item.vyu", false);
    const GPMDBItemTemplate* itemTemplate = SelectedItemTemplate();
    if (!root || itemTemplate == nullptr) {
        return;
    }
    FillEvolutionItem(root, *itemTemplate, "img_evolution_base_item_icon",
                      {"txt_option_desc1", "txt_option_value1", "txt_option_desc2", "txt_option_value2"});
    // An item whose target has no template leaves the result side untouched, and the price is
    // still filled in.
    if (const GPMDBItemTemplate* result =
            GPMDBManager::GetInstance().FindItemTemplate(itemTemplate->GetEvolutionTargetID())) {
        FillEvolutionItem(root, *result, "img_evolution_upgrade_item_icon",
                          {"txt_upgrade_option_desc1", "txt_upgrade_option_value1",
                           "txt_upgrade_option_desc2", "txt_upgrade_option_value2"});
    }
    if (const NodeRef price = Find(root, "txt_evolution_upgrade_item_price")) {
        price->SetText(PriceText(SettingText(kEvolutionGoldSetting)));
    }
}

// Confirms the evolution: closes the popup, checks the gold on the client and then sends the
// request. Without a template or a user it ends after the close.
void EvolutionUpgradeItem(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GCLocalUser* user = ThirdChainUser();
    if (SelectedItemTemplate() == nullptr || user == nullptr) {
        return;
    }
    const long long price = Engine::StringToInt64(SettingText(kEvolutionGoldSetting));
    // A negative price is refused just like a lack of gold, and testing it first means the
    // unsigned cast only matters for values of zero or more. Gold equal to the price is enough.
    if (price < 0 || user->GetInventory()->GetGold() < static_cast<uint64_t>(price)) {
        const NodeRef root =
            Action::OpenUIFile("ux/item_enchant/ui_popup_upgrade_warning_no_money.vyu", false);
        if (const NodeRef name = Find(root, "txt_item_name_buy")) {
            name->SetText(Engine::StringToU32String("[@!title][@evolution_impossible]"));
        }
        return;
    }
    // The loading screen goes up before the request is sent, so it is already in place when an
    // answer arrives.
    Action::OpenUIFileNoBack("ux/item_enchant/ui_item_upgrade_loading.vyu", false, false);
    // The request names the item by its UID, since several items can share the template used for
    // the checks above.
    GameNetClient::GetInstance().SendRequest2180(GameManager::GetInstance().GetSelectedItemUid());
}

void ItemSpecialUpgrade(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    const NodeRef root = Action::OpenUIFile("ux/item_enchant/ui_popup_special_upgrade_item.vyu", false);
    const GPMDBItemTemplate* itemTemplate = SelectedItemTemplate();
    if (!root || itemTemplate == nullptr) {
        return;
    }
    SetItemIcon(Find(root, "img_special_upgrade_item_icon_1"), *itemTemplate);
    if (const NodeRef price = Find(root, "txt_special_upgrade_item_price")) {
        // The setting key ends in the item's grade, so a grade 6 item reads
        // "special_upgrade_item_gold_6". Each grade on offer needs its own setting.
        price->SetText(
            PriceText(SettingText("special_upgrade_item_gold_" + std::to_string(itemTemplate->GetGrade()))));
    }
}

void RecommendTeam(UIHandler&, const Node&, const Text&) {
    const GCLocalUser* user = ThirdChainUser();
    // Only a known user with tutorial flag 4 still at zero is held back by the message box. With
    // no user the check is passed over and the screen opens.
    if (user != nullptr && user->GetTutorialFlag(4) == 0) {
        GameManager::GetInstance().ShowMessageBox(kThirdChainBoxUIId, "System", "new_tuto_ment_e_11");
        return;
    }
    Action::OpenUIFileById(kRecommendTeamUIId, false);
}

void BoastToFriend(UIHandler&, const Node&, const Text&) {
    ShareScreenshot(false);
}

void BoastToFeed(UIHandler&, const Node&, const Text&) {
    ShareScreenshot(true);
}

// Does nothing unless a boast is pending; the popup is then shown at this point.
void CloseHeroControl(UIHandler&, const Node&, const Text&) {
    TowerBoast& boast = GameManager::GetInstance().GetTowerBoast();
    if (boast.IsPending()) {
        boast.ShowPopup();
    }
}

void ServerConnection2(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().ClearTitleServerRequestWait();
}

void ServerConnection3(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().StartTimetableWait();
}

// The first check that fails picks the popup: fewer than three stars opens 525, no skips left
// opens 522, and only then does the room check choose between 523, 524 and the skip itself.
void Skip1(UIHandler&, const Node&, const Text&) {
    const SkipState state = ReadSkipState();
    if (state.stars < kFullStars) {
        Action::OpenUIFileById(525, false);
    } else if (state.left < 1) {
        Action::OpenUIFileById(522, false);
    } else {
        SkipOnceWithRoom(state);
    }
}

// Goes on from popup 522, which Skip1 opens when no skips are left, so the remaining count is not
// tested again. The state is read afresh because hero and item room may have changed while the
// popup was open.
void SkipGo(UIHandler&, const Node&, const Text&) {
    Action::CloseUIFileById(522);
    SkipOnceWithRoom(ReadSkipState());
}

// Checks stars, remaining skips, VIP benefit with cooldown, hero room and item room, in that
// order, and opens the popup of the first one that fails.
void Skip10(UIHandler&, const Node&, const Text&) {
    const SkipState state = ReadSkipState();
    GameManager& manager = GameManager::GetInstance();
    if (state.stars < kFullStars) {
        Action::OpenUIFileById(525, false);
    } else if (state.left < 10) {
        Action::OpenUIFileById(533, false);
    } else if (state.vipGrade < 10 && (state.tenBenefit == 0 || state.cooldown > 0)) {
        // Reached only below grade 10, as higher grades need neither the benefit nor a finished
        // cooldown. A missing benefit takes precedence over a running cooldown.
        Action::OpenUIFileById(state.tenBenefit == 0 ? 507 : 509, false);
    } else if (state.heroCount + 9 < state.heroCapacity) {
        // Adding 9 and comparing strictly leaves room for ten heroes. With a capacity of 100, 90
        // heroes pass because 99 < 100, and 91 fail because 100 is not.
        if (state.freeItemSlots >= 10) {
            Action::VipSkipStage(10);
        } else {
            // The count of ten is stored before the popup opens, as with the single skip.
            manager.SetSkipCount(10);
            Action::OpenUIFileById(535, false);
        }
    } else {
        manager.SetSkipCount(10);
        Action::OpenUIFileById(536, false);
    }
}

// Decides whether clearing the cooldown can be offered. Grades below 4 get 507. From grade 10 the
// cooldown does not hold Skip10 back, so they get 526, as does anyone whose cooldown is over.
void SkipTimeDel(UIHandler&, const Node&, const Text&) {
    const SkipState state = ReadSkipState();
    if (state.vipGrade < 4) {
        Action::OpenUIFileById(507, false);
    } else if (state.vipGrade >= 10 || state.cooldown <= 0) {
        Action::OpenUIFileById(526, false);
    } else {
        // Popup 509 only comes up if ten skips are left; otherwise clearing the cooldown would not
        // let Skip10 pass, and 533 opens as it does there.
        Action::OpenUIFileById(state.left >= 10 ? 509 : 533, false);
    }
}

// Prices the time left and sends the request if the rubies cover it. The cast drops the fraction
// of a second: 120.7 seconds count as 120 and cost 2 * 5 = 10. The price is not part of the
// request.
void SkipTimeDelRuby(UIHandler&, const Node&, const Text&) {
    const int price =
        SkipCooldownPrice(static_cast<int>(GameManager::GetInstance().GetTimerRemaining(kSkipCooldownTimer)));
    GCLocalUser* user = ThirdChainUser();
    // Rubies equal to the price are enough. A missing user ends in the same popup as too few
    // rubies.
    if (user != nullptr && price <= GetRuby()) {
        GameNetClient::GetInstance().SendRequest305();
    } else {
        Action::OpenUIFileById(527, false);
    }
}

void OpenSelectDeck(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    if (const NodeRef button = Find(Action::OpenUIFileById(kSelectDeckUIId, false), "btn_gotobattlefield")) {
        // Cleared on each opening, so the button can be pressed whatever state it was in before.
        button->SetFlag(UINode::kFlagDisabled, false);
    }
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = ThirdChainUser();
    Tutorial& tutorial = manager.GetTutorial();
    // Tutorial 4 starts only for stage 1103, while its flag is still zero and the current step is
    // 0. The step test keeps a tutorial that has moved on from being set back to its beginning.
    if (user != nullptr && user->GetTutorialFlag(4) == 0 && manager.GetSelectedStageId() == 1103 &&
        tutorial.GetStep() == 0) {
        tutorial.Start(4, 0);
    }
}

void ReloginMessenger(UIHandler&, const Node&, const Text&) {
    Action::GoBackToLogin();
}

// The edit mode is set before the screen opens, so code that runs during the opening already sees
// it. The arena variant below keeps the same order with mode 4.
void HeroControlNormal(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().SetDeckEditMode(0);
    Action::OpenUIFile("ux/ui_herocontrol.vyu", true);
}

void HeroControlArena(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().SetDeckEditMode(4);
    Action::OpenUIFile("ux/mode_arena/ui_arena_selectdeck_herocontrl.vyu", false);
}

void PackageBuy(UIHandler&, const Node&, const Text&) {
    Action::TargetBuyItem();
}

// Shows the attendance event after closing the popup, but only if the user's list holds a quest of
// the stored type.
void AttendanceQuestClose(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    const int type = manager.GetAttendanceQuestType();
    GCLocalUser* user = ThirdChainUser();
    if (user == nullptr) {
        return;
    }
    const GPQuestList& quests = *user->GetQuests();
    bool found = false;
    // The list has no count here: the walk relies on GetQuest returning null past the last quest,
    // so a null entry in between would end it early.
    for (int i = 0; const GPQuest* quest = quests.GetQuest(i); ++i) {
        if (quest->GetQuestType() == type) {
            found = true;
            break;
        }
    }
    if (found) {
        // The flag selects which title comes back, true for the main one and false for the sub
        // title. Both must be fetched before the event is shown.
        const std::string main = manager.SetAttendanceQuestTitles(type, true);
        const std::string sub = manager.SetAttendanceQuestTitles(type, false);
        manager.ShowAttendanceCheckEvent(type, main, sub, false);
    }
}

void TopazRetryBattle(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    TopazAction(kTopazRetryBattle);
}

void TopazRetryTower(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    TopazAction(kTopazRetryTower);
}

// Only opens the offer with the topaz count. No topaz kind is stored and no request goes out until
// a separate button calls TopazAction.
void RetryAdventure(UIHandler&, const Node&, const Text&) {
    OpenTopazContinue("ux/topaz/ui_popup_continue_adv.vyu", "txt_topaz_count_adv",
                      GameManager::GetInstance().GetBattlefieldTopazCount());
}

void RetryTower(UIHandler&, const Node&, const Text&) {
    OpenTopazContinue("ux/topaz/ui_popup_continue_tower.vyu", "txt_topaz_count_tower",
                      GameManager::GetInstance().GetTowerTopazCount());
}

// The popup closes in any case, but the request is sent only if the selected slot of the selected
// hero still holds an item.
void UnequipItemReq(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    const GCHero* hero = manager.GetSelectedHero();
    if (hero != nullptr && hero->GetEquipItem(manager.GetSelectedEquipSlot()) != nullptr) {
        TopazAction(kTopazTakeOffItem);
    }
}

// Sends nothing without a selected template and, unlike the take-off button, leaves the open popup
// alone.
void TopazChangeItem(UIHandler&, const Node&, const Text&) {
    if (SelectedItemTemplate() != nullptr) {
        TopazAction(kTopazChangeItem);
    }
}

void TopazChangeHero(UIHandler&, const Node&, const Text&) {
    TopazAction(kTopazChangeHero);
}

void SelectHeroCAReq(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    // A second layer goes too, namely whatever lies on top once the first has been closed.
    Action::CloseTopUIFile();
    SendRequest2203(static_cast<uint32_t>(GameManager::GetInstance().GetSelectedShopItemId()), 0, 0);
}

// Closes the upgrade result and sends a chat notice whose kind depends on the first line of the
// action text. "0" gives 119; another number gives 118 for a template of grade 7 or more and 107
// below that. Without lines or a template it stays 107.
void ItemUpgradeResultClose(UIHandler&, const Node& node, const Text& text) {
    const Engine::ArrayOf<std::string> lines = UIHandler::SplitActionLines(Engine::WStringToString(text));
    uint32_t kind = 107;
    if (lines.count > 0) {
        if (Engine::StringToInt(lines[0]) == 0) {
            kind = 119;
        } else {
            const GPMDBItemTemplate* itemTemplate = SelectedItemTemplate();
            kind = itemTemplate != nullptr && itemTemplate->GetGrade() >= 7 ? 118 : 107;
        }
    }
    // The template id goes in the second argument here, while CombineResultClose passes its id in
    // the first; the two must not be mixed up.
    SendAcquisitionChatNotice(
        0, static_cast<uint32_t>(GameManager::GetInstance().GetSelectedItemTemplateId()), kind, 0, 0);
    // Closes the file the pressed node belongs to, not simply the top one.
    Action::CloseUIFile(node);
}

void WifiGuide(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().GetButtonChainFields().wifiGuideFlag = 0;
}

// Closes one layer, or three in all when the combine result is shown, then sends the notice for
// the last combined template. The view update comes last so that it works on what remains open.
void CombineResultClose(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    Action::CloseTopUIFile();
    if (manager.IsCombineResultShown()) {
        Action::CloseTopUIFile();
        Action::CloseTopUIFile();
    }
    SendAcquisitionChatNotice(static_cast<uint32_t>(manager.GetLastCombinedTemplateId()), 0, 103, 0, 0);
    Action::UpdateUIViewContents(false);
}

void MyPeltaNo(UIHandler&, const Node&, const Text&) {
    OpenPeltaServices(false);
}

void MyPeltaVip(UIHandler&, const Node&, const Text&) {
    OpenPeltaServices(true);
}

void PauseExitRaid(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().GetRaidModel().SetPauseExit(true);
}

void MarketUpdate(UIHandler&, const Node&, const Text&) {
    ShelfoSaveUpdate::OnUpdateButton();
}

// The friend row's and the confirmation's action texts hold the friend's account id, escaped.
void FriendBoast(UIHandler&, const Node& node, const Text&) {
    // Read from the node and unescaped once here; the handler's own text argument is not used.
    GameManager::GetInstance().GetTowerBoast().ShowBoastConfirm(
        TriggerText::UnescapeActionName(node->GetActionText()));
}

void FriendBoastOk(UIHandler&, const Node& node, const Text&) {
    GameManager::GetInstance().GetTowerBoast().SendBoast(
        TriggerText::UnescapeActionName(node->GetActionText()));
}

void StorageSpaceOk(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().CloseStorageSpacePopup(1);
}

// The only one of the four Pelta purchase buttons that also sends a request after opening the
// native page.
void PeltaVipNew(UIHandler&, const Node&, const Text&) {
    NativeOpenPeltaVip(0);
    GameNetClient::GetInstance().SendRequest3545();
}

void PeltaSvipNew(UIHandler&, const Node&, const Text&) {
    const GCLocalUser* user = ThirdChainUser();
    const int kind = user != nullptr ? user->GetPeltaVipType() : -1;
    // Type 0 opens page 1 and type 1 opens page 2. Other types, and -1 for no user, open nothing.
    if (kind == 0 || kind == 1) {
        NativeOpenPeltaVip(kind + 1);
    }
}

void PeltaVipOld(UIHandler&, const Node&, const Text&) {
    NativeOpenPeltaVip(0);
}

void PeltaSvipOld(UIHandler&, const Node&, const Text&) {
    NativeOpenPeltaVip(1);
}

} // namespace ButtonBody
} // namespace Game
