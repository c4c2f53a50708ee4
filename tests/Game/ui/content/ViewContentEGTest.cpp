// Fills of the names beginning with e and g.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/content/ViewContent.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITouchSensor.h"
#include "tests/Game/ui/content/ContentFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <cmath>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// Fills single rows whose names begin with e or g and compares the node afterwards with the game
// state set before. The fixture writes hero templates, enchant rates and texts first and then
// starts the game with them, so a test can only vary live state such as timers, counts and
// stamina. Countdown tests place their end times relative to the running game clock. Some rows are
// filled once and then left to the frames, which must keep them up to date without another Fill.
constexpr uint32_t kTarget = 2001;
constexpr uint32_t kGoodMaterial = 2002;
// The two materials differ in grade, 2 and 1, because the enchant rate is looked up by the
// material's grade; each therefore gets a percentage of its own.
constexpr uint32_t kPoorMaterial = 2003;

// Adds to the common game fixture the heroes and rates of the enchant rows, the words used by
// countdown texts and a helper for end times.
class EGTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        // An assertion that failed in the base call does not end this function by itself, and the
        // records below need what the base sets up.
        if (HasFatalFailure()) {
            return;
        }
        AddHero({.id = kTarget, .name = "Arin", .grade = 3});
        AddHero({.id = kGoodMaterial, .name = "Bors", .grade = 2});
        AddHero({.id = kPoorMaterial, .name = "Cade", .grade = 1});
        // Rates count hundredths of a percent. 7550 is shown as 75% and 99 as 0%, so both values
        // check that the rest is cut off and not rounded.
        AddEnchantRate(3, 0, 2, 7550);
        AddEnchantRate(3, 0, 1, 99);
        WriteTexts("ux/ui_text.txt",
                   {{"remain", "left "}, {"free_ment3", " free"}, {"minute", "m"}, {"second", "s"}});
        // Comes last because the game starts with the records and texts written above.
        StartWithData();
    }
    // Writes one enchant rate record. The bytes at 4, 5 and 6 hold the target's grade, its enchant
    // level and the material's grade, and the 32-bit rate follows directly at 7 without padding
    // for alignment.
    void AddEnchantRate(uint8_t grade, uint8_t enchant, uint8_t material, uint32_t rate) {
        m_master.Add(3).U8(4, grade).U8(5, enchant).U8(6, material).U32(7, rate);
    }
    // Time of the game clock so that `seconds` whole seconds are left until the returned end.
    uint32_t EndIn(long long seconds) {
        // Rounding the clock up keeps the full count of seconds: at clock 12.3 with 61 seconds the
        // end is 74, which leaves 61.7 and shows 61, while rounding down would leave 60.7. A
        // negative argument gives 0, an end that is past once the clock has moved on from 0.
        return seconds < 0 ? 0 : static_cast<uint32_t>(std::ceil(M().GetGameClock()) + seconds);
    }
};

// One fill of the surrounding deck must serve its five slots: a placed material shows its card and
// percentage, and an empty slot hides both and holds no hero.
TEST_F(EGTest, EnchantMaterialSlots) {
    ViewNode slots{.name = "enchant_source_deck", .type = "ImageView"};
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        // Slot names count from 1 while SetMaterial counts from 0, so material 0 appears in
        // source_deck_1 and material 3 in source_deck_4.
        slots.children.push_back({.name = "source_deck_" + n, .type = "Hero Card"});
        slots.children.push_back(
            {.name = "enchant_percent_" + n, .children = {{.name = "txt_percent_" + n, .type = "Textbox"}}});
    }
    NodeRef root = Open({.name = "enchant",
                         .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                      {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"},
                                      slots,
                                      {.name = "enchant_result_title", .type = "Textbox"}}});
    GCHero* target = MakeHero(11, kTarget);
    GCHero* good = MakeHero(12, kGoodMaterial);
    GCHero* poor = MakeHero(13, kPoorMaterial);
    // The percentages depend on the selected hero too, since its grade and enchant level are part
    // of the rate's key. It is also the hero named in the result title.
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(target, 0);
    auto* list = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(root, "materials");
    list->SetMaterial(0, good);
    list->SetMaterial(1, poor);
    // Leaves index 2 empty between filled ones. Slot 3 must stay hidden and the material must not
    // move up into it.
    list->SetMaterial(3, good);
    Fill(root, "enchant_source_deck");
    Fill(root, "enchant_result_title");
    EXPECT_EQ(TextOf(root, "enchant_result_title"), "Arin");
    struct Case {
        int slot;
        bool shown;
        const char* percent;
        uint64_t uid;
    };
    // An empty slot is also expected to have an empty percentage and uid 0, so nothing of a hero
    // is left behind a hidden card.
    for (const Case& c : {Case{1, true, "75%", 12}, Case{2, true, "0%", 13}, Case{3, false, "", 0},
                          Case{4, true, "75%", 12}, Case{5, false, "", 0}}) {
        const std::string n = std::to_string(c.slot);
        EXPECT_EQ(!IsHidden(root, "source_deck_" + n), c.shown) << c.slot;
        EXPECT_EQ(!IsHidden(root, "enchant_percent_" + n), c.shown) << c.slot;
        EXPECT_EQ(TextOf(root, "txt_percent_" + n), c.percent) << c.slot;
        EXPECT_EQ(ViewAt<Game::UIHeroCard>(root, "source_deck_" + n)->heroUID, c.uid) << c.slot;
    }
}

