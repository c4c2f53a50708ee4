// The game manager's view finders over layouts saved by the engine and opened in a started game, the
// selections read through them, the deck-slot events and the deck-membership questions.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/manager/TriggerGame.h"
#include "devworld/MasterDataWriter.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::UINode;
using Game::UIView;

// The view a finder answered, as the view base, or null.
template <class View> UIView* AsFinderView(const Engine::PointerTo<View>& view) {
    // The answer is a bare pointer that keeps nothing alive, so it is good only while the layout
    // holding the view stays open. The conversion to the base needs the full class of each view,
    // hence the header of every view listed below.
    return view.Get();
}

// One row for one finder. The type name goes into the layout file, the class name is what the
// opened view must report, and the function asks the manager.
struct FinderCase {
    // Also part of the node's name in the test layout, so two rows may not share it.
    const char* typeName;
    const char* className;
    // Takes the manager as an argument instead of capturing one, because the table is static and
    // outlives the game of a single test.
    std::function<UIView*(GameManager&)> find;
};

// The table is built at the first call and shared afterwards. A new finder is covered by adding a
// row here, since the test loops over whatever the table holds.
const std::vector<FinderCase>& FinderCases() {
    static const std::vector<FinderCase> cases = {
        {"Hero Card Vertical ScrollView", "UIHeroCardVerticalScrollView",
         [](GameManager& m) { return AsFinderView(m.GetHeroCardVerticalScrollView()); }},
        {"Shop ScrollView", "UIShopScrollView",
         [](GameManager& m) { return AsFinderView(m.GetShopScrollView()); }},
        {"Chatting Box", "UIChattingBox", [](GameManager& m) { return AsFinderView(m.GetChattingBox()); }},
        {"Chatting Box Live", "UIChattingBox_Live",
         [](GameManager& m) { return AsFinderView(m.GetChattingBoxLive()); }},
        {"Hero Card Enchant Vertical ScrollView", "UIHeroCardEnchantVerticalScrollView",
         [](GameManager& m) { return AsFinderView(m.GetHeroCardEnchantVerticalScrollView()); }},
        {"Raid List ScrollView", "UIRaidListScrollView",
         [](GameManager& m) { return AsFinderView(m.GetRaidListScrollView()); }},
        {"Raid Shop ScrollView", "UIRaidShopScrollView",
         [](GameManager& m) { return AsFinderView(m.GetRaidShopScrollView()); }},
        {"Gacha View", "UIViewGacha", [](GameManager& m) { return AsFinderView(m.GetGachaView()); }},
        {"Inventory Item ScrollView", "UIInventoryItemScrollView",
         [](GameManager& m) { return AsFinderView(m.GetInventoryItemScrollView()); }},
        {"Item Enchant ScrollView", "UIEnchantItemScrollView",
         [](GameManager& m) { return AsFinderView(m.GetItemEnchantScrollView()); }},
        {"Costume ScrollView", "UICostumeScrollView",
         [](GameManager& m) { return AsFinderView(m.GetCostumeScrollView()); }},
    };
    return cases;
}

// Gives "(none)" both for a null view and for a view without an owner, so a finder that answers
// nothing fails the comparison with a readable text instead of crashing the test.
std::string OwnerName(const UIView* view) {
    const UINode* node = view != nullptr ? view->GetOwner().Get() : nullptr;
    return node != nullptr ? node->GetName() : std::string("(none)");
}

// Adds to the started game a shortcut to the manager and heroes that the fixture owns, while the
// user and the decks are handed plain pointers to them.
class GameViewFindersTest : public TestTriggers::TriggerGame {
protected:
    void SetUp() override { TriggerGame::SetUp(); }

    // Asks for the instance at every call, so no test keeps a reference from before the start.
    GameManager& Game() { return GameManager::GetInstance(); }

    // A hero of the local user with that uid, in the given decks at slot 1.
    GCHero* AddHero(uint64_t uid, std::initializer_list<int> decks) {
        // The fixture must own the hero before the user and the decks get its address.
        m_heroes.push_back(std::make_unique<GCHero>());
        GCHero* hero = m_heroes.back().get();
        hero->SetUID(uid);
        GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        user->AddHero(hero);
        for (int deck : decks) {
            // The slot is 1 for every hero, so two heroes added to the same deck are written to
            // the same slot. A test should ask about the hero it added last.
            user->GetDeck(deck)->SetHero(1, hero);
        }
        return hero;
    }

    // Held by pointer, so a hero's address stays the same when the vector grows. The heroes are
    // freed with the fixture, which is after TearDown has run.
    std::vector<std::unique_ptr<GCHero>> m_heroes;
};

