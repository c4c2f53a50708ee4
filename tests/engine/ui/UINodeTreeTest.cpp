/*
 * Checks the UINode tree itself: the order and lookup of children, resetting and copying, texts,
 * and the order in which updates, input and notifications travel through a subtree. Most of the
 * traversal tests attach ProbeViews that append "name:event" to a shared list, so comparing that
 * list pins down both who was reached and in which order. The order differs by operation, with
 * some calls visiting the parent's view first and others the children's, and the expected lists
 * record those rules. Text tests write small tables first and then read the node's text or display
 * text.
 */
#include "engine/ui/UINode.h"

#include "engine/core/StringUtil.h"
#include "engine/ui/UIKeyInput.h"
#include "tests/engine/ui/ProbeView.h"
#include "tests/engine/ui/UIFixture.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using TestSupport::AttachProbe;
using TestSupport::ProbeView;

class UINodeTreeTest : public TestSupport::UIFixture {
protected:
    // The children's names head to tail.
    static std::string Order(const UINode& node) {
        std::string names;
        for (const PointerTo<UINode>& child : node.GetChildren()) {
            names += child->GetName();
        }
        return names;
    }

    // Node texts are strings of whole code points, so literals written in UTF-8 are converted
    // before they are set or compared.
    static std::basic_string<unsigned int> U(const std::string& text) {
        return Engine::UTF8ToU32String(text);
    }
};

TEST_F(UINodeTreeTest, DefaultsAndResetKeepNameTextsAndTree) {
    PointerTo<UINode> node;
    node.Create();
    EXPECT_EQ(node->GetFlags(), 0x3u);
    EXPECT_EQ(node->GetAnchorMode(), 3);
    EXPECT_FLOAT_EQ(node->GetScale(), 1);
    EXPECT_FLOAT_EQ(node->GetFontScale(), 0.5f);
    EXPECT_EQ(node->GetTextAlignment(), 1);
    EXPECT_EQ(node->GetFontName(true), "font/default.ttf");
    EXPECT_EQ(node->GetFontName(false), "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(node->GetTextColor()[i], 1);
        EXPECT_FLOAT_EQ(node->GetTintColor()[i], 1);
    }

    node->SetName("n");
    node->SetText(U("t"));
    node->SetActionText(U("a"));
    // Each setting is moved away from its default first, so that the checks after Reset cannot
    // pass on values that never changed.
    node->SetFlags(0xFFFFFFFF);
    node->SetFontScale(2);
    node->SetScale(3);
    node->SetAnchor(UIRect(0, 0, 1, 1), 9);
    node->SetRect(UIRect(1, 2, 3, 4));
    // Attaching a view empties the children, so the child comes after it.
    AttachProbe(*node, nullptr);
    // This second reference keeps the view alive after the node lets go of it, which the owner
    // checks below depend on.
    PointerTo<Game::UIView> view = node->GetView();
    node->AddChild(MakeNode("c", UIRect()), true);
    // Reset puts flags, anchor mode, scales and rectangle back to their defaults and drops the
    // view with its type name. Name, texts and children stay.
    node->Reset();
    EXPECT_FALSE(node->GetView());
    EXPECT_EQ(node->GetTypeName(), "");
    // Reset only lets the view go; the view itself is left as it was.
    EXPECT_EQ(view->GetOwner().Get(), node.Get());
    EXPECT_EQ(node->GetFlags(), 0x3u);
    EXPECT_EQ(node->GetAnchorMode(), 3);
    EXPECT_FLOAT_EQ(node->GetScale(), 1);
    EXPECT_FLOAT_EQ(node->GetFontScale(), 0.5f);
    EXPECT_EQ(node->GetRect(), UIRect());
    EXPECT_EQ(node->GetName(), "n");
    EXPECT_EQ(node->GetText(), U("t"));
    EXPECT_EQ(node->GetActionText(), U("a"));
    EXPECT_EQ(node->GetChildren().count, 1u);
    // Clear goes further than Reset and removes the children as well.
    node->Clear();
    EXPECT_EQ(node->GetChildren().count, 0u);

    // Clear resets the view first, then the node.
    node->AttachView(view, "Probe");
    node->AddChild(MakeNode("d", UIRect()), true);
    view->SetDarkness(0.5f);
    node->Clear();
    EXPECT_FALSE(node->GetView());
    // Here the view has lost its owner and its darkness is back at 0, whereas after Reset alone it
    // still named the node as its owner.
    EXPECT_FALSE(view->GetOwner().Get());
    EXPECT_FLOAT_EQ(view->GetDarkness(), 0);
    EXPECT_EQ(node->GetChildren().count, 0u);
    EXPECT_EQ(node->GetName(), "n");
}

