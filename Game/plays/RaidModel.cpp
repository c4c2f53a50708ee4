/*
 * Holds the client's raid state, the lists of raids and participants plus the flags and the
 * deadline around them, and shows it in layouts and message boxes. A request sets the flags that
 * decide how its answer is filtered in AddRaid and displayed in OnRaidListReceived, so they must
 * be set before sending. Raids are looked up by id and participants by name, with names cut to the
 * width of the packet field before comparing. The popup methods share no state with the lists and
 * tolerate a layout that didn't open. The remaining methods read raid settings, compute remaining
 * times and set up the camera.
 */
#include "Game/plays/RaidModel.h"

#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/raid/GPPacket3401.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UIView.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr uint32_t kRaidListLayout = 321;
constexpr uint32_t kRaidParticipantsLayout = 322;
constexpr uint32_t kRaidRewardLayout = 324;
constexpr uint32_t kRaidClearErrorLayout = 325;
constexpr uint32_t kRaidMailLayout = 326;
constexpr uint32_t kRaidItemMadeLayout = 327;
constexpr uint32_t kRaidMessageBoxLayout = 403;
constexpr uint32_t kRaidLevelEffect = 31042;
constexpr int kRaidNameWidth = 36;
// The upper bound AppearLevel applies.
constexpr int kRaidHighestLevel = 99;
constexpr uint32_t kRaidMailPageSize = 50;
// A made item's kind, 1 to 5, is added to this, which gives notice numbers 111 to 115.
constexpr uint32_t kRaidItemNoticeBase = 110;

// Settings are stored as text and converted on each call. Without a resource manager the result is
// 0, which a caller can't tell from a setting of 0.
int RaidSetting(const char* key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())));
}

UINode::UIString RaidUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return UINode::UIString();
    }
    const UTF8String text = resources->GetUIText(key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

// The name as the 36-byte fields hold it: at most 35 bytes, up to the first zero.
std::string_view RaidFieldName(std::string_view name) {
    // The zero is looked for first, then the length is cut, so a 40-byte name and its 35-byte copy
    // in a packet compare equal. The result points into the caller's characters and lives no
    // longer than they do.
    const size_t zero = name.find('\0');
    if (zero != std::string_view::npos) {
        name = name.substr(0, zero);
    }
    return name.substr(0, kRaidNameWidth - 1);
}

// Without a user the name is empty and so equals just those name fields that are empty too.
std::string_view RaidMyName() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? std::string_view(user->GetName()) : std::string_view();
}

// An empty root gives an empty node, so callers can look up children right after opening a layout
// and test the results once.
Engine::PointerTo<UINode> RaidChild(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void RaidSetHidden(const Engine::PointerTo<UINode>& node, bool hidden) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

} // namespace

// Reset leaves m_foundRaid alone, so it is cleared separately here.
RaidModel::~RaidModel() {
    Reset();
    m_foundRaid.Reset();
}

// Goes back to accepting all raids and to no known entry for the player, which is index -1. The
// found raid and the selected raid id are not touched.
void RaidModel::Reset() {
    m_raids.clear();
    m_participants.clear();
    m_listRefreshAllowed = 1;
    m_friendListRefreshAllowed = 1;
    m_acceptAll = 1;
    m_newRaidFound = 0;
    m_reopenSelected = 0;
    m_pauseExit = 0;
    m_selectedDeadline = 0;
    m_myParticipantIndex = -1;
    m_itemBeingMade = 0;
    m_listTab = 0;
}

// The pointer leads into m_raids: adding or clearing raids can invalidate it, and sorting can put
// a different raid behind it. If an id occurs twice, the first entry wins.
const GPPacketDataRaidClient* RaidModel::FindRaid(uint32_t raidId) const {
    for (const GPPacketDataRaidClient& raid : m_raids) {
        if (raid.GetRaidIndex() == raidId) {
            return &raid;
        }
    }
    return nullptr;
}

