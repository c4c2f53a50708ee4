/*
 * Gives the friend tests a running game whose screens and popups they can read back. A derived
 * fixture calls Start once after SetUp; it writes the layouts, connects and then names the popups,
 * and screens are opened after that. Data goes in through FriendRecord to the record store or
 * through Messenger to the messenger lists, and comes out as the rows of the open tabs.
 * OpenStagedTabs and RefilledTabs are a pair joined by m_staged: the first puts a new entry behind
 * each tab, the second tells which tabs have been refilled since. The popup helpers walk
 * m_popupFiles, which Start fills.
 */
#pragma once

// A started game for the friend screen: the screen and its row layouts are written with the layout writer
// (each tab list includes its row layout), the popups are typed trees named in the game-data name table,
// friend records are 142-byte friend entries, the messenger lists come in through the shell's system
// messages, and requests are read back at the game-server peer on 127.0.0.1.

#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/social/UIFriendScrollView.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace FriendScreenTests {

using GuildListsTests::LHidden;
using GuildListsTests::List;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;
using TriggersII::ViewNode;

// The fields a test may set on a friend entry. Callers use designated initializers, which C++
// accepts only in declaration order, so moving a member breaks them.
struct FriendFields {
    std::string nick;
    std::string id;
    int platform = 0;
    // Picks the tab that shows the record: OpenStagedTabs uses 0 for tab 1, 1 for tab 3 and 3 for
    // tab 4. The default makes an entry with no state given a game friend.
    int32_t state = 1;
    int32_t lastConnection = 0;
    int32_t power = 0;
    uint32_t hero = 0;
    int32_t arenaPoints = 0;
    uint8_t messengerFlags = 0;
    int8_t vip = 0;
    uint8_t platformVip = 0;
};

// Writes each field at its byte offset in the 142-byte entry and hands the entry to a record.
// Bytes with no member in FriendFields, such as the level at 105, are left as the entry's
// constructor set them; a test that needs them writes them itself.
inline GCPacketDataFriend FriendRecord(const FriendFields& f) {
    GPPacketDataFriend data;
    uint8_t* bytes = data.GetBytes();
    const GPUserName name(f.nick.c_str(), 0);
    // The name object is copied raw to the front, so it must fit in the 36 bytes before the user
    // id.
    std::memcpy(bytes, &name, sizeof name);
    // The id field runs from 36 to 99. At most 63 bytes are copied, so an id of 70 characters is
    // cut to 63 and byte 99 is left alone for the terminator.
    std::memcpy(bytes + 36, f.id.data(), std::min<size_t>(f.id.size(), 63));
    bytes[100] = static_cast<uint8_t>(f.platform);
    // Several of these offsets (101, 113, 121, 127) are not multiples of four, so the values go
    // through StoreU32 and not through a cast pointer.
    GPWire::StoreU32(bytes + 101, static_cast<uint32_t>(f.state));
    GPWire::StoreU32(bytes + 113, static_cast<uint32_t>(f.arenaPoints));
    GPWire::StoreU32(bytes + 121, f.hero);
    GPWire::StoreU32(bytes + 127, static_cast<uint32_t>(f.lastConnection));
    bytes[135] = f.messengerFlags;
    GPWire::StoreU32(bytes + 136, static_cast<uint32_t>(f.power));
    bytes[140] = static_cast<uint8_t>(f.vip);
    bytes[141] = f.platformVip;
    GCPacketDataFriend record;
    record.SetData(&data);
    return record;
}

