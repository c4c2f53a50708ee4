/*
 * Drives a button through scripted touches and checks its answers, the actions its handler
 * receives, whether the click sound was loaded, and the tint on its child image. MakeButton builds
 * a root, a button and a label around the origin. Run feeds touches, updates and moves to that
 * tree and then runs the task queue, so queued actions have arrived in m_handler when it returns.
 * Touches enter at the root, so the order in which children are offered them counts too. The sound
 * state is shared between buttons and is reset wherever a later check depends on it.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/StringUtil.h"
#include "platform/audio/AudioEngine.h"
#include "tests/engine/ui/UIFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UIButton;
using Game::UINode;
using Game::UIRect;

// SetUp writes this file, and the tests take a click to have sounded when Game::Action reports the
// file as loaded.
constexpr const char* kClick = "snd/ui_click_simple_01.wav";
// 80 texels at the default 115.2 texels a unit: half of it either side of the centre.
constexpr float kHalfBand = 40.0f / 115.2f;

// MakeButton gives its buttons the one m_handler, so a test that must tell two senders apart gives
// the second a handler of its own, as the overlap test does.
class UIButtonTest : public TestSupport::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        WriteSound(kClick);
    }

    // The three node pointers hold their nodes. `view` is a plain pointer to the button node's
    // view and is valid only while that view lives.
    struct Button {
        PointerTo<UINode> root;
        PointerTo<UINode> node;
        PointerTo<UINode> child;
        UIButton* view = nullptr;
    };

    // A button of `width` x `height` UI units centred on the origin, with a child image and a handler.
    Button MakeButton(float width, float height, uint32_t extraFlags) {
        Button b;
        b.root = MakeNode("root", UIRect(-5, 3, 10, 6));
        b.node = MakeNode("button", UIRect(-width / 2, height / 2, width, height), "Button");
        b.node->SetFlags(extraFlags); // stretched view: the screen rectangle is the node's
        b.node->SetActionName("Open shop.");
        // The ampersand and the line break are there to be carried through: the action test
        // expects this text back unchanged.
        b.node->SetActionText(Engine::UTF8ToU32String("&shop\r\nopen"));
        b.node->SetEventHandler(&m_handler);
        b.child = MakeNode("label", UIRect(-0.1f, 0.1f, 0.2f, 0.2f), "Image");
        b.node->AddChild(b.child, true);
        b.root->AddChild(b.node, true);
        // The cast is unchecked and holds because the node was made with the type "Button" above.
        b.view = static_cast<UIButton*>(b.node->GetView().Get());
        b.root->SetRect(UIRect(-5, 3, 10, 6)); // the root's centre is the origin
        return b;
    }

    // One scripted step: P press, M move, R release at (x, y); U a frame update; D the node moves by x.
    struct Step {
        char op;
        // Both default to 0, the button's centre until a D step moves it, so {'P'} alone is a
        // press in the middle.
        float x = 0;
        float y = 0;
    };

    // Runs the steps, offering touches to the root; answers one letter per touch (T taken, F not).
    std::string Run(Button& b, const std::vector<Step>& steps) {
        std::string answers;
        for (const Step& s : steps) {
            switch (s.op) {
            case 'P':
                answers += b.root->OnMouseInput(Touch(s.x, s.y, true, false, false)) ? 'T' : 'F';
                break;
            case 'M':
                answers += b.root->OnMouseInput(Touch(s.x, s.y, false, false, true)) ? 'T' : 'F';
                break;
            case 'R':
                answers += b.root->OnMouseInput(Touch(s.x, s.y, false, true, false)) ? 'T' : 'F';
                break;
            case 'U':
                // Updates and moves add no letter: the steps P, U, R give an answer of two
                // letters.
                b.root->Update(0.016, 0);
                break;
            case 'D': {
                // Moves add up, since each starts from the present rectangle. A D of 0.2 takes a
                // button centred on the origin to x = 0.2, with y and size unchanged.
                const UIRect r = b.node->GetRect();
                b.node->SetRect(UIRect(r.x + s.x, r.y, r.width, r.height));
                break;
            }
            }
        }
        // A click only queues its action, so the actions are delivered here, after the last step,
        // and the caller can count them at once.
        RunTasks();
        return answers;
    }

    // Reads the label's colour, not the button's own, to show that the tint reaches the child. In
    // the cases below 1 is untinted, 0.3 held and 0.6 disabled.
    float ChildGrey(const Button& b) const { return b.child->GetView()->GetColor()[0]; }

    TestSupport::RecordingHandler m_handler;
};

TEST_F(UIButtonTest, ScriptedTouches) {
    struct Case {
        const char* what;
        float size;
        uint32_t flags;
        bool pressEffect;
        std::vector<Step> steps;
        const char* answers;
        int actions;
        bool sound;
        bool pressed;
        float grey; // the child's red component afterwards
    };
    // Outside the 1 unit button, whose edge is at 0.5, yet inside the root, whose edge is at 5.
    const float far = 3;
    // About 0.337: well past the edge of the small button, near 0.043, but just within the half
    // band of about 0.347. The case beyond the band presses at about 0.367.
    const float band = kHalfBand - 0.01f;
    // Without kFlagExactTouch the small button takes a press out in the band. With it, press and
    // release count only on the button's own rectangle, while the tint of a drag still follows the
    // band. The drift cases move the button under a held press: 0.09 keeps the press and 0.2 drops
    // it, though the release lands on the new centre both times. After a click, two updates leave
    // the click lock on and the third clears it, so only then does a second click count.
    const std::vector<Case> cases = {
        {"click", 1, 0, true, {{'P'}, {'R'}}, "TF", 1, true, false, 1},
        {"held", 1, 0, true, {{'P'}}, "T", 0, false, true, 0.3f},
        {"press outside", 1, 0, true, {{'P', far}, {'R'}}, "FF", 0, false, false, 1},
        {"drag out and release outside",
         1,
         0,
         true,
         {{'P'}, {'M', far}, {'R', far}},
         "TTF",
         0,
         false,
         false,
         1},
        {"drag out, stays pressed, untinted", 1, 0, true, {{'P'}, {'M', far}}, "TT", 0, false, true, 1},
        {"drag out and back in", 1, 0, true, {{'P'}, {'M', far}, {'M'}, {'R'}}, "TTTF", 1, true, false, 1},
        {"small button widened", 10 / 115.2f, 0, true, {{'P', band}, {'R', band}}, "TF", 1, true, false, 1},
        {"small button, beyond the band",
         10 / 115.2f,
         0,
         true,
         {{'P', kHalfBand + 0.02f}},
         "F",
         0,
         false,
         false,
         1},
        {"exact touch: own rectangle only",
         10 / 115.2f,
         UINode::kFlagExactTouch,
         true,
         {{'P', band}},
         "F",
         0,
         false,
         false,
         1},
        {"exact touch: drag tint widened, release exact",
         10 / 115.2f,
         UINode::kFlagExactTouch,
         true,
         {{'P'}, {'M', band}, {'R', band}},
         "TTF",
         0,
         false,
         false,
         1},
        {"exact touch: tinted in the band",
         10 / 115.2f,
         UINode::kFlagExactTouch,
         true,
         {{'P'}, {'M', band}},
         "TT",
         0,
         false,
         true,
         0.3f},
        {"input disabled still clicks",
         1,
         UINode::kFlagInputDisabled,
         true,
         {{'P'}, {'M'}, {'R'}},
         "FFF",
         1,
         true,
         false,
         1},
        {"disabled: taken, grey, no click",
         1,
         UINode::kFlagDisabled,
         true,
         {{'P'}, {'R'}},
         "TF",
         0,
         false,
         false,
         0.6f},
        {"press effect off", 1, 0, false, {{'P'}, {'M', far}}, "TT", 0, false, true, 1},
        {"press effect off clicks", 1, 0, false, {{'P'}, {'R'}}, "TF", 1, true, false, 1},
        {"small drift stays held",
         1,
         0,
         true,
         {{'P'}, {'D', 0.09f}, {'U'}, {'R', 0.09f}},
         "TF",
         1,
         true,
         false,
         1},
        {"drift drops the press",
         1,
         0,
         true,
         {{'P'}, {'D', 0.2f}, {'U'}, {'R', 0.2f}},
         "TF",
         0,
         false,
         false,
         1},
        {"silent", 1, UINode::kFlagSilent, true, {{'P'}, {'R'}}, "TF", 1, false, false, 1},
        {"second click within three updates",
         1,
         0,
         true,
         {{'P'}, {'R'}, {'U'}, {'U'}, {'P'}, {'R'}},
         "TFTF",
         1,
         true,
         false,
         1},
        {"second click after three updates",
         1,
         0,
         true,
         {{'P'}, {'R'}, {'U'}, {'U'}, {'U'}, {'P'}, {'R'}},
         "TFTF",
         2,
         true,
         false,
         1},
    };
    for (const Case& c : cases) {
        // A sound loaded by one case would otherwise still be reported as loaded in the next, and
        // the silent cases would fail.
        Game::Action::ResetSoundState();
        m_handler.actions.clear();
        // A new button for each case, so that no pressed state, saved colour or click lock carries
        // over.
        Button b = MakeButton(c.size, c.size, c.flags);
        b.view->SetPressEffect(c.pressEffect);
        EXPECT_EQ(Run(b, c.steps), c.answers) << c.what;
        EXPECT_EQ(static_cast<int>(m_handler.actions.size()), c.actions) << c.what;
        EXPECT_EQ(Game::Action::IsSoundLoaded(kClick), c.sound) << c.what;
        EXPECT_EQ(b.view->IsPressed(), c.pressed) << c.what;
        EXPECT_FLOAT_EQ(ChildGrey(b), c.grey) << c.what;
        // The tints change red but must leave alpha at 1.
        EXPECT_FLOAT_EQ(b.child->GetView()->GetColor()[3], 1) << c.what;
    }
}

TEST_F(UIButtonTest, ActionsReachTheNodesHandlerAtTheNextTaskRun) {
    Button b = MakeButton(1, 1, 0);
    EXPECT_TRUE(b.root->OnMouseInput(Touch(0, 0, true, false, false)));
    // The release that completes a click is answered false, so the answer does not tell the caller
    // that a click took place.
    EXPECT_FALSE(b.root->OnMouseInput(Touch(0, 0, false, true, false)));
    EXPECT_TRUE(m_handler.actions.empty());
    EXPECT_EQ(b.view->GetClickLockFrames(), 1);
    RunTasks();
    ASSERT_EQ(m_handler.actions.size(), 1u);
    EXPECT_EQ(m_handler.actions[0].node, "button");
    EXPECT_EQ(m_handler.actions[0].action, "Open shop.");
    EXPECT_EQ(m_handler.actions[0].text, Engine::UTF8ToU32String("&shop\r\nopen"));

    // The click lock runs 1, 2, 3, 0.
    std::vector<int> lock;
    for (int i = 0; i < 4; ++i) {
        b.root->Update(0.016, 0);
        lock.push_back(b.view->GetClickLockFrames());
    }
    // The fourth update shows that the count rests at 0 and does not start over.
    EXPECT_EQ(lock, (std::vector<int>{2, 3, 0, 0}));

    // Under the action lock the click sounds and locks, but nothing is handed over.
    m_manager->SetActionLock(true);
    // Clears the mark of the first click, so the sound check below can only be met by this one.
    Game::Action::ResetSoundState();
    b.view->OnClick();
    RunTasks();
    EXPECT_EQ(m_handler.actions.size(), 1u);
    EXPECT_TRUE(Game::Action::IsSoundLoaded(kClick));
    EXPECT_EQ(b.view->GetClickLockFrames(), 1);
    m_manager->SetActionLock(false);

    // A node whose actions are suppressed queues nothing; a node gone before the run drops its action.
    b.node->SetFlag(UINode::kFlagActionSuppressed, true);
    EXPECT_FALSE(m_manager->OnTriggerAction(b.node, "x", {}, 0));
    b.node->SetFlag(UINode::kFlagActionSuppressed, false);
    // True means queued, not handled: the handler is called from RunTasks at the earliest.
    EXPECT_TRUE(m_manager->OnTriggerAction(b.node, "later", {}, 0));
    // The root's reference and the test's own must both be dropped for the node to go. b.view must
    // not be used after that.
    b.root->RemoveAllChildren();
    b.node.Release();
    RunTasks();
    EXPECT_EQ(m_handler.actions.size(), 1u);
}

TEST_F(UIButtonTest, ContentNodesAskForTheirContent) {
    Button b = MakeButton(1, 1, UINode::kFlagContent);
    Button plain = MakeButton(1, 1, 0);
    b.root->UpdateViewContents();
    plain.root->UpdateViewContents();
    b.root->RefreshContents();
    // Both nodes are called "button", so the count is what shows that the plain one asked for
    // nothing: one request from the load call and one from the refresh, both from the content
    // node.
    ASSERT_EQ(m_manager->contentRequests.size(), 2u);
    EXPECT_EQ(m_manager->contentRequests[0].node, "button");
    EXPECT_EQ(m_manager->contentRequests[0].viewType, "UIButton");
    EXPECT_TRUE(m_manager->contentRequests[0].afterLoad);
    EXPECT_FALSE(m_manager->contentRequests[1].afterLoad);
}

TEST_F(UIButtonTest, DisablingAnIdleButtonGreysItAndEnablingRestoresTheSavedColour) {
    Button b = MakeButton(1, 1, 0);
    b.node->SetFlag(UINode::kFlagDisabled, true);
    b.node->NotifyDisabledChanged(true);
    EXPECT_FLOAT_EQ(ChildGrey(b), 0.6f);
    b.node->SetFlag(UINode::kFlagDisabled, false);
    b.node->NotifyDisabledChanged(false);
    EXPECT_FLOAT_EQ(ChildGrey(b), 1);

    // The saved colour is the view's colour at the last press.
    b.view->SetColor(0.5f, 0.5f, 0.5f, 1);
    // The press saves the 0.5 set just above, and the release leaves the button idle again before
    // it is disabled.
    Run(b, {{'P'}, {'R'}});
    b.node->SetFlag(UINode::kFlagDisabled, true);
    b.node->NotifyDisabledChanged(true);
    b.node->SetFlag(UINode::kFlagDisabled, false);
    b.node->NotifyDisabledChanged(false);
    EXPECT_FLOAT_EQ(ChildGrey(b), 0.5f);
}

TEST_F(UIButtonTest, OverlappingButtonsTheUpperTakesThePress) {
    Button b = MakeButton(1, 1, 0);
    // The same rectangle as the lower button, so a touch at the origin lies in both and only the
    // order of the children decides. The one added last is offered the press first.
    PointerTo<UINode> upper = MakeNode("upper", UIRect(-0.5f, 0.5f, 1, 1), "Button");
    upper->SetFlags(0);
    TestSupport::RecordingHandler upperHandler;
    upper->SetEventHandler(&upperHandler);
    b.root->AddChild(upper, true);
    Run(b, {{'P'}, {'R'}});
    EXPECT_EQ(upperHandler.actions.size(), 1u);
    EXPECT_TRUE(m_handler.actions.empty());
    EXPECT_FALSE(b.view->IsPressed());
}

TEST_F(UIButtonTest, ACopyTakesOverTheButtonFields) {
    Button b = MakeButton(1, 1, 0);
    // Press effect off and pressed are both the opposite of what Reset gives, so a copy left at
    // those values would fail the checks.
    b.view->SetPressEffect(false);
    b.root->OnMouseInput(Touch(0, 0, true, false, false));
    PointerTo<Game::UIView> copy = b.view->Copy();
    auto* button = dynamic_cast<UIButton*>(copy.Get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FALSE(button->GetPressEffect());
    button->Reset();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(button->GetPressEffect());
}

} // namespace
