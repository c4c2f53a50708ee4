// The tab fills of the friend list: each rebuilds the rows from the game's friend data in the tab's order,
// reusing the rows of the previous fill in order, and writes the tab's counter.
#include "Game/social/UIFriendScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace Game {

namespace {

using FriendRowText = std::basic_string<unsigned int>;
using FriendNodeRef = Engine::PointerTo<UINode>;

// UI file opened instead of a fill when tab 1 or 2 has no platform user ID to work with.
constexpr uint32_t kFriendNoPlatformUserUIId = 33;
// Shown as the limit in the counters of tabs 4 and 5. It does not cut the number of rows.
constexpr int kFriendRequestLimit = 30;
// Limit shown on tab 3 below VIP grade 6 or without a local user. From grade 6 on, the VIP benefit
// table supplies the number.
constexpr int kFriendGameLimit = 50;
constexpr int kFriendLimitVipGrade = 6;
constexpr uint32_t kFriendLimitBenefit = 5;
// Colour factor 0.75 of a turned-off invite button.
constexpr float kFriendInviteOffDarkness = 0.25f;

// One invite reward: the friend count it needs, its button and the mark shown once it has been
// received.
struct FriendMilestone {
    int threshold;
    const char* button;
    const char* mark;
};
// The position in this table is also the index into the player's invite reward flags, so the order
// must match those flags and a new entry needs a flag of its own.
constexpr FriendMilestone kFriendMilestones[] = {{10, "btn_friend_10", "10_reward_complete"},
                                                 {20, "btn_friend_20", "20_reward_complete"},
                                                 {40, "btn_friend_40", "40_reward_complete"},
                                                 {60, "btn_friend_60", "60_reward_complete"},
                                                 {80, "btn_friend_80", "80_reward_complete"}};
// GetCellName maps columns 0 to 3 onto these names and has the count 4 written out, so both change
// together.
constexpr const char* kFriendInviteSlots[] = {"user_1", "user_2", "user_3", "user_4"};

FriendNodeRef FriendFind(const FriendNodeRef& root, const char* name) {
    // A null root gives a null result. With setters that ignore null nodes, a layout may leave out
    // a node and just that part of the row is skipped.
    return root ? root->FindNode(name, false) : FriendNodeRef();
}

FriendRowText FriendU32(std::string_view utf8) {
    return Engine::UTF8ToU32String(std::string(utf8));
}

void FriendShow(const FriendNodeRef& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void FriendSetText(const FriendNodeRef& node, const FriendRowText& text) {
    if (node) {
        node->SetText(text);
    }
}

void FriendSetNumber(const FriendNodeRef& node, int value) {
    FriendSetText(node, Engine::IntToU32String(value, 0));
}

void FriendSetActionText(const FriendNodeRef& node, const FriendRowText& text) {
    if (node) {
        // The text is stored escaped. A reader has to unescape it first, as SendNextAutoFame does
        // to get the account key back.
        node->SetActionText(TriggerText::EscapeActionName(text));
    }
}

UITextbox* FriendTextbox(const FriendNodeRef& node) {
    // Null for a missing node, a node without a view and a view that is not a text box, so callers
    // test a single result.
    return node ? dynamic_cast<UITextbox*>(node->GetView().Get()) : nullptr;
}

float FriendTextWidth(const FriendNodeRef& node) {
    UITextbox* box = FriendTextbox(node);
    // Without a text box the width is 0, and the text placed after this node starts at the node's
    // own left edge.
    return box != nullptr ? box->GetTextWidth() : 0.0f;
}

void FriendMoveX(const FriendNodeRef& node, float x) {
    // Works on a copy of the rectangle, so the other fields keep their values. The node is not
    // checked here and must not be null.
    Engine::Rectangle<float, true> rect = node->GetRect();
    rect.x = x;
    node->SetRect(rect);
}

// The button state a row fill turns on or off: action, colour and press dimming together.
void FriendSetButtonOn(const FriendNodeRef& node, bool on, bool darken) {
    // The node must not be null. Both directions are written because a reused row may still carry
    // the opposite state from its previous friend.
    node->SetFlag(UINode::kFlagActionSuppressed, !on);
    // The invite button also changes colour. The fame button passes false, since it is hidden
    // while it is off, and keeps its darkness.
    if (darken) {
        node->SetDarkness(on ? 0.0f : kFriendInviteOffDarkness);
    }
    if (auto* button = dynamic_cast<UIButton*>(node->GetView().Get())) {
        button->SetPressEffect(on);
    }
}

// Name groups of the nickname order: other characters first, then letters, then digits.
FriendRowText FriendSortPrefix(const FriendRowText& name) {
    // An empty name gets character 0 and lands in the first group. "Bob" sorts as "01Bob" and
    // "7up" as "027up". Within a group the order goes by character code, so "Zed" comes before
    // "amy".
    const unsigned int c = name.empty() ? 0u : name[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        return Engine::StringToU32String("01");
    }
    if (c >= '0' && c <= '9') {
        return Engine::StringToU32String("02");
    }
    return Engine::StringToU32String("00");
}

// The first `keep` characters and "......" when the text is longer than `limit` characters.
FriendRowText FriendCut(const FriendRowText& text, size_t limit, size_t keep) {
    // With limit 8 and keep 5, "Alexander" has nine characters and becomes "Alexa......", while a
    // name of eight stays whole.
    if (text.size() <= limit) {
        return text;
    }
    return text.substr(0, keep) + Engine::StringToU32String("......");
}

std::string FriendAccountKey(const GCPacketDataFriend& record) {
    // The ID may be followed by zero bytes, so it ends at the first one. When there is none, find
    // returns npos and the whole view is used. The platform is added to form the key that the row
    // buttons carry.
    const std::string_view id = record.GetUserID();
    return QuenmarID::ToString(id.substr(0, id.find('\0')), static_cast<uint8_t>(record.GetPlatform()));
}

// The hero icon's nodes found again, then the hero's icon and the ranking edge of its points; a missing
// template keeps the icon the row had.
bool FriendSetHeroIcon(const FriendNodeRef& node, uint32_t heroTemplateId, int32_t points, bool edgeWithout) {
    // True means that the node holds a hero icon view, even when the template was not found.
    auto* icon = node ? dynamic_cast<UIHeroIcon*>(node->GetView().Get()) : nullptr;
    if (icon == nullptr) {
        return false;
    }
    // A row may be a fresh copy or a reused one, so the icon looks up its child nodes before
    // anything is set on them.
    icon->OnUINodeLoaded();
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroTemplateId);
    if (hero != nullptr) {
        icon->SetIcon(hero->GetIconID());
    }
    // edgeWithout decides what a missing template does to the edge: the request lists still set it
    // from the points, while FillFriendRow leaves both icon and edge alone.
    if (hero != nullptr || edgeWithout) {
        icon->SetRankingEdge(points);
    }
    return true;
}

// The count and the texts after it, side by side from the count's left edge.
void FriendPlaceCounter(const FriendNodeRef& count, const FriendNodeRef& t1, const FriendNodeRef& t2,
                        int rows, int limit) {
    // All three nodes must exist. The numbers go in first because the positions depend on the text
    // widths, and t1 moves before t2 because t2 is measured from it. With the count at x 10 and
    // widths 4 and 2, t1 goes to 14 and t2 to 16.
    FriendSetNumber(count, rows);
    FriendSetNumber(t2, limit);
    FriendMoveX(t1, count->GetRect().x + FriendTextWidth(count));
    FriendMoveX(t2, t1->GetRect().x + FriendTextWidth(t1));
}

} // namespace