TEST_F(GameViewFindersTest, EachFinderAnswersItsViewTypeAndNothingWhileItIsClosed) {
    std::vector<LayoutNode> nodes;
    for (const FinderCase& c : FinderCases()) {
        // A name built from the type, such as "node of Shop ScrollView", lets the test tell which
        // node an answer came from.
        nodes.push_back({std::string("node of ") + c.typeName, c.typeName});
    }
    WriteTypedLayout("ui/all.vyu", "all", nodes);
    StartGame();
    for (const FinderCase& c : FinderCases()) {
        // The game runs but the layout is not open yet, so the file's mere presence must not make
        // a finder answer.
        EXPECT_EQ(c.find(Game()), nullptr) << c.typeName;
    }
    ASSERT_TRUE(Open("ui/all.vyu"));
    for (const FinderCase& c : FinderCases()) {
        UIView* view = c.find(Game());
        // Has to stop the test here, because the next line reads through the pointer.
        ASSERT_NE(view, nullptr) << c.typeName;
        // The class name catches a plain view standing in for the real one, and the owner's name
        // below catches a view taken from a wrong node.
        EXPECT_STREQ(view->GetTypeName(), c.className);
        EXPECT_EQ(OwnerName(view), std::string("node of ") + c.typeName);
    }
}

// Two open layouts hold a view of the same type. The finder must follow the order of opening and
// look again at each call, not remember an earlier answer.
TEST_F(GameViewFindersTest, TheLaterOpenedLayoutWinsAndClosingItUncoversTheEarlier) {
    WriteTypedLayout("ui/chat1.vyu", "chat1", {{"first box", "Chatting Box"}});
    WriteTypedLayout("ui/chat2.vyu", "chat2",
                     {{"second box", "Chatting Box"}, {"live", "Chatting Box Live"}});
    StartGame();
    Open("ui/chat1.vyu");
    // The root is kept because closing the layout needs it.
    const Engine::PointerTo<UINode> second = Open("ui/chat2.vyu");
    EXPECT_EQ(OwnerName(Game().GetChattingBox().Get()), "second box");
    // The exact type name only: the live box is another view.
    EXPECT_EQ(OwnerName(Game().GetChattingBoxLive().Get()), "live");
    Game::Action::CloseUIFile(second);
    EXPECT_EQ(OwnerName(Game().GetChattingBox().Get()), "first box");
    // Only the second layout had a live box, so nothing is uncovered here, unlike the plain box
    // above.
    EXPECT_FALSE(Game().GetChattingBoxLive());
}

TEST_F(GameViewFindersTest, AViewLeftWithoutItsClassIsNotHandedOutAsIt) {
    WriteTypedLayout("ui/shop.vyu", "shop", {{"list", "Shop ScrollView"}});
    StartGame();
    // As if the shop's class had never been registered: the node keeps a plain view.
    Game::ViewFactory::RegisterClass("Shop ScrollView", nullptr);
    Open("ui/shop.vyu");
    // The node is open and its type name matches, so an empty answer can come only from a check of
    // the view's real class. Without that check a plain view would be used as a shop list.
    EXPECT_FALSE(Game().GetShopScrollView());
    // The selection goes through the same finder and answers 0 when it finds no list.
    EXPECT_EQ(Game().GetSelectedShopItemId(), 0);
}

