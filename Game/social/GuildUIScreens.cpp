// The guild entry, the own guild's information panel with the master's controls, and the guild lists.
#include "Game/social/GuildUI.h"

#include <cstring>
#include <string>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

using GuildNodeRef = Engine::PointerTo<UINode>;
using GuildUIText = std::basic_string<unsigned int>;

constexpr int kGuildTextMaxLength = 30;
constexpr float kGuildTextWrapShare = 0.9f;
constexpr int kGuildTutorialStep = 22;
constexpr int kGuildTutorialGate = 21;
// Skill kinds run from 0 to 5.
constexpr int kGuildSkillKinds = 6;
constexpr int kGuildMarkSheetCells = 8;

GuildUIText GuildUTF8(std::string_view text) {
    return Engine::UTF8ToU32String(std::string(text));
}

GuildNodeRef GuildFindUnder(const GuildNodeRef& root, const char* name) {
    // A null root gives a null result, and the setters below accept null nodes, so lookups can be
    // passed straight on without checks.
    return root ? root->FindNode(name, true) : GuildNodeRef();
}

void GuildSetNodeText(const GuildNodeRef& node, const GuildUIText& text) {
    if (node) {
        node->SetText(text);
    }
}

void ShowGuildNode(const GuildNodeRef& node) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

// The guild mark m is icon m + 1 of the 8 x 8 guild-mark sheet.
void GuildSetMark(const GuildNodeRef& node, int mark) {
    // A node that is null, has no view or has a view of another type is left unchanged.
    if (auto* icon = node ? dynamic_cast<UIIcon*>(node->GetView().Get()) : nullptr) {
        icon->SetIconSheet("ux/ux_icon_guildmark_", kGuildMarkSheetCells, kGuildMarkSheetCells);
        icon->SetIcon(mark + 1);
    }
}

// A text box wraps at 0.9 of its on-screen width and holds at most 30 characters.
void GuildWrapTextbox(const GuildNodeRef& node, UITextbox& box) {
    // A node 200 wide on screen wraps at 180. The width is read at the time of the call, so a box
    // resized later keeps the old wrap width.
    box.SetWrapWidth(node->GetScreenRect().width * kGuildTextWrapShare);
    box.SetMaxLength(kGuildTextMaxLength);
}

// The text is set, then the box wraps and lays it out again.
void GuildFillWrappedText(const GuildNodeRef& node, const GuildUIText& text) {
    if (!node) {
        return;
    }
    node->SetText(text);
    if (auto* box = dynamic_cast<UITextbox*>(node->GetView().Get())) {
        GuildWrapTextbox(node, *box);
        box->LayoutText();
    }
}

// An edit box wraps and takes its limit before it gets the text.
void GuildFillEditBox(const GuildNodeRef& node, const GuildUIText& text) {
    if (!node) {
        return;
    }
    if (auto* box = dynamic_cast<UITextbox*>(node->GetView().Get())) {
        GuildWrapTextbox(node, *box);
    }
    node->SetText(text);
}

const char* GuildListNodeName(int tab) {
    // Tab 5 has no list here; it gets null like any unknown tab, which makes refreshing it do
    // nothing.
    switch (tab) {
    case 1:
        return "guild_scroll_invite";
    case 2:
        return "guild_scroll_search";
    case 3:
        return "guild_scroll_memberlist";
    case 4:
        return "guild_scroll_memberrequest";
    case 6:
        return "guild_scroll_attendance";
    case 7:
        return "guild_scroll_siege";
    case 8:
        return "guild_scroll_skill";
    default:
        return nullptr;
    }
}

// The guild list view of a tab in the current scene; null without a scene, UI root, node or such view.
UIGuildScrollView* GuildListView(int tab) {
    const char* name = GuildListNodeName(tab);
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    // The scene and its UI root are checked before the node lookup, so a call made while no scene
    // is up ends here.
    if (name == nullptr || scene == nullptr || !scene->GetUIRoot()) {
        return nullptr;
    }
    GuildNodeRef node = GameManager::GetInstance().FindUINode(name);
    return node ? dynamic_cast<UIGuildScrollView*>(node->GetView().Get()) : nullptr;
}

} // namespace