TEST_F(UINodeTreeTest, AddChildPlacesByOrderAndStayOnTop) {
    struct Case {
        const char* existing; // names; upper case have flag 26
        bool ordered;
        bool newOnTop;
        const char* expected;
    };
    const Case cases[] = {
        {"aBC", true, false, "anBC"}, // ordinary child between A and the stay-on-top ones
        {"BC", true, false, "nBC"},   // only stay-on-top children: at the head
        {"aBC", true, true, "aBCn"},  // a stay-on-top child: at the tail
        {"ab", true, false, "abn"},   {"aBC", false, false, "naBC"}, // unordered: at the head
        {"", true, false, "n"},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> parent = MakeNode("p", UIRect());
        // The children are added in ordered mode, so the list matches the string only because the
        // upper-case names come after the lower-case ones; an ordinary child added later would be
        // put in front of them.
        for (const char* name = c.existing; *name != '\0'; ++name) {
            PointerTo<UINode> child =
                MakeNode(std::string(1, static_cast<char>(std::tolower(*name))), UIRect());
            if (std::isupper(*name)) {
                child->SetFlag(UINode::kFlagStayOnTop, true);
            }
            // The upper-case name is given back so that Order shows which children stay on top.
            child->SetName(std::string(1, *name));
            parent->AddChild(child, true);
        }
        PointerTo<UINode> added = MakeNode("n", UIRect());
        added->SetFlag(UINode::kFlagStayOnTop, c.newOnTop);
        // Set before the child is added, to show that a new child takes over its parent's scale.
        parent->SetScale(0.5f);
        const int index = parent->AddChild(added, c.ordered);
        EXPECT_EQ(Order(*parent), c.expected) << c.existing;
        // The returned index is a handle for GetChildItem and RemoveChildAt, not a position in the
        // order. Zero is kept for "nothing added", as the null child below shows.
        EXPECT_GT(index, 0);
        EXPECT_TRUE(parent->GetChildItem(index) == added);
        EXPECT_TRUE(added->GetParent() == parent);
        EXPECT_FLOAT_EQ(added->GetScale(), 0.5f);
    }
    PointerTo<UINode> parent = MakeNode("p", UIRect());
    EXPECT_EQ(parent->AddChild(PointerTo<UINode>(), true), 0);
    EXPECT_EQ(parent->GetChildren().count, 0u);
}

TEST_F(UINodeTreeTest, RemoveChildAtClearsTheParent) {
    PointerTo<UINode> parent = MakeNode("p", UIRect());
    PointerTo<UINode> child = MakeNode("c", UIRect());
    const int index = parent->AddChild(child, true);
    // Neither 0 nor an index beyond the list names a child, so both calls must leave the tree as
    // it is.
    parent->RemoveChildAt(0);
    parent->RemoveChildAt(999);
    EXPECT_EQ(parent->GetChildren().count, 1u);
    parent->RemoveChildAt(index);
    EXPECT_EQ(parent->GetChildren().count, 0u);
    // The child outlives its removal through the local reference, and its link to the parent has
    // to be gone by then.
    EXPECT_FALSE(child->GetParent());
    parent->RemoveChildAt(index); // already free
}

