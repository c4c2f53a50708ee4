/*
 * Checks when a timer view triggers its action and that it leaves the screen blank. LoadScreen
 * writes a layout with one timer to disk and loads it back, so the delay goes through the real
 * text parsing. A trigger shows up twice: in the manager's list when the timer hands it over, and
 * in the handler's list when a later RunTasks delivers the action. The frame loop tells these two
 * moments apart, so the order of calls inside it decides the expected frame numbers.
 */
#include "engine/ui/UITimer.h"

#include "engine/core/StringUtil.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UITimer;
using TestSupport::LayoutWriter;

class UITimerTest : public TestSupport::UIFixture {
protected:
    // A screen holding one timer node with this text, read through the resource manager as a copy.
    PointerTo<UINode> LoadScreen(const std::string& text, uint32_t flags = 0, const char* type = "Timer") {
        LayoutWriter::Node root;
        root.name = "screen";
        root.rect[0] = -2;
        root.rect[1] = 2;
        root.rect[2] = 4;
        root.rect[3] = 4;
        LayoutWriter::Node timer;
        timer.name = "timer";
        timer.typeName = type;
        timer.hasView = true;
        timer.text = text;
        timer.flags = flags;
        timer.rect[2] = 3;
        timer.rect[3] = 1;
        timer.fontScale = 0.5f;
        timer.actionName = "Close popup.";
        timer.actionText = "popup_notice";
        root.children.push_back(timer);
        const std::string name = "ui/timer" + std::to_string(m_screens++) + ".vyu";
        Engine::MakeDirectories(Res("ui"));
        // A fatal ASSERT can't be used in a function that returns a value, so callers check the
        // returned pointer instead.
        EXPECT_TRUE(LayoutWriter::Write(Res(name), root));
        return Game::ResourceManager::GetInstance()->LoadUIFile(name.c_str(), true);
    }

    // Gives each load its own file, ui/timer0.vyu, then ui/timer1.vyu, so no case is answered with
    // an earlier case's layout.
    int m_screens = 0;
    TestSupport::RecordingHandler m_handler;
};

