// The siege state: what a reset keeps, the siege levels by the castle level viewed, the members ordered by
// points, and the siege map drawn in the siege world map play's scene from the castle records.
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/siege/SiegeCastleRecord.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/SiegeInfo.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/social/GuildScreensGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace GuildScreensTests {

namespace {

// Member records of 44 bytes: points, then the nickname.
std::vector<uint8_t> SiegeMemberRecords(const std::vector<uint32_t>& points) {
    // The buffer starts as zeros, which the helper relies on: just the characters of a nickname
    // are copied, and the zero behind them ends it for whoever reads it as a C string.
    std::vector<uint8_t> bytes(44 * points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Record i starts at byte 44 x i, so the third member's points lie at byte 88 and its
        // nickname "m2" at byte 92. The number in the name is the position in the input, which
        // lets a test read the sorted order back from the names.
        GPWire::StoreU32(bytes.data() + 44 * i, points[i]);
        const std::string name = "m" + std::to_string(i);
        std::memcpy(bytes.data() + 44 * i + 4, name.data(), name.size());
    }
    return bytes;
}

// Reads the first n nicknames in the order the state holds them. A missing entry becomes "<null>"
// so that a comparison fails with a readable list instead of dereferencing null; a zeroed entry
// gives an empty string.
std::vector<std::string> SiegeMemberNames(const Game::SiegeInfo& siege, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        const Game::SiegeInfo::Member* member = siege.GetMember(i);
        names.emplace_back(member != nullptr ? reinterpret_cast<const char*>(member->GetBytes() + 4)
                                             : "<null>");
    }
    return names;
}

TEST(SiegeStateTest, AResetKeepsTheLevelsCeilingsAndEntries) {
    // Clear and Reset have to agree, so the whole scenario runs once through each on a fresh
    // state.
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "Clear" : "Reset");
        Game::SiegeInfo siege;
        const uint8_t levels[8] = {1, 2, 3, 0, 1, 2, 3, 2};
        // The ceilings are signed and stored as given: -1 and 7 must come back unchanged from the
        // memcmp below.
        const int8_t maxima[8] = {3, 3, 2, 2, 1, 1, -1, 7};
        siege.SetSiegeLevels(1, levels, maxima);
        // The flag is written even when both arrays are null, so this call turns canLevelUp from 1
        // to 0 and touches neither array.
        siege.SetSiegeLevels(0, nullptr, nullptr);
        EXPECT_EQ(siege.canLevelUp, 0);
        EXPECT_EQ(std::memcmp(siege.siegeLevels, levels, 8), 0) << "a null array leaves its field";
        EXPECT_EQ(std::memcmp(siege.maxSiegeLevels, maxima, 8), 0);
        // Back to 1, because a flag left at 0 could not show whether the reset kept it or cleared
        // it. The other fields get distinct nonzero values for the same reason.
        siege.canLevelUp = 1;
        siege.remainingEntries = 4;
        siege.currentLevel = 5;
        siege.ownCastleLevel = 6;
        siege.myPoints = 10;
        siege.guildPoints = 20;
        const std::vector<uint8_t> records = SiegeMemberRecords({5});
        siege.SetMembers(records.data(), 1, 1);
        if (clear) {
            siege.Clear();
        } else {
            siege.Reset();
        }
        EXPECT_EQ(siege.currentLevel, 0);
        EXPECT_EQ(siege.ownCastleLevel, 0);
        EXPECT_EQ(siege.myPoints, 0);
        EXPECT_EQ(siege.guildPoints, 0);
        EXPECT_EQ(siege.memberCount, 0);
        // After a reset entry 0 is still there to be read, but holds zeros in place of the member
        // with 5 points. Callers therefore get a blank record, not null, for an empty place in the
        // list.
        EXPECT_EQ(siege.GetMember(0)->GetPoints(), 0u);
        EXPECT_EQ(siege.canLevelUp, 1);
        EXPECT_EQ(siege.remainingEntries, 4);
        EXPECT_EQ(std::memcmp(siege.siegeLevels, levels, 8), 0);
        EXPECT_EQ(std::memcmp(siege.maxSiegeLevels, maxima, 8), 0);

        // Castle levels count from 1 and the arrays from 0, so level 7 reads index 6: siege level
        // 3 and ceiling -1. The two getters end at different levels: level 8 still reads siege
        // level 2 from index 7, while its ceiling is 0 although the array holds 7 there. Levels 0,
        // 9 and -1 give 0 for both.
        struct Case {
            int32_t level;
            uint8_t siegeLevel;
            int maxLevel;
        };
        for (const Case& c :
             {Case{0, 0, 0}, Case{1, 1, 3}, Case{7, 3, -1}, Case{8, 2, 0}, Case{9, 0, 0}, Case{-1, 0, 0}}) {
            SCOPED_TRACE(c.level);
            siege.currentLevel = c.level;
            EXPECT_EQ(siege.GetSiegeLevel(), c.siegeLevel);
            EXPECT_EQ(siege.GetMaxSiegeLevel(), c.maxLevel);
        }
    }
}

