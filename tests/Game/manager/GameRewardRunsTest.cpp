// Mail and quest rewards: the counters, the popup, the mail page request, and the receive-all runs against
// a kit server on 127.0.0.1 that reads back each request, with every answer step driven by the test.
#include "Game/data/records/GPMailBox.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ViewPopupsGame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using ViewPopupsTests::TypedNode;

// The tests take the server's part: they read a request from the peer, change the mail box or
// quest list as an answer would, and then trigger the next step by hand.
class GameRewardRunsTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    // The fields are 16 bits wide and signed, like the two values read back from the quest reward
    // request.
    struct QuestKeys {
        int16_t questType;
        int16_t questId;
    };
    // The receivable entries as a fill of the quest list leaves them.
    static void SetReceivable(Game::UIQuestScrollView& quests, const std::vector<QuestKeys>& entries) {
        // New arrays replace the old ones so that nothing is left from an earlier fill. The two
        // arrays run in parallel, one type and one id for each entry, and receivableCount must
        // match their length.
        quests.receivableQuestTypes = Engine::ArrayOf<int>();
        quests.receivableQuestIds = Engine::ArrayOf<int>();
        for (const QuestKeys& keys : entries) {
            quests.receivableQuestTypes.PushBack(keys.questType);
            quests.receivableQuestIds.PushBack(keys.questId);
        }
        quests.receivableCount = static_cast<int32_t>(entries.size());
    }

    void SetUp() override {
        ViewPopupsGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TypedNode popup{"rewards", "", {}};
        for (int i = 0; i < 5; ++i) {
            // There is one entry for each of the five kinds that can be counted. The inner names
            // are the same in all five, so a lookup has to start at the entry node and not at the
            // popup's root.
            popup.children.push_back({"img_mail_receive_" + std::to_string(i),
                                      "",
                                      {{"mail_receive_0", "ImageView", {}}, {"txt_mail_receive_0", "", {}}},
                                      true});
        }
        WriteTyped("ui/rewards.vyu", popup);
        WriteTyped(
            "ui/posts.vyu",
            {"posts_screen", "", {{"posts", "Post ScrollView", {}}, {"btn_receive_all", "Button", {}}}});
        WriteTyped("ui/quests.vyu", {"quests", "Quest ScrollView", {}});
        // Gold has its own pair of words around the amount, "x" and "pcs", while gem and fame use
        // "n" and "ea". There is no row for fame, and the quest run expects that bare word in its
        // line.
        WriteTexts("ux/ui_text.txt", {{"!button1_no", "[1]"},
                                      {"gold", "Gold"},
                                      {"gem", "Gem"},
                                      {"topaz", "Topaz"},
                                      {"present_reward_gold_front", "x"},
                                      {"present_reward_gold", "pcs"},
                                      {"present_reward_text_front", "n"},
                                      {"present_reward_text", "ea"}});
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
    GPMailBox& Box() { return *User().GetMailBox(); }
    // Only the id and the reward vary. A reward of 0 makes a mail that the receive-all run has to
    // pass over.
    void AddMail(uint64_t id, int32_t reward) {
        GPUserName sender;
        Box().AddMail(id, &sender, 0, 0, 0, 0, reward, 0, 0, 0, 0, 0, 0);
    }

    // The popup's entry i: its icon cut, its text and whether it is shown.
    struct Entry {
        std::string cut;
        std::string text;
        bool shown;
    };
    // The popup must be open and i must be 0 to 4, because the nodes are used without a check. The
    // text is searched below the entry node, since each entry has a child of the same name.
    Entry PopupEntry(int i) {
        Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/rewards.vyu");
        Engine::PointerTo<Game::UINode> node = popup->FindNode("img_mail_receive_" + std::to_string(i), true);
        Engine::PointerTo<Game::UINode> icon = node->FindNode("mail_receive_0", true);
        return {icon->GetView()->GetCutName(), NodeText(node, "txt_mail_receive_0"),
                !node->HasFlag(Game::UINode::kFlagHidden)};
    }
    // The low half comes first on the wire, and the high half is widened before the shift so that
    // its bits are not lost.
    static uint64_t U64At(const ShellTests::Bytes& p, size_t at) {
        return U32At(p, at) | static_cast<uint64_t>(U32At(p, at + 4)) << 32;
    }
    // Joins two bytes, low one first, and the cast brings back the sign: 0x36 and 0xFF give
    // 0xFF36, which reads as -202.
    static int16_t I16At(const ShellTests::Bytes& p, size_t at) {
        return static_cast<int16_t>(p[at] | p[at + 1] << 8);
    }
};

