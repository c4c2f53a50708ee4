/*
 * Checks how a tooltip builds its rows, sizes and places them, and goes away again. SetUp writes
 * two row layouts, a name table that maps ids 468 and 469 to them, and a screen with the tooltip's
 * template nodes, then loads that screen through the resource manager. Each ShowTooltip call looks
 * up a row layout by id and adds the row under the parent node, where the helpers read back the
 * last one. Hiding is driven from two sides: the test clock, read during Update, and touches,
 * which take effect through the task queue.
 */
#include "engine/ui/UITooltip.h"

#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UITextbox.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UITooltip;
using TestSupport::LayoutWriter;

// Not zero, so that a time stamp taken from the test clock differs from the 0 of a cleared one.
constexpr double kShownAt = 1000.0;
// Half and a quarter of it, 0.125 and 0.0625, turn up in the expected text positions.
constexpr float kMargin = 0.25f;

class UITooltipTest : public TestSupport::UIFixture {
protected:
    // The order matters: the font must be there before texts are measured, and the row files and
    // name table before a test shows its first row. A fatal failure here keeps the test body from
    // running, so the tests can use m_tooltip without a check.
    void SetUp() override {
        UIFixture::SetUp();
        UseDefaultFont();
        Engine::MakeDirectories(Res("ui"));
        WriteRow("ui/tooltip_row_a.vyu", "row_a");
        WriteRow("ui/tooltip_row_b.vyu", "row_b");
        WriteNameTable({{468, "ui/tooltip_row_a.vyu"}, {469, "ui/tooltip_row_b.vyu"}});
        WriteTooltipLayout();
        m_screen = Game::ResourceManager::GetInstance()->LoadUIFile("ui/tooltip.vyu", true);
        ASSERT_TRUE(m_screen);
        m_screen->UpdateViewContents();
        m_node = m_screen->FindNode("tooltip", false);
        ASSERT_TRUE(m_node);
        m_tooltip = static_cast<UITooltip*>(m_node->GetView().Get());
        ASSERT_STREQ(m_tooltip->GetTypeName(), "UITooltip");
    }

    void TearDown() override {
        // The bare pointer is cleared before the nodes that keep its view alive are released, and
        // both go before the fixture takes down what they were loaded from.
        m_tooltip = nullptr;
        m_node.Release();
        m_screen.Release();
        UIFixture::TearDown();
    }

    // A row layout as the game's own saver writes it: a frame image and a text box with its layout's left
    // edge at 0.3.
    void WriteRow(const std::string& file, const std::string& rootName) {
        PointerTo<UINode> root = MakeNode(rootName, UIRect(0, 0, 0, 0));
        PointerTo<UINode> image = MakeNode("t_image", UIRect(0, 0, 1, 1), "ImageView");
        image->SetFlags(0);
        PointerTo<UINode> text = MakeNode("t_text", UIRect(0.3f, -0.1f, 0, 0), "Textbox");
        // Both nodes are saved without flags, so flags found on a row later were set while it was
        // built.
        text->SetFlags(0);
        root->AddChild(image, true);
        root->AddChild(text, true);
        ASSERT_TRUE(Engine::SaveChunkedFile(Res(file).c_str(), UINode::kTagLayoutRoot, root));
    }

    // The fixture's table entries and the given ones.
    void WriteNameTable(const std::vector<std::pair<uint32_t, std::string>>& rows) {
        TestSupport::NameTableWriter writer;
        writer.Add(10008, "ux/ui_text_message.txt").Add(10010, "ux/ui_text.txt");
        for (const auto& row : rows) {
            writer.Add(row.first, row.second);
        }
        ASSERT_TRUE(writer.Write(m_dir.File("gamedata.dat")));
        // Emptied first, so that ids left out of the new file are gone; the test of dropped rows
        // depends on 469 disappearing this way.
        Game::GameDataNameTable::GetInstance().Clear();
        Game::GameDataNameTable::GetInstance().Load();
    }

