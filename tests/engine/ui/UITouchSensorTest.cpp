/*
 * Checks when a touch sensor fires, which touches it takes and how large its touch area is.
 * MakeSensor puts one sensor in the middle of a larger root, and Run plays a string of presses,
 * moves, releases and updates against that root, noting whether each touch was taken. Triggers
 * only queue an action, so they are counted after RunTasks has handed them to the recording
 * handler. A plain sensor fires at the release, while one with the disabled flag fires after being
 * held for a time that grows with the game speed.
 */
#include "engine/ui/UITouchSensor.h"

#include "engine/core/StringUtil.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>
#include <vector>

namespace {
namespace UITouchSensorTests {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UITouchSensor;

// 80 texels at the default 115.2 texels a unit, half of it either side of the centre.
constexpr float kHalfBand = 40.0f / 115.2f;

class UITouchSensorTest : public TestSupport::UIFixture {
protected:
    struct Sensor {
        PointerTo<UINode> root;
        PointerTo<UINode> node;
        // A bare pointer to the view of node, usable while node is held.
        UITouchSensor* view = nullptr;
    };

    // A sensor of `size` x `size` UI units centred on the origin, its actions going to the test's handler.
    Sensor MakeSensor(float size, uint32_t flags) {
        Sensor s;
        // Spans x from -5 to 5, so a touch at x 3 lands on the root but well outside the sensor.
        s.root = MakeNode("root", UIRect(-5, 3, 10, 6));
        s.node = MakeNode("sensor", UIRect(-size / 2, size / 2, size, size), "TouchSensor");
        s.node->SetFlags(flags);
        s.node->SetActionName("Hold skill.");
        s.node->SetActionText(Engine::UTF8ToU32String("3"));
        s.node->SetEventHandler(&m_handler);
        s.root->AddChild(s.node, true);
        // Set again once the child is in, so the root has this area whatever adding did to it.
        s.root->SetRect(UIRect(-5, 3, 10, 6));
        s.view = static_cast<UITouchSensor*>(s.node->GetView().Get());
        return s;
    }

    // P press, R release, M move at x (y 0); U an update of 0.125 s. Answers one letter per touch.
    std::string Run(Sensor& s, const std::string& ops, const std::vector<float>& xs) {
        std::string answers;
        std::size_t next = 0;
        for (char op : ops) {
            const float x = op == 'U' ? 0.0f : xs.at(next++);
            switch (op) {
            case 'P':
                answers += s.root->OnMouseInput(Touch(x, 0, true, false, false)) ? 'T' : 'F';
                break;
            case 'R':
                answers += s.root->OnMouseInput(Touch(x, 0, false, true, false)) ? 'T' : 'F';
                break;
            case 'M':
                answers += s.root->OnMouseInput(Touch(x, 0, false, false, true)) ? 'T' : 'F';
                break;
            case 'U':
                s.root->Update(0.125, 0);
                break;
            }
        }
        // Delivers what the whole sequence queued; the handler's list must not be counted before
        // this.
        RunTasks();
        return answers;
    }

