// Choices a command remembers for a later button, on a started game: the command runs through the UI
// handler's entry, the button through its node-name trigger, and the requests are read at a kit peer on
// 127.0.0.1.
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace RememberedChoicesTests {

using TriggerTests::NodeRef;
using TriggerTests::ViewNode;

constexpr const char* kAttendanceEvent = "ux/attendance_event/ui_attendance_15_check_event.vyu";
constexpr const char* kHeroSelect = "ux/enchant/ui_herocontrol_select.vyu";

class RememberedChoicesTest : public TriggerTests::TriggersGame {
protected:
    // A quest template of the type and id with its reward kind and value.
    void AddQuest(int16_t type, int16_t id, int16_t rewardKind, uint32_t rewardValue) {
        m_master.Add(16).I16(90, type).I16(92, id).I16(104, rewardKind).U32(106, rewardValue);
    }
    void Command(const std::string& command, const std::string& text) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(text));
    }
    size_t OpenCount(const std::string& file) {
        const std::vector<std::string> open = OpenLayouts();
        return static_cast<size_t>(std::count(open.begin(), open.end(), file));
    }
    static int16_t I16At(const ShellTests::Bytes& packet, size_t offset) {
        return static_cast<int16_t>(packet[offset] | packet[offset + 1] << 8);
    }
    // The answer to a claim of an attendance mission of type 15 that moves the event on to mission `next`.
    static PacketBuilder AttendanceClaimAnswer(int16_t next) {
        PacketBuilder answer(2031, 179);
        answer.U16(167, 15).U16(169, static_cast<uint16_t>(next)).U32(171, 0).U32(175, 1);
        return answer;
    }
    // The quest reward claims (2030) sent since the last take: quest type, quest id and chosen hero each.
    void ExpectOneClaim(int16_t type, int16_t id, uint32_t hero) {
        std::vector<ShellTests::Bytes> claims;
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            if (Id(packet) == 2030) {
                claims.push_back(packet);
            }
        }
        ASSERT_EQ(claims.size(), 1u);
        ASSERT_GE(claims[0].size(), 15u);
        EXPECT_EQ(I16At(claims[0], 7), type);
        EXPECT_EQ(I16At(claims[0], 9), id);
        EXPECT_EQ(U32At(claims[0], 11), hero);
    }
    void ExpectNoClaim() {
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            EXPECT_NE(Id(packet), 2030);
        }
    }
};

// "Attendance Quest." remembers the quest type it shows; the quest close button reopens that type's event.
TEST_F(RememberedChoicesTest, TheAttendanceCloseButtonReopensTheTypeTheCommandShowed) {
    AddQuest(15, 1, 1, 0);
    AddQuest(16, 1, 1, 0);
    StartConnected();
    User().GetQuests()->AddQuest(15, 1, 1, 0, 0, 0);
    WriteViewTree(kAttendanceEvent, {.name = "attendance_event", .children = {{.name = "txt_main_title"}}});
    Command("Attendance Quest.", "15");
    ASSERT_EQ(OpenCount(kAttendanceEvent), 1u);
    EXPECT_TRUE(TriggerName("btn_attendance_quest_close"));
    EXPECT_EQ(OpenCount(kAttendanceEvent), 1u) << "closed and opened again for type 15";
    // A type the player has no quest of is not remembered; the close button still reopens type 15.
    Command("Attendance Quest.", "16");
    EXPECT_EQ(OpenCount(kAttendanceEvent), 1u);
    EXPECT_TRUE(TriggerName("btn_attendance_quest_close"));
    EXPECT_EQ(OpenCount(kAttendanceEvent), 1u);
}

