// Check boxes and radio buttons from saved layouts, driven by scripted taps: the checked flag, the look
// children, the click lock, disabled boxes, radio groups and the look children's width.
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/engine/ui/ProbeView.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UICheckbox;
using Game::UINode;
using Game::UIRadioButton;
using Game::UIRect;

// Layouts are built as nodes, saved and opened again, so the tests that use OpenTabs see the views
// in the state loading leaves them in. Tap and Frames work on m_screen and need it to be open.
class UICheckboxTest : public TestSupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The look of a tab: "off" shown, "on" hidden; narrower than the tabs that include it.
        PointerTo<UINode> look = MakeNode("look", UIRect(-0.5f, 0.25f, 1, 0.5f));
        // "off" runs from -0.4 to 0.2 and "on" from -0.2 to 0.4, so their centres are -0.1 and
        // 0.1. The width test expects these centres to survive the widening.
        PointerTo<UINode> off = MakeNode("off", UIRect(-0.4f, 0.2f, 0.6f, 0.4f), "ImageView");
        off->SetFlags(0x3);
        PointerTo<UINode> on = MakeNode("on", UIRect(-0.2f, 0.2f, 0.6f, 0.4f), "ImageView");
        on->SetFlags(0x3 | UINode::kFlagHidden);
        // The order is relied on: ShowsOn reads the first child as "off" and the last as "on".
        look->AddChild(off, true);
        look->AddChild(on, true);
        SaveLayout("ui/tab_look.vyu", look);
    }

    static PointerTo<Game::UIFileReference> Include(const char* file) {
        // Each tab gets a reference of its own, so one tab can show "on" while the others, naming
        // the same file, show "off".
        PointerTo<Game::UIFileReference> reference;
        reference.Create()->SetFileName(file);
        return reference;
    }

    // A node of `type` whose look is two children of its own: "off" shown and "on" hidden.
    static PointerTo<UINode> MakeBox(const std::string& name, const UIRect& rect, const char* type) {
        PointerTo<UINode> box = MakeNode(name, rect, type);
        box->SetFlags(0);
        box->SetActionName("Toggle " + name + ".");
        // The children are named after the box, such as "mute_off" and "mute_on", so that tests
        // can find them by name. "off" comes first here too.
        PointerTo<UINode> off = MakeNode(name + "_off", UIRect(rect.x, rect.y, 0.2f, 0.2f));
        PointerTo<UINode> on = MakeNode(name + "_on", UIRect(rect.x, rect.y, 0.2f, 0.2f));
        on->SetFlag(UINode::kFlagHidden, true);
        box->AddChild(off, true);
        box->AddChild(on, true);
        return box;
    }

    // Three tabs side by side including the tab look, the first saved checked, a check box among them and
    // a radio button under another parent.
    void OpenTabs() {
        PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
        PointerTo<UINode> tabs = MakeNode("tabs", UIRect(-4, 2, 8, 1));
        for (int i = 0; i < 3; ++i) {
            const std::string name = "tab" + std::to_string(i);
            // The left edges come out at -4, -2 and 0. With a width of 2 the last tab ends at 2,
            // clear of the check box at 2.5, so a tap in the middle of one control does not fall
            // on its neighbour.
            PointerTo<UINode> tab =
                MakeNode(name, UIRect(-4 + 2.0f * static_cast<float>(i), 2, 2, 1), "RadioButton");
            tab->SetFlags(i == 0 ? static_cast<uint32_t>(UINode::kFlagChecked) : 0u);
            tab->SetActionName("Show " + name + ".");
            tab->SetFileReference(Include("ui/tab_look.vyu"));
            tabs->AddChild(tab, true);
        }
        tabs->AddChild(MakeBox("mute", UIRect(2.5f, 2, 1, 1), "Checkbox"), true);
        PointerTo<UINode> other = MakeNode("other", UIRect(-4, 0, 8, 1));
        PointerTo<UINode> lone = MakeNode("lone", UIRect(-4, 0, 2, 1), "RadioButton");
        // Checked at the same time as "tab0", which is allowed because radio buttons exclude each
        // other only under the same parent.
        lone->SetFlags(UINode::kFlagChecked);
        other->AddChild(lone, true);
        root->AddChild(tabs, true);
        root->AddChild(other, true);
        SaveLayout("ui/tabs.vyu", root);
        // From here on the tests work on the loaded nodes, not on the ones built above, and fetch
        // them with Find.
        m_screen = OpenLayout("ui/tabs.vyu");
        ASSERT_TRUE(m_screen);
    }

    PointerTo<UINode> Find(const std::string& name) const { return m_screen->FindNode(name, false); }

    bool Checked(const std::string& name) const {
        PointerTo<UINode> node = Find(name);
        // A node that is not found counts as unchecked.
        return node && node->HasFlag(UINode::kFlagChecked);
    }

    // The "on" look shown and "off" hidden, for a tab including the look.
    bool ShowsOn(const std::string& tab) const {
        PointerTo<UINode> node = Find(tab);
        // The look is not among the tab's own children: it hangs from the root node of the tab's
        // file reference.
        const UINode* root = node->GetFileReference()->GetRootNode().Get();
        const UINode::ChildList& look = root->GetChildren();
        if (look.count != 2) {
            // ADD_FAILURE records the failure and lets the function return a value, which an
            // ASSERT macro cannot do in a function that returns bool.
            ADD_FAILURE() << tab << "'s look has " << look.count << " children, not 2";
            return false;
        }
        const UINode* off = look.Item(look.head).Get();
        const UINode* on = look.Item(look.tail).Get();
        // True only when both children have been swapped. A look with both shown or both hidden
        // answers false, like an unchecked one.
        return on->HasFlag(UINode::kFlagHidden) == false && off->HasFlag(UINode::kFlagHidden);
    }

    void Tap(const PointerTo<UINode>& node) {
        // The screen rectangle is where touches are tested, and its y is the top edge with y
        // growing upwards, so the centre lies half the height below it. Neither an update nor a
        // task run happens here: the click lock stays on after a tap, and the action waits for
        // RunTasks.
        const UIRect rect = node->GetScreenRect(nullptr, true);
        const float x = rect.x + rect.width * 0.5f;
        const float y = rect.y - rect.height * 0.5f;
        m_screen->OnMouseInput(Touch(x, y, true, false, false));
        m_screen->OnMouseInput(Release(x, y));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_screen->Update(1.0 / 30, 0);
        }
    }

    // Null until a test opens a layout.
    PointerTo<UINode> m_screen;
};

