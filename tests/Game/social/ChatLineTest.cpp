// Chat lines on a started game: the acquisition rule and its broadcast over a kit chat peer, the channel
// texts, the compositions of every kind, and the rich segments and links with their measured geometry.
#include "tests/Game/social/ChatGame.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/session/ChatNetClient.h"

namespace ChatTests {
namespace {

class ChatLineTest : public ChatGame {
protected:
    void SetUp() override {
        ChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The start comes last, after the base set-up has written the layouts, texts, font and
        // master rows.
        StartWithData();
    }
};

// One row of the rule's table: 0 stands for no hero or no item, and kind is the broadcast kind
// handed to the rule.
struct AcquisitionCase {
    int32_t hero;
    int32_t item;
    int32_t kind;
    bool worthy;
};

// The kind sets the lowest grade. Kind 3 takes hero 51 of grade 5 but not 41 of grade 4, kind 102
// refuses 51 and takes 61, and kind 118 takes item 707 but neither item 706 nor hero 61. A hidden
// hero passes one grade lower: 42 at kind 3, 52 at kind 102. Hero and item are judged apart and
// one is enough, so 41 with 705 passes at kind 4 where 41 alone fails. An unknown hero, 999,
// counts for nothing, yet item 705 beside it still passes at kind 104.
TEST_F(ChatLineTest, TheAcquisitionRuleFollowsKindGradeAndHiddenFlag) {
    const std::vector<AcquisitionCase> cases = {
        {41, 0, 3, false},     {42, 0, 3, true},     {51, 0, 3, true},      {51, 0, 102, false},
        {52, 0, 102, true},    {61, 0, 102, true},   {42, 0, 103, true},    {0, 706, 117, true},
        {0, 705, 117, false},  {51, 0, 117, true},   {0, 705, 116, true},   {0, 706, 118, false},
        {0, 707, 118, true},   {61, 0, 118, false},  {0, 707, 119, true},   {61, 707, 106, false},
        {61, 707, 105, false}, {61, 707, 50, false}, {61, 707, 120, false}, {61, 707, -1, false},
        {41, 705, 4, true},    {41, 0, 4, false},    {0, 0, 3, false},      {999, 0, 3, false},
        {999, 705, 104, true}, {61, 0, 1, true},     {51, 0, 1, false},     {0, 706, 1, true},
        {0, 706, 8, true},     {0, 705, 8, false},   {51, 0, 100, true},    {0, 705, 101, true},
        {61, 0, 109, true},    {51, 0, 109, false},  {42, 0, 110, true},    {0, 705, 107, true},
        {61, 0, 107, false},   {42, 0, 113, true},   {0, 705, 115, true},   {41, 0, 6, false},
    };
    for (const AcquisitionCase& c : cases) {
        EXPECT_EQ(Game::IsAcquisitionNoticeWorthy(c.hero, c.item, c.kind), c.worthy)
            << c.hero << " " << c.item << " " << c.kind;
    }
}

// Three conditions are taken one at a time: a connection, a worthy acquisition and an entered
// room. Hero 42 at kind 3 is worthy in the rule's table, so the refusals of 42 come from the
// connection or the room and not from the grade.
TEST_F(ChatLineTest, ANoticeIsSentOnlyWhenWorthyAndOnlyOnceTheChatClientHasEntered) {
    EXPECT_FALSE(Game::SendAcquisitionChatNotice(42, 0, 3, 7, 9)) << "no chat connection";
    ConnectChat();
    EXPECT_FALSE(Game::SendAcquisitionChatNotice(41, 0, 3, 7, 9)) << "not worthy";
    EXPECT_TRUE(Game::SendAcquisitionChatNotice(42, 705, 3, 7, 9));
    const std::vector<ShellTests::Bytes> sent = TakeChatPackets();
    // Exactly one packet is expected, which also shows that the unworthy attempt before it queued
    // nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 2010);
    // The size is 6 bytes ahead of the fields plus five 32-bit fields: 6 + 5 * 4 = 26. The fields
    // follow in the order of the call's arguments, at offsets 6, 10, 14, 18 and 22.
    ASSERT_EQ(sent[0].size(), 26u);
    EXPECT_EQ(U32At(sent[0], 6), 42u);
    EXPECT_EQ(U32At(sent[0], 10), 705u);
    EXPECT_EQ(U32At(sent[0], 14), 3u);
    EXPECT_EQ(U32At(sent[0], 18), 7u);
    EXPECT_EQ(U32At(sent[0], 22), 9u);
    // Out of its room the client drops the notice.
    ChatNetClient::GetInstance().GetEventSink()->SetEnterState(0);
    EXPECT_FALSE(Game::SendAcquisitionChatNotice(42, 0, 3, 7, 9));
}

// Kinds 1 to 5 have a text of their own; 0 and 6, just outside that range, give the error text.
TEST_F(ChatLineTest, ChannelTextsByKindAndTheErrorLineOfAnUnknownKind) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "N1"},
                                                            {2, "G2"},
                                                            {3, "A3"},
                                                            {4, "M4"},
                                                            {5, "S5"},
                                                            {0, "[#060606][Error]"},
                                                            {6, "[#060606][Error]"}};
    for (const auto& [kind, text] : cases) {
        EXPECT_EQ(Utf8(Game::GetChatChannelPrefix(kind)), text) << kind;
    }
    // For an unknown kind the error text is set on the line node itself and no child pieces are
    // made, so neither name nor message shows.
    const NodePtr line = BuildLine(Record(9, "amy", "hello"), 4.0f);
    EXPECT_EQ(Utf8(line->GetText()), "[#060606][Error]");
    EXPECT_EQ(line->GetChildren().count, 0u);
    const Engine::PointerTo<Game::UITextbox> text = TextboxOf(line);
    ASSERT_TRUE(text);
    const float h = text->GetLineHeight();
    EXPECT_GT(h, 0.0f);
    // The line starts at the left edge of a box centred on zero: a width of 4 gives x = -4 / 2 =
    // -2. Its y is half a line height and its own width stays 0.
    EXPECT_FLOAT_EQ(line->GetRect().x, -2.0f);
    EXPECT_FLOAT_EQ(line->GetRect().y, h / 2.0f);
    EXPECT_FLOAT_EQ(line->GetRect().width, 0.0f);
    EXPECT_FLOAT_EQ(line->GetRect().height, h);
    EXPECT_EQ(line->GetTextAlignment(), 1);
}