bool RaidModel::HasRaidOfType2() const {
    for (const GPPacketDataRaidClient& raid : m_raids) {
        if (raid.GetRaidType() == 2) {
            return true;
        }
    }
    return false;
}

// While m_acceptAll is 0, a raid gets in if the player found it or a friend did; otherwise it is
// dropped silently. Duplicates are not checked, so adding the same raid twice lists it twice.
void RaidModel::AddRaid(const GPPacketDataRaidClient* raid) {
    if (raid == nullptr) {
        return;
    }
    const std::string_view finder = RaidFieldName(raid->GetFinderName());
    if (finder != RaidFieldName(RaidMyName()) && m_acceptAll == 0) {
        // Copied to a string because the lookup wants a zero-terminated name, and the view may
        // have been cut at 35 bytes with no zero after it.
        const std::string name(finder);
        if (GameManager::GetInstance().GetFriendState().FindFriend(name.c_str(), 3, true) == nullptr) {
            return;
        }
    }
    m_raids.push_back(*raid);
}

// A null answer leaves the list as it is even with `clear`, whereas an answer with no raids
// empties it.
void RaidModel::SetRaids(const GPPacket3401* answer, bool clear) {
    if (answer == nullptr) {
        return;
    }
    // Only the entries the answer's bytes hold, whatever its count says.
    const int count = answer->GetRaidCount();
    // Entry 0 is asked for just when there is one; the others are read as an array following it.
    SetRaids(count > 0 ? answer->GetRaid(0) : nullptr, count, clear);
}

// Clearing comes before the check for empty input. The entries must not lie in m_raids itself,
// since clearing or growing it would invalidate them while they are read. Without `clear` the new
// raids go behind the old ones, so the type order holds within one call, not across the list.
void RaidModel::SetRaids(const GPPacketDataRaidClient* entries, int count, bool clear) {
    if (clear) {
        m_raids.clear();
    }
    if (entries == nullptr || count <= 0) {
        return;
    }
    // Type 2 first, then the others, each in the order given.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const GPPacketDataRaidClient& raid = entries[i];
            // Pass 0 takes type 2 and pass 1 the rest: types 1, 2, 3, 2 are handed to AddRaid as
            // 2, 2, 1, 3.
            if ((raid.GetRaidType() == 2) == (pass == 0)) {
                AddRaid(&raid);
            }
        }
    }
}

// Insertion sort by boss HP, lowest first, that never moves a raid past one of another type, so
// the grouping made by SetRaids survives. Type 2 with HP 500 and 300 followed by type 1 with 200
// becomes 300, 500, 200. Equal HP keeps its order. HP is compared as signed, so a value from 2^31
// up sorts as negative, ahead of the others of its type.
void RaidModel::SortRaids() {
    for (size_t i = 1; i < m_raids.size(); ++i) {
        size_t j = i;
        while (j > 0 && m_raids[j - 1].GetRaidType() == m_raids[j].GetRaidType() &&
               static_cast<int32_t>(m_raids[j - 1].GetBossHP()) >
                   static_cast<int32_t>(m_raids[j].GetBossHP())) {
            std::swap(m_raids[j - 1], m_raids[j]);
            --j;
        }
    }
}

// Insertion sort by damage, highest first: 10, 30, 20 becomes 30, 20, 10, and ties keep their
// order. Entries move, so an index taken before the sort may name someone else afterwards.
void RaidModel::SortParticipants() {
    for (size_t i = 1; i < m_participants.size(); ++i) {
        size_t j = i;
        while (j > 0 && m_participants[j - 1].GetDamage() < m_participants[j].GetDamage()) {
            std::swap(m_participants[j - 1], m_participants[j]);
            --j;
        }
    }
}

