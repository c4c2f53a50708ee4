// The account restriction table and its message box in a started game, with the time zone pinned to UTC
// and the local clock set by the test.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameEntries.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/SharedScreensGame.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using SharedScreensTests::SharedScreensGame;

// The id and the file name are a pair: SetUp enters both in the name table and writes the layout
// under that file name, and OpenBoxes recognises a box by the same name.
constexpr uint32_t kRestrictionBoxId = 530;
const char* const kRestrictionBoxFile = "ui/restriction_box.vyu";

GPDateTime Date(int year, int month, int day, int hour, int minute, int second) {
    GPDateTime date;
    date.Set(year, month, day, hour, minute, second);
    return date;
}

// timegm reads the fields as UTC whatever TZ says. tm counts years from 1900 and months from 0, so
// March 2015 goes in as 115 and 2.
std::time_t UtcTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return timegm(&when);
}

// SetUp prepares the zone, the name table, the box layout and the texts, but does not start the
// game. Each test calls StartWithData itself, which lets a test touch the table before Initialize.
class AccountRestrictionsTest : public SharedScreensGame {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned. An unset TZ is kept apart from an empty one, so that TearDown can
        // restore either.
        m_savedZone = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // localtime_r is not required to reread TZ by itself, so tzset makes the new zone take
        // effect. In UTC the local time equals the fields given to SetNow.
        tzset();
        SharedScreensGame::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be checked here before going on.
        if (HasFatalFailure()) {
            return;
        }
        // This table holds the popup names and the shared layouts as well as the box, since the
        // game started by the tests uses those screens too.
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (uint32_t id : SharedScreensTests::SharedLayoutIds()) {
            names.Add(id, LayoutFileOf(id));
        }
        names.Add(kRestrictionBoxId, kRestrictionBoxFile);
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        // The box has just the nodes the tests read: two message lines, five date fields and the
        // button whose action is checked.
        ViewPopupsTests::TypedNode box{.name = "restriction_box"};
        for (const char* name : {"txt_ment1", "txt_ment2", "txt_restriction_year", "txt_restriction_month",
                                 "txt_restriction_day", "txt_restriction_hour", "txt_restriction_minute"}) {
            box.children.push_back({.name = name});
        }
        box.children.push_back({.name = "fame_gift_btn", .type = "Button"});
        WriteTyped(kRestrictionBoxFile, box);
        // There is no message text for kind 1; the box test expects its message line to be empty.
        WriteTexts("ux/ui_text.txt", {{"msgbox_restriction_date_front", "Restricted until"},
                                      {"msgbox_restriction_chatting_msg", "No chatting"},
                                      {"msgbox_restriction_arena_msg", "No arena"},
                                      {"msgbox_restriction_siege_msg", "No siege"},
                                      {"msgbox_restriction_limitless_msg", "No tower"},
                                      {"msgbox_restriction_block_msg", "Blocked"}});
    }

    // The base tears down while the zone is still UTC; only then is the old TZ put back, or
    // removed if there was none, and tzset run again so later tests in the process see it.
    void TearDown() override {
        SharedScreensGame::TearDown();
        if (m_savedZone) {
            setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // The clock returns a captured copy, so the time stands still until the next SetNow and does
    // not depend on how long a test takes.
    void SetNow(int year, int month, int day, int hour, int minute, int second) {
        const std::time_t now = UtcTime(year, month, day, hour, minute, second);
        M().SetRestrictionClock([now] { return now; });
    }

    // Looks only at direct children of the UI root and keeps their order, so the tests take back()
    // as the box opened last. A child without a file reference is passed over before its name is
    // read.
    std::vector<Engine::PointerTo<Game::UINode>> OpenBoxes() {
        std::vector<Engine::PointerTo<Game::UINode>> boxes;
        const Engine::PointerTo<Game::Scene>& scene = M().GetScene();
        for (Engine::PointerTo<Game::UINode>& child : scene->GetUIRoot()->GetChildren()) {
            if (child->GetFileReference() &&
                child->GetFileReference()->GetFileName() == kRestrictionBoxFile) {
                boxes.push_back(child);
            }
        }
        return boxes;
    }

    // Empty when TZ was not set before the test.
    std::optional<std::string> m_savedZone;
};

TEST_F(AccountRestrictionsTest, TheTableIsMadeByInitializeAndGoneAfterFinalize) {
    M().SetRestriction(3, Date(2030, 1, 1, 0, 0, 0));
    StartWithData();
    EXPECT_FALSE(M().HasRestriction(3)) << "Initialize starts an empty table";
    M().SetRestriction(3, Date(2030, 1, 1, 0, 0, 0));
    M().SetRestriction(3, Date(2031, 2, 2, 0, 0, 0));
    M().SetRestriction(7, Date(2030, 1, 1, 0, 0, 0));
    EXPECT_TRUE(M().HasRestriction(3));
    EXPECT_TRUE(M().HasRestriction(7)) << "a kind without meaning is stored like the others";
    M().ClearRestrictions();
    EXPECT_FALSE(M().HasRestriction(3));
    M().SetRestriction(4, Date(2030, 1, 1, 0, 0, 0));
    GameFinalize();
    // The test has finalized the game itself, so the fixture's flag is brought into line by hand.
    m_started = false;
    EXPECT_FALSE(M().HasRestriction(4));
}

TEST_F(AccountRestrictionsTest, ARestrictionIsOverOnlyOnceTheLocalTimeIsLaterThanItsEnd) {
    StartWithData();
    struct Case {
        const char* what;
        // Both arrays run year, month, day, hour, minute, second, the order SetNow and Date take.
        int now[6];
        int end[6];
        bool over;
    };
    // The highest differing field decides, so December 2014 is not past January 2015 although 12
    // is greater than 1. A zero in the end date is left out of the comparison: for an end of 00:30
    // the hour is ignored, so at 15:10 minute 10 is below 30 and the restriction holds, while at
    // 15:31 minute 31 is above it and the restriction is over.
    const Case cases[] = {
        {"a minute past", {2015, 3, 9, 7, 6, 0}, {2015, 3, 9, 7, 5, 0}, true},
        {"equal to the second", {2015, 3, 9, 7, 5, 30}, {2015, 3, 9, 7, 5, 30}, false},
        {"a second before", {2015, 3, 9, 7, 5, 29}, {2015, 3, 9, 7, 5, 30}, false},
        {"second 0 is skipped: same minute", {2015, 3, 9, 7, 5, 45}, {2015, 3, 9, 7, 5, 0}, false},
        {"hour 0 skipped: 00:30 at 15:10", {2015, 3, 9, 15, 10, 0}, {2015, 3, 9, 0, 30, 0}, false},
        {"hour 0 skipped: 00:30 at 15:31", {2015, 3, 9, 15, 31, 0}, {2015, 3, 9, 0, 30, 0}, true},
        {"year end passed", {2016, 1, 1, 0, 0, 0}, {2015, 12, 31, 23, 59, 59}, true},
        {"year end not reached", {2015, 12, 31, 23, 59, 58}, {2015, 12, 31, 23, 59, 59}, false},
        {"an earlier year with a later month", {2014, 12, 1, 0, 0, 0}, {2015, 1, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SetNow(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4], c.now[5]);
        // Every case reuses kind 3, so each date must replace the one before it.
        M().SetRestriction(3, Date(c.end[0], c.end[1], c.end[2], c.end[3], c.end[4], c.end[5]));
        EXPECT_EQ(M().IsRestrictionOver(3), c.over) << c.what;
        EXPECT_TRUE(M().HasRestriction(3)) << c.what << ": an entry stays after its end";
    }
    // Without a clock of its own the check reads the local wall clock.
    M().SetRestrictionClock(nullptr);
    const std::time_t wall = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&wall, &local), nullptr);
    // Ends in the year before and the year after give the same answers on whatever day the test
    // runs.
    const int year = local.tm_year + 1900;
    M().SetRestriction(3, Date(year - 1, 12, 31, 23, 59, 59));
    EXPECT_TRUE(M().IsRestrictionOver(3)) << "ended last year";
    M().SetRestriction(3, Date(year + 1, 1, 1, 0, 0, 0));
    EXPECT_FALSE(M().IsRestrictionOver(3)) << "ends next year";
    M().ClearRestrictions();
    EXPECT_FALSE(M().IsRestrictionOver(3)) << "no entry is never over";
}

