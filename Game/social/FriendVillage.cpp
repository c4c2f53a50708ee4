// The friend village panel, the friend hero deck's refill and the friend battle start.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

constexpr uint32_t kFriendVillagePlay = 2;
constexpr int kFriendBattleDeckMode = 4;
constexpr uint32_t kFriendBattleStartUIId = 532;
constexpr int kVillageFameTimeUnits = 10;

using VillageText = std::basic_string<unsigned int>;

// The two string types differ only in their element type, so the characters are copied one by one
// without any decoding.
VillageText VillageU32(const std::u32string& text) {
    return VillageText(text.begin(), text.end());
}

// A null text is read as an empty one, so a visit answer without a nickname still decodes.
std::u32string VillageFromUTF8(const char* text) {
    const VillageText decoded = Engine::UTF8ToU32String(text != nullptr ? text : "");
    return std::u32string(decoded.begin(), decoded.end());
}

std::string VillageToUTF8(const std::u32string& text) {
    return TriggerText::ToUTF8(VillageU32(text));
}

Engine::PointerTo<UINode> VillageNode(const char* name) {
    return GameManager::GetInstance().FindUINode(name);
}

// The node's flag means hidden, hence the negation. A null node is skipped, so a lookup result can
// be passed in unchecked.
void VillageShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// Does nothing for a null node or one whose view is not a button.
void VillageSetPressEffect(const Engine::PointerTo<UINode>& node, bool on) {
    if (auto* button = node ? dynamic_cast<UIButton*>(node->GetView().Get()) : nullptr) {
        button->SetPressEffect(on);
    }
}

bool VillageIsFriendPlay() {
    return PlayModuleManager::GetInstance().GetCurrentPlayType() == kFriendVillagePlay;
}

} // namespace

void Friend::FillVisitPanel(const char* nickname, const char* accountId, int8_t platform, uint32_t value,
                            int32_t level, int8_t messengerFriend, uint32_t representativeHero,
                            uint32_t power) {
    ShowVillageVisit(nickname, accountId, platform, value, level, messengerFriend, representativeHero, power);
}

// The order matters: the old characters go or the play changes, then the visit values are stored,
// the heroes placed and the panel filled. RefreshVillageFamePanel comes last because it reads the
// nickname and account key stored here. visitHeroes must hold the new heroes before the call,
// since this only places them.
void Friend::ShowVillageVisit(const char* nickname, const char* accountId, int8_t platform, uint32_t value,
                              int32_t level, int8_t messengerFriend, uint32_t representativeHero,
                              uint32_t power) {
    GCClientManager& clients = GCClientManager::GetInstance();
    // When one visit follows another the play stays and only its hero characters are removed; from
    // any other play the friend village is entered first.
    if (VillageIsFriendPlay()) {
        const GCLocalUser* user = clients.GetUser();
        PlayRemoveAllHeroCharacters(user != nullptr ? user->GetUserIndex() : 0);
    } else {
        Action::GoToFriendVillage();
    }
    SetVisitNickname(VillageFromUTF8(nickname));
    // The key joins account id and platform; the fame and friend request buttons later carry it as
    // their action text.
    visitedAccountKey = VillageFromUTF8(
        QuenmarID::ToString(accountId != nullptr ? accountId : "", static_cast<uint8_t>(platform)).c_str());
    visitedLevel = level;
    visitValue = value;
    visitedRepresentativeHero = representativeHero;
    visitedIsMessengerFriend = messengerFriend;
    // The play is given plain pointers while visitHeroes holds the ownership, so the list must
    // outlive the characters placed here. Empty entries are skipped.
    for (const std::shared_ptr<GCHero>& hero : visitHeroes) {
        if (hero) {
            const Engine::Vector3<float> at(hero->GetPositionX(), hero->GetPositionY(), hero->GetPositionZ());
            PlayAddUnownedCharacter(hero.get(), &at);
        }
    }

    GameManager& manager = GameManager::GetInstance();
    bool pictureShown = false;
    const Engine::PointerTo<UINode> picture = VillageNode("friend_vil_ondri_profile_icon");
    // Hidden first, so that the picture of an earlier visit does not remain when a condition below
    // fails.
    VillageShow(picture, false);
    // The picture needs three things: a friend record of relation state 0 or 2 on the platform
    // list, the answer's messenger flag, and an entry for the account id.
    if (picture && FindFriend(nickname, 1, true) != nullptr && messengerFriend != 0) {
        if (const OndriUserData* entry = manager.FindPlatformFriend(accountId)) {
            VillageShow(picture, true);
            pictureShown = true;
            if (auto* view = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get())) {
                view->SetImageURL(entry->profileImageUrl.c_str(), entry->userId.c_str());
            }
        }
    }
    if (const Engine::PointerTo<UINode> icon = VillageNode("friend_vil_hero_icon")) {
        // The hero icon stands in whenever the messenger picture is not shown, also when the
        // picture node itself is absent.
        VillageShow(icon, !pictureShown);
        if (auto* view = dynamic_cast<UIHeroIcon*>(icon->GetView().Get())) {
            view->OnUINodeLoaded();
            // An unknown representative hero sets no icon; the rest of the panel is still filled.
            if (const GPMDBHeroTemplateS* hero =
                    GPMDBManager::GetInstance().FindHeroTemplate(representativeHero)) {
                view->SetIcon(hero->GetIconID());
            }
        }
    }
    for (const char* name : {"friend_vil_ac_level", "friend_vil_ac_level_back"}) {
        const Engine::PointerTo<UINode> node = VillageNode(name);
        if (auto* text = node ? dynamic_cast<UITextbox*>(node->GetView().Get()) : nullptr) {
            text->SetNumber(level);
        }
    }
    if (const Engine::PointerTo<UINode> battle = VillageNode("friend_game_battle")) {
        // The battle button carries the nickname from the visit answer; if a friend record is
        // found, the refresh below replaces it with the record's own nickname.
        battle->SetActionText(TriggerText::EscapeActionName(VillageU32(visitedNickname)));
    }
    if (const Engine::PointerTo<UINode> powerText = VillageNode("friend_hero_fighting_power")) {
        powerText->SetText(Engine::UTF8ToU32String(std::to_string(power)));
    }
    RefreshVillageFamePanel();
}

