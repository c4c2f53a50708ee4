// The arena list view on a started game: its season and friend rows built from a row template, the rank
// numbers, the own row, the friends' ranking request read at the game-server peer, and the scroll
// indicator's times and bar.
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/plays/ArenaModel.h"
#include "Game/protocol/arena/GPPacketDataArenaRankInfo.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIArenaScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/plays/ArenaRaidGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace ArenaRaidTests {

namespace {

// One ranking entry as a test states it. The rank is what the server sends, which is not always
// what the list shows.
struct RankRow {
    const char* name;
    int32_t points;
    int32_t rank;
};

// Builds the wire form of a row: name from byte 0, points at 101, rank at 105. The name is copied
// without its terminator and has to stay shorter than the 101 bytes before the points.
GPPacketDataArenaRankInfo RankRecord(const RankRow& row) {
    GPPacketDataArenaRankInfo record;
    std::memcpy(record.GetBytes(), row.name, std::strlen(row.name));
    GPWire::StoreU32(record.GetBytes() + 101, static_cast<uint32_t>(row.points));
    GPWire::StoreU32(record.GetBytes() + 105, static_cast<uint32_t>(row.rank));
    // The grade the server sends beside the points; the ranking edge frames by the points.
    GPWire::StoreU32(record.GetBytes() + 109, 2);
    // The hero id has to be one that SetUp puts into the master data, which is 1001.
    GPWire::StoreU32(record.GetBytes() + 113, 1001);
    return record;
}

// Fills a friend's wire bytes and hands them to the record through SetData. The name object is
// copied whole to the front, so it must fit in the 36 bytes before the user id. The kind is a
// single byte at 100, directly followed by the four-byte state at 101.
GCPacketDataFriend FriendRecord(const char* nick, const char* userId, int kind, int state, uint8_t flags) {
    GPPacketDataFriend data;
    const GPUserName name(nick, 0);
    std::memcpy(data.GetBytes(), &name, sizeof name);
    std::memcpy(data.GetBytes() + 36, userId, std::strlen(userId));
    data.GetBytes()[100] = static_cast<uint8_t>(kind);
    GPWire::StoreU32(data.GetBytes() + 101, static_cast<uint32_t>(state));
    GPWire::StoreU32(data.GetBytes() + 117, 2);
    GPWire::StoreU32(data.GetBytes() + 121, 1001);
    data.GetBytes()[135] = flags;
    GCPacketDataFriend record;
    record.SetData(&data);
    return record;
}

// Pushes one step of the platform's friend list. The sub key tells what the step is: "Begin" and
// "ItemBegin" carry no value, and the fields that follow them, such as "UserID", do. The order of
// the calls therefore matters.
void SendPlatformFriend(const char* subKey, const char* value = "") {
    Game::SystemMessage message;
    message.key = "QuenmarFriendList";
    message.subKey = subKey;
    message.value = value;
    GamePushSystemMessage(&message);
}

// A node that is hidden in the layout itself, so a test that finds it visible knows the list view
// has shown it. The flag is added to those Node sets.
LayoutWriter::Node HiddenNode(const std::string& name, const std::string& type = "ImageView") {
    LayoutWriter::Node n = Node(name, type);
    n.flags |= UINode::kFlagHidden;
    return n;
}

// Prepares a started game with one hero, a named player and two layouts, a row template and a
// screen holding both lists. Tests set the model's state first and then open the screen, because
// the lists are filled while it loads. A test that opens several screens closes each one before
// the next.
class ArenaListViewTest : public ArenaRaidGame {
protected:
    void SetUp() override {
        ArenaRaidGame::SetUp();
        // A failed ASSERT in the base only leaves the base's function, so it has to be looked for
        // here before going on.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, 1001);
        Start(data);
        if (HasFatalFailure()) {
            return;
        }
        // The season list recognises the player's own row by this name, so a test marks that row
        // by naming a record "me".
        const GPUserName me("me", 0);
        User().SetName(&me);
        GameManager::GetInstance().GetPlatformUser().userId = "me-id";

        // The template for a row of either list. The three place marks and the "ranking_no_4to"
        // group start hidden, and the fill shows the one that applies; RankOf reads the rank back
        // from that visibility.
        LayoutWriter::Node row =
            Node("row", "",
                 {Node("ranking_number"), HiddenNode("ranking_number1"), HiddenNode("ranking_number2"),
                  HiddenNode("ranking_number3"), Node("ranking_no_1to3"), HiddenNode("ranking_no_4to"),
                  Node("ranking_number4to", "Textbox"), Node("arena_gamename", "Textbox"),
                  Node("arena_rp_num", "Textbox"), Node("arena_grade", "Textbox"),
                  Node("arena_trophy", "ImageView"), Node("arena_visit", "Button"),
                  Node("arena_hero_icon", "Hero Icon"), HiddenNode("arena_ondri_icon"),
                  Node("arena_ondri_profile_icon", "Ondri Profile Icon")});
        row.rect[3] = 1;
        WriteNodes("ui/arena_row.vyu", row);

        // In these rectangles index 1 is the top edge and index 3 the height, with y pointing up.
        // The bar thus fills a track from 5 down to 0.
        LayoutWriter::Node bar = Node("hide_scroll_bar", "ImageView");
        bar.rect[1] = 5;
        bar.rect[3] = 5;
        LayoutWriter::Node season = Node("arena_season", "Arena ScrollView");
        season.rect[3] = 40;
        season.flags = UINode::kFlagScrollY;
        season.include = "ui/arena_row.vyu";
        // Copied after the season node is complete, so both lists have the same size, scroll flag
        // and row template and differ in nothing but their name.
        LayoutWriter::Node friends = season;
        friends.name = "arena_friend";
        LayoutWriter::Node screen = Node("arena_screen", "",
                                         {Node("hide_scroll_list", "", {bar}),
                                          Node("txt_arena_rank_page_min", "Textbox"), season, friends});
        WriteNodes("ui/arena_screen.vyu", screen);
    }