    TestSupport::RecordingHandler m_handler;
};

TEST_F(UITouchSensorTest, TouchSequences) {
    struct Case {
        const char* what;
        uint32_t flags;
        double speed;
        std::string ops;
        std::vector<float> xs;
        const char* answers;
        int triggers;
    };
    const float out = 3;
    // With this flag the sensor takes the press and fires from Update, and a release before that
    // cancels it.
    const uint32_t hold = UINode::kFlagDisabled;
    const uint32_t noTake = UINode::kFlagInputDisabled;
    // A press sets the hold timer to 0.4 at normal speed, which lies between the steps at 0.375
    // and 0.5 s. At speed 2 the hold doubles to 0.8, between 0.75 and 0.875 s. In the tap rows, a
    // release outside uses up the press, so a second release inside fires nothing.
    const std::vector<Case> cases = {
        {"tap: the release fires and is taken, the press goes on", 0, 1, "PR", {0, 0}, "FT", 1},
        {"tap: released outside", 0, 1, "PRR", {0, out, 0}, "FFF", 0},
        {"tap: release without a press inside", 0, 1, "PR", {out, 0}, "FF", 0},
        {"tap: moves change nothing", 0, 1, "PMMR", {0, out, out, 0}, "FFFT", 1},
        {"tap: input disabled fires but takes nothing", noTake, 1, "PR", {0, 0}, "FF", 1},
        {"tap: one trigger per press", 0, 1, "PRR", {0, 0, 0}, "FTF", 1},
        {"hold at speed 1: not at 0.375 s", hold, 1, "PUUUR", {0, 0}, "TF", 0},
        {"hold at speed 1: at 0.5 s", hold, 1, "PUUUU", {0}, "T", 1},
        {"hold at speed 2: not at 0.75 s", hold, 2, "PUUUUUUR", {0, 0}, "TF", 0},
        {"hold at speed 2: at 0.875 s", hold, 2, "PUUUUUUU", {0}, "T", 1},
        {"hold: a release after the trigger does nothing more", hold, 1, "PUUUURUU", {0, 0}, "TF", 1},
        {"hold: drifting out still fires", hold, 1, "PMUUUU", {0, out}, "TF", 1},
        {"hold: press outside", hold, 1, "PUUUU", {out}, "F", 0},
        {"hold: input disabled is not taken", hold | noTake, 1, "PUUUU", {0}, "F", 1},
    };
    for (const Case& c : cases) {
        m_handler.actions.clear();
        // The manager outlives the case, so the speed is set each time, and before the press that
        // starts the hold.
        m_manager->SetGameSpeed(c.speed);
        Sensor s = MakeSensor(1, c.flags);
        EXPECT_EQ(Run(s, c.ops, c.xs), c.answers) << c.what;
        EXPECT_EQ(static_cast<int>(m_handler.actions.size()), c.triggers) << c.what;
        // Each sequence ends with the press released, fired or never begun inside, so nothing may
        // stay armed.
        EXPECT_FALSE(s.view->IsArmed()) << c.what;
    }
    // The list is cleared only at the start of a case, so it still holds the last case's action. A
    // case added at the end must therefore fire too.
    ASSERT_FALSE(m_handler.actions.empty());
    EXPECT_EQ(m_handler.actions.back().node, "sensor");
    EXPECT_EQ(m_handler.actions.back().action, "Hold skill.");
    EXPECT_EQ(m_handler.actions.back().text, Engine::UTF8ToU32String("3"));
}

// With firesWhilePressed, a pressed touch moving inside fires as well; the release still fires.
TEST_F(UITouchSensorTest, FiresWhilePressedOnMovesInside) {
    struct Case {
        const char* what;
        std::string ops;
        std::vector<float> xs;
        const char* answers;
        int triggers;
    };
    const float out = 3;
    // Moves are not taken even when they fire. A move outside doesn't end the press either: the
    // release back inside still fires and is taken.
    const std::vector<Case> cases = {
        {"a move inside fires, then the release", "PMR", {0, 0, 0}, "FFT", 2},
        {"each move inside fires", "PMMR", {0, 0, 0.1f, 0}, "FFFT", 3},
        {"a move outside does not", "PMR", {0, out, 0}, "FFT", 1},
        {"moves without a press do nothing", "MM", {0, 0}, "FF", 0},
        {"after the release moves do nothing", "PRM", {0, 0, 0}, "FTF", 1},
    };
    for (const Case& c : cases) {
        m_handler.actions.clear();
        Sensor s = MakeSensor(1, 0);
        s.view->firesWhilePressed = 1;
        EXPECT_EQ(Run(s, c.ops, c.xs), c.answers) << c.what;
        EXPECT_EQ(static_cast<int>(m_handler.actions.size()), c.triggers) << c.what;
    }
    Sensor s = MakeSensor(1, 0);
    s.view->firesWhilePressed = 1;
    // Reset also turns the option off, so a sensor that is reset needs it set again.
    s.view->Reset();
    EXPECT_EQ(s.view->firesWhilePressed, 0);
}

TEST_F(UITouchSensorTest, AreaIsAtLeastEightyTexelsUnlessExact) {
    struct Case {
        uint32_t flags;
        float x;
        float y;
        bool fires;
    };
    // Ten texels, about 0.087 units, grow to 80, about 0.694. The area then ends about 0.347 from
    // the centre, and the two distances below lie 0.005 either side of that edge.
    const float small = 10 / 115.2f;
    const float inside = kHalfBand - 0.005f;
    const float outside = kHalfBand + 0.005f;
    // The exact flag keeps the area at its own ten texels, so a point inside the grown one misses.
    // The last row touches the very corner and shows that the edge belongs to the area.
    const Case cases[] = {
        {0, inside, inside, true},
        {0, -inside, -inside, true},
        {0, outside, 0, false},
        {0, 0, -outside, false},
        {UINode::kFlagExactTouch, inside, 0, false},
        {UINode::kFlagExactTouch, small / 2, -small / 2, true},
    };
    for (const Case& c : cases) {
        m_handler.actions.clear();
        Sensor s = MakeSensor(small, c.flags);
        s.root->OnMouseInput(Touch(c.x, c.y, true, false, false));
        s.root->OnMouseInput(Touch(c.x, c.y, false, true, false));
        RunTasks();
        EXPECT_EQ(m_handler.actions.size(), c.fires ? 1u : 0u) << c.flags << " " << c.x << " " << c.y;
    }
    // A side already wide enough stays.
    Sensor wide = MakeSensor(2, 0);
    const UIRect r = wide.view->GetTouchRect();
    EXPECT_FLOAT_EQ(r.width, 2);
    EXPECT_FLOAT_EQ(r.x, -1);
}

TEST_F(UITouchSensorTest, ContentRequestOnlyWithTheContentFlag) {
    for (uint32_t flags : {0u, static_cast<uint32_t>(UINode::kFlagContent)}) {
        m_manager->contentRequests.clear();
        Sensor s = MakeSensor(1, flags);
        // Both calls run for either flag value, and with the content flag they must add up to a
        // single request.
        s.root->UpdateViewContents();
        s.root->RefreshContents();
        if (flags == 0) {
            EXPECT_TRUE(m_manager->contentRequests.empty());
        } else {
            ASSERT_EQ(m_manager->contentRequests.size(), 1u);
            EXPECT_EQ(m_manager->contentRequests[0].node, "sensor");
            EXPECT_EQ(m_manager->contentRequests[0].viewType, "UITouchSensor");
            EXPECT_TRUE(m_manager->contentRequests[0].afterLoad);
        }
    }
}

TEST_F(UITouchSensorTest, CopiesKeepTheStateAndResetClearsIt) {
    Sensor s = MakeSensor(1, UINode::kFlagDisabled);
    s.root->OnMouseInput(Touch(0, 0, true, false, false));
    PointerTo<Game::UIView> copy = s.view->Copy();
    ASSERT_STREQ(copy->GetTypeName(), "UITouchSensor");
    // No update has run since the press, so the copy holds the full hold time.
    EXPECT_FLOAT_EQ(static_cast<UITouchSensor*>(copy.Get())->GetHoldTimer(), 0.4f);
    // Done after the copy was checked, as it wipes the state that the copy was taken from.
    s.view->Reset();
    EXPECT_FLOAT_EQ(s.view->GetHoldTimer(), 0);
    EXPECT_FALSE(s.view->IsArmed());
}

} // namespace UITouchSensorTests
} // namespace
