// Village-entry popups and music, the shop purchase check and package offers, the hero growth and
// equipment openers (the equip request read at a kit server on loopback) and the arena battle's end.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/TutorialPlay.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPPacket790.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/KeyValueFile.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/manager/SharedScreensGame.h"

#include <cstdlib>
#include <ctime>

namespace {

using SharedScreensTests::SharedLayoutFile;
using SharedScreensTests::SharedScreensGame;
using ViewPopupsTests::HeroFields;
using ViewPopupsTests::ItemFields;
using ViewPopupsTests::TypedNode;

// 2026-01-01 00:00 UTC; the tests run with TZ=UTC.
constexpr std::time_t kYearStart = 1767225600;
// The clock function takes no argument, so the time reaches it through this global. It keeps its
// value from one case to the next, so a test that depends on the day or hour sets it before the
// call that reads it.
std::time_t g_sharedEntryNow = kYearStart;
std::time_t SharedEntryClock() {
    return g_sharedEntryNow;
}

// A current play that records the actions handed to it.
class ActionRecordingPlay : public TestPlays::RecordingPlay {
public:
    // Keeps just the action text, in order of arrival; the node and the third argument are
    // dropped.
    bool OnTriggerAction(Engine::WeakPointerTo<Game::UINode>, const std::string& action,
                         const std::basic_string<unsigned int>&) override {
        actions.push_back(action);
        return true;
    }
    std::vector<std::string> actions;
};

// Fixture that fixes the time zone and the clock, so local days and hours can be worked out by
// adding seconds to kYearStart. Start is separate from SetUp because some tests must first add
// rows to the master data.
class SharedEntryShopGrowthTest : public SharedScreensGame {
protected:
    void SetUp() override {
        SharedScreensGame::SetUp();
        const char* tz = std::getenv("TZ");
        // The text is copied because setenv may invalidate the pointer from getenv. The flag
        // beside it tells an unset variable from an empty one, which TearDown has to restore
        // differently.
        m_savedTz = tz != nullptr ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Changing the variable alone is not enough: tzset makes the C library read it again, and
        // not every local time function does that by itself.
        tzset();
    }
    void TearDown() override {
        // Takes the test clock out while the fixture is still up, before the base class tears
        // down.
        M().SetWeekdayClock(nullptr);
        SharedScreensGame::TearDown();
        if (m_hadTz) {
            setenv("TZ", m_savedTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void Start() {
        // The texts are written before the game starts with its data. The count of custom music is
        // 2, so choice 1 is listed and choice 3 lies beyond the list.
        WriteTexts("ux/ui_text.txt", {{"txt_help_friend1_front", "F<"},
                                      {"txt_help_friend1", ">"},
                                      {"txt_help_friend2", "H<"},
                                      {"txt_help_friend3", ">"},
                                      {"custom_BGM_count", "2"},
                                      {"custom_BGM_1", "snd/custom_one.mp3"}});
        WriteTexts("ux/message_text.txt", {{"[@!title]", ""}, {"new_tuto_ment_e_4", "Not yet"}});
        StartWithData();
        M().SetWeekdayClock(&SharedEntryClock);
    }
    // A play of its own scene with the UI root, current, so actions handed to it are seen.
    ActionRecordingPlay& StartRecordingPlay() {
        Engine::PointerTo<ActionRecordingPlay> play;
        play.Create();
        // The scene has to exist before the UI root can be loaded into it.
        play->GetScene().Create()->ResetCamera();
        play->GetScene()->LoadUIRoot("ui/root.vyu");
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(1, Engine::PointerTo<Game::BaseGamePlay>(play));
        // Nothing is cleared after the switch here, so the inherited call list may already hold
        // entries; tests that compare actions clear that list themselves.
        plays.ChangePlay(1, false, false, true);
        return *play;
    }
    // Compares layout file names, so it finds a popup anywhere among the open ones, not just on
    // top.
    bool IsOpen(uint32_t id) {
        const std::vector<std::string> open = OpenPopups();
        return std::find(open.begin(), open.end(), LayoutFileOf(id)) != open.end();
    }
    // Closes from the top down and stops at the first layout that has to stay, so a popup lying
    // beneath a kept layout remains open. The loop ends because each close is expected to uncover
    // another top layout.
    void CloseAll() {
        while (Engine::PointerTo<Game::UINode> top = TopLayout()) {
            // A layout without a file reference gets an empty name, which ends the loop below
            // instead of closing it.
            const std::string file = top->GetFileReference() ? top->GetFileReference()->GetFileName() : "";
            if (file == "ui/root.vyu" || file == "ui/ready.vyu" || file == "ui/wait.vyu" || file.empty() ||
                std::find(m_keep.begin(), m_keep.end(), file) != m_keep.end()) {
                break;
            }
            Game::Action::CloseUIFile(top);
        }
    }
    // Returns -99 for a missing key. Tests also store -99 beforehand, so reading it back means
    // that nothing was written.
    int SettingsInt(const std::string& key) { return M().GetSettingsFile()->GetInt(key.c_str(), -99); }

    std::string m_savedTz;
    bool m_hadTz = false;
    // Layouts CloseAll leaves open (and stops at).
    std::vector<std::string> m_keep;
};

// Runs two logins on one game. The test sign-in shows the result popup but leaves the friend help,
// the three attendance days and the package key alone; the ordinary sign-in handles all of them.
TEST_F(SharedEntryShopGrowthTest, VillageEntryShowsResultsAlwaysAndLoginPopupsOnce) {
    for (const bool testSignIn : {true, false}) {
        SCOPED_TRACE(testSignIn ? "test sign-in" : "ordinary sign-in");
        // The game is started in the first round only; the second reuses it, which is why all the
        // pending state is set again below.
        if (!m_started) {
            Start();
        }
        CloseAll();
        // Makes this round count as a new login. Otherwise the login popups of the second round
        // would already be marked as shown by the first.
        M().ClearLoginState();
        M().SetTestSignInMode(testSignIn);
        M().SetLevelUpPopupPending(true);
        M().GetFriendState().helpCount = 2;
        M().SetPendingAttendanceDays(3);
        // The cash package answer of the login (0: the default state 11) waits for the entry's popups.
        M().GetPlatformUser().userId = "p3";
        M().GetSettingsFile()->SetInt("Event.CashPackageNewp3", -99);
        g_sharedEntryNow = kYearStart + 10 * 3600;
        // Packet 2810 carries a zero at offset 34. Handling it must not write the key yet, which
        // the check after ProcessReceivedPackets shows; the write comes with ShowPendingPopups.
        const PacketBuilder cashPackage = PacketBuilder(2810, 46).U32(34, 0);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(
            cashPackage.Data(), static_cast<int>(cashPackage.Size()), GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
        EXPECT_EQ(SettingsInt("Event.CashPackageNewp3"), -99);
        M().ShowPendingPopups();
        EXPECT_FALSE(M().IsLevelUpPopupPending()) << "the result popup showed";
        EXPECT_EQ(IsOpen(351), !testSignIn);
        EXPECT_EQ(M().GetPendingAttendanceDays(), testSignIn ? 3u : 0u);
        // The clock stands at 10:00, before the change at 18:00, so the value is 40000.
        EXPECT_EQ(SettingsInt("Event.CashPackageNewp3"), testSignIn ? -99 : 40000);
        // The mark is set in the test sign-in too, although its login popups were skipped.
        EXPECT_TRUE(M().IsLoginPopupsShown());
        if (!testSignIn) {
            Engine::PointerTo<Game::UINode> help = TopLayout();
            (void)help;
        }
        // A second entry in the same login owes no login popups.
        CloseAll();
        // The attendance days and the marker are put back, so finding them unchanged proves the
        // second entry skipped the work rather than having none to do.
        M().SetPendingAttendanceDays(3);
        M().GetSettingsFile()->SetInt("Event.CashPackageNewp3", -99);
        M().ShowPendingPopups();
        EXPECT_FALSE(IsOpen(351));
        EXPECT_EQ(M().GetPendingAttendanceDays(), 3u);
        EXPECT_EQ(SettingsInt("Event.CashPackageNewp3"), -99);
    }
}

TEST_F(SharedEntryShopGrowthTest, FriendHelpNoticeNeedsAHelper) {
    Start();
    WriteTyped(SharedLayoutFile(351), {"help", "", {{"txt_help_friend1", ""}, {"txt_help_friend2", ""}}});
    // Zero helpers is the boundary: no popup may open.
    M().GetFriendState().helpCount = 0;
    M().ShowFriendHelpPopup();
    EXPECT_FALSE(IsOpen(351));
    M().GetFriendState().helpCount = 5;
    M().ShowFriendHelpPopup();
    ASSERT_TRUE(IsOpen(351));
    // The count is set between two texts: "F<", 5 and ">" give "F<5>". The first line takes its
    // opening from the text with the _front suffix, the second joins the friend2 and friend3
    // texts.
    EXPECT_EQ(NodeText(TopLayout(), "txt_help_friend1"), "F<5>");
    EXPECT_EQ(NodeText(TopLayout(), "txt_help_friend2"), "H<5>");
}

TEST_F(SharedEntryShopGrowthTest, DailyPackageOfferOncePerLocalDay) {
    Start();
    M().GetPlatformUser().userId = "player1";
    M().SetPackageTier(2);
    struct Step {
        int day;
        bool skip;
        bool opens;
    };
    // A skipped call on day 101 neither opens the offer nor uses up the day, so the next ordinary
    // call on day 101 still opens it and the one after that does not.
    const std::vector<Step> steps = {
        {100, false, true}, {100, false, false}, {101, true, false}, {101, false, true}, {101, false, false}};
    for (const Step& s : steps) {
        CloseAll();
        // Days count from zero at 1 January and 43200 seconds add half a day, so day 100 is noon
        // on 11 April. The settings key stores the same number.
        g_sharedEntryNow = kYearStart + s.day * 86400 + 43200;
        M().ShowDailyPackagePopup(s.skip);
        EXPECT_EQ(IsOpen(546), s.opens) << "day " << s.day;
    }
    EXPECT_EQ(SettingsInt("Event.CashYDay.player1"), 101);
    EXPECT_TRUE(M().IsDailyPackageChecked());
}

TEST_F(SharedEntryShopGrowthTest, CashPackageEventWritesByLocalHourWithinItsStates) {
    Start();
    M().GetPlatformUser().userId = "p2";
    struct Case {
        int hour;
        int state;
        int written;
    };
    // 17:01 still gives 40000 and 18:01 gives 30000, so the change falls at 18:00 local time.
    // States 10 and 44 lie outside the accepted states and leave the marker in place.
    const std::vector<Case> cases = {{17, 20, 40000}, {18, 20, 30000}, {10, 10, -99}, {10, 44, -99}};
    for (const Case& c : cases) {
        M().GetSettingsFile()->SetInt("Event.CashPackageNewp2", -99);
        g_sharedEntryNow = kYearStart + c.hour * 3600 + 60;
        M().UpdateCashPackageEvent(1, c.state);
        EXPECT_EQ(SettingsInt("Event.CashPackageNewp2"), c.written) << c.hour << "h state " << c.state;
    }
    // A control byte in the id would split the file's line: the key takes the id in hex.
    M().GetPlatformUser().userId = std::string("a\x01z");
    // The clock still stands at 10:01 from the last case, hence 40000 again.
    M().UpdateCashPackageEvent(1, 20);
    // The escape in the id ends at z, which is no hex digit, so the id is the three bytes 61, 01
    // and 7a.
    EXPECT_EQ(SettingsInt("Event.CashPackageNew61017a"), 40000);
}

TEST_F(SharedEntryShopGrowthTest, VillageMusicFromTheOptionsOrTheStage) {
    Start();
    // Forgets the path of earlier music, so the path read after the call comes from this call. The
    // same reset comes before each later attempt, where an empty path then means that nothing was
    // started.
    Game::Action::ResetMusicState();
    M().PlayVillageBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_village_1.mp3");
    M().GetTutorial().SetStep(3, 0);
    Game::Action::ResetMusicState();
    M().PlayVillageBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "") << "nothing during a tutorial step";
    M().GetTutorial().SetStep(Game::Tutorial::kNoStep, 0);
    // A custom choice within the listed count plays its file; one beyond it the stage's music.
    M().SetCustomBGM(1);
    Game::Action::ResetMusicState();
    M().PlayVillageBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/custom_one.mp3");
    // Choice 3 exceeds the listed 2, so the village file is expected again.
    M().SetCustomBGM(3);
    Game::Action::ResetMusicState();
    M().PlayVillageBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "snd/bgm_01_village_1.mp3");
    Game::Action::ResetMusicState();
    // The custom choice is still 3, which has just played the village file, so the silence comes
    // from the theme option alone.
    M().GetSettingsFile()->SetInt("Option.theme", 1);
    M().PlayVillageBGM();
    EXPECT_EQ(Game::Action::GetBGMPath(), "") << "another theme brings its own";
}

TEST_F(SharedEntryShopGrowthTest, PurchaseCheckByPriceAndKind) {
    struct Cash {
        uint32_t id;
        int16_t kind;
        uint32_t tab;
        uint32_t ruby;
        int16_t fame;
        uint32_t siege;
        uint32_t vip;
    };
    // Each row is short of one thing or has a special kind, except that row 3 lacks both rubies
    // and siege points and row 10 is affordable.
    const std::vector<Cash> items = {
        {1, 1, 0, 500, 0, 0, 0}, {2, 5, 8, 500, 0, 0, 0}, {3, 5, 0, 500, 0, 900, 0}, {4, 5, 0, 0, 50, 0, 0},
        {5, 5, 0, 0, 0, 900, 0}, {6, 1, 0, 0, 0, 0, 900}, {7, 58, 0, 0, 0, 0, 0},    {8, 72, 0, 0, 0, 0, 0},
        {9, 71, 0, 0, 0, 0, 0},  {10, 5, 0, 10, 0, 0, 0},
    };
    for (const Cash& c : items) {
        // The offsets must match the cash item record, and so must the widths: kind and fame are
        // 16-bit fields, the others 32-bit.
        m_master.Add(9)
            .U32(0, c.id)
            .U32(4, c.tab)
            .I16(88, c.kind)
            .U32(94, c.ruby)
            .I16(106, c.fame)
            .U32(118, c.siege)
            .U32(122, c.vip);
    }
    Start();
    ActionRecordingPlay& play = StartRecordingPlay();
    // With 100 rubies and 10 fame, a price of 500 rubies or 50 fame is short, while 10 rubies can
    // be paid.
    User().GetInventory()->SetRuby(100);
    User().SetFame(10);
    // No time left on timer 1 makes the kind-1 draw free: row 1 passes at 500 rubies against 100,
    // while row 6 still fails on its VIP points.
    M().SetTimerRemaining(1, 0);
    WriteTyped("ui/buy.vyu", {"buy", "", {}});
    // The node of this layout is handed to every check, so CloseAll must not close it between
    // cases.
    m_keep.push_back("ui/buy.vyu");
    Engine::PointerTo<Game::UINode> node = Game::Action::OpenUIFile("ui/buy.vyu", false);
    ASSERT_TRUE(node);
    // This action text is what the current play receives when a purchase is passed on.
    node->SetActionName("Buy it.");
    // Result 1 means rubies, 2 fame, and 3 siege or VIP points. Result 0 covers both a purchase
    // passed on and one stopped for another reason, so the opened popup and the rerun flag are
    // needed to tell them apart.
    struct Case {
        uint32_t item;
        int result;
        uint32_t opens;
        bool rerun;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, true},    // a free kind-1 draw short of rubies
        {2, 1, 534, false}, // short of rubies in category 8
        {3, 1, 354, false}, // rubies first, siege points also short
        {4, 2, 353, false}, // fame
        {5, 3, 537, false}, // siege points
        {6, 3, 488, false}, // VIP points stay short in a free draw
        {7, 0, 355, false}, // kinds 57..62
        {8, 0, 0, false},   // a guild rename without a guild
        {9, 0, 480, false}, // the account name
        {10, 0, 0, true},   // affordable: passed on
    };
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CloseAll();
        play.actions.clear();
        EXPECT_EQ(M().CheckShopPurchase(mdb.FindCashItemTemplate(c.item), node), c.result);
        if (c.opens != 0) {
            EXPECT_TRUE(IsOpen(c.opens)) << ::testing::PrintToString(OpenPopups());
        }
        // The whole list is compared, so an action passed on twice fails as well as one that is
        // missing.
        EXPECT_EQ(play.actions, c.rerun ? std::vector<std::string>{"Buy it."} : std::vector<std::string>{});
    }
    EXPECT_EQ(M().GetSelectedGuildMark(), -1);
}

TEST_F(SharedEntryShopGrowthTest, PackageOffersAndMonthPackages) {
    Start();
    // The id and value are kept even though no layout opens for this offer, so callers cannot take
    // a kept id as proof of a popup.
    M().ShowPackageOffer(2015, 77);
    EXPECT_EQ(M().GetPackageOfferId(), 2015u);
    EXPECT_EQ(M().GetPackageOfferValue(), 77u);
    EXPECT_FALSE(IsOpen(0)) << "2015 names no layout: " << ::testing::PrintToString(OpenPopups());
    for (uint32_t id = 547; id <= 557; ++id) {
        EXPECT_FALSE(IsOpen(id)) << id;
    }
    M().ShowPackageOffer(2012, 5);
    // Offers 2012, 2013 and 2014 belong to layouts 548, 549 and 550, which is how the ids checked
    // below follow.
    EXPECT_TRUE(IsOpen(548));
    M().ShowPackageOffer(2050, 9);
    EXPECT_EQ(M().GetPackageOfferId(), 2012u) << "outside 2011..2043 nothing is kept";
    // Only a running tutorial step holds an offer back, not the tutorial's battle play as such.
    CloseAll();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // The type is remembered because the next line changes it directly on the shared play manager,
    // without switching plays; it is put back after the tutorial cases.
    const Game::PlayType before = plays.GetCurrentPlayType();
    plays.SetCurrentPlayType(Game::TutorialPlay::kType);
    M().ShowPackageOffer(2013, 6);
    EXPECT_TRUE(IsOpen(549));
    CloseAll();
    M().GetTutorial().SetStep(3, 0);
    M().ShowPackageOffer(2014, 7);
    EXPECT_FALSE(IsOpen(550));
    // A held-back offer is not stored for later: the id is still that of the offer before it.
    EXPECT_EQ(M().GetPackageOfferId(), 2013u);
    M().GetTutorial().SetStep(Game::Tutorial::kNoStep, 0);
    plays.SetCurrentPlayType(before);

    struct Case {
        uint32_t tier;
        int kind;
        int shopItem;
        uint32_t packageId;
    };
    // A tier and kind without a shop item give 0, yet buying still sets a package id. Both 3032
    // and 3011 lie outside the 2011..2043 that ShowPackageOffer accepts, so buying cannot depend
    // on that range check.
    const std::vector<Case> cases = {
        {3, 2, 1118, 3032}, {0, 2, 0, 3011}, {1, 1, 1111, 3011}, {2, 4, 0, 3011}};
    for (const Case& c : cases) {
        M().SetPackageTier(c.tier);
        EXPECT_EQ(M().GetMonthPackageShopItemId(c.kind), c.shopItem);
        M().BuyMonthPackage(c.kind);
        EXPECT_EQ(M().GetPackageOfferId(), c.packageId);
    }
}

TEST_F(SharedEntryShopGrowthTest, ClosingThePackageImageAlwaysTellsTheServer) {
    Start();
    ConnectToPeer();
    WriteTyped("ui/package.vyu", {"package", "", {{"frame", "", {{"ImageView_69", ""}}}}});
    ASSERT_TRUE(Game::Action::OpenUIFile("ui/package.vyu", false));
    // The first round closes the open image; the second finds none, and request 3432 must go out
    // all the same.
    for (int i = 0; i < 2; ++i) {
        M().ClosePackageImageAndRefresh();
        const std::vector<uint16_t> ids = TakeRequestIds();
        EXPECT_EQ(ids, std::vector<uint16_t>{3432});
        EXPECT_FALSE(M().FindUINode("ImageView_69"));
    }
}

// Adds a layout with a hero list and an item list, plus one selected hero. The openers under test
// take their hero and item from the selections in these lists, so StartWithHeroList must run
// first.
class SharedGrowthTest : public SharedEntryShopGrowthTest {
protected:
    // Has to return void, because the ASSERT macros leave the enclosing function with a plain
    // return. The templates are added before Start for the same reason as the shop rows.
    void StartWithHeroList() {
        AddHero({.id = 900, .job = 1, .grade = 5});
        AddItem({.id = 31, .grade = 3, .type = 3});
        AddItem({.id = 61, .grade = 3, .type = 5});
        AddItem({.id = 62, .grade = 4, .type = 6});
        Start();
        WriteTyped("ui/heroes.vyu", {"heroes",
                                     "",
                                     {{"hero_list", "Hero Card Vertical ScrollView"},
                                      {"item_list", "Inventory Item ScrollView"}}});
        WriteTyped(
            SharedLayoutFile(350),
            {"upgrade", "", {{"img_grade_star_05", "", {}, true}, {"img_grade_star_06", "", {}, true}}});
        WriteTyped(SharedLayoutFile(344), {"exchange",
                                           "",
                                           {{"img_sell_item_icon", "ItemIcon"},
                                            {"img_sell_item_icon_after", "ItemIcon"},
                                            {"txt_change_item", ""}}});
        m_list = Game::Action::OpenUIFile("ui/heroes.vyu", false);
        m_keep.push_back("ui/heroes.vyu");
        ASSERT_TRUE(m_list);
        // All eight bytes differ, so the request test can tell the two halves and their byte order
        // apart.
        m_hero.SetUID(0x1122334455667788ull);
        m_hero.SetTemplateID(900);
        m_hero.SetGrade(5);
        // The list is given the address of the fixture's hero, so tests change its grade or
        // enchant afterwards without selecting it again.
        HeroList()->SetSelectedHero(&m_hero, 0);
    }
    // The cast gives null when the view is of another class, so the view type written in the
    // layout has to match.
    Game::UIHeroCardVerticalScrollView* HeroList() {
        return dynamic_cast<Game::UIHeroCardVerticalScrollView*>(
            m_list->FindNode("hero_list", false)->GetView().Get());
    }
    Game::UIInventoryItemScrollView* ItemList() {
        return dynamic_cast<Game::UIInventoryItemScrollView*>(
            m_list->FindNode("item_list", false)->GetView().Get());
    }
    void TearDown() override {
        // Tests put addresses of their own local items into these slots, and those locals are gone
        // by now, so all seven slots are emptied before the base teardown.
        for (int slot = 0; slot <= 6; ++slot) {
            m_hero.ClearEquipItem(slot);
        }
        SharedEntryShopGrowthTest::TearDown();
    }

