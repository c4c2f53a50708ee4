// The reward a quest row shows: the count text and the reward icon of each reward kind, with the boxes,
// heroes and items of the master data, on real nodes and icon views of a started game.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/screens/QuestListGame.h"

namespace QuestListTests {
namespace {

// The quests share type 1 and differ by id, each pointing through rewardValue at the record its
// reward kind looks up. Quests 5 and 8 point at an item (5999) and a random box (78) that are not
// added, for the cases where the lookup fails.
class QuestRewardTest : public QuestListGame {
protected:
    void SetUp() override {
        QuestListGame::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the set-up would carry on with a game that did not start.
        if (HasFatalFailure()) {
            return;
        }
        AddQuest({.type = 1, .id = 1, .rewardType = 3, .rewardValue = 1500, .rewardIcon = 9});
        AddQuest({.type = 1, .id = 2, .rewardType = 5, .rewardValue = 77, .rewardIcon = 10});
        AddQuest({.type = 1, .id = 3, .rewardType = 6, .rewardValue = 1001});
        AddQuest({.type = 1, .id = 4, .rewardType = 7, .rewardValue = 5001});
        AddQuest({.type = 1, .id = 5, .rewardType = 7, .rewardValue = 5999});
        AddQuest({.type = 1, .id = 6, .rewardType = 8, .rewardValue = 31});
        AddQuest({.type = 1, .id = 7, .rewardType = 8, .rewardValue = 32});
        AddQuest({.type = 1, .id = 8, .rewardType = 5, .rewardValue = 78});
        // The key 77 is quest 2's rewardValue, and the text is the name its row shows. The two
        // records after it do the same for quests 6 and 7, with the box type in byte 4.
        m_master.Add(17).U32(4, 77).Text(12, "Chest");
        m_master.Add(23).U32(0, 31).U8(4, 2).Text(5, "Pick");
        m_master.Add(23).U32(0, 32).U8(4, 9).Text(5, "Odd");
        AddHero({.id = 1001, .name = "Arin", .grade = 3, .icon = 14});
        AddItem({.id = 5001, .name = "Blade", .grade = 2, .type = 1, .icon = 12});
        StartQuests();
    }

