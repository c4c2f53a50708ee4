/*
 * Writes a small set of game files into the test's folder, starts the game on them and reads the
 * resulting UI back by node name. SetUp only prepares the files; a derived fixture calls it first,
 * stops on a fatal failure, collects its master data rows and then calls Start, which brings up
 * the game with the peer. From then on the static helpers work on whatever scene is current:
 * TopLayout finds the newest layout, and TextOf, HiddenIn and BoxMessage look at its nodes.
 * LayoutFile joins the two halves, as the same string is the entry in the name table, the file on
 * disk and the name of the opened root.
 */
#pragma once

// A started game for the arena and raid models and plays: the name table knows the layouts, scenes and
// tables these tests open, the layouts carry the named nodes with their view types, the setting and UI text
// tables are real key/value files, and a game-server peer on 127.0.0.1 receives the requests.

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "devworld/SceneFileWriter.h"
#include "tests/support/StartedGame.h"

#include <string>
#include <utility>
#include <vector>

namespace ArenaRaidTests {

using Engine::PointerTo;
using Game::GameManager;
using Game::UINode;
using TestSupport::GameServerPeer;
using TestSupport::LayoutWriter;

// Gives the layout tables below a short form. The children are taken by value and moved on, so a
// nested tree is not copied a second time at each level.
inline LayoutWriter::Node Node(const std::string& name, const std::string& type = "",
                               std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}

// Turns UI text into a plain string for comparison. Characters below 0x80 are kept and each other
// one becomes a question mark, so the length stays the same and a wrong character still shows up
// in a failed check.
inline std::string Narrow(const UINode::UIString& text) {
    std::string out;
    for (unsigned int c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// Base for fixtures that need the arena or raid layouts. It does not start the game by itself,
// because the master data differs from test to test and has to be complete when Start is called.
class ArenaRaidGame : public TestSupport::StartedGame {
protected:
    // Layouts by id with the nodes the arena and raid code fill.
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt").Add(10009, "ux/setting.txt");
        // The names ending in an underscore are beginnings that the game completes with a number:
        // this one becomes ui/loading_00.vyu, and scene/arena_ below becomes scene/arena_0001.vyg,
        // both written further down.
        names.Add(470, "ui/loading_").Add(20008, "scene/loading.vyg");
        names.Add(20001, "scene/arena_").Add(20011, "scene/raid.vyg").Add(20012, "scene/raid_hard.vyg");
        // Each entry serves twice in the loop below, as a row of the name table and as a layout
        // file. The node names and view types must match what the game code looks up, odd
        // spellings such as rnak_num included.
        const std::vector<std::pair<uint32_t, LayoutWriter::Node>> layouts = {
            {403, Node("box", "", {Node("txt_error_title", "Textbox"), Node("txt_error_msg", "Textbox")})},
            {463,
             Node("arena_info", "",
                  {Node("rnak_num", "Textbox"), Node("rank_percent_num", "Textbox"),
                   Node("win_num", "Textbox"), Node("lose_num", "Textbox"),
                   Node("winning_streak_num", "Textbox"), Node("win_percent_num", "Textbox"),
                   Node("rk_point_num", "Textbox"), Node("my_grade", "Textbox"),
                   Node("my_grade_mark", "ImageView"), Node("season_reset_day", "Textbox"),
                   Node("season_reset_day_gague", "BarGauge"), Node("arena_season_state_text", "Textbox"),
                   Node("arena_disposition_img", "ImageView"), Node("arena_season", "Arena ScrollView"),
                   Node("arena_friend", "Arena ScrollView")})},
            {464, Node("arena_level")},
            {465, Node("arena_season_over")},
            {466, Node("arena_empty_deck")},
            {200, Node("fame_limit")},
            {321, Node("raid_list", "", {Node("raid_list_view", "Raid List ScrollView")})},
            {322, Node("raid_detail")},
            {324, Node("raid_reward", "",
                       {Node("txt_raid_reward_1_1", "Textbox"), Node("txt_raid_reward_1_2", "Textbox"),
                        Node("txt_raid_reward_1_3", "Textbox"), Node("txt_raid_reward_1_4", "Textbox"),
                        Node("txt_raid_reward_1_5", "Textbox")})},
            {325, Node("raid_clear_error", "", {Node("txt_raid_clear_error", "Textbox")})},
            {326,
             Node("raid_mail", "",
                  {Node("img_raid_mail_receive", "ImageView"), Node("txt_raid_mail_receive", "Textbox")})},
            {327, Node("raid_item", "", {Node("img_item_icon", "Item Icon")})},
            {462, Node("arena_win", "",
                       {Node("btn_go_arena", "ImageView"), Node("btn_go_arena_restart", "ImageView"),
                        Node("btn_go_friend_battle", "ImageView"), Node("btn_visit_enemy", "ImageView"),
                        Node("arena_add_fame", "ImageView"), Node("arena_base_pt", "Textbox"),
                        Node("arena_new_pt", "Textbox"), Node("arena_topaz_pt", "Textbox"),
                        Node("txt_arena_bonus", "Textbox"), Node("arena_bonus_pt", "Textbox"),
                        Node("arena_win_hero", "Hero Card Portrait")})},
            {386, Node("raid_result", "",
                       {Node("raid_base_pt", "Textbox"), Node("raid_new_pt", "Textbox"),
                        Node("raid_result_hero", "Hero Card Portrait")})},
        };
        for (const auto& [id, root] : layouts) {
            // The file name is made from the id, for example ui/l463.vyu for 463, so a test can
            // tell which layout is open from the root's name alone.
            const std::string file = LayoutFile(id);
            names.Add(id, file);
            WriteNodes(file, root);
        }
        // Written after the loop, because the loop still adds the layout ids. If it fails, only
        // this function returns, so a derived SetUp has to check for a fatal failure.
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        for (const char* file : {"ui/loading_00.vyu", "ui/hud.vyu"}) {
            WriteLayout(file, file);
        }
        WriteBattleHud();
        // The folder has to exist before the scene files are saved into it.
        Engine::MakeDirectories(m_dir.File("res/scene"));
        PointerTo<TestSupport::SceneFile::SceneBody> loading;
        loading.Create();
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/scene/loading.vyg"), loading));
        // One scene body is saved under three names, so the arena, the raid and the hard raid all
        // open with the same battle HUD.
        PointerTo<TestSupport::SceneFile::SceneBody> battle;
        battle.Create()->UI("ui/battle_hud.vyu");
        for (const char* file :
             {"res/scene/arena_0001.vyg", "res/scene/raid.vyg", "res/scene/raid_hard.vyg"}) {
            ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File(file), battle));
        }
        // Expected numbers in the tests rest on these values: the rank from which the share is
        // shown, the season length that divides the gauge and the fame a match adds. Changing one
        // means changing the checks that use it. The raid points are written once in hexadecimal,
        // where 0x10 is 16, and once as a negative number.
        WriteTexts("ux/setting.txt", {{"arena_rank_percent_count", "30"},
                                      {"arena_season_timer", "1000"},
                                      {"arena_enter_fame", "10"},
                                      {"raid_npc_spawn_animation_tick", "1002"},
                                      {"raid_hero_point_x", "0x10"},
                                      {"raid_hero_point_z", "-3"}});
        // Short, distinct texts, so a check can see which keys were joined: 600 seconds read as
        // 10m~left, from minute and remain.
        WriteTexts("ux/ui_text.txt", {{"remain", "~left"},
                                      {"day", "d"},
                                      {"hour", "h"},
                                      {"minute", "m"},
                                      {"second", "s"},
                                      {"season_end", "running"},
                                      {"season_start", "resting"},
                                      {"arena_point_color_win", "<w>"},
                                      {"!button1_no", "<b>"},
                                      {"dragon_horn", "Horn"},
                                      {"dragon_potion", "Potion"},
                                      {"present_reward_text", "~got"},
                                      {"clear_raid_point", "No points"}});
        WriteTexts("ux/message_text.txt", {{"System", "Sys"}});
    }

