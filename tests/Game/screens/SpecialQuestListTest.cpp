// The event quest list on a started game: which quests each event tab lists and in which order, what
// state, template account kind and quest kind leave out, the looks and claim button of a receivable
// quest, the new marks, the gauge floor and the thumb's height.
#include "tests/Game/screens/SpecialQuestListGame.h"

#include <vector>

namespace QuestListTests {
namespace {

using TriggersII::Bytes;
using TriggersII::U;
using TriggersII::Utf8;

// Adds nothing to its base. The tests register templates with AddSpecial before StartQuests and
// give the player quests after it. The list is then filled either by opening the screen or by
// calling FillList directly, and the results are read back from the list's arrays and its row
// nodes.
class SpecialQuestListTest : public SpecialQuestListGame {};

// Categories 3, 4 and 5 belong to event tabs 0, 1 and 2. Type 4 has category 1, and type 5 has a
// fitting category but template tab 2, so neither may turn up in the cases below.
TEST_F(SpecialQuestListTest, EachEventTabListsItsOwnCategory) {
    AddSpecial({.type = 1, .id = 1, .category = 3});
    AddSpecial({.type = 2, .id = 1, .category = 4});
    AddSpecial({.type = 3, .id = 1, .category = 5});
    AddSpecial({.type = 4, .id = 1, .category = 1});
    AddSpecial({.type = 5, .id = 1, .category = 3, .tab = 2}); // not the special tab
    StartQuests();
    // Every template gets an open quest, so a type absent from a list was left out by its category
    // or template tab, not because the player lacks the quest.
    for (int16_t t = 1; t <= 5; ++t) {
        GiveQuest(t, 1, 1, 0);
    }
    struct Case {
        int eventTab;
        std::vector<int> types;
    };
    // Event tabs 3 and -1 have no category of their own and must give an empty list instead of
    // falling back to another tab.
    const Case cases[] = {{0, {1}}, {1, {2}}, {2, {3}}, {3, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventTab);
        // Set before the screen opens, because opening fills the list and this loop does not call
        // FillList afterwards.
        M().SetQuestEventTab(c.eventTab);
        const NodeRef screen = OpenSpecialScreen();
        Game::UISPQuestScrollView* list = SpecialList(screen);
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(list->GetTypeName(), "UISPQuestScrollView");
        std::vector<int> types;
        for (uint32_t i = 0; i < list->questTypes.count; ++i) {
            types.push_back(list->questTypes.elements[i]);
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(list->GetRowCount(), static_cast<int>(c.types.size()));
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(SpecialQuestListTest, QuestsComeInSortOrderCompleteOnesFirstAndSharedOrdersAllListed) {
    const int16_t orders[] = {30, 10, 20, 40, 40};
    for (int16_t i = 0; i < 5; ++i) {
        AddSpecial({.type = static_cast<int16_t>(i + 1), .id = 1, .sortOrder = orders[i]});
    }
    StartQuests();
    for (int16_t i = 1; i <= 5; ++i) {
        GiveQuest(i, 1, 1, 0);
    }
    const NodeRef screen = OpenSpecialScreen();
    Game::UISPQuestScrollView* list = SpecialList(screen);
    ASSERT_NE(list, nullptr);
    struct Case {
        std::vector<uint32_t> progress;
        std::vector<int> types;
    };
    // Types 1..3 carry orders 30, 10, 20; types 4 and 5 share 40 and both stay listed.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {2, 3, 1, 4, 5}},
        {{5, 5, 0, 0, 0}, {1, 2, 3, 4, 5}},
        {{5, 9, 0, 0, 5}, {5, 1, 2, 3, 4}},
    };
    // Take progress {5, 9, 0, 0, 5} with the default goal of 5: types 1, 2 and 5 are complete.
    // Their orders 30, 10 and 40 run downwards, giving 5, 1, 2; the open types 3 and 4 follow
    // upwards with orders 20 and 40. Progress 9 shows that passing the goal still counts as
    // complete.
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            // Index i is the place in the player's list. It stands for type i + 1 because the
            // quests were given in type order above.
            Quests().GetQuest(i)->SetProgress(c.progress[static_cast<size_t>(i)]);
        }
        // Refills the same list object, so the entries of the previous case have to go: the
        // expected vectors hold five types, not ten.
        list->FillList();
        std::vector<int> types;
        for (uint32_t i = 0; i < list->questTypes.count; ++i) {
            types.push_back(list->questTypes.elements[i]);
        }
        EXPECT_EQ(types, c.types);
    }
}

TEST_F(SpecialQuestListTest, StateAccountKindAndQuestKindDecideWhatGetsAnItem) {
    struct Case {
        const char* what;
        int32_t userKind;
        int32_t templateKind;
        uint32_t state;
        uint32_t questKind;
        bool listed;
    };
    // States 1 and 2 get a row, state 0 does not. Template kind 0 admits user kinds 1 and 2, yet
    // user kind 0 gets nothing from it, and user kind 4 gets nothing even from a template of its
    // own kind. The last three cases would be listed if it were not for their quest kind.
    const Case cases[] = {
        {"open, every kind", 2, 0, 1, 0, true}, {"open, own kind", 2, 2, 1, 0, true},
        {"received", 2, 0, 2, 0, true},         {"state 0", 2, 0, 0, 0, false},
        {"another kind", 2, 3, 1, 0, false},    {"user kind 0", 0, 0, 1, 0, false},
        {"user kind 4", 4, 4, 1, 0, false},     {"attainment 23", 1, 0, 1, 23, false},
        {"attainment 24", 1, 0, 1, 24, false},  {"package 47", 1, 0, 1, 47, false},
    };
    int16_t type = 1;
    for (const Case& c : cases) {
        AddSpecial({.type = type++, .id = 1, .accountKind = c.templateKind});
    }
    StartQuests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the player with just this case's quest, so the row count can be compared with 1
        // or 0.
        Quests().Reset();
        // The subtraction gives the case's index. It works because c is a reference into the
        // array; a copy would have an unrelated address. The first case yields 0 + 1 = 1, the type
        // assigned to its template above.
        const int16_t t = static_cast<int16_t>(&c - cases + 1);
        GiveQuest(t, 1, c.state, 0, 1, c.questKind);
        User().SetAccountKind(c.userKind);
        const NodeRef screen = OpenSpecialScreen();
        Game::UISPQuestScrollView* list = SpecialList(screen);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRowCount(), c.listed ? 1 : 0);
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(SpecialQuestListTest, LooksByStateWithTheClaimButtonOfAReceivableQuest) {
    AddSpecial({.type = 7, .id = 1, .category = 3, .sortOrder = 1, .rewardType = 2, .rewardValue = 40});
    AddSpecial({.type = 8, .id = 2, .category = 3, .sortOrder = 2, .rewardType = 2, .rewardValue = 50});
    AddSpecial({.type = 9, .id = 3, .category = 3, .sortOrder = 3, .rewardType = 2, .rewardValue = 60});
    AddSpecial({.type = 10, .id = 1, .category = 4, .sortOrder = 1});
    StartQuests();
    // The giving order differs from the row order: 9/3 takes index 0 in the player's list, 7/1
    // index 1, 8/2 index 2 and 10/1 index 3. The claim button's action text depends on it, so
    // reordering these calls changes that expectation.
    GiveQuest(9, 3, 1, 0);  // open, progress 0
    GiveQuest(7, 1, 1, 6);  // receivable (above the goal)
    GiveQuest(8, 2, 2, 5);  // received
    GiveQuest(10, 1, 1, 5); // a complete week quest marks its tab only
    M().SetQuestEventTab(0);
    const NodeRef screen = OpenSpecialScreen();
    Game::UISPQuestScrollView* list = SpecialList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    // Complete ones first in descending order: 8/2 (order 2), 7/1 (order 1), then the open 9/3.
    EXPECT_EQ(RowIds(*list), (std::vector<int>{2, 1, 3}));
    struct Look {
        bool open;
        std::string count;
        float gauge;
        bool buttonShown;
        bool disabled;
        std::string reward;
        int leader;
        std::string cut;
    };
    // One entry per row from the top: received, receivable, open. The gauge of 7/1 stops at 1.0
    // although its progress is 6 of 5, and progress 0 of 9/3 leaves the gauge at 0.001 instead of
    // 0.
    const Look looks[] = {
        {false, "5/5", 1.0f, false, false, "[c]x 50", 3, "complete_quest"},
        {false, "5/5", 1.0f, true, false, "[c]x 40", 31, "complete_quest"},
        {true, "0/5", 0.001f, false, true, "[q]x 60", 3, "default_quest"},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const Look& look = looks[r];
        EXPECT_EQ(Hidden(RowChild(*list, r, "num_quest_count")), !look.open);
        EXPECT_EQ(Hidden(RowChild(*list, r, "gauge_quest_achieve")), !look.open);
        EXPECT_EQ(Hidden(RowChild(*list, r, "quest_completed")), look.open);
        EXPECT_FLOAT_EQ(RowView<Game::UIBarGauge>(*list, r, "gauge_quest_achieve")->GetValue(), look.gauge);
        EXPECT_EQ(Hidden(RowChild(*list, r, "btn_item_get")), !look.buttonShown);
        // Disabled is checked apart from hidden because the two differ: the received quest's
        // button is hidden without the flag, while the open quest's button is hidden and flagged.
        EXPECT_EQ(Flag(RowChild(*list, r, "btn_item_get"), Game::UINode::kFlagDisabled), look.disabled);
        EXPECT_EQ(RowText(*list, r, "num_reward_count"), look.reward);
        EXPECT_EQ(RowView<Game::UIIcon>(*list, r, "leader_icon")->GetIcon(), look.leader);
        EXPECT_EQ(RowView<Game::UIView>(*list, r, "quest_box")->GetCutName(), look.cut);
        EXPECT_EQ(RowText(*list, r, "txt_clear"), "Day");
    }
    // A receivable quest counts the goal twice; its button names its index in the player's list (1).
    EXPECT_EQ(RowText(*list, 1, "num_quest_count"), "5/5");
    const NodeRef claim = RowChild(*list, 1, "btn_item_get");
    EXPECT_EQ(claim->GetActionName(), "Recieve a SP quest reward.");
    EXPECT_EQ(Utf8(claim->GetActionText()), "1");
    EXPECT_FALSE(Hidden(RowChild(*list, 1, "img_quest_reward")));
    EXPECT_FALSE(Hidden(RowChild(*list, 0, "img_quest_completed")));
    // The layout starts this button hidden, so finding it shown proves that filling the list
    // revealed it.
    EXPECT_FALSE(SceneHidden("btn_recieve_all"));
    // Just 7/1 counts: 8/2 is already received, 9/3 is short of its goal, and the complete 10/1
    // belongs to the week tab.
    EXPECT_EQ(list->receivableCount, 1);
    EXPECT_EQ(list->GetReceivableQuestType(0), 7);
    // New marks: complete one-day and week quests, whatever the tab shown.
    EXPECT_FALSE(SceneHidden("quest_new_1"));
    EXPECT_FALSE(SceneHidden("quest_new_2"));
    EXPECT_TRUE(SceneHidden("quest_new_3"));
}

TEST_F(SpecialQuestListTest, TheThumbShrinksWithTheItemsButNotBelowItsFloor) {
    for (int16_t i = 1; i <= 10; ++i) {
        AddSpecial({.type = i, .id = 1, .sortOrder = i});
    }
    StartQuests();
    const NodeRef screen = OpenSpecialScreen();
    Game::UISPQuestScrollView* list = SpecialList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->scrollThumbNode);
    // The list takes the thumb's full height from this stored rectangle, so it is fixed here
    // before the refills to make the expected heights independent of the layout.
    list->scrollThumbRect.height = 2.0f;
    struct Case {
        int quests;
        float height;
    };
    // The height is the full height divided by the item count: 2.0 / 2 = 1.0 and 2.0 / 5 = 0.4.
    // Ten items would give 0.2 but stay at 0.4, and an empty list keeps the full 2.0 without
    // dividing by zero. Going from 1.0 to 0.4 also shows that a refill does not start from the
    // previous height.
    const Case cases[] = {{0, 2.0f}, {2, 1.0f}, {5, 0.4f}, {10, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quests);
        Quests().Reset();
        for (int16_t i = 1; i <= c.quests; ++i) {
            GiveQuest(i, 1, 1, 0);
        }
        list->FillList();
        EXPECT_EQ(list->GetRowCount(), c.quests);
        EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height, c.height);
    }
}