// Constructing one already empties the list, so a fill makes it once, after its early returns, and
// then calls Next for each entry in display order. Old rows that are not needed stay in the
// builder, detached from the node, and are released with it.
class UIFriendScrollView::RowBuilder {
public:
    explicit RowBuilder(UIFriendScrollView& view) : m_view(view), m_node(view.GetOwner()) {
        if (UINode* node = m_node.Get()) {
            node->RemoveAllChildren();
        }
        // The swap leaves the view with the empty list and the builder with the old rows. The head
        // index has to be read after it.
        m_spare.Swap(view.m_items);
        m_spareIndex = m_spare.head;
    }

    // The next row: an old one while any is left, else a copy of the row layout; null without either.
    FriendNodeRef Next() {
        UINode* node = m_node.Get();
        if (node == nullptr) {
            return {};
        }
        FriendNodeRef row;
        // With three old rows and five entries, the first three calls reuse and the last two copy.
        // A reused row still has the texts and flags of its previous friend, so the fill must
        // write each state it cares about.
        if (m_spareIndex != 0) {
            row = m_spare.Item(m_spareIndex);
            m_spareIndex = m_spare.Next(m_spareIndex);
        } else if (const UIFileReference* layout = m_view.m_itemTemplate.Get();
                   layout != nullptr && layout->GetRootNode()) {
            row = layout->GetRootNode().Copy();
        }
        if (!row) {
            return {};
        }
        // The child index goes into the item list together with the row, so the list and the
        // node's children grow in the same order.
        const int childIndex = node->AddChild(row, false);
        m_view.m_items.InsertTail(Engine::IndexTo<UINode>(row, childIndex));
        return row;
    }

private:
    // A reference, so the builder must not outlive the view. The fills keep it as a local
    // variable.
    UIFriendScrollView& m_view;
    FriendNodeRef m_node;
    ItemList m_spare;
    // Index of the next old row to hand out; 0 when none is left.
    int m_spareIndex = 0;
};