// A reward is listed only if it has been both added and marked. Kind numbers and icon numbers are
// unrelated: kind 2 is gold with reward_1, and kind 10 is topaz with reward_12.
TEST_F(GameRewardRunsTest, CountersKeepFiveKindsAndThePopupListsTheFlaggedOnesInOrder) {
    StartWithData();
    M().ClearPendingRewards();
    // A kind outside the five counts nowhere: the popup below lists only gold and topaz, at their own sums.
    M().AddPendingReward(5, 100);
    M().MarkPendingReward(5, 1);
    M().AddPendingReward(10, 5);
    // The second argument does not switch the mark off: topaz is marked with 0 here and is still
    // listed below.
    M().MarkPendingReward(10, 0);
    M().AddPendingReward(2, 30);
    M().MarkPendingReward(2, 1);
    M().AddPendingReward(3, 9); // collected but not flagged: not listed
    M().ShowMailReceivedRewards();
    ASSERT_EQ(CountOpen("ui/rewards.vyu"), 1);
    // Gold takes the first entry although topaz was added before it, so the order comes from the
    // popup and not from the calls.
    const Entry gold = PopupEntry(0);
    EXPECT_EQ(gold.cut, "reward_1");
    EXPECT_EQ(gold.text, "[1]Gold x30pcs");
    EXPECT_TRUE(gold.shown);
    const Entry topaz = PopupEntry(1);
    EXPECT_EQ(topaz.cut, "reward_12");
    EXPECT_EQ(topaz.text, "[1]Topaz 5ea");
    EXPECT_TRUE(topaz.shown);
    EXPECT_FALSE(PopupEntry(2).shown);
    // The popup leaves the counters for the next clear.
    Game::Action::CloseTopUIFile();
    ASSERT_EQ(CountOpen("ui/rewards.vyu"), 0);
    // Opening the popup again must give the same amounts, neither cleared nor doubled to 60 and
    // 10.
    M().ShowMailReceivedRewards();
    EXPECT_EQ(PopupEntry(0).text, "[1]Gold x30pcs");
    EXPECT_EQ(PopupEntry(1).text, "[1]Topaz 5ea");
    Game::Action::CloseTopUIFile();
    M().ClearPendingRewards();
    M().ShowMailReceivedRewards();
    // With nothing marked the popup still opens; it just has no entry to show.
    ASSERT_EQ(CountOpen("ui/rewards.vyu"), 1);
    EXPECT_FALSE(PopupEntry(0).shown) << "a clear drops every mark";
}

// A quest reward and a received mail each list only their first currency gain, at its own amount.
TEST_F(GameRewardRunsTest, ARewardAnswerListsItsFirstGainOnly) {
    StartWithData();
    PacketBuilder quest(2031, 179);
    // The answer carries several amounts, and the expected line shows that the 100 at offset 22 is
    // the gem gain to list. Neither the 5000 after it nor the larger numbers further on may reach
    // the popup.
    quest.U32(22, 100).U32(26, 5000).U32(34, 900).U64(38, 77000);
    quest.U16(167, 1).U16(169, 1).U32(171, 10);
    PacketBuilder mail(2511, 197);
    // Laid out differently from the quest answer: the gem gain of 30 is at 14 and the gold of 500
    // follows at 18.
    mail.U64(6, 999).U32(14, 30).U32(18, 500).U32(38, 130).U64(42, 1500);
    struct Case {
        const char* what;
        const PacketBuilder& answer;
        const char* text;
    };
    for (const Case& c : {Case{"quest", quest, "[1]Gem n100ea"}, Case{"mail", mail, "[1]Gem n30ea"}}) {
        SCOPED_TRACE(c.what);
        // The popup does not empty the counters, so without this the quest's 100 gems would still
        // be held when the mail answer arrives.
        M().ClearPendingRewards();
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(
            c.answer.Data(), static_cast<int>(c.answer.Size()), GCPacketSource::GameServer));
        M().ProcessReceivedPackets();
        ASSERT_EQ(CountOpen("ui/rewards.vyu"), 1);
        EXPECT_EQ(PopupEntry(0).cut, "reward_2");
        EXPECT_EQ(PopupEntry(0).text, c.text);
        EXPECT_FALSE(PopupEntry(1).shown) << "the gold after it is not summed";
        Game::Action::CloseTopUIFile();
    }
}

