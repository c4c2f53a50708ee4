// The notice list on a started game with DejaVu Sans as the boot font: the lines of the shown board's
// notices with empty lines between notices, the split of titles and contents, board codes in decimal or
// hexadecimal, the tab buttons' check flags, the line nodes' font, colour and height, and a touch that
// only scrolls.
#include "Game/manager/ZelkitNotice.h"
#include "Game/screens/UINoticeScrollView.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/screens/GuildListsGame.h"

#include <filesystem>

namespace GuildListsTests {
namespace {

// Checks how stored notices turn into the text lines of a scroll list and how the shown board
// picks the checked tab. A test starts the game, puts notices and a board number straight into the
// game's notice holder, then opens a screen whose list builds its lines from them. That order
// matters, because the list is filled on opening and a later content update adds nothing. Lines
// are read back from the list's items, and the font scale tells a title from a content line.
struct NoticeEntry {
    std::string id;
    std::string title;
    std::string content;
};

class NoticeListTest : public GuildListsGame {
protected:
    // The font has to be in place before Start, as the lines are measured with it. copy_file
    // throws when the system font is not installed, which fails the test at once.
    void StartNotices() {
        std::filesystem::create_directories(m_dir.File("res/boot2/font"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   m_dir.File("res/boot2/font/default.ttf"),
                                   std::filesystem::copy_options::overwrite_existing);
        Start();
        ASSERT_NE(M().GetZelkitNotice(), nullptr);
    }
    // Replaces the whole set, so nothing carries over from an earlier case. Call it after
    // StartNotices, which checks that the holder exists, and before OpenNotices, which builds the
    // lines.
    void SetNotices(const std::vector<NoticeEntry>& entries, int32_t shown) {
        Game::ZelkitNotice* holder = M().GetZelkitNotice();
        holder->notices.clear();
        for (const NoticeEntry& e : entries) {
            holder->notices.push_back({e.id, e.title, e.content});
        }
        holder->noticeCategory = shown;
    }
    NodeRef OpenNotices(bool firstChecked, bool secondChecked) {
        LayoutWriter::Node first = LNode("notice_Button_1", "Button");
        LayoutWriter::Node second = LNode("notice_Button_2", "Button");
        // The starting check state is written into the layout, so a test can tell a tab that the
        // list changed from one that it left alone.
        first.flags |= firstChecked ? static_cast<uint32_t>(Game::UINode::kFlagChecked) : 0u;
        second.flags |= secondChecked ? static_cast<uint32_t>(Game::UINode::kFlagChecked) : 0u;
        LayoutWriter::Node list = LNode("notice_list", "Notice ScrollView");
        // Left edge, top edge, width and height: the list spans -2 to 2 both ways, with y growing
        // upwards.
        list.rect[0] = -2;
        list.rect[1] = 2;
        list.rect[2] = 4;
        list.rect[3] = 4;
        return OpenScreen("ui/notice_screen.vyu", LNode("notice_screen", "", {first, second, list}));
    }
    static std::vector<NodeRef> Lines(Game::UINoticeScrollView& list) {
        std::vector<NodeRef> lines;
        const Game::UIScrollView::ItemList& items = list.GetItems();
        // Items are linked by index and 0 marks the end, so the walk follows Next instead of
        // counting up.
        for (int index = items.head; index != 0; index = items.Next(index)) {
            lines.push_back(items.Item(index));
        }
        return lines;
    }
    // Each line's text, titles as "T:" and contents as "C:" by their font scale.
    static std::vector<std::string> LineTexts(Game::UINoticeScrollView& list) {
        std::vector<std::string> texts;
        for (const NodeRef& line : Lines(list)) {
            // An exact float comparison works because content lines carry this very constant. The
            // empty lines between notices use the title scale and so come out as "T:", while an
            // empty line inside a content comes out as "C:".
            const std::string kind =
                line->GetFontScale() == Game::UINoticeScrollView::kContentFontScale ? "C:" : "T:";
            texts.push_back(kind + TextOf(line));
        }
        return texts;
    }
};

TEST_F(NoticeListTest, TheShownBoardsNoticesBecomeLinesWithEmptyLinesBetweenNotices) {
    StartNotices();
    struct Case {
        const char* what;
        std::vector<NoticeEntry> notices;
        int32_t shown;
        std::vector<std::string> lines;
    };
    // Separators follow the position in the full list, not what is shown: n notices give n - 1
    // empty lines even when some belong to another board. With the first of three skipped, the
    // result therefore starts with "T:", and with the second of two skipped it ends with one.
    // Contents lose the CR before an LF and a final line break adds no line, while titles split at
    // LF only. An empty title or content gives no line. "0xF4" is 15 * 16 + 4 = 244, so it matches
    // board 244.
    const Case cases[] = {
        {"three of the shown board",
         {{"2", "T0", "C0"}, {"2", "T1", "C1"}, {"2", "T2", "C2"}},
         2,
         {"T:T0", "C:C0", "T:", "T:T1", "C:C1", "T:", "T:T2", "C:C2"}},
        {"the first of the other board",
         {{"244", "T0", "C0"}, {"2", "T1", "C1"}, {"2", "T2", "C2"}},
         2,
         {"T:", "T:T1", "C:C1", "T:", "T:T2", "C:C2"}},
        {"content lines ending in CR LF", {{"2", "T", "a\r\nb\r\n"}}, 2, {"T:T", "C:a", "C:b"}},
        {"an empty content line between two", {{"2", "T", "a\n\nb"}}, 2, {"T:T", "C:a", "C:", "C:b"}},
        {"a content of two CR only", {{"2", "", "\r\r"}}, 2, {"C:"}},
        {"a title keeps its CR", {{"2", "x\r\ny", ""}}, 2, {"T:x\r", "T:y"}},
        {"empty title and content", {{"2", "", ""}}, 2, {}},
        {"a hexadecimal board code", {{"0xF4", "Hex", "h"}, {"2", "Dec", "d"}}, 244, {"T:Hex", "C:h", "T:"}},
        {"a code that is no number", {{"board", "T", "C"}}, 2, {}},
        {"another board's code", {{"7", "Seven", "s"}}, 7, {"T:Seven", "C:s"}},
        {"no notices", {}, 2, {}},
    };
    for (const Case& c : cases) {
        SetNotices(c.notices, c.shown);
        const NodeRef screen = OpenNotices(false, false);
        auto* list = ViewAt<Game::UINoticeScrollView>(screen, "notice_list");
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(LineTexts(*list), c.lines) << c.what;
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(NoticeListTest, TheShownBoardsTabIsCheckedAndAnyOtherBoardLeavesBothAlone) {
    StartNotices();
    struct Case {
        int32_t shown;
        bool firstBefore, secondBefore;
        bool first, second;
    };
    // Board 2 belongs to the first tab and board 244 to the second. The first two rows start with
    // the wrong tab checked, so the list must clear one flag as well as set the other. Board 7 has
    // no tab, and both starting states must survive.
    const Case cases[] = {
        {2, false, true, true, false},
        {244, true, false, false, true},
        {7, true, true, true, true},
        {7, false, false, false, false},
    };
    for (const Case& c : cases) {
        SetNotices({}, c.shown);
        const NodeRef screen = OpenNotices(c.firstBefore, c.secondBefore);
        EXPECT_EQ(Flag(screen->FindNode("notice_Button_1", true), Game::UINode::kFlagChecked), c.first)
            << c.shown;
        EXPECT_EQ(Flag(screen->FindNode("notice_Button_2", true), Game::UINode::kFlagChecked), c.second)
            << c.shown;
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(NoticeListTest, LinesUseTheBootFontTheirColourAndTheirTextHeight) {
    StartNotices();
    // Six lines come out: a title, two content lines, the separator, then the second title and its
    // content.
    SetNotices({{"2", "Title", "First line of the content\nSecond"}, {"2", "Next", "More"}}, 2);
    const NodeRef screen = OpenNotices(false, false);
    auto* list = ViewAt<Game::UINoticeScrollView>(screen, "notice_list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(screen->FindNode("notice_list", true)->HasFlag(Game::UINode::kFlagScrollY));
    const std::vector<NodeRef> lines = Lines(*list);
    ASSERT_EQ(lines.size(), 6u);
    for (const NodeRef& line : lines) {
        SCOPED_TRACE(TextOf(line));
        EXPECT_EQ(line->GetFontName(false), "boot2/font/default.ttf");
        auto* textbox = dynamic_cast<Game::UITextbox*>(line->GetView().Get());
        ASSERT_NE(textbox, nullptr);
        const bool content = line->GetFontScale() == Game::UINoticeScrollView::kContentFontScale;
        const float* expected =
            content ? Game::UINoticeScrollView::kContentColor : Game::UINoticeScrollView::kTitleColor;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(line->GetTextColor()[i], expected[i]);
        }
        EXPECT_FLOAT_EQ(line->GetRect().height, textbox->GetTextHeight());
        // An empty line has a text height of 0 and its node takes that height, so only lines with
        // text may be taller than 0.
        EXPECT_EQ(line->GetRect().height > 0, !TextOf(line).empty());
        EXPECT_FLOAT_EQ(line->GetRect().x, -2.0f) << "the left edge of the list";
    }
    EXPECT_FLOAT_EQ(lines[0]->GetFontScale(), 0.3f);
    EXPECT_FLOAT_EQ(lines[1]->GetFontScale(), 0.28f);
    // Index 3 is the separator after one title and two content lines; it has the title scale of
    // 0.3, not the 0.28 of contents.
    EXPECT_FLOAT_EQ(lines[3]->GetFontScale(), 0.3f) << "the empty line between notices";
}

TEST_F(NoticeListTest, ATouchOnlyScrollsTheList) {
    StartNotices();
    std::vector<NoticeEntry> many;
    for (int i = 0; i < 12; ++i) {
        // Each notice gives one title and three content lines, so twelve of them make 12 * 4 + 11
        // separators = 59 lines, enough to leave room for scrolling.
        many.push_back({"2", "Title " + std::to_string(i), "Line a\nLine b\nLine c"});
    }
    SetNotices(many, 2);
    const NodeRef screen = OpenNotices(false, false);
    auto* list = ViewAt<Game::UINoticeScrollView>(screen, "notice_list");
    ASSERT_NE(list, nullptr);
    const size_t count = Lines(*list).size();
    ASSERT_GT(count, 0u);
    const std::string firstText = TextOf(Lines(*list).front());
    const Game::UIRect rect = screen->FindNode("notice_list", true)->GetScreenRect();
    const float x = rect.x + rect.width / 2;
    // The rectangle's y is its top edge, so half the height is subtracted to reach the middle.
    const float y = rect.y - rect.height / 2;
    const float before = list->GetScrollOffsetY();
    Game::GameMouseInput press;
    press.began = 1;
    press.hasPosition = 1;
    press.screenX = x;
    press.screenY = y;
    EXPECT_TRUE(list->OnMouseInput(press, false));
    // The position stays put and only the delta scrolls: three moves of 0.5 ask for 1.5 in all.
    for (int i = 0; i < 3; ++i) {
        Game::GameMouseInput move;
        move.moved = 1;
        move.button = 255;
        move.hasPosition = 1;
        move.screenX = x;
        move.screenY = y;
        move.screenDeltaY = 0.5f;
        list->OnMouseInput(move, false);
    }
    Game::GameMouseInput release;
    release.ended = 1;
    release.hasPosition = 1;
    release.screenX = x;
    release.screenY = y;
    list->OnMouseInput(release, false);
    EXPECT_NE(list->GetScrollOffsetY(), before) << "a drag moves the lines";
    // Same number of lines and same first text: the drag and release moved the lines without
    // rebuilding or reordering them.
    ASSERT_EQ(Lines(*list).size(), count);
    EXPECT_EQ(TextOf(Lines(*list).front()), firstText);
    list->UpdateContent();
    EXPECT_EQ(Lines(*list).size(), count) << "a content update builds nothing";
}

} // namespace
} // namespace GuildListsTests