    // The battle scene's HUD: the versus nodes, both team gauges and the raid's nodes.
    void WriteBattleHud() {
        // Builds the node list in groups by view type and hangs it under a single root. It reads
        // m_gaugeStepText while doing so, so a later change of that member does not reach the
        // file.
        std::vector<LayoutWriter::Node> nodes;
        for (const char* name : {"arena_my_name", "arena_my_rp", "arena_enemy_name", "arena_enemy_rp",
                                 "raid_point", "battle_gauge"}) {
            nodes.push_back(Node(name, "Textbox"));
        }
        // Sets the text of battle_gauge, which is the last name in the list above; a name added
        // behind it would take the text instead.
        nodes.back().text = m_gaugeStepText;
        for (const char* name : {"arena_my_ranking_mark", "arena_enemy_ranking_mark", "raid_damage_gauge",
                                 "raid_damage_gauge_2", "raid_damage_image"}) {
            nodes.push_back(Node(name, "ImageView"));
        }
        for (const char* side : {"me", "enemy"}) {
            // Each side gets three nodes, for example gauge_me_back, gauge_me_mask and
            // gauge_me_mask_charge. Only the back node has rect values set here.
            LayoutWriter::Node back = Node(std::string("gauge_") + side + "_back", "ImageView");
            back.rect[0] = 1;
            back.rect[2] = 4;
            nodes.push_back(back);
            nodes.push_back(Node(std::string("gauge_") + side + "_mask", "ImageView"));
            nodes.push_back(Node(std::string("gauge_") + side + "_mask_charge", "ImageView"));
        }
        nodes.push_back(Node("raid_start_1", "SceneView"));
        WriteNodes("ui/battle_hud.vyu", Node("UI_Root", "", nodes));
    }