    // Builds a screen holding the tooltip, which in turn holds a sample text box and an empty
    // parent for the rows. The tooltip finds these two by name, and the sample's font scale of 0.3
    // returns in every expected row height.
    void WriteTooltipLayout() {
        LayoutWriter::Node root;
        root.name = "screen";
        LayoutWriter::Node tooltip;
        tooltip.name = "tooltip";
        tooltip.typeName = "Tooltip";
        tooltip.hasView = true;
        tooltip.rect[2] = 4;
        tooltip.rect[3] = 2;
        LayoutWriter::Node sample;
        sample.name = "tooltip_sample";
        sample.typeName = "Textbox";
        sample.hasView = true;
        sample.fontScale = 0.3f;
        sample.flags = 0x20;
        LayoutWriter::Node parent;
        parent.name = "tooltip_parent";
        tooltip.children = {sample, parent};
        root.children.push_back(tooltip);
        ASSERT_TRUE(LayoutWriter::Write(Res("ui/tooltip.vyu"), root));
    }

    UINode& Parent() { return *m_tooltip->GetRowParent(); }
    int RowCount() { return static_cast<int>(Parent().GetChildren().count); }
    // The last row added, its frame and its text.
    PointerTo<UINode> LastRow() { return Parent().GetChildItem(Parent().GetChildren().tail); }
    UIRect Frame() { return LastRow()->FindNode("t_image", false)->GetRect(); }
    UIRect TextRect() { return LastRow()->FindNode("t_text", false)->GetRect(); }
    // Takes the measured width from the text box, so the expected frame widths don't depend on the
    // font's own metrics.
    float LastTextWidth() {
        return static_cast<Game::UITextbox*>(LastRow()->FindNode("t_text", false)->GetView().Get())
            ->GetTextWidth();
    }

    static std::basic_string<unsigned int> U(const char* text) { return Engine::UTF8ToU32String(text); }

    PointerTo<UINode> m_screen;
    PointerTo<UINode> m_node;
    // Points into the view held by m_node, so it is valid only as long as that node is.
    UITooltip* m_tooltip = nullptr;
};

TEST_F(UITooltipTest, BindsItsTemplatesAtLoad) {
    ASSERT_TRUE(m_tooltip->GetSampleNode());
    EXPECT_EQ(m_tooltip->GetSampleNode()->GetName(), "tooltip_sample");
    ASSERT_TRUE(m_tooltip->GetRowParent());
    EXPECT_EQ(m_tooltip->GetRowParent()->GetName(), "tooltip_parent");
    auto* sample = static_cast<Game::UITextbox*>(m_tooltip->GetSampleNode()->GetView().Get());
    EXPECT_FLOAT_EQ(sample->GetLineSpacing(), 1.3f);
    EXPECT_FALSE(m_tooltip->IsSticky());
    // The copy the resource manager handed out binds its own nodes, not the cached tree's.
    PointerTo<UINode> cached = Game::ResourceManager::GetInstance()->LoadUIFile("ui/tooltip.vyu", false);
    EXPECT_NE(m_tooltip->GetSampleNode().Get(), cached->FindNode("tooltip_sample", false).Get());
    EXPECT_EQ(m_tooltip->GetSampleNode().Get(), m_node->FindNode("tooltip_sample", false).Get());
}