// The line node's own text stays empty and the content sits in two child pieces. The first is the
// name in layout 472, the second a plain text joining channel text, " : " and message.
TEST_F(ChatLineTest, ANormalLineIsTheNameLinkThenChannelAndTextAndTheNameIsEscaped) {
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const NodePtr line = BuildLine(Record(kind, "a&b", kind == 1 ? "" : "hi"));
        EXPECT_EQ(Utf8(line->GetText()), "");
        const std::vector<NodePtr> pieces = Pieces(line);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(LayoutOf(pieces[0]), SegmentFile(472));
        // The shown name keeps its "&" behind the colour tag from chat_name, while the action text
        // below carries the escaped form, "%26". The two must not be swapped: one is read by the
        // player, the other goes with the command.
        EXPECT_EQ(NodeText(pieces[0], "text"), "[#ff0000]a&b");
        const NodePtr image = Find(pieces[0], "image");
        EXPECT_EQ(image->GetActionName(), "Open User link.");
        EXPECT_EQ(Utf8(image->GetActionText()), "a%26b") << "the name cannot add a command";
        // An empty message still shows the channel text and the separator.
        EXPECT_EQ(Utf8(pieces[1]->GetText()), kind == 1 ? "N1 : " : "G2 : hi");
        // The first piece starts at cursor 0, so the second one's x equals the width of the first
        // one's background.
        EXPECT_FLOAT_EQ(pieces[1]->GetRect().x, image->GetRect().width);
        EXPECT_FLOAT_EQ(pieces[1]->GetFontScale(), 0.25f);
    }
}