// Pages count from 1 but the request counts from 0, so the index is always pageAfter minus 1.
struct MailPageCase {
    uint32_t total;
    int32_t pageBefore;
    int32_t pageAfter;
    uint32_t index;
};

TEST_F(GameRewardRunsTest, TheMailPageRequestFollowsTheServersTotal) {
    StartWithData();
    ConnectToPeer();
    TakeRequests();
    M().SetMailTab(2);
    // A page beyond the last one is pulled back: with 151 mails page 4 becomes 3. The last page
    // moves up at 102 mails, not at 101, which is why those two rows start on the same page and
    // end on different ones. An empty box still gives page 1 with index 0.
    const std::vector<MailPageCase> cases = {
        {51, 4, 1, 0}, {0, 2, 1, 0}, {101, 3, 2, 1}, {102, 3, 3, 2}, {151, 4, 3, 2}};
    for (const MailPageCase& c : cases) {
        SCOPED_TRACE(c.total);
        Box().SetTotalMailCount(c.total);
        M().SetMailPage(c.pageBefore);
        M().RefreshMailPage();
        EXPECT_EQ(M().GetMailPage(), c.pageAfter);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        // A request goes out on each refresh, also when the page did not have to change, as in the
        // row with 102 mails.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 2500);
        ASSERT_EQ(sent[0].size(), 14u);
        // The tab set before the loop is at 6 and the page index at 10, which fills the 14 bytes.
        EXPECT_EQ(U32At(sent[0], 6), 2u);
        EXPECT_EQ(U32At(sent[0], 10), c.index);
    }
}

TEST_F(GameRewardRunsTest, TheQuestListRequestIsTheBareHeader) {
    StartWithData();
    ConnectToPeer();
    TakeRequests();
    M().RequestQuestList();
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 2050);
    // Six bytes are the whole header, which is why the fields of the other requests in these tests
    // start at offset 6.
    EXPECT_EQ(sent[0].size(), 6u);
}

