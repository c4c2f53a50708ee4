// Edit boxes with the real dispatcher and the recording bridge: starting and ending editing by touch and
// code, typed text (multi-byte and malformed UTF-8 too), the return key, key codes, copies, and the caret.
#include "engine/render/GLFont.h"
#include "engine/ui/IMEDelegate.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UIKeyInput.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UIEditbox;
using Game::UINode;
using Game::UIRect;
using TestSupport::Bridge;
using TestSupport::NativeBridgeRecorder;
using TestSupport::ResetBridge;
using TextInput::IMEDispatcher;

class UIEditboxTest : public TestSupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        m_screen = MakeNode("screen", UIRect(-5, 3, 10, 6));
        m_name = AddBox("name", UIRect(-2, 1, 4, 0.5f));
        m_box = ViewOf<UIEditbox>(m_name);
        ASSERT_NE(m_box, nullptr);
    }

    void TearDown() override {
        m_box = nullptr;
        m_name.Release();
        m_screen.Release();
        WidgetFixture::TearDown();
    }

    PointerTo<UINode> AddBox(const std::string& name, const UIRect& rect) {
        PointerTo<UINode> node = MakeText(name, rect, "", kMono, 1, "Editbox");
        node->SetActionName("Submit " + name + ".");
        m_screen->AddChild(node, true);
        return node;
    }

    static float CentreX(const PointerTo<UINode>& node) {
        const UIRect r = node->GetScreenRect(nullptr, true);
        return r.x + r.width * 0.5f;
    }
    static float CentreY(const PointerTo<UINode>& node) {
        const UIRect r = node->GetScreenRect(nullptr, true);
        return r.y - r.height * 0.5f;
    }

    bool Press(float x, float y) { return m_screen->OnMouseInput(Touch(x, y, true, false, false)); }
    bool PressOn(const PointerTo<UINode>& node) { return Press(CentreX(node), CentreY(node)); }

    std::string Shown(const PointerTo<UINode>& node) const {
        const auto utf8 = Engine::U32StringToUTF8(node->GetText());
        return std::string(utf8.begin(), utf8.end());
    }

    // The rectangle the shell is given: the screen rectangle 0.25 units taller, in window pixels.
    NativeBridgeRecorder::EditBoxRect ExpectedRect(const PointerTo<UINode>& node) const {
        UIRect rect = node->GetScreenRect(nullptr, true);
        rect.height += 0.25f;
        const Game::GameManager::PixelRect p = m_manager->GetScreenRectInPixels(rect);
        return {p.x, p.y, p.x + p.width, p.y + p.height};
    }

    static IMEDispatcher& Dispatcher() { return IMEDispatcher::GetInstance(); }

    PointerTo<UINode> m_screen;
    PointerTo<UINode> m_name;
    UIEditbox* m_box = nullptr;
};

TEST_F(UIEditboxTest, APressInsideStartsEditingAndRaisesTheKeyboard) {
    EXPECT_TRUE(PressOn(m_name));
    EXPECT_TRUE(m_box->IsEditing());
    EXPECT_TRUE(m_box->HasPressStartedInside());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), static_cast<TextInput::IMEDelegate*>(m_box));
    EXPECT_EQ(Bridge().textInputCalls, (std::vector<std::string>{"rect", "keyboard"}));
    ASSERT_EQ(Bridge().editBoxRects.size(), 1u);
    EXPECT_EQ(Bridge().editBoxRects[0], ExpectedRect(m_name));
    // Worked by hand: the box's screen rectangle is (0, 1.25, 4, 0.5) on 640 x 360 pixels.
    EXPECT_EQ(Bridge().editBoxRects[0], (NativeBridgeRecorder::EditBoxRect{320, 108, 550, 152}));
    ASSERT_EQ(Bridge().keyboardRequests.size(), 1u);
    EXPECT_EQ(Bridge().keyboardRequests[0], (NativeBridgeRecorder::KeyboardRequest{true, 0}));
    // The release inside keeps it editing.
    m_screen->OnMouseInput(Release(CentreX(m_name), CentreY(m_name)));
    EXPECT_TRUE(m_box->IsEditing());
    EXPECT_FALSE(m_box->HasPressStartedInside());
}