// The stored message already begins with the channel text, "M4" here. The line shows it as it is,
// so the prefix is not doubled and the sender "gm" does not appear.
TEST_F(ChatLineTest, GmAndSystemLinesShowTheStoredTextOnly) {
    for (const int kind : {4, 5}) {
        const NodePtr line = BuildLine(Record(kind, "gm", "M4notice"));
        const std::vector<NodePtr> pieces = Pieces(line);
        ASSERT_EQ(pieces.size(), 1u) << kind;
        EXPECT_EQ(Utf8(pieces[0]->GetText()), "M4notice");
        EXPECT_EQ(LayoutOf(pieces[0]), "");
    }
}

// broadcastKind goes into the record's route, and middle is the one-letter text expected in the
// third piece.
struct AcquisitionLineCase {
    int32_t broadcastKind;
    const char* middle;
};

// The pieces are the name link, the opening text, the middle text, the broadcast segment, the
// closing text and the item link. The route picks the middle text: W for 100, 101, 108, 110 and
// 116, K for 111 and 115, U for the rest of the table.
TEST_F(ChatLineTest, AnAcquisitionLineHasSixPiecesWithTheMiddleTextOfItsBroadcastKind) {
    const std::vector<AcquisitionLineCase> cases = {{100, "W"}, {101, "W"}, {108, "W"}, {110, "W"},
                                                    {116, "W"}, {111, "K"}, {115, "K"}, {1, "U"},
                                                    {8, "U"},   {102, "U"}, {109, "U"}, {117, "U"}};
    for (const AcquisitionLineCase& c : cases) {
        SCOPED_TRACE(c.broadcastKind);
        // The record's kind is 3, whose channel text is "A3", yet the plain pieces below begin
        // with "N1", the text of kind 1. The message stored here shows up in none of those plain
        // pieces.
        Game::stChatting record = Record(3, "amy", "Unknown Message");
        record.route = c.broadcastKind;
        // routeSource comes back as the action text of the broadcast segment, whose command is
        // "0". The link id, 706, travels separately, in the last piece.
        record.routeSource = 4321;
        record.linkKind = 3;
        record.linkId = 706;
        const NodePtr line = BuildLine(record);
        const std::vector<NodePtr> pieces = Pieces(line);
        ASSERT_EQ(pieces.size(), 6u);
        EXPECT_EQ(LayoutOf(pieces[0]), SegmentFile(472));
        EXPECT_EQ(Utf8(pieces[1]->GetText()), "N1F");
        EXPECT_EQ(Utf8(pieces[2]->GetText()), std::string("N1") + c.middle);
        EXPECT_EQ(LayoutOf(pieces[3]), SegmentFile(473));
        EXPECT_EQ(Find(pieces[3], "image")->GetActionName(), "0");
        EXPECT_EQ(Utf8(Find(pieces[3], "image")->GetActionText()), "4321");
        EXPECT_EQ(Utf8(pieces[4]->GetText()), "N1L");
        EXPECT_EQ(LayoutOf(pieces[5]), SegmentFile(475));
        EXPECT_EQ(Find(pieces[5], "image")->GetActionName(), "Open Item link.");
        EXPECT_EQ(Utf8(Find(pieces[5], "image")->GetActionText()), "706");
        // Each piece starts where the one before it ended.
        for (size_t i = 1; i < pieces.size(); ++i) {
            // A strictly growing x needs each earlier piece to take up some width. The broadcast
            // segment does so even when its text is empty, because its background has a least
            // width.
            EXPECT_GT(pieces[i]->GetRect().x, pieces[i - 1]->GetRect().x) << i;
        }
    }
}

// --- Segments ---