TEST_F(UICheckboxTest, SetCheckedFlipsTheLookOnlyOnAChangeAndTellsNoView) {
    PointerTo<UINode> box = MakeBox("mute", UIRect(-1, 1, 2, 1), "Checkbox");
    std::vector<std::string> events;
    PointerTo<UINode> off = box->FindNode("mute_off", false);
    TestSupport::AttachProbe(*off, &events);
    auto* view = ViewOf<UICheckbox>(box);
    ASSERT_NE(view, nullptr);
    struct Step {
        bool checked;
        bool offHidden;
    };
    // Values are repeated on purpose. If the second `true` swapped the look again, "off" would be
    // back in view and the step would fail.
    for (const Step s :
         {Step{true, true}, Step{true, true}, Step{false, false}, Step{false, false}, Step{true, true}}) {
        view->SetChecked(s.checked);
        EXPECT_EQ(box->HasFlag(UINode::kFlagChecked), s.checked);
        EXPECT_EQ(off->HasFlag(UINode::kFlagHidden), s.offHidden);
        EXPECT_EQ(box->FindNode("mute_on", false)->HasFlag(UINode::kFlagHidden), !s.offHidden);
    }
    // The probe on "off" recorded nothing, although that node was hidden and shown several times.
    EXPECT_TRUE(events.empty());
    // The last step left the box checked, so one toggle unchecks it.
    view->Toggle();
    EXPECT_FALSE(view->IsChecked());
}