    Engine::PointerTo<Game::UINode> m_list;
    GCHero m_hero;
};

TEST_F(SharedGrowthTest, GrowthOpenersCheckGradeTutorialAndEnchant) {
    StartWithHeroList();
    // Mode 7 serves as a marker: an opener that refuses must leave it, while those that succeed
    // set 5, 1 or 2.
    M().SetHeroGrowthMode(7);
    M().OpenHeroTranscendence();
    EXPECT_FALSE(IsOpen(345)) << "a grade-5 hero transcends nothing";
    EXPECT_EQ(M().GetHeroGrowthMode(), 7u);

    // With the flags cleared, enchanting is still locked and shows the message text written by
    // Start; flag 10, set below, unlocks it.
    std::memset(User().GetTutorialFlags(), 0, GPUserInfo::kTutorialFlagCount);
    M().OpenHeroEnchant();
    EXPECT_EQ(NodeText(TopLayout(), "txt_error_msg"), "Not yet");
    EXPECT_FALSE(IsOpen(347));
    CloseAll();

    User().GetTutorialFlags()[10] = 1;
    // For this grade-5 hero, enchant 5 opens layout 346 and leaves the mode alone, while enchant 2
    // opens 347 and sets mode 1.
    m_hero.SetEnchant(5);
    M().OpenHeroEnchant();
    EXPECT_TRUE(IsOpen(346));
    EXPECT_EQ(M().GetHeroGrowthMode(), 7u) << "the mode stays";
    m_hero.SetEnchant(2);
    M().OpenHeroEnchant();
    EXPECT_TRUE(IsOpen(347));
    EXPECT_EQ(M().GetHeroGrowthMode(), 1u);

    // The same hero raised to grade 6 may transcend, which opens layout 345 and sets mode 5.
    m_hero.SetGrade(6);
    M().OpenHeroTranscendence();
    EXPECT_TRUE(IsOpen(345));
    EXPECT_EQ(M().GetHeroGrowthMode(), 5u);
    M().OpenHeroUpgrade();
    EXPECT_EQ(M().GetHeroGrowthMode(), 2u);
    // The star shown is that of the hero's present grade, 6, and the one for grade 5 stays hidden.
    EXPECT_FALSE(Hidden(TopLayout(), "img_grade_star_06"));
    EXPECT_TRUE(Hidden(TopLayout(), "img_grade_star_05"));
}

TEST_F(SharedGrowthTest, EquipSendsTheRequestOrAsksToExchange) {
    StartWithHeroList();
    ConnectToPeer();
    GPItem armour;
    armour.SetUID(0xA1A2A3A4A5A6A7A8ull);
    armour.SetTemplateID(31);
    // The list selects the row that shows the item.
    GPInventory* inventory = User().GetInventory();
    // Adds the item, rebuilds the list and then selects, in that order, because an item without a
    // row cannot be selected. Null skips the adding and clears the selection.
    const auto select = [&](GPItem* item) {
        if (item != nullptr) {
            ASSERT_EQ(inventory->AddItem(item), GPInventory::kAddDone);
        }
        ItemList()->Refresh();
        ItemList()->SetSelectedItem(item);
    };
    select(&armour);
    M().SetSelectedEquipSlot(3);
    M().GetTutorial().SetStep(12, 0);
    EXPECT_TRUE(M().FillItemChangeInfo());
    std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 880);
    // The body starts at offset 6 with the hero's id, low half first: 0x1122334455667788 is sent
    // as 0x55667788, then 0x11223344. The item's id follows in the same way at 14.
    EXPECT_EQ(U32At(sent[0], 6), 0x55667788u);
    EXPECT_EQ(U32At(sent[0], 10), 0x11223344u);
    EXPECT_EQ(U32At(sent[0], 14), 0xA5A6A7A8u);
    EXPECT_EQ(U32At(sent[0], 18), 0xA1A2A3A4u);
    // The slot takes a single byte, so the tutorial step after it begins at the odd offset 23.
    EXPECT_EQ(sent[0][22], 3);
    EXPECT_EQ(U32At(sent[0], 23), 12u);

