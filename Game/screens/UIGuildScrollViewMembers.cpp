// The guild lists of members: the own guild's list and its management with the applicants, a visited
// guild's members and the siege list.
#include "Game/screens/UIGuildScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <limits>
#include <map>
#include <string>

namespace Game {

namespace {
namespace GuildMemberRows {

using Text = std::basic_string<unsigned int>;
using NodeRef = Engine::PointerTo<UINode>;
using SortMap = std::map<std::string, const GCPacketDataGuildMember*>;

constexpr int8_t kStateMember = 1;
constexpr int8_t kStateApplicant = 2;
constexpr float kOwnButtonDarkness = 0.5f;
constexpr float kAbsentDarkness = 0.8f;

struct Player {
    std::string name;
};

Player LocalPlayer() {
    Player player;
    player.name = GetMyNickname();
    return player;
}

NodeRef Find(UINode& row, const char* name) {
    return row.FindNode(name, false);
}

void SetShown(const NodeRef& node, bool shown) {
    // Optional parts of a layout may be missing, so a null node is accepted and skipped.
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

// A button of the own row is inert and dimmed; others run their action.
void SetUsable(const NodeRef& node, bool usable) {
    // The node is used without a null test, so callers must pass one they have found.
    node->SetFlag(UINode::kFlagDisabled, !usable);
    node->SetFlag(UINode::kFlagActionSuppressed, !usable);
    node->SetDarkness(usable ? 0.0f : kOwnButtonDarkness);
}

// The own row shows the player's representative hero in its costume; others the template's icon, left as it
// was when the master data lacks the template.
void FillHeroIcon(UINode* iconNode, const GCPacketDataGuildMember& member, bool own) {
    // Both a null node and a view of another type end in a null icon, and the row is then left
    // alone.
    UIHeroIcon* icon = iconNode != nullptr ? dynamic_cast<UIHeroIcon*>(iconNode->GetView().Get()) : nullptr;
    if (icon == nullptr) {
        return;
    }
    if (own) {
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        icon->SetCostumeHeroIcon(user != nullptr ? user->GetRepresentativeHero() : nullptr);
        return;
    }
    if (const GPMDBHeroTemplateS* hero =
            GPMDBManager::GetInstance().FindHeroTemplate(member.GetHeroTemplateId())) {
        icon->SetIcon(hero->GetIconID());
    }
}

// Shows the master mark on the master's row; the answer is the width the name moves right by.
float FillMasterMark(UINode& row, bool master, bool hideOthers) {
    NodeRef mark = Find(row, "guild_master_mark");
    if (!mark) {
        return 0;
    }
    // With hideOthers false, rows of other members keep the mark as the layout has it, which suits
    // new copies. Reused rows need true, because the mark may still be showing from the master's
    // earlier row.
    if (hideOthers || master) {
        mark->SetFlag(UINode::kFlagHidden, !master);
    }
    return master ? mark->GetRect().width : 0.0f;
}

// A member's name reaches the row's buttons escaped, so that no character of it reads as a command of its
// own; the buttons' readers unescape it.
void ShowMasterButton(const NodeRef& button, const Text& name) {
    if (button) {
        button->SetFlag(UINode::kFlagHidden, false);
        button->SetActionText(TriggerText::EscapeActionName(name));
    }
}

// The master mark beside the name, and the name moved right by the mark's width when shown.
void FillMarkedName(UINode& row, const Text& name32, bool master) {
    const float shift = FillMasterMark(row, master, false);
    if (NodeRef name = Find(row, "guild_member_name")) {
        name->SetText(name32);
        Engine::Rectangle<float, true> rect = name->GetRect();
        // The shift is added to the current position, so this must run once on a newly copied row;
        // a second run on the master's row would move the name again. FillMembers, which reuses
        // rows, computes the position from the mask instead.
        rect.x += shift;
        name->SetRect(rect);
    }
}

void SetNumber(UINode& row, const char* name, int value) {
    if (NodeRef node = Find(row, name)) {
        node->SetText(Engine::IntToU32String(value, 0));
    }
}

void SetCounter(const char* name, int value) {
    if (NodeRef node = GameManager::GetInstance().FindUINode(name)) {
        node->SetText(Engine::IntToU32String(value, 0));
    }
}

// The minutes since the last connection; the lowest value saturates instead of overflowing its negation.
int MinutesSinceConnection(const GCPacketDataGuildMember& member) {
    // The value counts backwards from now, so -90 means 90 minutes ago.
    const int32_t last = member.GetLastConnection();
    return last == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -last;
}

// Goes between the group prefix and the name in the sort key, so it orders members within a group
// only. With option 1, Ann who attended gets 03_1_Ann and Abe who did not gets 03_2_Abe, which
// puts Ann first. Other options add nothing and leave the order to the name.
std::string ArrangeSuffix(int option, const GCPacketDataGuildMember& member) {
    switch (option) {
    case 0:
        return "_" + Engine::IntToString(MinutesSinceConnection(member), 8);
    case 1:
        return member.IsAttendedToday() ? "_1_" : "_2_";
    default:
        return std::string();
    }
}

} // namespace GuildMemberRows
} // namespace

// Serves both the plain member list and the management list, which adds applicants and the
// master's buttons. Unlike the visited and siege lists, it puts the rows of the last fill back to
// use, so whatever depends on the member has to be set in both directions.
void UIGuildScrollView::FillMembers(int kind) {
    using namespace GuildMemberRows;
    UINode* node = GetOwner().Get();
    if (node == nullptr || !HasRowLayout()) {
        return;
    }
    node->RemoveAllChildren();
    // The copy is taken before m_items is reset; the loop below draws its reusable rows from it.
    ItemList earlier(m_items);
    m_items.ResetIntern();

    GameManager& manager = GameManager::GetInstance();
    Scene* scene = manager.GetScene().Get();
    manager.GetGuildUI().FillGuildInfo(scene != nullptr ? scene->GetUIRoot() : NodeRef(), false);

    const Player player = LocalPlayer();
    GCGuildData& data = GCGuildData::GetInstance();
    const GPPacketDataGuild& guild = data.GetMyGuild();
    const std::string master(guild.GetMasterName());
    SortMap order;
    for (const auto& [name, member] : data.GetMyMembers()) {
        const std::string memberName(member.GetName());
        std::string key;
        if (kind == kModeMemberRequest) {
            // In the management list applicants come first, then the master, then the rest, and
            // the own row gets no special place.
            key = member.GetState() == kStateApplicant ? "01" : memberName == master ? "02" : "03";
            key += ArrangeSuffix(arrangeOption, member);
        } else {
            // In the plain list the own row leads. A player who is the master gets 01, and no row
            // then has 02.
            key = memberName == player.name ? "01" : memberName == master ? "02" : "03";
        }
        // The prefix decides before the name does, and the map iterates in key order. On an equal
        // key, emplace keeps the first record and drops the later one.
        order.emplace(key + memberName, &member);
    }

    const bool isMaster = manager.GetGuildUI().IsMaster();
    int members = 0;
    int attended = 0;
    int reuse = earlier.head;
    for (const auto& [key, record] : order) {
        const GCPacketDataGuildMember& member = *record;
        const int state = member.GetState();
        // Applicants are sorted in either mode but get a row only in the management list.
        const bool listed = state == kStateMember || (kind == kModeMemberRequest && state == kStateApplicant);
        if (!listed) {
            continue;
        }
        if (state == kStateMember) {
            // Counted before a row is obtained, so the total covers the full members even if a row
            // copy fails; applicants are left out.
            ++members;
        }
        NodeRef row;
        // Old rows are handed out in list order until index 0 ends them, and only then is the
        // layout copied. A row may thus have shown a different member before.
        if (reuse != 0) {
            row = earlier.Item(reuse);
            reuse = earlier.Next(reuse);
        } else {
            row = CopyRowLayout(false);
        }
        if (!row) {
            continue;
        }
        AppendRow(row);

        const std::string memberName(member.GetName());
        const bool own = memberName == player.name;
        const bool isRowMaster = memberName == master;
        const bool applicant = state == kStateApplicant;
        const Text name32 = Engine::UTF8ToU32String(memberName);
        float left = 0;
        if (NodeRef mask = Find(*row, "guild_mask_left")) {
            left = mask->GetRect().x;
        }
        left += FillMasterMark(*row, isRowMaster, true);
        if (NodeRef name = Find(*row, "guild_member_name")) {
            name->SetText(name32);
            Engine::Rectangle<float, true> rect = name->GetRect();
            // The position is computed afresh from the mask, so reuse does not make the name
            // drift. With the mask at 100, a mark 20 wide and a name 60 wide, x is 100 + 20 - 30 =
            // 90.
            rect.x = left - rect.width * 0.5f;
            name->SetRect(rect);
        }
        SetNumber(*row, "guild_member_level", member.GetLevel());
        if (NodeRef icon = Find(*row, "hero_icon")) {
            FillHeroIcon(icon.Get(), member, own);
            // Brightness is restored first, since a reused row may have been dimmed for an absent
            // member. Applicants stay bright because attendance concerns full members only.
            icon->SetDarkness(0);
            if (state == kStateMember) {
                if (member.IsAttendedToday()) {
                    ++attended;
                } else {
                    icon->SetDarkness(kAbsentDarkness);
                }
            }
        }
        SetShown(Find(*row, "guild_request_img"), applicant);
        SetNumber(*row, "guild_member_fighting_power", static_cast<int>(member.GetFightingPower()));
        if (NodeRef time = Find(*row, "guild_last_connection_time")) {
            time->SetText(manager.MakeLastTimeText(MinutesSinceConnection(member), true, 2));
        }
        if (NodeRef visit = Find(*row, "guild_visit_user")) {
            visit->SetActionText(TriggerText::EscapeActionName(name32));
            // Set for others too, so that a row that was the player's own last time becomes usable
            // again.
            SetUsable(visit, !own);
        }
        if (NodeRef attendance = Find(*row, "guild_attendance_btn")) {
            // Only the player's own row offers attendance, and only until it has been taken today.
            attendance->SetFlag(UINode::kFlagHidden, !own || member.IsAttendedToday());
        }
        NodeRef expel = Find(*row, "guild_master_btn_expel");
        NodeRef accept = Find(*row, "guild_master_btn_accept");
        NodeRef reject = Find(*row, "guild_master_btn_reject");
        // The three buttons start hidden, which clears what a reused row showed; the block below
        // then reveals those that apply.
        SetShown(expel, false);
        SetShown(accept, false);
        SetShown(reject, false);
        // Only the master gets these buttons, only in the management list and not on the own row.
        // An applicant's row shows accept and reject, a member's row shows expel.
        if (isMaster && kind == kModeMemberRequest && !own) {
            ShowMasterButton(applicant ? accept : expel, name32);
            if (applicant) {
                ShowMasterButton(reject, name32);
            }
        }
    }
    SetCounter("guild_user_count", members);
    SetCounter("guild_attendance_count", attended);
    SetCounter("guild_attendance_count_y", guild.GetAttendanceCountY());
}

// Lists another guild's members with the master first and the rest by name. The rows are new
// copies, so only what differs from the layout needs setting.
void UIGuildScrollView::FillVisitedGuildMembers() {
    using namespace GuildMemberRows;
    UINode* node = GetOwner().Get();
    if (node == nullptr || !HasRowLayout()) {
        return;
    }
    ClearItems();
    const Player player = LocalPlayer();
    GCGuildData& data = GCGuildData::GetInstance();
    const std::string master(data.GetVisitGuild().GetMasterName());
    SortMap order;
    for (const auto& [name, member] : data.GetVisitMembers()) {
        const std::string memberName(member.GetName());
        order.emplace((memberName == master ? "01" : "02") + memberName, &member);
    }
    int rows = 0;
    for (const auto& [key, record] : order) {
        const GCPacketDataGuildMember& member = *record;
        NodeRef row = CopyRowLayout(true);
        if (!row) {
            continue;
        }
        const std::string memberName(member.GetName());
        const Text name32 = Engine::UTF8ToU32String(memberName);
        FillMarkedName(*row, name32, memberName == master);
        SetNumber(*row, "guild_member_level", member.GetLevel());
        if (NodeRef icon = Find(*row, "hero_icon")) {
            FillHeroIcon(icon.Get(), member, memberName == player.name);
        }
        if (NodeRef visit = Find(*row, "guild_visit_user")) {
            visit->SetActionText(TriggerText::EscapeActionName(name32));
            if (memberName == player.name) {
                // The player can appear here when visiting the own guild; only that row's button
                // is switched off, the others keep the layout's state.
                SetUsable(visit, false);
            }
        }
        AppendRow(row);
        ++rows;
    }
    UINode* parent = node->GetParent().Get();
    // Shows the rows actually appended, not the number of members, so a failed row copy lowers it.
    if (NodeRef counter = parent != nullptr ? parent->FindNode("guild_user_count", false) : NodeRef()) {
        counter->SetText(Engine::IntToU32String(rows, 0));
    }
}

void UIGuildScrollView::FillSiegeMembers() {
    using namespace GuildMemberRows;
    if (GetOwner().Get() == nullptr || !HasRowLayout()) {
        return;
    }
    ClearItems();
    const Player player = LocalPlayer();
    GCGuildData& data = GCGuildData::GetInstance();
    const std::string master(data.GetMyGuild().GetMasterName());
    const std::string narrowMaster = Engine::UTF8ToNarrowString(master);
    SortMap order;
    for (const auto& [name, member] : data.GetMyMembers()) {
        // Applicants are dropped before sorting, so the row loop needs no further state test.
        if (member.GetState() != kStateMember) {
            continue;
        }
        const std::string memberName(member.GetName());
        // The master's key starts with 0 and all others with 1, so the own row is sorted by name
        // like the rest.
        order.emplace((Engine::UTF8ToNarrowString(memberName) == narrowMaster ? "0" : "1") + memberName,
                      &member);
    }
    const bool isMaster = GameManager::GetInstance().GetGuildUI().IsMaster();
    for (const auto& [key, record] : order) {
        const GCPacketDataGuildMember& member = *record;
        NodeRef row = CopyRowLayout(true);
        if (!row) {
            continue;
        }
        const std::string memberName(member.GetName());
        const bool own = memberName == player.name;
        const Text name32 = Engine::UTF8ToU32String(memberName);
        FillMarkedName(*row, name32, memberName == master);
        SetNumber(*row, "guild_member_level", member.GetLevel());
        if (NodeRef icon = Find(*row, "hero_icon")) {
            FillHeroIcon(icon.Get(), member, own);
        }
        if (NodeRef visit = Find(*row, "guild_visit_user")) {
            visit->SetActionText(TriggerText::EscapeActionName(name32));
            if (own) {
                SetUsable(visit, false);
            }
        }
        // Expel buttons are revealed for the master only; for other players they keep the layout's
        // state.
        if (NodeRef expel = Find(*row, "guild_master_btn_expel"); expel && isMaster) {
            expel->SetFlag(UINode::kFlagHidden, false);
            expel->SetActionText(TriggerText::EscapeActionName(name32));
            if (own) {
                // The master's own expel button is shown but disabled and dimmed, so masters
                // cannot expel themselves through it.
                SetUsable(expel, false);
            }
        }
        AppendRow(row);
    }
}

} // namespace Game