// A play on the game manager's own scene that leaves every touch to the UI.
class FriendScreenPlay : public Game::BaseGamePlay {
public:
    FriendScreenPlay() : BaseGamePlay(1) {}
    // Has to be called before the play is made current, so that the play already has its scene
    // when it starts.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

// The base of the friend fixtures. It does not start the game by itself: the derived SetUp calls
// Start, and only when the base SetUp had no fatal failure.
class FriendScreenGame : public TriggersII::TriggersGame {
protected:
    // The current play shows the game manager's scene.
    void UseScreenPlay() {
        // The play is registered under 1, the same number it passes to BaseGamePlay, and
        // ChangePlay then selects it by that number.
        Engine::PointerTo<FriendScreenPlay> play;
        play.Create()->UseScene(M().GetScene());
        Game::PlayModuleManager::GetInstance().SetPlay(1, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    }

    static constexpr const char* kRowFile = "ui/friend_row.vyu";
    static constexpr const char* kRequestRowFile = "ui/friend_request_row.vyu";
    static constexpr const char* kInviteRowFile = "ui/friend_invite_row.vyu";

    // Writes texts, popups, row layouts and the font first, then connects, and last gives the
    // popup files their ids.
    void Start() {
        m_master.Add(5).U32(0, 1001).I16(283, 7);
        // Short unit texts keep the expected row texts short: a wait of 60 minutes reads " 1h".
        WriteTexts(
            "ux/ui_text.txt",
            {{"day", "d"}, {"hour", "h"}, {"minute", "m"}, {"last_time", "Last"}, {"time_before", "ago"}});
        // Each key is its own text, so a test sees in the box which key was chosen.
        WriteTexts("ux/message_text.txt", {{"System", "System"},
                                           {"friend_add_fail_maxcount", "friend_add_fail_maxcount"},
                                           {"friend_request_fail", "friend_request_fail"},
                                           {"friend_fame_fail_time", "friend_fame_fail_time"},
                                           {"search_fail", "search_fail"}});
        // Each root is named "p" and its id. PopupOpen and ClosePopups find popups by that name
        // alone, so a popup with another root name would count as closed.
        std::vector<std::pair<uint32_t, ViewNode>> popups = {
            {33, {.name = "p33"}},
            {34,
             {.name = "p34",
              .children = {{.name = "friend_auto_title"}, {.name = "game_nickname", .type = "Textbox"}}}},
            {403,
             {.name = "p403",
              .children = {{.name = "txt_error_title", .type = "Textbox"},
                           {.name = "txt_error_msg", .type = "Textbox"}}}},
            {433, {.name = "p433", .children = {{.name = "game_nickname", .type = "Textbox"}}}},
        };
        // The tests only ask whether these are open, so a bare root is enough.
        for (uint32_t id : {423u, 424u, 425u, 426u, 427u, 434u, 435u, 436u, 437u, 438u}) {
            popups.push_back({id, {.name = "p" + std::to_string(id)}});
        }
        // The two popups a player search can open; their buttons are here because the tests read
        // the action texts set on them.
        for (uint32_t id : {431u, 432u}) {
            popups.push_back({id,
                              {.name = "p" + std::to_string(id),
                               .children = {{.name = "game_nickname", .type = "Textbox"},
                                            {.name = "btn_user_info", .type = "Button"},
                                            {.name = "btn_user_fame", .type = "Button"},
                                            {.name = "btn_user_add", .type = "Button"}}}});
        }
        // The order of this list is also the order in which OpenPopups reports ids.
        for (const auto& [id, tree] : popups) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            WriteViewTree(file, tree);
            m_popupFiles.emplace_back(id, file);
        }
        WriteRows();
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::ostringstream bytes;
        bytes << font.rdbuf();
        // The counter texts in OpenFriendScreen name this font as font/sans.ttf, which lies under
        // res here.
        m_dir.Write("res/font/sans.ttf", bytes.str());
        StartConnected();
        for (const auto& [id, file] : m_popupFiles) {
            NameLayout(id, file);
        }
        M().GetPlatformUser().userId = "me";
    }

    // Each row layout holds the children of all the tabs that share it, so one row file can serve
    // several lists. RowFileOf says which list uses which file.
    void WriteRows() {
        LayoutWriter::Node fame = LNode("ondri_fame_on", "Button");
        // Gives the fame button a width, so that a touch aimed at the middle of its screen
        // rectangle has something to hit.
        fame.rect[2] = 0.5f;
        LayoutWriter::Node row =
            LNode("friend_row", "",
                  {LHidden(LNode("ondri_friend_list_new", "ImageView")), LNode("game_nickname", "Textbox"),
                   fame, LNode("ondri_fame_time", "Textbox"), LNode("frined_game_accept", "Button"),
                   LNode("friend_game_delete", "Button"), LNode("friend_game_visit", "Button"),
                   LNode("friend_game_battle", "Button"), LNode("last_connection_time", "Textbox"),
                   LNode("friend_hero_fighting_power", "Textbox"), LNode("friend_vip_grade_txt_0", "Textbox"),
                   LNode("img_pelta_vip", "ImageView"), LNode("img_pelta_svip", "ImageView"),
                   LNode("ondri_nickname", "Textbox"), LNode("ondri_profile_icon", "Ondri Profile Icon"),
                   LNode("hero_icon", "Hero Icon", {LNode("icon", "Icon")})});
        WriteNodes(kRowFile, row);
        WriteNodes(
            kRequestRowFile,
            LNode("request_row", "",
                  {LNode("game_nickname", "Textbox"), LNode("last_connection_time", "Textbox"),
                   LNode("friend_game_visit", "Button"), LNode("friend_game_request_cancel", "Button"),
                   LNode("friend_add", "Button"), LNode("hero_icon", "Hero Icon", {LNode("icon", "Icon")})}));
        WriteNodes(kInviteRowFile,
                   LNode("invite_row", "",
                         {LNode("user_1", "",
                                {LNode("ondri_nickname", "Textbox"), LNode("ondri_invite", "Button")})}));
    }

