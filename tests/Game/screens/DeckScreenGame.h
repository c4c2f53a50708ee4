/*
 * Builds on disk the files a started game reads, then lets each test bring that game up with
 * master data of its own. SetUp writes the id-to-file table first, then the layouts those ids lead
 * to and the text tables. Start is left to the test or derived fixture, so files can still be
 * rewritten before the game runs. After it, screens are opened by id, the free functions read node
 * state or build touches for them, and the peer member holds the requests to check.
 */
#pragma once

// A started game for the deck screen and the hero choice popup: layouts written with the layout writer (the
// wild-card list with its row layout and scroll bar, the deck header's nodes, five deck slot icons and a
// hero card list; the hero choice popup with its cards), real text tables, master data with heroes, stages
// and select boxes, a local user, and a game-server peer on 127.0.0.1 that receives the requests.

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/StartedGame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace DeckScreenTests {

using Engine::PointerTo;
using Game::GameManager;
using Game::UINode;
using TestSupport::LayoutWriter;

// UI ids of the layouts the tests open.
constexpr uint32_t kDeckScreenId = 777;
constexpr uint32_t kSecondBarId = 778;
constexpr uint32_t kSelectPopupId = 779;
// Shared by the name table entry and the layout writer, so the id and the written file stay in
// step.
constexpr const char* kSelectPopupFile = "ux/enchant/ui_herocontrol_select.vyu";

inline LayoutWriter::Node Node(const std::string& name, const std::string& type = "",
                               std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}

// The flag is added to those the small node already has, so only its visibility differs from a
// plain node.
inline LayoutWriter::Node Hidden(const std::string& name, const std::string& type = "ImageView") {
    LayoutWriter::Node n = Node(name, type);
    n.flags |= UINode::kFlagHidden;
    return n;
}

// A layout root over the whole virtual screen, so that touches anywhere reach its children.
inline LayoutWriter::Node FullScreen(LayoutWriter::Node root) {
    // The rectangle is left, top, width, height with y growing upwards: x runs from -6 to 6 and y
    // from 3.125 down to -3.125, centred on the origin.
    root.rect[0] = -6;
    root.rect[1] = 3.125f;
    root.rect[2] = 12;
    root.rect[3] = 6.25f;
    return root;
}

// Each code point from 0x80 up becomes one '?', so the result has as many characters as the text
// and compares directly with ASCII literals.
inline std::string Narrow(const UINode::UIString& text) {
    std::string out;
    for (unsigned int c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// A null root or an absent node gives "(missing)", which keeps it apart from a text box that is
// there but empty.
inline std::string TextOf(const PointerTo<UINode>& root, const std::string& name) {
    PointerTo<UINode> node = root ? root->FindNode(name, false) : PointerTo<UINode>();
    return node ? Narrow(node->GetText()) : std::string("(missing)");
}

// An absent node counts as hidden. Expecting false therefore proves the node exists and shows,
// while expecting true does not prove it exists.
inline bool HiddenIn(const PointerTo<UINode>& root, const std::string& name) {
    PointerTo<UINode> node = root ? root->FindNode(name, false) : PointerTo<UINode>();
    return !node || node->HasFlag(UINode::kFlagHidden);
}

// The kind is 0 for a press, 1 for a move and 2 for a release. A move carries button 255 instead
// of 0, and a release reports no position even though x and y are still filled in.
inline Game::GameMouseInput Touch(float x, float y, int kind) {
    Game::GameMouseInput input;
    input.began = kind == 0 ? 1 : 0;
    input.moved = kind == 1 ? 1 : 0;
    input.ended = kind == 2 ? 1 : 0;
    input.button = kind == 1 ? 255 : 0;
    input.hasPosition = kind == 2 ? 0 : 1;
    input.screenX = x;
    input.screenY = y;
    return input;
}

// The list's rows in list order.
template <class List> std::vector<PointerTo<UINode>> RowsOf(List& list) {
    std::vector<PointerTo<UINode>> rows;
    const auto& items = list.GetItems();
    // Items are linked by index and 0 marks the end, so an empty list gives an empty vector.
    for (int index = items.head; index != 0; index = items.Next(index)) {
        rows.push_back(items.Item(index));
    }
    return rows;
}

// The rectangle's y is its top edge, so half the height is subtracted: x -2, y -2 and a size of
// 0.5 by 0.5 give the centre -1.75, -2.25. The node must not be null.
inline void Center(const PointerTo<UINode>& node, float& x, float& y) {
    const Game::UIRect r = node->GetScreenRect(nullptr, true);
    x = r.x + r.width * 0.5f;
    y = r.y - r.height * 0.5f;
}

// A derived fixture that wants other slot icons must set m_slotNames before calling this SetUp,
// because the deck layout is written there.
class DeckScreenGame : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt").Add(10009, "ux/setting.txt");
        names.Add(10028, "ux/system_text.txt");
        names.Add(403, "ui/l403.vyu").Add(18, "ui/l18.vyu").Add(kDeckScreenId, "ui/deck.vyu");
        names.Add(kSecondBarId, "ui/second_bar.vyu").Add(kSelectPopupId, kSelectPopupFile);
        // A failed assertion leaves only this function, so derived fixtures check HasFatalFailure
        // before they go on.
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteNodes("ui/l403.vyu", Node("box", "",
                                       {Node("txt_error_title", "Textbox"), Node("txt_error_msg", "Textbox"),
                                        Node("txt_title", "Textbox"), Node("txt_msg", "Textbox")}));
        // A tap on a filled slot opens this layout, and the slot icon test recognises it by its
        // file name.
        WriteNodes("ui/l18.vyu", Node("hero_detail"));
        WriteDeckScreen();
        WriteSelectPopup(true);
        LayoutWriter::Node bar = Node("scrollbar_hero", "", {Node("hide_scroll_bar", "ImageView")});
        WriteNodes("ui/second_bar.vyu", Node("second", "", {bar}));
        WriteTexts(
            "ux/ui_text.txt",
            {{"minute", "m"}, {"hour", "h"}, {"hero_name_color", "#"}, {"wildcard_kelva_rinks", "Kelva"}});
        // There is no entry for hero_deck_add_error_same_raid, the very string the raid refusal
        // test expects in the box.
        WriteTexts("ux/message_text.txt", {{"System", "Sys"}, {"new_tuto_ment_e_2", "tutorial"}});
        WriteTexts("ux/setting.txt", {{"none", "0"}});
        WriteTexts("ux/system_text.txt", {{"none", "0"}});
    }

    // The wild-card row layout and the deck screen.
    void WriteDeckScreen() {
        std::vector<LayoutWriter::Node> cells;
        for (const char* name :
             {"txt_friend_name", "game_txt_friend_name", "txt_hero_name", "game_txt_hero_name",
              "txt_hero_description", "game_txt_hero_description", "txt_wildcard_btn_cooltime"}) {
            cells.push_back(Node(name, "Textbox"));
        }
        for (const char* name : {"today_hero", "img_wildcard_btn_cooltime", "game_txt_dummy", "txt_dummy",
                                 "ondri_freind_img_check", "img_wildcard_btn_with"}) {
            cells.push_back(Node(name, "ImageView"));
        }
        for (const char* name : {"img_wildcard_btn_cancel", "wildcard_back_ground", "img_itemselection"}) {
            cells.push_back(Hidden(name));
        }
        cells.push_back(Node("wildcard_btn", "Button"));
        cells.push_back(Node("icon_hero", "Hero Icon", {Node("icon", "Icon"), Hidden("icon_new")}));
        cells.push_back(Node("ondri_freind_img", "Ondri Profile Icon"));
        LayoutWriter::Node row = Node("wildcard_row", "", cells);
        // Rows are 1 high and the list below is 3 high, so three rows fill it.
        row.rect[2] = 4;
        row.rect[3] = 1;
        WriteNodes("ui/wildcard_row.vyu", row);

        LayoutWriter::Node list = Node("wildcard_list", "NormalSelectDeck ScrollView");
        list.rect[0] = -2;
        list.rect[1] = 2;
        list.rect[2] = 4;
        list.rect[3] = 3;
        // Stretched over its own rectangle: a view keeping its natural size would touch only at its centre.
        list.flags = UINode::kFlagScrollY;
        // Rows are built from this file, so a fixture changes them by rewriting it before the
        // screen opens.
        list.include = "ui/wildcard_row.vyu";
        LayoutWriter::Node thumb = Node("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 5;
        thumb.rect[3] = 5;
        LayoutWriter::Node bar = Node("scrollbar_wildcard", "", {thumb});

        std::vector<LayoutWriter::Node> top;
        // The titles start hidden, so one that shows later was revealed by the code under test.
        for (int k = 1; k <= 16; ++k) {
            top.push_back(Hidden("txt_area_" + std::to_string(k)));
        }
        for (int k = 1; k <= 5; ++k) {
            top.push_back(Hidden("txt_day_area_lev_" + std::to_string(k)));
        }
        for (const char* name : {"txt_area_tower", "txt_secret_dungeon", "txt_day_area_level"}) {
            top.push_back(Hidden(name));
        }
        for (const char* name : {"area_num", "tower_num", "tower_floor_num"}) {
            top.push_back(Node(name, "Textbox"));
        }
        std::vector<LayoutWriter::Node> screen = {Hidden("wildcard_hide"),
                                                  Node("area_name_top", "", top),
                                                  Node("txt_raid_enter_count", "Textbox"),
                                                  Node("txt_day_enter_count_num", "Textbox"),
                                                  bar,
                                                  list,
                                                  Node("hero_list", "Hero Card Vertical ScrollView")};
        for (const std::string& name : m_slotNames) {
            std::vector<LayoutWriter::Node> parts = {Node("icon", "Icon"), Hidden("overlap_ban_small")};
            // An empty slot reveals the number matching its position; for deck_arena_5 that is
            // party_deck_num_5.
            for (int n = 1; n <= 5; ++n) {
                parts.push_back(Hidden("party_deck_num_" + std::to_string(n)));
            }
            LayoutWriter::Node icon = Node(name, "Hero Deck Icon", parts);
            // Icons are 0.5 wide and 0.6 apart, so they never overlap and a touch at one centre
            // misses its neighbours. Five icons start at -2, -1.4, -0.8, -0.2 and 0.4.
            icon.rect[0] = m_nextSlotX;
            icon.rect[1] = -2;
            icon.rect[2] = 0.5f;
            icon.rect[3] = 0.5f;
            m_nextSlotX += 0.6f;
            screen.push_back(icon);
        }
        WriteNodes("ui/deck.vyu", FullScreen(Node("deck_screen", "", screen)));
    }

    // The hero choice popup: its list, the preview card and a scroll bar; a row with or without "card_2".
    void WriteSelectPopup(bool withSecondCard) {
        std::vector<LayoutWriter::Node> cards;
        for (int c = 1; c <= 4; ++c) {
            // Skipping leaves a gap in the numbering: the row then has card_1, card_3 and card_4.
            if (c == 2 && !withSecondCard) {
                continue;
            }
            cards.push_back(Node("card_" + std::to_string(c), "",
                                 {Hidden("card_select"), Hidden("check"), Node("btn_card", "Button")}));
        }
        LayoutWriter::Node row = Node("card_row", "", cards);
        row.rect[2] = 4;
        row.rect[3] = 1;
        WriteNodes("ui/card_row.vyu", row);
        LayoutWriter::Node list = Node("select_list", "Hero Card Select Vertical ScrollView");
        list.rect[0] = -2;
        list.rect[1] = 2;
        list.rect[2] = 4;
        list.rect[3] = 3;
        list.flags = UINode::kFlagScrollY;
        list.include = "ui/card_row.vyu";
        LayoutWriter::Node thumb = Node("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 5;
        thumb.rect[3] = 5;
        WriteNodes(kSelectPopupFile,
                   FullScreen(Node("select_popup", "",
                                   {Node("scrollbar_hero", "", {thumb}), list, Node("select_deck"),
                                    Node("btn_select_hero", "Button")})));
    }

    // Call it once the layouts are final and the master data is filled.
    void Start(const TestSupport::MasterDataWriter& data) { StartOnline(data, m_peer); }
    // The user pointer is dereferenced unchecked, so use this only after Start.
    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }
    static GameManager& M() { return GameManager::GetInstance(); }

    std::vector<std::string> m_slotNames = {"deck_1", "deck_2", "deck_3", "deck_4", "deck_5"};
    // Carries on across calls: writing the deck screen a second time would place its icons to the
    // right of the first set.
    float m_nextSlotX = -2;
    TestSupport::GameServerPeer m_peer;
};

} // namespace DeckScreenTests