TEST_F(UITooltipTest, FrameWidthsAndHeights) {
    // After the text come the row's x offset, the minimum text width, the margin, whether earlier
    // rows are cleared first, whether the frame is shown, and the text alignment.
    m_tooltip->ShowTooltip(U("Attack"), 0, 0, kMargin, true, true, 1);
    ASSERT_EQ(RowCount(), 1);
    const float w = LastTextWidth();
    // Makes sure the text was really measured; at a width of zero the sums below would test the
    // margins alone.
    ASSERT_GT(w, 0.3f);
    EXPECT_FLOAT_EQ(Frame().width, w + 0.25f);
    // Font scale times line count times line spacing plus the margin: 0.3 * 1 * 1.3 + 0.25 = 0.64.
    EXPECT_FLOAT_EQ(Frame().height, 0.3f * 1 * 1.3f + 0.25f);
    EXPECT_FLOAT_EQ(Frame().x, 0);
    EXPECT_FLOAT_EQ(Frame().y, 0.3f);
    // The same text as a further row: half a margin more.
    m_tooltip->ShowTooltip(U("Attack"), 0, 0, kMargin, false, true, 1);
    ASSERT_EQ(RowCount(), 2);
    EXPECT_FLOAT_EQ(Frame().width, w + 0.125f + 0.25f);
    EXPECT_FLOAT_EQ(m_tooltip->GetMaxRowWidth(), w + 0.375f);

    // A narrow text within a wider minimum; two lines at 0.3.
    m_tooltip->ShowTooltip(U("a\nb"), 0, 5.0f, kMargin, true, true, 1);
    ASSERT_EQ(RowCount(), 1);
    // The minimum of 5 replaces the narrower text width and the margin is added on top, which
    // gives 5.25. The height is 0.3 * 2 * 1.3 + 0.25 = 1.03.
    EXPECT_FLOAT_EQ(Frame().width, 5.25f);
    EXPECT_FLOAT_EQ(Frame().height, 1.03f);
    EXPECT_FLOAT_EQ(m_tooltip->GetMaxRowWidth(), 5.25f);
    EXPECT_FLOAT_EQ(m_tooltip->GetMaxRowHeight(), 1.03f);
    EXPECT_FLOAT_EQ(TextRect().x, 0.125f);
    EXPECT_FLOAT_EQ(TextRect().y, -0.0625f);
    EXPECT_FLOAT_EQ(TextRect().width, 0);
    EXPECT_TRUE(LastRow()->FindNode("t_image", false)->HasFlag(UINode::kFlagExactTouch));
    EXPECT_FALSE(LastRow()->FindNode("t_image", false)->HasFlag(UINode::kFlagHidden));
    EXPECT_EQ(LastRow()->FindNode("t_text", false)->GetText(), U("a\nb"));
    EXPECT_FLOAT_EQ(LastRow()->FindNode("t_text", false)->GetFontScale(), 0.3f);
}

TEST_F(UITooltipTest, TextPlacementByDirectionAndAlignment) {
    // Extending left: the frame spans -W..0 and the text starts half a margin inside it.
    m_tooltip->SetExtendLeft(true);
    m_tooltip->ShowTooltip(U("a"), 0, 2.0f, kMargin, true, true, 1);
    // The minimum of 2 plus the margin gives a width of 2.25, so the frame starts at -2.25 and the
    // text at -2.25 + 0.125 = -2.125.
    EXPECT_FLOAT_EQ(Frame().x, -2.25f);
    EXPECT_FLOAT_EQ(Frame().width, 2.25f);
    EXPECT_FLOAT_EQ(TextRect().x, -2.125f);

    // Right-aligned rows line up on the widest frame; other alignments keep the layout's edge.
    m_tooltip->SetExtendLeft(false);
    m_tooltip->ShowTooltip(U("a"), 0, 3.0f, kMargin, true, true, 1);
    m_tooltip->ShowTooltip(U("b"), 0, 0, kMargin, false, true, 2);
    // The first row set the widest frame to 3 + 0.25 = 3.25. The narrow second row takes its text
    // edge from that and not from its own frame, half a margin further in at 3.125.
    EXPECT_FLOAT_EQ(TextRect().x, 3.25f - 0.125f);
    EXPECT_EQ(LastRow()->FindNode("t_text", false)->GetTextAlignment(), 2);
    m_tooltip->ShowTooltip(U("c"), 0.5f, 0, kMargin, false, false, 3);
    // This is the edge WriteRow saved, so the text box stayed put and the 0.5 offset moved the
    // whole row instead.
    EXPECT_FLOAT_EQ(TextRect().x, 0.3f);
    EXPECT_FLOAT_EQ(LastRow()->GetRect().x, 0.5f);
    // Without its frame the row shows only the text.
    EXPECT_TRUE(LastRow()->FindNode("t_image", false)->HasFlag(UINode::kFlagHidden));
    EXPECT_EQ(RowCount(), 3);
}