TEST_F(UIEditboxTest, TheTouchRectangleIsAtLeastEightyPixelsOfTheViewsDensity) {
    const UIRect rect = m_name->GetScreenRect(nullptr, true);
    const float least = 80.0f / 115.2f;
    const UIRect touch = m_box->GetTouchRect();
    EXPECT_FLOAT_EQ(touch.width, 4.0f);
    EXPECT_NEAR(touch.height, least, 1e-6);
    EXPECT_NEAR(touch.y - touch.height * 0.5f, rect.y - rect.height * 0.5f, 1e-6);
    // Within 40 pixels of the centre counts as inside.
    EXPECT_TRUE(Press(CentreX(m_name), CentreY(m_name) + least * 0.5f - 0.01f));
    EXPECT_TRUE(m_box->IsEditing());
}

TEST_F(UIEditboxTest, APressOutsideOrOnADisabledBoxEndsEditingSilently) {
    struct Case {
        bool disabled;
        float x;
    };
    for (const Case c : {Case{false, -4.0f}, Case{true, 0.0f}}) {
        m_box->SetEditing(false);
        ResetBridge();
        m_widgets->handled.clear();
        ASSERT_TRUE(PressOn(m_name));
        m_screen->OnMouseInput(Release(CentreX(m_name), CentreY(m_name)));
        m_name->SetFlag(UINode::kFlagInputDisabled, c.disabled);
        EXPECT_FALSE(Press(c.disabled ? CentreX(m_name) : c.x, CentreY(m_name)));
        EXPECT_FALSE(m_box->IsEditing());
        EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
        ASSERT_EQ(Bridge().keyboardRequests.size(), 2u);
        EXPECT_EQ(Bridge().keyboardRequests[1], (NativeBridgeRecorder::KeyboardRequest{false, 0}));
        EXPECT_EQ(Bridge().editBoxRects.size(), 2u);
        RunTasks();
        EXPECT_TRUE(m_widgets->handled.empty());
        // The suppress flag is back as it was.
        EXPECT_FALSE(m_name->HasFlag(UINode::kFlagActionSuppressed));
        m_name->SetFlag(UINode::kFlagInputDisabled, false);
    }
}

TEST_F(UIEditboxTest, AReleaseOutsideAfterAPressElsewhereEndsEditing) {
    m_box->SetEditing(true);
    // A press that another view took (never offered to this box), then its release outside.
    m_screen->OnMouseInput(Release(-4, -2));
    EXPECT_FALSE(m_box->IsEditing());
    // A press inside and a release outside keep editing.
    ASSERT_TRUE(PressOn(m_name));
    m_screen->OnMouseInput(Release(-4, -2));
    EXPECT_TRUE(m_box->IsEditing());
}

TEST_F(UIEditboxTest, TypedTextIsCutAtTheReturnKeyWhichDetachesAndQueuesTheAction) {
    ASSERT_TRUE(PressOn(m_name));
    ResetBridge();
    Dispatcher().DispatchInsertText("abc\ndef\nghi");
    EXPECT_EQ(Shown(m_name), "abc");
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
    EXPECT_EQ(Bridge().textInputCalls, (std::vector<std::string>{"rect", "keyboard"}));
    ASSERT_EQ(Bridge().keyboardRequests.size(), 1u);
    EXPECT_EQ(Bridge().keyboardRequests[0], (NativeBridgeRecorder::KeyboardRequest{false, 0}));
    // Still editing until the next press; text no longer arrives.
    EXPECT_TRUE(m_box->IsEditing());
    Dispatcher().DispatchInsertText("x");
    EXPECT_EQ(Shown(m_name), "abc");
    EXPECT_TRUE(m_widgets->handled.empty());
    RunTasks();
    ASSERT_EQ(m_widgets->handled.size(), 1u);
    EXPECT_EQ(m_widgets->handled[0].node, "name");
    EXPECT_EQ(m_widgets->handled[0].action, "Submit name.");
    RunTasks();
    EXPECT_EQ(m_widgets->handled.size(), 1u);

    // With flag 21 the return key hides the keyboard but triggers nothing.
    ASSERT_TRUE(PressOn(m_name));
    m_name->SetFlag(UINode::kFlagActionSuppressed, true);
    Dispatcher().DispatchInsertText("\n");
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
    RunTasks();
    EXPECT_EQ(m_widgets->handled.size(), 1u);
}

