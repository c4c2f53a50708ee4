// The deck screen's wild-card list on a started game: the offers taken from real friend records (kinds,
// messenger friends, cool-downs, the cap), the hero of the day through the wild-card list's clock, taps
// that select a row, the choice and its restore, and the option byte sent at the game-server peer on close.
#include "Game/data/records/GCGame.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "tests/Game/screens/DeckScreenGame.h"

#include <algorithm>
#include <cstring>

namespace DeckScreenTests {

namespace {

// The game's clock in milliseconds. LenderRecord subtracts elapsed times from it, so it has to
// stay above the largest one used here, 300000, or the unsigned result would wrap.
constexpr uint32_t kWildNow = 50000000;
// Noon UTC of a Sunday and of the Monday after it.
constexpr time_t kWildSunday = 1797163200;
constexpr time_t kWildMonday = kWildSunday + 86400;

// SetClock takes the address of a function, so each weekday needs a function of its own; a test
// changes the day by passing the other one.
time_t WildSundayClock() {
    return kWildSunday;
}
time_t WildMondayClock() {
    return kWildMonday;
}

// One friend record in readable form. Relation 1 is a game friend, offered without a messenger
// entry; 0 and 2 count as messenger friends and need their id in the messenger's list; 3 is not
// offered. The cool-down is given in minutes, while elapsedMs says how long ago the record
// arrived. Bit 1 of flags allows the profile picture. The two strings are borrowed, so their owner
// must outlive the lender.
struct Lender {
    const char* nick;
    const char* id;
    int relation;
    uint32_t hero;
    int level;
    uint32_t minutes;
    uint32_t elapsedMs;
    uint8_t flags;
};

// Writes the fields at their byte offsets in the raw record and wraps the result, so the list
// reads its offers through the same record type the game uses.
GCPacketDataFriend LenderRecord(const Lender& l) {
    GPPacketDataFriend data;
    const GPUserName name(l.nick, 0);
    std::memcpy(data.GetBytes(), &name, sizeof name);
    // The terminator is not copied, so the byte after the id stays as it was. The next field
    // written starts at 100, which leaves 64 bytes for the id.
    std::memcpy(data.GetBytes() + 36, l.id, std::strlen(l.id));
    // This is the platform number that comes back in the list's rowOwners.
    data.GetBytes()[100] = 3;
    GPWire::StoreU32(data.GetBytes() + 101, static_cast<uint32_t>(l.relation));
    GPWire::StoreU32(data.GetBytes() + 105, l.minutes);
    GPWire::StoreU32(data.GetBytes() + 121, l.hero);
    data.GetBytes()[125] = static_cast<uint8_t>(l.level);
    data.GetBytes()[126] = 2;
    data.GetBytes()[135] = l.flags;
    GCPacketDataFriend record;
    record.SetData(&data);
    // Puts the arrival in the past: with elapsedMs 300000 the record is five minutes old on the
    // clock set in SetUp.
    record.SetSecondTime(kWildNow - l.elapsedMs);
    return record;
}

// Sends one step of the messenger's friend list. The steps build on each other: "Begin" opens the
// list, "ItemBegin" starts a friend, and the values that follow belong to that friend.
void SendWildPlatformFriend(const char* subKey, const char* value = "") {
    Game::SystemMessage message;
    message.key = "QuenmarFriendList";
    message.subKey = subKey;
    message.value = value;
    GamePushSystemMessage(&message);
}

class WildCardListTest : public DeckScreenGame {
protected:
    // The order matters: the master data must be complete before the game starts, and the game
    // must run before its clock, user and messenger list can be set.
    void SetUp() override {
        DeckScreenGame::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before going on. The same holds after Start.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::MasterDataWriter data;
        // The last argument of AddHero is the grade and the number at 283 is the hero's picture.
        // The tests also use two heroes left out here: 9999, and the one that is due on Monday.
        MasterData::AddHero(data, 4063, 40, 5).I16(283, 63);
        MasterData::AddHero(data, 2001, 21, 3).I16(283, 11);
        MasterData::AddHero(data, 2002, 22, 4).I16(283, 12);
        MasterData::AddHero(data, 2003, 23, 5).I16(283, 13);
        Start(data);
        if (HasFatalFailure()) {
            return;
        }
        GCClientManager::GetInstance().SetTimeMs(kWildNow);
        // Messenger friends are kept only for a player signed in on the messenger.
        M().GetPlatformUser().userId = "me-id";
        User().GetWildCards()->SetClock(&WildSundayClock);
        SendWildPlatformFriend("Begin");
        // The ids that count as messenger friends in these tests. "g-id" is among them on purpose
        // of the checks: its record has relation 1, and that relation still decides how its row
        // looks.
        for (const char* id : {"m-id", "n-id", "g-id"}) {
            SendWildPlatformFriend("ItemBegin");
            SendWildPlatformFriend("UserID", id);
            SendWildPlatformFriend("ProfileImageUrl", (std::string("http://pic/") + id).c_str());
        }
    }