void GuildUI::Reset() {
    // The local user may not exist yet; the master flag is cleared either way.
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetGuildIndex(0);
    }
    isMaster = 0;
}

void GuildUI::SetJoinRequestGuildName(std::string_view name) {
    // The whole name up to its terminator: a later lookup compares all of it.
    const size_t end = name.find('\0');
    // Without a terminator, end is npos and substr takes the whole view. A padded field such as
    // "abc" followed by zero bytes gives just "abc".
    joinRequestGuildName.assign(name.substr(0, end));
}

// Splits on guild membership. A member only sends requests here and no screen is opened; a player
// without a guild gets the search screen at once, while the requested lists are still on their
// way.
void GuildUI::OpenGuild() {
    GameNetClient& client = GameNetClient::GetInstance();
    GCGuildData& data = GCGuildData::GetInstance();
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The index is compared as a signed number, so 0 and values with the top bit set both count as
    // having no guild.
    if (user != nullptr && static_cast<int32_t>(user->GetGuildIndex()) >= 1) {
        client.SendRequest1329(1, nullptr);
        if (data.recommendRequested == 0) {
            // The answer marks the list as received.
            client.SendRequest1326(6, nullptr);
        }
        return;
    }
    if (data.recommendRequested == 0) {
        client.SendRequest1326(6, nullptr);
        // Set when the request is sent, not when it is answered, so reopening the search screen
        // does not ask again. LeaveGuildState puts it back to zero.
        data.recommendRequested = 1;
    }
    client.SendRequest1326(3, nullptr);
    manager.SetSelectedGuildMark(-1);
    Action::OpenUIFileById(kGuildSearchUIId, true);
    Tutorial& tutorial = manager.GetTutorial();
    // The guild tutorial starts only when flag 22 is still 0, flag 21 is 1 and no other tutorial
    // is running. The null test comes first because the flags are read from the user.
    if (user != nullptr && user->GetTutorialFlag(kGuildTutorialStep) == 0 &&
        user->GetTutorialFlag(kGuildTutorialGate) == 1 && !tutorial.IsRunning()) {
        tutorial.Start(kGuildTutorialStep, 1);
    }
}