// The flags set before the request pick one of three reactions: refresh the open views, refresh
// the list in place, or open the list layout afresh.
void RaidModel::OnRaidListReceived() {
    if (m_acceptAll != 0) {
        RefreshUIViewContents(false);
        return;
    }
    if (m_refreshInPlace != 0) {
        Engine::PointerTo<UIRaidListScrollView> list = GameManager::GetInstance().GetRaidListScrollView();
        if (list) {
            list->SetRefreshTimer(0);
        }
        // Cleared before Refresh runs, and also when no list view exists.
        m_listRefreshAllowed = 0;
        if (list) {
            list->Refresh();
        }
        return;
    }
    // Set before the layout opens, so code that reads the tab during opening finds the first one.
    m_listTab = 0;
    Action::OpenUIFileById(kRaidListLayout, false);
    // Goes back to the raid that was selected before the list was fetched. The remembered entry is
    // dropped because new participants are being requested, the deadline is taken from the fresh
    // list, and the flag is cleared so that the next list doesn't do this again.
    if (m_reopenSelected != 0) {
        m_myParticipantIndex = -1;
        SelectRaid(m_selectedRaidId);
        GameNetClient::GetInstance().SendRequest3403(m_selectedRaidId);
        m_reopenSelected = 0;
    }
}

// With both flags at 0, the answer is filtered to the player's own and friends' raids and opens
// the list layout.
void RaidModel::RequestRaidList() {
    m_refreshInPlace = 0;
    m_listRefreshAllowed = 1;
    m_acceptAll = 0;
    GameNetClient::GetInstance().SendRequest3400(kListRequestValue);
}

// The answer is taken unfiltered and just refreshes the views. There is one m_acceptAll for both
// requests, so the latest request decides how the next answer is treated.
void RaidModel::RequestRaidListAll() {
    m_acceptAll = 1;
    GameNetClient::GetInstance().SendRequest3400(kListAllRequestValue);
}

// Sets the deadline alone; m_selectedRaidId stays the caller's business. An id not in the list
// keeps the previous deadline.
void RaidModel::SelectRaid(uint32_t raidId) {
    const GPPacketDataRaidClient* raid = FindRaid(raidId);
    if (raid == nullptr) {
        return;
    }
    // The remaining time is turned into a point on the client's millisecond clock, so it counts
    // down without further answers: 90 seconds left at 1,000,000 gives 1,090,000.
    m_selectedDeadline = GCClientManager::GetInstance().GetTimeMs() + raid->GetRemainSeconds() * 1000u;
}

// Subtracts first and reads the result as signed, so a passed deadline turns negative and gives 0
// instead of a huge number. With a deadline of 1,090,000 and the clock at 1,030,500, the 59,500 ms
// left give 59, as part seconds are dropped.
int RaidModel::GetSelectedRaidRemainSeconds() const {
    const int32_t left =
        static_cast<int32_t>(m_selectedDeadline - GCClientManager::GetInstance().GetTimeMs());
    return left < 0 ? 0 : left / 1000;
}

// Compares names alone, without the raid id that GetMyDamage also checks. The pointer leads into
// m_participants and is good until that list changes.
const GPPacketDataRaidPlayUserClient* RaidModel::FindParticipant(std::string_view name) const {
    const std::string_view wanted = RaidFieldName(name);
    for (const GPPacketDataRaidPlayUserClient& participant : m_participants) {
        if (RaidFieldName(participant.GetUserName()) == wanted) {
            return &participant;
        }
    }
    return nullptr;
}

// Besides returning the damage, this records where the player's entry is, so it can't be const.
// The raid id must match as well, because the same name may appear for another raid.
uint32_t RaidModel::GetMyDamage() {
    const std::string_view me = RaidFieldName(RaidMyName());
    for (size_t i = 0; i < m_participants.size(); ++i) {
        const GPPacketDataRaidPlayUserClient& participant = m_participants[i];
        if (participant.GetValue() == m_selectedRaidId && RaidFieldName(participant.GetUserName()) == me) {
            m_myParticipantIndex = static_cast<int32_t>(i);
            return participant.GetDamage();
        }
    }
    // With no matching entry, the one remembered from an earlier call answers, even if it belongs
    // to another raid; without that the damage is 0.
    if (const GPPacketDataRaidPlayUserClient* remembered = GetParticipantAt(m_myParticipantIndex)) {
        return remembered->GetDamage();
    }
    return 0;
}