// The attendance event marks the mission whose reward can be claimed; its reward button claims that one.
TEST_F(RememberedChoicesTest, TheAttendanceRewardButtonClaimsTheMissionTheEventShowsClaimable) {
    AddQuest(15, 1, 1, 0);
    AddQuest(15, 2, 1, 0);
    StartConnected();
    User().GetQuests()->AddQuest(15, 2, 1, 0, 0, 0);
    WriteViewTree(
        kAttendanceEvent,
        {.name = "attendance_event",
         .children = {{.name = "mission_1", .children = {{.name = "btn_get_reward", .type = "Button"}}},
                      {.name = "mission_2", .children = {{.name = "btn_get_reward", .type = "Button"}}}}});
    Command("Attendance Quest.", "15");
    ASSERT_EQ(OpenCount(kAttendanceEvent), 1u);
    TakeRequests();
    EXPECT_TRUE(TriggerName("btn_get_reward"));
    ExpectOneClaim(15, 2, 0);
}

// The clear of an attendance quest remembers the event it belongs to: the quest close button opens it.
TEST_F(RememberedChoicesTest, TheAttendanceCloseButtonOpensTheEventOfTheAttendanceQuestJustCleared) {
    // Quest 7/1, an attendance quest (category 1, attendance flag 1) of the event of quest type 15.
    m_master.Add(16).I16(4, 1).I16(90, 7).I16(92, 1).I16(96, 1).U32(100, 3).I16(104, 1).I16(364, 15);
    AddQuest(15, 1, 1, 0);
    StartConnected();
    User().GetQuests()->AddQuest(7, 1, 1, 0, 0, 0);
    User().GetQuests()->AddQuest(15, 1, 1, 0, 0, 0);
    WriteViewTree(kAttendanceEvent, {.name = "attendance_event", .children = {{.name = "txt_main_title"}}});
    EXPECT_TRUE(TriggerName("btn_attendance_quest_close"));
    EXPECT_EQ(OpenCount(kAttendanceEvent), 0u) << "no attendance quest shown yet";
    // The server reports the quest done; the clear popup shows it.
    ASSERT_TRUE(Deliver(PacketBuilder(100, 22).U32(6, 1).U16(10, 7).U16(12, 1).U32(14, 3).U32(18, 1)));
    ASSERT_EQ(M().GetQuestClearCount(), 1);
    Command("Event Check Quest.", "");
    ASSERT_EQ(M().GetQuestClearCount(), 0) << "the clear was shown";
    EXPECT_TRUE(TriggerName("btn_attendance_quest_close"));
    EXPECT_EQ(OpenCount(kAttendanceEvent), 1u);
}

// A reward claimed from the attendance event: closing the reward popup fills the event again in place, so
// the claimed mission shows done.
TEST_F(RememberedChoicesTest, ClosingTheRewardPopupOfAnAttendanceClaimShowsTheMissionDone) {
    AddQuest(15, 1, 1, 0);
    AddQuest(15, 2, 1, 0);
    StartConnected();
    User().GetQuests()->AddQuest(15, 1, 1, 0, 0, 0);
    const ViewNode mission1 = {
        .name = "mission_1",
        .children = {{.name = "img_ complete_blind"}, {.name = "btn_get_reward", .type = "Button"}}};
    const ViewNode mission2 = {.name = "mission_2", .children = {{.name = "img_ complete_blind"}}};
    WriteViewTree(kAttendanceEvent, {.name = "attendance_event", .children = {mission1, mission2}});
    NameTree(Game::GameManager::kRewardPopupUIId,
             {.name = "reward", .children = {{.name = "mail_popup_btn"}}});
    Command("Attendance Quest.", "15");
    const NodeRef event = OpenRoot(kAttendanceEvent);
    ASSERT_TRUE(event);
    const NodeRef cover = NodeOf(NodeOf(event, "mission_1"), "img_ complete_blind");
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->HasFlag(Game::UINode::kFlagHidden)) << "mission 1 can be claimed";
    TakeRequests();
    EXPECT_TRUE(TriggerName("btn_get_reward"));
    ExpectOneClaim(15, 1, 0);
    // The server pays 5 rubies and moves the event on to mission 2; the reward popup opens.
    ASSERT_TRUE(Deliver(AttendanceClaimAnswer(2).U32(22, 5).U32(34, 5)));
    ASSERT_EQ(TopId(), Game::GameManager::kRewardPopupUIId);
    EXPECT_TRUE(cover->HasFlag(Game::UINode::kFlagHidden)) << "the event is not filled again yet";
    EXPECT_TRUE(TriggerName("mail_popup_btn"));
    EXPECT_NE(TopId(), Game::GameManager::kRewardPopupUIId);
    EXPECT_FALSE(cover->HasFlag(Game::UINode::kFlagHidden)) << "mission 1 done";
}