TEST_F(UICheckboxTest, AClickTogglesEvenUnderTheClickLockAndItsActionSeesTheNewState) {
    OpenTabs();
    PointerTo<UINode> mute = Find("mute");
    EXPECT_FALSE(Checked("mute"));
    Tap(mute);
    EXPECT_TRUE(Checked("mute"));
    Tap(mute); // within the click lock: toggles, queues nothing
    EXPECT_FALSE(Checked("mute"));
    RunTasks();
    // Two taps but one action: the second tap came with no update in between, so the click lock
    // was still on.
    ASSERT_EQ(m_widgets->handled.size(), 1u);
    EXPECT_EQ(m_widgets->handled[0].action, "Toggle mute.");
    // The action ran after both toggles.
    EXPECT_EQ(m_widgets->handled[0].flags & UINode::kFlagChecked, 0u);

    // With the game's action lock the click still toggles.
    Frames(4);
    m_widgets->SetActionLock(true);
    Tap(mute);
    RunTasks();
    EXPECT_TRUE(Checked("mute"));
    EXPECT_EQ(m_widgets->handled.size(), 1u);
}

TEST_F(UICheckboxTest, ADisabledCheckBoxIgnoresTouchesWhileADisabledButtonTakesThePress) {
    OpenTabs();
    PointerTo<UINode> mute = Find("mute");
    mute->SetFlag(UINode::kFlagDisabled, true);
    const UIRect rect = mute->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width * 0.5f;
    const float y = rect.y - rect.height * 0.5f;
    // Both touches go unanswered, so a view behind a disabled check box could still be offered
    // them.
    EXPECT_FALSE(m_screen->OnMouseInput(Touch(x, y, true, false, false)));
    EXPECT_FALSE(m_screen->OnMouseInput(Release(x, y)));
    EXPECT_FALSE(Checked("mute"));

    PointerTo<UINode> button = MakeNode("b", UIRect(-1, 1, 2, 1), "Button");
    button->SetFlag(UINode::kFlagDisabled, true);
    // The button is offered the touch directly, without a parent. Its rectangle runs from y = 1
    // down to 0, so 0.5 is the middle.
    EXPECT_TRUE(button->OnMouseInput(Touch(0, 0.5f, true, false, false)));
}

TEST_F(UICheckboxTest, ContentRequestsAtLoadAndRefresh) {
    OpenTabs();
    // Counts the requests of one node, keeping those made after loading apart from those made by a
    // refresh. Nothing clears the list between steps, so the counts below are running totals.
    const auto requestsOf = [this](const std::string& node, bool afterLoad) {
        int count = 0;
        for (const auto& request : m_widgets->contentRequests) {
            count += request.node == node && request.afterLoad == afterLoad ? 1 : 0;
        }
        return count;
    };
    // Every check box and radio button asks once after loading, whatever its content flag.
    EXPECT_EQ(requestsOf("mute", true), 1);
    EXPECT_EQ(requestsOf("tab1", true), 1);
    m_screen->RefreshContents();
    EXPECT_EQ(requestsOf("mute", false), 1);
    EXPECT_EQ(requestsOf("tab1", false), 1);
    // A disabled check box is not refreshed; a disabled radio button is.
    Find("mute")->SetFlag(UINode::kFlagDisabled, true);
    Find("tab1")->SetFlag(UINode::kFlagDisabled, true);
    m_screen->RefreshContents();
    // The total stays at 1 from the first refresh, while the radio button's goes up to 2.
    EXPECT_EQ(requestsOf("mute", false), 1);
    EXPECT_EQ(requestsOf("tab1", false), 2);
    // A content node's check box asks twice: once as a button, once as a check box.
    PointerTo<UINode> box = MakeBox("content", UIRect(-1, 1, 2, 1), "Checkbox");
    box->SetFlag(UINode::kFlagContent, true);
    // This box was never saved or opened, so the call that makes the requests after loading is
    // made by hand.
    box->UpdateViewContents();
    EXPECT_EQ(requestsOf("content", true), 2);
}