void RaidModel::OnParticipantsReceived() {
    Action::OpenUIFileById(kRaidParticipantsLayout, false);
}

// One level per five points, starting at 1: values 0 to 4 give 1, 12 gives 3, and from 490 on the
// result stays at 99.
int RaidModel::AppearLevel(uint32_t levelValue) {
    const int level = static_cast<int32_t>(levelValue) / 5 + 1;
    return level < kRaidHighestLevel ? level : kRaidHighestLevel;
}

// The flag is cleared and the top layout closed before the stage is checked, so a found raid with
// an unknown stage still uses up its popup.
void RaidModel::ShowRaidAppearPopup() {
    m_newRaidFound = 0;
    Action::CloseTopUIFile();
    const uint32_t stage = m_foundRaid.GetRaidStageID();
    if (GPMDBManager::GetInstance().FindStageTemplate(stage) == nullptr) {
        return;
    }
    // This one choice selects the level value, the layout, the boss name and the image, which must
    // agree with each other.
    const bool hard = stage == kHardDragonStage;
    const int level = AppearLevel(hard ? m_foundRaid.GetBossLevelValue2() : m_foundRaid.GetBossLevelValue());
    Engine::PointerTo<UINode> layout = Action::OpenUIFile(
        hard ? "ux/mode_raid/ui_raid_appear_test.vyu" : "ux/mode_raid/ui_raid_appear.vyu", false);
    if (!layout) {
        return;
    }
    if (Engine::PointerTo<UINode> node = RaidChild(layout, "raid_boss_level_effect")) {
        // The cast gives null when the node has a different kind of view; the effect is then
        // skipped and the rest of the popup is still filled.
        Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(node->GetView().Get()));
        if (view) {
            Engine::PointerTo<SceneEffect> effect = Action::PlaySceneViewEffectById(
                view, kRaidLevelEffect, Engine::Vector3<float>(0, 0, 0), false, false, true, false, 1.0f);
            if (effect) {
                // The effect repeats once per level, so a level value of 12, which is level 3,
                // sets 3.
                effect->SetRepeatCount(static_cast<uint32_t>(level));
            }
        }
    }
    if (Engine::PointerTo<UINode> node = RaidChild(layout, "raid_boss_level")) {
        node->SetText(Engine::StringToU32String(std::to_string(level)));
    }
    if (Engine::PointerTo<UINode> node = RaidChild(layout, "raid_boss_name")) {
        node->SetText(RaidUIText(hard ? "raid_wakeup_boss_name" : "raid_boss_name"));
    }
    Engine::PointerTo<UINode> normal = RaidChild(layout, "img_normal_dragon");
    Engine::PointerTo<UINode> hardImage = RaidChild(layout, "img_hard_dragon");
    // Switched as a pair: if either image is missing, the other keeps the state the layout gave
    // it.
    if (normal && hardImage) {
        normal->SetFlag(UINode::kFlagHidden, hard);
        hardImage->SetFlag(UINode::kFlagHidden, !hard);
    }
}

// The code is stored first, so it is remembered even if the layout doesn't open.
void RaidModel::ShowRaidReward(int code) {
    m_lastRewardCode = code;
    Engine::PointerTo<UINode> layout = Action::OpenUIFileById(kRaidRewardLayout, false);
    if (!layout) {
        return;
    }
    int shown = 0;
    if (code >= 120 && code <= 124) {
        shown = code - 119;
    } else if (code >= 125 && code <= 129) {
        shown = code - 124;
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "txt_raid_reward_1_" + std::to_string(n);
        RaidSetHidden(RaidChild(layout, name.c_str()), n != shown);
    }
}

