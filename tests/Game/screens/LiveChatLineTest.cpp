// The live chat line on a started game: shown by the chat receiver for five seconds of the client clock,
// the appearance nudge, what keeps it hidden, and the presses it swallows.
#include "Game/plays/BaseGamePlay.h"
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/screens/CostumeChatGame.h"

namespace CostumeChatTests {

namespace {

class LiveChatLineTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        WriteNodes("ui/live.vyu", Layout("live_root", "",
                                         {Layout("live", "Chatting Box Live",
                                                 {Layout("chattinglive_text", "", {}, {-1, 0.25f, 2, 0.5f})},
                                                 {-2, 1.5f, 4, 0.5f})}));
        WriteNodes("ui/live_bare.vyu", Layout("bare_root", "", {Layout("live", "Chatting Box Live")}));
        WriteNodes("ui/chat.vyu", Layout("chat", "Chatting Box"));
        StartWithData();
    }

    // Opens the line's layout and lets a first frame of the line hide it (no message is pending).
    void OpenLine(const char* file = "ui/live.vyu") {
        m_root = Game::Action::OpenUIFile(file, false);
        m_live = ViewOf<Game::UIChattingBox_Live>(m_root, "live");
        ASSERT_NE(m_live, nullptr);
        m_node = m_root->FindNode("live", true);
        Frame(0.05);
    }
    void SetClock(uint32_t ms) { GCClientManager::GetInstance().SetTimeMs(ms); }
    void Say(const char* text, int type = 1) { M().AddChatMessage(type, "amy", text, 0, 0, 0, 0, 0); }
    void Frame(double dt) { m_live->Update(dt, 0.0); }
    bool Shown() { return !m_node->HasFlag(Game::UINode::kFlagHidden); }
    float Y() { return m_node->GetRect().y; }
    // The text of the line's message view, "(none)" without one.
    std::string LineText() {
        NodePtr container = m_root->FindNode("chattinglive_text", true);
        if (!container || container->GetChildren().count != 1) {
            return "(none)";
        }
        NodePtr line = container->GetChildren().Item(container->GetChildren().head);
        if (dynamic_cast<Game::UITextbox*>(line->GetView().Get()) == nullptr) {
            return "(no textbox)";
        }
        // The line shows its pieces: the own text and its children's, left to right.
        std::string text = Utf8(line->GetText());
        for (const NodePtr& piece : line->GetChildren()) {
            text += piece ? Utf8(piece->GetText()) : std::string();
        }
        return text;
    }

    NodePtr m_root;
    NodePtr m_node;
    Game::UIChattingBox_Live* m_live = nullptr;
};

TEST_F(LiveChatLineTest, AMessageNudgesTheLineDownThreeFramesAndBackOnTheFourth) {
    OpenLine();
    EXPECT_FALSE(Shown());
    const float home = Y();
    SetClock(1000);
    Say("hello");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(LineText(), "chat_normal : hello");
    EXPECT_TRUE(m_live->IsNudging());
    const std::vector<float> steps = {-0.05f, -0.05f, -0.05f, 0.15f, 0.0f};
    for (size_t i = 0; i < steps.size(); ++i) {
        const float before = Y();
        Frame(0.05);
        EXPECT_NEAR(Y() - before, steps[i], 1e-5) << "frame " << i;
    }
    EXPECT_NEAR(Y(), home, 1e-5);
    EXPECT_FALSE(m_live->IsNudging());
    // A second message replaces the text without a second nudge.
    Say("again");
    EXPECT_EQ(LineText(), "chat_normal : again");
    EXPECT_FALSE(m_live->IsNudging());
}

struct ExpiryStep {
    uint32_t clock;
    const char* say;
    bool shown;
};

TEST_F(LiveChatLineTest, TheLineShowsFiveSecondsFromTheNewestStampAcrossTheClocksWrap) {
    const std::vector<std::pair<const char*, std::vector<ExpiryStep>>> runs = {
        {"one message", {{1000, "a", true}, {6000, nullptr, true}, {6001, nullptr, false}}},
        {"restamped",
         {{1000, "a", true},
          {4000, "b", true},
          {6001, nullptr, true},
          {9000, nullptr, true},
          {9001, nullptr, false}}},
        {"wrapping",
         {{0xFFFFFFF0u, "a", true},
          {0xFFFFFFF0u + 5000u, nullptr, true},
          {0xFFFFFFF0u + 5001u, nullptr, false}}},
    };
    OpenLine();
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        for (const ExpiryStep& step : steps) {
            SetClock(step.clock);
            if (step.say != nullptr) {
                Say(step.say);
                EXPECT_EQ(M().GetLastChatTimeMs(), step.clock);
            }
            Frame(0.05);
            EXPECT_EQ(Shown(), step.shown) << step.clock;
        }
        EXPECT_EQ(M().GetLastChatTimeMs(), 0u) << "the lapse clears the stamp";
    }
}