void UIFriendScrollView::AddPlatformFriendEntry(GCPacketDataFriend* record, int mode,
                                                const OndriUserData& messenger, TextMap& textMap,
                                                NumberMap& numberMap) {
    // A null record counts as state -1 and is turned away with the other states, so the code below
    // may use the record unchecked.
    const int32_t state = record != nullptr ? record->GetRelationState() : -1;
    if (state != 0 && state != 2) {
        return;
    }
    const eOndriDataTemp entry{messenger.nickname, messenger.profileImageUrl, record};
    if (mode == 1 || mode == 2) {
        const int32_t value = mode == 1 ? record->GetLastConnection() : record->GetFightingPower();
        // The map runs in ascending order, so negated values put the largest first: powers 300 and
        // 900 become -300 and -900, and 900 leads. Equal values keep the order in which they were
        // added.
        numberMap.emplace(sortDescending != 0 ? -value : value, entry);
    } else if (mode == 0) {
        const FriendRowText name = Engine::UTF8ToU32String(messenger.nickname);
        char minutes[16];
        // Zero padding makes text order agree with number order for values that are not negative.
        // A last connection of -15 gives "00000015", so "Bob" gets the key "01Bob00000015". The
        // longest 32-bit value takes 11 characters and fits the buffer. sortDescending plays no
        // part in this mode.
        std::snprintf(minutes, sizeof minutes, "%08d", -record->GetLastConnection());
        textMap.emplace(FriendSortPrefix(name) + name + Engine::StringToU32String(minutes), entry);
    }
}