    // Call it once, after SetUp and with all rows added.
    void Start(const TestSupport::MasterDataWriter& data) { StartOnline(data, m_peer); }
    // The file of a layout id; an opened layout's root carries it as its name.
    static std::string LayoutFile(uint32_t id) { return "ui/l" + std::to_string(id) + ".vyu"; }
    // The top-most layout's root under the current scene's UI root.
    static PointerTo<UINode> TopLayout() {
        // Without a scene or a UI root the result is an empty pointer, which the other helpers
        // accept, so a failed start shows up as a failed check and not as a crash.
        PointerTo<Game::Scene>& scene = GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return {};
        }
        UINode::ChildList& children = scene->GetUIRoot()->GetChildren();
        // A tail of 0 means that the list is empty, so it is not used as an index. Otherwise the
        // tail is the child added last, which is the layout on top.
        return children.tail != 0 ? children.Item(children.tail) : PointerTo<UINode>();
    }
    // A node that is not there gives the text (missing) and not an empty string, so a check for
    // empty text cannot pass on a wrong name.
    static std::string TextOf(const PointerTo<UINode>& root, const std::string& name) {
        PointerTo<UINode> node = root ? root->FindNode(name, false) : PointerTo<UINode>();
        return node ? Narrow(node->GetText()) : std::string("(missing)");
    }
    // A node that is not there counts as hidden. A check that a node is shown therefore also
    // proves that it exists, while a check that it is hidden needs TextOf beside it for that.
    static bool HiddenIn(const PointerTo<UINode>& root, const std::string& name) {
        PointerTo<UINode> node = root ? root->FindNode(name, false) : PointerTo<UINode>();
        return !node || node->HasFlag(UINode::kFlagHidden);
    }
    // The message of the message box on top; empty when the top layout is not the box.
    static std::string BoxMessage() {
        PointerTo<UINode> top = TopLayout();
        // Layout 403 is the message box. With any other layout on top the result is empty, which
        // is how a test sees that no box was opened.
        return top && top->GetName() == LayoutFile(403) ? TextOf(top, "txt_error_msg") : std::string();
    }
    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }

    // A fixture that needs another text must set it before this SetUp runs, since the HUD file is
    // written there.
    std::string m_gaugeStepText = "1.0";
    // Records the packets the game sends and can send answers back. Tests pick a packet by its id
    // and its place among those with the same id.
    GameServerPeer m_peer;
};

} // namespace ArenaRaidTests