class ChatSegmentTest : public ChatLineTest {
protected:
    // A line node with its text box, and the line's measured text box for segments.
    void SetUp() override {
        ChatLineTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Kind 9 is unknown, so this builds the error line: a text box with a measured line height
        // and no children. Segments added by a test are therefore the line's only children.
        m_line = BuildLine(Record(9, "", ""));
        m_lineText = TextboxOf(m_line);
        ASSERT_TRUE(m_lineText);
    }
    NodePtr Segment(uint32_t layoutId, const char* text, int32_t actionId, float widthFactor,
                    float gradeScale, const char* shownGrade = nullptr) {
        NodePtr node;
        node.Create();
        Engine::PointerTo<Game::UIFileReference> layout;
        // The temporary string lives until the end of this full expression, so the pointer is
        // valid during SetFileName and must not be kept beyond it. Layout id 0 gives an empty
        // name, the case without a layout.
        layout.Create()->SetFileName(layoutId != 0 ? SegmentFile(layoutId).c_str() : "");
        if (shownGrade != nullptr) {
            // The file is loaded first, since the icon node exists only in the loaded tree. Its
            // hidden flag is then cleared before the segment is built, because the build looks for
            // a shown icon to place. shownGrade must name a node of the layout.
            layout->LoadReferencedFile();
            layout->GetRootNode()->FindNode(shownGrade, false)->SetFlag(Game::UINode::kFlagHidden, false);
        }
        const Game::ChatString u32(U32(text));
        // m_cursor is both input and output: the segment is placed at its value, which then moves
        // on by the width taken up.
        Game::BuildChatSegment(m_lineText, node, layout, m_cursor, u32, U32("Open Hero link."), actionId,
                               widthFactor, gradeScale);
        return node;
    }
    struct Measured {
        float width;
        float lineHeight;
    };
    static Measured Measure(const NodePtr& segment) {
        // The sizes are read from the built segment's own text node, so the expected values follow
        // the real font and not fixed numbers. The segment must have a "text" node, which one
        // without a layout lacks.
        const Engine::PointerTo<Game::UITextbox> text = TextboxOf(Find(segment, "text"));
        return {text->GetTextWidth(), text->GetLineHeight()};
    }

    NodePtr m_line;
    Engine::PointerTo<Game::UITextbox> m_lineText;
    // Starting at 0.5 instead of 0 makes a segment that ignores the cursor differ from one that is
    // placed by it.
    float m_cursor = 0.5f;
};

TEST_F(ChatSegmentTest, TheBackgroundWrapsTheTextAndCarriesTheCommandAndId) {
    // The scale differs from the 0.25 that BuildLine sets, so the text's 0.3 below can only come
    // from the line's present value.
    m_line->SetFontScale(0.3f);
    const NodePtr segment = Segment(477, "Arin", 88, 1.05f, 1.0f);
    EXPECT_EQ(segment->GetParent().Get(), m_line.Get());
    EXPECT_FLOAT_EQ(segment->GetRect().x, 0.5f);
    EXPECT_FALSE(segment->HasFlag(Game::UINode::kFlagCovering));
    const NodePtr text = Find(segment, "text");
    const NodePtr image = Find(segment, "image");
    EXPECT_FLOAT_EQ(text->GetFontScale(), 0.3f) << "the line's size, whatever the layout says";
    const Measured m = Measure(segment);
    EXPECT_GT(m.width, 0.0f);
    const Game::UIRect r = image->GetRect();
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, 0.825f * m.lineHeight);
    // The padding of 0.1 is added before the factor is applied. With a text width of 0.4 the
    // background is (0.4 + 0.1) * 1.05 = 0.525, the text box starts at -0.2625 and the cursor ends
    // at 1.025.
    EXPECT_FLOAT_EQ(r.width, (m.width + 0.1f) * 1.05f);
    EXPECT_FLOAT_EQ(r.height, 1.1f * m.lineHeight);
    EXPECT_FLOAT_EQ(text->GetRect().x, -r.width / 2.0f);
    EXPECT_FLOAT_EQ(text->GetRect().width, r.width);
    EXPECT_EQ(text->GetTextAlignment(), 3);
    EXPECT_EQ(image->GetActionName(), "Open Hero link.");
    EXPECT_EQ(Utf8(image->GetActionText()), "88");
    EXPECT_TRUE(image->HasFlag(Game::UINode::kFlagExactTouch));
    EXPECT_FLOAT_EQ(m_cursor, 0.5f + r.width);
}