    void AddLenders(const std::vector<Lender>& lenders) {
        for (const Lender& l : lenders) {
            FriendRecordStore::GetInstance().Add(LenderRecord(l));
        }
    }

    // Opens the deck screen and returns its list, or null when the screen, the node or a view of
    // the right type is not there. The list belongs to the screen, so a test fetches it again
    // after closing. The screen is kept in m_screen for checks on nodes outside the list.
    Game::UINormalSelectDeck* OpenList() {
        m_screen = Game::Action::OpenUIFileById(kDeckScreenId, false);
        const PointerTo<UINode> node =
            m_screen ? m_screen->FindNode("wildcard_list", false) : PointerTo<UINode>();
        return node ? dynamic_cast<Game::UINormalSelectDeck*>(node->GetView().Get()) : nullptr;
    }

    // Each row's lender name, cool-down text ("" when usable) and whether it shows the chosen look.
    static std::vector<std::string> RowTexts(Game::UINormalSelectDeck& list) {
        std::vector<std::string> texts;
        for (const PointerTo<UINode>& row : RowsOf(list)) {
            // The cool-down text is added just for rows that show it: a usable row reads "d", a
            // cooling one "c 1m".
            const bool cooling = !HiddenIn(row, "img_wildcard_btn_cooltime");
            std::string text = TextOf(row, "txt_friend_name");
            if (cooling) {
                text += " " + TextOf(row, "txt_wildcard_btn_cooltime");
            }
            // The chosen look takes both conditions: the cancel image is visible and the "with"
            // image is hidden. Such a row ends in " *", as in "b *".
            if (!HiddenIn(row, "img_wildcard_btn_cancel") && HiddenIn(row, "img_wildcard_btn_with")) {
                text += " *";
            }
            texts.push_back(text);
        }
        return texts;
    }

    PointerTo<UINode> m_screen;
};

} // namespace

// Two of the five records become rows. "u-id" has a messenger relation but is not in the
// messenger's list, "a-id" has relation 3, and the hero 9999 of "n-id" has no master data.
TEST_F(WildCardListTest, OffersComeFromGameFriendsAndMessengerFriendsWithAHero) {
    AddLenders({
        {"Game", "g-id", 1, 2001, 10, 0, 0, 0},
        {"Messenger", "m-id", 0, 2002, 20, 0, 0, 1},
        {"Unlisted", "u-id", 2, 2002, 30, 0, 0, 1},
        {"Asked", "a-id", 3, 2002, 40, 0, 0, 0},
        {"NoHero", "n-id", 1, 9999, 50, 0, 0, 0},
    });
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The higher grade first.
    ASSERT_EQ(RowTexts(*list), (std::vector<std::string>{"Messenger", "Game"}));
    const std::vector<PointerTo<UINode>> rows = RowsOf(*list);
    // The two looks exclude each other: a messenger friend shows the picture node and hides the
    // game friend's dummy, and a game friend does the reverse.
    EXPECT_FALSE(HiddenIn(rows[0], "ondri_freind_img"));
    EXPECT_TRUE(HiddenIn(rows[0], "game_txt_dummy"));
    EXPECT_TRUE(HiddenIn(rows[1], "ondri_freind_img"));
    EXPECT_FALSE(HiddenIn(rows[1], "game_txt_dummy"));
    EXPECT_EQ(TextOf(rows[1], "txt_hero_name").substr(0, 1), "#");
    const auto* icon =
        dynamic_cast<Game::UIHeroIcon*>(rows[1]->FindNode("icon_hero", false)->GetView().Get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->heroTemplateId, 2001u);
    EXPECT_EQ(icon->GetLevel(), 10);
    EXPECT_EQ(icon->GetGrade(), 3);
    // The row's own picture shows the hero, not the row layout's.
    const auto* picture = dynamic_cast<Game::UIIcon*>(rows[1]->FindNode("icon", true)->GetView().Get());
    ASSERT_NE(picture, nullptr);
    // 11 is the picture number that SetUp stored for hero 2001.
    EXPECT_EQ(picture->GetIcon(), 11);
    EXPECT_EQ(list->rowOwners[1].accountId, "g-id");
    EXPECT_EQ(list->rowOwners[1].platform, 3);
    // Loaded: row 0 selected, the bar hidden, no choice.
    EXPECT_EQ(list->GetSelectedRow(), 0);
    EXPECT_TRUE(HiddenIn(m_screen, "scrollbar_wildcard"));
}

// Relation and flag are tested apart. "m-id" has both and gets its address. "n-id" lacks the flag,
// so its picture node is shown with an empty address although the messenger sent one. "g-id" has
// the flag but is a game friend, so its picture node stays hidden. The grades 5, 4 and 3 fix the
// row order.
TEST_F(WildCardListTest, AProfilePictureNeedsAMessengerFriendWithItsFlag) {
    AddLenders({
        {"Pic", "m-id", 0, 2003, 30, 0, 0, 1},
        {"NoFlag", "n-id", 2, 2002, 20, 0, 0, 0},
        {"Game", "g-id", 1, 2001, 10, 0, 0, 1},
    });
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(RowTexts(*list), (std::vector<std::string>{"Pic", "NoFlag", "Game"}));
    struct Row {
        bool shown;
        const char* url;
    };
    const std::vector<Row> expected = {{true, "http://pic/m-id"}, {true, ""}, {false, ""}};
    const std::vector<PointerTo<UINode>> rows = RowsOf(*list);
    // The names compared above fix the number of rows at three, so the index stays inside the
    // expected values.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(!HiddenIn(rows[i], "ondri_freind_img"), expected[i].shown) << i;
        EXPECT_EQ(!HiddenIn(rows[i], "ondri_freind_img_check"), expected[i].shown) << i;
        EXPECT_EQ(HiddenIn(rows[i], "game_txt_dummy"), expected[i].shown) << i;
        const auto* picture = dynamic_cast<Game::UIOndriProfileIcon*>(
            rows[i]->FindNode("ondri_freind_img", false)->GetView().Get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetImageURL(), expected[i].url) << i;
    }
}

