// The guild mark picker on a started game: its twelve rows of marks, the mark a cell shows and emits, and
// the highlight following a pick made through the mark's own action.
#include "Game/screens/UIGuildMarkVerticalScrollView.h"
#include "Game/screens/UIIcon.h"
#include "tests/Game/screens/GuildListsGame.h"

namespace GuildListsTests {
namespace {

// Drives the guild mark picker as a player would and reads back what its cells hold. OpenPicker
// writes a four-cell row layout and a popup whose list uses it, then opens the popup, and the
// picker fills the list. Cell and Highlighted walk the picker's live item list, so they always
// report the current rows. The selected mark is kept by the game behind M(), not by the fixture,
// so a test sets it before OpenPicker for the first fill to show it.
class GuildMarkPickerTest : public GuildListsGame {
protected:
    static constexpr const char* kMarkRowFile = "ui/guild_mark_row.vyu";

    // The row file is written before the popup because the popup's list names it as the layout of
    // its rows. Cell names count from 1, guild_mark1 to guild_mark4, while the helpers below count
    // columns from 0.
    NodeRef OpenPicker() {
        std::vector<LayoutWriter::Node> cells;
        for (int c = 1; c <= 4; ++c) {
            // The selection image starts hidden, so a highlight that shows later was put there by
            // the picker and not by the layout.
            cells.push_back(
                LNode("guild_mark" + std::to_string(c), "",
                      {LNode("guildmark", "Icon"), LHidden(LNode("img_guild_selection", "ImageView")),
                       LNode("btn_guild_icon", "Button")}));
        }
        WriteNodes(kMarkRowFile, LNode("mark_row", "", cells));
        return OpenScreen("ui/guild_mark_popup.vyu",
                          LNode("mark_popup", "",
                                {ScrollBar("scroll_guildmark"),
                                 List("guild_mark_list", "GuildMark Vertical ScrollView", kMarkRowFile)}));
    }
    // The result can be null when the node carries another kind of view, so the tests assert it
    // before use.
    static Game::UIGuildMarkVerticalScrollView* Picker(const NodeRef& screen) {
        return ViewAt<Game::UIGuildMarkVerticalScrollView>(screen, "guild_mark_list");
    }
    // The cells (row, column from 0) whose highlight shows.
    static std::vector<std::pair<int, int>> Highlighted(Game::UIGuildMarkVerticalScrollView& picker) {
        std::vector<std::pair<int, int>> cells;
        const auto& rows = picker.GetItems();
        int r = 0;
        // Index 0 marks the end of the item list and is not a row; r counts the rows passed,
        // giving row numbers from 0 at the head.
        for (int index = rows.head; index != 0; index = rows.Next(index), ++r) {
            for (int c = 0; c < 4; ++c) {
                const NodeRef cell = rows.Item(index)->FindNode("guild_mark" + std::to_string(c + 1), false);
                if (!Hidden(cell->FindNode("img_guild_selection", false))) {
                    cells.emplace_back(r, c);
                }
            }
        }
        return cells;
    }
    // A row past the end of the list gives an empty reference rather than the last row, which the
    // caller can test for.
    static NodeRef Cell(Game::UIGuildMarkVerticalScrollView& picker, int row, int column) {
        const auto& rows = picker.GetItems();
        int index = rows.head;
        for (int r = 0; r < row && index != 0; ++r) {
            index = rows.Next(index);
        }
        return index != 0 ? rows.Item(index)->FindNode("guild_mark" + std::to_string(column + 1), false)
                          : NodeRef();
    }
};

TEST_F(GuildMarkPickerTest, TwelveRowsShowTheFortyEightMarksInReadingOrder) {
    Start();
    // -1 means that no mark is picked. It is set before opening so that the last check of this
    // test can expect no highlight at all.
    M().SetSelectedGuildMark(-1);
    const NodeRef screen = OpenPicker();
    Game::UIGuildMarkVerticalScrollView* picker = Picker(screen);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetRowCount(), 12);
    EXPECT_FALSE(picker->IsScrollBarVisible()) << "the bar is hidden after loading";
    EXPECT_NEAR(picker->scrollThumbNode->GetRect().height, 5.0f / 12, 1e-5) << "the track over twelve rows";
    struct Case {
        int row;
        int column;
        int mark;
    };
    // The mark is row * 4 + column: row 3, column 1 gives 13, and the last cell, row 11, column 3,
    // gives 47.
    const Case cases[] = {{0, 0, 0}, {2, 0, 8}, {3, 1, 13}, {11, 3, 47}};
    for (const Case& c : cases) {
        const NodeRef cell = Cell(*picker, c.row, c.column);
        ASSERT_TRUE(cell) << c.mark;
        EXPECT_FALSE(Hidden(cell)) << c.mark;
        const auto* icon = dynamic_cast<Game::UIIcon*>(cell->FindNode("guildmark", false)->GetView().Get());
        ASSERT_NE(icon, nullptr);
        // Icons count from 1 and marks from 0, so mark 13 shows icon 14 while the button's action
        // text below stays "13".
        EXPECT_EQ(icon->GetIcon(), c.mark + 1);
        const NodeRef button = cell->FindNode("btn_guild_icon", false);
        EXPECT_EQ(button->GetActionName(), "Set guild icon target.");
        EXPECT_EQ(TriggersII::Utf8(button->GetActionText()), std::to_string(c.mark));
    }
    EXPECT_TRUE(Highlighted(*picker).empty()) << "no pick, no highlight";
}

TEST_F(GuildMarkPickerTest, APickMovesTheHighlightWithoutMovingTheList) {
    Start();
    M().SetSelectedGuildMark(2);
    const NodeRef screen = OpenPicker();
    Game::UIGuildMarkVerticalScrollView* picker = Picker(screen);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Highlighted(*picker), (std::vector<std::pair<int, int>>{{0, 2}}));
    // The list is moved off its start first; at offset 0 a refresh that jumped back to the top
    // would go unnoticed.
    picker->SetScrollOffset(false, true, 0, 3.0f);
    // Kept from before the pick, to compare with the head row after the refresh.
    const NodeRef firstRow = picker->GetItems().Item(picker->GetItems().head);
    const NodeRef button = Cell(*picker, 3, 1)->FindNode("btn_guild_icon", false);
    // The action gets the button's own name and text, so the pick goes through exactly what the
    // cell carries: "13" for row 3, column 1.
    ASSERT_TRUE(M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button.Get()),
                                    button->GetActionName(), button->GetActionText(), 0));
    RunFrames(1);
    EXPECT_EQ(M().GetSelectedGuildMark(), 13);
    EXPECT_EQ(Highlighted(*picker), (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_FLOAT_EQ(picker->GetScrollOffsetY(), 3.0f) << "the refresh keeps the scroll";
    EXPECT_EQ(picker->GetItems().Item(picker->GetItems().head).Get(), firstRow.Get()) << "rows are reused";

    // Going to the guild without one clears the pick.
    M().GetGuildUI().OpenGuild();
    // The update is called directly instead of running a frame, and it has to follow OpenGuild to
    // see the cleared pick.
    picker->UpdateContent();
    EXPECT_EQ(M().GetSelectedGuildMark(), -1);
    EXPECT_TRUE(Highlighted(*picker).empty());
}

} // namespace
} // namespace GuildListsTests