// Below one hour the text is minutes and seconds, from one hour on it is hours and minutes: 3599
// gives 59:59 and 3600 gives 01:00. Whole days are dropped, so 90061 seconds, which is 25 hours, 1
// minute and 1 second, reads 01:01.
TEST_F(EGTest, MimicChargeCountdown) {
    NodeRef root =
        Open({.name = "mimic", .children = {{.name = "event_mimic_charge_timer", .type = "Textbox"}}});
    // The timer row leaves its text alone while the count is 0, so a countdown needs at least one.
    User().SetMimicCount(1);
    struct Case {
        long long left;
        const char* text;
    };
    for (const Case& c : {Case{3599, "59:59"}, Case{3600, "01:00"}, Case{90061, "01:01"}, Case{61, "01:01"},
                          Case{1, "00:01"}}) {
        // The end is worked out anew for each case because it depends on the clock at that moment.
        User().SetMimicChargeTime(EndIn(c.left));
        Fill(root, "event_mimic_charge_timer");
        EXPECT_EQ(TextOf(root, "event_mimic_charge_timer"), c.text) << c.left;
        EXPECT_TRUE(NodeOf(root, "event_mimic_charge_timer")->HasFlag(Game::UINode::kFlagRefreshEveryFrame));
    }
}

// Which rows show depends on the count together with whether the charge is still running. Count 0
// hides the four rows other than the timer, a running charge shows the ready row, and a finished
// one shows the two count rows.
TEST_F(EGTest, MimicRowsByCountAndCharge) {
    const char* const rows[] = {"event_mimic_ready_mode", "event_mimic_remain_count",
                                "event_mimic_total_count", "event_mimic_reward_btn",
                                "event_mimic_charge_timer"};
    ViewNode tree{.name = "mimic"};
    for (const char* row : rows) {
        tree.children.push_back({.name = row, .type = "Textbox"});
    }
    // Index 3 is event_mimic_reward_btn, by its place in the list of rows above. Reordering that
    // list would hang these two children under another row.
    tree.children[3].children = {{.name = "event_mimic_reward_mode"}, {.name = "last_sena_img"}};
    NodeRef root = Open(tree);
    // A marker: with count 0 the timer fill must neither hide the row nor write a countdown into
    // it.
    NodeOf(root, "event_mimic_charge_timer")->SetText(Game::ViewContent::Bytes("kept"));
    // The case with -100 uses an end time of 0, which counts as past only after the clock has left
    // 0.
    RunFrames(2);
    ASSERT_GT(M().GetGameClock(), 0.0) << "a charge that ended at 0 lies in the past";
    struct Case {
        uint32_t count;
        long long left;
        bool readyMode;
        bool remain;
        bool total;
        bool reward;
    };
    const Case cases[] = {
        {0, 100, false, false, false, false},
        {1, 100, true, false, false, true},
        {3, -100, false, true, true, true},
    };
    for (const Case& c : cases) {
        User().SetMimicCount(c.count);
        User().SetMimicChargeTime(EndIn(c.left));
        for (const char* row : rows) {
            Fill(root, row);
        }
        EXPECT_EQ(!IsHidden(root, "event_mimic_ready_mode"), c.readyMode) << c.count;
        EXPECT_EQ(!IsHidden(root, "event_mimic_remain_count"), c.remain) << c.count;
        EXPECT_EQ(!IsHidden(root, "event_mimic_total_count"), c.total) << c.count;
        EXPECT_EQ(!IsHidden(root, "event_mimic_reward_btn"), c.reward) << c.count;
        EXPECT_FALSE(IsHidden(root, "event_mimic_charge_timer"));
        if (c.count == 0) {
            EXPECT_EQ(TextOf(root, "event_mimic_charge_timer"), "kept");
        }
    }
    // These checks read what the last case left behind, count 3 with the charge over.
    EXPECT_EQ(TextOf(root, "event_mimic_remain_count"), "3");
    // Neither child was filled by its own name, so their state comes from the fill of the button
    // that holds them.
    EXPECT_FALSE(IsHidden(root, "event_mimic_reward_mode"));
    EXPECT_TRUE(IsHidden(root, "last_sena_img"));
}

