// The guild attendance grid and the guild skill tree in a started game: the row layouts are real layout
// files, members and the own guild go through the guild data, hero and guild-skill records through the
// master-data writer, the settings and UI texts are real key/value files.
#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/ui/content/ContentFixture.h"
#include "devworld/LayoutWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace GuildGridTests {

using ContentTests::NodeRef;
using TestSupport::LayoutWriter;

// An empty `type` makes a plain node without a view. Indexes 2 and 3 of the rectangle are its
// width and height, and no flags are set, so a node built here starts visible and a hidden one
// later in a test was hidden by the list's fill.
LayoutWriter::Node GridNode(const std::string& name, const std::string& type = "", float width = 1.0f) {
    LayoutWriter::Node node;
    node.name = name;
    node.typeName = type;
    node.hasView = !type.empty();
    node.rect[2] = width;
    node.rect[3] = 0.5f;
    return node;
}

// Each code unit is cut to one char, so the result is exact only for codes below 128. The names,
// numbers and "\r\n" separators compared in this suite stay in that range.
std::string Narrowed(const std::basic_string<unsigned int>& text) {
    std::string out;
    for (unsigned int c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

// State and attendance go through setters, the hero id and the name straight into the record's
// bytes at offsets 8 and 27. At most 35 bytes of the name are copied and no terminator is written,
// so a shorter name relies on the bytes that the constructor left behind it.
GCPacketDataGuildMember Member(const std::string& name, int8_t state, uint32_t hero, uint8_t attended) {
    GCPacketDataGuildMember member;
    member.SetState(state);
    member.SetAttendedToday(attended);
    std::memcpy(member.GetBytes() + 8, &hero, sizeof hero);
    std::memcpy(member.GetBytes() + 27, name.data(), std::min<size_t>(name.size(), 35));
    return member;
}

// Holds the steps the attendance and skill tests share: StartGuild first, then OpenList, then a
// fill by the test itself. Rows and the counter are then read from the screen opened last.
class GuildGridTest : public ContentTests::ContentGame {
protected:
    // The texts, the hero record and the font are written before StartWithData, so that they exist
    // when the game loads; the user and the guild are set afterwards on the running game. The
    // names "me" and "boss" matter, because the attendance order puts the player and the guild
    // master ahead of the other members.
    void StartGuild(const std::string& skillMax) {
        WriteTexts("ux/ui_text.txt", {{"friend_count", "joined"}});
        // An empty `skillMax` writes no setting file at all, so that case covers a missing key and
        // not an empty value.
        if (!skillMax.empty()) {
            WriteTexts("ux/setting.txt", {{"guild_skill_max", skillMax}});
        }
        AddHero({.id = 501, .name = "Knight", .icon = 44});
        // AttendanceRow names this font for its member texts. Cutting a long name to its node's
        // width needs real glyph widths, so the bytes of an installed font are copied into the
        // test's resource folder.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::ostringstream bytes;
        bytes << font.rdbuf();
        m_dir.Write("res/font/sans.ttf", bytes.str());
        StartWithData();
        GPUserName me("me", 0);
        User().SetName(&me);
        GPPacketDataGuild guild;
        guild.SetMasterName("boss");
        GCGuildData::GetInstance().SetMyGuild(&guild);
    }

    // A list of that node name whose rows are copies of `row`.
    Game::UIGuildScrollView* OpenList(const std::string& listName, const LayoutWriter::Node& row) {
        // Each list its own row file: the resource manager keeps a layout once loaded.
        const std::string file = "ui/guild_row_" + std::to_string(++m_rowFiles) + ".vyu";
        // The file is written below "res/" while the game names it without that prefix, as with
        // the font above.
        EXPECT_TRUE(LayoutWriter::Write(m_dir.File("res/" + file), row));
        m_root = Open({.name = "guild",
                       .children = {{.name = listName, .type = "Guild ScrollView"},
                                    {.name = "guild_attendance_count", .type = "Textbox"}}});
        // The screen is opened with an empty list, and the row layout is attached only here. The
        // load callback is therefore called by hand on the next line, after the row file is in
        // place; swapping the two would run it on a list that has no row yet.
        Game::Action::SetUIFileToNode(file, listName);
        NodeOf(m_root, listName)->GetView()->OnUINodeLoaded();
        return ViewAt<Game::UIGuildScrollView>(m_root, listName);
    }

    // Copies the node handles of the list's children as they are now. The result does not follow a
    // later fill, so the tests call this again after each one.
    std::vector<NodeRef> Rows(const std::string& listName) {
        std::vector<NodeRef> rows;
        // Every child of the list node counts as a row, so a layout used with OpenList must not
        // give the list children of another kind.
        for (NodeRef& row : NodeOf(m_root, listName)->GetChildren()) {
            rows.push_back(row);
        }
        return rows;
    }

    // Root of the screen that OpenList opened last. Rows, Cell and the counter checks look here,
    // so a second OpenList moves them all to the new screen.
    NodeRef m_root;
    // Counts up before use, giving guild_row_1, guild_row_2 and so on, so two lists in one test
    // never share a layout path.
    int m_rowFiles = 0;
};

// Five slots with their "icon", names and the attendance button; `slots` of them present.
LayoutWriter::Node AttendanceRow(int slots = 5, bool withIcon = true) {
    LayoutWriter::Node row = GridNode("row");
    row.rect[2] = 6.0f;
    for (int n = 1; n <= slots; ++n) {
        LayoutWriter::Node slot = GridNode("guild_member_" + std::to_string(n), "Hero Icon");
        // Leaving out the icon matters beyond the picture: the "no icon" case below expects the
        // members to be listed in a row but none of them to be counted as attending.
        if (withIcon) {
            slot.children.push_back(GridNode("icon", "Icon"));
        }
        row.children.push_back(slot);
        // The text is 0.6 wide against the default of 1, narrow enough that the 27-letter name
        // used below has to be cut.
        LayoutWriter::Node text = GridNode("guild_member_" + std::to_string(n) + "_txt", "Textbox", 0.6f);
        text.fontName = "font/sans.ttf";
        row.children.push_back(text);
    }
    row.children.push_back(GridNode("guild_attendance_btn", "Button"));
    return row;
}

// Replaces the member list, since the old one is cleared first, and an empty vector leaves the
// guild without members. The open list is not told, so a test must call FillAttendance afterwards
// to see the change.
void AddMembers(const std::vector<GCPacketDataGuildMember>& members) {
    GCGuildData& data = GCGuildData::GetInstance();
    data.ClearMyMembers();
    for (const GCPacketDataGuildMember& member : members) {
        data.AddMyMember(member);
    }
}

// Nine records go in and seven come out: the ones with state 2 and 3 are left out. Seven members
// at five slots a row give two rows, the second with two slots in use.
TEST_F(GuildGridTest, AttendanceRowsOrderDarknessButtonAndCounter) {
    StartGuild("");
    auto* list = OpenList("guild_scroll_attendance", AttendanceRow());
    ASSERT_NE(list, nullptr);
    // Given out of order on purpose of the check below: expected are the player, then the master,
    // then the rest by name. Hero 999 has no master-data record, and the two records with another
    // state did attend, so counting them would raise the counter from 3 to 5.
    AddMembers({Member("zed", 1, 501, 0), Member("amy", 1, 501, 1), Member("boss", 1, 501, 0),
                Member("me", 1, 501, 1), Member("carl", 1, 999, 0), Member("dan", 1, 501, 1),
                Member("eve", 1, 501, 0), Member("applicant", 2, 501, 1), Member("gone", 3, 501, 1)});
    list->FillAttendance();

    const std::vector<NodeRef> rows = Rows("guild_scroll_attendance");
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> names;
    for (const NodeRef& row : rows) {
        for (int n = 1; n <= 5; ++n) {
            const NodeRef slot = NodeOf(row, "guild_member_" + std::to_string(n));
            // Only visible slots give a name, so the list compared below also proves that the
            // unused slots of the last row are hidden.
            if (!slot->HasFlag(Game::UINode::kFlagHidden)) {
                names.push_back(
                    Narrowed(NodeOf(row, "guild_member_" + std::to_string(n) + "_txt")->GetText()));
            }
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"me", "boss", "amy", "carl", "dan", "eve", "zed"}));
    // The second row holds members six and seven, eve and zed, which leaves its slots 3 to 5
    // empty.
    for (int n = 3; n <= 5; ++n) {
        EXPECT_TRUE(IsHidden(rows[1], "guild_member_" + std::to_string(n))) << n;
    }
    struct DarknessRow {
        int row;
        int slot;
        float darkness;
    };
    // Slot 2 of the second row is member 5 + 2 = 7, zed, who did not attend and is darkened to 0.8
    // like boss in the first row. The player and amy attended and stay at 0.
    for (const DarknessRow& c : {DarknessRow{0, 1, 0.0f}, DarknessRow{0, 2, 0.8f}, DarknessRow{0, 3, 0.0f},
                                 DarknessRow{1, 2, 0.8f}}) {
        const NodeRef slot = NodeOf(rows[c.row], "guild_member_" + std::to_string(c.slot));
        EXPECT_FLOAT_EQ(NodeOf(slot, "icon")->GetView()->GetDarkness(), c.darkness) << c.row << c.slot;
    }
    // A known hero template gives the icon; an unknown one leaves the layout's.
    EXPECT_EQ(ViewAt<Game::UIHeroIcon>(rows[0], "guild_member_1")->heroTemplateId, 501u);
    // The fourth member in the sorted order is carl with the unknown hero 999, so the slot's
    // template id stays 0 although his name is shown.
    EXPECT_EQ(ViewAt<Game::UIHeroIcon>(rows[0], "guild_member_4")->heroTemplateId, 0u);
    // The player attended: the button of the first row hides.
    EXPECT_TRUE(IsHidden(rows[0], "guild_attendance_btn"));
    // The number is followed directly by the "friend_count" text that StartGuild wrote. The three
    // are me, amy and dan.
    EXPECT_EQ(TextOf(m_root, "guild_attendance_count"), "3joined");
}

// One master and nine others are ten members, exactly two full rows, so a third, empty row would
// be a rounding mistake. With no record named "me" the master takes the first slot and the
// attendance button stays visible.
TEST_F(GuildGridTest, AttendanceWithoutThePlayerFollowsTheMasterAndFillsWholeRows) {
    StartGuild("");
    auto* list = OpenList("guild_scroll_attendance", AttendanceRow());
    std::vector<GCPacketDataGuildMember> members = {Member("boss", 1, 501, 0)};
    for (int i = 0; i < 9; ++i) {
        members.push_back(Member("m" + std::to_string(i), 1, 501, 0));
    }
    AddMembers(members);
    list->FillAttendance();
    const std::vector<NodeRef> rows = Rows("guild_scroll_attendance");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Narrowed(NodeOf(rows[0], "guild_member_1_txt")->GetText()), "boss");
    EXPECT_FALSE(IsHidden(rows[0], "guild_attendance_btn"));
    EXPECT_FALSE(IsHidden(rows[1], "guild_member_5"));
    EXPECT_EQ(TextOf(m_root, "guild_attendance_count"), "0joined");
}