// Returns text keys, not texts. Codes without a case, such as 1, 14 and 15, get the general
// invalid-request key, so the result is never null.
const char* RaidModel::MoveErrorKey(int code) {
    switch (code) {
    case 2:
        return "move_raid_nak_account_level";
    case 3:
        return "move_raid_nak_reward";
    case 4:
        return "move_raid_nak_close";
    case 5:
        return "move_raid_nak_not_ruby";
    case 6:
        return "move_raid_nak_invalid_invalidDeck";
    case 7:
        return "move_raid_nak_invalid_stage_templateid";
    case 8:
        return "move_raid_nak_empty_deck";
    case 9:
        return "move_raid_nak_db_write_error";
    case 10:
        return "move_raid_nak_max_player";
    case 11:
        return "move_raid_nak_not_friend";
    case 12:
        return "move_raid_nak_max_player_2";
    case 13:
        return "move_raid_nak_max_player_3";
    case 16:
        return "raid_packet_nak_cant_connect";
    default:
        return "move_raid_nak_invalid_request";
    }
}

// Code 6 has no text: the layout keeps its own.
const char* RaidModel::ClearErrorKey(int code) {
    // Numbers mean different things in each error table: 5 here is the friend error, which has
    // code 11 when moving. Callers must allow for the null of code 6.
    switch (code) {
    case 2:
        return "clear_raid_not_raid";
    case 3:
        return "clear_raid_close_raid";
    case 4:
        return "clear_raid_point";
    case 5:
        return "move_raid_nak_not_friend";
    case 6:
        return nullptr;
    case 9:
        return "clear_raid_not_raid_01";
    default:
        return "clear_raid_invalid_request";
    }
}

// Shares the connection key with MoveErrorKey, but under code 8 instead of 16, so a code must go
// to the table of its own request.
const char* RaidModel::RewardErrorKey(int code) {
    switch (code) {
    case 1:
        return "raid_reward_nak_not_reward_state";
    case 8:
        return "raid_packet_nak_cant_connect";
    default:
        return "raid_reward_nak_invalid_request";
    }
}

void RaidModel::ShowMoveError(int code) {
    GameManager::GetInstance().ShowMessageBox(kRaidMessageBoxLayout, "System", MoveErrorKey(code));
}

void RaidModel::ShowRewardError(int code) {
    GameManager::GetInstance().ShowMessageBox(kRaidMessageBoxLayout, "System", RewardErrorKey(code));
}

// The layout opens for any code, and its text is replaced just when there is a key. If it didn't
// open, the child lookup comes back empty and nothing is written.
void RaidModel::ShowClearError(int code) {
    Engine::PointerTo<UINode> layout = Action::OpenUIFileById(kRaidClearErrorLayout, false);
    const char* key = ClearErrorKey(code);
    if (Engine::PointerTo<UINode> text = RaidChild(layout, "txt_raid_clear_error"); text && key != nullptr) {
        text->SetText(RaidUIText(key));
    }
}

