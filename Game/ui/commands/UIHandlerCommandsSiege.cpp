// Letter S: the guild siege screens: opening the siege map, choosing a castle level, the free and the paid
// entry, rewards and their point cuts, a member's name in a tooltip and raising a castle's grade.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/SiegeWorldMapPlay.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GuildUI.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UITooltip.h"

namespace Game {

namespace {
namespace CommandsSiege {

namespace Views = ManagerViews;

// Request guards: slot and interval in seconds.
constexpr uint32_t kSiegeOpenSlot = 3;
constexpr uint32_t kSiegeMainSlot = 4;
constexpr uint32_t kSiegeRubyEntrySlot = 5;
constexpr uint32_t kSiegeRubyEntrySeconds = 3;
constexpr uint32_t kSiegeRewardSlot = 0;
constexpr uint32_t kSiegeRewardSeconds = 2;
constexpr uint32_t kSiegeRestriction = 4;
// The point-cut table holds reward kinds 0..3 and castle levels 1..7, seven cuts each.
constexpr int kSiegeRewardKinds = 4;
constexpr int kSiegeRewardLevels = 7;
constexpr int kSiegeRewardCuts = 7;
constexpr uint8_t kSiegeGradeChangeKind = 7;

// Hands out a reference into the manager, so all commands here work on one shared SiegeInfo. The
// currentLevel that SiegeMain writes is the one later read by the paid entry, the reward notice
// and both grade commands.
SiegeInfo& Siege() {
    return GameManager::GetInstance().GetSiegeInfo();
}

bool OnSiegeMap() {
    return PlayModuleManager::GetInstance().GetCurrentPlayType() == SiegeWorldMapPlay::kType;
}

// A call has to pass the restriction test and then the one-second guard before a request goes out.
// Each exit returns kRun, so a caller cannot tell a refusal from a sent request.
ActionChain SiegeOpen(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // Both tests are needed: a restriction that is on record but already over must not block the
    // siege. An active one is explained to the player by its message.
    if (manager.HasRestriction(kSiegeRestriction) && !manager.IsRestrictionOver(kSiegeRestriction)) {
        manager.ShowRestrictionMessage(kSiegeRestriction);
        return ActionChain::kRun;
    }
    if (!manager.IsRequestAllowed(kSiegeOpenSlot, 1)) {
        return ActionChain::kRun;
    }
    // The guild window closes only when SendRequest1363 reports success. After a failed send it
    // stays open, and the village branch runs instead. The dynamic_cast gives null when there is
    // no village play, and then nothing is cleared.
    if (GameNetClient::GetInstance().SendRequest1363(
            static_cast<int8_t>(manager.GetOptionSiegeWareMainLevel()))) {
        GuildUI::CloseGuildInfo();
    } else if (auto* village =
                   dynamic_cast<VillagePlay*>(PlayModuleManager::GetInstance().GetVillagePlay().Get())) {
        // The village would run this command again on its next load.
        village->ClearReturnToSiege();
    }
    return ActionChain::kRun;
}

ActionChain SiegeMain(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsRequestAllowed(kSiegeMainSlot, 1)) {
        return ActionChain::kRun;
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    SiegeInfo& siege = Siege();
    siege.currentLevel = Engine::StringToInt(lines[0]);
    GameNetClient& client = GameNetClient::GetInstance();
    // The guild's own castle has its own request, which needs just the level. For any other castle
    // the request also carries the main level option. With ownCastleLevel 3, line "3" sends 1369
    // and line "5" sends 1366.
    if (siege.currentLevel == siege.ownCastleLevel) {
        client.SendRequest1369(static_cast<uint32_t>(siege.currentLevel));
    } else {
        // The option passes through int8_t to uint8_t, which keeps its low eight bits; values from
        // 0 to 127 arrive unchanged.
        client.SendRequest1366(
            static_cast<uint32_t>(siege.currentLevel), 1,
            static_cast<uint8_t>(static_cast<int8_t>(manager.GetOptionSiegeWareMainLevel())));
    }
    return ActionChain::kRun;
}

// The free entry leaves its conditions to SiegeInfo::CheckAndSendEntry, unlike the paid one below,
// which builds its request itself. Away from the siege map it does nothing.
ActionChain SiegeCheckAndSend(const ActionCommandCall&) {
    if (OnSiegeMap()) {
        Siege().CheckAndSendEntry(false);
    }
    return ActionChain::kRun;
}

// The paid entry checks nothing but the guard: the server refuses what the client did not check.
ActionChain SiegeCheckAndSendRuby(const ActionCommandCall&) {
    // The map test comes before the guard, so a call from another play shows no message and does
    // not touch the guard slot.
    if (!OnSiegeMap()) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    // This guard tells the player to try again, while the other guards of the siege commands
    // refuse silently.
    if (!manager.IsRequestAllowed(kSiegeRubyEntrySlot, kSiegeRubyEntrySeconds)) {
        manager.ShowMessageBox(403, "System", "system_again_try");
        return ActionChain::kRun;
    }
    const SiegeInfo& siege = Siege();
    GameNetClient::GetInstance().SendRequest1372(siege.GetSiegeLevel(),
                                                 static_cast<uint32_t>(siege.currentLevel), 1);
    return ActionChain::kRun;
}

ActionChain SiegeReward(const ActionCommandCall&) {
    if (GameManager::GetInstance().IsRequestAllowed(kSiegeRewardSlot, kSiegeRewardSeconds)) {
        GameNetClient::GetInstance().SendRequest1378();
    }
    return ActionChain::kRun;
}

// A kind outside the cut table fills nothing.
ActionChain SiegeRewardNotice(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    const int kind = Engine::StringToInt(lines[0]);
    const int level = Siege().currentLevel;
    if (kind < 0 || kind >= kSiegeRewardKinds || level < 1 || level > kSiegeRewardLevels) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    // Cuts count from 1 to match the node names siege_cut_1 to siege_cut_7. A layout with fewer
    // rows still works, because a missing node is passed over and the loop goes on.
    for (int cut = 1; cut <= kSiegeRewardCuts; ++cut) {
        const Engine::PointerTo<UINode> node = manager.FindUINode("siege_cut_" + std::to_string(cut));
        if (!node) {
            continue;
        }
        const int floor = manager.GetSiegeGradePoints(kind, level, cut);
        const int ceiling = manager.GetSiegeNextGradePoints(kind, level, cut);
        std::string text = Engine::AddThousandsSeparators(std::to_string(floor));
        // A cut ends one point below the start of the next grade. With floor 1000 and ceiling 2000
        // the text runs from 1000 to 1999; with a ceiling of 1000 or less only the floor is shown.
        if (floor < ceiling) {
            text += " ~ " + Engine::AddThousandsSeparators(std::to_string(ceiling - 1));
        }
        node->SetText(Engine::StringToU32String(text));
    }
    return ActionChain::kRun;
}

// The member index is the triggering node's own text, also when the command runs chained.
ActionChain SiegeMemberName(const ActionCommandCall& call) {
    const Engine::PointerTo<UINode> node = call.Node();
    if (!node) {
        return ActionChain::kRun;
    }
    const Engine::PointerTo<UINode> tooltip = node->FindNearestNode("touch_tooltip_text", true, nullptr);
    if (!tooltip) {
        return ActionChain::kRun;
    }
    // The index goes to GetMember unchecked here, so the null test on its result is what handles
    // an index without a member.
    const int index = Engine::StringToInt(NarrowActionText(node->GetActionText()));
    const SiegeInfo::Member* member = Siege().GetMember(index);
    auto* view = Views::ViewOf<UITooltip>(tooltip);
    if (member == nullptr || view == nullptr) {
        return ActionChain::kRun;
    }
    // The text is handed to the view before the placement calls, because these read the row width
    // and height from that same view.
    view->ShowTooltip(Engine::UTF8ToU32String(std::string(member->GetNickname())), 0.0f, 0.0f, 0.25f, true,
                      true, 1);
    tooltip->NotifyVisibilityChanged(false);
    tooltip->SetFlag(UINode::kFlagHidden, false);
    // The tooltip is placed against the parent of the triggering node, not against the node
    // itself.
    const Engine::PointerTo<UINode> anchor(node->GetParent().Get());
    UIHandler::PlaceTooltipX(anchor, tooltip, false, 0, view->GetMaxRowWidth());
    UIHandler::PlaceTooltipY(anchor, tooltip, false, false, view->GetMaxRowHeight());
    return ActionChain::kRun;
}

ActionChain SiegeMainLevelChange(const ActionCommandCall& call) {
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    // The line count is tested first, so a call without a line never reaches the guard. The slot
    // is shared with SiegeOpen, which puts both senders of request 1363 under one interval.
    if (lines.count != 0 && GameManager::GetInstance().IsRequestAllowed(kSiegeOpenSlot, 1)) {
        GameNetClient::GetInstance().SendRequest1363(static_cast<int8_t>(Engine::StringToInt(lines[0])));
    }
    return ActionChain::kRun;
}

// Picks the popup for a wished grade, and the order of tests decides which reason wins. With siege
// level 3 and maximum 5, grade 3 opens layout 560, 6 opens 561 and 4 opens
// ui_popup_siege_lv_up4.vyu. In the guild's own castle layout 559 opens for any grade.
ActionChain SiegeLevelChange(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    const int grade = Engine::StringToInt(lines[0]);
    const SiegeInfo& siege = Siege();
    if (siege.currentLevel == siege.ownCastleLevel) {
        Action::OpenUIFileById(559, false);
    } else if (grade == siege.GetSiegeLevel()) {
        Action::OpenUIFileById(560, false);
    } else if (grade > siege.GetMaxSiegeLevel()) {
        Action::OpenUIFileById(561, false);
    } else {
        const std::string number = std::to_string(grade);
        const Engine::PointerTo<UINode> popup =
            Action::OpenUIFile("ux/mode_siege/ui_popup_siege_lv_up" + number + ".vyu", false);
        // This command stores no state, so the chosen grade travels in the action text of the
        // popup's button.
        if (const Engine::PointerTo<UINode> button = Views::Find(popup, "btn_siege_upgrade")) {
            button->SetActionText(Engine::StringToU32String(number));
        }
    }
    return ActionChain::kRun;
}

ActionChain SiegeLevelChangeSend(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count != 0) {
        GameNetClient::GetInstance().SendRequest1320_3(
            static_cast<int8_t>(kSiegeGradeChangeKind),
            static_cast<uint32_t>(static_cast<int8_t>(Siege().currentLevel)),
            static_cast<uint8_t>(static_cast<int8_t>(Engine::StringToInt(lines[0]))));
    }
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    return ActionChain::kRun;
}

// Two names have a null function, so code that runs commands from this table must test the pointer
// before calling it.
constexpr ActionCommand kSiegeCommands[] = {
    {"Siege Open.", &SiegeOpen},
    {"Siege Main.", &SiegeMain},
    {"Siege CheckAndSend.", &SiegeCheckAndSend},
    {"Siege Siege CheckAndSend Ruby.", &SiegeCheckAndSendRuby},
    {"Siege Reward.", &SiegeReward},
    {"Siege Reward Notice.", &SiegeRewardNotice},
    {"Siege Member Name", &SiegeMemberName},
    {"Siege Continue Fail.", nullptr},
    {"Siege Continue Succes.", nullptr},
    {"Siege Main Level Change.", &SiegeMainLevelChange},
    {"Siege Level Change.", &SiegeLevelChange},
    {"Siege Level Change Send.", &SiegeLevelChangeSend},
};

} // namespace CommandsSiege
} // namespace

// The span refers to a constexpr array with static storage, so it stays valid for the whole run
// and takes its length from the array.
std::span<const ActionCommand> SiegeCommands() {
    return CommandsSiege::kSiegeCommands;
}

} // namespace Game