TEST_F(UICheckboxTest, ARadioSavedCheckedLoadsWithItsLookSwappedACheckBoxDoesNot) {
    OpenTabs();
    EXPECT_TRUE(Checked("tab0"));
    // The look file has "on" hidden for every tab, so the swap seen here was made while "tab0"
    // loaded.
    EXPECT_TRUE(ShowsOn("tab0"));
    EXPECT_FALSE(ShowsOn("tab1"));

    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    PointerTo<UINode> box = MakeBox("saved", UIRect(-1, 1, 2, 1), "Checkbox");
    // Sets the flag on the node and not through the view's SetChecked, so the look is saved
    // unswapped with "off" shown. Loading keeps the flag and leaves the look as it was saved.
    box->SetFlag(UINode::kFlagChecked, true);
    root->AddChild(box, true);
    SaveLayout("ui/box.vyu", root);
    PointerTo<UINode> screen = OpenLayout("ui/box.vyu");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->FindNode("saved", false)->HasFlag(UINode::kFlagChecked));
    EXPECT_FALSE(screen->FindNode("saved_off", false)->HasFlag(UINode::kFlagHidden));
}

TEST_F(UICheckboxTest, ClickingARadioSelectsItAndClickingTheCheckedOneDoesNothing) {
    OpenTabs();
    auto* tab0 = ViewOf<UIRadioButton>(Find("tab0"));
    ASSERT_NE(tab0, nullptr);

    Tap(Find("tab1"));
    EXPECT_FALSE(Checked("tab0"));
    EXPECT_TRUE(Checked("tab1"));
    EXPECT_FALSE(Checked("tab2"));
    EXPECT_FALSE(ShowsOn("tab0"));
    EXPECT_TRUE(ShowsOn("tab1"));
    // The check box among them and the radio under another parent keep their states.
    EXPECT_FALSE(Checked("mute"));
    EXPECT_TRUE(Checked("lone"));
    RunTasks();
    // Only the tab that was tapped sends an action; "tab0" loses its check without one.
    ASSERT_EQ(m_widgets->handled.size(), 1u);
    EXPECT_EQ(m_widgets->handled[0].action, "Show tab1.");

    // The checked one cannot be held: no pressed state, no click, no action.
    Frames(4);
    auto* tab1 = ViewOf<UIRadioButton>(Find("tab1"));
    const UIRect rect = Find("tab1")->GetScreenRect(nullptr, true);
    // The tab is 2 wide and 1 high, so this is its centre. Press and release are sent one by one
    // instead of through Tap because the pressed state has to be read between them.
    m_screen->OnMouseInput(Touch(rect.x + 1, rect.y - 0.5f, true, false, false));
    EXPECT_FALSE(tab1->IsPressed());
    m_screen->OnMouseInput(Release(rect.x + 1, rect.y - 0.5f));
    RunTasks();
    EXPECT_TRUE(Checked("tab1"));
    EXPECT_EQ(m_widgets->handled.size(), 1u);

    // Select from code checks without an action.
    tab0->Select();
    EXPECT_TRUE(Checked("tab0"));
    EXPECT_FALSE(Checked("tab1"));
    RunTasks();
    // Still the single action from the tap on "tab1".
    EXPECT_EQ(m_widgets->handled.size(), 1u);
}

TEST_F(UICheckboxTest, SelectAndTriggerRunsTheActionAtOnceThenSelects) {
    OpenTabs();
    auto* tab2 = ViewOf<UIRadioButton>(Find("tab2"));
    ASSERT_NE(tab2, nullptr);
    tab2->SelectAndTrigger();
    // No RunTasks before this check: the action has already been handled when SelectAndTrigger
    // returns.
    ASSERT_EQ(m_widgets->handled.size(), 1u);
    EXPECT_EQ(m_widgets->handled[0].action, "Show tab2.");
    EXPECT_EQ(m_widgets->handled[0].flags & UINode::kFlagChecked, 0u); // before the selection
    EXPECT_TRUE(Checked("tab2"));
    EXPECT_FALSE(Checked("tab0"));
    // Nothing is left in the queue either, so the action will not run a second time later.
    EXPECT_EQ(m_widgets->GetTaskQueue()->GetTasks().count, 0u);
}

