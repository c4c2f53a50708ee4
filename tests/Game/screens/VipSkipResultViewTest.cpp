// The result screen of a VIP skip on a started game: a 303 answer goes through the real parser, which opens
// the layout of UI 510 (written with the layout writer, twenty typed loot slots) without a back step; the
// view fills the account panel, the gold, the bonus lines and one loot slot per run that dropped something.
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIItemIcon.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/ResultScreensGame.h"
#include "devworld/LayoutWriter.h"

#include <cstring>

namespace {

using ResultScreensTests::NodeRef;
using TestSupport::LayoutWriter;

// Builds one layout node. The type decides whether the node has a view: an empty type leaves
// hasView false, as for the grouping nodes "clear_result_account" and "vip_skip". Every node gets
// the same rectangle and no flags, so a node that must start hidden gets its flag afterwards, as
// WriteSkipLayout does for "clear_result".
LayoutWriter::Node VipSkipLayoutNode(const std::string& name, const std::string& type = "",
                                     std::vector<LayoutWriter::Node> children = {},
                                     const std::string& text = "") {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    n.text = text;
    n.flags = 0;
    n.rect[0] = -1;
    n.rect[1] = 1;
    n.rect[2] = 2;
    n.rect[3] = 2;
    n.children = std::move(children);
    return n;
}

// What one run of the skip dropped. An id of 0 means no drop of that kind, so a default-built
// entry is a run that dropped nothing but still takes its place in the packet.
struct VipSkipRun {
    uint32_t item = 0;
    uint32_t hero = 0;
};

// Each test writes the layout first and delivers the packet second, because handling the packet
// opens the screen from that file.
class VipSkipResultViewTest : public ResultScreensTests::ResultScreensGame {
protected:
    // Without `complete` the layout lacks "clear_result" and every loot slot.
    void WriteSkipLayout(bool complete = true) {
        std::vector<LayoutWriter::Node> slots;
        // Hero and item slots share the numbers 1 to 10 but are separate nodes, so the view can
        // show either kind at a given position.
        for (int n = 1; n <= 10; ++n) {
            slots.push_back(VipSkipLayoutNode("skip_result" + std::to_string(n), "Hero Icon",
                                              {VipSkipLayoutNode("pic", "Icon")}));
            slots.push_back(VipSkipLayoutNode("skip_result_item" + std::to_string(n), "Item Icon",
                                              {VipSkipLayoutNode("pic", "Icon")}));
        }
        LayoutWriter::Node account =
            VipSkipLayoutNode("clear_result_account", "",
                              {VipSkipLayoutNode("text_result_level", "Textbox"),
                               VipSkipLayoutNode("text_result_level_shadow", "Textbox"),
                               VipSkipLayoutNode("text_result_name", "Textbox"),
                               VipSkipLayoutNode("text_result_name_shadow", "Textbox")});
        // "VIP", "Pelta" and "Super" are the labels' starting texts, which the bonus checks build
        // on. Both Pelta labels have a child named "txt_pelta_gold_count", so a look-up of that
        // name has to start from its label.
        LayoutWriter::Node result = VipSkipLayoutNode(
            "clear_result", "",
            {VipSkipLayoutNode("txt_gain_gold", "Textbox"),
             VipSkipLayoutNode("txt_vip_gold", "Textbox",
                               {VipSkipLayoutNode("txt_vip_gold_count", "Textbox")}, "VIP"),
             VipSkipLayoutNode("txt_pelta_vip_gold", "Textbox",
                               {VipSkipLayoutNode("txt_pelta_gold_count", "Textbox")}, "Pelta"),
             VipSkipLayoutNode("txt_pelta_svip_gold", "Textbox",
                               {VipSkipLayoutNode("txt_pelta_gold_count", "Textbox")}, "Super")});
        // Hidden in the layout, so the later check that "clear_result" is open proves that the
        // view showed it. The flag has to be set before the node is copied into the children
        // below.
        result.flags |= Game::UINode::kFlagHidden;
        std::vector<LayoutWriter::Node> children = {account,
                                                    VipSkipLayoutNode("result_account_gauge", "BarGauge"),
                                                    VipSkipLayoutNode("result_account_gauge0", "BarGauge"),
                                                    VipSkipLayoutNode("text_result_exp", "Textbox")};
        if (complete) {
            children.push_back(result);
            children.insert(children.end(), slots.begin(), slots.end());
        }
        LayoutWriter::Node root = VipSkipLayoutNode(
            "vip_skip", "", {VipSkipLayoutNode("skip_view", "VipSkip Result View", children)});
        ASSERT_TRUE(LayoutWriter::Write(m_dir.File("res/ui/vip_skip.vyu"), root));
    }