void UIFriendScrollView::FillPlatformFriendTab(int mode) {
    GameManager& manager = GameManager::GetInstance();
    // Returns before the builder exists, so the rows already in the list stay as they are.
    if (tab == 1 && !manager.HasPlatformUserID()) {
        Action::OpenUIFileById(kFriendNoPlatformUserUIId, false);
        return;
    }
    TextMap textMap;
    NumberMap numberMap;
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    for (const OndriUserData& messenger : manager.GetQuenmarFriends()) {
        const std::string id = Engine::UTF8ToNarrowString(messenger.userId);
        // The same user ID can have a record on each platform, so one messenger friend may produce
        // two rows.
        for (const char platform : {char{1}, char{0}}) {
            if (GCPacketDataFriend* record = store.Find(id.c_str(), platform)) {
                AddPlatformFriendEntry(record, mode, messenger, textMap, numberMap);
            }
        }
    }
    // From here the list is empty. A mode other than 0, 1 or 2 has filled neither map and leaves
    // it that way, with a count of 0.
    RowBuilder rows(*this);
    int count = 0;
    auto fill = [&](const eOndriDataTemp& entry) {
        if (const FriendNodeRef row = rows.Next()) {
            FillFriendRow(entry, row);
            // Counts the rows placed, not the entries found: without a row layout and old rows it
            // stays at 0.
            ++count;
        }
    };
    if (mode == 1 || mode == 2) {
        for (const auto& [key, entry] : numberMap) {
            fill(entry);
        }
    } else if (mode == 0) {
        for (const auto& [key, entry] : textMap) {
            fill(entry);
        }
    }
    const UINode* node = GetOwner().Get();
    const FriendNodeRef parent = node != nullptr ? FriendNodeRef(node->GetParent()) : FriendNodeRef();
    const FriendNodeRef userCount = FriendFind(parent, "user_count");
    const FriendNodeRef t1 = FriendFind(parent, "textbox_friend_t1");
    // "textbox_friend" is not changed, but its absence leaves the whole counter untouched.
    if (userCount && FriendFind(parent, "textbox_friend") && t1) {
        FriendSetNumber(userCount, count);
        if (UITextbox* box = FriendTextbox(userCount)) {
            // The width read below has to belong to the number just set, so the text is laid out
            // first.
            box->LayoutText();
        }
        FriendMoveX(t1, userCount->GetRect().x + 0.05f + FriendTextWidth(userCount));
    }
}

const char* UIFriendScrollView::GetCellName(int column) const {
    // A column outside 0 to 3 has no cell name and gives null.
    return column >= 0 && column < 4 ? kFriendInviteSlots[column] : nullptr;
}

void UIFriendScrollView::FillCell(const Engine::PointerTo<UINode>& cell, int entry) {
    const Engine::ArrayOf<OndriUserData>& friends = GameManager::GetInstance().GetOndriFriends();
    // An index outside the friend array leaves the cell as it was. The sign is tested before the
    // cast to unsigned.
    if (entry < 0 || static_cast<uint32_t>(entry) >= friends.count) {
        return;
    }
    const OndriUserData& e = friends[static_cast<uint32_t>(entry)];
    FriendSetText(FriendFind(cell, "ondri_nickname"), Engine::UTF8ToU32String(e.nickname));
    if (const FriendNodeRef invite = FriendFind(cell, "ondri_invite")) {
        // The plain user ID goes in here, not the account key with its platform that FillFriendRow
        // writes to a node of the same name.
        FriendSetActionText(invite, Engine::UTF8ToU32String(e.userId));
        // A reused row of a friend who blocked invites earlier is turned on again for one who may be asked.
        FriendSetButtonOn(invite, e.messageBlocked == "false", true);
    }
    if (const FriendNodeRef picture = FriendFind(cell, "ondri_profile_icon")) {
        if (auto* icon = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get())) {
            icon->SetImageURL(e.profileImageUrl.c_str(), e.userId.c_str());
        }
    }
}

void UIFriendScrollView::FillInviteTab() {
    GameManager& manager = GameManager::GetInstance();
    if (!manager.HasPlatformUserID()) {
        Action::OpenUIFileById(kFriendNoPlatformUserUIId, false);
        return;
    }
    // Taken again from usersPerRow at each fill, before BuildRows, so a change to that field takes
    // effect on the next refresh.
    columns = usersPerRow;
    const int n = static_cast<int>(manager.GetOndriFriends().count);
    BuildRows(n);
    if (n > 0) {
        FillInviteMilestones();
    }
}