    static NodeRef IconNode() {
        NodeRef node;
        node.Create()->SetName("reward_icon");
        node->AttachView(Game::ViewFactory::GetInstance().CreateView("Icon"), "Icon");
        return node;
    }
    // Gives null when the node's view is not an icon. The result is a plain pointer that keeps
    // nothing alive, so callers hold the node in a local while they use it.
    static Game::UIIcon* IconOf(const NodeRef& node) {
        return dynamic_cast<Game::UIIcon*>(node->GetView().Get());
    }
};

TEST_F(QuestRewardTest, EachKindWritesItsTextAndIcon) {
    struct Case {
        const char* label;
        int16_t id;
        // The kind is passed apart from the template and need not match its rewardType: quest 1 is
        // of kind 3 but also serves kinds 1, 0 and 9. Kinds 1 and 3 both write the amount.
        short kind;
        std::string prefix;
        std::string text;
        std::string sheet;
        int rows;
        // Amounts and random boxes take the quest's rewardIcon (9 and 10), an item its own icon
        // (12), and a select box one chosen by its type: 5 for type 2, 3 for type 9. That last 3
        // equals the starting icon, so there only the changed sheet and text prove that the reward
        // was written.
        int icon;
    };
    // "old" on the sheet "init/" (2 x 2), icon 3: what an unchanged row shows.
    const Case cases[] = {
        {"amount", 1, 3, "", "x 1500", "ux/ux_icon_quest_reward_", 4, 9},
        {"amount with prefix", 1, 1, "[c]", "[c]x 1500", "ux/ux_icon_quest_reward_", 4, 9},
        {"random box", 2, 5, "[q]", "[q]Chest", "ux/ux_icon_quest_reward_", 4, 10},
        {"item", 4, 7, "", "Blade", "ux/ux_icon_item_", 8, 12},
        {"unknown item", 5, 7, "", "old", "init/", 2, 3},
        {"unknown random box", 8, 5, "", "old", "init/", 2, 3},
        {"select box of type 2", 6, 8, "", "Pick", "ux/ux_icon_quest_reward_", 4, 5},
        {"select box of type 9", 7, 8, "", "Odd", "ux/ux_icon_quest_reward_", 4, 3},
        {"kind 0", 1, 0, "", "old", "init/", 2, 3},
        {"kind 9", 1, 9, "", "old", "init/", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(1, c.id);
        ASSERT_NE(quest, nullptr);
        const NodeRef count = Loose("num_reward_count", "old");
        count->SetText(U32("old"));
        const NodeRef iconNode = IconNode();
        Game::UIIcon* icon = IconOf(iconNode);
        ASSERT_NE(icon, nullptr);
        // A known starting sheet and icon let the failed lookups and unknown kinds be told from a
        // written reward: those must leave the text, sheet and icon as they are here.
        icon->SetIconSheet("init/", 2, 2);
        icon->SetIcon(3);
        Game::UIQuestScrollView::SetQuestReward(c.kind, quest, c.prefix, count,
                                                Engine::PointerTo<Game::UIIcon>(icon));
        EXPECT_EQ(TextOf(count), c.text);
        EXPECT_EQ(icon->GetSheetPrefix(), c.sheet);
        EXPECT_EQ(icon->GetSheetRows(), c.rows);
        // The sheets are square, 4 x 4 for quest rewards and 8 x 8 for items, so one expected
        // number serves both checks.
        EXPECT_EQ(icon->GetSheetColumns(), c.rows);
        EXPECT_EQ(icon->GetIcon(), c.icon);
    }
}

TEST_F(QuestRewardTest, AHeroRewardShowsTheHerosNormalIcon) {
    const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(1, 3);
    ASSERT_NE(quest, nullptr);
    const NodeRef count = Loose("num_reward_count");
    const NodeRef iconNode = IconNode();
    Game::UIQuestScrollView::SetQuestReward(6, quest, "[c]", count,
                                            Engine::PointerTo<Game::UIIcon>(IconOf(iconNode)));
    EXPECT_EQ(TextOf(count), "[c]Arin");
    const NodeRef expectedNode = IconNode();
    // The expected icon is made by setting hero 1001, quest 3's rewardValue, directly on a second
    // icon. Comparing the two keeps the test free of the sheet layout used for heroes.
    IconOf(expectedNode)->SetHeroIcon(GPMDBManager::GetInstance().FindHeroTemplate(1001), false);
    EXPECT_EQ(IconOf(iconNode)->GetSheetPrefix(), IconOf(expectedNode)->GetSheetPrefix());
    EXPECT_EQ(IconOf(iconNode)->GetIcon(), IconOf(expectedNode)->GetIcon());
    EXPECT_EQ(IconOf(iconNode)->GetSheetFile(), IconOf(expectedNode)->GetSheetFile());
}

TEST_F(QuestRewardTest, MissingNodesOrTemplateChangeNothing) {
    const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(1, 1);
    const NodeRef count = Loose("num_reward_count");
    count->SetText(U32("old"));
    const NodeRef iconNode = IconNode();
    Engine::PointerTo<Game::UIIcon> icon(IconOf(iconNode));
    icon->SetIcon(3);
    // The three calls leave out the count node, the icon and the template in turn. Kind 3 would
    // write "x 1500" and icon 9, so a half-done update would show: the first call could still
    // change the icon, the second the text.
    Game::UIQuestScrollView::SetQuestReward(3, quest, "", NodeRef(), icon);
    Game::UIQuestScrollView::SetQuestReward(3, quest, "", count, Engine::PointerTo<Game::UIIcon>());
    Game::UIQuestScrollView::SetQuestReward(3, nullptr, "", count, icon);
    // One check after all three calls is enough, as nothing in between puts the old text or icon
    // back.
    EXPECT_EQ(TextOf(count), "old");
    EXPECT_EQ(icon->GetIcon(), 3);
}

} // namespace
} // namespace QuestListTests