// Works only from the stored nickname and account key and looks the relation up anew each time, so
// it can run again after the friend list or a cool-down changes, without another visit answer.
void Friend::RefreshVillageFamePanel() {
    const Engine::PointerTo<UINode> on = VillageNode("friend_vil_btn_fame_gift_friend_on");
    const Engine::PointerTo<UINode> off = VillageNode("friend_vil_btn_fame_gift_friend_off");
    const Engine::PointerTo<UINode> off1 = VillageNode("friend_vil_btn_fame_gift_friend_off1");
    const Engine::PointerTo<UINode> time = VillageNode("friend_vil_ondri_fame_time");
    // All four fame nodes start hidden, so the branches below only have to show what applies.
    for (const Engine::PointerTo<UINode>& node : {on, off, off1, time}) {
        VillageShow(node, false);
    }
    const VillageText nickname = VillageU32(visitedNickname);
    for (const char* name : {"friend_vil_game_nickname", "friend_vil_game_nickname_back"}) {
        if (const Engine::PointerTo<UINode> node = VillageNode(name)) {
            node->SetText(nickname);
        }
    }
    // Keys and names reach action texts escaped, so that none reads as a command line.
    const VillageText accountKey = TriggerText::EscapeActionName(VillageU32(visitedAccountKey));
    // Filter 3 accepts relation states 0 to 2, but states 0 and 2 must also be on the platform
    // friend list. A messenger friend missing there yields no record and gets the friend request
    // button.
    const GCPacketDataFriend* record = FindFriend(VillageToUTF8(visitedNickname).c_str(), 3, true);
    if (record == nullptr) {
        if (const Engine::PointerTo<UINode> request = VillageNode("friend_vil_btn_friend_request")) {
            request->SetActionName("Friend Add Village.");
            request->SetActionText(accountKey);
            VillageShow(request, true);
        }
    } else {
        if (const Engine::PointerTo<UINode> battle = VillageNode("friend_game_battle")) {
            VillageShow(battle, true);
            battle->SetActionText(
                TriggerText::EscapeActionName(Engine::UTF8ToU32String(std::string(record->GetNickname()))));
        }
        VillageShow(off1, true);
        // States 0 and 2 are the messenger friends; state 1 gets no messenger mark.
        if (record->GetRelationState() == 0 || record->GetRelationState() == 2) {
            VillageShow(VillageNode("friend_vil_ondri_check"), true);
        }
        if (on) {
            on->SetActionText(accountKey);
            VillageShow(on, true);
            // The cool-down is measured against the client manager's clock, so the result holds
            // for this moment only and the panel needs another refresh to show its end.
            const int32_t remaining =
                record->GetFameCooldownRemaining(GCClientManager::GetInstance().GetTimeMs());
            const VillageText minutes =
                GameManager::GetInstance().MakeLastTimeText(remaining, false, kVillageFameTimeUnits);
            // With 0 or less remaining, the gift button shown above stays; from 1 upwards it is
            // hidden again and the off button takes its place with the time left as its text.
            if (remaining >= 1) {
                VillageSetPressEffect(on, false);
                VillageShow(on, false);
                if (off) {
                    // The off button gets the same account key as the one it replaces, so both
                    // name the same player.
                    off->SetActionText(accountKey);
                    VillageShow(off, true);
                    off->SetText(minutes);
                    VillageSetPressEffect(off, false);
                }
            }
            if (time) {
                time->SetText(minutes);
                // The text is set in either case, but the node is visible only while the cool-down
                // runs.
                VillageShow(time, remaining >= 1);
            }
        }
    }
    RefreshUIViewContents(false);
}