TEST_F(UIEditboxTest, TypedTextIsDecodedAndHeldToMaxLengthCharacters) {
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::vector<unsigned int> entry;
    };
    const Case cases[] = {
        {10, {"h\xC3\xA9", "\xE2\x82\xAC"}, {'h', 0xE9, 0x20AC}},
        // Decoding ends at the first ill-formed or cut sequence of what was typed.
        {10,
         {"a\xFF"
          "b",
          "c"},
         {'a', 'c'}},
        {10, {"\xE2\x82"}, {}},
        // A paste longer than the room left is cut; text while full is dropped.
        {4, {"abc", "defg", "h"}, {'a', 'b', 'c', 'd'}},
        {3, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "ab"}, {0x1F600, 0x1F600, 'a'}},
        {0, {"abc"}, {}},
    };
    for (const Case& c : cases) {
        m_box->SetEditing(true);
        m_box->ClearText();
        m_box->SetMaxLength(c.maxLength);
        for (const std::string& text : c.typed) {
            Dispatcher().DispatchInsertText(text.c_str());
        }
        EXPECT_EQ(m_box->GetEntryText(), std::basic_string<unsigned int>(c.entry.begin(), c.entry.end()))
            << c.maxLength;
        EXPECT_EQ(m_name->GetText(), m_box->GetEntryText());
    }
}

TEST_F(UIEditboxTest, TheHundredthCharacterIsTheLast) {
    m_box->SetEditing(true);
    Dispatcher().DispatchInsertText(std::string(99, 'a').c_str());
    Dispatcher().DispatchInsertText("bc");
    ASSERT_EQ(m_box->GetEntryText().size(), 100u);
    EXPECT_EQ(m_box->GetEntryText().back(), static_cast<unsigned int>('b'));
    Dispatcher().DispatchInsertText("d");
    EXPECT_EQ(m_name->GetText().size(), 100u);
    // A shorter limit set later shows only the first characters; the entry keeps them all.
    m_box->SetMaxLength(8);
    m_box->RefreshText();
    EXPECT_EQ(m_name->GetText().size(), 8u);
    EXPECT_EQ(m_box->GetEntryText().size(), 100u);
}

TEST_F(UIEditboxTest, BackspaceAndKeyCodes) {
    m_box->SetEditing(true);
    Dispatcher().DispatchDeleteBackward();
    EXPECT_TRUE(m_box->GetEntryText().empty());
    Dispatcher().DispatchInsertText("abc");
    Dispatcher().DispatchDeleteBackward();
    EXPECT_EQ(Shown(m_name), "ab");

    Game::UIKeyInput backspace;
    backspace.hasKey = 1;
    backspace.keyCode = 8;
    EXPECT_TRUE(m_screen->OnKeyInput(backspace));
    EXPECT_EQ(Shown(m_name), "a");

    Game::UIKeyInput text;
    text.hasText = 1;
    for (const unsigned int ignored : {13u, 8u}) {
        text.text = {ignored};
        EXPECT_FALSE(m_screen->OnKeyInput(text));
        EXPECT_EQ(Shown(m_name), "a");
    }
    text.text = U32("xy");
    EXPECT_FALSE(m_screen->OnKeyInput(text));
    EXPECT_EQ(Shown(m_name), "axy");

    Game::UIKeyInput other;
    other.hasKey = 1;
    other.keyCode = 65;
    EXPECT_FALSE(m_screen->OnKeyInput(other));

    // Key code 13 queues the action; the box stays attached and editing.
    Game::UIKeyInput enter;
    enter.hasKey = 1;
    enter.keyCode = 13;
    EXPECT_TRUE(m_screen->OnKeyInput(enter));
    EXPECT_TRUE(m_box->IsEditing());
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), static_cast<TextInput::IMEDelegate*>(m_box));
    RunTasks();
    EXPECT_EQ(m_widgets->handled.size(), 1u);

    // Keys reach a box only while it edits.
    m_box->SetEditing(false);
    EXPECT_FALSE(m_screen->OnKeyInput(backspace));
    EXPECT_EQ(Shown(m_name), "axy");
}