// The three layouts get the same three members, two of whom attended. Three members need one row
// at five slots, two rows at two slots, and none when the layout has no slot.
TEST_F(GuildGridTest, AttendanceRowsMissingPartsAndALongName) {
    StartGuild("");
    const std::string longName = "averyveryverylongmembername";
    struct Case {
        const char* what;
        LayoutWriter::Node row;
        size_t rows;
        const char* counter;
    };
    const Case cases[] = {
        {"no icon: nobody counts", AttendanceRow(5, false), 1, "0joined"},
        {"two slots a row", AttendanceRow(2), 2, "2joined"},
        {"no slot at all: no rows", AttendanceRow(0), 0, "0joined"},
    };
    for (const Case& c : cases) {
        // Opened anew for each case, because the row layout is fixed when the list is loaded. The
        // earlier screens stay open, but m_root now names the new one, so the checks below read
        // the right list.
        auto* list = OpenList("guild_scroll_attendance", c.row);
        AddMembers({Member("me", 1, 501, 1), Member(longName, 1, 501, 1), Member("b", 1, 501, 0)});
        list->FillAttendance();
        EXPECT_EQ(Rows("guild_scroll_attendance").size(), c.rows) << c.what;
        EXPECT_EQ(TextOf(m_root, "guild_attendance_count"), c.counter) << c.what;
    }
    // The wide name is cut to its node's width and ends in "..".
    auto* list = OpenList("guild_scroll_attendance", AttendanceRow());
    // The members of the last case are still in the guild data. The player comes first and the
    // long name sorts before "b", which puts it in slot 2.
    list->FillAttendance();
    ASSERT_FALSE(Rows("guild_scroll_attendance").empty());
    auto* text = ViewAt<Game::UITextbox>(Rows("guild_scroll_attendance")[0], "guild_member_2_txt");
    ASSERT_NE(text, nullptr);
    // The name has to be shortened on one line; a text broken over two lines would also fit the
    // width but fails here.
    ASSERT_EQ(text->GetLines().count, 1u);
    const std::string shown = Narrowed(text->GetLines()[0]);
    // The full name with ".." added would have 27 + 2 = 29 letters, so anything below that proves
    // at least one letter was dropped.
    EXPECT_LT(shown.size(), longName.size() + 2);
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    // No members: no rows, the counter still reads 0.
    AddMembers({});
    // The list still holds the row of the previous fill, so this also checks that a fill removes
    // rows that are no longer needed.
    list->FillAttendance();
    EXPECT_TRUE(Rows("guild_scroll_attendance").empty());
    EXPECT_EQ(TextOf(m_root, "guild_attendance_count"), "0joined");
}