// Copies the stored guild record into the panel under root. Every lookup tolerates a missing node,
// so layouts that hold only some of these nodes can be filled too.
void GuildUI::FillGuildInfo(const Engine::PointerTo<UINode>& root, bool force) {
    const GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
    // Done before both early returns, so the master flag follows the guild record even when no
    // panel is open or the name has not changed. The IsMaster test further down relies on it.
    SetMaster(guild.GetMasterName() == GetMyNickname());
    if (!root) {
        return;
    }
    const GuildUIText name = GuildUTF8(guild.GetName());
    if (GuildNodeRef nameNode = GuildFindUnder(root, "guild_info_name")) {
        // An equal name is taken to mean that the panel is already filled, and everything below is
        // skipped. A change of points, level or notice alone therefore shows only with force. A
        // layout without the name node is filled on every call.
        if (!force && nameNode->GetText() == name) {
            // Callers that changed anything else pass force.
            return;
        }
        nameNode->SetText(name);
    }
    GuildSetNodeText(GuildFindUnder(root, "guild_info_point"),
                     Engine::StringToU32String(std::to_string(guild.GetGuildPoints())));
    GuildSetNodeText(GuildFindUnder(root, "guild_info_level"),
                     Engine::StringToU32String(std::to_string(guild.GetLevel())));
    GuildSetMark(GuildFindUnder(root, "guild_info_mark"), guild.GetMark());
    GuildSetNodeText(GuildFindUnder(root, "guild_info_master_name"), GuildUTF8(guild.GetMasterName()));
    const GuildUIText introduction = GuildUTF8(guild.GetIntroduction());
    const GuildUIText notice = GuildUTF8(guild.GetNotice());
    GuildFillWrappedText(GuildFindUnder(root, "guild_info_introduce_user"), introduction);
    GuildFillWrappedText(GuildFindUnder(root, "guild_info_notify_user"), notice);
    // The master's controls are only revealed here; for other players these nodes are left as they
    // are.
    if (IsMaster()) {
        for (const char* shown : {"guild_master_option", "guild_btn_accept", "guild_btn_accept_text",
                                  "guild_master_btn_dissolve"}) {
            ShowGuildNode(GuildFindUnder(root, shown));
        }
        if (GuildNodeRef option = GuildFindUnder(root, "guild_master_join_option")) {
            if (auto* box = dynamic_cast<UICheckbox*>(option->GetView().Get())) {
                // Only the lowest bit of the option counts: 1 and 3 check the box, 0 and 2 clear
                // it.
                box->SetChecked((guild.GetJoinOption() & 1u) != 0);
            }
        }
        // The master's edit boxes get the same introduction and notice as the read-only texts, so
        // editing starts from the current wording.
        GuildFillEditBox(GuildFindUnder(root, "guild_master_introduce_chatting"), introduction);
        GuildFillEditBox(GuildFindUnder(root, "guild_master_notice_chatting"), notice);
        ShowGuildNode(GuildFindUnder(root, "guild_master_levelup"));
        ShowGuildNode(GuildFindUnder(root, "guild_master_admin_btn"));
        // This looks the two buttons up through the GameManager rather than under root.
        ShowModifyButtons();
    }
    // Learned skills take the text nodes from number 1 on; a level without master data takes none.
    int textNumber = 1;
    // With levels 0, 2, 0, 1, 0, 0 the description of kind 1 goes to "guild_skill_txt_1" and that
    // of kind 3 to "guild_skill_txt_2", provided both have master data. Text nodes past the last
    // one used are not written.
    for (int kind = 0; kind < kGuildSkillKinds; ++kind) {
        const uint32_t level = guild.GetSkillLevel(kind);
        if (level == 0) {
            continue;
        }
        GuildNodeRef text = GuildFindUnder(root, ("guild_skill_txt_" + std::to_string(textNumber)).c_str());
        // The skill is looked up only when there is a text node to write to. The number advances
        // only after a text was set, so the filled nodes have no gaps.
        const GPMDBGuildSkillTemplate* skill =
            text ? GPMDBManager::GetInstance().FindGuildSkill(kind, static_cast<int>(level)) : nullptr;
        if (skill != nullptr) {
            text->SetText(GuildUTF8(skill->GetDescription()));
            ++textNumber;
        }
    }
}

void GuildUI::ShowModifyButtons() {
    GameManager& manager = GameManager::GetInstance();
    ShowGuildNode(manager.FindUINode("guild_master_introduce_modify"));
    ShowGuildNode(manager.FindUINode("guild_master_notice_modify"));
}

void GuildUI::CloseGuildLists() {
    GameManager& manager = GameManager::GetInstance();
    for (const char* name : {"guild_search", "guild_scroll_visit", "guild_scroll_memberlist"}) {
        // The nodes are looked up one at a time, and those that are not open are passed over.
        if (GuildNodeRef node = manager.FindUINode(name)) {
            Action::CloseUIFile(node);
        }
    }
}

void GuildUI::RefreshGuildList(int tab, bool resetScroll) {
    // Quietly does nothing for an unknown tab or a list that is not on screen, so callers need not
    // check what is open.
    if (UIGuildScrollView* list = GuildListView(tab)) {
        list->Refresh(resetScroll);
    }
}

void GuildUI::SetGuildListMode(int tab, int mode) {
    if (UIGuildScrollView* list = GuildListView(tab)) {
        // The arrange option has to be set before the refresh, which rebuilds the list with it and
        // resets the scroll position.
        list->SetArrangeOption(mode);
        list->Refresh(true);
    }
}

} // namespace Game