void UIFriendScrollView::FillInviteMilestones() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const UINode* node = GetOwner().Get();
    // Without the player's record the received rewards are unknown: the milestones stay as they are.
    if (user == nullptr || node == nullptr) {
        return;
    }
    const FriendNodeRef parent(node->GetParent());
    const int count = GameManager::GetInstance().CountPlatformFriendsInGame();
    // One flag per milestone, indexed like the table; the loop reads five of them.
    const uint8_t* flags = user->GetInviteRewardFlags();
    for (size_t i = 0; i < std::size(kFriendMilestones); ++i) {
        const FriendMilestone& milestone = kFriendMilestones[i];
        const FriendNodeRef button = FriendFind(parent, milestone.button);
        // With 25 friends, milestones 10 and 20 are reached and the buttons of 40, 60 and 80 are
        // disabled. If the flag of 10 is set, its mark shows and its button is left alone; if the
        // flag of 20 is 0, its button is enabled.
        if (count < milestone.threshold) {
            if (button) {
                button->SetFlag(UINode::kFlagDisabled, true);
            }
        } else if (flags[i] == 0) {
            if (button) {
                button->SetFlag(UINode::kFlagDisabled, false);
            }
        } else {
            FriendShow(FriendFind(parent, milestone.mark), true);
        }
    }
}

void UIFriendScrollView::FillGameFriendTab(int relationState, int mode) {
    GameManager& manager = GameManager::GetInstance();
    if (tab == 3) {
        // Filling the game-friend tab counts as having seen the new friends, so their notice is
        // hidden.
        FriendShow(manager.FindUINode("game_friend_new"), false);
    }
    TextMap textMap;
    NumberMap numberMap;
    // The records are taken by non-const reference because FillFriendRow clears the new mark in
    // the store's own record.
    for (auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        if (record.GetRelationState() != relationState) {
            continue;
        }
        // The messenger name and picture stay empty, as FillFriendRow reads them on tab 1 only.
        // The pointer leads into the store's map, so an entry must not be removed during the fill.
        const eOndriDataTemp entry{std::string(), std::string(), &record};
        if (mode == 1 || mode == 2) {
            const int32_t value = mode == 1 ? record.GetLastConnection() : record.GetFightingPower();
            numberMap.emplace(sortDescending != 0 ? -value : value, entry);
        } else if (mode == 0) {
            const FriendRowText name = FriendU32(record.GetNickname());
            // Unlike tab 1, the key has no connection time, so friends with equal nicknames keep
            // the order of the store's map.
            textMap.emplace(FriendSortPrefix(name) + name, entry);
        }
    }
    int limit = 0;
    if (tab == 4) {
        limit = kFriendRequestLimit;
    } else if (tab == 3) {
        const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        // The null test comes first, so the grade is read from an existing user. Grade 5 gives 50,
        // and grade 6 asks the benefit table for that grade. The result is for display and does
        // not shorten the list.
        limit =
            user == nullptr || user->GetVipGrade() < kFriendLimitVipGrade
                ? kFriendGameLimit
                : GPMDBManager::GetInstance().GetVipBenefitValue(kFriendLimitBenefit, user->GetVipGrade());
    }
    RowBuilder rows(*this);
    int count = 0;
    auto fill = [&](const eOndriDataTemp& entry) {
        if (const FriendNodeRef row = rows.Next()) {
            FillFriendRow(entry, row);
            ++count;
        }
    };
    if (mode == 1 || mode == 2) {
        for (const auto& [key, entry] : numberMap) {
            fill(entry);
        }
    } else if (mode == 0) {
        for (const auto& [key, entry] : textMap) {
            fill(entry);
        }
    }
    const FriendNodeRef userCount = manager.FindUINode("user_count");
    const FriendNodeRef t1 = manager.FindUINode("textbox_friend_t1");
    const FriendNodeRef t2 = manager.FindUINode("textbox_friend_t2");
    // Tab 3 also requires "textbox_friend" to exist, while tab 4 does without it.
    // FriendPlaceCounter needs its three nodes, so they are tested here.
    if ((tab == 3 || tab == 4) && userCount && t1 && t2 &&
        (tab == 4 || manager.FindUINode("textbox_friend"))) {
        FriendPlaceCounter(userCount, t1, t2, count, tab == 4 ? kFriendRequestLimit : limit);
    }
    Action::UpdateUIViewContents(false);
}

void UIFriendScrollView::FillSentRequestTab() {
    FillRequestListTab(true);
}

void UIFriendScrollView::FillFindTab() {
    FillRequestListTab(false);
}