// A row that refreshes every frame is filled again by the node's own update.
TEST_F(EGTest, MimicRowsRefreshEveryFrame) {
    NodeRef root =
        Open({.name = "mimic", .children = {{.name = "event_mimic_remain_count", .type = "Textbox"}}});
    User().SetMimicCount(2);
    User().SetMimicChargeTime(0);
    // Moves the clock beyond 0 so that the charge ending at 0 is over; the count row is hidden
    // while a charge still runs.
    RunFrames(1);
    Fill(root, "event_mimic_remain_count");
    EXPECT_EQ(TextOf(root, "event_mimic_remain_count"), "2");
    // No Fill follows this change. The 5 can only arrive through the update that the first fill
    // switched on for the node.
    User().SetMimicCount(5);
    RunFrames(1);
    EXPECT_EQ(TextOf(root, "event_mimic_remain_count"), "5");
}

// Until an address has been saved, the field shows the fixed word userID; afterwards it shows the
// user name from the saved data.
TEST_F(EGTest, UserIdOnlyFromTheAddressFile) {
    NodeRef root = Open({.name = "dev", .children = {{.name = "edit_userid", .type = "Textbox"}}});
    Fill(root, "edit_userid");
    EXPECT_EQ(TextOf(root, "edit_userid"), "userID") << "no address file yet";
    // The name expected below is the third argument, not the last one.
    M().SaveServerAddress("10.0.0.1", 7000, "tester", "s3cret", "hero");
    Fill(root, "edit_userid");
    EXPECT_EQ(TextOf(root, "edit_userid"), "tester");
}

// The version number is split into its digits, so 142 becomes 1.4.2. What follows it depends on
// the environment: a space for 0 and 1, nothing for 3 and a dot for 4.
TEST_F(EGTest, VersionLabelByEnvironment) {
    GCClientManager::GetInstance().SetAppVersion(142);
    struct Case {
        int environment;
        const char* text;
    };
    for (const Case& c : {Case{0, "v1.4.2 "}, Case{1, "v1.4.2 "}, Case{3, "v1.4.2"}, Case{4, "v1.4.2."}}) {
        // Has to be set before Load, which takes the environment over into the settings.
        TestSupport::Bridge().serverEnvironment = c.environment;
        ServerSettings::GetInstance().Load();
        NodeRef root = Open({.name = "title", .children = {{.name = "game_version", .type = "Textbox"}}});
        NodeRef label = NodeOf(root, "game_version");
        // The label begins as a pattern, and the fill replaces both marked words in it.
        label->SetText(Game::ViewContent::Bytes("v$game_version$debug_hint"));
        Fill(root, "game_version");
        EXPECT_EQ(TextOf(root, "game_version"), c.text) << c.environment;
        // By now the marked words are gone from the text. A second fill must cope with that and
        // must not append the hint again.
        Fill(root, "game_version");
        EXPECT_EQ(TextOf(root, "game_version"), c.text) << "a refresh keeps it";
        Game::Action::CloseUIFile(root);
    }
}

// Both gauges get the same numbers through separate pairs of values, so they must cap 150 of 100
// at full and treat a limit of 0 as empty in the same way.
TEST_F(EGTest, StaminaGauges) {
    NodeRef root = Open({.name = "g",
                         .children = {{.name = "gauge_stamina", .type = "BarGauge"},
                                      {.name = "gauge_energy", .type = "BarGauge"}}});
    struct Case {
        int16_t stamina;
        int16_t limit;
        float value;
    };
    for (const Case& c : {Case{150, 100, 1.0f}, Case{50, 100, 0.5f}, Case{0, 100, 0.0f}, Case{5, 0, 0.0f}}) {
        User().SetStamina(c.stamina);
        User().SetMaxStamina(c.limit);
        User().SetTowerStamina(c.stamina);
        User().SetMaxTowerStamina(c.limit);
        Fill(root, "gauge_stamina");
        Fill(root, "gauge_energy");
        EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(root, "gauge_stamina")->GetValue(), c.value) << c.stamina;
        EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(root, "gauge_energy")->GetValue(), c.value) << c.stamina;
    }
}