TEST_F(UITimerTest, FiresOnceAfterItsDelay) {
    struct Case {
        const char* text;
        uint32_t flags;
        std::vector<float> loadTriggers; // delays handed over during the load
        int triggerFrame;                // the frame whose update queues the action; 0 none
        int actionFrame;                 // the frame whose task-queue run hands it to the node; 0 none
    };
    const uint32_t suppressed = UINode::kFlagActionSuppressed;
    // With steps of 0.5 s, 2.5 is reached exactly at frame 5, while 1.25 is first passed at frame
    // 3, after 1.5 s. Zero, negative and unreadable text trigger during the load, but empty text
    // waits for the first update. Suppression stops the action, not the trigger.
    const std::vector<Case> cases = {
        {"2.5", 0, {}, 5, 6},          {"1.25", 0, {}, 3, 4},
        {"0", 0, {0}, 0, 1},           {"abc", 0, {0}, 0, 1},
        {"-1", 0, {-1}, 0, 0}, // handled inside the load by the manager itself
        {"-3", 0, {-3}, 0, 1},         {"", 0, {}, 1, 2},
        {"0x10", 0, {}, 0, 0}, // 16 s: not within the frames run
        {"2.5", suppressed, {}, 5, 0}, {"0", suppressed, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("\"") + c.text + "\" " + std::to_string(c.flags);
        m_manager->triggers.clear();
        m_handler.actions.clear();
        PointerTo<UINode> screen = LoadScreen(c.text, c.flags);
        ASSERT_TRUE(screen) << what;
        PointerTo<UINode> timer = screen->FindNode("timer", false);
        // Attached after the load, so an action handled within the load goes unseen, but before
        // the first RunTasks, which delivers those still queued.
        timer->SetEventHandler(&m_handler);
        screen->UpdateViewContents();
        std::vector<float> atLoad;
        for (const auto& t : m_manager->triggers) {
            atLoad.push_back(t.delay);
        }
        EXPECT_EQ(atLoad, c.loadTriggers) << what;
        // A trigger at load must already count as fired, or the updates below would trigger again.
        EXPECT_TRUE(static_cast<UITimer*>(timer->GetView().Get())->HasFired() == !c.loadTriggers.empty())
            << what;

        int triggerFrame = 0;
        int actionFrame = 0;
        for (int frame = 1; frame <= 10; ++frame) {
            // Tasks run before the update, so an action queued by the update of frame 5 arrives in
            // frame 6, and one queued by the load in frame 1.
            RunTasks();
            if (!m_handler.actions.empty() && actionFrame == 0) {
                actionFrame = frame;
            }
            const std::size_t before = m_manager->triggers.size();
            screen->Update(0.5, 0);
            if (m_manager->triggers.size() > before) {
                EXPECT_EQ(triggerFrame, 0) << what << ": a second trigger";
                // The timer has done the waiting itself, so it asks the manager for no further
                // delay.
                EXPECT_EQ(m_manager->triggers.back().delay, 0.0f) << what;
                triggerFrame = frame;
            }
        }
        EXPECT_EQ(triggerFrame, c.triggerFrame) << what;
        EXPECT_EQ(actionFrame, c.actionFrame) << what;
        EXPECT_LE(m_handler.actions.size(), 1u) << what;
        if (!m_handler.actions.empty()) {
            EXPECT_EQ(m_handler.actions[0].action, "Close popup.") << what;
            EXPECT_EQ(m_handler.actions[0].text, Engine::UTF8ToU32String("popup_notice")) << what;
        }
    }
}

TEST_F(UITimerTest, AnUnloadedTimerFiresAtItsFirstUpdate) {
    PointerTo<UINode> node = MakeNode("timer", Game::UIRect(0, 0, 1, 1), "Timer");
    auto* timer = static_cast<UITimer*>(node->GetView().Get());
    // No text has been read, so the delay is still -1, and the first 0.016 s are already past it.
    EXPECT_FLOAT_EQ(timer->GetDelay(), -1);
    node->Update(0.016, 0);
    ASSERT_EQ(m_manager->triggers.size(), 1u);
    EXPECT_TRUE(timer->HasFired());

    // A copy takes over the fired state; Reset starts over.
    PointerTo<Game::UIView> copy = timer->Copy();
    ASSERT_STREQ(copy->GetTypeName(), "UITimer");
    EXPECT_TRUE(static_cast<UITimer*>(copy.Get())->HasFired());
    timer->Reset();
    EXPECT_FALSE(timer->HasFired());
    EXPECT_FLOAT_EQ(timer->GetDelay(), -1);
    EXPECT_FLOAT_EQ(timer->GetElapsed(), 0);
}

TEST_F(UITimerTest, NeverDraws) {
    UseDefaultFont();
    // The same node as a text box does draw.
    PointerTo<UINode> control = LoadScreen("2.5", 0, "Textbox");
    ASSERT_TRUE(control);
    control->UpdateViewContents();
    control->FindNode("timer", false)->SetTextColor(std::array<float, 4>{1, 1, 1, 1}.data());
    Draw(*control);
    int lit = 0;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            lit += ReadPixel(x, y)[0] != 0 ? 1 : 0;
        }
    }
    // Proves that this layout, font and colour can light pixels; without it the blank screen below
    // would show nothing about the timer.
    ASSERT_GT(lit, 0);

    PointerTo<UINode> screen = LoadScreen("2.5");
    ASSERT_TRUE(screen);
    screen->UpdateViewContents();
    PointerTo<UINode> timer = screen->FindNode("timer", false);
    auto* view = static_cast<UITimer*>(timer->GetView().Get());
    // The view holds this text instead of the layout's 2.5, so the blank screen isn't down to an
    // empty string.
    EXPECT_EQ(view->GetDisplayText(), Engine::UTF8ToU32String("Tmr"));
    EXPECT_EQ(view->GetLines().count, 1u); // laid out, if never drawn
    timer->SetTextColor(std::array<float, 4>{1, 1, 1, 1}.data());
    view->SetColor(1, 1, 1, 1);
    for (int alignment : {0, 1, 2}) {
        timer->SetTextAlignment(alignment);
        Draw(*screen);
        // Samples every second column and row and stops at the first lit pixel.
        for (int x = 0; x < m_width; x += 2) {
            for (int y = 0; y < m_height; y += 2) {
                ASSERT_EQ(ReadPixel(x, y)[0], 0) << alignment << " " << x << "," << y;
            }
        }
    }
}

} // namespace
