#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "engine/ui/IMEDelegate.h"
#include "engine/ui/IMEDispatcher.h"
#include "platform/ui/KeyboardState.h"

namespace ShellTests {
namespace {

// An edit box's side of the keyboard: everything typed, in order.
class TypingBox : public TextInput::IMEDelegate {
public:
    bool CanAttachWithIME() override { return true; }
    bool CanDetachWithIME() override { return true; }
    void InsertText(const char* text) override { typed.push_back(text); }
    void DeleteBackward() override { typed.push_back("<back>"); }
    std::vector<std::string> typed;
};

class TextInputTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LoadController();
        m_view->SetIOSVersion();
        Shell::GLView::SetTextInputSwitch([this](bool active) { m_switches.push_back(active); });
        ASSERT_TRUE(m_box.AttachWithIME());
    }
    TypingBox m_box;
    std::vector<bool> m_switches;
};

TEST_F(TextInputTest, TheGamesKeyboardTypesMapToThePlatformsAndFollowTheFirstResponder) {
    const struct {
        int type;
        long expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 8}, {7, 8}, {1, 1}, {-1, 1}};
    for (const auto& c : cases) {
        NativeShowKeyboard(true, c.type);
        EXPECT_EQ(m_view->GetKeyboardType(), c.expected) << c.type;
        EXPECT_TRUE(m_view->IsFirstResponder()) << c.type;
    }
    NativeShowKeyboard(false, 0);
    EXPECT_FALSE(m_view->IsFirstResponder());
    // The platform's text input started once and stopped once.
    EXPECT_EQ(m_switches, (std::vector<bool>{true, false}));
    // After a resign the view refuses to take the keyboard on its own.
    EXPECT_FALSE(m_view->CanBecomeFirstResponder());
    NativeShowKeyboard(true, 0);
    EXPECT_TRUE(m_view->CanBecomeFirstResponder());
}

TEST_F(TextInputTest, MarkedTextReachesTheGameOnlyWhenUnmarked) {
    NativeShowKeyboard(true, 0);
    m_view->SetMarkedText("ni");
    m_view->SetMarkedText("nih");
    m_view->InsertText("你");
    m_view->SetMarkedText("hao");
    m_view->UnmarkText();
    m_view->UnmarkText();
    m_view->SetMarkedText("x");
    m_view->DeleteBackward();
    m_view->SetMarkedText("y");
    EXPECT_TRUE(m_view->CanBecomeFirstResponder());
    m_view->UnmarkText();
    EXPECT_EQ(m_box.typed, (std::vector<std::string>{"你", "hao", "<back>"}));
}

TEST_F(TextInputTest, DoneOnTheDecimalPadSendsANewLineAndHides) {
    NativeShowKeyboard(true, 0);
    EXPECT_FALSE(m_view->HasInputAccessoryView());
    NativeShowKeyboard(true, 3);
    ASSERT_TRUE(m_view->HasInputAccessoryView());
    m_view->NumberPadInputDone();
    EXPECT_EQ(m_box.typed, std::vector<std::string>{"\n"});
    EXPECT_FALSE(m_view->IsFirstResponder());
    EXPECT_EQ(m_view->GetKeyboardType(), 0);
}

TEST_F(TextInputTest, TheViewMovesUpOverTheKeyboardAndBack) {
    using Note = Shell::GLView::KeyboardNotification;
    const struct {
        const char* name;
        int editBoxBottom;
        double keyboardHeight;
        double startY;
        double afterShow;
        double afterHide;
        int shift;
    } cases[] = {
        {"216-point keyboard", 1800, 216, 0, -149, 0, 149},
        {"100-point keyboard", 1800, 100, 0, -33, 0, 33},
        {"edit box above the keyboard", 300, 216, 0, 0, 0, 0},
        {"no shift puts a moved view back", 300, 216, -50, -50, 0, 0},
    };
    for (const auto& c : cases) {
        NativeSetEditBoxRect(0, c.editBoxBottom - 60, 300, c.editBoxBottom);
        m_view->SetFrame({0, c.startY, 375, 667});
        const Shell::GLView::Rect keyboard{0, 667 - c.keyboardHeight, 375, c.keyboardHeight};
        m_view->OnKeyboardNotification(Note::WillShow, keyboard);
        m_view->OnKeyboardNotification(Note::DidShow, keyboard);
        EXPECT_EQ(m_view->GetFrame().y, c.afterShow) << c.name;
        EXPECT_EQ(Shell::GetViewMovedUpHeight(), c.shift) << c.name;
        m_view->OnKeyboardNotification(Note::WillHide, keyboard);
        m_view->OnKeyboardNotification(Note::DidHide, keyboard);
        EXPECT_EQ(m_view->GetFrame().y, c.afterHide) << c.name;
    }
}

TEST_F(TextInputTest, ADictationCloseMovesBackByTheStoredShift) {
    using Note = Shell::GLView::KeyboardNotification;
    NativeSetEditBoxRect(0, 1740, 300, 1800);
    m_view->SetFrame({0, 0, 375, 667});
    m_view->OnKeyboardNotification(Note::WillShow, {0, 451, 375, 216});
    ASSERT_EQ(m_view->GetFrame().y, -149);
    m_view->ResignFirstResponderByDictation();
    // A will-hide with another keyboard height computes 33, but the view goes back by the 149 stored.
    m_view->OnKeyboardNotification(Note::WillHide, {0, 567, 375, 100});
    EXPECT_EQ(m_view->GetFrame().y, 0);
}

} // namespace
} // namespace ShellTests