    Game::ArenaModel& Arena() { return GameManager::GetInstance().GetArenaModel(); }

    // Stores the rows as the model's current ranking page. The page number counts from 0, while
    // the screen's label counts from 1: page 2 is shown as "3".
    void SetPage(int page, const std::vector<RankRow>& rows) {
        std::vector<GPPacketDataArenaRankInfo> records;
        for (const RankRow& row : rows) {
            records.push_back(RankRecord(row));
        }
        Arena().SetRankingPage(page, records.data(), static_cast<int>(records.size()));
    }

    PointerTo<UINode> OpenScreen() { return Game::Action::OpenUIFile("ui/arena_screen.vyu", false); }

    // Returns null when the node is missing or carries another kind of view, so callers assert on
    // the result before they use it.
    static Game::UIArenaScrollView* List(const PointerTo<UINode>& screen, const char* name) {
        PointerTo<UINode> node = screen ? screen->FindNode(name, false) : PointerTo<UINode>();
        return node ? dynamic_cast<Game::UIArenaScrollView*>(node->GetView().Get()) : nullptr;
    }

    // Collects the rows in the order the list links them. The items are chained by index and 0
    // ends the chain, so an empty list has head 0 and gives an empty vector.
    static std::vector<PointerTo<UINode>> Rows(Game::UIArenaScrollView& list) {
        std::vector<PointerTo<UINode>> rows;
        const auto& items = list.GetItems();
        for (int index = items.head; index != 0; index = items.Next(index)) {
            rows.push_back(items.Item(index));
        }
        return rows;
    }