// The run is a chain with one request open at a time: each answer changes the box and the
// counters, then asks for the next mail. The popup comes only after the last answer.
TEST_F(GameRewardRunsTest, AMailRunReceivesOneMailPerAnswerAndEndsWithOnePopup) {
    StartWithData();
    ConnectToPeer();
    TakeRequests();
    Game::Action::OpenUIFile("ui/posts.vyu", false);
    Engine::PointerTo<Game::UINode> button = M().FindUINode("btn_receive_all");
    AddMail(500, 0); // no reward: skipped
    AddMail(501, 10);
    AddMail(502, 20);
    AddMail(503, 5);
    Box().SetTotalMailCount(4);
    // What each mail brings, as its answer reports it.
    const std::map<uint64_t, std::pair<int, int>> rewards = {{501, {2, 10}}, {502, {2, 20}}, {503, {1, 5}}};

    // The run's start, as the receive-all command does it.
    M().ClearPendingRewards();
    // The button is disabled and the run marked active before the first request goes out, so both
    // already hold when an answer comes in.
    M().SetPostReceiveAllEnabled(false);
    EXPECT_TRUE(button->HasFlag(Game::UINode::kFlagDisabled));
    M().SetReceiveAllActive(true);
    M().RequestNextMailReward();
    std::vector<uint64_t> received;
    while (true) {
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(Id(sent[0]), 2510);
        ASSERT_EQ(sent[0].size(), 22u);
        const uint64_t id = U64At(sent[0], 6);
        EXPECT_EQ(U32At(sent[0], 14), 0u);
        received.push_back(id);
        // The answer: the mail leaves the box, its first kind is added and marked.
        ASSERT_TRUE(rewards.count(id)) << id;
        // The mail has to be gone before the next request, which searches the box for a mail with
        // a reward and would otherwise find this one again.
        Box().RemoveMail(id);
        Box().SetTotalMailCount(Box().GetTotalMailCount() - 1);
        M().AddPendingReward(rewards.at(id).first, rewards.at(id).second);
        M().MarkPendingReward(rewards.at(id).first, 1);
        // Goes through the whole box rather than testing for an empty one, because mail 500 stays
        // in it. After 503 is removed only that one is left, without a reward, and the loop ends.
        bool left = false;
        for (int i = 0; i < Box().GetMailCount(); ++i) {
            left = left || Box().GetMail(i)->HasReward();
        }
        if (!left) {
            break;
        }
        M().RequestNextMailReward();
    }
    M().SetPostReceiveAllEnabled(true);
    M().SetReceiveAllActive(false);
    M().ShowMailReceivedRewards();
    EXPECT_EQ(received, (std::vector<uint64_t>{501, 502, 503}));
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_EQ(CountOpen("ui/rewards.vyu"), 1);
    // Gem is listed first even though its mail was received last. The gold of the two other mails
    // is added up: 10 and 20 give 30.
    EXPECT_EQ(PopupEntry(0).text, "[1]Gem n5ea");
    EXPECT_EQ(PopupEntry(1).text, "[1]Gold x30pcs");
    EXPECT_FALSE(PopupEntry(2).shown);
    // The popup asks for the page on screen again.
    const std::vector<ShellTests::Bytes> after = TakeRequests();
    // Exactly one request, the one for a mail page, follows the popup, so the list behind it can
    // be refilled.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(Id(after[0]), 2500);
    // Nothing with a reward is left: no request.
    M().RequestNextMailReward();
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(GameRewardRunsTest, AQuestRunAsksForEachReceivableEntryThenShowsThePopup) {
    StartWithData();
    ConnectToPeer();
    TakeRequests();
    // Without the quest list nothing happens and the run stays on.
    M().SetReceiveAllActive(true);
    M().RequestNextQuestReward();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(M().IsReceiveAllActive());

    Game::Action::OpenUIFile("ui/quests.vyu", false);
    Game::UIQuestScrollView* quests =
        dynamic_cast<Game::UIQuestScrollView*>(M().FindUINode("quests")->GetView().Get());
    ASSERT_NE(quests, nullptr);
    // The negative id checks that the sign survives the 16-bit field of the request.
    std::vector<QuestKeys> entries = {{1, 101}, {2, -202}};
    SetReceivable(*quests, entries);
    M().ClearPendingRewards();
    // This call sends the first request. Each pass below ends with the same call, and the one in
    // the second pass meets an empty list and finishes the run.
    M().RequestNextQuestReward();
    for (size_t step = 0; step < 2; ++step) {
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(Id(sent[0]), 2030);
        // The header of 6 bytes is followed by 1 zero byte, two 16-bit fields and one 32-bit
        // field, 15 in all.
        ASSERT_EQ(sent[0].size(), 15u);
        // A zero byte at 6, then quest type, quest id and the value.
        EXPECT_EQ(sent[0][6], 0);
        EXPECT_EQ(I16At(sent[0], 7), entries.front().questType);
        EXPECT_EQ(I16At(sent[0], 9), entries.front().questId);
        EXPECT_EQ(U32At(sent[0], 11), 0u);
        // The answer refills the list without the received quest and adds its reward.
        entries.erase(entries.begin());
        // The next call reads its quest from the view's list, so the list must be refilled first
        // or the same quest would be asked for twice.
        SetReceivable(*quests, entries);
        M().AddPendingReward(4, 7);
        M().MarkPendingReward(4, 1);
        M().RequestNextQuestReward();
    }
    // Ending the run clears the active flag without the test doing it, unlike the mail run above,
    // where the test resets it by hand.
    EXPECT_FALSE(M().IsReceiveAllActive());
    EXPECT_EQ(CountOpen("ui/rewards.vyu"), 1);
    EXPECT_EQ(PopupEntry(0).cut, "reward_3");
    // Two answers of 7 each add up to 14.
    EXPECT_EQ(PopupEntry(0).text, "[1]fame n14ea");
}

TEST_F(GameRewardRunsTest, AQuestRunWithNothingReceivableShowsThePopupAtOnce) {
    StartWithData();
    Game::Action::OpenUIFile("ui/quests.vyu", false);
    M().ClearPendingRewards();
    // The quest view is open but has received no entries, so the first call already ends the run.
    // No peer is connected, as no request is expected.
    M().SetReceiveAllActive(true);
    M().RequestNextQuestReward();
    EXPECT_FALSE(M().IsReceiveAllActive());
    EXPECT_EQ(CountOpen("ui/rewards.vyu"), 1);
    EXPECT_FALSE(PopupEntry(0).shown);
}

} // namespace