    // A gem on a worn gem slot asks first.
    GPItem worn;
    worn.SetUID(5);
    worn.SetTemplateID(61);
    // Slot 6 now holds a gem of type 5, so choosing the gem of type 6 for it means an exchange.
    ASSERT_TRUE(m_hero.SetEquipItem(6, &worn));
    GPItem gem;
    gem.SetUID(6);
    gem.SetTemplateID(62);
    select(&gem);
    M().SetSelectedEquipSlot(6);
    EXPECT_TRUE(M().FillItemChangeInfo());
    EXPECT_TRUE(IsOpen(344));
    // Opening the question sends nothing; no equip request has gone out at this point.
    EXPECT_TRUE(TakeRequests().empty());

    select(nullptr);
    EXPECT_TRUE(M().FillItemChangeInfo()) << "nothing selected";
    // The inventory was given addresses of local items, so they are taken out before those go out
    // of scope.
    inventory->RemoveItem(armour.GetUID());
    inventory->RemoveItem(gem.GetUID());
}

// The equipment step of the tutorial, at the item list, selects the first item it shows and asks to equip
// it for the selected hero in slot 0, whatever slot was chosen before; the equipment answer then moves the
// step on.
TEST_F(SharedGrowthTest, TheEquipmentTutorialStepAsksToEquipTheFirstShownItem) {
    StartWithHeroList();
    ConnectToPeer();
    GPItem armour;
    armour.SetUID(0xA1A2A3A4A5A6A7A8ull);
    armour.SetTemplateID(31);
    GPInventory* inventory = User().GetInventory();
    ASSERT_EQ(inventory->AddItem(&armour), GPInventory::kAddDone);
    ItemList()->Refresh();
    // Slot 4 differs from the slot 0 expected in the request, so the check shows that the tutorial
    // step replaces the earlier choice.
    M().SetSelectedEquipSlot(4);
    Game::Tutorial& tutorial = M().GetTutorial();
    tutorial.SetStep(6, 3);
    EXPECT_TRUE(tutorial.Process(Game::Tutorial::kNoStep, -1));
    // Asking to equip leaves the step where it is, because no answer has been handled here.
    EXPECT_TRUE(tutorial.IsStep(6, 3)) << "the answer moves the step on";
    std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 880);
    EXPECT_EQ(U32At(sent[0], 14), 0xA5A6A7A8u);
    // The last field read starts at 23 and is four bytes long, so 27 bytes must be present before
    // the slot and step are read.
    ASSERT_GE(sent[0].size(), 27u);
    EXPECT_EQ(sent[0][22], 0) << "the slot";
    EXPECT_EQ(U32At(sent[0], 23), 6u);
    inventory->RemoveItem(armour.GetUID());
}