TEST_F(AccountRestrictionsTest, TheBoxNamesTheKindAndTheEndDateAndTheBlockBoxEndsTheGame) {
    StartWithData();
    struct Case {
        uint32_t kind;
        const char* message; // what "txt_ment1" shows
        const char* button;  // the action text of "fame_gift_btn"
    };
    // Kind 1 still opens a box with its date filled in, only without a message. Kind 6 alone gives
    // the button an action.
    const Case cases[] = {
        {1, "", ""},         {2, "No chatting", ""}, {3, "No arena", ""},
        {4, "No siege", ""}, {5, "No tower", ""},    {6, "Blocked", "FinishApp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The end lies in 2015 and no clock is set, yet the box is expected:
        // ShowRestrictionMessage does not ask whether the restriction is over.
        M().SetRestriction(c.kind, Date(2015, 3, 9, 7, 5, 0));
        // Boxes of earlier cases stay open, so the count is compared with the one just before the
        // call; the sixth case starts from 5.
        const size_t before = OpenBoxes().size();
        M().ShowRestrictionMessage(c.kind);
        const std::vector<Engine::PointerTo<Game::UINode>> boxes = OpenBoxes();
        ASSERT_EQ(boxes.size(), before + 1) << "each call opens another box";
        const Engine::PointerTo<Game::UINode>& box = boxes.back();
        EXPECT_EQ(NodeText(box, "txt_ment2"), "Restricted until");
        EXPECT_EQ(NodeText(box, "txt_ment1"), c.message);
        EXPECT_EQ(NodeText(box, "txt_restriction_year"), "2015");
        // Date parts are shown without leading zeros, "3" and not "03".
        EXPECT_EQ(NodeText(box, "txt_restriction_month"), "3");
        EXPECT_EQ(NodeText(box, "txt_restriction_day"), "9");
        EXPECT_EQ(NodeText(box, "txt_restriction_hour"), "7");
        EXPECT_EQ(NodeText(box, "txt_restriction_minute"), "5");
        EXPECT_EQ(Utf8(box->FindNode("fame_gift_btn", true)->GetActionText()), c.button);
    }
    const size_t before = OpenBoxes().size();
    M().ShowRestrictionMessage(9);
    EXPECT_EQ(OpenBoxes().size(), before) << "a kind without an entry opens nothing";
}

TEST_F(AccountRestrictionsTest, ALoginRefusedForABlockShowsItsBoxOnlyWhileTheBlockLasts) {
    StartWithData();
    SetNow(2015, 3, 9, 12, 0, 0);
    struct Case {
        const char* what;
        int year;
        // How many boxes the refusal adds, not how many are open.
        size_t boxes;
    };
    // With the clock at 9 March 2015, an end of 1 January 2015 is past and one of 1 January 2016
    // is ahead.
    const Case cases[] = {{"a block that has ended", 2015, 0}, {"a block ahead", 2016, 1}};
    for (const Case& c : cases) {
        const size_t before = OpenBoxes().size();
        // The end date fills the last 16 bytes, from 18 to the packet's end at 34.
        const PacketBuilder refusal = PacketBuilder(22, 34).U32(6, 13).Date(18, c.year, 1, 1);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(refusal.Data(), static_cast<int>(refusal.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
        // The refusal stores its date under kind 6 in both cases; only the box depends on whether
        // the block has ended.
        EXPECT_TRUE(M().HasRestriction(6)) << c.what;
        const std::vector<Engine::PointerTo<Game::UINode>> boxes = OpenBoxes();
        ASSERT_EQ(boxes.size(), before + c.boxes) << c.what;
        if (c.boxes != 0) {
            EXPECT_EQ(NodeText(boxes.back(), "txt_ment1"), "Blocked");
            EXPECT_EQ(NodeText(boxes.back(), "txt_restriction_year"), "2016");
            EXPECT_EQ(Utf8(boxes.back()->FindNode("fame_gift_btn", true)->GetActionText()), "FinishApp");
        }
    }
}

TEST_F(AccountRestrictionsTest, TheServersListsReplaceTheTableAndASingleNoticeOnlyItsKind) {
    StartWithData();
    SetNow(2015, 3, 9, 12, 0, 0);
    // PushPacket only queues the packet; its handler runs in ProcessReceivedPackets, so the table
    // can be checked once this returns. The lambda returns nothing, as ASSERT_TRUE requires, and a
    // failure leaves only the lambda, not the test.
    auto deliver = [this](const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
    };
    // A list: count at 6, entries of 17 bytes from 10 (kind, then the date).
    auto list = [](int32_t claimed, const std::vector<std::pair<uint8_t, int>>& entries) {
        // The claimed count is separate from the entries really written, so the two can disagree.
        // Two entries make 10 + 34 = 44 bytes, the second with its kind at 27 and its date from
        // 28.
        PacketBuilder p(130, 10 + 17 * entries.size());
        // A claim of -3 is written as 0xFFFFFFFD, the same 32 bits a signed read turns back into
        // -3.
        p.U32(6, static_cast<uint32_t>(claimed));
        for (size_t i = 0; i < entries.size(); ++i) {
            p.U8(10 + 17 * i, entries[i].first).Date(11 + 17 * i, entries[i].second, 1, 1);
        }
        return p;
    };
    struct Case {
        const char* what;
        PacketBuilder packet;
        // In ascending order, as the scan below collects them.
        std::vector<uint32_t> kinds;
    };
    // A claim of 1000 yields just the two entries that fit in the packet. A negative count empties
    // the table and its entry of kind 2 is not stored.
    const Case cases[] = {
        {"two entries", list(2, {{3, 2030}, {4, 2031}}), {3, 4}},
        {"a count of 0 empties the table", list(0, {}), {}},
        {"1000 claimed in two entries' bytes", list(1000, {{5, 2030}, {6, 2030}}), {5, 6}},
        {"a negative count", list(-3, {{2, 2030}}), {}},
    };
    for (const Case& c : cases) {
        // No list contains kind 7, so finding it afterwards would mean the list was added to the
        // old table instead of replacing it.
        M().SetRestriction(7, Date(2030, 1, 1, 0, 0, 0));
        deliver(c.packet);
        std::vector<uint32_t> kinds;
        for (uint32_t kind = 0; kind < 10; ++kind) {
            if (M().HasRestriction(kind)) {
                kinds.push_back(kind);
            }
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
    }

    // One notice replaces its own kind; only the chatting kind opens its box, even with an end passed.
    M().SetRestriction(3, Date(2030, 1, 1, 0, 0, 0));
    const size_t before = OpenBoxes().size();
    // A notice has its kind as four bytes at 7 and its date from 11 to the end at 27.
    deliver(PacketBuilder(3040, 27).U32(7, 5).Date(11, 2001, 1, 1));
    EXPECT_TRUE(M().HasRestriction(3));
    // This also proves that the notice was stored, since a kind without an entry is not reported
    // as over.
    EXPECT_TRUE(M().IsRestrictionOver(5));
    EXPECT_EQ(OpenBoxes().size(), before);
    deliver(PacketBuilder(3040, 27).U32(7, 2).Date(11, 2001, 1, 1));
    EXPECT_EQ(OpenBoxes().size(), before + 1);
}

} // namespace