// An attendance mission whose reward is a hero of the player's choice: the choice's claim marks the event for
// a refill, so closing the hero popup shows the mission done. A reward popup left with the back key takes the
// mark away: the next, unrelated mail popup's close leaves the event as it is.
TEST_F(RememberedChoicesTest, AHeroChoiceClaimRefillsTheAttendanceEventAndTheBackKeyForgetsTheRefill) {
    AddQuest(15, 1, 8, 77);
    AddQuest(15, 2, 1, 0);
    AddQuest(15, 3, 1, 0);
    AddHero({.id = 301, .name = "Knight", .grade = 3});
    StartConnected();
    // The event is a village screen: there the back key closes the top popup.
    Game::PlayModuleManager::GetInstance().ChangePlay(Game::VillagePlay::kType, false, false, true);
    User().GetQuests()->AddQuest(15, 1, 1, 0, 0, 0);
    ViewNode missions{.name = "attendance_event"};
    for (const char* mission : {"mission_1", "mission_2", "mission_3"}) {
        missions.children.push_back(
            {.name = mission,
             .children = {{.name = "img_ complete_blind"}, {.name = "btn_get_reward", .type = "Button"}}});
    }
    WriteViewTree(kAttendanceEvent, missions);
    WriteViewTree(kHeroSelect, {.name = "hero_select", .children = {{.name = "btn_select_hero"}}});
    NameTree(120, {.name = "confirm", .children = {{.name = "btn_select_hero_req"}}});
    NameTree(370, {.name = "hero", .children = {{.name = "hero_close_btn"}}});
    NameTree(Game::GameManager::kRewardPopupUIId,
             {.name = "reward", .children = {{.name = "mail_popup_btn"}}});
    Command("Attendance Quest.", "15");
    const NodeRef event = OpenRoot(kAttendanceEvent);
    ASSERT_TRUE(event);
    const NodeRef cover1 = NodeOf(NodeOf(event, "mission_1"), "img_ complete_blind");
    const NodeRef cover2 = NodeOf(NodeOf(event, "mission_2"), "img_ complete_blind");
    ASSERT_TRUE(cover1);
    ASSERT_TRUE(cover2);
    EXPECT_TRUE(cover1->HasFlag(Game::UINode::kFlagHidden)) << "mission 1 can be claimed";

    // The hero of the player's choice, confirmed.
    TakeRequests();
    EXPECT_TRUE(TriggerName("btn_get_reward"));
    const NodeRef select = OpenRoot(kHeroSelect);
    ASSERT_TRUE(select);
    M().SetSelectBoxChoice(301);
    EXPECT_TRUE(Trigger(NodeOf(select, "btn_select_hero")));
    EXPECT_TRUE(TriggerName("btn_select_hero_quest_reward"));
    ExpectOneClaim(15, 1, 301);
    // The server grants the hero and moves the event on to mission 2; the hero popup opens.
    ASSERT_TRUE(
        Deliver(AttendanceClaimAnswer(2).U8(83, 1).U64(84, 4102).U32(92, 301).U16(97, 3).U32(111, 1)));
    ASSERT_EQ(TopId(), 370u);
    EXPECT_TRUE(cover1->HasFlag(Game::UINode::kFlagHidden)) << "the event is not filled again yet";
    EXPECT_TRUE(TriggerName("hero_close_btn"));
    EXPECT_FALSE(cover1->HasFlag(Game::UINode::kFlagHidden)) << "mission 1 done";
    EXPECT_TRUE(cover2->HasFlag(Game::UINode::kFlagHidden)) << "mission 2 can be claimed";

    // Mission 2's rubies; the reward popup is left with the back key.
    TakeRequests();
    EXPECT_TRUE(TriggerName("btn_get_reward"));
    ExpectOneClaim(15, 2, 0);
    ASSERT_TRUE(Deliver(AttendanceClaimAnswer(3).U32(22, 5).U32(34, 5)));
    ASSERT_EQ(TopId(), Game::GameManager::kRewardPopupUIId);
    Send("BackButtonPressed");
    RunFrames(1);
    ASSERT_NE(TopId(), Game::GameManager::kRewardPopupUIId) << "the back key closed the reward popup";
    // A mail popup that has nothing to do with the event.
    Game::Action::OpenUIFileById(Game::GameManager::kRewardPopupUIId, false);
    EXPECT_TRUE(TriggerName("mail_popup_btn"));
    EXPECT_NE(TopId(), Game::GameManager::kRewardPopupUIId);
    EXPECT_TRUE(cover2->HasFlag(Game::UINode::kFlagHidden)) << "the event left as it was";
}

