// The quest list's frame on a started game: the selection after loading and by taps, the selected and
// receivable quest getters, the unload round trip (request 2050 at the kit server, the open views
// refreshed) that a derived list does not make, Reset and copies, and the receive-all run driven by the
// real command, the real quest answers through the packet parser and the requests read back at the peer.
#include "Game/handlers/GCPacketParser.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/QuestListGame.h"

namespace QuestListTests {
namespace {

// A list derived from the quest list, with a type name of its own.
class DerivedQuestList : public Game::UIQuestScrollView {
public:
    // The unload test registers this class under "Quest SP ScrollView" and expects its closing to
    // send no request, so the name has to differ from the "UIQuestScrollView" that the quest list
    // itself answers.
    const char* GetTypeName() const override { return "UIDerivedQuestScrollView"; }
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<DerivedQuestList>(this);
    }
    // The const_cast is there because the method is const while the pointer is built from a
    // non-const DerivedQuestList. The object itself is not changed here.
    Engine::PointerTo<Game::UIView> CopyRaw() const override {
        return Engine::PointerTo<DerivedQuestList>(const_cast<DerivedQuestList*>(this)).CopyRaw();
    }
};

// Quest number n has type 10 + n and id n, written below as type/id: 11/1, 12/2 and so on.
// GetQuest counts from 0, so GetQuest(1) is 12/2. With a goal of 5, SetProgress(5) is what makes a
// quest receivable.
class QuestListViewTest : public QuestListGame {
protected:
    // Quests 1..count of tab 2 in sort order, running.
    void StartWithQuests(int16_t count) {
        // The templates go in before StartQuests and the player's own quests after it, each pair
        // matched by type and id. Both loops must therefore use the same numbering.
        for (int16_t i = 1; i <= count; ++i) {
            AddQuest({.type = static_cast<int16_t>(10 + i),
                      .id = i,
                      .sortOrder = i,
                      .goal = 5,
                      .rewardType = 2,
                      .rewardValue = 50});
        }
        StartQuests();
        for (int16_t i = 1; i <= count; ++i) {
            GiveQuest(static_cast<int16_t>(10 + i), i, 1, 0);
        }
    }
};

TEST_F(QuestListViewTest, LoadingSelectsTheFirstQuestAndHidesTheBar) {
    StartWithQuests(3);
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetTypeName(), "UIQuestScrollView");
    EXPECT_EQ(list->selectedIndex, 0);
    // For quest 11/1 GetSelectedQuestId answers the type, 11, and GetSelectedQuestSubId answers
    // the id, 1. The receivable getters name the same two values type and id.
    EXPECT_EQ(list->GetSelectedQuestId(), 11);
    EXPECT_EQ(list->GetSelectedQuestSubId(), 1);
    ASSERT_TRUE(list->scrollBarNode);
    EXPECT_EQ(list->scrollBarNode->GetName(), "scrollbar_quest");
    EXPECT_FALSE(list->IsScrollBarVisible());
    EXPECT_EQ(list->scrollBarTime, 0.0f);
}

TEST_F(QuestListViewTest, ATapSelectsTheRowUnderItAndATapBesideTheRowsSelectsNone) {
    StartWithQuests(2);
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    // The rectangle's y is its top edge and y grows upwards, so view.y - view.height is the bottom
    // edge; the last tap lands 0.1 above it.
    const Game::UIRect view = screen->FindNode(kListName, true)->GetScreenRect();
    const float x = view.x + view.width / 2;
    const float y = Centre(list->GetRow(1)).second;
    struct Case {
        // Summing the absolute x and y of a case's moves gives 12, 20 and 21. The first two still
        // count as a tap on the row, the third no longer does.
        std::vector<std::pair<int, int>> moves;
        bool selects;
    };
    const Case cases[] = {{{{6, 6}}, true}, {{{10, -5}, {0, 5}}, true}, {{{10, -5}, {0, 6}}, false}};
    for (const Case& c : cases) {
        // Each case starts from row 0, so a tap that selects shows as 1 and one that does not
        // leaves 0.
        list->SelectIndex(0);
        const bool handled = Tap(*list, x, y, c.moves);
        // The return value is checked only for taps that select; for the longer drag only the
        // selection counts.
        if (c.selects) {
            EXPECT_TRUE(handled);
        }
        EXPECT_EQ(list->selectedIndex, c.selects ? 1 : 0);
    }
    // This relies on the last case being the one that does not select: row 0, quest 11/1, is still
    // the selection. Reordering the cases would change the answer to 12.
    EXPECT_EQ(list->GetSelectedQuestId(), 11);
    // Below the two rows, inside the list: nothing is selected and both getters answer 0.
    Tap(*list, x, view.y - view.height + 0.1f);
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(list->GetSelectedQuestId(), 0);
    EXPECT_EQ(list->GetSelectedQuestSubId(), 0);
}