TEST_F(ChatSegmentTest, EmptyTextEmbeddedNulAndMissingNodes) {
    const NodePtr empty = Segment(476, "", 0, 2.0f, 1.0f);
    const Measured m = Measure(empty);
    // With no text only the padding remains, still multiplied by the factor: 0.1 * 2.0 = 0.2. The
    // height is that of one line, so an empty segment can still be seen and touched.
    EXPECT_FLOAT_EQ(Find(empty, "image")->GetRect().width, 0.1f * 2.0f);
    EXPECT_FLOAT_EQ(Find(empty, "image")->GetRect().height, 1.1f * m.lineHeight);

    NodePtr cut;
    cut.Create();
    Engine::PointerTo<Game::UIFileReference> layout;
    layout.Create()->SetFileName(SegmentFile(476).c_str());
    Game::ChatString text = U32("ab");
    // The string holds five characters with a zero in the middle. The segment takes the text up to
    // the first zero, so "cd" is dropped whatever the string's length says.
    text.push_back(0);
    text += U32("cd");
    Game::BuildChatSegment(m_lineText, cut, layout, m_cursor, text, U32("0"), 5, 1.0f, 1.0f);
    EXPECT_EQ(NodeText(cut, "text"), "ab");

    // No layout: appended at the cursor with no size, and the cursor stays.
    const float before = m_cursor;
    // The node still joins the line as a child, so code that walks the children meets a piece
    // without a layout, whose "image" and "text" cannot be found.
    const NodePtr bare = Segment(0, "text", 1, 1.0f, 1.0f);
    EXPECT_EQ(bare->GetParent().Get(), m_line.Get());
    EXPECT_FLOAT_EQ(bare->GetRect().x, before);
    EXPECT_FLOAT_EQ(bare->GetRect().width, 0.0f);
    EXPECT_FLOAT_EQ(m_cursor, before);
}

TEST_F(ChatSegmentTest, TheFirstShownGradeIconFollowsTheTextAndWidensTheBackground) {
    const NodePtr segment = Segment(477, "Arin", 1, 1.05f, 1.2f, "grade_05");
    const Measured m = Measure(segment);
    const Game::UIRect image = Find(segment, "image")->GetRect();
    const Game::UIRect icon = Find(segment, "grade_05")->GetRect();
    // Traced with a text width of 0.4: the background alone is 0.525, the icon starts at 0.4 + 0.1
    // + 0.021 = 0.521 and is 0.2 * 1.2 = 0.24 wide, so the image grows to 0.525 + 0.24 + 0.025 =
    // 0.79 and the cursor ends at 1.29. The width factor scales the gap of 0.02, but not the
    // padding in front of the icon.
    const float background = (m.width + 0.1f) * 1.05f;
    EXPECT_FLOAT_EQ(icon.x, m.width + 0.1f + 0.02f * 1.05f);
    EXPECT_FLOAT_EQ(icon.height, 1.1f * m.lineHeight);
    EXPECT_FLOAT_EQ(icon.y, 0.75f * icon.height);
    EXPECT_FLOAT_EQ(icon.width, 0.2f * 1.2f);
    EXPECT_FLOAT_EQ(image.width, background + icon.width + 0.025f);
    EXPECT_FLOAT_EQ(m_cursor, 0.5f + image.width);
}

// A null grade means that the three icons must stay hidden.
struct LinkCase {
    int32_t kind;
    int32_t id;
    const char* layout;
    const char* command;
    const char* text;
    const char* grade;
};

