/*
 * Prepares a running, connected game with guild layouts on disk and gives tests the means to fill,
 * touch and read guild lists. Start writes the data and layout files first, then connects, names
 * the popup layouts and sets the player's name. A test then puts records into the shared
 * GCGuildData and calls OpenGuildList, in that order, because a list fills itself from that data
 * while its screen loads. The read helpers and Tap work on the list view that GuildList finds in
 * the opened screen.
 */
#pragma once

// A started game for the guild lists and the guild mark picker: screens and row layouts are written with
// the layout writer (a list node includes its row layout), guild records are the packet records, the
// popups of the join buttons are named in the game-data name table, heroes come from the master-data
// writer, and requests are read back at the game-server peer on 127.0.0.1.

#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "devworld/LayoutWriter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace GuildListsTests {

using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;
using TriggersII::ViewNode;

inline LayoutWriter::Node LNode(const std::string& name, const std::string& type = "",
                                std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}
// Takes the node by value and adds the flag to those it has, so the caller's node is unchanged.
inline LayoutWriter::Node LHidden(LayoutWriter::Node n) {
    n.flags |= Game::UINode::kFlagHidden;
    return n;
}
// A scroll bar of that name holding its thumb "hide_scroll_bar" on a track 5 high.
inline LayoutWriter::Node ScrollBar(const std::string& name) {
    // The thumb starts as long as the track: top edge at 2.5 and height 5, so it reaches from 2.5
    // down to -2.5. The list shortens it to suit its rows, for example to 5 / 3 for three rows.
    LayoutWriter::Node thumb = LNode("hide_scroll_bar", "ImageView");
    thumb.rect[1] = 2.5f;
    thumb.rect[3] = 5;
    return LNode(name, "", {thumb});
}
// A vertical list of that view type, 4 high, including the row layout.
inline LayoutWriter::Node List(const std::string& name, const std::string& type, const std::string& rowFile) {
    // The top edge at 2 with a height of 4 centres the list vertically on its parent. The row
    // layout comes in through `include` when the screen loads, so no separate step has to attach
    // it, and the flags allow vertical scrolling only.
    LayoutWriter::Node list = LNode(name, type);
    list.rect[0] = -1;
    list.rect[1] = 2;
    list.rect[3] = 4;
    list.flags = Game::UINode::kFlagScrollY;
    list.include = rowFile;
    return list;
}

// Plain values for one member record. The defaults describe a member with state 1 who has not
// attended, so a test names just the fields it is about.
struct Member {
    std::string name;
    int8_t state = 1;
    int32_t lastConnection = 0;
    int16_t level = 1;
    uint32_t hero = 0;
    uint8_t attended = 0;
    uint32_t power = 0;
};

// Writes each field at its fixed byte offset. The casts to unsigned keep the bit pattern, so a
// lastConnection of -1 is stored as 0xFFFFFFFF. Up to 36 bytes of the name are copied from offset
// 27, without a terminator.
inline GCPacketDataGuildMember MemberRecord(const Member& m) {
    GCPacketDataGuildMember record;
    uint8_t* bytes = record.GetBytes();
    bytes[1] = static_cast<uint8_t>(m.state);
    GPWire::StoreU32(bytes + 2, static_cast<uint32_t>(m.lastConnection));
    GPWire::StoreU16(bytes + 6, static_cast<uint16_t>(m.level));
    GPWire::StoreU32(bytes + 8, m.hero);
    bytes[16] = m.attended;
    GPWire::StoreU32(bytes + 23, m.power);
    std::memcpy(bytes + 27, m.name.data(), std::min<size_t>(m.name.size(), 36));
    return record;
}

// The master's name is made from the guild's, "M-Owls" for "Owls", so a test can tell that both
// texts of a row come from the same record. Flags 1 marks a guild that can be joined freely.
inline GPPacketDataSimpleGuild SimpleGuild(const std::string& name, int16_t mark, int8_t flags) {
    GPPacketDataSimpleGuild guild;
    guild.Set(mark, name.c_str(), ("M-" + name).c_str(), 0, flags);
    return guild;
}