// One row of the tree: the level text and, per type, both line pieces and a cell with its children.
LayoutWriter::Node SkillRow() {
    // All nodes start visible, the lock and the check included, so each hidden one the tests find
    // was hidden by the fill. Only the level text and the skill icon have a view, as theirs is the
    // content read back; the touch area and the buy button are read through their node's flags and
    // action text.
    LayoutWriter::Node row = GridNode("row");
    row.children.push_back(GridNode("text_guild_skill_level", "Textbox"));
    for (int t = 0; t < 6; ++t) {
        const std::string type = std::to_string(t);
        row.children.push_back(GridNode("guild_skill_type" + type + "_line_01"));
        row.children.push_back(GridNode("guild_skill_type" + type + "_line_02"));
        LayoutWriter::Node cell = GridNode("guild_skill_tree_" + type);
        for (const char* child : {"icon_player_skill_check", "icon_guild_skill_learn",
                                  "icon_guild_skill_lock", "touch_guild_skill", "guild_master_skill_buy"}) {
            cell.children.push_back(GridNode(child));
        }
        cell.children.push_back(GridNode("icon_guild_skill", "Icon"));
        row.children.push_back(cell);
    }
    return row;
}

// Adds the skill records and the learned levels to the guild fixture. Its helpers take a level
// counted from 1 and a type counted from 0, and they look the nodes up afresh on each call, so
// they stay right after a refill.
class GuildSkillTreeTest : public GuildGridTest {
protected:
    // The records must be added before StartGuild, which starts the game. StartGuild sets a guild
    // without skill levels, so a second one with levels replaces it before the test fills the
    // tree.
    void StartTree(const std::string& skillMax, bool master) {
        // Records for every level of types 0 and 3 up to 5; type 1 has a gap at level 2.
        for (int type : {0, 1, 3}) {
            for (int level = 1; level <= 5; ++level) {
                if (type == 1 && level == 2) {
                    continue;
                }
                // Type and level are stored at bytes 9 and 10, and the values built from them
                // differ for each record, so a mix-up shows. Type 3 at level 4 gets key 304, the
                // text "skill 3/4" and icon 34.
                m_master.Add(28)
                    .U32(0, static_cast<uint32_t>(type * 100 + level))
                    .U32(5, static_cast<uint32_t>(10 * level))
                    .U8(9, static_cast<uint8_t>(type))
                    .U8(10, static_cast<uint8_t>(level))
                    .Text(12, "skill " + std::to_string(type) + "/" + std::to_string(level))
                    .U32(76, static_cast<uint32_t>(type * 10 + level));
            }
        }
        StartGuild(skillMax);
        GPPacketDataGuild guild;
        guild.SetMasterName("boss");
        // Learned levels, indexed by type. The next level is one higher: 1, 2 and 3 for types 0 to
        // 2, 4 for type 4 and 1 for type 5, while type 3 has nothing left when the maximum is 5.
        // Types 2, 4 and 5 have no records.
        const uint8_t levels[6] = {0, 1, 2, 5, 3, 0};
        guild.SetSkillLevels(levels);
        GCGuildData::GetInstance().SetMyGuild(&guild);
        M().GetGuildUI().SetMaster(master);
    }
    // Row 0 holds level 1, hence the minus one. The level must lie between 1 and the number of
    // rows, since the index is not checked.
    NodeRef Cell(int level, int type) {
        return NodeOf(Rows("guild_scroll_skill")[static_cast<size_t>(level - 1)],
                      "guild_skill_tree_" + std::to_string(type));
    }
    bool Hidden(int level, int type, const char* child) { return IsHidden(Cell(level, type), child); }
    // `piece` is the end of the node name, such as "_line_01"; the line nodes belong to the row
    // itself and not to the cell.
    bool LineShown(int level, int type, const char* piece) {
        return !IsHidden(Rows("guild_scroll_skill")[static_cast<size_t>(level - 1)],
                         "guild_skill_type" + std::to_string(type) + piece);
    }
};

