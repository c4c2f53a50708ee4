/*
 * Checks the view as the link between the platform's keyboard and the game's edit box. Text goes
 * from the view through the input dispatcher to the attached box, while the game opens and closes
 * the keyboard through the native bridge calls. Composed text stays in the view until it is
 * committed. Keyboard notifications move the view's frame up and back, by a shift worked out from
 * the edit box's rectangle and the keyboard's. The view has to be loaded and a box attached before
 * anything is typed, which the fixture's set-up does.
 */
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "engine/ui/IMEDelegate.h"
#include "engine/ui/IMEDispatcher.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardState.h"

#include <cmath>
#include <functional>

namespace ShellTests {
namespace {

// An edit box's side of the keyboard: everything typed, in order.
class TypingBox : public TextInput::IMEDelegate {
public:
    bool CanAttachWithIME() override { return true; }
    bool CanDetachWithIME() override { return true; }
    void InsertText(const char* text) override { typed.push_back(text); }
    // Deletions go into the same list as text, so their order relative to the typed text can be
    // checked.
    void DeleteBackward() override { typed.push_back("<back>"); }
    std::vector<std::string> typed;
};

// Loading the controller creates m_view, so it comes before the calls on the view. The switch
// replaces the platform's own start and stop of text input with a record of the requests, and
// attaching m_box makes it the receiver of what is typed.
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

// Types 0 and 2 share the platform's 0, types 3 and 7 share 8, and 1 and -1 give 1. The second row
// for 1 checks that the type changes back after an 8.
TEST_F(TextInputTest, TheGamesKeyboardTypesMapToThePlatformsAndFollowTheFirstResponder) {
    const struct {
        int type;
        long expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 8}, {7, 8}, {1, 1}, {-1, 1}};
    // The keyboard stays open from row to row, so seven shows must add a single `true` to
    // m_switches.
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
    // A show requested by the game lifts the refusal left by the resign.
    NativeShowKeyboard(true, 0);
    EXPECT_TRUE(m_view->CanBecomeFirstResponder());
}

// Setting marked text replaces the earlier composition, so "nih" takes the place of "ni".
// Inserting the chosen character drops the composition and sends the character alone. Unmarking
// sends the composition once: "hao" goes out, and the second unmark has nothing left to send.
TEST_F(TextInputTest, MarkedTextReachesTheGameOnlyWhenUnmarked) {
    NativeShowKeyboard(true, 0);
    m_view->SetMarkedText("ni");
    m_view->SetMarkedText("nih");
    m_view->InsertText("你");
    m_view->SetMarkedText("hao");
    m_view->UnmarkText();
    m_view->UnmarkText();
    m_view->SetMarkedText("x");
    // Deleting sends one backward delete and discards the composed "x", which the box therefore
    // never sees.
    m_view->DeleteBackward();
    m_view->SetMarkedText("y");
    // This question has a side effect: it discards the composed "y". The unmark after it sends
    // nothing, and the list ends with "<back>".
    EXPECT_TRUE(m_view->CanBecomeFirstResponder());
    m_view->UnmarkText();
    EXPECT_EQ(m_box.typed, (std::vector<std::string>{"你", "hao", "<back>"}));
}

// Game type 3 brings up the pad with the accessory view, which type 0 lacks. Done sends the new
// line to the box, gives up the first responder and resets the keyboard type to 0, so the next
// keyboard doesn't inherit the pad.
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

// The shift is the distance from the keyboard's top down to the edit box's bottom, in points. An
// edge of 1800 in the game's units lies 600 points down, and a 216-point keyboard begins at 667 -
// 216 = 451, which gives 149. With 100 points it begins at 567, which gives 33. An edge of 300 is
// 100 points down, above the keyboard, so the shift is 0.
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
        // Each row sets its own starting frame, so no row depends on where the previous one left
        // the view. In the last row the view starts at -50: showing the keyboard leaves it there,
        // and hiding it returns the view to 0.
        m_view->SetFrame({0, c.startY, 375, 667});
        const Shell::GLView::Rect keyboard{0, 667 - c.keyboardHeight, 375, c.keyboardHeight};
        m_view->OnKeyboardNotification(Note::WillShow, keyboard);
        // The shift is applied once per show: the did-show that follows the will-show must not
        // move the view a second time.
        m_view->OnKeyboardNotification(Note::DidShow, keyboard);
        EXPECT_EQ(m_view->GetFrame().y, c.afterShow) << c.name;
        // The stored shift is a positive height, although the view's y goes down by it.
        EXPECT_EQ(Shell::GetViewMovedUpHeight(), c.shift) << c.name;
        m_view->OnKeyboardNotification(Note::WillHide, keyboard);
        m_view->OnKeyboardNotification(Note::DidHide, keyboard);
        EXPECT_EQ(m_view->GetFrame().y, c.afterHide) << c.name;
    }
}

// Going back by a newly computed 33 would leave the view at -149 + 33 = -116. After a dictation
// resign the shift stored at the show has to be used instead.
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