TEST_F(UIEditboxTest, EndingByCodeOrUnloadHidesTheKeyboardWithoutAnAction) {
    for (const bool unload : {false, true}) {
        ASSERT_TRUE(PressOn(m_name));
        Dispatcher().DispatchInsertText("text");
        ResetBridge();
        if (unload) {
            m_screen->NotifyUnloaded();
        } else {
            m_box->SetEditing(false);
        }
        EXPECT_FALSE(m_box->IsEditing());
        EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
        ASSERT_EQ(Bridge().keyboardRequests.size(), 1u);
        EXPECT_FALSE(Bridge().keyboardRequests[0].show);
        RunTasks();
        EXPECT_TRUE(m_widgets->handled.empty());
    }
    // Ending by code keeps a suppress flag that was set.
    m_name->SetFlag(UINode::kFlagActionSuppressed, true);
    m_box->SetEditing(true);
    m_box->SetEditing(false);
    EXPECT_TRUE(m_name->HasFlag(UINode::kFlagActionSuppressed));
}

TEST_F(UIEditboxTest, APressOnASecondBoxMovesTheKeyboardWithoutEndingTheFirst) {
    PointerTo<UINode> code = AddBox("code", UIRect(-2, -1, 4, 0.5f));
    auto* second = ViewOf<UIEditbox>(code);
    ASSERT_NE(second, nullptr);
    second->SetKeyboardType(3);
    ASSERT_TRUE(PressOn(m_name));
    ResetBridge();
    // "code" was added last: offered first, it takes the press and the first box never sees it.
    EXPECT_TRUE(PressOn(code));
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), static_cast<TextInput::IMEDelegate*>(second));
    EXPECT_EQ(Bridge().keyboardRequests, (std::vector<NativeBridgeRecorder::KeyboardRequest>{{true, 3}}));
    EXPECT_TRUE(m_box->IsEditing());
    EXPECT_TRUE(second->IsEditing());
    Dispatcher().DispatchInsertText("12");
    EXPECT_EQ(Shown(code), "12");
    EXPECT_EQ(Shown(m_name), "");
    RunTasks();
    EXPECT_TRUE(m_widgets->handled.empty());
    // The other way round the first box also sees the press, outside it: it ends its editing itself.
    ASSERT_TRUE(PressOn(m_name));
    EXPECT_FALSE(second->IsEditing());
}

TEST_F(UIEditboxTest, TheKeyboardTypeIsTakenWhenEditingStarts) {
    m_box->SetKeyboardType(3);
    m_box->SetEditing(true);
    m_box->SetKeyboardType(0);
    ASSERT_FALSE(Bridge().keyboardRequests.empty());
    EXPECT_EQ(Bridge().keyboardRequests.back(), (NativeBridgeRecorder::KeyboardRequest{true, 3}));
    EXPECT_EQ(m_box->GetKeyboardType(), 3);
    m_box->SetEditing(false);
    ASSERT_TRUE(PressOn(m_name));
    ASSERT_FALSE(Bridge().keyboardRequests.empty());
    EXPECT_EQ(Bridge().keyboardRequests.back(), (NativeBridgeRecorder::KeyboardRequest{true, 0}));
}

// Keeps the dispatcher from letting go.
class ClingingDelegate : public TextInput::IMEDelegate {
public:
    bool CanAttachWithIME() override { return true; }
    bool CanDetachWithIME() override { return release; }
    bool release = false;
};

TEST_F(UIEditboxTest, ARefusedAttachEditsWithoutKeyboardOrText) {
    ClingingDelegate other;
    ASSERT_TRUE(other.AttachWithIME());
    EXPECT_TRUE(PressOn(m_name));
    EXPECT_TRUE(m_box->IsEditing());
    EXPECT_TRUE(Bridge().textInputCalls.empty());
    Dispatcher().DispatchInsertText("lost");
    EXPECT_TRUE(m_box->GetEntryText().empty());
    other.release = true;
    EXPECT_TRUE(other.DetachWithIME());
}