// `text` is the value written for "guild_skill_max" and `rows` the number of tree rows expected
// from it.
struct SkillMaxCase {
    const char* text;
    size_t rows;
};

class GuildSkillMaxTest : public GuildSkillTreeTest, public ::testing::WithParamInterface<SkillMaxCase> {};

// The tree has one row for each level up to the maximum, so the row count tells how the setting
// was read. The cell checks run only for the case with ten rows, because Cell(10, 2) needs a tenth
// row.
TEST_P(GuildSkillMaxTest, MaximumLevelComesFromTheSettings) {
    StartTree(GetParam().text, false);
    auto* list = OpenList("guild_scroll_skill", SkillRow());
    list->FillGuildSkillTree();
    ASSERT_EQ(Rows("guild_scroll_skill").size(), GetParam().rows);
    if (GetParam().rows == 10) {
        // A locked cell still carries its type and level.
        EXPECT_EQ(Narrowed(Cell(10, 2)->FindNode("touch_guild_skill", false)->GetActionText()), "2\r\n10");
        EXPECT_EQ(TextOf(Rows("guild_scroll_skill")[9], "text_guild_skill_level"), "10");
    }
}

// "0x0A" is read as hexadecimal and gives 10. Text that is no number, zero, a negative value and
// one too large for 32 bits all give an empty tree, and the empty string stands for a setting file
// that is not there.
INSTANTIATE_TEST_SUITE_P(Settings, GuildSkillMaxTest,
                         ::testing::Values(SkillMaxCase{"", 0}, SkillMaxCase{"abc", 0},
                                           SkillMaxCase{"0x0A", 10}, SkillMaxCase{"0", 0},
                                           SkillMaxCase{"-3", 0}, SkillMaxCase{"-99999999999", 0}));