// Shared base for the guild list tests. Start has to run first in a test, as the screens and rows
// need the started game and the row files it writes.
class GuildListsGame : public TriggersII::TriggersGame {
protected:
    static constexpr const char* kGuildRowFile = "ui/guild_row.vyu";
    static constexpr const char* kMemberRowFile = "ui/member_row.vyu";

    // Files and master data come before StartConnected, so the game finds them on starting; the
    // popup names are entered afterwards, into the running game. The player is "Me" with a
    // capital, and a record meant to be the player's must use the same spelling.
    void Start() {
        m_master.Add(5).U32(0, 1001).I16(283, 7);
        m_master.Add(5).U32(0, 1002).I16(283, 12);
        WriteTexts(
            "ux/ui_text.txt",
            {{"day", "d"}, {"hour", "h"}, {"minute", "m"}, {"last_time", "Last"}, {"time_before", "ago"}});
        // The two popups differ in their send button, so a test can tell from the one that opens
        // whether the guild is joined directly or by request.
        const std::pair<uint32_t, ViewNode> popups[] = {
            {94,
             {.name = "p94",
              .children = {{.name = "guild_name"},
                           {.name = "guild_join_btn_send_normal", .type = "Button"}}}},
            {95,
             {.name = "p95",
              .children = {{.name = "guild_name"},
                           {.name = "guild_join_btn_send_request", .type = "Button"}}}},
        };
        for (const auto& [id, tree] : popups) {
            const std::string file = "ui/guild_" + std::to_string(id) + ".vyu";
            WriteViewTree(file, tree);
            m_popupFiles[id] = file;
        }
        WriteRows();
        StartConnected();
        for (const auto& [id, file] : m_popupFiles) {
            NameLayout(id, file);
        }
        const GPUserName me("Me", 0);
        User().SetName(&me);
    }

    void WriteRows() {
        // The free-join mark and the join button start hidden, so a test that sees them knows that
        // the list's fill has shown them.
        LayoutWriter::Node guildRow = LNode(
            "guild_row", "",
            {LNode("guildname", "Textbox"), LNode("guild_mastername", "Textbox"), LNode("guild_mark", "Icon"),
             LNode("guild_info_btn", "Button"), LHidden(LNode("guild_join_auto", "ImageView")),
             LHidden(LNode("guild_join_btn", "Button"))});
        WriteNodes(kGuildRowFile, guildRow);
        LayoutWriter::Node mask = LNode("guild_mask_left");
        mask.rect[0] = -1.5f;
        // Hidden in the layout as well, and narrower than the other nodes, with a width of 0.5.
        LayoutWriter::Node mark = LHidden(LNode("guild_master_mark", "ImageView"));
        mark.rect[2] = 0.5f;
        LayoutWriter::Node memberRow =
            LNode("member_row", "",
                  {mask, mark, LNode("guild_member_name", "Textbox"), LNode("guild_member_level", "Textbox"),
                   LNode("hero_icon", "Hero Icon", {LNode("icon", "Icon")}),
                   LHidden(LNode("guild_request_img", "ImageView")),
                   LNode("guild_member_fighting_power", "Textbox"),
                   LNode("guild_last_connection_time", "Textbox"), LNode("guild_visit_user", "Button"),
                   LNode("guild_attendance_btn", "Button"), LNode("guild_master_btn_expel", "Button"),
                   LNode("guild_master_btn_accept", "Button"), LNode("guild_master_btn_reject", "Button")});
        WriteNodes(kMemberRowFile, memberRow);
    }