// The time left is the record's minutes less the whole minutes since it arrived. For "c" 179999 ms
// are two whole minutes, so 3 - 2 leaves 1; for "d" 300000 ms are five, so nothing is left and the
// row is usable. 60 minutes still read "60m", and 61 read "1h1m". Usable rows come first, then the
// shortest wait.
TEST_F(WildCardListTest, CoolDownsCountWholeMinutesSinceArrival) {
    AddLenders({
        {"a", "a", 1, 2001, 10, 61, 0, 0},
        {"b", "b", 1, 2001, 10, 60, 0, 0},
        {"c", "c", 1, 2001, 10, 3, 3 * 60000 - 1, 0},
        {"d", "d", 1, 2001, 10, 5, 5 * 60000, 0},
        {"e", "e", 1, 2001, 10, 0, 0, 0},
    });
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts = RowTexts(*list);
    // "d" and "e" are both usable with the same hero and level, so their order is left open.
    // Sorting just these two keeps the order of the cooling rows under test.
    std::sort(texts.begin(), texts.begin() + 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"d", "e", "c 1m", "b 60m", "a 1h1m"}));
    // A cooling row has its button disabled and its hero name hidden.
    for (const PointerTo<UINode>& row : RowsOf(*list)) {
        const bool cooling = !HiddenIn(row, "img_wildcard_btn_cooltime");
        EXPECT_EQ(row->FindNode("wildcard_btn", false)->HasFlag(UINode::kFlagDisabled), cooling);
        EXPECT_EQ(HiddenIn(row, "txt_hero_name"), cooling);
    }
}