TEST_F(UINodeTreeTest, SearchesCompareBytesAndFollowTheDirection) {
    // root { a { x(type T), y }, b { x(type T) } }
    PointerTo<UINode> root = MakeNode("root", UIRect());
    PointerTo<UINode> a = MakeNode("a", UIRect());
    PointerTo<UINode> b = MakeNode("b", UIRect());
    PointerTo<UINode> ax = MakeNode("x", UIRect(), "T");
    PointerTo<UINode> ay = MakeNode("y", UIRect());
    PointerTo<UINode> bx = MakeNode("x", UIRect(), "T");
    a->AddChild(ax, true);
    a->AddChild(ay, true);
    b->AddChild(bx, true);
    root->AddChild(a, true);
    root->AddChild(b, true);

    // The flag picks the direction: false searches from the head, so the x below a is met first,
    // and true from the tail, so the one below b is.
    EXPECT_TRUE(root->FindNode("x", false) == ax);
    EXPECT_TRUE(root->FindNode("x", true) == bx);
    EXPECT_TRUE(root->FindNodeByType("T", false) == ax);
    EXPECT_TRUE(root->FindNodeByType("T", true) == bx);
    // The node on which the search starts is itself a candidate.
    EXPECT_TRUE(root->FindNode("root", true) == root);
    // Names have to match exactly: a different case or a trailing space is a different name, and
    // the same goes for types.
    EXPECT_FALSE(root->FindNode("X", false));
    EXPECT_FALSE(root->FindNode("x ", false));
    EXPECT_FALSE(root->FindNodeByType("t", false));
    // Nearest: from b's subtree the x below b is nearer than a's.
    EXPECT_TRUE(bx->FindNearestNode("x", false, nullptr) == bx);
    // Nothing below y is called x, so the search widens to its parent a and finds the x there.
    EXPECT_TRUE(ay->FindNearestNode("x", false, nullptr) == ax);
    // There is no y below b, so the search climbs to root and comes down again through a.
    EXPECT_TRUE(b->FindNearestNode("y", false, nullptr) == ay);
    EXPECT_TRUE(ay->FindAncestor("root") == root);
    // An ancestor search starts at the parent, so a node never finds itself.
    EXPECT_FALSE(ay->FindAncestor("y"));
}

TEST_F(UINodeTreeTest, DisplayTextExpandsUITextKeys) {
    WriteTable("ux/ui_text.txt", {{"msgbox_ok_btn", "OK \xE2\x9C\x93"}, {"a]b", "never"}});
    struct Case {
        const char* text;
        const char* display;
    };
    // A key runs from "[@" to the next "]" and is replaced by its table text. A missing key is
    // replaced by its own name, and an empty one by nothing, after which the scan goes on. Without
    // the "@" or the closing bracket the text is left as written.
    const Case cases[] = {
        {"[@msgbox_ok_btn] !", "OK \xE2\x9C\x93 !"},
        {"x[@missing_key]y", "xmissing_keyy"},
        {"[@msgbox_ok_btn", "[@msgbox_ok_btn"},
        {"[msgbox_ok_btn]", "[msgbox_ok_btn]"},
        {"[@][@msgbox_ok_btn]", "OK \xE2\x9C\x93"},
        {"a[@", "a[@"},
        {"", ""},
    };
    PointerTo<UINode> node = MakeNode("n", UIRect());
    for (const Case& c : cases) {
        // One node runs through all the cases, so a display text left over from the previous case
        // would fail the next one.
        node->SetText(U(c.text));
        EXPECT_EQ(node->GetDisplayText(), U(c.display)) << c.text;
    }
}

TEST_F(UINodeTreeTest, TextChangesReachTheViewOnlyWhenTheTextChanges) {
    PointerTo<UINode> node = MakeNode("n", UIRect());
    ProbeView* probe = AttachProbe(*node, nullptr);
    node->SetText(U("Level {0}"));
    node->SetText(U("Level {0}"));
    EXPECT_EQ(probe->textChanges, 1);

    // Replacing fills in the shown text but keeps the template with its placeholder. This is the
    // second change the view hears of.
    node->ReplaceText(U("{0}"), U("7"));
    EXPECT_EQ(node->GetText(), U("Level 7"));
    EXPECT_EQ(node->GetTemplateText(), U("Level {0}"));
    // From the template again, so a second replacement works.
    node->ReplaceText(std::string("{0}"), U("8"));
    EXPECT_EQ(node->GetText(), U("Level 8"));
    // The result is "Level 8" again, so the view is not told, and the count stays at three: the
    // first SetText, the 7 and the 8.
    node->ReplaceText(U("{0}"), U("8"));
    EXPECT_EQ(probe->textChanges, 3);

    WriteTable("ux/ui_text.txt", {{"k", "Key text"}});
    WriteTable("ux/ui_text_message.txt", {{"m", "Message"}});
    WriteTable("ux/other.txt", {{"o", "Other"}});
    node->SetTextByKey("k");
    EXPECT_EQ(node->GetText(), U("Key text"));
    // Without a table name the key is looked up in ux/ui_text_message.txt, whereas SetTextByKey
    // reads ux/ui_text.txt.
    node->SetTextFromTable(nullptr, "m");
    EXPECT_EQ(node->GetText(), U("Message"));
    node->SetTextFromTable("ux/other.txt", "o");
    EXPECT_EQ(node->GetText(), U("Other"));
}

