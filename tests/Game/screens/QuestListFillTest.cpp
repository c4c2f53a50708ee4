// The quest list's fill on a started game: which of the player's quests are listed and in which order,
// the looks of running, ready and finished quests, the tab markers, the receive-all button and the
// receivable quests, the texts, the selection kept across refills and the thumb's height.
#include "Game/handlers/GCPacketParser.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/QuestListGame.h"

namespace QuestListTests {
namespace {

class QuestListFillTest : public QuestListGame {};

TEST_F(QuestListFillTest, WithoutQuestsTheListIsEmptyAndTheMarkersAndButtonHidden) {
    StartQuests();
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->receivableCount, 0);
    // -1 is the mark for no selection; both id getters then answer 0 instead of reading a row.
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(list->GetSelectedQuestId(), 0);
    EXPECT_EQ(list->GetSelectedQuestSubId(), 0);
    // The layout writes these nodes shown, so finding them hidden proves that the fill ran and hid
    // them.
    for (const char* name : {"quest_new_2", "quest_new_3", "quest_new_4", "quest_new_5", "btn_recieve_all"}) {
        EXPECT_TRUE(SceneHidden(name)) << name;
    }
    ASSERT_TRUE(list->scrollThumbNode);
    // The thumb keeps the height 3 from its layout; with no rows there is no count to divide by.
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 3.0f);
}