    // A scroll bar of that name holding its thumb on a track 3 high.
    static LayoutWriter::Node Bar(const std::string& name, const std::string& thumbName) {
        LayoutWriter::Node thumb = LNode(thumbName, "ImageView");
        thumb.rect[1] = 1.5f;
        thumb.rect[3] = 3;
        return LNode(name, "", {thumb});
    }

    // Names not listed fall through to the common friend row, which serves friend_ondri,
    // friend_game and friend_game_accept. The sent and find tabs share one row because it has both
    // the cancel and the add button.
    static std::string RowFileOf(const std::string& listName) {
        if (listName == "friend_ondri_invite") {
            return kInviteRowFile;
        }
        if (listName == "friend_game_requestcancel" || listName == "friend_game_find") {
            return kRequestRowFile;
        }
        return kRowFile;
    }

    // The friend screen with one list per name, the shared scroll bar and the counter texts.
    NodeRef OpenFriendScreen(const std::vector<std::string>& lists,
                             std::vector<LayoutWriter::Node> more = {}) {
        std::vector<LayoutWriter::Node> children = {Bar("scrollbar_item", "hide_scroll_bar")};
        for (const char* name : {"user_count", "textbox_friend", "textbox_friend_t1", "textbox_friend_t2"}) {
            LayoutWriter::Node text = LNode(name, "Textbox");
            text.text = "of";
            text.fontName = "font/sans.ttf";
            children.push_back(text);
        }
        // With no names the screen has no tabs, which suits a test that only needs the nodes
        // passed in more.
        for (const std::string& name : lists) {
            children.push_back(List(name, "Friend ScrollView", RowFileOf(name)));
        }
        children.insert(children.end(), more.begin(), more.end());
        // The counter gives each screen a file of its own, so one test can open several.
        // OpenStagedTabs reads the same counter after the call to build its entry names.
        const std::string file = "ui/friend_screen_" + std::to_string(++m_screens) + ".vyu";
        WriteNodes(file, LNode("friend_screen", "", children));
        return Game::Action::OpenUIFile(file, false);
    }

    static Game::UIFriendScrollView* ListOf(const NodeRef& screen, const std::string& name) {
        return ViewAt<Game::UIFriendScrollView>(screen, name);
    }
    static std::vector<NodeRef> Rows(Game::UIFriendScrollView& list) {
        std::vector<NodeRef> rows;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            rows.push_back(list.GetRow(i));
        }
        return rows;
    }
    // Gives one text per row in list order, so a comparison checks the number and order of rows as
    // well as their words, and an empty result means no rows.
    static std::vector<std::string> RowTexts(Game::UIFriendScrollView& list, const std::string& child) {
        std::vector<std::string> texts;
        for (const NodeRef& row : Rows(list)) {
            texts.push_back(TextOf(row->FindNode(child, false)));
        }
        return texts;
    }
    static std::string ActionOf(const NodeRef& node) {
        // A missing node reads differently from a node with an empty action, so a wrong child name
        // shows up in the failure text.
        return node ? TriggersII::Utf8(node->GetActionText()) : "<no node>";
    }

    // Changes the store only; an open tab shows the friend once it is refilled. OpenStagedTabs
    // relies on this.
    static void AddFriend(const FriendFields& f) { FriendRecordStore::GetInstance().Add(FriendRecord(f)); }