// A quest whose reward is a hero of the player's choice: the reward command remembers the quest, and the
// selection's confirmation claims that quest with the chosen hero.
TEST_F(RememberedChoicesTest, TheQuestHeroConfirmationClaimsTheQuestTheRewardCommandKept) {
    AddQuest(21, 4, 8, 77);
    AddHero({.id = 301, .name = "Knight", .grade = 3});
    StartConnected();
    User().GetQuests()->AddQuest(21, 4, 1, 0, 0, 0);
    WriteViewTree(kHeroSelect, {.name = "hero_select", .children = {{.name = "btn_select_hero"}}});
    Command("Recieve a SP quest reward.", "0");
    ASSERT_EQ(OpenCount(kHeroSelect), 1u);
    TakeRequests();
    M().SetSelectBoxChoice(301);
    EXPECT_TRUE(TriggerName("btn_select_hero_quest_req"));
    ExpectOneClaim(21, 4, 301);
}

// A receive-all run that never came to its end (started where no quest list was open) leaves no mark on a
// single claim: the attendance reward's answer shows its reward popup at once and asks for no other quest.
TEST_F(RememberedChoicesTest, ASingleClaimAfterAnUnfinishedReceiveAllShowsItsRewardAtOnce) {
    AddQuest(15, 1, 1, 0);
    AddQuest(15, 2, 1, 0);
    StartConnected();
    User().GetQuests()->AddQuest(15, 1, 1, 0, 0, 0);
    WriteViewTree(
        kAttendanceEvent,
        {.name = "attendance_event",
         .children = {{.name = "mission_1", .children = {{.name = "btn_get_reward", .type = "Button"}}}}});
    NameTree(Game::GameManager::kRewardPopupUIId,
             {.name = "reward", .children = {{.name = "mail_popup_btn"}}});
    Command("Recieve a quest reward all.", "");
    ASSERT_TRUE(M().IsReceiveAllActive()) << "no list to claim from: the run stays open";
    Command("Attendance Quest.", "15");
    ASSERT_EQ(OpenCount(kAttendanceEvent), 1u);
    TakeRequests();
    EXPECT_TRUE(TriggerName("btn_get_reward"));
    ExpectOneClaim(15, 1, 0);
    ASSERT_TRUE(Deliver(
        PacketBuilder(2031, 179).U32(22, 5).U32(34, 5).U16(167, 15).U16(169, 2).U32(171, 0).U32(175, 1)));
    EXPECT_EQ(TopId(), Game::GameManager::kRewardPopupUIId);
    ExpectNoClaim();
}

} // namespace RememberedChoicesTests