TEST_F(WildCardListTest, AtMostNinetyNineOffersAndTheHeroOfTheDayFirst) {
    std::vector<Lender> lenders;
    // The ids are all built before the first lender takes a pointer into them. Adding a string
    // later could move the others and leave those pointers dangling.
    std::vector<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        ids.push_back("id" + std::to_string(1000 + i));
    }
    for (const std::string& id : ids) {
        lenders.push_back({id.c_str(), id.c_str(), 1, 2001, 10, 0, 0, 0});
    }
    AddLenders(lenders);
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 99);
    Game::Action::CloseTopUIFile();

    // The hero of the day appears when this option is set, and its row comes on top of the 99
    // friends, which makes 100. The screen is opened again so that the list fills with the option
    // in place.
    User().SetOptionFlag(Game::UINormalSelectDeck::kOptionTodayHero);
    list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 100);
    const PointerTo<UINode> first = RowsOf(*list)[0];
    EXPECT_EQ(TextOf(first, "game_txt_friend_name"), "Kelva");
    // The name of this row stands in a node of its own, so RowTexts, which reads
    // "txt_friend_name", would not find it.
    EXPECT_TRUE(HiddenIn(first, "txt_friend_name"));
    EXPECT_FALSE(HiddenIn(first, "today_hero"));
    const auto* icon = dynamic_cast<Game::UIHeroIcon*>(first->FindNode("icon_hero", false)->GetView().Get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->heroTemplateId, 4063u);
    EXPECT_EQ(icon->GetLevel(), 40);
    EXPECT_EQ(icon->GetEnchantLevel(), 5);
    // The row shows grade 6, while the master data gives hero 4063 grade 5.
    EXPECT_EQ(icon->GetGrade(), 6);
    EXPECT_EQ(list->rowCoolTimes[0], 0);
    EXPECT_EQ(list->rowOwners[0].accountId, "");
    // Choosing it lends the hero of the day.
    list->SelectRow(0);
    ASSERT_TRUE(list->SelectOrLiftWildcard());
    const GCGame& play = *GCClientManager::GetInstance().GetStageState();
    EXPECT_EQ(play.GetSelectedWildCardTemplateID(), 4063u);
    EXPECT_EQ(play.GetSelectedWildCardLevel(), 40);
    EXPECT_EQ(play.GetUseTodayHero(), 1);
    Game::Action::CloseTopUIFile();

    // Monday's hero is not in the master data: no such row.
    User().GetWildCards()->SetClock(&WildMondayClock);
    // The option is still set, so the change of day alone takes the row away and leaves the 99
    // friends.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 99);
}

// The first tap goes through the scene and has to find the list by its position; the miss is
// handed to the list directly.
TEST_F(WildCardListTest, ATapSelectsTheRowUnderItAndAMissClearsTheSelection) {
    AddLenders({{"a", "a", 1, 2003, 30, 0, 0, 0}, {"b", "b", 1, 2002, 20, 0, 0, 0}});
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    const PointerTo<UINode> node = m_screen->FindNode("wildcard_list", false);
    Game::Scene& scene = *M().GetScene();
    float x = 0;
    float y = 0;
    ASSERT_GE(RowsOf(*list).size(), 2u);
    Center(RowsOf(*list)[1], x, y);
    // Across the middle of the list: a row's rectangle also spans its icons, which may reach beyond it.
    const Game::UIRect listArea = node->GetScreenRect(nullptr, true);
    x = listArea.x + listArea.width * 0.5f;
    // The two events, with 0 and then 2, make up one tap.
    scene.DispatchMouseInput(Touch(x, y, 0));
    scene.DispatchMouseInput(Touch(x, y, 2));
    EXPECT_EQ(list->GetSelectedRow(), 1);
    // Rows are indexed from 0 with -1 for none, while row numbers start at 1 with 0 for none. The
    // chosen wild card is kept as a row number.
    EXPECT_EQ(list->GetSelectedRowNumber(), 2u);

    // Inside the list, below the last row.
    const Game::UIRect area = node->GetScreenRect(nullptr, true);
    // y grows upwards and area.y is the top edge, so this point lies 0.05 above the bottom edge.
    // The next check makes sure that it is still inside the list.
    const float below = area.y - area.height + 0.05f;
    EXPECT_TRUE(area.IsIntersect(x, below));
    list->OnMouseInput(Touch(x, below, 0), false);
    list->OnMouseInput(Touch(x, below, 2), false);
    EXPECT_EQ(list->GetSelectedRow(), -1);
    EXPECT_EQ(list->GetSelectedRowNumber(), 0u);

    // Without a selected row the choice stays as it was.
    const uint8_t option = User().GetOptionFlags();
    EXPECT_FALSE(list->SelectOrLiftWildcard());
    EXPECT_EQ(User().GetOptionFlags(), option);
    EXPECT_EQ(M().IsWildcardActive(), 0);
    EXPECT_EQ(M().GetSelectedWildcard(), 0u);
}