TEST(SiegeStateTest, MembersAreOrderedBySignedPointsAndKeptWithinTheAnswer) {
    std::vector<uint32_t> many;
    for (uint32_t i = 0; i < 31; ++i) {
        many.push_back(i);
    }
    // `announced` is the count the answer claims and `present` the number of records really
    // passed. They are separate so that a claim larger than the data can be tested.
    struct Case {
        const char* name;
        std::vector<uint32_t> points;
        int announced;
        int present;
        std::vector<std::string> first;
        int zeroFrom; // the first entry left zero
    };
    // Points compare as signed numbers, so 0x80000000 is the lowest value and m3 comes last,
    // behind the 7 of m0. With 31 members of 0 to 30 points, m30 leads, which shows that the
    // record beyond the thirtieth takes part in the ordering and is not simply dropped on arrival.
    const Case cases[] = {
        {"equal points: the later first", {7, 9, 9, 0x80000000u}, 4, 4, {"m2", "m1", "m0", "m3"}, 4},
        {"none", {}, 0, 0, {}, 0},
        {"31 members keep 30", many, 31, 31, {"m30", "m29"}, 30},
        {"announced beyond the bytes", {1, 2}, 100, 2, {"m1", "m0"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SiegeInfo siege;
        const std::vector<uint8_t> records = SiegeMemberRecords(c.points);
        siege.SetMembers(records.empty() ? nullptr : records.data(), c.announced, c.present);
        // The count stays as announced, 31 or 100 included, even though fewer entries are filled.
        // It is no bound for GetMember, whose result has to be checked for null.
        EXPECT_EQ(siege.memberCount, c.announced);
        EXPECT_EQ(SiegeMemberNames(siege, static_cast<int>(c.first.size())), c.first);
        for (int i = c.zeroFrom; i < Game::SiegeInfo::kMaxMembers; ++i) {
            ASSERT_NE(siege.GetMember(i), nullptr);
            EXPECT_EQ(siege.GetMember(i)->GetPoints(), 0u) << i;
        }
        EXPECT_EQ(siege.GetMember(30), nullptr);
        EXPECT_EQ(siege.GetMember(-1), nullptr);
    }
}

// The siege world map play over the game manager's own scene.
class SiegeMapPlay : public Game::BaseGamePlay {
public:
    // The 4 is the same slot the test registers the play under in PlayModuleManager.
    SiegeMapPlay() : BaseGamePlay(4) {}
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

class SiegeMapTest : public GuildScreensGame {
protected:
    // A fatal assertion in the base SetUp leaves just that function, so the failure has to be
    // asked for here before the guild is started on a half-built game.
    void SetUp() override {
        GuildScreensGame::SetUp();
        if (!HasFatalFailure()) {
            StartGuild();
        }
    }
    // Fills castle record i, counted from 0, field by field: level at 0, winner's name at 4, guild
    // mark at 40 and the own-castle flag at 42, 43 bytes in all. The name has 36 bytes including
    // its ending zero, which comes from the memset, so winner must stay shorter than that.
    static void PutCastle(int i, uint32_t level, const std::string& winner, int16_t mark, bool own) {
        uint8_t* at = Game::GameManager::GetInstance().GetSiegeCastles()[i].GetBytes();
        std::memset(at, 0, 43);
        GPWire::StoreU32(at, level);
        std::memcpy(at + 4, winner.data(), winner.size());
        GPWire::StoreU16(at + 40, static_cast<uint16_t>(mark));
        at[42] = own ? 1 : 0;
    }
};

TEST_F(SiegeMapTest, TheMapShowsTheMainLevelAndEachCastlesWinner) {
    Engine::PointerTo<SiegeMapPlay> play;
    play.Create()->UseScene(M().GetScene());
    Game::PlayModuleManager::GetInstance().SetPlay(4, play);
    WriteNodes("ux/mode_siege/ui_siege_level_1.vyu", LNode("siege_level_one"));
    std::vector<LayoutWriter::Node> castles;
    // The nodes start out in mixed states: names and plates hidden, marks and effects visible. The
    // update must therefore both show and hide nodes to pass, since leaving everything alone would
    // fail for the winners and for the castles of others.
    for (int level = 1; level <= 7; ++level) {
        const std::string l = std::to_string(level);
        LayoutWriter::Node plate = LHidden(LNode("siege_winner_image_" + l, "ImageView"));
        plate.rect[1] = 0.25f;
        plate.rect[3] = 0.5f;
        castles.push_back(LHidden(Text("siege_winner_guildname_" + l)));
        castles.push_back(LNode("siege_mark_" + l, "Icon"));
        castles.push_back(plate);
        castles.push_back(LNode("siege_eff_" + l, "ImageView"));
    }
    castles.push_back(LNode("siege_map"));
    castles.push_back(LNode("btn_siege_main_level"));
    const NodeRef map = OpenScreen("ui/siege_map.vyu", LNode("siege_map_root", "", castles));
    ASSERT_TRUE(map);
    struct Castle {
        std::string winner;
        int16_t mark;
        bool own;
        bool question; // the question flag instead of a guild mark
    };
    // The question flag has two separate causes. Castle 2 has mark 3 but no winner, and castle 3
    // has the winner Bats but mark -1; castle 5 has both. Marks 0 and 63 of castles 1 and 4 are
    // ordinary guild marks.
    const Castle castlesData[7] = {{"Owls", 0, false, false}, {"", 3, false, true},
                                   {"Bats", -1, true, true},  {"Wolves", 63, false, false},
                                   {"", -1, false, true},     {"Elk", 5, false, false},
                                   {"Yaks", 1, false, false}};
    for (int i = 0; i < 7; ++i) {
        PutCastle(i, static_cast<uint32_t>(i + 1), castlesData[i].winner, castlesData[i].mark,
                  castlesData[i].own);
    }
    M().SetOptionSiegeWareMainLevel(0);
    // Castle 3 is also the one record with the own flag set, so the state and the records agree on
    // which castle belongs to the player.
    M().GetSiegeInfo().ownCastleLevel = 3;
    M().GetSiegeInfo().UpdateSiegeMap();
    const NodeRef levelNode = Node(map, "btn_siege_main_level");
    ASSERT_TRUE(levelNode);
    EXPECT_TRUE(levelNode->FindNode("siege_level_one", true)) << "level 0 reads as 1";
    for (int i = 0; i < 7; ++i) {
        const Castle& c = castlesData[i];
        const std::string l = std::to_string(i + 1);
        SCOPED_TRACE(l);
        const NodeRef name = Node(map, "siege_winner_guildname_" + l);
        const bool winner = !c.winner.empty();
        EXPECT_EQ(Hidden(name), !winner);
        EXPECT_EQ(TextOf(name), c.winner);
        auto* box = ViewAt<Game::UITextbox>(map, "siege_winner_guildname_" + l);
        ASSERT_NE(box, nullptr);
        // The plate is as wide as the drawn name plus 0.7 and centred by an x of minus half that
        // width. It is resized for a castle without a winner too, where it stays hidden.
        const float width = box->GetTextWidth() + 0.7f;
        const NodeRef plate = Node(map, "siege_winner_image_" + l);
        EXPECT_EQ(Hidden(plate), !winner);
        EXPECT_FLOAT_EQ(plate->GetRect().width, width);
        EXPECT_FLOAT_EQ(plate->GetRect().x, -0.5f * width);
        EXPECT_FLOAT_EQ(plate->GetRect().y, 0.25f) << "y and height kept";
        auto* mark = ViewAt<Game::UIIcon>(map, "siege_mark_" + l);
        ASSERT_NE(mark, nullptr);
        // Icon 0 is the question flag, so guild marks are shifted by one: mark 0 shows icon 1 and
        // mark 63 icon 64.
        EXPECT_EQ(mark->GetIcon(), c.question ? 0 : c.mark + 1);
        EXPECT_EQ(Hidden(Node(map, "siege_eff_" + l)), !c.own);
    }
    // Only the question-flag castles' marks took the cut.
    EXPECT_GT(ViewAt<Game::UITextbox>(map, "siege_winner_guildname_1")->GetTextWidth(), 0.0f);
}

} // namespace

} // namespace GuildScreensTests