namespace {

class GameFriendHeroTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
};

// The name goes out as a fixed field of 64 bytes whatever its length, so the request has the same
// size in all three cases.
TEST_F(GameFriendHeroTest, EachReportSendsOne2960WithTheNameFieldAndItsFlags) {
    StartGame();
    ConnectToPeer();
    TakeRequests();
    struct Case {
        std::string name;
        uint8_t flag;
        bool wildCard;
    };
    // The names cover a short one, an empty one and one that fills the field completely.
    const std::vector<Case> cases = {{"friend-01", 2, false}, {"", 0, true}, {std::string(64, 'n'), 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        // The field starts zeroed, so a shorter name is padded with zeros. The 64-character name
        // leaves no room for a terminator, so the field must be read by its length. No name here
        // may be longer than 64, or the copy would run past the field.
        char field[64] = {};
        std::memcpy(field, c.name.data(), c.name.size());
        M().SendFriendHeroUsed(field, c.flag, c.wildCard);
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 2960);
        // The size is the header of 6, the wild card byte, the 64 bytes of the name and the flag
        // byte, 72 in all. The wild card comes before the name on the wire although it is the last
        // argument.
        ASSERT_EQ(sent[0].size(), 72u);
        EXPECT_EQ(sent[0][6], c.wildCard ? 1 : 0);
        // All 64 bytes of a full field go out.
        EXPECT_EQ(TextAt(sent[0], 7, 64), c.name);
        EXPECT_EQ(sent[0][71], c.flag);
    }
}

TEST_F(GameFriendHeroTest, AReadPastTheEventListAnswersAnEmptyEntryAndLeavesTheList) {
    StartGame();
    Game::stEventProbability held;
    held.type = 3;
    held.rate = 2.5f;
    held.values = {1101};
    M().AddEventProbability(held);
    // With one entry held, index 1 is the first one past the end, and 0xFFFFFFFF is the largest
    // value, which would be -1 if it were treated as signed.
    for (const uint32_t index : {1u, 2u, 0xFFFFFFFFu}) {
        const Game::stEventProbability entry = M().GetEventProbability(index);
        EXPECT_EQ(entry.type, 0) << index;
        EXPECT_EQ(entry.rate, 0.0f) << index;
        EXPECT_TRUE(entry.values.empty()) << index;
        EXPECT_EQ(entry.beginTime.month, 0) << index;
        EXPECT_EQ(entry.endTime.minute, 0) << index;
        // A read must not grow the list to reach the index, so the count is checked after each
        // one.
        EXPECT_EQ(M().GetEventProbabilityCount(), 1) << index;
    }
    // The one valid index still gives the entry as it was added, after all the reads past the end.
    const Game::stEventProbability first = M().GetEventProbability(0);
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.rate, 2.5f);
    EXPECT_EQ(first.values, std::vector<int32_t>{1101});
    // The flag is raised first so that finding it down afterwards proves that the clear resets it
    // along with the entries.
    M().SetEventProbabilityFlag(true);
    M().ClearEventProbabilities();
    EXPECT_EQ(M().GetEventProbabilityCount(), 0);
    EXPECT_FALSE(M().IsEventProbabilityFlagSet());
    // The answer is not used here; what counts is that reading from an empty list leaves it empty.
    M().GetEventProbability(2);
    EXPECT_EQ(M().GetEventProbabilityCount(), 0);
}

} // namespace