// Each reading is taken first with the layouts closed, then open with nothing chosen, then after a
// choice, so a default cannot pass for a real selection.
TEST_F(GameViewFindersTest, SelectionsAndTheGachaFlagGoThroughTheOpenViews) {
    WriteTypedLayout(
        "ui/lists.vyu", "lists",
        {{"heroes", "Hero Card Vertical ScrollView"}, {"shop", "Shop ScrollView"}, {"gacha", "Gacha View"}});
    // A cash item listed in the shop's tab 3.
    TestSupport::MasterDataWriter master;
    // The value at offset 0 is the item id that the tap below looks for, and the 3 at offset 4 is
    // the tab.
    master.Add(9).U32(0, 90210).U32(4, 3).I32(114, 1);
    // Must be on disk before the start, which is when the master data is read.
    ASSERT_TRUE(master.Write(m_dir.File("res/master.mdb")));
    StartGame();
    // The start read the master data the folder holds.
    ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    // Past the shop's tutorial, which would make every shop list show tab 1.
    GCClientManager::GetInstance().GetUser()->GetTutorialFlags()[17] = 1;
    GCHero hero;
    // Closed: nothing selected, nothing to flag.
    EXPECT_EQ(Game().GetSelectedHero(), nullptr);
    // Index 0 is the answer for a closed list too, so only the hero pointer tells that nothing is
    // selected.
    EXPECT_EQ(Game().GetSelectedHeroIndex(), 0);
    EXPECT_EQ(Game().GetSelectedShopItemId(), 0);
    // With the gacha view closed there is nowhere to store the flag. The request is dropped, not
    // kept for later, as the 0 read after the opening shows.
    Game().SetGachaQuestPopupPending(true);

    Open("ui/lists.vyu");
    EXPECT_EQ(Game().GetSelectedShopItemId(), 0);
    // Hero and index are set together, and 7 differs from the 0 that a missing list answers.
    Game().GetHeroCardVerticalScrollView()->SetSelectedHero(&hero, 7);
    EXPECT_EQ(Game().GetSelectedHero(), &hero);
    EXPECT_EQ(Game().GetSelectedHeroIndex(), 7);

    // The shop opened over the lists, its item tapped.
    ASSERT_NE(OpenShopAndTap("ui/shop.vyu", 90210), nullptr);
    // The lists layout still holds a shop list with nothing selected. The id 90210 therefore comes
    // from the shop opened after it, by the rule that the later layout wins.
    EXPECT_EQ(Game().GetSelectedShopItemId(), 90210);

    EXPECT_EQ(Game().GetGachaView()->questPopupPending, 0);
    Game().SetGachaQuestPopupPending(true);
    EXPECT_EQ(Game().GetGachaView()->questPopupPending, 1);
    // The flag follows the argument both ways, so it can be cleared without closing the view.
    Game().SetGachaQuestPopupPending(false);
    EXPECT_EQ(Game().GetGachaView()->questPopupPending, 0);
}

// The deck icons beside the list are the game's own: an icon redrawn for an empty slot shows its number.
TEST_F(GameViewFindersTest, DeckEventsRefreshTheHeroListsSlotsThenTheViewsWhenAsked) {
    std::vector<LayoutNode> nodes = {{"heroes", "Hero Card Vertical ScrollView"}};
    for (int slot = 1; slot <= 5; ++slot) {
        // The nodes are named from "deck_1" to "deck_5", counted from 1 like the deck slots.
        nodes.push_back({"deck_" + std::to_string(slot), "Hero Deck Icon"});
    }
    WriteTypedLayout("ui/heroes.vyu", "heroes", nodes);
    StartGame();
    // The play notes each call it gets by name, which makes a view refresh visible as the text
    // "refresh".
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    // No deck is given, because the hero goes into slot 3 below and not into the slot 1 that the
    // helper uses.
    GCHero* hero = AddHero(41, {});
    GCDeck* deck = GCClientManager::GetInstance().GetUser()->GetDeck(0);
    deck->AddHero(3, hero);

    // The list closed: views only when asked.
    Game().OnDeckHeroAdded(deck, hero, false);
    Game().OnDeckHeroRemoved(hero, false);
    EXPECT_TRUE(play->calls.empty());
    // The last argument alone asks for the view refresh. It works with the hero list closed, and
    // one event gives exactly one refresh.
    Game().OnDeckHeroAdded(deck, hero, true);
    EXPECT_EQ(play->calls, std::vector<std::string>{"refresh"});

    ASSERT_TRUE(Open("ui/heroes.vyu"));
    std::vector<Game::UIHeroDeckIcon*> icons;
    for (int slot = 1; slot <= 5; ++slot) {
        const Engine::PointerTo<Game::UINode> node = Game().FindUINode("deck_" + std::to_string(slot));
        // Null for a missing node, for a node without a view and for a view of another class, so
        // the check below reports the slot in all three cases.
        auto* icon = node ? dynamic_cast<Game::UIHeroDeckIcon*>(node->GetView().Get()) : nullptr;
        ASSERT_NE(icon, nullptr) << slot;
        icons.push_back(icon);
    }
    // Reads the icons anew at each call and lists their numbers in slot order.
    const auto numbers = [&icons]() {
        std::vector<int> shown;
        for (Game::UIHeroDeckIcon* icon : icons) {
            shown.push_back(icon->GetPartyDeckNumber());
        }
        return shown;
    };
    // Drops the earlier refresh and whatever the opening recorded, since the checks below compare
    // the whole list of calls.
    play->calls.clear();
    Game().OnDeckHeroAdded(deck, hero, false);
    EXPECT_TRUE(play->calls.empty());
    // After a removal the slot is gone: all five show their state again, without a view refresh.
    for (Game::UIHeroDeckIcon* icon : icons) {
        // Set to 0 so that the numbers seen after the event can only have been written by it.
        icon->SetPartyDeckNumber(0);
    }
    // The deck is changed before the event is sent. The event carries the hero but neither the
    // deck nor the slot, so it cannot tell which icon was affected.
    deck->RemoveHero(3);
    Game().OnDeckHeroRemoved(hero, false);
    // The first icon shows 1 and the fifth 5: every slot was redrawn, not just slot 3.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(play->calls.empty());
    Game().OnDeckHeroRemoved(hero, true);
    // One entry in all, because the same event without the request left the record empty.
    EXPECT_EQ(play->calls, std::vector<std::string>{"refresh"});
}