TEST_F(SharedGrowthTest, BooksOpenByTheOptionWithoutBack) {
    StartWithHeroList();
    for (const int option : {0, 1}) {
        // Removes the book of the previous round, so the top layout checked below is the one just
        // opened.
        CloseAll();
        M().SetOptionEncyclopedia(option);
        M().OpenEncyclopedia();
        const uint32_t id = option != 0 ? 349 : 348;
        ASSERT_TRUE(IsOpen(id));
        EXPECT_TRUE(TopLayout()->HasFlag(Game::Action::kFlagNoBack));
    }
}

TEST_F(SharedEntryShopGrowthTest, ArenaFinishPostsTheDefeatAndClearsTheArenaDeck) {
    Start();
    GCHero a;
    a.SetUID(41);
    a.SetFormationAttack(30);
    a.SetFormationDefence(20);
    a.SetSpecialMode(1);
    // Deck 3 is the one whose heroes FinishArenaBattle resets; it is handed the address of the
    // local hero.
    ASSERT_EQ(User().GetDeck(3)->AddHero(1, &a), 1);
    struct Case {
        uint32_t playType;
        uint32_t body;
    };
    // Play type 11 gives a packet body of 6, and play type 1 gives 0.
    for (const Case& c : std::vector<Case>{{11, 6}, {1, 0}}) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        // The first round has zeroed these values, so they are set again to let the second round
        // show another reset.
        a.SetFormationAttack(30);
        a.SetSpecialMode(1);
        M().FinishArenaBattle(false);
        GCPacketParser& parser = GCPacketParser::GetInstance();
        // The result is left in the queue as a packet rather than handled at once, so exactly one
        // must be waiting.
        ASSERT_EQ(parser.GetQueuedCount(), 1);
        GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true);
        EXPECT_EQ(buffer->source, GCPacketSource::Local);
        // The packet id sits at offset 2 and the body begins at 6, as in the requests read above.
        EXPECT_EQ(GPWire::LoadU16(buffer->bytes + 2), 790);
        EXPECT_EQ(GPWire::LoadU32(buffer->bytes + 6), c.body) << "play " << c.playType;
        // The popped buffer goes back to the parser's pool. The queue is empty again too, so the
        // next round can expect a count of one.
        parser.GetFreePool()->Push(buffer);
        EXPECT_EQ(a.GetFormationAttack(), 0);
        EXPECT_EQ(a.GetFormationDefence(), 0);
        EXPECT_EQ(a.GetSpecialMode(), 0);
    }
    // Takes the local hero out of the deck before it goes out of scope.
    User().GetDeck(3)->RemoveHero(1);
}

} // namespace