TEST_F(LiveChatLineTest, ExpiryInTheMiddleOfTheNudgePutsTheLineBackHome) {
    OpenLine();
    const float home = Y();
    SetClock(1000);
    Say("hello");
    Frame(0.05);
    ASSERT_LT(Y(), home);
    SetClock(7000);
    Frame(0.05);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_live->IsNudging());
    EXPECT_FLOAT_EQ(Y(), home);
}

TEST_F(LiveChatLineTest, GmLinesTheChatBoxATutorialAndTheVillagePopupsKeepTheLineHidden) {
    OpenLine();
    SetClock(1000);
    Say("notice", 4);
    EXPECT_EQ(M().GetLastChatTimeMs(), 0u);
    EXPECT_FALSE(Shown());

    // The chat box hides a shown line as it loads, and new messages stay unseen until they lapse.
    Say("hello");
    ASSERT_TRUE(Shown());
    const NodePtr box = Game::Action::OpenUIFile("ui/chat.vyu", false);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_live->IsNudging());
    SetClock(2000);
    Say("unseen");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(M().GetLastChatTimeMs(), 2000u);
    SetClock(7001);
    Frame(0.05);
    EXPECT_EQ(M().GetLastChatTimeMs(), 0u);
    Game::Action::CloseUIFile(box);

    // A running tutorial step: a refresh does nothing.
    M().GetTutorial().SetStep(3, 0);
    Say("during the tutorial");
    EXPECT_FALSE(Shown());
    M().GetTutorial().SetStep(Game::Tutorial::kNoStep, 0);
    m_live->Refresh();
    EXPECT_TRUE(Shown()) << "the stamp is still fresh";

    // Once the village popups have shown, loading the line drops a pending one.
    M().SetLoginPopupsShown(true);
    Game::Action::CloseUIFile(m_root);
    OpenLine();
    EXPECT_EQ(M().GetLastChatTimeMs(), 0u);
    m_live->Refresh();
    EXPECT_FALSE(Shown());
}

TEST_F(LiveChatLineTest, APressOnTheLineIsClaimedUnlessItPassesTouchesThrough) {
    OpenLine();
    SetClock(1000);
    Say("hello");
    const Game::UIRect rect = m_node->GetScreenRect();
    const float x = rect.x + rect.width / 2;
    const float y = rect.y - rect.height / 2;
    EXPECT_TRUE(m_live->OnMouseInput(Down(x, y), false));
    EXPECT_FALSE(m_live->OnMouseInput(Up(x, y), false));
    EXPECT_FALSE(m_live->OnMouseInput(Down(rect.x - 1, y), false));
    m_node->SetFlag(Game::UINode::kFlagInputDisabled, true);
    EXPECT_FALSE(m_live->OnMouseInput(Down(x, y), false));
}

TEST_F(LiveChatLineTest, ALayoutWithoutTheTextContainerStillShowsAndHides) {
    OpenLine("ui/live_bare.vyu");
    SetClock(1000);
    Say("hello");
    EXPECT_TRUE(Shown());
    m_live->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(M().GetLastChatTimeMs(), 1000u) << "hiding keeps the pending line";
}

// A play that does nothing of its own; its unload is the base play's.
class PlainPlay : public Game::BaseGamePlay {
public:
    PlainPlay() : BaseGamePlay(7) {}
    void Load(int, int) override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

// Leaving a play after the village popups were shown drops the pending line; the line then stays hidden.
TEST_F(LiveChatLineTest, LeavingAPlayAfterTheVillagePopupsDropsThePendingLine) {
    OpenLine();
    for (const bool popupsShown : {false, true}) {
        SCOPED_TRACE(popupsShown);
        SetClock(1000);
        Say("hello");
        ASSERT_TRUE(Shown());
        M().SetPendingPopupsShown(popupsShown);
        Engine::PointerTo<PlainPlay> play;
        play.Create()->Unload();
        Frame(0.05);
        EXPECT_EQ(Shown(), !popupsShown);
        m_live->Refresh();
        EXPECT_EQ(Shown(), !popupsShown);
    }
}

} // namespace

} // namespace CostumeChatTests