    // The rank a row shows: its place mark 1..3, or its number text.
    static std::string RankOf(const PointerTo<UINode>& row) {
        for (const char* mark : {"ranking_number1", "ranking_number2", "ranking_number3"}) {
            if (!HiddenIn(row, mark)) {
                // Skips the 14 characters of the common prefix, so "ranking_number2" gives "2".
                return mark + std::strlen("ranking_number");
            }
        }
        // With no place mark visible the number text counts only if its group is shown; "(none)"
        // tells a row without any rank from one with an empty text.
        return HiddenIn(row, "ranking_no_4to") ? "(none)" : TextOf(row, "ranking_number4to");
    }
};

} // namespace

// Opens the season list once per page and checks order, rank, visit button and hero edge of each
// row. Shown ranks are counted on from the first record's rank and not read from each record: in
// the second case "b" and "c" are sent as 102 and 103, but equal points put both at 102.
TEST_F(ArenaListViewTest, RankingRowsRankTiesAndMarkTheOwnRow) {
    struct Case {
        const char* name;
        std::vector<RankRow> page;
        std::vector<std::string> names;
        std::vector<std::string> ranks;
    };
    // In the first case two rows share place 1, so "me" with 850 points is third and place 2 stays
    // unused. In the last case the nameless record gets no row, and "x" shows 0 although its own
    // record says 7.
    const std::vector<Case> cases = {
        // Equal points: the record inserted last comes first; the next lower points skip a place.
        {"ties",
         {{"alice", 900, 1}, {"bob", 900, 2}, {"me", 850, 3}, {"dave", 700, 4}},
         {"bob", "alice", "me", "dave"},
         {"1", "1", "3", "4"}},
        {"page from 101",
         {{"a", 500, 101}, {"b", 400, 102}, {"c", 400, 103}},
         {"a", "c", "b"},
         {"101", "102", "102"}},
        // An empty first name starts at rank 0, shown as a number.
        {"empty first", {{"", 999, 1}, {"x", 500, 7}}, {"x"}, {"0"}},
    };
    Arena().SetSeasonState(true, 600);
    for (const Case& c : cases) {
        SetPage(2, c.page);
        const PointerTo<UINode> screen = OpenScreen();
        Game::UIArenaScrollView* list = List(screen, "arena_season");
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(list->listKind, Game::UIArenaScrollView::kListSeason) << c.name;
        const std::vector<PointerTo<UINode>> rows = Rows(*list);
        ASSERT_EQ(rows.size(), c.names.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(TextOf(rows[i], "arena_gamename"), c.names[i]) << c.name << " row " << i;
            EXPECT_EQ(RankOf(rows[i]), c.ranks[i]) << c.name << " row " << i;
            const PointerTo<UINode> visit = rows[i]->FindNode("arena_visit", false);
            EXPECT_EQ(Narrow(visit->GetActionText()), c.names[i]) << c.name;
            // The player can't visit himself: the button of his own row must be disabled and its
            // action suppressed, and those of the other rows must be neither.
            const bool own = c.names[i] == "me";
            EXPECT_EQ(visit->HasFlag(UINode::kFlagDisabled), own) << c.name << " row " << i;
            EXPECT_EQ(visit->HasFlag(UINode::kFlagActionSuppressed), own) << c.name << " row " << i;
            if (!own) {
                const PointerTo<UINode> icon = rows[i]->FindNode("arena_hero_icon", true);
                auto* hero = icon ? dynamic_cast<Game::UIHeroIcon*>(icon->GetView().Get()) : nullptr;
                ASSERT_NE(hero, nullptr) << c.name << " row " << i;
                // Rows are sorted and may be fewer than the records, so the record is found by
                // name and not by index. This needs names that are unique within a page.
                const auto row = std::find_if(c.page.begin(), c.page.end(),
                                              [&](const RankRow& r) { return c.names[i] == r.name; });
                EXPECT_EQ(hero->GetRankingEdge(), row->points) << c.name << " row " << i;
            }
        }
        EXPECT_EQ(TextOf(screen, "txt_arena_rank_page_min"), "3") << c.name;
        // Takes the screen down so that the next case loads a new one and fills it from its own
        // page.
        Game::Action::CloseTopUIFile();
    }
}