// The view's text-input answers as text, so one table holds answers of every type.
std::string Answer(const std::string& text) {
    return "text '" + text + "'";
}
// An int argument would be ambiguous between this overload and the one for bool, so numeric
// answers have to arrive as long.
std::string Answer(long number) {
    return std::to_string(number);
}
std::string Answer(bool flag) {
    return flag ? "YES" : "NO";
}
std::string Answer(const Shell::GLView::Rect& r) {
    // A null rectangle has an infinite origin and no size. It is tested before the numbers are
    // written out, so it can't be confused with the all-zero rectangle expected for the caret.
    if (std::isinf(r.x) && std::isinf(r.y) && r.width == 0 && r.height == 0) {
        return "null rect";
    }
    return "rect " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
}
template <typename T> std::string Answer(const std::shared_ptr<T>& object) {
    return object ? "object" : "nil";
}
// Without this overload a raw pointer would convert to bool and read as YES or NO instead of
// object or nil.
template <typename T> std::string Answer(T* object) {
    return object ? "object" : "nil";
}
template <typename T> std::string Answer(const std::optional<T>& object) {
    return object ? "object" : "nil";
}

// Each row calls the view and turns the answer into text. Rows for setters set something first and
// then read it back, to show that the view ignores it. The composed "ni" is there to reveal a call
// that disturbs the composition.
TEST_F(TextInputTest, TheViewKeepsNoDocumentSoItsTextInputAnswersAreFixed) {
    using View = Shell::GLView;
    View& view = *m_view;
    NativeShowKeyboard(true, 0);
    view.SetMarkedText("ni");
    const View::TextPosition at;
    const View::TextRange range{std::make_shared<View::TextPosition>(),
                                std::make_shared<View::TextPosition>()};
    const View::Point point{10, 20};
    // The calls are stored here and run in the loop below, in table order, so the getters in later
    // rows also answer after the setters have run.
    const struct {
        const char* call;
        std::function<std::string()> answer;
        std::string expected;
    } rows[] = {
        {"textInRange:", [&] { return Answer(view.TextInRange(range)); }, "text ''"},
        {"selectedTextRange",
         [&] {
             // Both results are kept alive while they are compared, so different pointers mean two
             // separate objects rather than one reused address.
             const auto first = view.GetSelectedTextRange();
             const auto second = view.GetSelectedTextRange();
             return first && second && first != second && first->IsEmpty() && second->IsEmpty()
                        ? std::string("a new empty range each time")
                        : std::string("not new and empty");
         },
         "a new empty range each time"},
        {"setSelectedTextRange:",
         [&] {
             // The comparison is by pointer: NO means the view did not hand back the range it was
             // given.
             auto chosen = std::make_shared<View::TextRange>(range);
             view.SetSelectedTextRange(chosen);
             return Answer(view.GetSelectedTextRange() == chosen);
         },
         "NO"},
        {"replaceRange:withText:",
         [&] {
             // The replacement text must not show up in the range, nor reach the edit box, which
             // is checked after the loop.
             view.ReplaceRange(range, "typed");
             return Answer(view.TextInRange(range));
         },
         "text ''"},
        {"setMarkedTextRange:",
         [&] {
             view.SetMarkedTextRange(std::make_shared<View::TextRange>(range));
             return Answer(view.GetMarkedTextRange());
         },
         "nil"},
        {"setMarkedTextStyle:",
         [&] {
             view.SetMarkedTextStyle(std::make_shared<const View::TextStyle>(View::TextStyle{{"font", "x"}}));
             return Answer(view.GetMarkedTextStyle());
         },
         "nil"},
        {"setBaseWritingDirection:forRange:",
         [&] {
             // The direction set is 1, yet the answer stays -1, as it does in the later row that
             // only asks.
             view.SetBaseWritingDirection(1, range);
             return Answer(view.BaseWritingDirectionForPosition(at, 0));
         },
         "-1"},
        {"textRangeFromPosition:toPosition:", [&] { return Answer(view.TextRangeFromPosition(at, at)); },
         "nil"},
        {"positionFromPosition:offset:", [&] { return Answer(view.PositionFromPosition(at, 3)); }, "nil"},
        {"positionFromPosition:inDirection:offset:",
         [&] { return Answer(view.PositionFromPosition(at, 2, 3)); }, "nil"},
        {"positionWithinRange:farthestInDirection:",
         [&] { return Answer(view.PositionWithinRange(range, 2)); }, "nil"},
        {"characterRangeByExtendingPosition:inDirection:",
         [&] { return Answer(view.CharacterRangeByExtendingPosition(at, 2)); }, "nil"},
        {"closestPositionToPoint:", [&] { return Answer(view.ClosestPositionToPoint(point)); }, "nil"},
        {"closestPositionToPoint:withinRange:",
         [&] { return Answer(view.ClosestPositionToPoint(point, range)); }, "nil"},
        {"characterRangeAtPoint:", [&] { return Answer(view.CharacterRangeAtPoint(point)); }, "nil"},
        {"selectionRectsForRange:", [&] { return Answer(view.SelectionRectsForRange(range)); }, "nil"},
        {"comparePosition:toPosition:",
         [&] { return Answer(view.ComparePosition(*range.start, *range.end)); }, "0"},
        {"offsetFromPosition:toPosition:",
         [&] { return Answer(view.OffsetFromPosition(*range.start, *range.end)); }, "0"},
        {"autocapitalizationType", [&] { return Answer(view.GetAutocapitalizationType()); }, "0"},
        {"baseWritingDirectionForPosition:inDirection:",
         [&] { return Answer(view.BaseWritingDirectionForPosition(at, 1)); }, "-1"},
        {"firstRectForRange:", [&] { return Answer(view.FirstRectForRange(range)); }, "null rect"},
        {"caretRectForPosition:", [&] { return Answer(view.CaretRectForPosition(at)); },
         Answer(View::Rect{0, 0, 0, 0})},
        {"beginningOfDocument", [&] { return Answer(view.GetBeginningOfDocument()); }, "nil"},
        {"endOfDocument", [&] { return Answer(view.GetEndOfDocument()); }, "nil"},
        {"tokenizer", [&] { return Answer(view.GetTokenizer()); }, "nil"},
        {"inputDelegate", [&] { return Answer(view.GetInputDelegate()); }, "nil"},
        {"isKeyboardShown", [&] { return Answer(view.IsKeyboardShown()); }, "NO"},
        {"keyboardShowNotification", [&] { return Answer(view.GetKeyboardShowNotification()); }, "nil"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.answer(), row.expected) << row.call;
    }
    // None of them typed, dropped or sent the composed text, nor left the keyboard.
    EXPECT_TRUE(m_box.typed.empty());
    // The composition is still "ni" although a marked range, a style and a replacement were passed
    // in.
    EXPECT_EQ(view.GetMarkedText(), std::optional<std::string>("ni"));
    EXPECT_TRUE(view.IsFirstResponder());

    // The two stored fields give back what was set.
    Shell::TextInputDelegate platform;
    view.SetInputDelegate(&platform);
    EXPECT_EQ(view.GetInputDelegate(), &platform);
    view.SetKeyboardShowNotification(View::Notification{View::kKeyboardWillShowNotification, {{"k", "v"}}});
    ASSERT_TRUE(view.GetKeyboardShowNotification().has_value());
    EXPECT_EQ(view.GetKeyboardShowNotification()->name, View::kKeyboardWillShowNotification);
    EXPECT_EQ(view.GetKeyboardShowNotification()->userInfo.at("k"), "v");
    EXPECT_STREQ(View::LayerClass(), "EGLSurface");
}