TEST_F(GuildSkillTreeTest, CellsAreLearnedNextOrLockedWithTheMastersBuyButtons) {
    StartTree("5", true);
    auto* list = OpenList("guild_scroll_skill", SkillRow());
    list->FillGuildSkillTree();
    ASSERT_EQ(Rows("guild_scroll_skill").size(), 5u);
    // Row index 3 is the fourth row and shows level 4: the levels run from the top down, starting
    // at 1.
    EXPECT_EQ(TextOf(Rows("guild_scroll_skill")[3], "text_guild_skill_level"), "4");

    // Type 0: level 1 next, 2..5 locked.
    EXPECT_FALSE(Hidden(1, 0, "icon_guild_skill"));
    EXPECT_TRUE(Hidden(1, 0, "icon_player_skill_check"));
    EXPECT_FALSE(Hidden(1, 0, "icon_guild_skill_learn"));
    EXPECT_TRUE(Hidden(1, 0, "icon_guild_skill_lock"));
    EXPECT_FALSE(Hidden(1, 0, "touch_guild_skill"));
    for (int level = 2; level <= 5; ++level) {
        // Type 0 has a record for each of these levels, so the icon is hidden because the level is
        // locked and not because its data is absent.
        EXPECT_TRUE(Hidden(level, 0, "icon_guild_skill")) << level;
        EXPECT_FALSE(Hidden(level, 0, "icon_guild_skill_lock")) << level;
        EXPECT_TRUE(Hidden(level, 0, "touch_guild_skill")) << level;
        EXPECT_TRUE(Hidden(level, 0, "guild_master_skill_buy")) << level;
    }
    // Type 3: all learned, check shown, no overlay, no buy button.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_FALSE(Hidden(level, 3, "icon_player_skill_check")) << level;
        EXPECT_TRUE(Hidden(level, 3, "icon_guild_skill_learn")) << level;
        EXPECT_TRUE(Hidden(level, 3, "guild_master_skill_buy")) << level;
        // The button is both hidden and disabled, two separate flags. The check below wants both
        // cleared on the one button that can be used.
        EXPECT_TRUE(
            Cell(level, 3)->FindNode("guild_master_skill_buy", false)->HasFlag(Game::UINode::kFlagDisabled));
    }
    // Exactly one enabled buy button per type with a next level, on that level.
    for (int type = 0; type < 6; ++type) {
        int buttons = 0;
        for (int level = 1; level <= 5; ++level) {
            const NodeRef buy = Cell(level, type)->FindNode("guild_master_skill_buy", false);
            if (!buy->HasFlag(Game::UINode::kFlagHidden)) {
                ++buttons;
                EXPECT_FALSE(buy->HasFlag(Game::UINode::kFlagDisabled));
                // The action text carries the type and the level on two lines, for example
                // "4\r\n4" for type 4, whose learned level is 3. It is also right for types
                // without any record.
                EXPECT_EQ(Narrowed(buy->GetActionText()),
                          std::to_string(type) + "\r\n" + std::to_string(level));
            }
        }
        EXPECT_EQ(buttons, type == 3 ? 0 : 1) << type;
    }
    // Line pieces: none on the last row; the second only on learned rows.
    for (int type = 0; type < 6; ++type) {
        EXPECT_FALSE(LineShown(5, type, "_line_01")) << type;
        EXPECT_FALSE(LineShown(5, type, "_line_02")) << type;
    }
    EXPECT_TRUE(LineShown(1, 0, "_line_01"));
    EXPECT_FALSE(LineShown(1, 0, "_line_02"));
    // Type 2 has learned level 2, so the second piece shows on row 2 and is gone on row 3, the
    // next level.
    EXPECT_TRUE(LineShown(2, 2, "_line_02"));
    EXPECT_FALSE(LineShown(3, 2, "_line_02"));
    // The record's icon number, unchanged.
    EXPECT_EQ(ViewAt<Game::UIIcon>(Cell(4, 3), "icon_guild_skill")->GetIcon(), 34);
    // Type 1 has no record for level 2, yet the touch area still gets its type and level, so the
    // action text does not depend on the record.
    EXPECT_EQ(Narrowed(Cell(2, 1)->FindNode("touch_guild_skill", false)->GetActionText()), "1\r\n2");
}