TEST_F(QuestListViewTest, ReceivableGettersAnswerZeroPastTheirCountWithoutGrowing) {
    StartWithQuests(2);
    // Quest 12/2 reaches its goal before the screen opens, so the list already counts it as
    // receivable when it loads.
    Quests().GetQuest(1)->SetProgress(5);
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->receivableCount, 1);
    EXPECT_EQ(list->GetReceivableQuestType(0), 12);
    EXPECT_EQ(list->GetReceivableQuestId(0), 2);
    // One index below the range, the first one past the single entry, and one far past it.
    for (int index : {-1, 1, 50}) {
        EXPECT_EQ(list->GetReceivableQuestType(index), 0) << index;
        EXPECT_EQ(list->GetReceivableQuestId(index), 0) << index;
    }
    // Reading index 50 must not have stretched the arrays: both still hold the one receivable
    // quest.
    EXPECT_EQ(list->receivableQuestTypes.count, 1u);
    EXPECT_EQ(list->receivableQuestIds.count, 1u);
}

TEST_F(QuestListViewTest, ScrollToItemGoesToTheTopOnlyForARowItHolds) {
    StartWithQuests(2);
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        // With two rows the valid indexes are 0 and 1, so -1 and 2 lie just outside on either
        // side. Row 0 with apply false shows that a valid row alone is not enough.
        int index;
        bool apply;
        bool applied;
    };
    const Case cases[] = {{-1, true, false}, {2, true, false}, {0, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        // The offset brings the bar up again for each case. A scroll to the top hides it, so the
        // bar's visibility tells below whether the call was applied.
        list->SetScrollOffset(false, true, 0, 0.5f);
        ASSERT_TRUE(list->IsScrollBarVisible());
        list->ScrollToItem(c.index, c.apply);
        EXPECT_EQ(list->IsScrollBarVisible(), !c.applied) << c.index;
    }
}

TEST_F(QuestListViewTest, UnloadingTheQuestListSends2050AndRefreshesTheOpenViewsButADerivedListDoesNot) {
    StartWithQuests(1);
    ASSERT_TRUE(Game::ViewFactory::RegisterClass("Quest SP ScrollView",
                                                 &Game::ViewFactory::TransformTo<DerivedQuestList>));
    // A second quest screen stays open: its list shows whether the open views were refreshed.
    const NodeRef other = OpenQuestScreen("Quest ScrollView", "ui/quest_other.vyu");
    Game::UIQuestScrollView* watcher = QuestList(other);
    ASSERT_NE(watcher, nullptr);
    ASSERT_EQ(watcher->GetRowCount(), 1);
    // Drops what starting and opening the screens sent, so that the first case reads only the
    // requests made from here on.
    TakeRequests();
    struct Case {
        const char* type;
        bool roundTrip;
    };
    // The derived list must go first: the plain list's refresh empties the watcher, while the
    // derived case expects to find its one row still there.
    const Case cases[] = {{"Quest SP ScrollView", false}, {"Quest ScrollView", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const NodeRef screen = OpenQuestScreen(c.type);
        ASSERT_NE(QuestList(screen), nullptr);
        // The state changes while both lists already show the quest. Neither is refilled by this
        // alone, so the watcher drops to 0 rows only if closing the other screen refreshes the
        // open views, and otherwise keeps its 1.
        Quests().GetQuest(0)->SetState(0);
        Game::Action::CloseUIFile(screen);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        if (c.roundTrip) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(Id(sent[0]), 2050);
            EXPECT_EQ(sent[0].size(), 6u);
            EXPECT_EQ(watcher->GetRowCount(), 0);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(watcher->GetRowCount(), 1);
        }
        // Puts the quest back to running, so that the next case starts from the same state.
        Quests().GetQuest(0)->SetState(1);
    }
}

