// Letter G, battle entries: a stage button chooses the stage and opens its ready layout; the start button
// checks room for the rewards and ends in the entry operations, which check the deck and stamina and send
// the start request.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/rules/GlobalWeight.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"

#include <iterator>
#include <string>

namespace Game {

namespace {
namespace BattleEntry {

namespace Views = ManagerViews;

// Chooses stages and starts battles from "Go to ..." commands, working on the battle mode and
// selected stage kept in GameManager. "Go to battlefield." with a line stores both and opens a
// ready layout; without a line it branches on the stored mode, so the choice has to come first.
// The story, tower and day-dungeon branches test for room before entering, and a full store opens
// a notice and returns kLeaveOut, which stops the chained commands. The raid command has its own
// two steps, deck choice and entry, and the remaining commands go straight to their entry
// operation.
constexpr int kModeStory = 2;
constexpr int kModeTower = 3;
constexpr int kModeDayDungeon = 7;
constexpr int kModeSpecialTower = 8;
constexpr int kModeRaid = 9;
// A marker on the button rather than the stage played: on seeing it ChooseStage switches to the
// day dungeon and then selects the stage from GetWeekDungeonStageId.
constexpr int kDayDungeonStage = 40001;
// Serves twice: as the line value of the special-tower button and as the base to which ChooseStage
// adds the step reached.
constexpr int kFirstSpecialTowerStage = 19001;
constexpr const char* kStartButton = "btn_gotobattlefield";
// The start button's request guard: slot 3, one second.
constexpr int kStartGuardSlot = 3;
// The ruby price of the paid day-dungeon entries by entry index.
constexpr int kDayDungeonEntryPrices[] = {0, 300, 600, 900, 2400};
constexpr int kRaidPriceContentType = 5;

// The UI table's text of the key as UTF-8 bytes, for the formatting that fills placeholders.
std::string UITextBytes(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // Without a resource manager the key itself stands in for the text, so the caller still has a
    // string to format.
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

void RunCurrentTutorialStep() {
    GameManager::GetInstance().GetTutorial().Process(Tutorial::kNoStep, -1);
}

// Searches from the scene root by name and does nothing when no start button is on screen.
void SetStartButtonDisabled(bool disabled) {
    if (const Engine::PointerTo<UINode> button = Views::Find(Views::SceneRoot(), kStartButton)) {
        button->SetFlag(UINode::kFlagDisabled, disabled);
    }
}

// A roster above its capacity counts as full too: 100 of 100 and 101 of 100 are full, 99 of 100 is
// not.
bool HeroRoomFull() {
    return GetHeroCount() >= GetHeroCapacity();
}

// One free slot is enough, however many items the battle may bring.
bool InventoryFull(GCLocalUser& user) {
    return !user.GetInventory()->HasFreeSpace(1);
}

// The ready layout of the battle mode just chosen.
void OpenReadyLayout(int mode) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetDeckHeaderRefresh(1);
    switch (mode) {
    case kModeStory:
        Action::OpenUIFileById(217, false);
        RunCurrentTutorialStep();
        break;
    case kModeTower:
        // EnterTowerFloor leaves the start button disabled, so it is enabled again each time the
        // layout is opened.
        if (const auto button = Views::Find(Action::OpenUIFileById(219, false), kStartButton)) {
            button->SetFlag(UINode::kFlagDisabled, false);
        }
        RunCurrentTutorialStep();
        break;
    case kModeDayDungeon:
        // The top layout has to be closed before the new one opens; in the reverse order the call
        // would close the ready layout itself.
        Action::CloseTopUIFile();
        Action::OpenUIFileById(218, false);
        break;
    case kModeSpecialTower:
        if (const auto button = Views::Find(Action::OpenUIFileById(220, false), kStartButton)) {
            button->SetFlag(UINode::kFlagDisabled, false);
        }
        break;
    default:
        break;
    }
}

// The hero test comes before the inventory test, so a player with both full sees only the hero
// notice. The mode and stage stay selected after a refusal, and the start button can be pressed
// again once there is room.
ActionChain EnterStoryStage(GameManager& manager, GCLocalUser& user) {
    const uint32_t stage = manager.GetSelectedStageId();
    const uint8_t* tutorial = user.GetTutorialFlags();
    // Has to precede the general hero test, which would otherwise catch the same case and open
    // layout 221 instead of this message. Stage 1106 goes with tutorial flag 9 and stage 1102 with
    // flag 2; once the flag is set, the ordinary notice applies.
    if (((stage == 1106 && tutorial[9] == 0) || (stage == 1102 && tutorial[2] == 0)) && HeroRoomFull()) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_9");
        return ActionChain::kLeaveOut;
    }
    if (HeroRoomFull()) {
        Action::OpenUIFileById(221, false);
        return ActionChain::kLeaveOut;
    }
    if (InventoryFull(user)) {
        Action::OpenUIFileById(222, false);
        return ActionChain::kLeaveOut;
    }
    manager.SetChapterNoticeStage(static_cast<int>(GPStageProgress::GetInstance().GetLatestStage()));
    manager.SetEnteredStageId(stage);
    // The button is blocked only while EnterStageBattle is running and is enabled again whatever
    // came of it, so a refused entry can be retried.
    SetStartButtonDisabled(true);
    Action::EnterStageBattle(stage);
    SetStartButtonDisabled(false);
    return ActionChain::kRun;
}

// Enters the floor after the current progress and does not read the selected stage. The rewards of
// that floor decide which room is tested, in the order heroes, items, fame. A floor without a
// reward record skips the tests and is entered all the same.
ActionChain EnterTowerFloor(GCLocalUser& user) {
    const uint32_t floor = GetStageProgress() + 1;
    if (const GPMDBLimitlessTowerFloor* rewards =
            GPMDBManager::GetInstance().FindLimitlessTowerFloor(floor)) {
        const GPMDBRandomBox* box = rewards->GetRandomBoxID() != 0
                                        ? GPMDBManager::GetInstance().FindRandomBox(rewards->GetRandomBoxID())
                                        : nullptr;
        // No box, or a box id without a record, gives kind 0, which matches neither the hero nor
        // the item test below.
        const int boxKind = box != nullptr ? box->GetKind() : 0;
        const bool heroReward =
            rewards->GetRewardHeroID() != 0 || boxKind == 1 || rewards->GetSelectBoxID() != 0;
        if (heroReward && HeroRoomFull()) {
            Action::OpenUIFileById(223, false);
            return ActionChain::kLeaveOut;
        }
        // Box kinds 2 to 5 need inventory room and kind 1 needs hero room; any other kind asks for
        // neither.
        const bool itemReward = rewards->GetRewardItemID() != 0 || (boxKind >= 2 && boxKind <= 5);
        if (itemReward && InventoryFull(user)) {
            Action::OpenUIFileById(224, false);
            return ActionChain::kLeaveOut;
        }
        const int fameReward = rewards->GetRewardFame();
        // The total may reach 300 but not pass it: 290 + 10 is let through, 295 + 10 is refused. A
        // floor that gives no fame is open even at 300.
        if (fameReward > 0 && user.GetFame() + fameReward >= 301) {
            Action::OpenUIFileById(226, false);
            return ActionChain::kLeaveOut;
        }
    }
    // Done before closing the layout, while the button can still be found under the scene root.
    SetStartButtonDisabled(true);
    Action::CloseTopUIFile();
    Action::EnterLimitlessTowerBattle(floor);
    return ActionChain::kRun;
}

// Tests both kinds of room without looking at the rewards. A free entry starts the battle at once;
// a paid one only fills in the price texts and starts nothing here.
ActionChain EnterDayDungeon(GameManager& manager, GCLocalUser& user) {
    if (HeroRoomFull()) {
        Action::OpenUIFileById(223, false);
        return ActionChain::kLeaveOut;
    }
    if (InventoryFull(user)) {
        Action::OpenUIFileById(224, false);
        return ActionChain::kLeaveOut;
    }
    const int stage = manager.GetWeekDungeonStageId();
    // Keeps the last two digits of the offset from 40000: 40001 gives entry 1 and 40203 gives
    // entry 3.
    const int entry = (stage % 40000) % 100;
    if (user.IsDayDungeonEntryFree(entry)) {
        Action::CloseTopUIFile();
        Action::EnterWeekDungeonBattle(static_cast<uint32_t>(stage), 0);
        return ActionChain::kRun;
    }
    manager.UpdateRemainCountTexts(2);
    // A stage id outside the price table (a negative or a large entry index) has no price to show.
    if (entry < 0 || entry >= static_cast<int>(std::size(kDayDungeonEntryPrices))) {
        return ActionChain::kRun;
    }
    // Entry 2, for example, shows 600 in both texts below. Each text is set only if its node is
    // found, so the layout holding them must already be open.
    const std::string price = std::to_string(kDayDungeonEntryPrices[entry]);
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    if (const auto description = Views::Find(root, "txt_revive_cash_description")) {
        description->SetText(Views::UIText("daydungeon_ready_ment2") + Views::UIText("!button1_no") +
                             Engine::StringToU32String(price) + Views::UIText("daydungeon_ready_ment3"));
    }
    if (const auto ruby = Views::Find(root, "txt_revive_cash_ruby")) {
        ruby->SetText(Views::UIText("!button1_yes") + Engine::StringToU32String(price));
    }
    return ActionChain::kRun;
}

// The start button: the selected stage of the battle mode.
ActionChain EnterSelectedBattle() {
    GameManager& manager = GameManager::GetInstance();
    // A wiped-out party's stopped play time runs again.
    manager.SetHeroesExterminated(false);
    // A press that comes too soon ends here with kRun: no battle starts, but the chained commands
    // still run. The exterminated flag has been cleared by then.
    if (!manager.IsRequestAllowed(kStartGuardSlot, 1)) {
        return ActionChain::kRun;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    switch (manager.GetBattleMode()) {
    case kModeStory:
        return EnterStoryStage(manager, *user);
    case kModeTower:
        return EnterTowerFloor(*user);
    case kModeDayDungeon:
        return EnterDayDungeon(manager, *user);
    case kModeSpecialTower:
        // Unlike the normal tower, this uses the stage stored by ChooseStage. A stage without a
        // floor record is ignored and the layout stays open.
        if (GPMDBManager::GetInstance().FindLimitlessTowerFloor(manager.GetSelectedStageId()) != nullptr) {
            Action::CloseTopUIFile();
            Action::EnterLimitlessTowerBattle(manager.GetSelectedStageId());
        }
        return ActionChain::kRun;
    default:
        return ActionChain::kRun;
    }
}

// A stage button: line 0 chooses the stage of the battle mode.
ActionChain ChooseStage(const std::string& line0) {
    GameManager& manager = GameManager::GetInstance();
    const long long value = Engine::StringToInt(line0);
    // Read before the branches below change the mode; later steps ask the manager again to get the
    // new one.
    const int mode = manager.GetBattleMode();
    if (mode == kModeStory || mode == kModeDayDungeon) {
        long long stage = 0;
        // A negative value is a complete stage id: -1106 selects 1106 whatever the zone, and
        // leaves the mode as it was.
        if (value < 0) {
            stage = -value;
        } else if (value == kDayDungeonStage) {
            manager.SetBattleMode(kModeDayDungeon);
            stage = kDayDungeonStage;
        } else {
            manager.SetBattleMode(kModeStory);
            // A plain value counts within the current zone: 106 in zone 1 becomes stage 1106.
            stage = value + static_cast<long long>(manager.GetWorldMapZone()) * 1000;
        }
        if (manager.GetBattleMode() == kModeDayDungeon) {
            manager.SetSelectedStageId(static_cast<uint32_t>(manager.GetWeekDungeonStageId()));
        } else if (manager.GetBattleMode() == kModeStory) {
            // Stages beyond the latest one reached open a notice. The earlier selection is kept,
            // though the mode may already have changed to story.
            if (stage > static_cast<long long>(GPStageProgress::GetInstance().GetLatestStage())) {
                Action::OpenUIFileById(216, false);
                return ActionChain::kLeaveOut;
            }
            manager.SetSelectedStageId(static_cast<uint32_t>(stage));
        }
    } else if (mode == kModeTower || mode == kModeSpecialTower) {
        const long long progress = GetStageProgress();
        if (value == kFirstSpecialTowerStage) {
            // One special stage per five floors above 10000: progress 10050 gives 19000 + 1 + 50 /
            // 5 = 19011. If 10050 is also the highest floor, the extra -1 makes it 49 / 5 = 9 and
            // the result 19010, the same as for 10049, so the last floor does not lead one stage
            // too far.
            const long long k = manager.GetLimitlessTowerMaxFloor() == progress ? -10001 : -10000;
            manager.SetSelectedStageId(static_cast<uint32_t>(kFirstSpecialTowerStage + (progress + k) / 5));
            manager.SetBattleMode(kModeSpecialTower);
        } else {
            // Any other value means the next floor; the number on the button is not used.
            manager.SetSelectedStageId(static_cast<uint32_t>(progress + 1));
            manager.SetBattleMode(kModeTower);
        }
    } else {
        // Modes without a stage choice treat the button as the start button. For the raid mode
        // that starts nothing, since raids are entered through GoToRaid.
        return EnterSelectedBattle();
    }
    OpenReadyLayout(manager.GetBattleMode());
    return ActionChain::kRun;
}

// The presence of a line tells the two buttons apart: none means start, one means choose a stage.
ActionChain GoToBattlefield(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    return lines.count == 0 ? EnterSelectedBattle() : ChooseStage(lines[0]);
}

// Starts the selected stage as a story battle without the room tests and the start guard, so a
// player with a full inventory gets in this way.
ActionChain GoToRealBattlefield(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // The inventory opened from the stage's full-inventory notice is left behind.
    manager.GetButtonChainFields().inventoryFullFlag = 0;
    manager.SetChapterNoticeStage(static_cast<int>(GPStageProgress::GetInstance().GetLatestStage()));
    manager.SetEnteredStageId(manager.GetSelectedStageId());
    // Zero, and ids that are negative when read as signed, count as no selection and start
    // nothing.
    if (static_cast<int32_t>(manager.GetSelectedStageId()) > 0) {
        Action::EnterStageBattle(manager.GetSelectedStageId());
    }
    return ActionChain::kRun;
}

// Only the presence of a line matters, not its content: with one a layout opens, without one the
// next floor starts directly.
ActionChain GoToLimitlessTower(const ActionCommandCall& call) {
    if (call.Lines().count == 0) {
        Action::EnterLimitlessTowerBattle(GetStageProgress() + 1);
    } else {
        Action::OpenUIFileById(229, false);
    }
    return ActionChain::kRun;
}

// The raid deck choice (no lines) or the entry (lines): a player who has played three times already sees
// the paid continuation instead.
ActionChain GoToRaid(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    RaidModel& raids = manager.GetRaidModel();
    // Both lookups may come back null. The deck choice below copes with that by leaving out the
    // stamina text, while the entry step stops.
    const GPPacketDataRaidClient* raid = raids.FindRaid(raids.GetSelectedRaidId());
    const GPMDBStageTemplate* stage =
        raid != nullptr ? GPMDBManager::GetInstance().FindStageTemplate(raid->GetRaidStageID()) : nullptr;
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (call.Lines().count == 0) {
        manager.SetBattleMode(kModeRaid);
        if (user != nullptr) {
            // Heroes that fell or were hurt in the last raid come back ready and whole.
            user->ResetDeckHeroes(user->GetDeck(4));
            user->ResetDeckHeroes(user->GetDeck(5));
        }
        manager.SetDeckHeaderRefresh(1);
        const Engine::PointerTo<UINode> layout =
            Action::OpenUIFile("ux/mode_raid/ui_raid_selectdeck2.vyu", false);
        if (const auto go = Views::Find(layout, "btn_go_to_raid")) {
            go->SetFlag(UINode::kFlagDisabled, false);
        }
        if (const auto stamina = Views::Find(layout, "txt_raid_stamina"); stamina && stage != nullptr) {
            // The cost is shown as a deduction: a cost of 10 appears as -10.
            stamina->SetText(Engine::IntToU32String(-stage->GetStaminaCost(), 0));
        }
        return ActionChain::kRun;
    }
    if (raid == nullptr || stage == nullptr) {
        return ActionChain::kRun;
    }
    const GPPacketDataRaidPlayUserClient* me =
        user != nullptr ? raids.FindParticipant(user->GetName()) : nullptr;
    // A missing user or participant record counts as not having played. Play counts 0 to 2 enter
    // the raid; from 3 on the offer opens and no battle starts here.
    if (me == nullptr || me->GetPlayCount() < 3) {
        Action::EnterRaidBattle(raids.GetSelectedRaidId(), 0);
        return ActionChain::kRun;
    }
    const Engine::PointerTo<UINode> layout = Action::OpenUIFileById(214, false);
    const auto continueText = Views::Find(layout, "raid_continue_ruby_00");
    const auto enterText = Views::Find(layout, "rightnow_enter_node_01");
    // Both nodes must be present, otherwise neither text is filled in.
    if (continueText && enterText) {
        // The price depends on the raid type. It is held in a one-element array because the
        // formatter takes its arguments as an array with a count.
        const std::string price[] = {std::to_string(GlobalWeight::GetGlobalWeight<int>(
            0, static_cast<EGameConstDataContentType>(kRaidPriceContentType),
            static_cast<int>(raid->GetRaidType())))};
        continueText->SetText(Engine::FormatWithArguments(UITextBytes("siege_continue_ment_01"), price, 1));
        enterText->SetText(Engine::FormatWithArguments(UITextBytes("rightnow_enter_001"), price, 1));
    }
    return ActionChain::kRun;
}

// The number of skips comes from GameManager, not from the command's lines.
ActionChain GoToVipSkip(const ActionCommandCall&) {
    Action::VipSkipStage(GameManager::GetInstance().GetVipSkipCount());
    return ActionChain::kRun;
}

// The group is listed under G, so every name added here must begin with that letter. The names are
// matched exactly, including the capital in "Raid" and the full stop.
constexpr ActionCommand kBattleEntryCommands[] = {
    {"Go to battlefield.", &GoToBattlefield},
    {"Go to real battlefield.", &GoToRealBattlefield},
    {"Go to limitless tower.", &GoToLimitlessTower},
    {"Go to Raid.", &GoToRaid},
    {"Go to VIP Skip.", &GoToVipSkip},
};

} // namespace BattleEntry
} // namespace

std::span<const ActionCommand> BattleEntryCommands() {
    return BattleEntry::kBattleEntryCommands;
}

} // namespace Game