TEST_F(UINodeTreeTest, UpdateRunsFadeViewChildrenThenPulses) {
    std::vector<std::string> events;
    PointerTo<UINode> root = MakeNode("root", UIRect());
    ProbeView* rootView = AttachProbe(*root, &events);
    PointerTo<UINode> child = MakeNode("child", UIRect());
    ProbeView* childView = AttachProbe(*child, &events);
    PointerTo<UINode> frozen = MakeNode("frozen", UIRect());
    AttachProbe(*frozen, &events);
    frozen->SetFlag(UINode::kFlagFrozen | UINode::kFlagRefreshEveryFrame, true);
    PointerTo<UINode> hidden = MakeNode("hidden", UIRect());
    AttachProbe(*hidden, &events);
    hidden->SetFlag(UINode::kFlagHidden | UINode::kFlagRefreshEveryFrame, true);
    root->AddChild(child, true);
    root->AddChild(frozen, true);
    root->AddChild(hidden, true);

    // The parent's view is updated before its children's. A frozen node is skipped altogether,
    // even with the refresh flag set, while a hidden one is still updated, and its refresh flag
    // makes it rebuild its content just before.
    root->Update(0.1, 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"root:update", "child:update", "hidden:content", "hidden:update"}));

    // FadeOut(0): transparent at once, no fade running.
    root->FadeOut(0);
    EXPECT_FLOAT_EQ(childView->GetColor()[3], 0);
    EXPECT_FLOAT_EQ(root->GetFadeDuration(), 0);
    // Cancelling puts the alpha back to 1 across the subtree, even when the fade has already
    // finished.
    root->CancelFade();
    EXPECT_FLOAT_EQ(childView->GetColor()[3], 1);

    // FadeOut(2): half way after one second, transparent and stopped after two.
    root->FadeOut(2);
    // The alpha falls evenly with time: 1 - 1 / 2 = 0.5 after one second and 0 after two. A fade
    // duration of 0 then marks that no fade is running.
    root->Update(1.0, 0);
    EXPECT_NEAR(rootView->GetColor()[3], 0.5f, 1e-6);
    EXPECT_NEAR(childView->GetColor()[3], 0.5f, 1e-6);
    root->Update(1.0, 0);
    EXPECT_FLOAT_EQ(childView->GetColor()[3], 0);
    EXPECT_FLOAT_EQ(root->GetFadeDuration(), 0);
    // Makes the subtree opaque again, since the tint pulse below expects to start from alpha 1.
    root->CancelFade();

    // Darkness pulse: from the view's darkness up, turning at 1.
    root->SetDarknessPulse(true);
    root->Update(0.6, 0);
    EXPECT_NEAR(childView->GetDarkness(), 0.6f, 1e-6);
    // The pulse moves by 1 per second, so 0.6 + 0.6 would be 1.2. It is held at 1 and turns round,
    // and the next 0.25 seconds bring it down to 0.75.
    root->Update(0.6, 0);
    EXPECT_FLOAT_EQ(childView->GetDarkness(), 1);
    root->Update(0.25, 0);
    EXPECT_NEAR(childView->GetDarkness(), 0.75f, 1e-6);
    root->SetDarknessPulse(false);

    // Tint pulse: the node's tint turns red; children keep their colour with the pulsing alpha.
    const float green[4] = {0, 1, 0, 1};
    // Green has neither red nor the pulse's alpha in it, so the checks can tell a child that kept
    // its colour from one that took over the node's red.
    child->SetColor(green, true);
    root->SetTintPulse(true);
    root->Update(0.5, 0); // alpha 1 -> over 1 -> 1, turning down
    root->Update(0.25, 0);
    EXPECT_FLOAT_EQ(root->GetTintColor()[0], 1);
    EXPECT_FLOAT_EQ(root->GetTintColor()[1], 0);
    EXPECT_NEAR(root->GetTintColor()[3], 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(childView->GetColor()[1], 1);
    EXPECT_FLOAT_EQ(childView->GetColor()[0], 0);
    EXPECT_NEAR(childView->GetColor()[3], 0.75f, 1e-6);
}