TEST_F(SpecialQuestListTest, ANodeMissingOrOfAnotherClassSkipsOnlyItsBlock) {
    AddSpecial({.type = 1, .id = 1, .rewardType = 2, .rewardValue = 40});
    StartQuests();
    GiveQuest(1, 1, 1, 5);
    struct Case {
        const char* node;
        const char* type; // empty: the node is left out
        bool stateBlock;
        bool rewardBlock;
    };
    // The gauge and the quest box belong to the state block, the leader icon and the reward text
    // to the reward block. The claim button is needed by both, so its absence costs both.
    const Case cases[] = {
        {"gauge_quest_achieve", "ImageView", false, true},
        {"quest_box", "", false, true},
        {"leader_icon", "Textbox", true, false},
        {"num_reward_count", "", true, false},
        {"btn_item_get", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Built anew for each case, so the node damaged in one case is whole again in the next.
        LayoutWriter::Node row = SpecialRow();
        for (auto it = row.children.begin(); it != row.children.end(); ++it) {
            if (it->name == c.node) {
                if (*c.type == 0) {
                    row.children.erase(it);
                } else {
                    *it = LNode(c.node, c.type);
                }
                // Needed after the erase, which invalidates the iterator; going on to the next
                // increment would be undefined.
                break;
            }
        }
        const NodeRef screen = OpenSpecialScreen(row);
        Game::UISPQuestScrollView* list = SpecialList(screen);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 1) << "the item is added all the same";
        EXPECT_EQ(RowText(*list, 0, "txt_quest_name"), "Q1-1");
        // Comparing the equality with the flag checks both directions: a block that runs writes
        // its text, and a skipped block must not have written it.
        EXPECT_EQ(RowText(*list, 0, "num_quest_count") == "5/5", c.stateBlock);
        EXPECT_EQ(RowText(*list, 0, "num_reward_count") == "[c]x 40", c.rewardBlock);
        Game::Action::CloseUIFile(screen);
    }
}

} // namespace
} // namespace QuestListTests