// The first fill checks the view of a player who is not the master. The second checks that a
// refill updates the existing rows in place and does not rebuild them.
TEST_F(GuildSkillTreeTest, AMemberSeesTouchAreasOnlyAndReusedRowsKeepWhatTheFillLeaves) {
    StartTree("5", false);
    auto* list = OpenList("guild_scroll_skill", SkillRow());
    list->FillGuildSkillTree();
    for (int type = 0; type < 6; ++type) {
        for (int level = 1; level <= 5; ++level) {
            EXPECT_TRUE(Hidden(level, type, "guild_master_skill_buy")) << type << level;
        }
    }
    // Type 5 has learned nothing, so level 1 is its next level and can be touched, while level 2
    // is locked.
    EXPECT_FALSE(Hidden(1, 5, "touch_guild_skill"));
    EXPECT_TRUE(Hidden(2, 5, "touch_guild_skill"));
    // Type 1 level 2 has no record: icon and check keep the layout's state.
    EXPECT_FALSE(Hidden(2, 1, "icon_guild_skill"));

    // The guild learns type 0 level 1 and the tree refills: the same row nodes, the scroll kept, and the
    // lock that the first fill hid stays hidden.
    std::vector<Game::UINode*> before;
    // The raw pointers serve only to compare identity, so equal lists mean the same nodes in the
    // same order.
    for (const NodeRef& row : Rows("guild_scroll_skill")) {
        before.push_back(row.Get());
    }
    list->SetScrollOffset(false, true, 0.0f, 1.25f);
    // Starts from the guild already set, so that the master's name stays and only the skill levels
    // change. In the new levels only type 0 differs, going from 0 to 1.
    GPPacketDataGuild guild = GCGuildData::GetInstance().GetMyGuild();
    const uint8_t levels[6] = {1, 1, 2, 5, 3, 0};
    guild.SetSkillLevels(levels);
    GCGuildData::GetInstance().SetMyGuild(&guild);
    list->FillGuildSkillTree();
    std::vector<Game::UINode*> after;
    for (const NodeRef& row : Rows("guild_scroll_skill")) {
        after.push_back(row.Get());
    }
    EXPECT_EQ(after, before);
    EXPECT_FLOAT_EQ(list->GetScrollOffsetY(), 1.25f);
    EXPECT_TRUE(Hidden(1, 0, "icon_guild_skill_lock"));
    EXPECT_FALSE(Hidden(1, 0, "icon_player_skill_check"));
    // Level 2 was locked in the first fill and is now the next level, so this lock has to be taken
    // away by the second fill.
    EXPECT_TRUE(Hidden(2, 0, "icon_guild_skill_lock"));
}

} // namespace GuildGridTests
} // namespace