    // The answer of a skip: gold, level and experience, the runs' drops and the bonus rate.
    void DeliverSkip(uint32_t gold, int16_t level, uint32_t exp, const std::vector<VipSkipRun>& runs,
                     float rate) {
        PacketBuilder p(303, 815);
        // The first argument of each call is the field's byte offset in the packet. The cast keeps
        // the bit pattern of the signed level.
        p.U32(6, 0)
            .U32(14, gold)
            .U64(18, 5000)
            .U16(26, 20)
            .U16(31, static_cast<uint16_t>(level))
            .U32(33, exp);
        for (size_t i = 0; i < runs.size() && i < 10; ++i) {
            // Run records are 71 bytes apart and start at byte 37. For the third run (i = 2) the
            // record starts at 179: the item's number goes to 187 and its id to 203, the hero's
            // number to 219 and its id to 227. Ten records end at 747, so the limit of ten keeps
            // them clear of the rate at 799.
            const size_t at = 37 + 71 * i;
            if (runs[i].item != 0) {
                p.U64(at + 8, 9000 + i).U32(at + 8 + 16, runs[i].item);
            }
            if (runs[i].hero != 0) {
                p.U64(at + 40, 8000 + i).U32(at + 40 + 8, runs[i].hero);
            }
        }
        uint32_t bits = 0;
        // The rate travels as the raw bits of a float in a 32-bit field; a plain conversion to an
        // integer would turn 0.53 into 0.
        std::memcpy(&bits, &rate, sizeof bits);
        p.U32(799, bits);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(p.Data(), static_cast<int>(p.Size()),
                                                             GCPacketSource::GameServer));
        // Handles the pushed packet at once, so the tests can look for the screen right after this
        // helper without running a frame.
        M().ProcessReceivedPackets();
    }

    // The layout's node or one above it carries the no-back mark.
    static bool OpenedWithoutBack(NodeRef node) {
        // Starts at the node itself and climbs through the parents. An empty reference ends the
        // loop, so a null node or a chain without the mark gives false.
        for (; node; node = NodeRef(node->GetParent())) {
            if (node->HasFlag(Game::UINode::kFlagNoBack)) {
                return true;
            }
        }
        return false;
    }

    NodeRef SkipRoot() {
        const Engine::PointerTo<Game::Scene>& scene = M().GetScene();
        return NodeOf(scene ? scene->GetUIRoot() : NodeRef(), "vip_skip");
    }
};

// Positions count the runs that dropped something, not the run numbers, and item and hero slots
// share that count. In the second case run 1 is empty, run 2 takes position 1 and run 3 takes
// position 2, so "skip_result_item1" and "skip_result2" are shown. Run 2 has both an item and a
// hero, and the item alone is shown for it.
TEST_F(VipSkipResultViewTest, A303OpensTheScreenWithOneLootSlotPerDroppingRun) {
    StartResults();
    WriteSkipLayout();
    struct Case {
        const char* label;
        std::vector<VipSkipRun> runs;
        std::vector<std::string> items;
        std::vector<std::string> heroes;
    };
    const Case cases[] = {
        {"items in runs 1 and 3", {{7001, 0}, {}, {7002, 0}}, {"skip_result_item1", "skip_result_item2"}, {}},
        {"item and hero in one run", {{}, {7001, 501}, {0, 501}}, {"skip_result_item1"}, {"skip_result2"}},
        {"ten items",
         std::vector<VipSkipRun>(10, VipSkipRun{7002, 0}),
         Numbered("skip_result_item", 1, 10),
         {}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DeliverSkip(300, 10, 500, c.runs, 0);
        const NodeRef root = SkipRoot();
        ASSERT_TRUE(root);
        EXPECT_TRUE(OpenedWithoutBack(root));
        EXPECT_EQ(Shown(root, Numbered("skip_result_item", 1, 10)), c.items);
        EXPECT_EQ(Shown(root, Numbered("skip_result", 1, 10)), c.heroes);
        if (!c.items.empty()) {
            auto* icon = ViewAt<Game::UIItemIcon>(root, c.items.front());
            ASSERT_NE(icon, nullptr);
            // In the second case the first run is empty, so its item id is 0 and the check falls
            // to 21 and type 1, which fit the 7001 of run 2.
            EXPECT_EQ(icon->GetIcon(), c.runs.front().item == 7002 ? 22 : 21);
            EXPECT_EQ(icon->GetItemType(), c.runs.front().item == 7002 ? 4 : 1);
        }
        if (!c.heroes.empty()) {
            auto* icon = ViewAt<Game::UIHeroIcon>(root, c.heroes.front());
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->heroTemplateId, 501u);
            EXPECT_EQ(icon->GetIcon(), 31);
            EXPECT_EQ(icon->GetGrade(), 4);
            EXPECT_EQ(icon->GetJob(), 3);
        }
        // Closes this case's screen so that the next answer opens its own.
        Game::Action::CloseTopUIFile();
    }
}

