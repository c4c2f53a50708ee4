// Dungeon, book, inventory, mail paging, raid and gift buttons of the continuation chain.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/data/rules/GlobalWeight.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

constexpr int kDayDungeonLevel = 9;
constexpr uint32_t kWeekDungeonUIId = 146;
constexpr uint32_t kInventoryFullUIId = 148;
constexpr uint32_t kHeroBookDetailUIId = 195;
constexpr uint32_t kRaidLevelUIId = 196;
constexpr uint32_t kGiftConfirmUIId = 197;
constexpr uint32_t kRaidNoRubyUIId = 205;
constexpr int kRaidLevel = 11;
constexpr int kRaidListGuardSlot = 6;
// PageNext works out the last page from this number, so it has to equal the number of mails the
// server puts on a page.
constexpr int kMailsPerPage = 50;
constexpr uint32_t kRaidOverEnterRubies = 50;
constexpr int kRaidBattle = 9;
constexpr uint32_t kRaidOverEnterWeight = 5;

// Without a user the level is 0, which fails both level gates that call this.
int UserLevel() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetLevel() : 0;
}

// The option tells the encyclopedia which book to show, so it is set before the opening call.
void OpenBook(int encyclopedia) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetOptionEncyclopedia(encyclopedia);
    Action::CloseTopUIFile();
    manager.OpenEncyclopedia();
}

// Takes a zero-based index, whereas GetMailPage counts from 1. Callers do the conversion
// themselves.
void RequestMailPage(int pageIndex) {
    GameNetClient::GetInstance().SendRequest2500(
        static_cast<uint32_t>(GameManager::GetInstance().GetMailTab()), static_cast<uint32_t>(pageIndex));
}

// The present list gives its gift buttons the friend's messenger user id; an account-id text ("id_digit")
// names the same friend when its id is not empty and its platform a digit.
OndriUserData* FindGiftFriend(const std::string& reference) {
    if (reference.empty()) {
        return nullptr;
    }
    // The plain messenger id is tried first, so an id that merely looks like an account-id text is
    // not taken apart needlessly.
    if (OndriUserData* direct = GameManager::GetInstance().FindPlatformFriend(reference.c_str())) {
        return direct;
    }
    // Three characters are the least that can hold an id, a separator and a platform digit, as in
    // "a_1". The last character is checked before QuenmarID parses the text.
    if (reference.size() < 3 || reference.back() < '0' || reference.back() > '9') {
        return nullptr;
    }
    const QuenmarID id(reference);
    if (id.GetAccountID().empty()) {
        return nullptr;
    }
    return GameManager::GetInstance().FindPlatformFriend(id.GetAccountID().c_str());
}

} // namespace

void RetryWeekDungeon(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameNetClient::GetInstance().SendRequest3080();
}

void DayDungeon(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // Level 8 gets the message box and level 9 goes in.
    if (UserLevel() < kDayDungeonLevel) {
        manager.ShowMessageBox(403, "system_week_dungeon", "week_dungeon_enter_fail_level");
        return;
    }
    // The view is opened before the update, which fills its contents.
    Action::OpenUIFileById(kWeekDungeonUIId, false);
    manager.UpdateWeekDungeonView();
}

// Book 1 holds the items and book 0 the heroes.
void OpenItemBook(UIHandler&, const Node&, const Text&) {
    OpenBook(1);
}

void OpenHeroBook(UIHandler&, const Node&, const Text&) {
    OpenBook(0);
}

void StageInventoryFull(UIHandler&, const Node&, const Text&) {
    // The flag is raised before the view opens and dropped again by StageInventoryFullClose, so it
    // is set for as long as that view is up.
    Action::CloseTopUIFile();
    GameManager::GetInstance().GetButtonChainFields().inventoryFullFlag = 1;
    Action::OpenUIFileById(kInventoryFullUIId, false);
}

void StageInventoryFullClose(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().GetButtonChainFields().inventoryFullFlag = 0;
    Action::CloseTopUIFile();
}

void HeroBook(UIHandler& handler, const Node& node, const Text&) {
    // The pressed node sits two levels below the list entry that carries the hero icon. If either
    // ancestor or the icon view is missing, nothing opens.
    const Engine::PointerTo<UINode> parent(node->GetParent());
    const Engine::PointerTo<UINode> grandparent =
        parent ? Engine::PointerTo<UINode>(parent->GetParent()) : NodeRef();
    const UIHeroIcon* entry = ManagerViews::ViewOf<UIHeroIcon>(grandparent);
    if (entry == nullptr) {
        return;
    }
    // Copied before the next view opens, so nothing further is read from the list entry
    // afterwards.
    const uint32_t heroId = entry->heroTemplateId;
    const NodeRef root = Action::OpenUIFileById(kHeroBookDetailUIId, true);
    if (!root) {
        return;
    }
    // The page's root and hero are remembered on the handler before the first fill, so later
    // actions on this page can find both.
    handler.heroBookNode = root;
    handler.heroBookHeroID = heroId;
    handler.FillHeroBookPage(root, heroId, -1, 0, nullptr);
}

void PageBefore(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const int page = manager.GetMailPage();
    // Page 1 is the first, so there is nothing before it.
    if (page <= 1) {
        return;
    }
    manager.SetMailPage(page - 1);
    // On page 3 the stored page becomes 2 and index 1 is requested, which is page 2 counted from
    // zero. The selected mail tab goes along with the request.
    RequestMailPage(page - 2);
    Action::UpdateUIViewContents(true);
}

