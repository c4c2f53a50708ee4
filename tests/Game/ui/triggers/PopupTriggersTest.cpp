// The terms and cash-event popups, the pause menu, the skill tree, quest hero, evolution and raid item
// buttons and the event-buff popup in a started game: typed layouts opened in the scene, master data from
// the master-data writer, UI texts from a real text table, and requests read back at the kit server.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/ui/triggers/CashEventOffers.h"
#include "Game/ui/triggers/EventBuffLines.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "devworld/LayoutWriter.h"

namespace {

using TriggersII::Bytes;
using TriggersII::NodeRef;
using TriggersII::U;
using TriggersII::ViewNode;

class PopupTriggersTest : public TriggersII::TriggersGame {
protected:
    // Each text is a short marker, so an expected line shows which keys it was built from and in
    // what order. Both tests that use the table write it before the game starts.
    void WriteBuffTexts() {
        WriteTexts("ux/ui_text.txt", {{"event_popup_month", "M"},
                                      {"event_popup_day", "D"},
                                      {"event_popup_hour", "h"},
                                      {"event_popup_minute", "m"},
                                      {"event_enchant_grade", "g,"},
                                      {"event_enchant_last_grade", "g"},
                                      {"event_type_enchant", "_enchant_"},
                                      {"event_type_enchant_point", "_point_"},
                                      {"event_type_drop_gold", "_gold_"},
                                      {"event_type_drop_hero", "_hero_"},
                                      {"event_enchant_rate", "%"},
                                      {"event_stage", "[stage]"},
                                      {"event_stage_all", "[all]"},
                                      {"event_stage_easy", "[easy]"},
                                      {"event_stage_easy_all", "[easy all]"},
                                      {"event_stage_normal", "[normal]"},
                                      {"event_stage_normal_all", "[normal all]"},
                                      {"event_stage_hard", "[hard]"},
                                      {"event_stage_hard_all", "[hard all]"},
                                      {"event_stage_point_all", "[all points]"},
                                      {"event_stage_point_one", "[one point]"},
                                      {"event_stage_0", "A0"},
                                      {"event_stage_1", "A1"},
                                      {"event_stage_2", "A2"},
                                      {"event_stage_3", "A3"}});
    }
    // Leaves the begin and end times unset; a test that checks the period fills them in itself.
    static Game::stEventProbability Event(int32_t type, float rate, std::vector<int32_t> values) {
        Game::stEventProbability event;
        event.type = type;
        event.rate = rate;
        event.values = std::move(values);
        return event;
    }
};

// --- Terms and cash events ---

TEST_F(PopupTriggersTest, TheTermsOkButtonTakesInputOnlyWithBothBoxesChecked) {
    StartWithData();
    const NodeRef page =
        OpenTree("ui/terms.vyu", {.name = "terms",
                                  .children = {{.name = "chk_agree1", .type = "Checkbox"},
                                               {.name = "chk_agree2", .type = "Checkbox"},
                                               {.name = "btn_terms_of_use_ok", .type = "Button"}}});
    const NodeRef first = Node(page, "chk_agree1");
    const NodeRef second = Node(page, "chk_agree2");
    const NodeRef ok = Node(page, "btn_terms_of_use_ok");
    struct Case {
        const NodeRef* tapped;
        bool firstChecked;
        bool secondChecked;
        bool okDisabled;
    };
    // Each trigger looks at both boxes, whichever was tapped: checking the first alone keeps the
    // button disabled, the second then enables it, and unchecking the first disables it again.
    const Case cases[] = {
        {&first, true, false, true},
        {&second, true, true, false},
        {&first, false, true, true},
        {&first, true, true, false},
    };
    for (const Case& c : cases) {
        // Both flags are put in place by hand before the trigger, so each row stands on its own
        // and does not need the state of the row before.
        first->SetFlag(Game::UINode::kFlagChecked, c.firstChecked);
        second->SetFlag(Game::UINode::kFlagChecked, c.secondChecked);
        Trigger(*c.tapped);
        EXPECT_EQ(Flag(ok, Game::UINode::kFlagDisabled), c.okDisabled) << c.firstChecked << c.secondChecked;
    }
}

TEST_F(PopupTriggersTest, CashEventCloseClosesItsThreePopupsAndOnlyThoseOpen) {
    StartWithData();
    const NodeRef other = OpenTree("ui/other.vyu", {.name = "other"});
    // The layout paths are the test's own, so a popup is known by a node inside it:
    // cash_event_combo_buy here, and ImageView_23 one level further down in the image layout.
    const NodeRef combo =
        OpenTree("ui/combo.vyu", {.name = "combo", .children = {{.name = "cash_event_combo_buy"}}});
    const NodeRef image =
        OpenTree("ui/image.vyu",
                 {.name = "image", .children = {{.name = "frame", .children = {{.name = "ImageView_23"}}}}});
    ASSERT_TRUE(other && combo && image);
    // One of the three popups is not open at this point, and closing must cope with that while
    // leaving the unrelated layout alone.
    TriggerName("cash_event_close");
    const std::vector<std::string> open = OpenLayouts();
    EXPECT_EQ(std::count(open.begin(), open.end(), "ui/combo.vyu"), 0);
    EXPECT_EQ(std::count(open.begin(), open.end(), "ui/image.vyu"), 0);
    EXPECT_EQ(std::count(open.begin(), open.end(), "ui/other.vyu"), 1);
}

TEST_F(PopupTriggersTest, ComboButtonsLookUpTheirCategory) {
    struct Case {
        bool newPopup;
        int number;
        int category;
    };
    // In the old popup the numbers 7 to 9 map to 54 to 56, that is number + 47, and 5 has no
    // category and gives 0. In the new popup the number is itself the category, so 8 gives 8 and
    // not 55.
    const Case cases[] = {{false, 7, 54}, {false, 8, 55}, {false, 9, 56},
                          {false, 5, 0},  {true, 5, 5},   {true, 8, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::CashEventOffers::ComboCategory(c.newPopup, c.number), c.category) << c.number;
    }
}

TEST_F(PopupTriggersTest, AComboCashItemIsTheFirstRealMoneyItemOfItsCategory) {
    // The records are added before the start, which loads them. The value at offset 4 decides: 501
    // has 1 there and is passed over, 502 is the first in category 55 with 2, and 503 comes too
    // late.
    m_master.Add(9).U32(0, 501).U32(4, 1).I16(88, 55);
    m_master.Add(9).U32(0, 502).U32(4, 2).I16(88, 55);
    m_master.Add(9).U32(0, 503).U32(4, 2).I16(88, 55);
    m_master.Add(9).U32(0, 0).U32(4, 2).I16(88, 56);
    StartWithData();
    struct Case {
        int category;
        uint32_t id; // 0: none
    };
    const Case cases[] = {{55, 502}, {56, 0}, {0, 0}};
    for (const Case& c : cases) {
        const GPMDBCashItemTemplate* item = Game::CashEventOffers::FindComboCashItem(c.category);
        // A null result is compared as 0, so rows without an item need no separate check.
        EXPECT_EQ(item != nullptr ? item->GetID() : 0u, c.id) << c.category;
    }
    // Number 8 leads to category 55 and so to item 502. Number 5 in the new popup finds no item in
    // category 5, yet the trigger still counts as handled.
    EXPECT_TRUE(TriggerName("cash_event_combo_buy", "8"));
    EXPECT_TRUE(TriggerName("cash_event_combo_buy_new", "5"));
}

// The package offer answer (3433) brings the event tier as its third value; the offer buttons follow it.
TEST_F(PopupTriggersTest, ThreeTypeOffersChooseTheCodeOfTheEventTier) {
    StartWithData();
    struct Case {
        int16_t tier;
        const char* button;
        int code;
    };
    // For tiers 1 to 3 the code is 3000 + 10 * tier + button number: tier 3 with button 2 gives
    // 3032, tier 2 with button 3 gives 3023. A tier outside that range falls back to 3011,
    // whichever button was pressed.
    const Case cases[] = {
        {3, "cash_event_three_type_2", 3032}, {1, "cash_event_three_type_1", 3011},
        {2, "cash_event_three_type_3", 3023}, {0, "cash_event_three_type_2", 3011},
        {4, "cash_event_three_type_3", 3011},
    };
    for (const Case& c : cases) {
        // The 14 bytes are 6 in front, a 16-bit value at 6, a 32-bit value at 8 and the tier at
        // 12.
        PacketBuilder offer(3433, 14);
        offer.U16(6, 2031).U32(8, 5).U16(12, static_cast<uint16_t>(c.tier));
        // The packet goes straight to the parser, so the test needs no connection. It must come
        // before the trigger, which reads the tier stored here.
        GCPacketParser::OnPacket3433(GPPacketView(offer.Data(), offer.Size()));
        TriggerName(c.button);
        EXPECT_EQ(M().GetPackageOfferId(), static_cast<uint32_t>(c.code)) << c.tier << c.button;
    }
}

// --- Pause menu and story layouts ---

TEST_F(PopupTriggersTest, StoryAndCreditsLayoutsOpenInTheVillageOnly) {
    StartWithData();
    // The buttons find their layouts by number, so each number is tied to a file before that file
    // is written and any button is pressed.
    NameLayout(89, "ui/credits.vyu");
    NameLayout(111, "ui/prologue.vyu");
    NameLayout(112, "ui/prologue2.vyu");
    for (const char* file : {"ui/credits.vyu", "ui/prologue.vyu", "ui/prologue2.vyu"}) {
        WriteViewTree(file, {.name = file});
    }
    struct Case {
        int playType;
        const char* button;
        const char* file;
        int opened;
    };
    // Play type 1 opens the layout, type 3 opens nothing. The last row repeats the credits button,
    // so the play type is the one difference from the first row.
    const Case cases[] = {
        {1, "credits", "ui/credits.vyu", 1},
        {1, "prologue", "ui/prologue.vyu", 1},
        {1, "prologue2", "ui/prologue2.vyu", 1},
        {3, "credits", "ui/credits.vyu", 0},
    };
    for (const Case& c : cases) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        // Opened layouts stay open from row to row, so the change is compared and not the total:
        // the credits of the first row are still there in the last.
        const int before = CountOpen(c.file);
        TriggerName(c.button);
        EXPECT_EQ(CountOpen(c.file) - before, c.opened) << c.button << " in play " << c.playType;
    }
}