// Outside the friend play this does nothing, so callers need not check which play is running.
void Friend::RefreshVillageFamePanelIfVisiting() {
    if (VillageIsFriendPlay()) {
        RefreshVillageFamePanel();
    }
}

// Unlike FillFriendHeroDeck this leaves both the order of heroViews and heroDeckFilled alone, so
// the list keeps the last chosen sort.
void Friend::RefreshFriendHeroDeck() {
    const Engine::PointerTo<UINode> node = VillageNode("friend_hero_deck_list");
    if (auto* list =
            node ? dynamic_cast<UIHeroCardVerticalScrollViewFriend*>(node->GetView().Get()) : nullptr) {
        list->FillFriendHeroes();
    }
}

// The lookup takes any relation state and does not ask for the platform list; the check after it
// lets only states 0 and 2 through. For a game friend or an unknown nickname the tabs stay as they
// are.
void Friend::SelectMessengerTab(const char* nickname) {
    const GCPacketDataFriend* record = FindFriend(nickname, 0, false);
    if (record == nullptr || (record->GetRelationState() != 0 && record->GetRelationState() != 2)) {
        return;
    }
    if (const Engine::PointerTo<UINode> game = VillageNode("btn_friend_game")) {
        if (auto* box = dynamic_cast<UICheckbox*>(game->GetView().Get())) {
            box->SetChecked(false);
        }
    }
    // The messenger tab may be either of two nodes; the second is tried only when the first is not
    // found.
    Engine::PointerTo<UINode> tab = VillageNode("btn_friend_ondri_1");
    if (!tab) {
        tab = VillageNode("btn_friend_ondri_2");
    }
    if (!tab) {
        return;
    }
    if (auto* box = dynamic_cast<UICheckbox*>(tab->GetView().Get())) {
        box->SetChecked(true);
    }
    // Checking the box is a separate step from opening the tab: the node's own action name and
    // text are run here to do that.
    GameManager::GetInstance().OnTriggerAction(Engine::WeakPointerTo<UINode>(tab.Get()), tab->GetActionName(),
                                               tab->GetActionText(), 0.0f);
}

// The other overloads end here. The deck mode is set before the popup opens, so whatever reads the
// mode while the popup loads already finds 4.
void Friend::OpenFriendBattleStart(const char* nickname) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetDeckEditMode(kFriendBattleDeckMode);
    const Engine::PointerTo<UINode> root = Action::OpenUIFileById(kFriendBattleStartUIId, false);
    if (!root) {
        return;
    }
    if (const Engine::PointerTo<UINode> start = root->FindNode("friend_battle_start", false)) {
        // The start button carries the opponent's nickname, escaped because it becomes action
        // text; a null nickname gives an empty text.
        start->SetActionText(
            TriggerText::EscapeActionName(Engine::UTF8ToU32String(nickname != nullptr ? nickname : "")));
    }
    manager.UpdateFormationBonusTexts();
}

// The converted temporary string lives until the call returns, so the pointer passed on stays
// valid throughout.
void Friend::OpenFriendBattleStart(const std::basic_string<unsigned int>& name) {
    OpenFriendBattleStart(TriggerText::ToUTF8(name).c_str());
}

void Friend::OpenFriendBattleStart(const std::string& nickname) {
    OpenFriendBattleStart(nickname.c_str());
}

} // namespace Game