void UIFriendScrollView::FillRequestListTab(bool sentRequests) {
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    // Kinds 4 and 5 are the same list kinds OnUINodeLoaded requests for tabs 5 and 6. Before an
    // answer has filled them, the list comes out empty.
    const std::map<std::string, GPPacketDataFriend>& source =
        sentRequests ? store.GetKind4Entries() : store.GetKind5Entries();
    RowBuilder rows(*this);
    // One row per nickname: the first entry of a name in the list's order.
    std::map<FriendRowText, GCPacketDataFriend> byName;
    for (const auto& [key, entry] : source) {
        const FriendRowText name = FriendU32(entry.GetNickname());
        GCPacketDataFriend record;
        record.SetData(&entry);
        // emplace does not replace an existing key, which is what keeps the first entry of a name.
        // The prefix gives the same name groups as the other tabs.
        byName.emplace(FriendSortPrefix(name) + name, record);
    }
    GameManager& manager = GameManager::GetInstance();
    int count = 0;
    for (const auto& [key, shown] : byName) {
        const GCPacketDataFriend* record = &shown;
        const FriendNodeRef row = rows.Next();
        if (!row) {
            // If one row cannot be made, the next cannot either, so the loop ends and the count
            // covers the rows really placed.
            break;
        }
        ++count;
        const FriendRowText nickname = FriendU32(record->GetNickname());
        const FriendRowText account = Engine::UTF8ToU32String(FriendAccountKey(*record));
        FriendSetText(FriendFind(row, "game_nickname"), nickname);
        // The edge is set from the points even when the hero's template is unknown, so a reused
        // row does not keep the edge of its previous user.
        FriendSetHeroIcon(FriendFind(row, "hero_icon"), record->GetHeroTemplateID(), record->GetArenaPoints(),
                          true);
        FriendSetText(FriendFind(row, "last_connection_time"),
                      manager.MakeLastTimeText(-record->GetLastConnection(), true, 1));
        FriendSetActionText(FriendFind(row, "friend_game_visit"), nickname);
        // The two lists differ in their action button, and both buttons carry the account key. The
        // visit button above goes by nickname instead.
        FriendSetActionText(FriendFind(row, sentRequests ? "friend_game_request_cancel" : "friend_add"),
                            account);
    }
    // The counter belongs to the sent requests; the find list leaves those nodes alone.
    if (!sentRequests) {
        return;
    }
    const FriendNodeRef userCount = manager.FindUINode("user_count");
    const FriendNodeRef t1 = manager.FindUINode("textbox_friend_t1");
    const FriendNodeRef t2 = manager.FindUINode("textbox_friend_t2");
    if (userCount && t1 && t2) {
        FriendPlaceCounter(userCount, t1, t2, count, kFriendRequestLimit);
    }
}