TEST_F(PopupTriggersTest, LeavingABattleRestoresPreBattleLevelsForTheWorldMapAndStageBattlesOnly) {
    AddHero({.id = 1001, .name = "Arin", .grade = 3});
    StartWithData();
    GCHero* hero = MakeHero(77, 1001, 12);
    ASSERT_NE(User().GetCurrentDeck(), nullptr);
    // The hero has to stand in the current deck, since the levels to restore belong to the team
    // that fought.
    User().GetCurrentDeck()->SetHero(1, hero);
    struct Case {
        const char* button;
        uint32_t battleKind;
        int16_t level;
    };
    // The world map button restores level 10 even in battle kind 7. The village button does so for
    // kind 2 but not for 7, and the arena button leaves level 12 even in kind 2.
    const Case cases[] = {
        {"pause_btn_worldmap", 7, 10},
        {"pause_btn_gotovillage", 2, 10},
        {"pause_btn_gotovillage", 7, 12},
        {"pause_btn_arena", 2, 12},
    };
    for (const Case& c : cases) {
        // Put back to 12 because a restoring row has lowered it. Without this, a later row could
        // find level 10 without any restore.
        hero->SetLevel(12);
        // Records hero 77 at level 10, two below its present level, so that a restore can be told
        // from no change. It is saved again for each row.
        GCClientManager::GetInstance().SaveTeamSnapshot(0, 77, 10, 0);
        M().SetBattleMode(static_cast<int>(c.battleKind));
        OpenTree("ui/pause.vyu", {.name = "pause"});
        const int before = CountOpen("ui/pause.vyu");
        TriggerName(c.button);
        EXPECT_EQ(hero->GetLevel(), c.level) << c.button << " kind " << c.battleKind;
        // The popup closes for every button in the table, whether or not the levels are restored.
        EXPECT_EQ(CountOpen("ui/pause.vyu"), before - 1) << "the pause popup goes first";
    }
}