// Grade, kind and earlier experience are set before the answer arrives, because the view fills
// itself while the answer is handled. 150 experience reads "15 %" and the gauge starts from the
// earlier 100, at 0.10. In the last case the new 40 is below the earlier 900, which marks a
// level-up: the gauge starts at 0 and the level text reads 9 although the answer says 10.
TEST_F(VipSkipResultViewTest, AccountGoldAndBonusLinesFromTheAnswer) {
    StartResults();
    WriteSkipLayout();
    struct Case {
        const char* label;
        uint8_t grade;
        uint8_t kind;
        float rate;
        uint32_t before;
        uint32_t exp;
        const char* level;
        const char* percent;
        float gaugeFrom;
        bool vipShown;
        const char* peltaLabel;
        const char* peltaText;
        const char* valueText;
        float spacing;
    };
    // A null label or a spacing of 0 leaves that check out. The float nearest to 0.53 lies
    // slightly below it, so the text "53" needs rounding; cutting off the fraction would give 52.
    const Case cases[] = {
        {"no VIP grade", 0, 1, 0.15f, 100, 150, "10", "15 %", 0.10f, false, "txt_pelta_vip_gold", "Pelta",
         "15", 0},
        {"VIP grade and super kind", 3, 16, 0.53f, 100, 150, "10", "15 %", 0.10f, true, "txt_pelta_svip_gold",
         "\nSuper", "\n53", 1.3f},
        {"a level-up", 1, 0, 0.1f, 900, 40, "9", "4 %", 0.0f, true, nullptr, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        User().SetVipGrade(c.grade);
        User().SetPeltaVipType(c.kind);
        M().SetBattleExpSnapshot(c.before);
        DeliverSkip(300, 10, c.exp, {}, c.rate);
        const NodeRef root = SkipRoot();
        ASSERT_TRUE(root);
        EXPECT_TRUE(Open(root, "clear_result"));
        EXPECT_EQ(Text(root, "text_result_name"), "Rowan");
        EXPECT_EQ(Text(root, "text_result_level"), c.level);
        EXPECT_EQ(Text(root, "text_result_exp"), c.percent);
        auto* gauge = ViewAt<Game::UIBarGauge>(root, "result_account_gauge");
        ASSERT_NE(gauge, nullptr);
        // Read before a frame runs, while the gauge still stands at its starting value.
        EXPECT_FLOAT_EQ(gauge->GetValue(), c.gaugeFrom);
        EXPECT_EQ(Open(root, "txt_vip_gold"), c.vipShown);
        // The text is the row's value divided by 100 with the remainder dropped: 250 gives 2 and
        // 1250 gives 12.
        if (c.vipShown) {
            // Grade 1 and 3 rows: 1250 and 250.
            EXPECT_EQ(TextIn(root, "txt_vip_gold", "txt_vip_gold_count"), c.grade == 3 ? "2" : "12");
        }
        if (c.peltaLabel != nullptr) {
            EXPECT_TRUE(Open(root, c.peltaLabel));
            EXPECT_EQ(Text(root, c.peltaLabel), c.peltaText);
            EXPECT_EQ(TextIn(root, c.peltaLabel, "txt_pelta_gold_count"), c.valueText);
            if (c.spacing > 0) {
                auto* label = ViewAt<Game::UITextbox>(root, c.peltaLabel);
                ASSERT_NE(label, nullptr);
                EXPECT_FLOAT_EQ(label->GetLineSpacing(), c.spacing);
                auto* value = ViewAt<Game::UITextbox>(NodeOf(root, c.peltaLabel), "txt_pelta_gold_count");
                ASSERT_NE(value, nullptr);
                EXPECT_FLOAT_EQ(value->GetLineSpacing(), c.spacing);
                // A second fill keeps one line break.
                Game::UIVipSkipResultView* view = ViewAt<Game::UIVipSkipResultView>(root, "skip_view");
                ASSERT_NE(view, nullptr);
                // The label already begins with a line break at this point, so a fill that simply
                // put one in front would leave two before "Super".
                view->OnUINodeLoaded();
                EXPECT_EQ(Text(root, c.peltaLabel), c.peltaText);
            }
        }
        // The gold counts up from 0 within about a second.
        RunFrames(12);
        EXPECT_EQ(Text(root, "txt_gain_gold"), "300");
        Game::Action::CloseTopUIFile();
    }
}

// Without "clear_result" the account panel stays unfilled too, although its nodes are in the
// layout. The two runs have drops but no slots to show them, and the screen must still open.
TEST_F(VipSkipResultViewTest, AMissingPanelOrSlotSkipsOnlyItsPart) {
    StartResults();
    WriteSkipLayout(false);
    M().SetBattleExpSnapshot(100);
    DeliverSkip(300, 10, 150, {{7001, 0}, {0, 501}}, 0.2f);
    const NodeRef root = SkipRoot();
    ASSERT_TRUE(root);
    Game::UIVipSkipResultView* view = ViewAt<Game::UIVipSkipResultView>(root, "skip_view");
    ASSERT_NE(view, nullptr);
    // Both nodes exist in the layout, yet the view holds no reference to them.
    EXPECT_FALSE(view->levelText);
    EXPECT_FALSE(view->expGauge);
    EXPECT_EQ(Text(root, "text_result_name"), "");
    EXPECT_EQ(Text(root, "text_result_exp"), "");
}

} // namespace