// Here the keyboard's frame arrives as text in the notification's user info and must be parsed
// before the shift can be computed. The view starts listening when it moves to a window, not when
// it is created.
TEST_F(TextInputTest, KeyboardNotificationsReachTheViewOnceItIsInAWindow) {
    using View = Shell::GLView;
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    // The 216-point keyboard over an edit box 600 points down a 667-point view: a shift of 149.
    NativeSetEditBoxRect(0, 1740, 300, 1800);
    m_view->SetFrame({0, 0, 375, 667});
    const Platform::NotificationCenter::UserInfo keyboard{
        {View::kKeyboardFrameEndKey, "{{0, 451}, {375, 216}}"}};
    center.Post(View::kKeyboardWillShowNotification, keyboard);
    EXPECT_EQ(m_view->GetFrame().y, 0) << "not yet in a window";

    // The center may already have other observers, so the checks compare with this count instead
    // of with zero.
    const std::size_t before = center.GetObserverCount();
    m_view->DidMoveToWindow();
    // The four new registrations match the four notifications posted below: will and did show,
    // will and did hide.
    EXPECT_EQ(center.GetObserverCount(), before + 4);
    m_view->DidMoveToWindow();
    EXPECT_EQ(center.GetObserverCount(), before + 4) << "a second move registers nothing more";

    center.Post(View::kKeyboardWillShowNotification, keyboard);
    // The view is already at -149 from the will-show; this second post must leave it there.
    center.Post(View::kKeyboardDidShowNotification, keyboard);
    EXPECT_EQ(m_view->GetFrame().y, -149);
    center.Post(View::kKeyboardWillHideNotification, keyboard);
    center.Post(View::kKeyboardDidHideNotification, keyboard);
    EXPECT_EQ(m_view->GetFrame().y, 0);
    // A frame that is no rectangle counts as no keyboard: nothing to move out of the way.
    center.Post(View::kKeyboardWillShowNotification, {{View::kKeyboardFrameEndKey, "{{nan, 1}, {2, 3}}"}});
    EXPECT_EQ(m_view->GetFrame().y, 0);

    // A view that goes away stops listening.
    m_controller->SetGlView(nullptr);
    // The controller has let go of the view by now, so it keeps no pointer to it. Destroying the
    // view has to remove its four registrations, which brings the count back to the starting
    // value.
    m_view.reset();
    EXPECT_EQ(center.GetObserverCount(), before);
    // No expectation follows: the check is that posting does not call into the destroyed view.
    center.Post(View::kKeyboardWillShowNotification, keyboard);
}

} // namespace
} // namespace ShellTests