void PageNext(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const long long total = user != nullptr ? user->GetMailBox()->GetTotalMailCount() : 0;
    const int page = manager.GetMailPage();
    // Without mails there is no page after the first.
    if (total < 1 || page > (total - 1) / kMailsPerPage) {
        return;
    }
    // The current page counted from 1 is at the same time the zero-based index of the next one, so
    // it is passed unchanged.
    RequestMailPage(page);
    manager.SetMailPage(page + 1);
    Action::UpdateUIViewContents(true);
}

void BigBoss(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // Level 10 is still turned away with the level view, and level 11 passes.
    if (UserLevel() < kRaidLevel) {
        Action::OpenUIFileById(kRaidLevelUIId, false);
        return;
    }
    // A refused request ends silently, so repeated presses do not each ask for the list.
    if (!manager.IsRequestAllowed(kRaidListGuardSlot, 1)) {
        return;
    }
    // Cleared before the request, so the list that arrives is not taken as a return to an earlier
    // selected raid.
    manager.GetRaidModel().SetReopenSelectedRaid(false);
    manager.GetRaidModel().RequestRaidList();
}

// Asks for the raid list again while the player stays on it. Nothing is changed until the refresh
// is allowed, so a refused press leaves both the flags and the options alone.
void RaidRefresh(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    RaidModel& raids = manager.GetRaidModel();
    if (!raids.IsListRefreshAllowed()) {
        return;
    }
    raids.SetRefreshInPlace(true);
    const int sort = manager.GetOptionRaidSort();
    // Stored options outside their range are put back to 1 before the request: sort accepts 1 to
    // 4, and increase accepts 0 or 1.
    if (sort < 1 || sort > 4) {
        manager.SetOptionRaidSort(1);
    }
    const int increase = manager.GetOptionRaidIncrease();
    if (increase != 0 && increase != 1) {
        manager.SetOptionRaidIncrease(1);
    }
    raids.SetAcceptAllRaids(false);
    GameNetClient::GetInstance().SendRequest3400(100);
}

// Closes the view the pressed node belongs to, which need not be the top one, and then refreshes
// what remains.
void UIClose(UIHandler&, const Node& node, const Text&) {
    Action::CloseUIFile(node);
    RefreshUIViewContents(true);
}

// The guild mark picked in the view stays selected, and the refresh that follows can show it.
void CreationMarkYes(UIHandler&, const Node& node, const Text&) {
    Action::CloseUIFile(node);
    Action::UpdateUIViewContents(true);
}

void CreationMarkNo(UIHandler&, const Node& node, const Text&) {
    Action::CloseUIFile(node);
    // -1 drops the picked mark. It must be written before the refresh, or the views would still be
    // drawn with the refused one.
    GameManager::GetInstance().SetSelectedGuildMark(-1);
    Action::UpdateUIViewContents(true);
}

// Only closes the confirmation view. The friend's id travels in the button's action text, which
// OndriGift puts there.
void FriendPresentSend(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
}

// Enters the selected raid for rubies. The view closes first, so it is gone even if the raid is no
// longer in the model or the rubies fall short.
void RaidOverEnter(UIHandler&, const Node&, const Text&) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    const RaidModel& raids = manager.GetRaidModel();
    const uint32_t raidId = raids.GetSelectedRaidId();
    const GPPacketDataRaidClient* raid = raids.FindRaid(raidId);
    if (raid == nullptr) {
        return;
    }
    // The amount depends on the raid's type and is handed on to the raid battle entry below.
    const int value =
        GlobalWeight::GetGlobalWeight<int>(0, static_cast<EGameConstDataContentType>(kRaidOverEnterWeight),
                                           static_cast<int>(raid->GetRaidType()));
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A missing user is treated like one without enough rubies. 49 rubies open the no-ruby view
    // and 50 go on. The rubies are only compared here, not taken.
    if (user == nullptr || user->GetInventory()->GetRuby() < kRaidOverEnterRubies) {
        Action::OpenUIFileById(kRaidNoRubyUIId, false);
        return;
    }
    // The mode is set before the battle is entered, so the entry already runs in raid mode.
    manager.SetBattleMode(kRaidBattle);
    Action::EnterRaidBattle(raidId, static_cast<uint32_t>(value));
}

void OndriGift(UIHandler&, const Node& node, const Text&) {
    // The present list writes the id escaped (see the 'p' view content).
    const std::string reference =
        Engine::WStringToString(TriggerText::UnescapeActionName(node->GetActionText()));
    const OndriUserData* friendData = FindGiftFriend(reference);
    if (friendData == nullptr) {
        return;
    }
    // The name is copied before the views change, so the confirmation text no longer depends on
    // the friend record.
    const std::string nickname = friendData->nickname;
    Action::CloseTopUIFile();
    const NodeRef root = Action::OpenUIFileById(kGiftConfirmUIId, false);
    if (!root) {
        return;
    }
    // Both messages carry placeholders that are replaced in place. Without a selected shop item
    // the second one keeps its "$item" text.
    if (const NodeRef message = Find(root, "present_msg1")) {
        message->ReplaceText(std::string("$ondri_nick"), Engine::UTF8ToU32String(nickname));
    }
    const Engine::PointerTo<UIShopScrollView> shop = GameManager::GetInstance().GetShopScrollView();
    const GPMDBCashItemTemplate* item = shop ? shop->GetSelectedItem() : nullptr;
    if (item != nullptr) {
        if (const NodeRef message = Find(root, "present_msg2")) {
            message->ReplaceText(std::string("$item"), Engine::UTF8ToU32String(item->GetName()));
        }
    }
    // The Send button's command reads the same id: it keeps the gift button's text, still escaped.
    if (const NodeRef send = Find(root, "btn_friend_present_send")) {
        send->SetActionText(node->GetActionText());
    }
}

} // namespace Game::ButtonBody
