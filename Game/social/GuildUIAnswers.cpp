// The guild screens' steps the guild answers take: result popups, the own and visited guild's panels and
// the list refreshes.
#include "Game/social/GuildUI.h"

#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

using GuildAnswerNode = Engine::PointerTo<UINode>;

constexpr uint32_t kGuildAnswerNameFreeUI = 38;
constexpr uint32_t kGuildAnswerCreatedUI = 39;
constexpr uint32_t kGuildAnswerJoinedUI = 40;
constexpr uint32_t kGuildAnswerRequestedUI = 41;
constexpr uint32_t kGuildAnswerOwnInfoUI = 42;
constexpr uint32_t kGuildAnswerVisitUI = 43;
constexpr uint32_t kGuildAnswerDissolvedUI = 44;
constexpr uint32_t kGuildAnswerLeftUI = 45;
constexpr int kGuildAnswerNameFreeState = 10;
constexpr PlayType kGuildAnswerVillagePlay = 1;

GuildAnswerNode GuildAnswerFind(const char* name) {
    return GameManager::GetInstance().FindUINode(name);
}

// A name not found under the root is skipped, so callers can set texts without checking the layout
// first.
void GuildAnswerSetText(const GuildAnswerNode& root, const char* name, const std::string& text) {
    if (GuildAnswerNode node = ManagerViews::Find(root, name)) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

// Any node of the layout will do as the name, since the found node is what gets handed to the
// close call. A layout that isn't open is left alone.
void GuildAnswerCloseLayoutOf(const char* name) {
    if (GuildAnswerNode node = GuildAnswerFind(name)) {
        Action::CloseUIFile(node);
    }
}

// Back to the village, dropping the advanced-mode scroll that may sit over it.
void GuildAnswerReturnToVillage() {
    PlayModuleManager::GetInstance().ChangePlay(kGuildAnswerVillagePlay, true, false, false);
    GuildAnswerCloseLayoutOf("ux/mode/ui_advencemode_scroll.vyu");
}

// Without a resource manager the text is empty, so a message joined from several parts still shows
// the parts that don't come from it.
std::string GuildAnswerUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// The text of an edit box as the guild record's UTF-8 text.
std::string GuildAnswerNodeText(const GuildAnswerNode& node) {
    const auto utf8 = Engine::U32StringToUTF8(node->GetText());
    return std::string(utf8.begin(), utf8.end());
}

// Resets both halves of the guild state: the user's guild index and master flag through the UI
// object, then the cached records. Texts that need a cached name must be taken before this call.
void GuildAnswerClearAll(GuildUI& ui) {
    ui.Reset();
    GCGuildData::GetInstance().Clear();
}

} // namespace

void GuildUI::OnGuildNameChecked() {
    GameManager& manager = GameManager::GetInstance();
    // This button's presence tells that a name-entry popup is open, so the result goes into it
    // with an empty root; otherwise a separate popup opens.
    if (GuildAnswerFind("guildname_change_checkbtn")) {
        GuildAnswerNode sceneRoot;
        manager.ShowGuildNameError(sceneRoot, true, kGuildAnswerNameFreeState);
        return;
    }
    Action::OpenUIFileById(kGuildAnswerNameFreeUI, false);
}

// Old guild layouts are closed and the play changed before the success popup opens, so the popup
// is put on the scene that is current afterwards. Pending quest and attendance popups come last.
void GuildUI::OnGuildCreated(const std::string& guildName) {
    CloseGuildLists();
    for (const char* layout : {"ux/mode_siege/ui_mode_siege_main.vyu", "ux/mode_siege/ui_mode_siege.vyu",
                               "ux/social/guild/guild_join/ui_guild_join.vyu"}) {
        GuildAnswerCloseLayoutOf(layout);
    }
    GuildAnswerReturnToVillage();
    SetMaster(true);
    GameManager& manager = GameManager::GetInstance();
    GuildAnswerNode popup;
    // With no scene the popup handle stays empty, and the remaining steps still run.
    if (Scene* scene = manager.GetScene().Get()) {
        popup = scene->OpenUIById(kGuildAnswerCreatedUI, false, false);
    }
    GuildAnswerSetText(popup, "guild_popup_guildname",
                       GuildAnswerUIText("!friend_invite1") + guildName +
                           GuildAnswerUIText("guild_create_name"));
    RefreshUIViewContents(false);
    manager.ShowPendingQuestClearPopupIfAny();
    manager.ShowPendingAttendancePopup();
}

// Result 2 means the request is waiting and 1 means the player joined; other values only refill
// the visit panel. The cache is updated before that refill, because the join button's visibility
// depends on the requested guilds.
void GuildUI::OnJoinResult(int result, const std::string& guildName) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    if (result == 2) {
        // The request waits for the master: the guild moves to the asked ones.
        guilds.MarkGuildRequested(guildName.c_str());
        // Both lists are rebuilt after the move, as the guild may have left the search map and
        // entered the requested one.
        RefreshGuildList(1, true);
        RefreshGuildList(2, true);
        GuildAnswerSetText(Action::OpenUIFileById(kGuildAnswerRequestedUI, false), "guild_name", guildName);
    } else if (result == 1) {
        GuildAnswerSetText(Action::OpenUIFileById(kGuildAnswerJoinedUI, false), "guild_name", guildName);
        guilds.ClearRequestedGuilds();
    }
    FillVisitPanel();
}

void GuildUI::ShowMyGuildInfo() {
    // The opened layout serves as the root. Without force, the fill stops when the guild name is
    // unchanged.
    FillGuildInfo(Action::OpenUIFileById(kGuildAnswerOwnInfoUI, false), false);
}

