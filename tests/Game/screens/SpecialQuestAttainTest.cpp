// The attainment panel of the event quest list on a started game: percentage, gauge, claim button and
// check marks from the tab's received rewards against the attainment quest's goal, the week and month
// tabs, a tab without an attainment quest, and the two claims end to end: a touch on a receivable quest's
// button and on the panel's claim button each send the reward request 2030 to the kit server.
#include "Game/manager/GameEntries.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/screens/SpecialQuestListGame.h"

#include <array>
#include <vector>

namespace QuestListTests {
namespace {

using TriggersII::Bytes;
using TriggersII::U;
using TriggersII::Utf8;

constexpr int16_t kAttainType = 50;
constexpr int16_t kAttainZeroGoalType = 51;

// A play on the game manager's own scene that leaves every touch to the UI.
class SpecialQuestScreenPlay : public Game::BaseGamePlay {
public:
    SpecialQuestScreenPlay() : BaseGamePlay(1) {}
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

class SpecialQuestAttainTest : public SpecialQuestListGame {
protected:
    // Six one-day quests and four week quests to receive, and the attainment quests of both tabs.
    void StartAttain() {
        for (int16_t t = 1; t <= 6; ++t) {
            AddSpecial({.type = t, .id = 1, .category = 3, .sortOrder = t});
        }
        for (int16_t t = 11; t <= 14; ++t) {
            AddSpecial({.type = t, .id = 1, .category = 4, .sortOrder = t});
        }
        AddSpecial({.type = kAttainType, .id = 2, .category = 3, .goal = 5, .rewardValue = 70});
        AddSpecial({.type = kAttainZeroGoalType, .id = 2, .category = 3, .goal = 0});
        AddSpecial({.type = 60, .id = 2, .category = 4, .goal = 4, .rewardValue = 80});
        AddSpecial({.type = 70, .id = 2, .category = 5, .goal = 4, .rewardValue = 90});
        StartQuests();
    }
    // `received` one-day quests received, then the attainment quest (at that index in the player's list).
    void GiveDay(int received, int16_t attainType, uint32_t attainState) {
        Quests().Reset();
        for (int16_t t = 1; t <= received; ++t) {
            GiveQuest(t, 1, 2, 5);
        }
        GiveQuest(attainType, 2, attainState, 0, 1, 23);
    }
    void MarkCuts(const char* prefix, const char* cut) {
        for (int k = 1; k <= 5; ++k) {
            const NodeRef mark = M().FindUINode(prefix + std::to_string(k));
            ASSERT_TRUE(mark);
            mark->GetView()->SetCutName(cut);
        }
    }
    std::vector<std::string> Marks(const char* prefix) {
        std::vector<std::string> cuts;
        for (int k = 1; k <= 5; ++k) {
            cuts.push_back(CutOf(prefix + std::to_string(k)));
        }
        return cuts;
    }
    float ButtonShade() {
        const NodeRef button = M().FindUINode("btn_recieve_attain");
        return button ? button->GetView()->GetColor()[0] : -1.0f;
    }
    float AttainGauge() {
        const NodeRef node = M().FindUINode("attain_gauge");
        auto* gauge = node ? dynamic_cast<Game::UIBarGauge*>(node->GetView().Get()) : nullptr;
        return gauge != nullptr ? gauge->GetValue() : -1.0f;
    }