    // Writes the screen and opens it in the current scene.
    NodeRef OpenScreen(const std::string& file, const LayoutWriter::Node& root) {
        WriteNodes(file, root);
        return Game::Action::OpenUIFile(file, false);
    }
    // A screen with the three guild scroll bars and one list named `listName` of row layout `rowFile`.
    NodeRef OpenGuildList(const std::string& listName, const std::string& rowFile,
                          std::vector<LayoutWriter::Node> more = {}) {
        // All three bars are present whichever list is opened, which leaves the choice to the
        // list. The file is named after the list, and a loaded layout is kept, so a test that
        // opens the same list twice should pass the same row file and extra nodes both times.
        std::vector<LayoutWriter::Node> children = {
            ScrollBar("hide_scroll_guild_list_1"), ScrollBar("hide_scroll_guild_list_2"),
            ScrollBar("hide_scroll_guild_list_3"), List(listName, "Guild ScrollView", rowFile)};
        children.insert(children.end(), more.begin(), more.end());
        return OpenScreen("ui/guild_" + listName + ".vyu", LNode("guild_screen", "", children));
    }
    static Game::UIGuildScrollView* GuildList(const NodeRef& screen, const std::string& name) {
        return ViewAt<Game::UIGuildScrollView>(screen, name);
    }

    // Asks the view for its rows, in display order, and copies the handles. After a refill it has
    // to be called again.
    static std::vector<NodeRef> Rows(Game::UIGuildScrollView& list) {
        std::vector<NodeRef> rows;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            rows.push_back(list.GetRow(i));
        }
        return rows;
    }
    // Gives one text per row, from top to bottom, so one comparison covers both the content and
    // the sorting. Each row must have a child of that name.
    static std::vector<std::string> RowTexts(Game::UIGuildScrollView& list, const std::string& child) {
        std::vector<std::string> texts;
        for (const NodeRef& row : Rows(list)) {
            texts.push_back(TextOf(row->FindNode(child, false)));
        }
        return texts;
    }

    // A touch at a UI point: press, moves by the given pixel steps, release at the same point.
    static bool Tap(Game::UIView& view, float x, float y, std::vector<std::pair<int, int>> moves = {}) {
        Game::GameMouseInput press;
        press.began = 1;
        press.hasPosition = 1;
        press.screenX = x;
        press.screenY = y;
        view.OnMouseInput(press, false);
        for (const auto& [dx, dy] : moves) {
            // Only the pixel steps change and the position stays at the pressed point. A drag is
            // therefore told by the distance added up, and the release still lies over the same
            // row.
            Game::GameMouseInput move;
            move.moved = 1;
            move.button = 255;
            move.hasPosition = 1;
            move.deltaX = dx;
            move.deltaY = dy;
            move.screenX = x;
            move.screenY = y;
            view.OnMouseInput(move, false);
        }
        Game::GameMouseInput release;
        release.ended = 1;
        release.screenX = x;
        release.screenY = y;
        // Just the release decides the result; what the view returns for the press and the moves
        // is ignored.
        return view.OnMouseInput(release, false);
    }
    // The centre of a node's screen rectangle.
    static std::pair<float, float> Centre(const NodeRef& node) {
        // The rectangle's y is its top edge, so the middle lies half the height below it: a top of
        // 2 and a height of 4 give 0.
        const Game::UIRect rect = node->GetScreenRect();
        return {rect.x + rect.width / 2, rect.y - rect.height / 2};
    }

    // Writes straight into the record's bytes: the guild name "Owls" at 54 and the master's name
    // at 90. The master's name is copied whole without a length check, so it has to be short
    // enough for its field.
    static void SetOwnGuild(const std::string& master, int8_t attendanceY) {
        GPPacketDataGuild guild;
        uint8_t* bytes = guild.GetBytes();
        bytes[21] = static_cast<uint8_t>(attendanceY);
        std::memcpy(bytes + 54, "Owls", 4);
        std::memcpy(bytes + 90, master.data(), master.size());
        GCGuildData::GetInstance().SetMyGuild(&guild);
    }
    // Index 0 means that the player has no guild; another value makes the lists treat the player
    // as a guild member.
    void SetGuildIndex(uint32_t index) { User().SetGuildIndex(index); }

    // Layout file of each popup by its id. Start fills it before connecting and uses it again to
    // name the layouts; tests look up the file of the popup they expect to be open.
    std::map<uint32_t, std::string> m_popupFiles;
};

} // namespace GuildListsTests
