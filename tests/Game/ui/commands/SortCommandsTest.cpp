// The sorting and list-filter commands in a started game: the local user's real heroes, inventory, mail
// box and wild cards, list views of written layouts (their refills counted), the friend play with the
// friend's deck list, and local packet 871 in the real parser queue. A chained "&Test code11." shows
// whether the chain ran.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
namespace SortTests {

using TriggerTests::NodeRef;

constexpr const char* kSortProbe = "&Test code11.";

// A list view of the game whose refills are counted.
template <class View> class RefreshCounting : public View {
public:
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<RefreshCounting>(this);
    }
    Engine::PointerTo<Game::UIView> CopyRaw() const override {
        return Engine::PointerTo<RefreshCounting>(const_cast<RefreshCounting*>(this)).CopyRaw();
    }
    void UpdateContent() override { ++refreshes; }
    static inline int refreshes = 0;
};

using CountedHeroList = RefreshCounting<Game::UIHeroCardVerticalScrollView>;
using CountedEnchantHeroList = RefreshCounting<Game::UIHeroCardEnchantVerticalScrollView>;
using CountedInventory = RefreshCounting<Game::UIInventoryItemScrollView>;
using CountedEnchantItems = RefreshCounting<Game::UIEnchantItemScrollView>;

// A play that declines every action, for the friend play's type.
class SortQuietPlay : public Game::BaseGamePlay {
public:
    SortQuietPlay() : BaseGamePlay(2) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

class SortCommandsTest : public TriggerTests::TriggersGame {
protected:
    // The game with the local user, its two heroes (level 5 enchant 1, level 3 enchant 4) and the four
    // list views open, each counting its refills.
    void StartSorting() {
        StartWithData();
        MakeHero(1, 0, 5, 1);
        MakeHero(2, 0, 3, 4);
        Game::ViewFactory::RegisterClass("Hero Card Vertical ScrollView",
                                         &Game::ViewFactory::TransformTo<CountedHeroList>);
        Game::ViewFactory::RegisterClass("Hero Card Enchant Vertical ScrollView",
                                         &Game::ViewFactory::TransformTo<CountedEnchantHeroList>);
        Game::ViewFactory::RegisterClass("Inventory Item ScrollView",
                                         &Game::ViewFactory::TransformTo<CountedInventory>);
        Game::ViewFactory::RegisterClass("Item Enchant ScrollView",
                                         &Game::ViewFactory::TransformTo<CountedEnchantItems>);
        m_lists = OpenTree(
            "ui/lists.vyu",
            {.name = "lists",
             .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                          {.name = "enchant_heroes", .type = "Hero Card Enchant Vertical ScrollView"},
                          {.name = "items", .type = "Inventory Item ScrollView"},
                          {.name = "enchant_items", .type = "Item Enchant ScrollView"}}});
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text) {
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(), command,
            Engine::StringToU32String(text.empty() ? kSortProbe : text + "\r\n" + kSortProbe));
        return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size() > before;
    }

    std::vector<uint64_t> HeroOrder() {
        std::vector<uint64_t> uids;
        for (int i = 0; i < User().GetHeroCount(); ++i) {
            uids.push_back(User().GetHero(i)->GetUID());
        }
        return uids;
    }

    // The local packets waiting in the received queue (taken out): their ids and first u32.
    static std::vector<std::pair<uint16_t, uint32_t>> TakeLocalPosts() {
        std::vector<std::pair<uint16_t, uint32_t>> posts;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            EXPECT_EQ(buffer->source, GCPacketSource::Local);
            EXPECT_EQ(buffer->length, 10);
            uint32_t value = 0;
            std::memcpy(&value, buffer->bytes + 6, 4);
            posts.emplace_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8), value);
        }
        return posts;
    }

    Game::UIHeroCardVerticalScrollView& HeroList() {
        return *ViewAt<Game::UIHeroCardVerticalScrollView>(m_lists, "heroes");
    }

    NodeRef m_lists;
};

