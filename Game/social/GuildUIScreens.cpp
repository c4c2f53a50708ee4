// The guild screens' master flag, list modes and information panel as the guild triggers use them.
#include "Game/social/GuildUI.h"

#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

using GuildNodeRef = Engine::PointerTo<UINode>;

void SetGuildText(const GuildNodeRef& root, const char* name, const std::basic_string<unsigned int>& text,
                  bool force) {
    GuildNodeRef node = root->FindNode(name, false);
    if (node && (force || node->GetText() != text)) {
        node->SetText(text);
    }
}

void ShowGuildNode(const char* name) {
    GuildNodeRef node = GameManager::GetInstance().FindUINode(name);
    if (node) {
        node->SetFlag(UINode::kFlagHidden, false);
    }
}

const char* GuildListNodeName(int listKind) {
    switch (listKind) {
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

// The guild list view of a list kind in the current scene; null when there is none (or another view).
UIGuildScrollView* GuildListView(int listKind) {
    const char* name = GuildListNodeName(listKind);
    GuildNodeRef node = name != nullptr ? GameManager::GetInstance().FindUINode(name) : GuildNodeRef();
    return node ? dynamic_cast<UIGuildScrollView*>(node->GetView().Get()) : nullptr;
}

} // namespace

void GuildUI::OpenGuild() {
    GameNetClient& client = GameNetClient::GetInstance();
    GCGuildData& data = GCGuildData::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user != nullptr && user->GetGuildIndex() >= 1) {
        client.SendRequest1329(1, nullptr);
        if (!data.AreRecommendationsLoaded()) {
            client.SendRequest1326(6, nullptr);
        }
        return;
    }
    if (!data.AreRecommendationsLoaded()) {
        client.SendRequest1326(6, nullptr);
        data.SetRecommendationsLoaded(true);
    }
    client.SendRequest1326(3, nullptr);
    GameManager::GetInstance().SetSelectedGuildMark(-1);
    Action::OpenUIFileById(kGuildSearchUIId, true);
}

void GuildUI::FillGuildInfo(const Engine::PointerTo<UINode>& root, bool force) {
    const GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
    const std::string master(guild.GetMasterName());
    SetMaster(!master.empty() && master == GetMyNickname());
    if (!root) {
        return;
    }
    SetGuildText(root, "guild_info_name", Engine::UTF8ToU32String(std::string(guild.GetName())), force);
    SetGuildText(root, "guild_info_master_name", Engine::UTF8ToU32String(master), force);
    SetGuildText(root, "guild_info_level", Engine::IntToU32String(guild.GetLevel(), 0), force);
    SetGuildText(root, "guild_info_point",
                 Engine::IntToU32String(static_cast<int>(guild.GetGuildPoints()), 0), force);
    SetGuildText(root, "guild_master_introduce_chatting",
                 Engine::UTF8ToU32String(std::string(guild.GetIntroduction())), force);
    SetGuildText(root, "guild_master_notice_chatting",
                 Engine::UTF8ToU32String(std::string(guild.GetNotice())), force);
    if (IsMaster()) {
        ShowModifyButtons();
    }
}

void GuildUI::CloseGuildLists() {
    GameManager& manager = GameManager::GetInstance();
    for (const char* name : {"guild_search", "guild_scroll_visit", "guild_scroll_memberlist"}) {
        GuildNodeRef node = manager.FindUINode(name);
        if (node) {
            Action::CloseUIFile(node);
        }
    }
}

void GuildUI::RefreshGuildList(int listKind, bool resetScroll) {
    if (UIGuildScrollView* list = GuildListView(listKind)) {
        list->Refresh(resetScroll);
    }
}

void GuildUI::SetGuildListMode(int listKind, int mode) {
    if (UIGuildScrollView* list = GuildListView(listKind)) {
        list->SetArrangeOption(mode);
        list->Refresh(true);
    }
}

void GuildUI::ShowModifyButtons() {
    ShowGuildNode("guild_master_introduce_modify");
    ShowGuildNode("guild_master_notice_modify");
}

} // namespace Game
