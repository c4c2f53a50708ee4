#pragma once

#include <cstdint>
#include <string>

#include "Game/protocol/core/GPUserName.h"
#include "engine/core/PointerTo.h"

namespace Game {

class UINode;

// The guild screens' state.
class GuildUI {
public:
    void Reset() {
        selectedTab = 0;
        selectedMember = 0;
        open = 0;
        visitRequestName = GPUserName();
    }
    // Whether the guild window is open.
    bool IsOpen() const { return open != 0; }
    void SetOpen(bool isOpen) { open = isOpen ? 1 : 0; }
    // The name record of the last guild visit request; a null record clears it.
    void SetVisitRequestName(const GPUserName* name) {
        visitRequestName = name != nullptr ? *name : GPUserName();
    }
    const GPUserName& GetVisitRequestName() const { return visitRequestName; }

    // Guild refusals
    // What the player sees for a refused guild request's result code: its message, a layout, a line of the
    // open guild-name popup, or (code 206, no longer in the guild) the guild state left behind.
    void ShowGuildError(uint32_t code);

    // Guild screens' master flag, lists and panels
    // The master flag: set while the player is the own guild's master (the same byte the guild setting
    // request checks as the window's open state).
    bool IsMaster() const { return open != 0; }
    void SetMaster(bool master) { open = master ? 1 : 0; }
    // The guild last asked to join (request 1308 stores it).
    void SetJoinRequestGuildName(const GPUserName* name) { SetVisitRequestName(name); }
    // With a guild: its information (1329) and, once, the recommended list (1326 kind 6). Without one: the
    // recommended list once, the requested guilds (1326 kind 3), no mark chosen and the search screen.
    void OpenGuild();
    // The own guild's information below the root; force sets texts even where they are equal. The master
    // flag is worked out first.
    void FillGuildInfo(const Engine::PointerTo<UINode>& root, bool force);
    // Closes the layouts that hold the search, visit and member lists.
    void CloseGuildLists();
    // Refills the guild list of a list kind (1 invite, 2 search, 3 members, 4 member requests, 6 attendance,
    // 7 siege, 8 skills) in the current scene, with resetScroll back at its top; other kinds, or no such
    // list, change nothing.
    void RefreshGuildList(int listKind, bool resetScroll);
    // Stores the arrange option of a list kind's view and refills it from the top (the node name is not
    // read again, so the option stays).
    void SetGuildListMode(int listKind, int mode);
    // Shows both modify buttons of the notice and the introduction.
    void ShowModifyButtons();
    static constexpr uint32_t kGuildSearchUIId = 35;

    int32_t selectedTab = 0;
    uint64_t selectedMember = 0;
    uint8_t open = 0;
    GPUserName visitRequestName;
    // Closing the guild information.
    // Closes the layout that holds "guild_info" in the current scene's UI; nothing when there is none.
    static void CloseGuildInfo();

    // Guild answers' screen steps: result popups and the own or visited guild's panels.
    void OnGuildNameChecked();
    void OnGuildCreated(const std::string& guildName);
    void OnJoinResult(int result, const std::string& guildName);
    void ShowMyGuildInfo();
    void ShowVisitGuild();
    void FillVisitPanel();
    void OnGuildModified(int kind);
    void OnGuildDissolved();
    void OnGuildLeft();
};

} // namespace Game