    void UseScreenPlay() {
        Engine::PointerTo<SpecialQuestScreenPlay> play;
        play.Create()->UseScene(M().GetScene());
        Game::PlayModuleManager::GetInstance().SetPlay(1, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    }
    // A press and release at the centre of the node, in the pixels of the 1136 x 640 surface.
    static void TouchNode(const NodeRef& node) {
        const Game::UIRect rect = node->GetScreenRect(nullptr, true);
        const float uiX = rect.x + rect.width / 2;
        const float uiY = rect.y - rect.height / 2;
        const float width = 6.25f * 1136.0f / 640.0f;
        for (bool began : {true, false}) {
            Game::TouchInput touch;
            touch.began = began ? 1 : 0;
            touch.ended = began ? 0 : 1;
            touch.hasPosition = began ? 1 : 0;
            touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
            touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
            GameTouch(&touch);
        }
    }
};

TEST_F(SpecialQuestAttainTest, TheOneDayPanelMeasuresTheReceivedRewardsAgainstTheGoal) {
    StartAttain();
    M().SetQuestEventTab(0);
    struct Case {
        const char* what;
        int received;
        int16_t attainType;
        uint32_t attainState;
        std::string percent;
        float gauge;
        bool claimable;
        std::array<const char*, 5> marks;
    };
    const char* on = "btn_check_on";
    const char* off = "btn_check_off";
    const char* kept = "kept";
    const Case cases[] = {
        {"3 of 5", 3, kAttainType, 1, "60%", 0.6f, false, {on, on, on, kept, off}},
        {"5 of 5", 5, kAttainType, 1, "100%", 1.0f, true, {on, on, on, on, on}},
        {"claimed", 3, kAttainType, 2, "100%", 1.0f, false, {on, on, on, on, on}},
        {"6 of 5", 6, kAttainType, 1, "120%", 1.2f, true, {on, on, on, on, on}},
        {"0 of 5", 0, kAttainType, 1, "0%", 0.0f, false, {kept, off, off, off, off}},
        {"goal 0", 0, kAttainZeroGoalType, 1, "0%", 0.0f, true, {kept, off, off, off, off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveDay(c.received, c.attainType, c.attainState);
        const NodeRef screen = OpenSpecialScreen();
        Game::UISPQuestScrollView* list = SpecialList(screen);
        ASSERT_NE(list, nullptr);
        M().GetButtonChainFields().attainQuestIndex = -7;
        MarkCuts("quest_day_", kept);
        list->FillList();
        EXPECT_EQ(list->GetRowCount(), c.received) << "the attainment quest gets no item";
        EXPECT_EQ(SceneText("attain_gauge_txt"), c.percent);
        EXPECT_FLOAT_EQ(AttainGauge(), c.gauge);
        EXPECT_FLOAT_EQ(ButtonShade(), c.claimable ? 1.0f : 0.4f);
        EXPECT_FALSE(Hidden(M().FindUINode("btn_recieve_attain")));
        EXPECT_EQ(Flag(M().FindUINode("btn_recieve_attain"), Game::UINode::kFlagDisabled), !c.claimable);
        EXPECT_EQ(M().GetButtonChainFields().attainQuestIndex, c.claimable ? c.received : -7);
        EXPECT_EQ(Marks("quest_day_"), std::vector<std::string>(c.marks.begin(), c.marks.end()));
        EXPECT_FALSE(Hidden(M().FindUINode("quest_group_day")));
        EXPECT_TRUE(Hidden(M().FindUINode("quest_group_week")));
        EXPECT_FALSE(Hidden(M().FindUINode("day_quest_txt")));
        EXPECT_TRUE(Hidden(M().FindUINode("week_quest_txt")));
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(SpecialQuestAttainTest, WeekMonthAndATabWithoutAttainmentQuest) {
    StartAttain();
    // Week: two received week quests of goal 4; a received one-day quest does not count here.
    GiveQuest(11, 1, 2, 5);
    GiveQuest(12, 1, 2, 5);
    GiveQuest(1, 1, 2, 5);
    GiveQuest(60, 2, 1, 0, 1, 24);
    GiveQuest(70, 2, 1, 0, 1, 23);
    M().SetQuestEventTab(1);
    NodeRef screen = OpenSpecialScreen();
    ASSERT_NE(SpecialList(screen), nullptr);
    EXPECT_EQ(SceneText("attain_gauge_txt"), "50%");
    EXPECT_FALSE(Hidden(M().FindUINode("quest_group_week")));
    EXPECT_TRUE(Hidden(M().FindUINode("quest_group_day")));
    EXPECT_FALSE(Hidden(M().FindUINode("week_quest_txt")));
    EXPECT_TRUE(Hidden(M().FindUINode("day_quest_txt")));
    EXPECT_EQ(SceneText("num_reward_count_link"), "x 80");
    Game::Action::CloseUIFile(screen);

    // Month: the reward only, every panel node hidden.
    M().SetQuestEventTab(2);
    screen = OpenSpecialScreen();
    ASSERT_NE(SpecialList(screen), nullptr);
    EXPECT_EQ(SceneText("num_reward_count_link"), "x 90");
    for (const char* name :
         {"quest_group_day", "quest_group_week", "img_not_month", "day_quest_txt", "week_quest_txt"}) {
        EXPECT_TRUE(Hidden(M().FindUINode(name))) << name;
    }
    Game::Action::CloseUIFile(screen);

    // One-day tab without an attainment quest: the panel keeps what it shows and no claim is armed.
    M().SetQuestEventTab(0);
    M().GetButtonChainFields().attainQuestIndex = -7;
    screen = OpenSpecialScreen();
    Game::UISPQuestScrollView* list = SpecialList(screen);
    ASSERT_NE(list, nullptr);
    M().FindUINode("attain_gauge_txt")->SetText(U("before"));
    list->FillList();
    EXPECT_EQ(list->GetRowCount(), 1);
    EXPECT_EQ(SceneText("attain_gauge_txt"), "before");
    EXPECT_EQ(SceneText("num_reward_count_link"), "");
    EXPECT_EQ(M().GetButtonChainFields().attainQuestIndex, -7);
}

TEST_F(SpecialQuestAttainTest, TouchesOnTheClaimButtonsSendTheRewardRequest) {
    StartAttain();
    UseScreenPlay();
    // One-day quest 6/1 is receivable at index 1 (and listed first); five received ones fill the
    // attainment goal.
    GiveQuest(kAttainType, 2, 1, 0, 1, 23);
    GiveQuest(6, 1, 1, 5);
    for (int16_t t : {1, 2, 3, 4, 5}) {
        GiveQuest(t, 1, 2, 5);
    }
    M().SetQuestEventTab(0);
    const NodeRef screen = OpenSpecialScreen();
    Game::UISPQuestScrollView* list = SpecialList(screen);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 6);
    const int row = [&] {
        for (int r = 0; r < list->GetRowCount(); ++r) {
            if (!Hidden(RowChild(*list, r, "btn_item_get"))) {
                return r;
            }
        }
        return -1;
    }();
    ASSERT_GE(row, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list->questTypes.elements[row], 6);
    const NodeRef claim = RowChild(*list, row, "btn_item_get");
    EXPECT_EQ(Utf8(claim->GetActionText()), "1");
    const NodeRef attain = M().FindUINode("btn_recieve_attain");
    ASSERT_FALSE(Flag(attain, Game::UINode::kFlagDisabled));

    struct Case {
        const char* what;
        NodeRef button;
        int16_t type;
        int16_t id;
    };
    const Case cases[] = {{"quest item", claim, 6, 1}, {"attainment", attain, kAttainType, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TakeRequests();
        PassSeconds(10);
        GameFrame(1.0 / 30);
        TouchNode(c.button);
        GameFrame(1.0 / 30);
        const Bytes sent = SentOne();
        EXPECT_EQ(I16At(sent, 2), 2030);
        EXPECT_EQ(I16At(sent, 7), c.type);
        EXPECT_EQ(I16At(sent, 9), c.id);
    }
}

} // namespace
} // namespace QuestListTests