// The link kind picks layout and command: 1 for heroes, 3 for items, 2 for npcs, and the unknown
// kind 9 falls back to layout 476 with command "0". A grade 4 hero shows its icon only when
// hidden, so 42 has one and 41 has none. Item 707 is of grade 7, for which the layouts have no
// icon.
TEST_F(ChatSegmentTest, LinksByKindWithTheGradeIconOfTheirTemplate) {
    const std::vector<LinkCase> cases = {
        {1, 42, "ui/seg477.vyu", "Open Hero link.", "FourH", "grade_04"},
        {1, 41, "ui/seg477.vyu", "Open Hero link.", "Four", nullptr},
        {1, 51, "ui/seg477.vyu", "Open Hero link.", "Five", "grade_05"},
        {1, 61, "ui/seg477.vyu", "Open Hero link.", "Six", "grade_06"},
        {3, 706, "ui/seg475.vyu", "Open Item link.", "Crown", "grade_06"},
        {3, 705, "ui/seg475.vyu", "Open Item link.", "Blade", "grade_05"},
        {3, 707, "ui/seg475.vyu", "Open Item link.", "Star", nullptr},
        {2, 77, "ui/seg474.vyu", "Open Npc link", "", nullptr},
        {9, 5, "ui/seg476.vyu", "0", "", nullptr},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.id);
        Game::AddChatLinkSegment(m_lineText, m_cursor, c.kind, c.id, 1.05f, 1.0f);
        // A new segment is appended at the end of the line, so the tail is the one just added. The
        // segments of earlier cases stay on the line and the cursor keeps growing.
        const NodePtr segment = m_line->GetChildren().Item(m_line->GetChildren().tail);
        EXPECT_EQ(LayoutOf(segment), c.layout);
        const NodePtr image = Find(segment, "image");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetActionName(), c.command);
        EXPECT_EQ(Utf8(image->GetActionText()), std::to_string(c.id));
        // The name may stand anywhere in the text, and an empty name matches whatever text there
        // is. The npc and unknown cases are thus decided by layout, command, id and icons.
        EXPECT_NE(NodeText(segment, "text").find(c.text), std::string::npos);
        for (const char* grade : {"grade_04", "grade_05", "grade_06"}) {
            const bool shown = c.grade != nullptr && std::string(grade) == c.grade;
            EXPECT_EQ(!Find(segment, grade)->HasFlag(Game::UINode::kFlagHidden), shown) << grade;
        }
    }
    // A hero the master data lacks: no layout, nothing to see and no room taken.
    const float before = m_cursor;
    // The master data is looked up before a layout is chosen: a missing hero leaves the file name
    // empty, and the segment then takes the same path as one without a layout.
    Game::AddChatLinkSegment(m_lineText, m_cursor, 1, 999, 1.05f, 1.0f);
    const NodePtr missing = m_line->GetChildren().Item(m_line->GetChildren().tail);
    EXPECT_EQ(LayoutOf(missing), "");
    EXPECT_EQ(missing->GetChildren().count, 0u);
    EXPECT_FLOAT_EQ(m_cursor, before);
}

TEST_F(ChatSegmentTest, TwoLinksOnALineFollowOneAnother) {
    Game::AddChatLinkSegment(m_lineText, m_cursor, 1, 61, 1.05f, 1.0f);
    const NodePtr first = m_line->GetChildren().Item(m_line->GetChildren().tail);
    const float end = m_cursor;
    Game::AddChatLinkSegment(m_lineText, m_cursor, 3, 706, 1.05f, 1.0f);
    const NodePtr second = m_line->GetChildren().Item(m_line->GetChildren().tail);
    // Hero 61 shows its grade 6 icon, and the image width includes that icon. The second link
    // therefore starts to the right of the icon and not on top of it.
    EXPECT_FLOAT_EQ(end, 0.5f + Find(first, "image")->GetRect().width);
    EXPECT_FLOAT_EQ(second->GetRect().x, end);
    EXPECT_FLOAT_EQ(m_cursor, end + Find(second, "image")->GetRect().width);
}

} // namespace
} // namespace ChatTests
