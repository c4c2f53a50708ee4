// The guild master's decisions on members, dissolution, the join option, the info pages and the list order.
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/GuildTriggerNodes.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "engine/scene/Scene.h"

namespace Game {

namespace {

using namespace GuildTriggerNodes;

// Serves the guild master's buttons for join requests, expulsion, dissolution, the join option,
// the info pages and the member order. Decisions that need a confirmation take two steps: the
// first handler opens a popup and, where a member is concerned, stores the name in the send
// button's action text; the second reads it back, sends the request and closes the popup. The join
// option has no popup and is sent at once. Pages and order are passed on to the guild screens held
// by the game manager.
constexpr uint32_t kDissolvePopupUIId = 97;
constexpr uint32_t kAcceptPopupUIId = 99;
constexpr uint32_t kRejectPopupUIId = 100;
constexpr uint32_t kExpelPopupUIId = 101;
constexpr uint32_t kAdminPageUIId = 102;
constexpr uint32_t kInfoPageUIId = 103;
constexpr int8_t kJoinOptionChange = 3;
constexpr int kMemberRequestList = 4;

// The member rows write the member's name into the buttons escaped.
template <uint32_t uiId> void MemberDecision(UIHandler&, const NodeRef& node, const Text&) {
    // The button must belong to the popup that opens. Every id other than accept and reject falls
    // through to the expel button, so a further popup needs its own branch here.
    const char* send = uiId == kAcceptPopupUIId   ? "guild_master_btn_accept_send"
                       : uiId == kRejectPopupUIId ? "guild_master_btn_reject_send"
                                                  : "guild_master_btn_expel_send";
    // The name is unescaped here and escaped again by OpenNamedPopup. Passing the raw action text
    // would show the escapes to the player and escape the name twice.
    OpenNamedPopup(uiId, "guild_member_name", send, ActionNameText(node));
}

// Only the master sees the row buttons; the server judges the request itself.
template <bool accept> void SendMemberAnswer(UIHandler&, const NodeRef& node, const Text&) {
    const GPUserName record = TriggerText::NameRecord(ActionName(node));
    // Both answers use one request; the first argument alone tells accept (1) from reject (0).
    GameNetClient::GetInstance().SendRequest1311(accept ? 1 : 0, &record);
    Action::CloseUIFile(node);
}

void SendExpel(UIHandler&, const NodeRef& node, const Text&) {
    // The name lives in the button of the popup, so it is copied into the record before the popup
    // closes.
    const GPUserName record = TriggerText::NameRecord(ActionName(node));
    GameNetClient::GetInstance().SendRequest1317(&record);
    Action::CloseUIFile(node);
}

void Dissolve(UIHandler&, const NodeRef&, const Text&) {
    // No name is handed over, since SendDissolve reads nothing from its button.
    Action::OpenUIFileById(kDissolvePopupUIId, false);
}

void SendDissolve(UIHandler&, const NodeRef& node, const Text&) {
    GameNetClient::GetInstance().SendRequest1323();
    Action::CloseUIFile(node);
}

// The sender asks for the opposite of the guild's present join option.
void SwitchJoinOption(UIHandler&, const NodeRef&, const Text&) {
    // No popup stands between tap and request here, so the slot check is what holds back quick
    // repeated taps.
    if (!GameManager::GetInstance().IsRequestAllowed(kGuildRequestSlot, 1)) {
        return;
    }
    GameNetClient::GetInstance().SendRequest1320(kJoinOptionChange, "");
}

template <uint32_t uiId> void InfoPage(UIHandler&, const NodeRef&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The page has to be in place before the fill below, which works on the nodes under the
    // scene's root; the other way round the new page would miss its values.
    Action::SetUIFileToNodeById(uiId, "guild_info");
    Engine::PointerTo<Scene>& scene = manager.GetScene();
    // Without a scene the fill gets an empty node. The root of the whole scene is passed because
    // the page sits inside it and is no popup with a root of its own.
    manager.GetGuildUI().FillGuildInfo(scene ? scene->GetUIRoot() : NodeRef(), true);
}

template <int order> void ArrangeMembers(UIHandler&, const NodeRef&, const Text&) {
    // The two arrange buttons differ only in this order, 0 or 1; the list mode is the same for
    // both.
    GameManager::GetInstance().GetGuildUI().SetGuildListMode(kMemberRequestList, order);
}

} // namespace

std::span<const NodeNameTrigger> GuildMasterTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_master_btn_dissolve", &Dissolve},
        {"guild_master_btn_dissolve_send", &SendDissolve},
        {"guild_master_btn_accept", &MemberDecision<kAcceptPopupUIId>},
        {"guild_master_btn_accept_send", &SendMemberAnswer<true>},
        {"guild_master_btn_reject", &MemberDecision<kRejectPopupUIId>},
        {"guild_master_btn_reject_send", &SendMemberAnswer<false>},
        {"guild_master_btn_expel", &MemberDecision<kExpelPopupUIId>},
        {"guild_master_btn_expel_send", &SendExpel},
        {"guild_master_join_btn", &SwitchJoinOption},
        {"guild_master_admin_btn", &InfoPage<kAdminPageUIId>},
        {"guild_master_admin_btn_info", &InfoPage<kInfoPageUIId>},
        {"guild_master_arrange_1", &ArrangeMembers<0>},
        {"guild_master_arrange_2", &ArrangeMembers<1>},
    };
    return triggers;
}

} // namespace Game
