#pragma once

// A started game with the deck screen's hero list: the row layout of four cards and the screen beside it
// (deck layouts with their targets, five deck icons, the scroll bar and the drag icon) are written with the
// layout writer, hero templates, skills, items and the hero exp table with the master-data writer, and the
// heroes are real records of the pool and the local user.

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "engine/ui/UINode.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "devworld/LayoutWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace HeroListTests {

using NodeRef = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

inline LayoutWriter::Node ListNode(const std::string& name, const std::string& type = "",
                                   std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}

// Element heroes are those of ids 800..899.
constexpr uint32_t kElementHeroFirst = 800;

class HeroListGame : public TriggerTests::TriggersGame {
protected:
    static constexpr float kRowHeight = 1.0f;
    static constexpr float kListHeight = 2.5f;

    // A hero template of the line (group id), model, attack type by job and skills.
    void AddHeroLine(uint32_t id, uint32_t group, int16_t model = 7, uint32_t skill1 = 0, uint32_t skill2 = 0,
                     uint32_t passive = 0) {
        m_master.Add(5)
            .U32(0, id)
            .U32(4, group)
            .Text(8, "Hero")
            .I16(168, 1)
            .U8(170, 3)
            .U32(257, passive)
            .U32(269, skill1)
            .U32(273, skill2)
            .I16(281, model)
            .I16(283, 5);
    }

    // The card of the row template: every node the fill writes.
    static LayoutWriter::Node Card(int n) {
        std::vector<LayoutWriter::Node> nodes = {
            ListNode("btn_card", "Button"),
            ListNode("img_leader", "ImageView"),
            ListNode("card_new", "ImageView"),
            ListNode("img_hero_limit_level", "ImageView"),
            ListNode("txt_hero_limit_level", "Textbox"),
            ListNode("card_real_enchant_00", "ImageView"),
            ListNode("card_real_enchant_01", "ImageView"),
            ListNode("card_real_enchant_02", "ImageView"),
            ListNode("custom_act_skill_icon1", "Icon"),
            ListNode("custom_act_skill_icon2", "Icon"),
            ListNode("custom_pas_skill_icon1", "Icon"),
            ListNode("card_hero_level", "Textbox"),
            ListNode("icon_job", "", {ListNode("icon_job_melee", "ImageView")}),
            ListNode("img_staff", "ImageView"),
            ListNode("img_sword", "ImageView"),
            ListNode("txt_card_level_max", "Textbox"),
            ListNode("team_all", "ImageView"),
            ListNode("hero_master", "ImageView"),
            ListNode("txt_hp_count", "Textbox"),
            ListNode("txt_hp_count_add", "Textbox"),
            ListNode("txt_card_exp_per", "Textbox"),
            ListNode("bar_card_exp", "BarGauge"),
            ListNode("txt_str_point", "Textbox"),
            ListNode("txt_card_jobname", "Textbox"),
            ListNode("render_3d", "Hero Card Portrait"),
            ListNode("txt_dps_count", "Textbox"),
            ListNode("txt_dps_count_add", "Textbox"),
            ListNode("txt_dfs_count", "Textbox"),
            ListNode("txt_dfs_count_add", "Textbox"),
            ListNode("txt_active_count", "Textbox"),
            ListNode("txt_active_count_add", "Textbox"),
            ListNode("img_card_type", "ImageView"),
            ListNode("card_select", "ImageView"),
        };
        for (int i = 1; i <= 4; ++i) {
            nodes.push_back(ListNode("custom_equip_icon" + std::to_string(i) + "_item", "Icon"));
        }
        LayoutWriter::Node attack = ListNode("txt_attack", "Textbox");
        attack.flags |= Game::UINode::kFlagHidden;
        LayoutWriter::Node magic = ListNode("txt_magic", "Textbox");
        magic.flags |= Game::UINode::kFlagHidden;
        nodes.push_back(attack);
        nodes.push_back(magic);
        return ListNode("card_" + std::to_string(n), "Hero Card", nodes);
    }

    static LayoutWriter::Node DeckLayout(const std::string& name) {
        std::vector<LayoutWriter::Node> targets;
        for (int i = 0; i < 5; ++i) {
            targets.push_back(ListNode("img_target" + std::to_string(i), "ImageView"));
        }
        return ListNode(name, "", targets);
    }

    // The list node of the screen, with the row template included.
    static LayoutWriter::Node List(const std::string& name) {
        LayoutWriter::Node list = ListNode(name, "Hero Card Vertical ScrollView");
        list.rect[2] = 8;
        list.rect[3] = kListHeight;
        list.flags = Game::UINode::kFlagScrollY;
        list.include = "ui/hero_row.vyu";
        return list;
    }

    // The row template and the deck screen: its list, the deck layouts named, five deck icons of each deck
    // mode, the scroll bar with its thumb and the drag icon.
    void WriteScreen(const std::vector<std::string>& decks = {"deck_2x3"},
                     const std::string& listName = "hero_list") {
        LayoutWriter::Node row = ListNode("row", "", {Card(1), Card(2), Card(3), Card(4)});
        row.rect[2] = 8;
        row.rect[3] = kRowHeight;
        WriteNodes("ui/hero_row.vyu", row);

        std::vector<LayoutWriter::Node> nodes = {List(listName)};
        for (const std::string& deck : decks) {
            nodes.push_back(DeckLayout(deck));
        }
        for (const char* suffix : {"", "_riad_1", "_riad_2"}) {
            for (int slot = 1; slot <= 5; ++slot) {
                nodes.push_back(ListNode("deck_" + std::to_string(slot) + suffix, "Hero Deck Icon"));
            }
        }
        for (int slot = 1; slot <= 5; ++slot) {
            nodes.push_back(ListNode("deck_arena_" + std::to_string(slot), "Hero Deck Icon"));
        }
        LayoutWriter::Node thumb = ListNode("hide_scroll_bar", "ImageView");
        thumb.rect[1] = 2;
        thumb.rect[3] = 2;
        nodes.push_back(ListNode("scrollbar_hero", "ImageView", {thumb}));
        nodes.push_back(ListNode("scrollbar_hero_deck", "ImageView"));
        nodes.push_back(ListNode("herodeck_move_icon", "Hero Icon", {ListNode("icon", "Icon")}));
        WriteNodes("ui/hero_screen.vyu", ListNode("hero_screen", "", nodes));
    }

    NodeRef OpenScreen(const std::string& file = "ui/hero_screen.vyu") {
        return Game::Action::OpenUIFile(file, false);
    }

    static Game::UIHeroCardVerticalScrollView* ListOf(const NodeRef& screen,
                                                      const std::string& name = "hero_list") {
        return ViewAt<Game::UIHeroCardVerticalScrollView>(screen, name);
    }

    static std::vector<NodeRef> Rows(const Game::UIHeroCardVerticalScrollView& list) {
        std::vector<NodeRef> rows;
        const auto& items = list.GetItems();
        for (int index = items.head; index != 0; index = items.Next(index)) {
            rows.push_back(items.Item(index));
        }
        return rows;
    }

    // Card n (1..4) of row r (0 first).
    static NodeRef CardOf(const Game::UIHeroCardVerticalScrollView& list, size_t row, int n) {
        const std::vector<NodeRef> rows = Rows(list);
        return row < rows.size() ? rows[row]->FindNode("card_" + std::to_string(n), true) : NodeRef();
    }

    static bool IsShown(const NodeRef& node) { return node && !node->HasFlag(Game::UINode::kFlagHidden); }
    // The target mark of a deck slot (0..4) in the screen's deck layout of that name.
    static NodeRef SlotTarget(const NodeRef& screen, int slot, const std::string& layout = "deck_2x3") {
        const NodeRef deck = screen ? screen->FindNode(layout, true) : NodeRef();
        return deck ? deck->FindNode("img_target" + std::to_string(slot), true) : NodeRef();
    }

    // Heroes 1..count of template `templateId` (uids from `firstUid`).
    std::vector<GCHero*> MakeHeroes(int count, uint32_t templateId, uint64_t firstUid = 1) {
        std::vector<GCHero*> heroes;
        for (int i = 0; i < count; ++i) {
            heroes.push_back(MakeHero(firstUid + static_cast<uint64_t>(i), templateId));
        }
        return heroes;
    }

    GCDeck& Deck(int index) { return *User().GetDeck(index); }
};

} // namespace HeroListTests