TEST_F(UINodeTreeTest, ContentNodesReportTheirUnloadBeforeTheirView) {
    m_manager->events.clear();
    PointerTo<UINode> root = MakeNode("root", UIRect());
    // The probes write into the manager's own list, so the order between manager calls and view
    // calls can be compared.
    AttachProbe(*root, &m_manager->events);
    PointerTo<UINode> content = MakeNode("content", UIRect());
    AttachProbe(*content, &m_manager->events);
    content->SetFlag(UINode::kFlagContent, true);
    PointerTo<UINode> bare = MakeNode("bare", UIRect());
    bare->SetFlag(UINode::kFlagContent, true);
    root->AddChild(content, true);
    root->AddChild(bare, true);
    // Children are unloaded before their parent. A node with the content flag tells the manager
    // first and then its view; "bare" has no view but is still reported, and root lacks the flag,
    // so only its view hears of it.
    root->NotifyUnloaded();
    EXPECT_EQ(m_manager->events, (std::vector<std::string>{"manager:content", "content:unloaded",
                                                           "manager:bare", "root:unloaded"}));
}

TEST_F(UINodeTreeTest, TouchesGoTopmostFirstAndParentsLearnAChildTookThem) {
    std::vector<std::string> events;
    PointerTo<UINode> root = MakeNode("root", UIRect());
    AttachProbe(*root, &events);
    PointerTo<UINode> lower = MakeNode("lower", UIRect());
    ProbeView* lowerView = AttachProbe(*lower, &events);
    PointerTo<UINode> upper = MakeNode("upper", UIRect());
    ProbeView* upperView = AttachProbe(*upper, &events);
    root->AddChild(lower, true);
    root->AddChild(upper, true);
    const Game::GameMouseInput touch = Touch(0, 0, true, false, false);

    upperView->answer = true;
    lowerView->answer = true;
    // The child added last lies on top and is asked first. It takes the touch, so lower is never
    // asked although it would accept, and the root's view is called afterwards with the news that
    // a child took it.
    EXPECT_TRUE(root->OnMouseInput(touch));
    EXPECT_EQ(events, (std::vector<std::string>{"upper:mouse", "root:mouse+child"}));

    // A declining view lets the sibling below try.
    events.clear();
    upperView->answer = false;
    EXPECT_TRUE(root->OnMouseInput(touch));
    EXPECT_EQ(events, (std::vector<std::string>{"upper:mouse", "lower:mouse", "root:mouse+child"}));

    // A view saying the touch is outside keeps its children out of it.
    events.clear();
    // Both the touch and lower's willing answer stay the same, so the only thing keeping the
    // children out is the root view's "outside".
    root->GetView()->SetAlpha(1);
    // The cast holds because AttachProbe put a ProbeView on this node.
    static_cast<ProbeView*>(root->GetView().Get())->inside = false;
    EXPECT_FALSE(root->OnMouseInput(touch));
    EXPECT_EQ(events, (std::vector<std::string>{"root:mouse"}));
}