// Every question is put to heroes in different sets of decks. Deck indices run from 0 to 5, while
// the list of decks counts from 1.
TEST_F(GameViewFindersTest, DeckMembershipAnswersFromUids) {
    StartGame();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    struct Case {
        const char* what;
        // The list is tied to the lifetime of the table below, because the rows are initialised in
        // place. Copying a row out of the table would not extend it.
        std::initializer_list<int> decks;
        int currentDeck;
        bool anyDeck;
        // True only if the current deck is among the hero's decks.
        bool currentOnly;
        bool inDeck3;
        bool inDeck4;
        bool inDeck5;
        // Deck index plus 1, and for the first three decks only: decks 0, 1 and 3 give 1 and 2,
        // and decks 4 and 5 give nothing.
        std::vector<int> decksWithHero;
    };
    // The first two rows differ only in the current deck, which separates the answer for any deck
    // from the answer for the current one.
    const Case cases[] = {
        {"deck 2 only, deck 2 current", {2}, 2, true, true, false, false, false, {3}},
        {"deck 2 only, deck 0 current", {2}, 0, true, false, false, false, false, {3}},
        {"decks 4 and 5 only", {4, 5}, 4, true, true, false, true, true, {}},
        {"decks 0, 1 and 3", {0, 1, 3}, 1, true, true, true, false, false, {1, 2}},
        {"no deck", {}, 0, false, false, false, false, false, {}},
    };
    uint64_t uid = 100;
    for (const Case& c : cases) {
        // Uids start at 101 and rise by one. Heroes of earlier rows stay with the user, so a
        // repeated uid would let an old hero answer for the new one.
        const GCHero* hero = AddHero(++uid, c.decks);
        user->SetCurrentDeckIndex(static_cast<uint8_t>(c.currentDeck));
        EXPECT_EQ(Game().IsHeroInDeck(hero, false), c.anyDeck) << c.what;
        EXPECT_EQ(Game().IsHeroInDeck(hero, true), c.currentOnly) << c.what;
        EXPECT_EQ(Game().IsHeroInDeck3(hero), c.inDeck3) << c.what;
        EXPECT_EQ(Game().IsHeroInDeck4(hero), c.inDeck4) << c.what;
        EXPECT_EQ(Game().IsHeroInDeck5(hero), c.inDeck5) << c.what;
        for (int deck : c.decks) {
            EXPECT_TRUE(Game().IsHeroInDeckIndex(hero, deck)) << c.what << " deck " << deck;
        }
        // Appended after what the caller holds.
        std::vector<int> out = {9};
        Game().GetDecksWithHero(hero, out);
        // For the row with decks 0, 1 and 3 the result must be 9, 1, 2, which shows that the
        // caller's entry is neither cleared nor moved.
        std::vector<int> expected = {9};
        expected.insert(expected.end(), c.decksWithHero.begin(), c.decksWithHero.end());
        EXPECT_EQ(out, expected) << c.what;
    }
    // This hero is in every deck from 0 to 5, so the false answers for 6 and -1 come from the
    // index being out of range and not from the hero's absence.
    const GCHero* anywhere = AddHero(1, {0, 1, 2, 3, 4, 5});
    EXPECT_FALSE(Game().IsHeroInDeckIndex(anywhere, 6));
    EXPECT_FALSE(Game().IsHeroInDeckIndex(anywhere, -1));

    // No hero, or no user: false and nothing appended.
    std::vector<int> out;
    EXPECT_FALSE(Game().IsHeroInDeck(nullptr, false));
    EXPECT_FALSE(Game().IsHeroInDeckIndex(nullptr, 0));
    Game().GetDecksWithHero(nullptr, out);
    // The local user goes with the instance, so the pointer taken at the top may not be used past
    // this line. The hero stays valid because the fixture owns it.
    GCClientManager::ResetInstance();
    EXPECT_FALSE(Game().IsHeroInDeck(anywhere, false));
    EXPECT_FALSE(Game().IsHeroInDeck(anywhere, true));
    EXPECT_FALSE(Game().IsHeroInDeck5(anywhere));
    Game().GetDecksWithHero(anywhere, out);
    // Covers both calls that were given this list, the one with a null hero and the one without a
    // user.
    EXPECT_TRUE(out.empty());
}

} // namespace