// Outside a season the stored page must not be used, though it holds a record: no row is built,
// and the label stays blank where page 4 would show "5".
TEST_F(ArenaListViewTest, NoSeasonLeavesTheListEmptyAndThePageUntouched) {
    SetPage(4, {{"a", 500, 1}});
    Arena().SetSeasonState(false, 0);
    const PointerTo<UINode> screen = OpenScreen();
    Game::UIArenaScrollView* list = List(screen, "arena_season");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItems().count, 0u);
    EXPECT_EQ(TextOf(screen, "txt_arena_rank_page_min"), "");
}

// Follows the friend list from its request to its rows: the fill asks the server, the answer is
// queued, the drain stores it, and a task run rebuilds the list. Friends come from the record
// store, pictures from the platform's list and points from the answer.
TEST_F(ArenaListViewTest, FriendRowsWaitForTheRankingAnswerThenRankFriendsAndThePlayer) {
    Arena().SetSeasonState(true, 600);
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    // Before the answer: no rows, one request per fill.
    PointerTo<UINode> screen = OpenScreen();
    Game::UIArenaScrollView* list = List(screen, "arena_friend");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItems().count, 0u);
    ASSERT_TRUE(m_peer.WaitForPacket(1341));
    list->Refresh(true);
    ASSERT_TRUE(m_peer.WaitForPacket(1341, nullptr, 1));

    // Only "d" gets a platform entry. That gives Dora her picture and leaves Carl, whose state is
    // 0, without the entry he needs to be listed. Anna has none either, but her state 1 doesn't
    // call for one.
    SendPlatformFriend("Begin");
    SendPlatformFriend("ItemBegin");
    SendPlatformFriend("UserID", "d");
    SendPlatformFriend("ProfileImageUrl", "http://pic/d");
    store.Add(FriendRecord("Anna", "a", 1, 1, 1));
    store.Add(FriendRecord("Blocked", "b", 1, 3, 0));
    store.Add(FriendRecord("Carl", "c", 1, 0, 1));
    store.Add(FriendRecord("Dora", "d", 1, 2, 1));
    GPPacketDataArenaUserInfo own;
    // The player's points equal those of his friends, so the order of the rows depends on the tie
    // rule alone.
    GPWire::StoreU32(own.GetBytes() + 65, 500);
    Arena().SetMyRecord(own);
    // The friend ranking answer: each friend's rank and points, "b" ahead of the rest.
    const std::pair<const char*, uint32_t> points[] = {{"a", 500}, {"b", 900}, {"c", 500}, {"d", 500}};
    // The count is at byte 6 and the entries start at 10, each 73 bytes: a 64-byte user id, one
    // byte, then rank and points as four bytes each. Four entries make 302 bytes. The rank sent is
    // 3 throughout, so the 1 expected below has to be worked out from the points.
    PacketBuilder ranks(1342, 10 + 73 * std::size(points));
    ranks.U32(6, static_cast<uint32_t>(std::size(points)));
    for (size_t i = 0; i < std::size(points); ++i) {
        const size_t at = 10 + 73 * i;
        ranks.Text(at, points[i].first).U8(at + 64, 1).U32(at + 65, 3).U32(at + 69, points[i].second);
    }
    m_peer.Send(ranks.Bytes());
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // Pumping only brings the packet into the parser's queue; the handler runs in the drain that
    // follows.
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    GameManager::GetInstance().ProcessReceivedPackets();
    EXPECT_TRUE(store.IsArenaRankingReceived());
    EXPECT_EQ(list->GetItems().count, 0u) << "the list refreshes at the next task run, outside the drain";
    // Runs the refresh that the answer left in the task queue. A step of 0 seconds is enough for
    // it.
    GameManager::GetInstance().GetTaskQueue()->Run(0.0f);

    // State 3 is never listed, a messenger friend without an entry is skipped; the player leads equal
    // points, then the friends in descending key order, all of one rank.
    const std::vector<PointerTo<UINode>> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> names = {"me", "Dora", "Anna"};
    const std::vector<bool> pictures = {false, true, false};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(TextOf(rows[i], "arena_gamename"), names[i]) << i;
        // "b" has 900 points in the answer. Rank 1 for the others shows that blocked friends are
        // taken out before ranks are counted.
        EXPECT_EQ(RankOf(rows[i]), "1") << i;
        // A row shows either the profile picture or the hero icon, so the two checks use the same
        // flag with opposite senses.
        EXPECT_EQ(!HiddenIn(rows[i], "arena_ondri_profile_icon"), pictures[i]) << i;
        EXPECT_EQ(HiddenIn(rows[i], "arena_hero_icon"), pictures[i]) << i;
        EXPECT_EQ(TextOf(rows[i], "arena_rp_num"), "500") << i;
    }
    // The friend's edge frames the points the row shows.
    const PointerTo<UINode> anna = rows[2]->FindNode("arena_hero_icon", true);
    auto* hero = anna ? dynamic_cast<Game::UIHeroIcon*>(anna->GetView().Get()) : nullptr;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetRankingEdge(), 500);
    EXPECT_FALSE(HiddenIn(rows[0], "arena_ondri_icon"));
    EXPECT_FALSE(HiddenIn(rows[1], "arena_ondri_icon"));
    EXPECT_TRUE(HiddenIn(rows[2], "arena_ondri_icon"));
    // Still the two requests from before the answer: the rebuild used the stored ranking and did
    // not ask again.
    EXPECT_EQ(m_peer.Count(1341), 2u);
}