// Covers the three outcomes of one call. With nothing chosen, the tapped row 2 becomes the choice.
// Tapping the row already chosen clears the flag but keeps its number, 2. Tapping another row
// moves the choice from 1 to 3 and remembers 1 as the previous one.
TEST_F(WildCardListTest, ChoosingLiftingAndSwitching) {
    AddLenders({{"a", "a", 1, 2003, 30, 0, 0, 0},
                {"b", "b", 1, 2002, 20, 0, 0, 0},
                {"c", "c", 1, 2001, 10, 0, 0, 0}});
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(RowTexts(*list), (std::vector<std::string>{"a", "b", "c"}));
    struct Case {
        const char* name;
        uint8_t chosenFlag;
        uint32_t chosenRow;
        int tapRow; // 0-based
        bool optionBit;
        uint32_t chosenAfter;
        uint32_t previousAfter;
        uint8_t flagAfter;
        std::vector<std::string> rows;
        uint32_t playHero;
    };
    const std::vector<Case> cases = {
        {"choose", 0, 0, 1, true, 2, 0, 1, {"a", "b *", "c"}, 2002},
        {"lift", 1, 2, 1, false, 2, 0, 0, {"a", "b", "c"}, 0},
        {"switch", 1, 1, 2, true, 3, 1, 1, {"a", "b", "c *"}, 2001},
    };
    for (const Case& c : cases) {
        // One open list serves all cases, so the choice and the stage state are cleared before
        // each case sets its own starting point.
        M().ClearSelectedWildcard();
        GCClientManager::GetInstance().GetStageState()->SetSelectedWildCard(0, 0, 0, "", 0);
        // The state before: the looks follow it.
        M().SetSelectedWildcard(c.chosenRow);
        M().SetWildcardActive(c.chosenFlag);
        list->UpdateWildcardButtons(false);
        list->SelectRow(c.tapRow);
        EXPECT_TRUE(list->SelectOrLiftWildcard()) << c.name;
        // The option bit is not reset between cases: "choose" sets it, which gives "lift" a set
        // bit to clear.
        EXPECT_EQ(User().HasOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard), c.optionBit) << c.name;
        EXPECT_EQ(M().GetSelectedWildcard(), c.chosenAfter) << c.name;
        EXPECT_EQ(M().GetPreviousWildcard(), c.previousAfter) << c.name;
        EXPECT_EQ(M().IsWildcardActive(), c.flagAfter) << c.name;
        EXPECT_EQ(RowTexts(*list), c.rows) << c.name;
        const GCGame& play = *GCClientManager::GetInstance().GetStageState();
        EXPECT_EQ(play.GetSelectedWildCardTemplateID(), c.playHero) << c.name;
        uint8_t platform = 9;
        const std::string lender = play.GetSelectedWildCardName(&platform);
        // The lender has to match the hero: 2002 belongs to "b", 2001 to "c", and after a lift the
        // name is empty.
        EXPECT_EQ(lender, c.playHero == 0 ? "" : c.playHero == 2002 ? "b" : "c") << c.name;
        EXPECT_EQ(play.GetUseTodayHero(), 0) << c.name;
    }
}

// "b" always has 40 minutes to wait, so row 2 is never usable, and firstMinutes decides whether
// row 1 is. With a usable row 1, a cooling, missing or absent choice falls back to it. With both
// rows cooling, a choice of 1 stays active and other numbers become 0. Without the option bit even
// the number 9 is left alone.
TEST_F(WildCardListTest, RestoringTheChoiceAfterAFill) {
    struct Case {
        const char* name;
        bool optionBit;
        uint32_t firstMinutes;
        uint32_t chosen;
        uint32_t chosenAfter;
        uint8_t flagAfter;
    };
    const std::vector<Case> cases = {
        {"usable row kept", true, 0, 1, 1, 1},
        {"cooling row falls back to row 1", true, 0, 2, 1, 1},
        {"past the rows counts as cooling", true, 0, 9, 1, 1},
        {"none falls back to row 1", true, 0, 0, 1, 1},
        {"all cooling keeps row 1", true, 30, 1, 1, 1},
        {"all cooling drops row 2", true, 30, 2, 0, 0},
        {"all cooling drops a row past the end", true, 30, 9, 0, 0},
        {"without the option bit nothing", false, 0, 9, 9, 0},
    };
    for (const Case& c : cases) {
        // The store outlives the screen, so the records of the last case have to go before new
        // ones are added.
        FriendRecordStore::GetInstance().ClearFriends();
        AddLenders({{"a", "a", 1, 2003, 30, c.firstMinutes, 0, 0}, {"b", "b", 1, 2002, 20, 40, 0, 0}});
        Game::UINormalSelectDeck* list = OpenList();
        ASSERT_NE(list, nullptr) << c.name;
        if (c.optionBit) {
            User().SetOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard);
        } else {
            User().ClearOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard);
        }
        // Set after opening, because opening fills the list as well and could change the choice.
        // UpdateContent is then the fill whose restore is checked.
        M().SetSelectedWildcard(c.chosen);
        M().SetWildcardActive(0);
        list->UpdateContent();
        EXPECT_EQ(M().GetSelectedWildcard(), c.chosenAfter) << c.name;
        EXPECT_EQ(M().IsWildcardActive(), c.flagAfter) << c.name;
        Game::Action::CloseTopUIFile();
    }
}