// Index 0..7 picks orders 1..8, anything else the saved order; the order in force goes to the saved sort
// record first, and the list refills and starts again at its first card.
TEST_F(SortCommandsTest, SortingHeroesPicksTheOrderByIndexAndKeepsTheOneInForce) {
    StartSorting();
    struct Case {
        std::string line;
        uint32_t order;
        std::vector<uint64_t> heroes;
    };
    const Case cases[] = {
        {"", 1, {1, 2}},   {"7", 8, {2, 1}},    {"6", 7, {1, 2}},   {"8", 7, {1, 2}},
        {"-1", 7, {1, 2}}, {"word", 1, {1, 2}}, {"0x7", 8, {2, 1}}, {"8", 8, {2, 1}},
    };
    User().SetHeroSort(1, 5);
    M().SetHeroSort(0, 0);
    uint32_t inForce = 5;
    for (const Case& c : cases) {
        HeroList().SetAllowOverscroll(true);
        HeroList().SetScrollOffset(false, true, 0.0f, 30.0f);
        const int refreshes = CountedHeroList::refreshes;
        EXPECT_TRUE(Run("Sort heroes.", c.line)) << c.line;
        EXPECT_EQ(M().GetSavedHeroSortKind(), inForce) << c.line;
        EXPECT_EQ(M().GetSavedHeroSortOrder(), 0) << c.line;
        EXPECT_EQ(User().GetHeroSortMode(), c.order) << c.line;
        EXPECT_EQ(User().GetHeroSortOrder(), 1) << c.line;
        EXPECT_EQ(HeroOrder(), c.heroes) << c.line;
        EXPECT_EQ(CountedHeroList::refreshes, refreshes + 1) << c.line;
        // The list here has no rows, so there is no first row to scroll back to.
        EXPECT_FLOAT_EQ(HeroList().GetScrollOffsetY(), 30.0f) << c.line;
        inForce = c.order;
    }
}

// In the friend play with the friend's deck list the sort goes to that list only; the saved sort record
// still takes the order in force, and "Set hero sorting order." does nothing there.
TEST_F(SortCommandsTest, TheFriendPlaysDeckListTakesTheSortAlone) {
    StartSorting();
    Engine::PointerTo<SortQuietPlay> play;
    play.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(2, play);
    Game::PlayModuleManager::GetInstance().ChangePlay(2, false, false, true);
    User().SetHeroSort(1, 5);
    const int refreshes = CountedHeroList::refreshes;
    // Without the deck list the player's own heroes are sorted.
    EXPECT_TRUE(Run("Sort heroes.", "2"));
    EXPECT_EQ(User().GetHeroSortMode(), 3u);
    OpenTree("ui/friend.vyu", {.name = "friend", .children = {{.name = "friend_hero_deck_list"}}});
    EXPECT_TRUE(Run("Sort heroes.", "6"));
    EXPECT_EQ(M().GetFriendState().heroDeckFilled, 7);
    EXPECT_EQ(M().GetSavedHeroSortKind(), 3u);
    EXPECT_EQ(User().GetHeroSortMode(), 3u);
    EXPECT_EQ(CountedHeroList::refreshes, refreshes + 1);
    M().SetHeroSort(0, 0);
    EXPECT_TRUE(Run("Set hero sorting order.", "0"));
    EXPECT_EQ(User().GetHeroSortOrder(), 1);
    EXPECT_EQ(M().GetSavedHeroSortKind(), 0u);
}

// The direction: a line sets it (0 smallest first), no line keeps the one in force; both are recorded
// first. The enchant screen sorts by grade, records nothing and keeps its place.
TEST_F(SortCommandsTest, DirectionsAreRecordedFirstAndTheEnchantScreenLeavesOrderSix) {
    StartSorting();
    User().SetHeroSort(1, 7);
    struct Case {
        const char* command;
        std::string line;
        uint8_t direction;
        uint32_t order;
        std::vector<uint64_t> heroes;
        uint8_t savedDirection;
        uint32_t savedOrder;
    };
    const Case cases[] = {
        {"Set hero sorting order.", "", 1, 7, {1, 2}, 1, 7},
        {"Set hero sorting order.", "0", 0, 7, {2, 1}, 1, 7},
        {"Set hero sorting order.", "3", 1, 7, {1, 2}, 0, 7},
        {"Set hero sorting order enchant.", "1", 1, 6, {1, 2}, 0, 7},
        {"Set hero sorting order enchant.", "", 0, 6, {2, 1}, 0, 7},
    };
    M().SetHeroSort(9, 9);
    for (const Case& c : cases) {
        EXPECT_TRUE(Run(c.command, c.line)) << c.command << " " << c.line;
        EXPECT_EQ(User().GetHeroSortOrder(), c.direction) << c.command << " " << c.line;
        EXPECT_EQ(User().GetHeroSortMode(), c.order) << c.command << " " << c.line;
        EXPECT_EQ(HeroOrder(), c.heroes) << c.command << " " << c.line;
        EXPECT_EQ(M().GetSavedHeroSortOrder(), c.savedDirection) << c.command << " " << c.line;
        EXPECT_EQ(M().GetSavedHeroSortKind(), c.savedOrder) << c.command << " " << c.line;
    }
    const int heroRefreshes = CountedHeroList::refreshes;
    const int enchantRefreshes = CountedEnchantHeroList::refreshes;
    HeroList().SetAllowOverscroll(true);
    HeroList().SetScrollOffset(false, true, 0.0f, 30.0f);
    EXPECT_TRUE(Run("Set hero sorting order enchant.", "1"));
    EXPECT_EQ(CountedHeroList::refreshes, heroRefreshes);
    EXPECT_EQ(CountedEnchantHeroList::refreshes, enchantRefreshes + 1);
    EXPECT_FLOAT_EQ(HeroList().GetScrollOffsetY(), 30.0f);
}