TEST_F(UINodeTreeTest, HiddenSubtreesTakeNoTouchButStillGetKeys) {
    std::vector<std::string> events;
    PointerTo<UINode> root = MakeNode("root", UIRect());
    PointerTo<UINode> parent = MakeNode("parent", UIRect());
    PointerTo<UINode> child = MakeNode("child", UIRect());
    ProbeView* childView = AttachProbe(*child, &events);
    childView->answer = true;
    parent->AddChild(child, true);
    root->AddChild(parent, true);
    // Only the parent carries the flag; the child is out of reach for touches because the search
    // does not enter a hidden node.
    parent->SetFlag(UINode::kFlagHidden, true);

    EXPECT_FALSE(root->OnMouseInput(Touch(0, 0, true, false, false)));
    EXPECT_TRUE(events.empty());
    Game::UIKeyInput key;
    key.hasKey = 1;
    key.keyCode = 13;
    // Root and parent have no views here, so the result is the child's answer passed up through
    // them.
    EXPECT_TRUE(root->OnKeyInput(key));
    EXPECT_EQ(events, (std::vector<std::string>{"child:key"}));
}

TEST_F(UINodeTreeTest, BroadcastsVisitTheWholeSubtree) {
    std::vector<std::string> events;
    PointerTo<UINode> root = MakeNode("root", UIRect());
    AttachProbe(*root, &events);
    PointerTo<UINode> child = MakeNode("child", UIRect());
    AttachProbe(*child, &events);
    root->AddChild(child, true);

    // Loading and content refreshes run from the children up, so a parent's view sees its children
    // ready. Visibility changes and the renewal of GL resources run from the parent down.
    root->UpdateViewContents();
    root->RefreshContents();
    root->NotifyVisibilityChanged(true);
    root->InvalidateGLResources();
    EXPECT_EQ(events,
              (std::vector<std::string>{"child:loaded", "root:loaded", "child:content", "root:content",
                                        "root:hidden", "child:hidden", "root:reloaded", "child:reloaded"}));

    // Setting the flag touches root alone; it is UpdateViewContents that carries it to the child.
    // SetInputDisabled, by contrast, reaches the subtree at once, in both directions.
    root->SetFlag(UINode::kFlagScreenFixed, true);
    root->UpdateViewContents();
    EXPECT_TRUE(child->HasFlag(UINode::kFlagScreenFixed));
    root->SetInputDisabled(true);
    EXPECT_TRUE(child->HasFlag(UINode::kFlagInputDisabled));
    root->SetInputDisabled(false);
    EXPECT_FALSE(child->HasFlag(UINode::kFlagInputDisabled));
    root->SetDarkness(0.25f);
    EXPECT_FLOAT_EQ(child->GetView()->GetDarkness(), 0.25f);
}

TEST_F(UINodeTreeTest, ACopyHasItsOwnViewsAndChildren) {
    PointerTo<UINode> root = MakeNode("root", UIRect(0, 0, 2, 2), "Button");
    PointerTo<UINode> child = MakeNode("child", UIRect(0, 0, 1, 1));
    AttachProbe(*child, nullptr);
    root->AddChild(child, true);
    TestSupport::RecordingHandler handler;
    root->SetEventHandler(&handler);

    // Copying goes through the whole subtree: each copied node gets a new view of the same
    // concrete type, and owner and parent links point into the copy instead of back to the source.
    PointerTo<UINode> copy = root.Copy();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy == root);
    EXPECT_FALSE(copy->GetView() == root->GetView());
    EXPECT_STREQ(copy->GetView()->GetTypeName(), "UIButton");
    EXPECT_TRUE(copy->GetView()->GetOwner() == copy);
    // The handler belongs to the source node only; the copy has none until one is set on it.
    EXPECT_EQ(copy->GetEventHandler(), nullptr);
    // Stops the test if the child is absent, because the next line uses the head index to fetch
    // it.
    ASSERT_EQ(copy->GetChildren().count, 1u);
    const PointerTo<UINode>& copiedChild = copy->GetChildItem(copy->GetChildren().head);
    EXPECT_FALSE(copiedChild == child);
    EXPECT_TRUE(copiedChild->GetParent() == copy);
    EXPECT_STREQ(copiedChild->GetView()->GetTypeName(), "ProbeView");
    EXPECT_TRUE(copiedChild->GetView()->GetOwner() == copiedChild);

    // A change to the copied child must not show up in the original, nor may copying have moved
    // the original to another parent.
    copiedChild->SetText(U("changed"));
    EXPECT_TRUE(child->GetText().empty());
    EXPECT_TRUE(child->GetParent() == root);
}

} // namespace