// The two choosing steps act on the same row: the first sets the option bit and the second lifts
// the choice and clears it, so both change the byte. The steps that just open and close leave it
// as it was and add no packet.
TEST_F(WildCardListTest, ClosingSendsTheOptionByteOnlyWhenItChanged) {
    AddLenders({{"a", "a", 1, 2003, 30, 0, 0, 0}});
    struct Step {
        bool choose;
        size_t sent;
    };
    for (const Step& step : std::vector<Step>{{false, 0}, {true, 1}, {false, 1}, {true, 2}}) {
        Game::UINormalSelectDeck* list = OpenList();
        ASSERT_NE(list, nullptr);
        if (step.choose) {
            list->SelectRow(0);
            list->SelectOrLiftWildcard();
        }
        Game::Action::CloseTopUIFile();
        if (step.sent != 0) {
            TestSupport::GameServerPeer::Packet packet;
            // The last argument is the index of the wanted packet, counted from 0. In the third
            // step it is the first packet again, whose byte must still match the options.
            ASSERT_TRUE(m_peer.WaitForPacket(2990, &packet, step.sent - 1));
            ASSERT_EQ(packet.bytes.size(), 7u);
            EXPECT_EQ(packet.bytes[6], User().GetOptionFlags());
        }
    }
    // A request after the last close arrives after any 2990 sent before it.
    const GPUserName marker("x", 0);
    GameNetClient::GetInstance().SendRequest1311(1, &marker);
    ASSERT_TRUE(m_peer.WaitForPacket(1311));
    // Four closes but two packets, one for each change.
    EXPECT_EQ(m_peer.Count(2990), 2u);
}

// The command takes no row of its own; it works on the row selected in the open list, which is why
// the tap comes first.
TEST_F(WildCardListTest, TheFriendSelectCommandWaitsForTheTutorialThenChoosesAndLifts) {
    AddLenders({{"a", "a", 1, 2003, 30, 0, 0, 0}, {"b", "b", 1, 2002, 20, 0, 0, 0}});
    Game::UINormalSelectDeck* list = OpenList();
    ASSERT_NE(list, nullptr);
    // A tap on the second row, then the command on the next frame.
    const PointerTo<UINode> node = m_screen->FindNode("wildcard_list", false);
    const Game::UIRect area = node->GetScreenRect(nullptr, true);
    float x = 0;
    float y = 0;
    ASSERT_GE(RowsOf(*list).size(), 2u);
    Center(RowsOf(*list)[1], x, y);
    x = area.x + area.width * 0.5f;
    Game::Scene& scene = *M().GetScene();
    scene.DispatchMouseInput(Touch(x, y, 0));
    scene.DispatchMouseInput(Touch(x, y, 2));
    ASSERT_EQ(list->GetSelectedRow(), 1);
    Game::UIHandler handler;
    // Before the deck tutorial's step is done the command only explains.
    User().SetTutorialFlag(4, 0);
    // The command is found by this text. With the tutorial flag at 0 it leaves both the choice and
    // the option bit untouched.
    handler.ExecuteActionCommand({}, "Friend select or lift.", {});
    EXPECT_EQ(M().IsWildcardActive(), 0);
    EXPECT_FALSE(User().HasOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard));

    User().SetTutorialFlag(4, 1);
    // The selection from the tap has survived the first command, so row index 1 is now chosen as
    // number 2.
    handler.ExecuteActionCommand({}, "Friend select or lift.", {});
    EXPECT_EQ(M().IsWildcardActive(), 1);
    EXPECT_EQ(M().GetSelectedWildcard(), 2u);
    EXPECT_TRUE(User().HasOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard));
    // The chosen row again: released, option flag 8 cleared.
    handler.ExecuteActionCommand({}, "Friend select or lift.", {});
    EXPECT_EQ(M().IsWildcardActive(), 0);
    EXPECT_FALSE(User().HasOptionFlag(Game::UINormalSelectDeck::kOptionUseWildcard));
}

} // namespace DeckScreenTests
