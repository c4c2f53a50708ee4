// The spending event list: opened by the event-info answer, its steps by amount and received flags, the
// receive button's request, and the answers and purchases that change it.
#include "Game/shop/UIRubyConsumeEventScrollView.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/shop/ShopGame.h"

#include <gtest/gtest.h>

namespace {

using namespace ShopTests;

// Feeds the spending event list with server answers and checks the steps it builds and the
// requests it sends. The "Show Ruby Consume Event." command sends request 3536, and the answer
// built by EventInfo opens the list. Later answers fill the open list again, a reward answer
// removes one step, and a purchase closes the list. Start writes the texts and layouts before it
// connects. TakeRequests empties the collected requests, so tests call it before an action to see
// just what that action sent.
class SpendingEventListTest : public ShopGame {
protected:
    void Start() {
        std::vector<std::pair<std::string, std::string>> texts = {{"rubyconsume_01_pre", "Spend:"},
                                                                  {"rubyconsume_01_post", ":gems"},
                                                                  {"rubyconsume_02_pre", "("},
                                                                  {"rubyconsume_02_post", ")"}};
        // The text names count from 1 while the steps count from 0, so step 2 shows "R3".
        for (int i = 1; i <= 7; ++i) {
            texts.push_back({"rubyconsume_reward" + std::to_string(i), "R" + std::to_string(i)});
        }
        WriteTexts("ux/ui_text.txt", texts);
        LayoutWriter::Node button = SNode("btn_recieve", "Button");
        // The layout gives the button its command only; the fill adds the step number as the
        // parameter. Tests send the same command through Run.
        button.actionName = "Recieve a RubyConsume reward.";
        WriteNodes(
            "ux/rubyconsume/item.vyu",
            SNode("step", "",
                  {button, SNode("txt_rubyconsume_01", "Textbox"), SNode("txt_rubyconsume_02", "Textbox"),
                   SNode("txt_rubyconsume_03", "Textbox"), SNode("ruby_con_complete", "ImageView"),
                   SNode("gauge_quest_achieve", "BarGauge"), SNode("num_quest_count", "Textbox"),
                   SNode("leader_icon", "ImageView"), SNode("reward_icon", "ImageView")}));
        LayoutWriter::Node list = SNode("steps", "RubyConsumeEvent ScrollView");
        list.rect[3] = 4;
        list.flags = Game::UINode::kFlagScrollY;
        list.include = "ux/rubyconsume/item.vyu";
        // The screen is written under the list class's own file name, because the event answer
        // opens that file and not one chosen by the test.
        WriteNodes(Game::UIRubyConsumeEventScrollView::kLayoutFile, SNode("rubyconsume_event", "", {list}));
        StartConnected();
    }
    void Run(const std::string& command, const Game::UINode::UIString& text = {}, const NodeRef& node = {}) {
        // Hands a command to the trigger handler directly, without a touch on the button. The node
        // is passed as a weak pointer and may be empty.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command, text);
    }
    // The event-info answer through the real parser.
    static void EventInfo(uint32_t amount, std::vector<int> received = {}) {
        // The amount is at offset 6, followed by one received byte per step from offset 10. Seven
        // steps end exactly at the size of 17, and step 2, for example, sets byte 12. Step numbers
        // must stay within 0 to 6 to fit the packet.
        PacketBuilder p(3537, 17);
        p.U32(6, amount);
        for (int step : received) {
            p.U8(10 + static_cast<size_t>(step), 1);
        }
        Dispatch(p);
    }
    Game::UIRubyConsumeEventScrollView* List() {
        // Looked up anew on each call, so the result is null whenever the screen is not open.
        const NodeRef root = OpenRoot("ui_rubyconsume_event.vyu");
        return root ? ViewAt<Game::UIRubyConsumeEventScrollView>(root, "steps") : nullptr;
    }
    std::vector<NodeRef> Steps() {
        // The result is empty both when the list is closed and when no steps are left; use List to
        // tell the two apart.
        std::vector<NodeRef> out;
        if (Game::UIRubyConsumeEventScrollView* list = List()) {
            for (int index = list->GetItems().head; index != 0; index = list->GetItems().Next(index)) {
                out.push_back(list->GetItems().Item(index));
            }
        }
        return out;
    }
    static float Gauge(const NodeRef& step) {
        auto* gauge = dynamic_cast<Game::UIBarGauge*>(Node(step, "gauge_quest_achieve")->GetView().Get());
        // -1 stands for a node without a gauge and cannot be mistaken for the fill values the
        // tests expect.
        return gauge != nullptr ? gauge->GetValue() : -1.0f;
    }
    static NodeRef Node(const NodeRef& root, const std::string& name) { return root->FindNode(name, false); }
    std::vector<uint16_t> Sent() {
        std::vector<uint16_t> ids;
        for (const Bytes& packet : TakeRequests()) {
            ids.push_back(Id(packet));
        }
        return ids;
    }
};

TEST_F(SpendingEventListTest, TheAnswerOpensTheListWithEveryStepInProgress) {
    Start();
    Run("Show Ruby Consume Event.");
    const std::vector<Bytes> asked = TakeRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Id(asked[0]), 3536);
    EventInfo(0);
    ASSERT_NE(List(), nullptr);
    const std::vector<NodeRef> steps = Steps();
    ASSERT_EQ(steps.size(), 7u);
    const std::vector<std::string> counts = {"0/240",   "0/980",   "0/2000", "0/5000",
                                             "0/10000", "0/20000", "0/45000"};
    for (size_t i = 0; i < steps.size(); ++i) {
        // An amount of 0 leaves a sliver of 0.001 in the gauge rather than an empty one.
        EXPECT_FLOAT_EQ(Gauge(steps[i]), 0.001f) << i;
        EXPECT_EQ(TextOf(Node(steps[i], "num_quest_count")), counts[i]);
        EXPECT_TRUE(Hidden(Node(steps[i], "ruby_con_complete"))) << i;
        EXPECT_EQ(CutOf(Node(steps[i], "leader_icon")), "bosang_" + std::to_string(i + 1));
    }
    // The first two texts wrap the step's threshold in their pre and post parts: "Spend:", 2000
    // and ":gems" are joined without spaces.
    EXPECT_EQ(TextOf(Node(steps[2], "txt_rubyconsume_01")), "Spend:2000:gems");
    EXPECT_EQ(TextOf(Node(steps[2], "txt_rubyconsume_02")), "(2000)");
    EXPECT_EQ(TextOf(Node(steps[2], "txt_rubyconsume_03")), "R3");
    // The parameter follows a line break and is the step counted from 0, unlike the reward texts
    // and cut names, which count from 1.
    EXPECT_EQ(Utf8(Node(steps[3], "btn_recieve")->GetActionText()), "\r\n3");
}