// --- Skill tree, quest hero, evolution and raid items ---

TEST_F(PopupTriggersTest, TwoSkillTreeTapsWithinASecondSendOneRequest) {
    StartConnected();
    // A preset other than 0 makes the index stand out in the request from the two zero fields
    // before it.
    User().SetSkillPresetIndex(2);
    TriggerName("player_skill_tree_def");
    TriggerName("player_skill_tree_def");
    // Both triggers have run by now with no time moved on between them, so a single request shows
    // that the second one was dropped.
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 3100);
    EXPECT_EQ(sent.size(), 17u);
    EXPECT_EQ(U32At(sent, 6), 0u);
    EXPECT_EQ(U32At(sent, 10), 0u);
    EXPECT_EQ(I16At(sent, 14), 2);
    EXPECT_EQ(U8At(sent, 16), 2);
}

TEST_F(PopupTriggersTest, TheQuestHeroRequestSendsTheSelectedKeysAndTheConfirmParameter) {
    // One quest of the selected tab (0), listed in a row of the quest list.
    m_master.Add(16).I16(90, 12).I16(92, 3).U32(100, 5);
    StartConnected();
    // The keys 12 and 3 match the master record above, which ties the player's quest to its tab.
    // It is added before the page opens, so the list has a row to select.
    User().GetQuests()->AddQuest(12, 3, 1, 0, 0, 0);
    TestSupport::LayoutWriter::Node row;
    row.name = "quest_row";
    ASSERT_TRUE(TestSupport::LayoutWriter::Write(m_dir.File("res/ui/quest_row.vyu"), row));
    TestSupport::LayoutWriter::Node list;
    list.name = "list";
    list.typeName = "Quest ScrollView";
    list.hasView = true;
    // The list takes its row from a separate layout file, which is therefore written first.
    list.include = "ui/quest_row.vyu";
    TestSupport::LayoutWriter::Node screen;
    screen.name = "quests";
    screen.children = {list};
    ASSERT_TRUE(TestSupport::LayoutWriter::Write(m_dir.File("res/ui/quests.vyu"), screen));
    const NodeRef page = Game::Action::OpenUIFile("ui/quests.vyu", false);
    auto* view = ViewAt<Game::UIQuestScrollView>(page, "list");
    ASSERT_NE(view, nullptr);
    struct Case {
        int selected;
        int32_t quest;
        int32_t sub;
        int confirm;
    };
    // Index -1 selects nothing and sends both keys as 0. Index 0 is the one row and sends 12 and
    // 3. The confirm value comes from the select box, not from the list.
    const Case cases[] = {{-1, 0, 0, 0}, {0, 12, 3, 1001}};
    for (const Case& c : cases) {
        view->SelectIndex(c.selected);
        M().SetSelectBoxChoice(c.confirm);
        TriggerName("quest_select_hero_req");
        const Bytes sent = SentOne();
        EXPECT_EQ(Id(sent), 2030);
        EXPECT_EQ(sent.size(), 15u);
        // The fields are packed without padding, so they start at odd offsets: keys at 7 and 9,
        // then the 32-bit confirm value at 11, which ends the 15 bytes.
        EXPECT_EQ(I16At(sent, 7), c.quest);
        EXPECT_EQ(I16At(sent, 9), c.sub);
        EXPECT_EQ(U32At(sent, 11), static_cast<uint32_t>(c.confirm));
    }
}