TEST_F(UICheckboxTest, TheLookChildrenSpanTheRadioWidth) {
    OpenTabs();
    PointerTo<UINode> tab = Find("tab1");
    const UINode* look = tab->GetFileReference()->GetRootNode().Get();
    ASSERT_NE(look, nullptr);
    struct Expected {
        float centre;
    };
    const Expected expected[] = {{-0.1f}, {0.1f}};
    // The loop below indexes `expected` by position, so there must be no more than two children.
    ASSERT_EQ(look->GetChildren().count, 2u);
    int i = 0;
    // The list is walked by index, and index 0 marks its end. The first child is "off" and the
    // second "on", in the same order as the expected centres.
    for (int index = look->GetChildren().head; index != 0; index = look->GetChildren().Next(index), ++i) {
        const UINode* child = look->GetChildren().Item(index).Get();
        EXPECT_FLOAT_EQ(child->GetRect().width, 2.0f);
        // Adding half the new width gives the centre: the children grow from 0.6 to 2 about their
        // old centres, so their left edges lie at -1.1 and -0.9.
        EXPECT_NEAR(child->GetRect().x + 1.0f, expected[i].centre, 1e-5);
        EXPECT_FALSE(child->HasFlag(UINode::kFlagKeepWidth));
        EXPECT_TRUE(child->HasFlag(UINode::kFlagKeepHeight));
    }
    // A wider tab widens them again.
    tab->SetRect(UIRect(-2, 2, 3, 1));
    // Setting the rectangle is enough; no update or reload is needed for the children to follow.
    EXPECT_FLOAT_EQ(look->GetChildren().Item(look->GetChildren().head)->GetRect().width, 3.0f);
}

TEST_F(UICheckboxTest, TextColourChangeColoursTheNamedNodeFromItsCheckedOrUncheckedLine) {
    Game::Scene& scene = OwnScene();
    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    PointerTo<UINode> group = MakeNode("group", UIRect(-4, 2, 8, 1));
    struct Tab {
        const char* name;
        // Up to three lines: the node to colour, the colour when checked, and the colour when
        // unchecked. A colour may be written in hex or in decimal: 65280 is 0x00FF00, green, and
        // 255 is 0x0000FF, blue.
        const char* text; // action text
        bool checked;
    };
    const Tab tabs[] = {
        {"hex", "label_hex\r\n0xFF0000\r\n0x00FF00", true},
        {"dec", "label_dec\r\n255\r\n65280", false},
        {"short", "label_short", false},
        {"missing", "nobody\r\n0xFFFFFF\r\n0xFFFFFF", false},
    };
    float x = -4;
    for (const Tab& t : tabs) {
        PointerTo<UINode> tab = MakeNode(t.name, UIRect(x, 2, 1.5f, 1), "RadioButton");
        x += 2;
        tab->SetFlags(t.checked ? static_cast<uint32_t>(UINode::kFlagChecked) : 0u);
        tab->SetActionName(UIRadioButton::kTextColorAction);
        tab->SetActionText(U32(t.text));
        group->AddChild(tab, true);
        PointerTo<UINode> label =
            MakeText(std::string("label_") + t.name, UIRect(x - 2, 0, 1.5f, 0.5f), t.name, kSans, 1);
        root->AddChild(label, true);
    }
    root->AddChild(group, true);
    SaveLayout("ui/coloured.vyu", root);
    m_screen = scene.OpenUI("ui/coloured.vyu", false, false);
    ASSERT_TRUE(m_screen);

    const auto colourOf = [this](const std::string& label) {
        const float* c = m_widgets->FindUINode(label)->GetTextColor();
        // Copies the four components, so that whole colours can be compared with ==.
        return std::vector<float>(c, c + 4);
    };
    // At load: the checked tab from its second line, the others from their third.
    EXPECT_EQ(colourOf("label_hex"), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(colourOf("label_dec"), (std::vector<float>{0, 1, 0, 1}));
    // One line: the colour line is empty, which reads as black.
    EXPECT_EQ(colourOf("label_short"), (std::vector<float>{0, 0, 0, 1}));
    // The "missing" tab names a node that does not exist, and the layout has still opened.
    EXPECT_FALSE(m_widgets->FindUINode("nobody"));

    // One tap recolours both labels, since "hex" loses its check as "dec" gains it. No RunTasks
    // follows, so the colours change during the tap and do not wait for the task queue.
    Tap(Find("dec"));
    EXPECT_EQ(colourOf("label_dec"), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(colourOf("label_hex"), (std::vector<float>{0, 1, 0, 1}));
}

} // namespace
