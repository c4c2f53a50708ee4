#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Game/protocol/core/GPUserName.h"
#include "engine/core/PointerTo.h"

namespace Game {

class UINode;

// The guild screens' state: the guild entry, the own guild's panel with the master's controls, another
// guild's panel, the guild lists by tab and the screen side of the guild answers. Main thread only.
class GuildUI {
public:
    static constexpr uint32_t kGuildSearchUIId = 35;

    // Made and dropped with the game manager, when no user record is there to reset.
    GuildUI() = default;

    // The user's guild index and the master flag back to none; the last join request's name stays.
    void Reset();

    // The guild of the last join request (request 1308 stores it); kept whole.
    void SetJoinRequestGuildName(std::string_view name);
    void SetJoinRequestGuildName(const GPUserName* name) {
        SetJoinRequestGuildName(name != nullptr ? name->GetName() : std::string_view());
    }
    const std::string& GetJoinRequestGuildName() const { return joinRequestGuildName; }

    // Whether the player is the own guild's master, as of the last fill of its panel or creation.
    bool IsMaster() const { return isMaster != 0; }
    void SetMaster(bool master) { isMaster = master ? 1 : 0; }

    // With a guild: its information (1329) and, once, the recommended list (1326 kind 6). Without one: the
    // recommended list once, the requested guilds (1326 kind 3), no mark chosen, the entry screen and the
    // guild tutorial when it is due.
    void OpenGuild();
    // The own guild's information below the root; an unchanged guild name stops the fill unless forced.
    // The master flag is worked out first, even without a root.
    void FillGuildInfo(const Engine::PointerTo<UINode>& root, bool force);
    // Shows both modify buttons of the notice and the introduction.
    void ShowModifyButtons();
    // The visited guild's panel in the current scene.
    void FillVisitPanel();
    // Closes the layouts that hold the search, visit and member lists.
    void CloseGuildLists();
    // Rebuilds the guild list of a tab (1 invite, 2 search, 3 members, 4 member requests, 6 attendance,
    // 7 siege, 8 skills) in the current scene, with resetScroll back at its top; other tabs, or no such
    // list, change nothing.
    void RefreshGuildList(int tab, bool resetScroll);
    void RefreshInviteList(bool resetScroll) { RefreshGuildList(1, resetScroll); }
    void RefreshSearchList(bool resetScroll) { RefreshGuildList(2, resetScroll); }
    void RefreshMemberList(bool resetScroll) { RefreshGuildList(3, resetScroll); }
    void RefreshMemberRequestList(bool resetScroll) { RefreshGuildList(4, resetScroll); }
    void RefreshAttendanceList(bool resetScroll) { RefreshGuildList(6, resetScroll); }
    // Stores the arrange option of a tab's view and rebuilds it from the top.
    void SetGuildListMode(int tab, int mode);

    // Guild answers' screen steps: result popups and the own or visited guild's panels.
    void OnGuildNameChecked();
    void OnGuildCreated(const std::string& guildName);
    void OnJoinResult(int result, const std::string& guildName);
    void ShowMyGuildInfo();
    void ShowVisitGuild();
    void OnGuildModified(int kind);
    void OnGuildDissolved();
    void OnGuildLeft();
    // Closes the layout that holds "guild_info" in the current scene's UI; nothing when there is none.
    static void CloseGuildInfo();

    // What the player sees for a refused guild request's result code: its message, a layout, a line of the
    // open guild-name popup, or (code 206, no longer in the guild) the guild state left behind.
    void ShowGuildError(uint32_t code);

    uint8_t isMaster = 0;
    std::string joinRequestGuildName;
};

} // namespace Game