TEST_F(SpendingEventListTest, StepsByAmountAndReceivedFlags) {
    Start();
    Run("Show Ruby Consume Event.");
    // 980 is exactly the second threshold, so this also checks that a step is reached at its
    // amount and not just above it.
    EventInfo(980);
    std::vector<NodeRef> steps = Steps();
    ASSERT_EQ(steps.size(), 7u);
    for (size_t i : {0u, 1u}) {
        EXPECT_FALSE(Hidden(Node(steps[i], "ruby_con_complete"))) << i;
        EXPECT_TRUE(Hidden(Node(steps[i], "num_quest_count"))) << i;
        // A reached step shows "complete" in the leader icon, and its bosang picture is read from
        // the reward icon instead.
        EXPECT_EQ(CutOf(Node(steps[i], "leader_icon")), "complete");
        EXPECT_EQ(CutOf(Node(steps[i], "reward_icon")), "bosang_" + std::to_string(i + 1));
    }
    EXPECT_EQ(TextOf(Node(steps[2], "num_quest_count")), "980/2000");
    // 980 of 2000 is 0.49.
    EXPECT_FLOAT_EQ(Gauge(steps[2]), 0.49f);

    // Steps 0 and 2 are flagged as received and leave the list. Step 2 goes although 980 is below
    // its 2000, so the flag alone decides. The remaining steps keep their own numbers: the first
    // entry is now "R2", not "R1".
    EventInfo(980, {0, 2});
    // The steps are fetched again because the answer has filled the list anew.
    steps = Steps();
    std::vector<std::string> rewards;
    for (const NodeRef& step : steps) {
        rewards.push_back(TextOf(Node(step, "txt_rubyconsume_03")) + " " + CutOf(Node(step, "reward_icon")));
    }
    EXPECT_EQ(rewards, (std::vector<std::string>{"R2 bosang_2", "R4 bosang_4", "R5 bosang_5", "R6 bosang_6",
                                                 "R7 bosang_7"}));

    EventInfo(50000, {0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(Steps().empty());
}

TEST_F(SpendingEventListTest, TheReceiveButtonAsksOnlyForAReachedStep) {
    Start();
    Run("Show Ruby Consume Event.");
    // 5000 reaches step 3 exactly, while step 4 needs 10000. One request out of the two commands
    // is therefore expected.
    EventInfo(5000);
    // Discards the request sent by the show command, which would otherwise be counted below.
    TakeRequests();
    std::vector<NodeRef> steps = Steps();
    ASSERT_EQ(steps.size(), 7u);
    // The button's command gets the step as its parameter line.
    for (size_t i : {3u, 4u}) {
        EXPECT_EQ(Utf8(Node(steps[i], "btn_recieve")->GetActionText()), "\r\n" + std::to_string(i));
        Run("Recieve a RubyConsume reward.", Engine::StringToU32String(std::to_string(i)));
    }
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u) << "step 4 is not reached";
    EXPECT_EQ(Id(sent[0]), 3539);
    EXPECT_EQ(SizeOf(sent[0]), 7);
    // The step is the single byte after the first six, which makes the packet 7 bytes long.
    EXPECT_EQ(U8At(sent[0], 6), 3);
    // A step outside the seven has no threshold to wait for: the server is asked and judges it.
    for (const char* step : {"7", "-1"}) {
        Run("Recieve a RubyConsume reward.", Engine::StringToU32String(step));
    }
    const std::vector<Bytes> outsideSteps = TakeRequests();
    ASSERT_EQ(outsideSteps.size(), 2u);
    EXPECT_EQ(U8At(outsideSteps[0], 6), 7);
    // The step is sent as one byte, so -1 arrives as 0xFF.
    EXPECT_EQ(U8At(outsideSteps[1], 6), 0xFF);

    // The reward answer removes the step; one out of range changes nothing.
    PacketBuilder received(3540, 7);
    // Step 3 is removed, and 9 lies outside the seven steps and is ignored, so 7 - 1 = 6 entries
    // remain.
    received.U8(6, 3);
    Dispatch(received);
    PacketBuilder outside(3540, 7);
    outside.U8(6, 9);
    Dispatch(outside);
    EXPECT_EQ(Steps().size(), 6u);
}

TEST_F(SpendingEventListTest, SpendingClosesTheListAndAsksAgain) {
    // The purchase answer below names this item by its id, 50.
    AddCash({.id = 50, .tab = 3, .name = "potion"});
    Start();
    Run("Show Ruby Consume Event.");
    EventInfo(100);
    ASSERT_NE(List(), nullptr);
    TakeRequests();
    // The user holds ruby before the purchase answer arrives: 500 here, against the 400 that the
    // packet carries at offset 404.
    User().GetInventory()->SetRuby(500);
    PacketBuilder bought(2201, 517);
    bought.U32(6, 50).U32(404, 400).U64(485, 77);
    Dispatch(bought);
    EXPECT_EQ(List(), nullptr);
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_FALSE(sent.empty());
    // Just the last request is checked, so the purchase may send others before it.
    EXPECT_EQ(Id(sent.back()), 3536);
    // The new answer does not open it again.
    EventInfo(200);
    // Unlike the answer to the show command, this one follows a request the purchase made by
    // itself, so the closed list stays closed.
    EXPECT_EQ(List(), nullptr);
}

} // namespace