// Steps the scroll indicator through its life by calling Update with chosen times, then checks
// which offset changes bring it back.
TEST_F(ArenaListViewTest, TheIndicatorComesUpFadesAndHides) {
    Arena().SetSeasonState(true, 600);
    SetPage(0, {{"a", 500, 1}});
    const PointerTo<UINode> screen = OpenScreen();
    Game::UIArenaScrollView* list = List(screen, "arena_season");
    ASSERT_NE(list, nullptr);
    const PointerTo<UINode> group = screen->FindNode("hide_scroll_list", false);
    ASSERT_TRUE(group);
    // The refresh at load brings it up for 0.6 s.
    EXPECT_FALSE(group->HasFlag(UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(list->scrollBarTimer, 0.6f);

    struct Step {
        double dt;
        bool fading;
        float fade;
        bool hidden;
    };
    // The 0.6 s run down to 0.4, 0.2 and 0.1, and then past zero. The fade starts in the third
    // step with a duration of 0.2 s, and the fourth hides the group.
    const std::vector<Step> steps = {
        {0.2, false, 0, false}, {0.2, false, 0, false}, {0.1, true, 0.2f, false}, {0.15, true, 0.2f, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        list->Update(steps[i].dt, 0);
        EXPECT_EQ(list->scrollBarFading, steps[i].fading) << i;
        if (steps[i].fading) {
            EXPECT_NEAR(group->GetFadeDuration(), steps[i].fade, 1e-5) << i;
        }
        EXPECT_EQ(group->HasFlag(UINode::kFlagHidden), steps[i].hidden) << i;
    }
    // The last step overshoots by 0.05 s, yet the timer must stop at exactly 0 and not go
    // negative.
    EXPECT_EQ(list->scrollBarTimer, 0.0f);

    list->SetScrollOffset(true, false, 3, 0);
    EXPECT_TRUE(group->HasFlag(UINode::kFlagHidden)) << "hasX alone";
    // Sets the offset it already has: a vertical call brings the indicator up again with its full
    // time even when nothing moves.
    list->SetScrollOffset(false, true, 0, list->GetScrollOffsetY());
    EXPECT_FALSE(group->HasFlag(UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(list->scrollBarTimer, 0.6f);
    EXPECT_FALSE(list->scrollBarFading);
}

// Compares the bar of an empty list with that of 50 rows, then checks its position for offsets
// inside and outside the scroll range.
TEST_F(ArenaListViewTest, TheBarIsSizedByTheRowsAndFollowsTheOffset) {
    Arena().SetSeasonState(true, 600);
    // No rows: the bar keeps its track's height.
    PointerTo<UINode> screen = OpenScreen();
    Game::UIArenaScrollView* list = List(screen, "arena_season");
    ASSERT_NE(list, nullptr);
    PointerTo<UINode> bar = screen->FindNode("hide_scroll_bar", false);
    EXPECT_FLOAT_EQ(bar->GetRect().height, 5.0f);
    Game::Action::CloseTopUIFile();

    std::vector<RankRow> page;
    for (int i = 0; i < 50; ++i) {
        page.push_back({"p", 1000 - i, i + 1});
    }
    SetPage(0, page);
    screen = OpenScreen();
    list = List(screen, "arena_season");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItems().count, 50u);
    bar = screen->FindNode("hide_scroll_bar", false);
    // At height 0.4 the bar has 5 - 0.4 = 4.6 of its track left to travel.
    EXPECT_FLOAT_EQ(bar->GetRect().height, 0.4f);

    // Height of the view and of one row, read from the open screen so that the offsets below hold
    // for whatever scale it has.
    const float h = screen->FindNode("arena_season", false)->GetScreenRectUnscaled().height;
    const float p = list->GetItemHeight();
    struct Case {
        float offset;
        float ratio;
    };
    // An offset names the point at the view's middle, so the first rest position is h/2 - p/2 and
    // the range above it is 50p - h. With h = 40 and p = 1, for instance, 19.5 gives ratio 0, 24.5
    // gives 0.5 and 29.5 gives 1. Offsets of -100 and 1000 lie outside and are clamped.
    const std::vector<Case> cases = {{h * 0.5f - p * 0.5f, 0},
                                     {50 * p - h * 0.5f - p * 0.5f, 1},
                                     {-100, 0},
                                     {1000, 1},
                                     {(50 * p - h) * 0.5f + h * 0.5f - p * 0.5f, 0.5f}};
    for (const Case& c : cases) {
        list->SetScrollOffset(false, true, 0, c.offset);
        // A step of zero time lets the bar take its new place without using up the indicator's
        // time.
        list->Update(0, 0);
        EXPECT_NEAR(list->GetScrollRatio(), c.ratio, 1e-4) << c.offset;
        // The top edge goes from 5 at ratio 0 through 2.7 at 0.5 to 0.4 at 1, where the bar's
        // lower edge meets the end of the track.
        EXPECT_NEAR(bar->GetRect().y, 5.0f - c.ratio * (5.0f - 0.4f), 1e-4) << c.offset;
    }
}

// Here the rows' total height minus the view's is zero or negative. A ratio divided by that range
// would be meaningless, so it has to be 0 for whatever offset is set.
TEST_F(ArenaListViewTest, RowsThatFitTheViewKeepTheBarOnTop) {
    Arena().SetSeasonState(true, 600);
    // As many rows as fit, and a single one: nothing to scroll, so the bar stays at the top of its track.
    int fitting = 1;
    // The row height is known only once a list is open. The first pass therefore shows a single
    // row and measures how many fit, and the second pass shows that many.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<RankRow> page;
        for (int i = 0; i < fitting; ++i) {
            page.push_back({"p", 100, 1});
        }
        SetPage(0, page);
        const PointerTo<UINode> screen = OpenScreen();
        Game::UIArenaScrollView* list = List(screen, "arena_season");
        ASSERT_NE(list, nullptr);
        const float h = screen->FindNode("arena_season", false)->GetScreenRectUnscaled().height;
        ASSERT_GT(list->GetItemHeight(), 0.0f);
        for (float offset : {-5.0f, 0.0f, 2.0f, 50.0f}) {
            list->SetScrollOffset(false, true, 0, offset);
            list->Update(0, 0);
            EXPECT_EQ(list->GetScrollRatio(), 0.0f) << fitting << " at " << offset;
            EXPECT_FLOAT_EQ(screen->FindNode("hide_scroll_bar", false)->GetRect().y, 5.0f) << fitting;
        }
        // The cast rounds down, so the rows of the second pass never exceed the view. The check
        // for at least 2 makes sure that pass differs from the first.
        fitting = static_cast<int>(h / list->GetItemHeight());
        ASSERT_GE(fitting, 2);
        Game::Action::CloseTopUIFile();
    }
}

// Opens the list before any page exists, lets a ranking packet fill it, and then drags it with
// mouse input.
TEST_F(ArenaListViewTest, ARankingAnswerRefreshesTheOpenListAndADragMovesTheBar) {
    Arena().SetSeasonState(true, 600);
    std::vector<RankRow> rows;
    for (int i = 0; i < 30; ++i) {
        rows.push_back({"p", 900 - i, i + 1});
    }
    const PointerTo<UINode> screen = OpenScreen();
    Game::UIArenaScrollView* list = List(screen, "arena_season");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItems().count, 0u);

    // Byte 7 holds the row count, and the records follow from byte 8, 117 bytes each, with points
    // and rank at the same offsets as in RankRecord. The count is a single byte, so a packet can't
    // announce more than 255 rows.
    PacketBuilder answer(1339, 8 + 117 * rows.size());
    answer.U8(6, 0).U8(7, static_cast<uint8_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t at = 8 + 117 * i;
        answer.U8(at, 'p').U32(at + 101, static_cast<uint32_t>(rows[i].points)).U32(at + 105, rows[i].rank);
    }
    m_peer.Send(answer.Bytes());
    GCPacketParser& parser = GCPacketParser::GetInstance();
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    GameManager::GetInstance().ProcessReceivedPackets();
    // Unlike the friend list, the season list is already rebuilt when the drain returns; no task
    // run is needed.
    ASSERT_EQ(list->GetItems().count, 30u);
    EXPECT_EQ(TextOf(screen, "txt_arena_rank_page_min"), "1");

    // Let the indicator go down, then drag: it comes up and the bar follows the offset.
    const PointerTo<UINode> group = screen->FindNode("hide_scroll_list", false);
    const PointerTo<UINode> bar = screen->FindNode("hide_scroll_bar", false);
    // One step longer than the 0.6 s display time hides the indicator at once, so its return below
    // can only come from the drag.
    list->Update(1.0, 0);
    ASSERT_TRUE(group->HasFlag(UINode::kFlagHidden));
    const PointerTo<UINode> node = screen->FindNode("arena_season", false);
    const Game::UIRect rect = node->GetScreenRect(nullptr, true);
    Game::GameMouseInput input;
    input.began = 1;
    input.hasPosition = 1;
    input.screenX = rect.x + rect.width * 0.5f;
    // The rectangle's y is its top edge, so half the height is subtracted to press in the middle
    // of the list.
    input.screenY = rect.y - rect.height * 0.5f;
    node->GetView()->OnMouseInput(input, false);
    // Read after the press, so that the comparison below measures the moves alone.
    const float before = list->GetScrollOffsetY();
    input.began = 0;
    input.moved = 1;
    input.button = 255;
    input.screenDeltaY = 2;
    for (int i = 0; i < 3; ++i) {
        node->GetView()->OnMouseInput(input, false);
    }
    EXPECT_GT(list->GetScrollOffsetY(), before);
    EXPECT_FALSE(group->HasFlag(UINode::kFlagHidden));
    // The bar follows in Update. The step is far shorter than 0.6 s, so the indicator stays up.
    list->Update(0.01, 0);
    const float ratio = list->GetScrollRatio();
    // At ratio 0 the bar would rest at 5 whether it followed or not, so the position check means
    // something only above 0.
    EXPECT_GT(ratio, 0.0f);
    EXPECT_NEAR(bar->GetRect().y, 5.0f - ratio * (5.0f - bar->GetRect().height), 1e-4);
}

} // namespace ArenaRaidTests