TEST_F(PopupTriggersTest, TheEvolutionButtonOpensThePopupForAnyEvolutionOrSaysThereIsNone) {
    AddHero({.id = 1001, .name = "Arin", .grade = 3});
    AddHero({.id = 1005, .name = "Arin", .grade = 4});
    // Hero-evolution records: ids 0, 0, 5 and all 0.
    m_master.Add(6).U32(0, 1).U32(4, 1).U32(8, 1001).U32(12, 0).U32(16, 0).U32(20, 1005).I16(24, 1);
    // No evolution ids are written for hero 1002, so they stay 0: the record exists but leads
    // nowhere.
    m_master.Add(6).U32(0, 1).U32(4, 2).U32(8, 1002).I16(24, 2);
    StartWithData();
    NameLayout(110, "ui/evolution_popup.vyu");
    WriteViewTree("ui/evolution_popup.vyu", {.name = "evolution", .children = {{.name = "txt_hero_03"}}});
    WriteTexts("ux/message_text.txt", {});
    struct Case {
        uint32_t hero;
        int evolution;
        int box;
    };
    // One evolution id in any of the three places is enough for 1001 to open the popup. Hero 1002
    // has a record without one and gets the message box. Hero 1003 has no record, and neither
    // opens.
    const Case cases[] = {{1001, 1, 0}, {1002, 0, 1}, {1003, 0, 0}};
    for (const Case& c : cases) {
        const int evolutionBefore = CountOpen("ui/evolution_popup.vyu");
        const int boxBefore = CountOpen("ui/message_box.vyu");
        // The button itself carries no hero; it works on the one the handler holds as shown in the
        // hero book.
        Handler().heroBookHeroID = c.hero;
        TriggerName("popup_information");
        EXPECT_EQ(CountOpen("ui/evolution_popup.vyu") - evolutionBefore, c.evolution) << c.hero;
        EXPECT_EQ(CountOpen("ui/message_box.vyu") - boxBefore, c.box) << c.hero;
    }
    const NodeRef popup = OpenRoot("ui/evolution_popup.vyu");
    EXPECT_NE(TextOf(Node(popup, "txt_hero_03")).find("Arin"), std::string::npos)
        << "filled by the evolution fill";
}