TEST_F(UIEditboxTest, ACopiedBoxRegistersLikeANewOne) {
    SaveLayout("ui/form.vyu", m_screen);
    PointerTo<UINode> form = OpenLayout("ui/form.vyu");
    ASSERT_TRUE(form);
    PointerTo<UINode> name = form->FindNode("name", false);
    auto* copy = ViewOf<UIEditbox>(name);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_box);
    EXPECT_TRUE(Dispatcher().IsRegistered(copy));
    copy->SetEditing(true);
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), static_cast<TextInput::IMEDelegate*>(copy));
    Dispatcher().DispatchInsertText("copy");
    EXPECT_EQ(Shown(name), "copy");
    EXPECT_EQ(Shown(m_name), "");
    // Gone with its screen, and off the dispatcher.
    const TextInput::IMEDelegate* gone = copy;
    form.Release();
    name.Release();
    EXPECT_FALSE(Dispatcher().IsRegistered(gone));
    EXPECT_EQ(Dispatcher().GetAttachedDelegate(), nullptr);
}

TEST_F(UIEditboxTest, TheCaretBlinksForLeftAlignedBoxesUnderARestoredScissor) {
    struct Case {
        int alignment;
        double clock;
        bool editing;
        bool caret;
    };
    const Case cases[] = {
        {1, 0.2, true, true}, {1, 0.7, true, false}, {1, 0.2, false, false},
        {4, 0.2, true, true}, {3, 0.2, true, false}, {2, 0.2, true, false},
    };
    for (const Case& c : cases) {
        m_box->Reset();
        m_name->GetView()->SetOwner(m_name);
        m_name->SetTextAlignment(c.alignment);
        m_box->SetEditing(c.editing);
        m_name->Update(c.clock, 0);
        EXPECT_NEAR(m_box->GetCaretClock(), c.clock, 1e-6);
        // Scissor on with a box of the test's own before drawing: both come back.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const Game::UIRenderContext context = MakeContext();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 1, 640, 358);
        m_screen->Render(context);
        glFinish();
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[0], 0);
        EXPECT_EQ(box[1], 1);
        EXPECT_EQ(box[2], 640);
        EXPECT_EQ(box[3], 358);
        glDisable(GL_SCISSOR_TEST);
        const PixelBox lit = FindPixels(Bright);
        EXPECT_EQ(lit.found, c.caret) << c.alignment << " " << c.clock << " " << c.editing;
        if (lit.found) {
            // A thin bar at the box's left edge (no text yet), within the box extended by a fifth.
            const UIRect rect = m_name->GetScreenRect(nullptr, true);
            EXPECT_LE(lit.right - lit.left, 2);
            EXPECT_NEAR(static_cast<float>(lit.left), PixelX(rect.x), 1.5f);
            EXPECT_GE(static_cast<float>(lit.bottom), PixelY(rect.y - rect.height * 1.2f) - 1.0f);
            EXPECT_LE(static_cast<float>(lit.top), PixelY(rect.y) + 1.0f);
        }
        m_box->SetEditing(false);
    }
    // Drawing with the scissor off leaves it off.
    Draw(*m_screen);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The clock runs a one-second cycle: from 0.2, 0.9 more passes the second and starts it again.
    m_name->Update(0.9, 0);
    EXPECT_EQ(m_box->GetCaretClock(), 0.0f);
    m_name->Update(0.2, 0);
    EXPECT_FLOAT_EQ(m_box->GetCaretClock(), 0.2f);
}

TEST_F(UIEditboxTest, TheCaretFollowsTheTypedText) {
    m_box->SetEditing(true);
    Dispatcher().DispatchInsertText("MMM");
    Draw(*m_screen);
    const UIRect rect = m_name->GetScreenRect(nullptr, true);
    const int advance = m_box->GetFont()->MeasureWidth(U32("M"));
    const float caretX = rect.x + static_cast<float>(3 * advance) * (6.25f / 360.0f);
    // The caret is the right-most lit column: just after the third "M".
    const PixelBox lit = FindPixels(Bright);
    ASSERT_TRUE(lit.found);
    EXPECT_NEAR(static_cast<float>(lit.right), PixelX(caretX), 1.5f);
}

} // namespace