// A row's number selects a timer. Number 1 still has 50 of 100 left, so no draw is possible and
// the card is hidden; number 2 has run out, so both rows show. For number 3 no timer is set here:
// the card shows, but the gauge is not written.
TEST_F(EGTest, GachaRowsByFreeDrawNumber) {
    M().SetTimerDuration(1, 100);
    M().SetTimerRemaining(1, 50);
    M().SetTimerDuration(2, 100);
    M().SetTimerRemaining(2, 0);
    struct Case {
        const char* number;
        bool possible;
        bool cardShown;
        bool gaugeTouched;
    };
    for (const Case& c :
         {Case{"1", false, false, true}, Case{"2", true, true, true}, Case{"3", false, true, false}}) {
        ViewNode tree{.name = "gacha",
                      .children = {{.name = "gacha_possibility", .type = "ImageView"},
                                   {.name = "gacha_shop_card_btn", .type = "Button"},
                                   {.name = "gacha_reamin_gauge", .type = "BarGauge"}}};
        NodeRef root = Open(tree);
        for (const char* row : {"gacha_possibility", "gacha_shop_card_btn", "gacha_reamin_gauge"}) {
            // The rows learn their number from the node's action text, so it has to be set before
            // they are filled.
            NodeOf(root, row)->SetActionText(Game::ViewContent::Bytes(c.number));
        }
        auto* gauge = ViewAt<Game::UIBarGauge>(root, "gacha_reamin_gauge");
        // A start value that none of the timers would produce, so any write by the fill can be
        // told from no write.
        gauge->SetValue(0.9f);
        for (const char* row : {"gacha_possibility", "gacha_shop_card_btn", "gacha_reamin_gauge"}) {
            Fill(root, row);
        }
        EXPECT_EQ(!IsHidden(root, "gacha_possibility"), c.possible) << c.number;
        EXPECT_EQ(!IsHidden(root, "gacha_shop_card_btn"), c.cardShown) << c.number;
        // Comparing floats exactly is right here, because the question is whether the value was
        // written at all.
        EXPECT_EQ(gauge->GetValue() != 0.9f, c.gaugeTouched) << c.number;
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(EGTest, TheEventBuffButtonShowsWhileTheEventFlagIsSet) {
    NodeRef root = Open({.name = "village", .children = {{.name = "event_buff_btn", .type = "Button"}}});
    Fill(root, "event_buff_btn");
    EXPECT_TRUE(IsHidden(root, "event_buff_btn"));
    M().SetEventProbabilityFlag(true);
    Fill(root, "event_buff_btn");
    EXPECT_FALSE(IsHidden(root, "event_buff_btn"));
    // The login data's clear hides it again.
    M().ClearEventProbabilities();
    Fill(root, "event_buff_btn");
    EXPECT_TRUE(IsHidden(root, "event_buff_btn"));
}

// After one fill, both the text and the gauge must move on with the frames alone, and the gauge
// must shrink as the time runs out.
TEST_F(EGTest, GuildAttendanceCountsDownFrameByFrame) {
    M().SetTimerDuration(4, 120);
    M().SetTimerRemaining(4, 65);
    NodeRef root = Open({.name = "guild",
                         .children = {{.name = "guild_attendance_gauge_text", .type = "Textbox"},
                                      {.name = "guild_attendance_gauge", .type = "BarGauge"}}});
    Fill(root, "guild_attendance_gauge_text");
    Fill(root, "guild_attendance_gauge");
    const std::string first = TextOf(root, "guild_attendance_gauge_text");
    const float firstValue = ViewAt<Game::UIBarGauge>(root, "guild_attendance_gauge")->GetValue();
    // The text begins with the word stored under "remain", so the prefix shows that the table was
    // used.
    EXPECT_EQ(first.rfind("left ", 0), 0u) << first;
    // Enough frames are needed for the shown text to change, not just the time behind it; with a
    // single frame the two texts could be equal.
    RunFrames(30);
    EXPECT_NE(TextOf(root, "guild_attendance_gauge_text"), first);
    EXPECT_LT(ViewAt<Game::UIBarGauge>(root, "guild_attendance_gauge")->GetValue(), firstValue);
}

// The fill switches the sensor to firing while it is held, and Reset takes that back, so a sensor
// that was reset has to be filled again.
TEST_F(EGTest, NoticeConditionSensorFiresWhilePressed) {
    NodeRef root =
        Open({.name = "guild", .children = {{.name = "guild_notice_condition_btn", .type = "TouchSensor"}}});
    auto* sensor = ViewAt<Game::UITouchSensor>(root, "guild_notice_condition_btn");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->firesWhilePressed, 0);
    Fill(root, "guild_notice_condition_btn");
    EXPECT_EQ(sensor->firesWhilePressed, 1);
    sensor->Reset();
    EXPECT_EQ(sensor->firesWhilePressed, 0);
}

} // namespace