void UIFriendScrollView::FillFriendRow(const eOndriDataTemp& entry, const Engine::PointerTo<UINode>& row) {
    GCPacketDataFriend* record = entry.record;
    // Fills a row for tabs 1, 3 and 4. Their fills store non-null records, so this return protects
    // other callers and leaves the row unchanged.
    if (record == nullptr || !row) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
    const FriendRowText id = Engine::UTF8ToU32String(FriendAccountKey(*record));
    const FriendRowText nickname = FriendU32(record->GetNickname());

    if (const FriendNodeRef mark = FriendFind(row, "ondri_friend_list_new")) {
        // The new mark shows on one fill only.
        FriendShow(mark, record->GetNewMark() != 0);
        // Cleared inside the block, so a row layout without the mark node does not use up the
        // record's new mark.
        record->SetNewMark(0);
    }
    FriendSetText(FriendFind(row, "game_nickname"), nickname);
    if (const FriendNodeRef fame = FriendFind(row, "ondri_fame_on")) {
        // At 0 or less the button shows and the time is hidden; at 35 it is the other way round.
        // FindFameSendableRow relies on this hidden flag, and SendNextAutoFame reads the key from
        // the action text.
        const int32_t minutes = record->GetFameCooldownRemaining(now);
        FriendSetActionText(fame, id);
        FriendSetButtonOn(fame, minutes <= 0, false);
        FriendShow(fame, minutes <= 0);
        if (const FriendNodeRef time = FriendFind(row, "ondri_fame_time")) {
            time->SetText(manager.MakeLastTimeText(minutes, false, 1));
            FriendShow(time, minutes >= 1);
        }
    }
    // A layout may have just some of these buttons, and the missing ones are skipped. These
    // actions need the exact account, so they get the key with its platform, while the two below
    // get the nickname.
    for (const char* name :
         {"ondri_invite", "frined_game_accept", "friend_game_delete", "friend_game_cancel"}) {
        FriendSetActionText(FriendFind(row, name), id);
    }
    for (const char* name : {"friend_game_visit", "friend_game_battle"}) {
        FriendSetActionText(FriendFind(row, name), nickname);
    }
    // The stored last connection is passed with its sign turned, as in the request lists. Relation
    // state 3, the one tab 4 lists, passes 1 as the last argument, and other states pass 10.
    FriendSetText(FriendFind(row, "last_connection_time"),
                  manager.MakeLastTimeText(-record->GetLastConnection(), true,
                                           record->GetRelationState() == 3 ? 1 : 10));
    FriendSetNumber(FriendFind(row, "friend_hero_fighting_power"), record->GetFightingPower());
    // Four nodes receive the same grade number; which of them can be seen is not decided here.
    for (const char* name : {"friend_vip_grade_txt_0", "friend_vip_grade_txt_1", "friend_vip_grade_txt_2",
                             "friend_vip_grade_txt_3"}) {
        FriendSetNumber(FriendFind(row, name), record->GetVipGrade());
    }
    const bool review = manager.IsAlternateServerMode();
    // The kind is compared as a whole value, so at most one of the two images shows. In alternate
    // server mode both are hidden.
    FriendShow(FriendFind(row, "img_pelta_vip"), record->GetPlatformVipKind() == 1 && !review);
    FriendShow(FriendFind(row, "img_pelta_svip"), record->GetPlatformVipKind() == 16 && !review);
    // Stays false on the other tabs and when the row has no picture node, which makes the hero
    // icon show at the end.
    bool pictureShown = false;
    if (tab == 1) {
        if (manager.IsFriendInviteHidden()) {
            FriendShow(FriendFind(row, "ondri_ios_check"), false);
        }
        // The messenger name is followed by the game nickname in brackets, each cut on its own:
        // "Alexander" and "Knight" give "Alexa...... (Knight)", as six characters still fit the
        // second limit.
        FriendSetText(FriendFind(row, "ondri_nickname"),
                      FriendCut(Engine::UTF8ToU32String(entry.nickname), 8, 5) +
                          Engine::StringToU32String(" (") + FriendCut(nickname, 6, 4) +
                          Engine::StringToU32String(")"));
        if (const FriendNodeRef picture = FriendFind(row, "ondri_profile_icon")) {
            // Bit 0 of the messenger flags decides; other bits are ignored. The node is shown or
            // hidden in both cases because the row may be a reused one.
            pictureShown = (record->GetMessengerFlags() & 1u) != 0;
            FriendShow(picture, pictureShown);
            if (pictureShown) {
                if (auto* icon = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get())) {
                    // The ID ends at its first zero byte, as in FriendAccountKey, but goes to the
                    // icon without the platform.
                    const std::string account(record->GetUserID().substr(0, record->GetUserID().find('\0')));
                    icon->SetImageURL(entry.profileImageUrl.c_str(), account.c_str());
                }
            }
        }
    }
    if (const FriendNodeRef hero = FriendFind(row, "hero_icon")) {
        // With false, an unknown hero template leaves both the icon and the edge as the row had
        // them.
        FriendSetHeroIcon(hero, record->GetHeroTemplateID(), record->GetArenaPoints(), false);
        // The hero stands in for a missing messenger picture only.
        FriendShow(hero, !(tab == 1 && pictureShown));
    }
}

} // namespace Game