TEST_F(QuestListViewTest, ResetKeepsTheArraysAndACopySharesTheBar) {
    StartWithQuests(3);
    Quests().GetQuest(2)->SetProgress(5);
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    // Row 1 differs from the row 0 that loading selects, so the copy's selection can only match if
    // it was carried over.
    list->SelectIndex(1);

    const Engine::PointerTo<Game::UIView> copied = list->CopyRaw();
    auto* copy = dynamic_cast<Game::UIQuestScrollView*>(copied.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->selectedIndex, 1);
    EXPECT_EQ(copy->receivableCount, 1);
    // The copy points at the same bar and thumb nodes, whereas the arrays below have equal
    // contents in buffers of their own.
    EXPECT_EQ(copy->scrollBarNode.Get(), list->scrollBarNode.Get());
    EXPECT_EQ(copy->scrollThumbNode.Get(), list->scrollThumbNode.Get());
    ASSERT_EQ(copy->questIds.count, 3u);
    EXPECT_NE(copy->questIds.elements, list->questIds.elements);
    EXPECT_EQ(copy->questTypes.elements[0], list->questTypes.elements[0]);
    EXPECT_EQ(copy->receivableQuestIds.elements[0], 3);

    list->Reset();
    EXPECT_EQ(list->selectedIndex, -1);
    EXPECT_EQ(list->receivableCount, 0);
    // Reset clears the selection and the receivable count but leaves the arrays filled. After it
    // receivableCount is 0 with one entry still in receivableQuestIds, so the array's length does
    // not tell how many quests can be received.
    EXPECT_EQ(list->questIds.count, 3u);
    EXPECT_EQ(list->receivableQuestIds.count, 1u);
    EXPECT_TRUE(list->scrollBarNode);
}

TEST_F(QuestListViewTest, ReceiveAllClaimsEachQuestInTurnAsTheAnswersRefillTheList) {
    StartWithQuests(4);
    // Quests 11/1, 13/3 and 14/4 are ready; 12/2 still runs.
    for (int i : {0, 2, 3}) {
        Quests().GetQuest(i)->SetProgress(5);
    }
    const NodeRef screen = OpenQuestScreen();
    Game::UIQuestScrollView* list = QuestList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->receivableCount, 3);
    TakeRequests();
    // The command itself sends the first claim, which step 0 reads; each later claim is sent while
    // the answer before it is processed.
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Recieve a quest reward all.",
                              Engine::StringToU32String(""));
    std::vector<std::pair<int, int>> claimed;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        // Exactly one claim is under way at a time: the next waits for the answer.
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(Id(sent[0]), 2030);
        // The claim carries the quest's type at byte 7 and its id at byte 9. The answer repeats
        // this pair at 167 and 169, which is how the right quest gets finished.
        const int16_t type = I16At(sent[0], 7);
        const int16_t id = I16At(sent[0], 9);
        claimed.emplace_back(type, id);
        // The answer: 40 gold and the quest finished.
        PacketBuilder answer(2031, 179);
        answer.U32(26, 40).U64(38, 1040);
        answer.U16(167, static_cast<uint16_t>(type))
            .U16(169, static_cast<uint16_t>(id))
            .U32(171, 5)
            .U32(175, 2);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(answer.Data(), static_cast<int>(answer.Size()),
                                                             GCPacketSource::GameServer));
        // Processing the answer refills the open list and sends the next claim, so it must come
        // before the count is checked and before the next step takes the requests.
        M().ProcessReceivedPackets();
        // Three quests were ready, so the count goes 2, 1, 0 over the steps.
        EXPECT_EQ(list->receivableCount, 2 - step);
    }
    // The claims run from the bottom of the list upwards and pass over 12/2, which has not reached
    // its goal.
    EXPECT_EQ(claimed, (std::vector<std::pair<int, int>>{{14, 4}, {13, 3}, {11, 1}}));
    // No fourth claim: the run's end shows the rewards, whose popup asks for the mail page again.
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{2500});
    EXPECT_FALSE(M().IsReceiveAllActive());
    const std::vector<std::string> open = OpenLayouts();
    EXPECT_NE(std::find(open.begin(), open.end(), "ui/rewards.vyu"), open.end());
}

} // namespace
} // namespace QuestListTests