TEST_F(QuestListFillTest, QuestsComeInSortOrderWithTheAchievedOnesFirst) {
    // Ids 1..3 on tab 2 with sort orders 30, 10, 20; id 4 on tab 3; ids 5 and 6 share order 40.
    const int16_t orders[] = {30, 10, 20};
    for (int16_t i = 0; i < 3; ++i) {
        // Type and id are equal throughout this test, so the ids from RowIds() are enough to tell
        // which quest a row holds.
        AddQuest(
            {.type = static_cast<int16_t>(i + 1), .id = static_cast<int16_t>(i + 1), .sortOrder = orders[i]});
    }
    // Its sort order of 1 would put it first, so a fill that ignored the tab would be noticed at
    // once.
    AddQuest({.type = 4, .id = 4, .tab = 3, .sortOrder = 1});
    AddQuest({.type = 5, .id = 5, .sortOrder = 40});
    AddQuest({.type = 6, .id = 6, .sortOrder = 40});
    StartQuests();
    for (int16_t i = 1; i <= 6; ++i) {
        GiveQuest(i, i, 1, 0);
    }
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    // By sort order: 10 is id 2, 20 is id 3, 30 is id 1. Ids 5 and 6 tie at 40 and stay in the
    // order they were added.
    EXPECT_EQ(RowIds(*list), (std::vector<int>{2, 3, 1, 5, 6}));
    // Orders 30 and 10 achieved (goal 5): each achieved one moves to the front as it is met.
    Quests().GetQuest(0)->SetProgress(5);
    // GetQuest() counts in the order the quests were given, so index 1 is quest 2, now at 9 of 5.
    Quests().GetQuest(1)->SetProgress(9);
    list->FillList();
    // The walk still follows the sort order: 2 goes to the front, 3 is appended, then 1 goes in
    // front of 2. The achieved quests therefore end up in reverse sort order.
    EXPECT_EQ(RowIds(*list), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(list->GetRowCount(), 5);
    // The second fill starts from empty arrays; without that the count would be 10.
    EXPECT_EQ(list->questTypes.count, 5u);
}

TEST_F(QuestListFillTest, StatesDecideWhatIsListedAndWhichTabMarkersShow) {
    AddQuest({.type = 1, .id = 1, .category = 2});       // finished link quest: not listed
    AddQuest({.type = 2, .id = 1, .category = 3});       // finished daily quest: finished look
    AddQuest({.type = 3, .id = 1, .tab = 3});            // state 0 achieved on tab 3
    AddQuest({.type = 4, .id = 1, .tab = 1});            // achieved, tab without a marker
    AddQuest({.type = 5, .id = 1, .tab = 6});            // achieved, tab without a marker
    AddQuest({.type = 6, .id = 1, .tab = 2, .goal = 5}); // state 0 on the selected tab
    AddQuest({.type = 7, .id = 1, .tab = 5, .goal = 5}); // running on tab 5
    StartQuests();
    // The arguments are type, id, state and progress. State 2 is finished, and 2 of the default
    // goal 5 is kept below the goal so that neither finished quest counts as achieved.
    GiveQuest(1, 1, 2, 2);
    GiveQuest(2, 1, 2, 2);
    // State 0 keeps a quest out of the list, but its 5 of 5 still lights the marker of tab 3.
    GiveQuest(3, 1, 0, 5);
    GiveQuest(4, 1, 1, 5);
    GiveQuest(5, 1, 1, 5);
    GiveQuest(6, 1, 0, 1);
    // Only 1 of 5, so the marker of tab 5 must stay hidden: a running quest alone does not light
    // it.
    GiveQuest(7, 1, 1, 1);
    // Tab 4 has no quests at all, which shows that the markers do not depend on the selected tab.
    for (int tab : {2, 4}) {
        SCOPED_TRACE(tab);
        // Must come before the screen opens, because the list is filled for the tab set at that
        // moment.
        M().SetQuestTab(tab);
        const NodeRef screen = OpenQuestScreen();
        Game::UIQuestScrollView* list = QuestList(screen);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(SceneHidden("quest_new_3")) << "a quest of any state and tab marks its tab";
        EXPECT_TRUE(SceneHidden("quest_new_2"));
        EXPECT_TRUE(SceneHidden("quest_new_4"));
        EXPECT_TRUE(SceneHidden("quest_new_5"));
        if (tab == 2) {
            // Three quests are on tab 2, but the finished link quest and the one in state 0 are
            // left out, so only the daily quest remains.
            ASSERT_EQ(list->GetRowCount(), 1);
            // This getter answers the quest's type: the row is type 2 with id 1.
            EXPECT_EQ(list->GetSelectedQuestId(), 2);
            // The finished look: its gauge set from the progress, count and button hidden.
            EXPECT_FALSE(Hidden(RowChild(*list, 0, "quest_completed")));
            EXPECT_FALSE(Hidden(RowChild(*list, 0, "img_quest_completed")));
            EXPECT_TRUE(Hidden(RowChild(*list, 0, "gauge_quest_achieve")));
            EXPECT_TRUE(Hidden(RowChild(*list, 0, "num_quest_count")));
            EXPECT_TRUE(Hidden(RowChild(*list, 0, "btn_item_get")));
            // 2 of 5 gives 0.4. The value is set even though the gauge itself is hidden.
            EXPECT_FLOAT_EQ(RowView<Game::UIBarGauge>(*list, 0, "gauge_quest_achieve")->GetValue(), 0.4f);
            EXPECT_EQ(RowView<Game::UIView>(*list, 0, "quest_box")->GetCutName(), "complete_quest");
            EXPECT_EQ(RowView<Game::UIView>(*list, 0, "quest_in_box")->GetCutName(), "complete_quest_in");
            EXPECT_EQ(RowText(*list, 0, "txt_clear"), "Day");
        } else {
            EXPECT_EQ(list->GetRowCount(), 0);
        }
        // SceneHidden() searches the whole scene by name, so the old screen must be gone before
        // the next round opens one with the same node names.
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(QuestListFillTest, ProgressGivesTheGaugeTheCountAndTheLook) {
    AddQuest({.type = 1, .id = 1, .sortOrder = 1, .goal = 5, .rewardType = 3, .rewardValue = 100, .icon = 7});
    AddQuest({.type = 2, .id = 1, .sortOrder = 2, .goal = 5, .rewardType = 3, .rewardValue = 200, .icon = 8});
    AddQuest({.type = 3, .id = 1, .sortOrder = 3, .goal = 0, .rewardType = 3, .rewardValue = 300});
    AddQuest({.type = 4, .id = 1, .sortOrder = 4, .goal = 5, .category = 1});
    StartQuests();
    struct Row {
        uint32_t progress;
        uint8_t receiveAll;
    };
    // Indexed by type minus one: type 2 overshoots its goal, and type 3 is the one that may not be
    // received in bulk.
    const Row rows[] = {{0, 1}, {7, 1}, {0, 0}, {3, 1}};
    for (int16_t i = 0; i < 4; ++i) {
        GiveQuest(static_cast<int16_t>(i + 1), 1, 1, rows[i].progress, rows[i].receiveAll);
    }
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    // Achieved first, the later-met before: goal 0 (type 3), 7 of 5 (type 2), then 0 of 5, 3 of 5.
    ASSERT_EQ(RowIds(*list).size(), 4u);
    // The walk by sort order builds the rows step by step: type 1, then 2 in front of it, then 3
    // in front of both, and 4 at the end. That gives 3, 2, 1, 4.
    EXPECT_EQ(list->questTypes.elements[0], 3);
    EXPECT_EQ(list->questTypes.elements[1], 2);
    EXPECT_EQ(list->questTypes.elements[2], 1);
    EXPECT_EQ(list->questTypes.elements[3], 4);
    struct Look {
        float gauge;
        std::string count;
        bool running;
        std::string reward;
        int leader;
    };
    // In row order, not type order. Goal 0 counts as full and avoids a division by zero, 7 of 5 is
    // cut to 5/5, and no progress still gives a gauge of 0.001. Ready rows take the "[c]" colour
    // and leader icon 31 in place of their own; running rows take "[q]" and their own icon. Type 4
    // has no reward, so its text stays empty.
    const Look looks[] = {
        {1.0f, "0/0", false, "[c]x 300", 31},
        {1.0f, "5/5", false, "[c]x 200", 31},
        {0.001f, "0/5", true, "[q]x 100", 7},
        {0.6f, "3/5", true, "", 0},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const Look& look = looks[r];
        EXPECT_FLOAT_EQ(RowView<Game::UIBarGauge>(*list, r, "gauge_quest_achieve")->GetValue(), look.gauge);
        // The text is compared for ready rows too: it is written there although the node is
        // hidden.
        EXPECT_EQ(RowText(*list, r, "num_quest_count"), look.count);
        EXPECT_EQ(Hidden(RowChild(*list, r, "num_quest_count")), !look.running);
        EXPECT_EQ(Hidden(RowChild(*list, r, "gauge_quest_achieve")), !look.running);
        EXPECT_EQ(Hidden(RowChild(*list, r, "btn_item_get")), look.running);
        // The layout writes this node hidden, so for ready rows the fill has to show it.
        EXPECT_EQ(Hidden(RowChild(*list, r, "img_quest_reward")), look.running);
        EXPECT_EQ(Hidden(RowChild(*list, r, "quest_completed")), look.running);
        EXPECT_EQ(RowView<Game::UIView>(*list, r, "quest_box")->GetCutName(),
                  look.running ? "default_quest" : "complete_quest");
        EXPECT_EQ(RowText(*list, r, "num_reward_count"), look.reward);
        Game::UIIcon* leader = RowView<Game::UIIcon>(*list, r, "leader_icon");
        EXPECT_EQ(leader->GetIcon(), look.leader);
        EXPECT_EQ(leader->GetSheetPrefix(), "ux/ux_icon_quest_");
    }
    EXPECT_EQ(RowText(*list, 3, "txt_clear"), "Event");
    // Goal 0 and 7 of 5 are ready; only type 2 may be received in bulk (type 3's flag is 0).
    EXPECT_EQ(list->receivableCount, 1);
    // Index 0 counts within the receivable quests, not the rows, where type 2 stands at index 1.
    EXPECT_EQ(list->GetReceivableQuestType(0), 2);
    EXPECT_EQ(list->GetReceivableQuestId(0), 1);
    EXPECT_FALSE(SceneHidden("btn_recieve_all"));

    // With the only ready quest not receivable in bulk, the button ends hidden.
    Quests().GetQuest(1)->SetNewFlag(0);
    list->FillList();
    EXPECT_EQ(list->receivableCount, 0);
    // The button was shown by the first fill, so a refill must also be able to take it away.
    EXPECT_TRUE(SceneHidden("btn_recieve_all"));
    // The flag concerns receiving in bulk only: the quest is still ready, and its row keeps its
    // own button.
    EXPECT_FALSE(Hidden(RowChild(*list, 1, "btn_item_get")));
}

TEST_F(QuestListFillTest, TheTextsNameTheQuestAndThePackageQuestItsEndDate) {
    AddQuest({.type = 1, .id = 1, .sortOrder = 1, .name = "Hunt", .description = "Beat five"});
    AddQuest({.type = 2, .id = 1, .sortOrder = 2, .name = "Pack", .description = "unused"});
    StartQuests();
    GiveQuest(1, 1, 1, 0);
    // The last argument, 47, is the condition that marks a package quest.
    GiveQuest(2, 1, 1, 0, 1, 47);
    // The package purchase answer stores the package's end date as its second date record.
    PacketBuilder credit(2801, 71);
    // The two dates differ in month and day, so reading the first record by mistake would show
    // "1M2D". Each record takes 16 bytes: 39 to 55, then 55 to the packet's end at 71.
    credit.U32(35, 1).Date(39, 2027, 1, 2).Date(55, 2027, 3, 15);
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(credit.Data(), static_cast<int>(credit.Size()),
                                                         GCPacketSource::GameServer));
    // Pushing only hands the packet in; it is worked off here. This has to happen before the
    // screen opens, because the fill builds its text from the stored date.
    M().ProcessReceivedPackets();
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RowText(*list, 0, "txt_quest_name"), "Hunt");
    EXPECT_EQ(RowText(*list, 0, "txt_quest_description"), "Beat five");
    EXPECT_EQ(RowText(*list, 1, "txt_quest_name"), "Pack");
    // Month and day of 15 March joined with the "M" and "D" texts. The template's own description
    // must not appear.
    EXPECT_EQ(RowText(*list, 1, "txt_quest_description"), "3M15D");
}

TEST_F(QuestListFillTest, ARefillKeepsTheSelectionClampedAndTheThumbFollowsTheRowCount) {
    // Ten templates exist from the start, but only five quests are given at first, so the list can
    // grow later without new master data.
    for (int16_t i = 1; i <= 10; ++i) {
        AddQuest({.type = i, .id = i, .sortOrder = i});
    }
    StartQuests();
    for (int16_t i = 1; i <= 5; ++i) {
        GiveQuest(i, i, 1, 0);
    }
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->scrollThumbNode);
    // The thumb's travel of 3 is divided by the row count: 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 0.6f);
    list->SelectIndex(4);
    EXPECT_EQ(list->GetSelectedQuestSubId(), 5);
    // Two quests leave the tab: the selection moves to the last row left.
    Quests().GetQuest(3)->SetState(0);
    // State 0 takes a quest off the list without removing its record, so the same records can be
    // switched back on below.
    Quests().GetQuest(4)->SetState(0);
    list->FillList();
    // Index 4 no longer exists with three rows, so it is pulled back to 2, and the selected quest
    // becomes number 3.
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_EQ(list->GetSelectedQuestSubId(), 3);
    for (int16_t i = 6; i <= 10; ++i) {
        GiveQuest(i, i, 1, 0);
    }
    Quests().GetQuest(3)->SetState(1);
    Quests().GetQuest(4)->SetState(1);
    list->FillList();
    EXPECT_EQ(list->GetRowCount(), 10);
    // 3 / 10 would be 0.3, but the thumb does not get shorter than 0.4.
    EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, 0.4f);
}

TEST_F(QuestListFillTest, RowsWithoutTheProgressOrRewardNodesSkipThoseSteps) {
    AddQuest({.type = 1, .id = 1, .goal = 5, .rewardType = 3, .rewardValue = 100, .name = "Bare"});
    StartQuests();
    GiveQuest(1, 1, 1, 9);
    // Replaces the full row that StartQuests() wrote, so it has to come after that call and before
    // the screen loads the layout.
    WriteNodes(kQuestRowFile, LNode("quest_row", "",
                                    {LNode("txt_quest_name", "Textbox"), LNode("num_quest_count", "Textbox"),
                                     LNode("num_reward_count", "Textbox")}));
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(RowText(*list, 0, "txt_quest_name"), "Bare");
    // The text box is there but stays empty: without the other progress nodes the whole step is
    // left out, not just the missing parts.
    EXPECT_EQ(RowText(*list, 0, "num_quest_count"), "");
    EXPECT_EQ(RowText(*list, 0, "num_reward_count"), "");
    // At 9 of 5 with bulk receiving allowed the quest would normally count; the skipped progress
    // step is also the one that collects receivable quests.
    EXPECT_EQ(list->receivableCount, 0);
}

} // namespace
} // namespace QuestListTests