// Filters up to 4 are stored (negative ones too); the list refills in every case.
TEST_F(SortCommandsTest, TypeFiltersStoreValuesUpToFourAndAlwaysRefill) {
    StartSorting();
    struct Case {
        std::string line;
        int filter;
    };
    const Case cases[] = {{"3", 3}, {"5", 3}, {"-1", -1}, {"4", 4}, {"", 0}, {"0x10", 0}};
    for (const Case& c : cases) {
        const int inventory = CountedInventory::refreshes;
        const int enchant = CountedEnchantItems::refreshes;
        EXPECT_TRUE(Run("Set inventory sort type.", c.line)) << c.line;
        EXPECT_TRUE(Run("Set enchant inventory sort type.", c.line)) << c.line;
        EXPECT_EQ(M().GetInventoryTypeFilter(), c.filter) << c.line;
        EXPECT_EQ(M().GetEnchantItemTypeFilter(), c.filter) << c.line;
        EXPECT_EQ(CountedInventory::refreshes, inventory + 1) << c.line;
        EXPECT_EQ(CountedEnchantItems::refreshes, enchant + 1) << c.line;
    }
}

// Each change first records the order in force, which the inventory list compares with when it closes.
TEST_F(SortCommandsTest, TheItemOrderIsKeptByTheInventoryAfterRecordingThePreviousOne) {
    StartSorting();
    User().GetInventory()->SetSortOrder(0);
    struct Case {
        std::string line;
        uint8_t order;
        uint8_t previous;
    };
    const Case cases[] = {{"1", 1, 0}, {"", 1, 1}, {"0", 0, 1}, {"7", 1, 0}, {"word", 0, 1}};
    for (const Case& c : cases) {
        const int refreshes = CountedInventory::refreshes;
        EXPECT_TRUE(Run("Set item sorting order.", c.line)) << c.line;
        EXPECT_EQ(User().GetInventory()->GetSortOrder(), c.order) << c.line;
        EXPECT_EQ(M().GetItemSortOrderValue(), c.previous) << c.line;
        EXPECT_EQ(CountedInventory::refreshes, refreshes + 1) << c.line;
    }
}

// Only the modes 1 to 3 that differ from the mail box's go out as local packet 871.
TEST_F(SortCommandsTest, PresentsAreSortedThroughLocalPacket871ForANewModeOnly) {
    StartSorting();
    User().GetMailBox()->SetBoxValue(2);
    TakeLocalPosts();
    struct Case {
        std::string line;
        bool posted;
    };
    const Case cases[] = {{"2", false}, {"4", false}, {"0", false}, {"", false}, {"3", true}, {"1", true}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Run("Sort presents.", c.line)) << c.line;
        const std::vector<std::pair<uint16_t, uint32_t>> posts = TakeLocalPosts();
        if (c.posted) {
            ASSERT_EQ(posts.size(), 1u) << c.line;
            EXPECT_EQ(posts[0].first, 871);
            EXPECT_EQ(posts[0].second, static_cast<uint32_t>(std::stoi(c.line)));
        } else {
            EXPECT_TRUE(posts.empty()) << c.line;
        }
    }
    // Handled, the packet sorts the box by its mode.
    EXPECT_TRUE(Run("Sort presents.", "3"));
    M().ProcessReceivedPackets();
    EXPECT_EQ(User().GetMailBox()->GetBoxValue(), 3u);
}

TEST_F(SortCommandsTest, TheElementFilterTogglesAndWildCardsTakeTheirSortMode) {
    StartSorting();
    const int refreshes = CountedHeroList::refreshes;
    EXPECT_TRUE(Run("Show heroes type.", "1"));
    EXPECT_TRUE(HeroList().IsElementFilter());
    EXPECT_TRUE(Run("Show heroes type.", ""));
    EXPECT_FALSE(HeroList().IsElementFilter());
    EXPECT_EQ(CountedHeroList::refreshes, refreshes + 2);
    struct Case {
        std::string line;
        uint32_t mode;
    };
    const Case cases[] = {{"1", 1}, {"", 2}, {"-3", 1}, {"0", 2}, {"word", 2}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Run("Sort friends hero.", c.line)) << c.line;
        EXPECT_EQ(User().GetWildCards()->GetSortMode(), c.mode) << c.line;
    }
}

} // namespace SortTests
} // namespace