void GuildUI::ShowVisitGuild() {
    // The layout has to be open first, since the fill looks its nodes up below the current scene's
    // root.
    Action::OpenUIFileById(kGuildAnswerVisitUI, false);
    FillVisitPanel();
}

void GuildUI::FillVisitPanel() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    GuildAnswerNode root = scene != nullptr ? scene->GetUIRoot() : GuildAnswerNode();
    if (!root) {
        return;
    }
    GCGuildData& guilds = GCGuildData::GetInstance();
    const GPPacketDataGuild& guild = guilds.GetVisitGuild();
    const std::string name(guild.GetName());
    if (auto* mark = ManagerViews::ViewOf<UIIcon>(ManagerViews::Find(root, "guild_visit_mark"))) {
        mark->SetIconSheet("ux/ux_icon_guildmark_", 8, 8);
        // Icon numbers run one above the stored mark, so mark 0 shows icon 1.
        mark->SetIcon(guild.GetMark() + 1);
    }
    GuildAnswerSetText(root, "guild_visit_info_name", name);
    GuildAnswerSetText(root, "guild_visit_info_master_name", std::string(guild.GetMasterName()));
    if (GuildAnswerNode intro = ManagerViews::Find(root, "guild_visit_info_introduce_user")) {
        if (auto* box = ManagerViews::ViewOf<UITextbox>(intro)) {
            // Text wraps at nine tenths of the node's width: a node 400 wide wraps at 360.
            box->SetWrapWidth(intro->GetScreenRect().width * 0.9f);
            box->SetMaxLength(30);
        }
        intro->SetText(Engine::UTF8ToU32String(std::string(guild.GetIntroduction())));
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A missing user record counts as being in no guild, which leaves the join button to the
    // requested list alone.
    const bool inGuild = user != nullptr && user->GetGuildIndex() != 0;
    // The buttons carry the name escaped, so no character of it reads as a command of its own.
    const std::basic_string<unsigned int> actionName =
        TriggerText::EscapeActionName(Engine::UTF8ToU32String(name));
    if (GuildAnswerNode join = ManagerViews::Find(root, "guild_visit_join")) {
        join->SetActionText(actionName);
        // Join shows only for a player without a guild who hasn't already asked this one.
        ManagerViews::Show(join, !(inGuild || guilds.FindRequestedGuild(name) != nullptr));
    }
    if (GuildAnswerNode cancel = ManagerViews::Find(root, "guild_visit_cancel")) {
        cancel->SetActionText(actionName);
        // Only guild membership changes this button here; otherwise its visibility stays as the
        // layout or earlier code left it.
        if (inGuild) {
            ManagerViews::Show(cancel, false);
        }
    }
}

// Applies a confirmed change to the cached own guild or its open panels. Kinds 1 and 2 take the
// introduction or notice from the edit box, 3 flips the join option, and 5 and 6 redraw the panels
// and the skill list.
void GuildUI::OnGuildModified(int kind) {
    GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
    switch (kind) {
    case 1:
    case 2: {
        const bool introduction = kind == 1;
        GuildAnswerNode box = GuildAnswerFind(introduction ? "guild_master_introduce_chatting"
                                                           : "guild_master_notice_chatting");
        if (box) {
            const std::string text = GuildAnswerNodeText(box);
            // The record keeps 127 bytes, cut at a character boundary.
            if (introduction) {
                guild.SetIntroduction(text.c_str());
            } else {
                guild.SetNotice(text.c_str());
            }
        }
        // The buttons come back even when the edit box is gone and no text was stored.
        ShowModifyButtons();
        break;
    }
    case 3:
        if (GuildAnswerNode option = GuildAnswerFind("guild_master_join_option")) {
            // Only the lowest bit is tested, and the stored option becomes plain 0 or 1: 0 turns
            // to 1, and 1 to 0. Without the option node nothing flips.
            const bool open = (guild.GetJoinOption() & 1u) == 0;
            guild.SetJoinOption(open ? 1 : 0);
            if (auto* box = dynamic_cast<UICheckbox*>(option->GetView().Get())) {
                box->SetChecked(open);
            }
        }
        break;
    case 5:
    case 6:
        if (GuildAnswerNode info = GuildAnswerFind("guild_info")) {
            // Force is needed because the guild name is normally the same as at the last fill,
            // which would stop an ordinary one.
            FillGuildInfo(info, true);
        }
        if (GuildAnswerNode skills = GuildAnswerFind("guild_skill_list")) {
            // The fill searches below its root, so the skill list's parent is passed to take in
            // the nodes beside the list as well.
            if (UINode* parent = skills->GetParent().Get()) {
                FillGuildInfo(GuildAnswerNode(parent), true);
            }
        }
        // The skill tab is rebuilt without moving its scroll position.
        RefreshGuildList(8, false);
        break;
    default:
        break;
    }
}

// The guild panel is closed and the state cleared before the play changes, and the popup opens
// last so that it lands on the scene shown afterwards.
void GuildUI::OnGuildDissolved() {
    CloseGuildInfo();
    GuildAnswerClearAll(*this);
    GuildAnswerReturnToVillage();
    Action::OpenUIFileById(kGuildAnswerDissolvedUI, false);
}

void GuildUI::OnGuildLeft() {
    // The name is read before the guild data is cleared.
    const std::string name(GCGuildData::GetInstance().GetMyGuild().GetName());
    // The member list closes before its records are cleared. Unlike a dissolved guild, leaving
    // doesn't change the play here.
    GuildAnswerCloseLayoutOf("guild_scroll_memberlist");
    GuildAnswerSetText(Action::OpenUIFileById(kGuildAnswerLeftUI, false), "guild_name", name);
    GuildAnswerClearAll(*this);
}

} // namespace Game