TEST_F(PopupTriggersTest, RaidItemsAreMadePlainlyOrBehindTheLoadingLayoutWithTheNextSerial) {
    // The 16-bit value at offset 4 picks the request: 2 sends 3426 at once, 1 sends 3422 and opens
    // the loading layout.
    m_master.Add(29).U32(0, 41).I16(4, 2);
    m_master.Add(29).U32(0, 42).I16(4, 1);
    StartConnected();
    WriteViewTree("ux/item_enchant/ui_item_upgrade_loading.vyu", {.name = "loading"});
    struct Case {
        uint32_t item;
        uint16_t id;
        size_t serialAt;
        bool loading;
    };
    // The serial lies at offset 10 in 3426 but at 11 in 3422, which has one more byte after the
    // item. Item 43 has no record, so it sends nothing and opens nothing.
    const Case cases[] = {{41, 3426, 10, false}, {42, 3422, 11, true}, {43, 0, 0, false}};
    uint32_t serial = 0;
    for (const Case& c : cases) {
        M().GetRaidModel().SetItemBeingMade(c.item);
        const int loadingBefore = CountOpen("ui_item_upgrade_loading.vyu");
        TriggerName("creat_raid_item");
        const std::vector<Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.id != 0 ? 1u : 0u) << c.item;
        if (c.id != 0) {
            EXPECT_EQ(Id(sent[0]), c.id);
            EXPECT_EQ(U32At(sent[0], 6), c.item);
            // Both kinds of request draw on one counter, which starts at 1 in this game: item 41
            // gets serial 1 and item 42 gets 2.
            EXPECT_EQ(U32At(sent[0], c.serialAt), ++serial);
        }
        EXPECT_EQ(CountOpen("ui_item_upgrade_loading.vyu") - loadingBefore, c.loading ? 1 : 0) << c.item;
    }
}

// --- Event buff ---

