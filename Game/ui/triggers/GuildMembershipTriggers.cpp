// Joining a guild from the search list or the visit panel, withdrawing requests, leaving and opening the
// own guild.
#include "Game/screens/UIGuildScrollView.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/GuildTriggerNodes.h"
#include "Game/ui/triggers/NodeNameTriggers.h"

namespace Game {

namespace {

using namespace GuildTriggerNodes;

// Leads the player from a chosen guild to joining it, asking to join or withdrawing a request, and
// also handles leaving. The guild comes from the selected row of a list or from the name in a
// visit panel button, and its free-join bit decides which popup opens. The popup's send button
// carries the escaped name, which the send handler turns into a name record for the request before
// closing the popup. Withdrawing from the visit panel skips the popup and is sent at once.
constexpr uint32_t kFreeJoinPopupUIId = 94;
constexpr uint32_t kJoinRequestPopupUIId = 95;
constexpr uint32_t kWithdrawPopupUIId = 96;
constexpr uint32_t kLeavePopupUIId = 98;
constexpr uint32_t kVisitJoinRequestPopupUIId = 104;
// This and the next value go out as the kind of request 1308, fixed by which send button was
// tapped.
constexpr int8_t kJoinFree = 1;
constexpr int8_t kJoinAsk = 2;
// Tested on a search result's flags as well as on the visited guild's join option, so both must
// keep the same bit for free joining.
constexpr uint32_t kFreeJoinBit = 1;

// The selected row's guild name of a list, as UTF-8; empty without the list or a selection.
std::string SelectedGuildName(const char* listName) {
    NodeRef list = GameManager::GetInstance().FindUINode(listName);
    // A missing list and a view of another type both end as null, so the caller gets an empty name
    // in either case.
    UIGuildScrollView* view = list ? dynamic_cast<UIGuildScrollView*>(list->GetView().Get()) : nullptr;
    return view != nullptr ? TriggerText::ToUTF8(view->GetSelectedGuildName()) : std::string();
}

Text GuildNameText(std::string_view name) {
    return Engine::UTF8ToU32String(std::string(name));
}

void JoinFromSearch(UIHandler&, const NodeRef&, const Text&) {
    // The list gives only a name; the guild's flags come from the stored search results. A name
    // not found there opens nothing.
    const GPPacketDataSimpleGuild* guild =
        GCGuildData::GetInstance().FindSearchGuild(SelectedGuildName("guild_scroll_search"));
    if (guild == nullptr) {
        return;
    }
    // The choice also fixes the kind sent later: the "normal" button is bound to SendJoin with 1,
    // the "request" button to SendJoin with 2.
    if (guild->HasFlag(kFreeJoinBit)) {
        OpenNamedPopup(kFreeJoinPopupUIId, "guild_name", "guild_join_btn_send_normal",
                       GuildNameText(guild->GetName()));
    } else {
        OpenNamedPopup(kJoinRequestPopupUIId, "guild_name", "guild_join_btn_send_request",
                       GuildNameText(guild->GetName()));
    }
}

// The visit panel writes the guild's name into its join and withdraw buttons escaped.
void JoinFromVisit(UIHandler&, const NodeRef& node, const Text&) {
    const Text name = ActionNameText(node);
    // Only the lowest bit counts: option 3 & 1 is 1 and joins freely, option 2 & 1 is 0 and has to
    // ask.
    if ((GCGuildData::GetInstance().GetVisitGuild().GetJoinOption() & kFreeJoinBit) != 0) {
        OpenNamedPopup(kFreeJoinPopupUIId, "guild_name", "guild_join_btn_send_normal", name);
    } else {
        // This popup differs from the one used by the search list, but its send button has the
        // same name, so one SendJoin serves both.
        OpenNamedPopup(kVisitJoinRequestPopupUIId, "guild_name", "guild_join_btn_send_request", name);
    }
}

template <int8_t kind> void SendJoin(UIHandler&, const NodeRef& node, const Text&) {
    // Kept as a full string beside the record, because both forms are needed below and the
    // button's popup closes at the end.
    const std::string name = ActionName(node);
    const GPUserName record = TriggerText::NameRecord(name);
    GameNetClient::GetInstance().SendRequest1308(&record, kind);
    // The name record holds 31 bytes; the guild screens keep the whole name for the answer's lookup.
    GameManager::GetInstance().GetGuildUI().SetJoinRequestGuildName(name);
    Action::CloseUIFile(node);
}

void JoinedNotice(UIHandler&, const NodeRef& node, const Text&) {
    Action::CloseUIFile(node);
    GameManager::GetInstance().GetGuildUI().CloseGuildLists();
    // Sent with 1 and no name, whereas GuildInformation sends 0 with the name of the guild it asks
    // for.
    GameNetClient::GetInstance().SendRequest1329(1, nullptr);
}

// The guild lists and the siege ranking write a row's guild name into these buttons escaped.
void GuildInformation(UIHandler&, const NodeRef& node, const Text&) {
    const GPUserName record = TriggerText::NameRecord(ActionName(node));
    GameNetClient::GetInstance().SendRequest1329(0, &record);
}

void WithdrawFromList(UIHandler&, const NodeRef&, const Text&) {
    const GPPacketDataSimpleGuild* guild =
        GCGuildData::GetInstance().FindRequestedGuild(SelectedGuildName("guild_scroll_invite"));
    // An entry without a name is refused as well, since the name is all that tells the later
    // request which guild is meant.
    if (guild == nullptr || guild->GetName().empty()) {
        return;
    }
    OpenNamedPopup(kWithdrawPopupUIId, "guild_name", "guild_join_cancel_btn_send",
                   GuildNameText(guild->GetName()));
}

void SendWithdraw(UIHandler&, const NodeRef& node, const Text&) {
    const GPUserName record = TriggerText::NameRecord(ActionName(node));
    GameNetClient::GetInstance().SendRequest1332(&record);
    Action::CloseUIFile(node);
}

void WithdrawFromVisit(UIHandler&, const NodeRef& node, const Text&) {
    // The request leaves on this very tap, so it is held back by the slot; the list's way goes
    // through a popup instead.
    if (!GameManager::GetInstance().IsRequestAllowed(kGuildRequestSlot, 1)) {
        return;
    }
    const GPUserName record = TriggerText::NameRecord(ActionName(node));
    GameNetClient::GetInstance().SendRequest1332(&record);
}

void LeaveGuild(UIHandler&, const NodeRef&, const Text&) {
    // Null for the send button makes OpenNamedPopup fill in the name text only. SendLeave reads no
    // name, so its button needs none.
    OpenNamedPopup(kLeavePopupUIId, "guild_name", nullptr,
                   GuildNameText(GCGuildData::GetInstance().GetMyGuild().GetName()));
}

void SendLeave(UIHandler&, const NodeRef& node, const Text&) {
    GameNetClient::GetInstance().SendRequest1314();
    Action::CloseUIFile(node);
}

void OpenOwnGuild(UIHandler&, const NodeRef& node, const Text&) {
    GameManager::GetInstance().GetGuildUI().OpenGuild();
    Action::CloseUIFile(node);
}

} // namespace

std::span<const NodeNameTrigger> GuildMembershipTriggers() {
    // The strings must equal the node names in the UI, and the send names here must equal those
    // given to OpenNamedPopup, or the second step finds no handler.
    static const NodeNameTrigger triggers[] = {
        {"guild_selfguild_open", &OpenOwnGuild},
        {"guild_join_btn", &JoinFromSearch},
        {"guild_join_btn_send_normal", &SendJoin<kJoinFree>},
        {"guild_join_btn_send_request", &SendJoin<kJoinAsk>},
        {"guild_join_normal_info", &JoinedNotice},
        {"guild_info_btn", &GuildInformation},
        {"guild_join_cancel_btn", &WithdrawFromList},
        {"guild_join_cancel_btn_send", &SendWithdraw},
        {"guild_visit_join", &JoinFromVisit},
        {"guild_visit_cancel", &WithdrawFromVisit},
        {"guild_member_btn_dropout", &LeaveGuild},
        {"guild_member_btn_dropout_send", &SendLeave},
    };
    return triggers;
}

} // namespace Game