    // The six tabs' lists, tab 1 first.
    static const std::vector<std::string>& AllTabs() {
        // The index plus one is the tab number, and the staged entry of a tab ends in that number,
        // so a change of order here must be matched in OpenStagedTabs.
        static const std::vector<std::string> tabs = {
            "friend_ondri",       "friend_ondri_invite",       "friend_game",
            "friend_game_accept", "friend_game_requestcancel", "friend_game_find"};
        return tabs;
    }
    // The screen with all six tabs; then each tab's source gets one more entry, which only a refill of
    // the tab shows.
    NodeRef OpenStagedTabs() {
        // The screen must open before the entries are added; added earlier, they would be in the
        // first fill and every tab would look refilled.
        const NodeRef screen = OpenFriendScreen(AllTabs());
        // Names of their own for each screen, so that the entries are new to every one.
        m_staged = "staged" + std::to_string(m_screens) + "_";
        const std::string& n = m_staged;
        // Tab 1 gets a platform-list entry and a state 0 record under the same user id. On the
        // first screen both are called "staged1_1".
        MessengerFriend("QuenmarFriendList", n + "1", n + "1");
        AddFriend({.nick = n + "1", .id = n + "1", .state = 0});
        MessengerFriend("OndriFriendList", n + "2", n + "2");
        AddFriend({.nick = n + "3", .id = n + "3", .state = 1});
        AddFriend({.nick = n + "4", .id = n + "4", .state = 3});
        FriendRecordStore& store = FriendRecordStore::GetInstance();
        // The sent and find tabs read these maps, keyed by user id. The temporary record lives
        // until the end of the statement, so its data is still valid when it is assigned.
        store.GetKind4Entries()[n + "5"] = *FriendRecord({.nick = n + "5", .id = n + "5"}).GetData();
        store.GetKind5Entries()[n + "6"] = *FriendRecord({.nick = n + "6", .id = n + "6"}).GetData();
        return screen;
    }
    // The tabs (1 to 6) of the screen of the last OpenStagedTabs that show their new entry: those refilled
    // since it opened.
    std::vector<int> RefilledTabs(const NodeRef& screen) {
        // Tabs come out in ascending order, each at most once. The screen must have all six lists,
        // because ListOf's result is used without a null check. With the prefix "staged3_", a row
        // named "staged3_5" in the fifth list adds 5.
        std::vector<int> refilled;
        for (size_t i = 0; i < AllTabs().size(); ++i) {
            const std::string name = m_staged + std::to_string(i + 1);
            for (const NodeRef& row : Rows(*ListOf(screen, AllTabs()[i]))) {
                const NodeRef game = row->FindNode("game_nickname", true);
                const NodeRef messenger = row->FindNode("ondri_nickname", true);
                // Rows differ in which name they hold: the invite row has only ondri_nickname, the
                // request row only game_nickname, and the common row both. Either match counts.
                if ((game && TextOf(game) == name) || (messenger && TextOf(messenger) == name)) {
                    refilled.push_back(static_cast<int>(i) + 1);
                    break;
                }
            }
        }
        return refilled;
    }

    static void Messenger(const char* key, const char* subKey, const std::string& value = "") {
        Game::SystemMessage message;
        message.key = key;
        message.subKey = subKey;
        message.value = value.c_str();
        GamePushSystemMessage(&message);
    }
    // One entry of a messenger list ("QuenmarFriendList": platform friends; "OndriFriendList": invitable).
    static void MessengerFriend(const char* list, const std::string& id, const std::string& nickname,
                                const std::string& blocked = "false", const std::string& hashed = "") {
        // The two lists name the same fields differently: "UserID" and "NickName" for platform
        // friends, "user_id" and "nickname" for invitable ones.
        const bool platform = std::string(list) == "QuenmarFriendList";
        // Field messages carry no entry id, so they must follow the ItemBegin of their own entry.
        Messenger(list, "ItemBegin");
        Messenger(list, platform ? "UserID" : "user_id", id);
        Messenger(list, platform ? "NickName" : "nickname", nickname);
        Messenger(list, "message_blocked", blocked);
        Messenger(list, "hashed_talk_user_id", hashed);
    }

    // Whether the popup of that id is open.
    bool PopupOpen(uint32_t id) { return static_cast<bool>(M().FindUINode("p" + std::to_string(id))); }
    // Ids come in the order Start listed them, not by number: with 423 and 433 open the result is
    // 433, 423.
    std::vector<uint32_t> OpenPopups() {
        std::vector<uint32_t> open;
        for (const auto& [id, file] : m_popupFiles) {
            if (PopupOpen(id)) {
                open.push_back(id);
            }
        }
        return open;
    }
    void ClosePopups() {
        for (const auto& [id, file] : m_popupFiles) {
            // A popup may be open more than once under one name and each search yields one node,
            // so up to four copies are closed.
            for (int i = 0; i < 4; ++i) {
                if (const NodeRef popup = M().FindUINode("p" + std::to_string(id))) {
                    Game::Action::CloseUIFile(popup);
                }
            }
        }
    }

    std::vector<std::pair<uint32_t, std::string>> m_popupFiles;
    int m_screens = 0;
    // Empty until OpenStagedTabs sets it; RefilledTabs has nothing meaningful to look for before
    // that.
    std::string m_staged;
};

} // namespace FriendScreenTests