TEST_F(UITooltipTest, LayoutVariantPicksTheRowLayout) {
    struct Case {
        int variant;
        const char* root;
    };
    // Only variant 1 picks id 468; 0, 2 and -1 all end at id 469. The two layouts differ just in
    // the name of their root, which is what the check looks for.
    const Case cases[] = {{1, "row_a"}, {0, "row_b"}, {2, "row_b"}, {-1, "row_b"}};
    for (const Case& c : cases) {
        m_tooltip->SetLayoutVariant(c.variant);
        m_tooltip->ShowTooltip(U("x"), 0, 0, kMargin, true, true, 1);
        ASSERT_EQ(RowCount(), 1) << c.variant;
        EXPECT_TRUE(LastRow()->FindNode(c.root, false)) << c.variant;
    }
}

TEST_F(UITooltipTest, RowsWithoutALayoutAreDropped) {
    // Built while id 469 still has a layout. The later calls don't clear, so a count of 1 means
    // that the failed row was not added and this one was not lost.
    m_tooltip->ShowTooltip(U("kept"), 0, 0, kMargin, true, true, 1);
    ASSERT_EQ(RowCount(), 1);
    const float width = m_tooltip->GetMaxRowWidth();

    // Id 469 missing from the table.
    WriteNameTable({{468, "ui/tooltip_row_a.vyu"}});
    m_tooltip->ShowTooltip(U("dropped"), 0, 0, kMargin, false, true, 1);
    EXPECT_EQ(RowCount(), 1);
    // A name too long for its buffer, even though a file of that name exists.
    const std::string longName = "ui/" + std::string(200, 'r') + ".vyu";
    WriteRow(longName, "row_long");
    // Put straight into the loaded table, without a new file. The name has 3 + 200 + 4 = 207
    // characters, and as its file exists, only the length can be the reason for the drop.
    Game::GameDataNameTable::GetInstance().AddEntry(0, 469, longName);
    m_tooltip->ShowTooltip(U("dropped"), 0, 0, kMargin, false, true, 1);
    EXPECT_EQ(RowCount(), 1);
    // A name that names no layout.
    WriteNameTable({{469, "ui/missing.vyu"}});
    m_tooltip->ShowTooltip(U("dropped"), 0, 0, kMargin, false, true, 1);
    EXPECT_EQ(RowCount(), 1);
    // The dropped text is longer than the kept one and would get the extra half margin of a
    // further row, so measuring it before giving up would show here.
    EXPECT_FLOAT_EQ(m_tooltip->GetMaxRowWidth(), width);
}

TEST_F(UITooltipTest, HidesAtTheFirstUpdatePastFiveSeconds) {
    Engine::Clock::SetTestTime(kShownAt);
    m_tooltip->SetShown(true);
    EXPECT_FALSE(m_node->HasFlag(UINode::kFlagHidden));
    EXPECT_DOUBLE_EQ(m_tooltip->GetShownAt(), kShownAt);
    // Exactly five seconds is still in time; the limit must be passed. The 0.016 given to Update
    // plays no part, as the age comes from the clock.
    Engine::Clock::SetTestTime(kShownAt + 5.0);
    m_screen->Update(0.016, 0);
    EXPECT_TRUE(m_tooltip->IsShown());
    EXPECT_FALSE(m_node->HasFlag(UINode::kFlagHidden));
    Engine::Clock::SetTestTime(kShownAt + 5.001);
    m_screen->Update(0.016, 0);
    EXPECT_FALSE(m_tooltip->IsShown());
    EXPECT_TRUE(m_node->HasFlag(UINode::kFlagHidden));
    EXPECT_DOUBLE_EQ(m_tooltip->GetShownAt(), 0);
}