TEST_F(PopupTriggersTest, EventBuffLinesFollowTheirKindGradesAndStages) {
    WriteBuffTexts();
    StartWithData();
    Game::stEventProbability period;
    period.beginTime = {2026, 9, 3, 9, 5, 0};
    period.endTime = {2026, 9, 10, 23, 59, 30};
    // Minutes are padded to two digits, while month, day and hour are not; the year and the 30
    // seconds of the end time are left out.
    EXPECT_EQ(Game::EventBuffLines::Period(period), "9M3D9h05m ~ 9M10D23h59m");
    struct Case {
        Game::stEventProbability event;
        bool shown;
        std::string line;
    };
    // A stage value is read as difficulty * 1000 + area * 100 + point: 2205 is normal, area 2. The
    // same area in all three difficulties gives one shared line, and the fourth value, 3102, turns
    // it into all stages. Otherwise the first value leads, so 1101 with 2205 shows easy A1. An
    // unknown difficulty, as in 4101 or 0, gives an empty line that still counts as shown. Grades
    // stop after six, so the 7 is dropped.
    const Case cases[] = {
        {Event(1, 15.0f, {3, 5, 7}), true, "3g,5g,7g_enchant_15.0%"},
        {Event(1, 2.5f, {1, 2, 3, 4, 5, 6, 7}), true, "1g,2g,3g,4g,5g,6g_enchant_2.5%"},
        {Event(2, 10.0f, {}), true, "_point_10.0%"},
        {Event(3, 20.0f, {1101, 2101, 3101}), true, "[stage]A1[all points]_gold_20.0%"},
        {Event(3, 20.0f, {1101, 2101, 3101, 3102}), true, "[all]_gold_20.0%"},
        {Event(4, 5.0f, {1101, 1102}), true, "[easy all]_hero_5.0%"},
        {Event(4, 5.0f, {1101, 2205}), true, "[easy]A1[one point]_hero_5.0%"},
        {Event(3, 5.0f, {2101, 2102, 3101}), true, "[normal all]_gold_5.0%"},
        {Event(3, 5.0f, {3301}), true, "[hard]A3[one point]_gold_5.0%"},
        {Event(3, 5.0f, {1050}), true, "[easy]A0[one point]_gold_5.0%"},
        {Event(4, 5.0f, {4101}), true, ""},
        {Event(3, 5.0f, {0, 1101}), true, ""},
        {Event(5, 5.0f, {1101}), false, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so an expected empty line cannot hide text left by the row
        // before.
        std::string line;
        // The return value and the text are separate answers: kind 5 has no line at all and
        // returns false, while kind 4 with stage 4101 returns true with an empty one.
        EXPECT_EQ(Game::EventBuffLines::Line(c.event, line), c.shown) << c.event.type;
        EXPECT_EQ(line, c.line);
    }
}

TEST_F(PopupTriggersTest, TheEventBuffPopupShowsThePeriodAndTheFirstThreeLines) {
    WriteBuffTexts();
    StartWithData();
    NameLayout(379, "ui/event_buff.vyu");
    // The three line nodes start hidden, so a visible one afterwards must have been filled by the
    // popup.
    WriteViewTree("ui/event_buff.vyu", {.name = "buff",
                                        .children = {{.name = "txt_event_0"},
                                                     {.name = "txt_event_1", .hidden = true},
                                                     {.name = "txt_event_2", .hidden = true},
                                                     {.name = "txt_event_3", .hidden = true}}});
    // A read past the end leaves the list empty.
    M().GetEventProbability(2);
    TriggerName("event_buff_btn");
    EXPECT_EQ(CountOpen("ui/event_buff.vyu"), 0) << "an empty list opens nothing";

    // The period in txt_event_0 comes from this first event; the events added after it have no
    // times set.
    Game::stEventProbability first = Event(1, 15.0f, {3});
    first.beginTime = {2026, 9, 3, 9, 5, 0};
    first.endTime = {2026, 9, 10, 23, 59, 0};
    M().AddEventProbability(first);
    M().AddEventProbability(Event(5, 1.0f, {}));
    M().AddEventProbability(Event(4, 5.0f, {4101}));
    // A fourth event, for which there is no line node. The lines go by list position, so kind 5
    // uses up the second place and this one does not move up into it.
    M().AddEventProbability(Event(2, 3.0f, {1}));
    TriggerName("event_buff_btn");
    const NodeRef popup = OpenRoot("ui/event_buff.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(Node(popup, "txt_event_0")), "9M3D9h05m ~ 9M10D23h59m");
    EXPECT_EQ(TextOf(Node(popup, "txt_event_1")), "3g_enchant_15.0%");
    EXPECT_FALSE(Hidden(Node(popup, "txt_event_1")));
    EXPECT_TRUE(Hidden(Node(popup, "txt_event_2"))) << "a kind without a line leaves its node";
    EXPECT_EQ(TextOf(Node(popup, "txt_event_3")), "");
    EXPECT_FALSE(Hidden(Node(popup, "txt_event_3"))) << "an empty line is shown";
    TriggerName("event_buff_btn");
    EXPECT_EQ(CountOpen("ui/event_buff.vyu"), 2) << "each press opens a popup";
}

} // namespace