void RaidModel::ShowRaidMail(int count, int kind) {
    Engine::PointerTo<UINode> layout = Action::OpenUIFileById(kRaidMailLayout, false);
    Engine::PointerTo<UINode> image = RaidChild(layout, "img_raid_mail_receive");
    Engine::PointerTo<UINode> text = RaidChild(layout, "txt_raid_mail_receive");
    if (!layout || !image || !text) {
        return;
    }
    // One row per mail kind: the key of the item's name, the cut file or null to keep the view's
    // present one, and the cut name within it.
    struct MailItem {
        const char* key;
        const char* cutFile;
        const char* cut;
    };
    static constexpr MailItem kMailItems[] = {
        {"dragon_horn", nullptr, "reward_9"},
        {"dragon_scales", nullptr, "reward_10"},
        {"dragon_potion", "ux/ux_icon_quest_reward_02.vyc", "reward_25"},
        {"dragon_scales", nullptr, "reward_12"},
        {"dragon_scales", nullptr, "reward_13"}};
    // Kind 1 is row 0. Kind 3 with count 2 reads row 2 and joins the texts of the button key and
    // "dragon_potion", then " 2", then the closing text. Another kind leaves the layout's content
    // alone, but the mail list is still requested.
    if (kind >= 1 && kind <= 5) {
        const MailItem& item = kMailItems[kind - 1];
        UINode::UIString line = RaidUIText("!button1_no");
        line += RaidUIText(item.key);
        line += Engine::StringToU32String(" " + std::to_string(count));
        line += RaidUIText("present_reward_text");
        text->SetText(line);
        if (UIView* view = image->GetView().Get()) {
            // The file goes in before the cut name, so the name is set with its own file in place.
            if (item.cutFile != nullptr) {
                view->SetCutFile(item.cutFile);
            }
            view->SetCutName(item.cut);
        }
    }

    // The mail list is asked again without the received mail. The page only goes down while above 1, so
    // the request never carries a page below 0.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPMailBox* mailBox = user != nullptr ? user->GetMailBox() : nullptr;
    if (mailBox == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t total = mailBox->GetTotalMailCount();
    // The manager counts pages from 1, the request from 0. With 101 mails and page 3 open, the 100
    // left after this one fill two pages exactly, so the page drops to 2 and the request carries
    // 1. At 51 or fewer, what remains fits on one page, and the other branch goes straight to the
    // first.
    if (total > kRaidMailPageSize + 1) {
        if ((total - 1) % kRaidMailPageSize == 0 && manager.GetMailPage() > 1) {
            manager.SetMailPage(manager.GetMailPage() - 1);
        }
        const int32_t page = manager.GetMailPage() - 1;
        GameNetClient::GetInstance().SendRequest2500(static_cast<uint32_t>(manager.GetMailTab()),
                                                     static_cast<uint32_t>(page < 0 ? 0 : page));
    } else {
        manager.SetMailPage(1);
        GameNetClient::GetInstance().SendRequest2500(static_cast<uint32_t>(manager.GetMailTab()), 0);
    }
}

// Fills the popup as a whole or not at all: one missing node of the seven, or an unknown item,
// returns before anything is written and before the chat notice is sent.
void RaidModel::ShowItemMadeResult(int kind, uint32_t itemTemplateId) {
    Engine::PointerTo<UINode> layout = Action::OpenUIFileById(kRaidItemMadeLayout, false);
    Engine::PointerTo<UINode> icon = RaidChild(layout, "img_item_icon");
    Engine::PointerTo<UINode> name = RaidChild(layout, "txt_item_name");
    Engine::PointerTo<UINode> main = RaidChild(layout, "txt_item_desc_type1");
    Engine::PointerTo<UINode> mainValue = RaidChild(layout, "txt_item_desc_type1_num");
    Engine::PointerTo<UINode> sub = RaidChild(layout, "txt_item_desc_type2");
    Engine::PointerTo<UINode> subValue = RaidChild(layout, "txt_item_desc_type2_num");
    if (!layout || !icon || !name || !main || !mainValue || !sub || !subValue) {
        return;
    }
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemTemplateId);
    if (item == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    // A view of another kind is skipped, and the texts are still filled.
    if (UIItemIcon* itemIcon = dynamic_cast<UIItemIcon*>(icon->GetView().Get())) {
        itemIcon->SetIcon(item->GetIconID());
        itemIcon->SetGrade(item->GetGrade());
    }
    main->SetText(manager.GetItemMainStatName(itemTemplateId));
    mainValue->SetText(manager.GetItemMainStatValueText(itemTemplateId, 0));
    sub->SetText(manager.GetItemSubStatName(itemTemplateId));
    subValue->SetText(manager.GetItemSubStatValueText(itemTemplateId));
    name->SetText(Engine::UTF8ToU32String(item->GetName()));
    // Hidden before the manager fills the description, so that whatever the fill does to this node
    // has the last word; the gem text below follows the same order.
    RaidSetHidden(RaidChild(layout, "txt_item_desc_accessory"), true);
    manager.FillAccessoryDescription(layout, item, 0);
    RaidSetHidden(RaidChild(layout, "txt_item_desc_gem"), true);
    manager.FillGemDescription(layout, item, itemTemplateId, 0);
    // Kind 2 sends notice 112. Kinds outside 1 to 5 show the popup without a notice.
    if (kind >= 1 && kind <= 5) {
        SendAcquisitionChatNotice(0, itemTemplateId, kRaidItemNoticeBase + static_cast<uint32_t>(kind), 0, 0);
    }
}

// The setting is converted as a whole number and then widened, so positions with fractions can't
// be set this way.
float RaidModel::GetHeroPointX() const {
    return static_cast<float>(RaidSetting("raid_hero_point_x"));
}

float RaidModel::GetHeroPointZ() const {
    return static_cast<float>(RaidSetting("raid_hero_point_z"));
}

int RaidModel::GetNpcSpawnAnimationTick() const {
    return RaidSetting("raid_npc_spawn_animation_tick");
}

// Unlike the raid countdown this isn't held at 0: with the end at 5000 seconds, 4990 gives 10 and
// 5003 gives -3, so callers must treat negative values as finished. The 0 for a missing user looks
// the same as a time just reached.
int RaidModel::GetItemMakingRemainSeconds() const {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return 0;
    }
    const int32_t now = static_cast<int32_t>(GCClientManager::GetInstance().GetTimeMs()) / 1000;
    return static_cast<int>(user->GetItemMakingEndTime() - static_cast<uint32_t>(now));
}