TEST_F(UITooltipTest, TouchesHideItTwoTaskRunsLater) {
    struct Case {
        const char* what;
        bool began;
        bool ended;
        bool moved;
        bool sticky;
        bool hides;
    };
    const Case cases[] = {
        {"press", true, false, false, false, true},
        {"release", false, true, false, false, true},
        {"move", false, false, true, false, false},
        {"sticky press", true, false, false, true, false},
        {"sticky release", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        // Shows the node again after a case that hid it. No Update runs in this test, so the
        // timeout can't be what sets the hidden flag.
        m_tooltip->SetShown(true);
        m_tooltip->SetSticky(c.sticky);
        // Anywhere on the screen: the touch is never taken.
        EXPECT_FALSE(m_screen->OnMouseInput(Touch(4, -2, c.began, c.ended, c.moved))) << c.what;
        // The first run must leave the node visible, which tells a delayed hide from one that
        // happens at the next run.
        RunTasks();
        EXPECT_FALSE(m_node->HasFlag(UINode::kFlagHidden)) << c.what;
        RunTasks();
        EXPECT_EQ(m_node->HasFlag(UINode::kFlagHidden), c.hides) << c.what;
        // The touch hides the node only; the tooltip still counts as showing.
        EXPECT_TRUE(m_tooltip->IsShown()) << c.what;
    }
}

TEST_F(UITooltipTest, AStickyTooltipIsRebuiltAtEveryUpdatePastItsTimeout) {
    Engine::Clock::SetTestTime(kShownAt);
    m_tooltip->SetSticky(true);
    m_tooltip->SetStickyText(U("kept text"));
    m_tooltip->ShowTooltip(U("first"), 0, 0, kMargin, true, true, 1);
    m_tooltip->ShowTooltip(U("second"), 0, 0, kMargin, false, true, 1);
    m_tooltip->SetShown(true);
    // Four seconds are within the timeout, so both rows must survive this update.
    Engine::Clock::SetTestTime(kShownAt + 4);
    m_screen->Update(0.016, 0);
    EXPECT_EQ(RowCount(), 2);
    // The rows are held, so a rebuilt row cannot reuse the address of the one it replaced.
    std::vector<PointerTo<UINode>> rows;
    for (int i = 0; i < 3; ++i) {
        Engine::Clock::SetTestTime(kShownAt + 6 + i);
        m_screen->Update(0.016, 0);
        ASSERT_EQ(RowCount(), 1);
        EXPECT_EQ(LastRow()->FindNode("t_text", false)->GetText(), U("kept text"));
        rows.push_back(LastRow());
    }
    EXPECT_NE(rows[0].Get(), rows[1].Get());
    EXPECT_NE(rows[1].Get(), rows[2].Get());
    EXPECT_TRUE(m_tooltip->IsShown());
    // The stamp is not renewed by a rebuild, so each later update finds the timeout passed again
    // and rebuilds once more.
    EXPECT_DOUBLE_EQ(m_tooltip->GetShownAt(), kShownAt);
    EXPECT_FALSE(m_node->HasFlag(UINode::kFlagHidden));
}

TEST_F(UITooltipTest, ResetAndCopy) {
    Engine::Clock::SetTestTime(kShownAt);
    m_tooltip->SetLayoutVariant(1);
    m_tooltip->SetExtendLeft(true);
    m_tooltip->SetShown(true);
    PointerTo<Game::UIView> raw = m_tooltip->CopyRaw();
    const auto* copy = static_cast<UITooltip*>(raw.Get());
    EXPECT_EQ(copy->GetLayoutVariant(), 1);
    EXPECT_TRUE(copy->GetExtendLeft());
    EXPECT_TRUE(copy->IsShown());
    // The original was stamped with 1000, so this 0 shows that the copy leaves the time behind
    // although it counts as shown.
    EXPECT_DOUBLE_EQ(copy->GetShownAt(), 0);
    // A raw copy shares the template nodes with its original, unlike the copy of a whole tree,
    // which binds its own.
    EXPECT_EQ(copy->GetSampleNode().Get(), m_tooltip->GetSampleNode().Get());
    EXPECT_EQ(copy->GetRowParent().Get(), m_tooltip->GetRowParent().Get());
    m_tooltip->Reset();
    EXPECT_EQ(m_tooltip->GetLayoutVariant(), 0);
    EXPECT_FALSE(m_tooltip->IsShown());
    EXPECT_FALSE(m_tooltip->GetExtendLeft());
    EXPECT_TRUE(m_tooltip->GetSampleNode()); // the templates stay
}

} // namespace
