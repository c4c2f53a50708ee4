// Letter S: the hero of a hero selection box, the player-skill preset, the screenshot to share, the
// messenger message after fame was given and the ruby-consume event request.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionScreenShot.h"
#include "Game/ui/triggers/ActionUI.h"

#include <cstring>

namespace Game {

namespace {
namespace CommandsHeroSelection {

namespace Views = ManagerViews;

// Stores the box hero and shows it on the card "select_deck"; without that card nothing changes.
void SelectBoxHero(int heroId) {
    // Looked up before anything is stored, so the manager's choice cannot change without the card
    // that shows it.
    const Engine::PointerTo<UINode> card = Views::Find(Views::SceneRoot(), "select_deck");
    if (!card) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.SetSelectBoxChoice(heroId);
    // An id of 0 means no hero: the card is filled with a null template and the database is not
    // asked. SetUnSelectHeroIcon relies on this.
    manager.FillHeroCard(
        card,
        heroId == 0 ? nullptr : GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroId)));
    Action::UpdateUIViewContents(false);
}

ActionChain SetSelectHeroIcon(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count != 0) {
        SelectBoxHero(Engine::StringToInt(lines[0]));
    }
    return ActionChain::kRun;
}

ActionChain SetUnSelectHeroIcon(const ActionCommandCall&) {
    SelectBoxHero(0);
    return ActionChain::kRun;
}

// Needs both a line and a logged-in user record; lacking either, neither the preset nor the view
// is touched.
ActionChain SelectSkillTreePreset(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (lines.count == 0 || user == nullptr) {
        return ActionChain::kRun;
    }
    // The number is narrowed to eight bits, so the text has to name an index from 0 to 255; 256
    // would arrive as 0.
    user->SetSkillPresetIndex(static_cast<uint8_t>(Engine::StringToInt(lines[0])));
    GameManager& manager = GameManager::GetInstance();
    // Redraws the skill page that is already open, after the new index is stored, so the view
    // reads the new preset.
    manager.UpdatePlayerSkillView(manager.GetSkillTreePage());
    return ActionChain::kRun;
}

ActionChain ScreenShot(const ActionCommandCall&) {
    Action::DoScreenShot(Action::kScreenShotGachaBoast);
    return ActionChain::kRun;
}

ActionChain SendFameMessenger(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    // The target's user id fills at most the whole record, without a terminator then.
    const char* target = reinterpret_cast<const char*>(manager.GetFameMessageTarget());
    // strnlen stops at the terminator or at the end of the record, whichever comes first. Copying
    // into a string also supplies the terminator that c_str() needs below when the id fills the
    // whole record.
    const std::string userId(target, strnlen(target, GameManager::kFameMessageTargetSize));
    Friend::SendMessengerFame(FriendRecordStore::GetInstance().Find(
        userId.c_str(), static_cast<char>(manager.GetFameMessagePlatform())));
    RefreshUIViewContents(false);
    return ActionChain::kRun;
}

ActionChain ShowRubyConsumeEvent(const ActionCommandCall&) {
    // Raised before the request goes out, so the flag is already set whenever the reply arrives.
    GameManager::GetInstance().SetRubyConsumePopupPending(true);
    GameNetClient::GetInstance().SendRequest3536();
    return ActionChain::kRun;
}

constexpr ActionCommand kHeroSelectionCommands[] = {
    {"Set Select Hero icon.", &SetSelectHeroIcon},        {"Set UnSelect Hero icon.", &SetUnSelectHeroIcon},
    {"Select SkillTree Preset.", &SelectSkillTreePreset}, {"Screen Shot.", &ScreenShot},
    {"Send fame messanger.", &SendFameMessenger},         {"Show Ruby Consume Event.", &ShowRubyConsumeEvent},
};

} // namespace CommandsHeroSelection
} // namespace

// Points into a constant table that lives as long as the program.
std::span<const ActionCommand> HeroSelectionCommands() {
    return CommandsHeroSelection::kHeroSelectionCommands;
}

} // namespace Game