// Acts on whichever play is current and does nothing if the play, its scene or the camera is
// missing.
void RaidModel::ResetRaidCamera() {
    Engine::PointerTo<BaseGamePlay>& play = PlayModuleManager::GetInstance().GetCurrentPlay();
    if (!play) {
        return;
    }
    Engine::PointerTo<Scene> scene = play->GetScene();
    if (!scene) {
        return;
    }
    Engine::PointerTo<Engine::Camera>& camera = scene->GetCamera();
    if (!camera) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    camera->SetPosition(Engine::Vector3<float>(-3.0f, 0.0f, 1.0f));
    // The view covers twice the world screen in both directions; the height follows the present
    // view aspect, so it is worked out on each call.
    camera->SetOrthographicParams(2.0f * GameManager::GetWorldScreenWidth(),
                                  2.0f * GameManager::GetWorldScreenHeight(manager.GetViewAspect()), 1.0f,
                                  1000.0f);
    camera->SetCustomCamera(true);
    camera->SetCustomZoom(2.0f);
}

// The caller keeps startMs between calls and begins with 0, which means not started. With a gap of
// 500, a call at 2.0 s stores 2000, one at 2.5 s is still too early because exactly the gap isn't
// enough, and one at 2.75 s returns true. The time must not be negative and must fit 32 bits as
// milliseconds, about 49 days.
bool RaidModel::GateWaitOver(uint32_t& startMs, double time, uint32_t gapMs) {
    const auto nowMs = static_cast<uint32_t>(time * 1000.0);
    // A clock at 0 cancels a wait in progress, so a start left from an earlier run isn't compared
    // with a restarted clock.
    if (nowMs == 0) {
        startMs = 0;
    } else if (startMs == 0) {
        startMs = nowMs;
    }
    if (startMs + gapMs < nowMs) {
        // Rearms the gate: true is returned once, and the next call starts a new wait.
        startMs = 0;
        return true;
    }
    return false;
}

} // namespace Game
