#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GLContext;
} // namespace Platform

namespace Shell {

class ViewController;
// The platform's word breaker for the text input; the view never has one.
class TextInputTokenizer;

// Who the platform tells of changes around the text input; the view only keeps it for the platform.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
};

// The frame clock: the shell's loop fires it once per display refresh with a monotonic time in seconds.
struct DisplayLink {
    double timestamp = 0.0;
    bool inRunLoop = false;
};

// The screenshot hand-shake and its result, read by the share bridge.
struct ScreenShotState {
    bool requested = false;
    int frameCount = 0;
    bool ready = false;
    std::vector<uint8_t> data;
};

// The one view the game draws on: the GL ES 2 context, the frame clock, touches, screenshots and the rebuild
// after a lost framebuffer; and the platform's text input (edit boxes, marked text, the keyboard shift).
// Positions handed in are points; the surface has contentScale pixels per point. Main thread only.
class GLView {
public:
    using ContextFactory = std::function<std::unique_ptr<Platform::GLContext>(std::string* error)>;
    using ErrorReader = std::function<unsigned()>;
    using TextInputSwitch = std::function<void(bool active)>;

    static constexpr float kContentScale = 3.0f;
    // The frame time handed to the game when the frame has no clock.
    static constexpr float kFrameSecondsWithoutLink = 0.03f;
    static constexpr unsigned kInvalidFramebufferOperation = 0x0506;
    static constexpr long kKeyboardTypeDecimalPad = 8;
    // The writing direction the view reports: the text's natural one.
    static constexpr long kWritingDirectionNatural = -1;
    // The keyboard's notifications on the default centre. Their user info holds the keyboard's end frame in
    // points under kKeyboardFrameEndKey, written "{{x, y}, {width, height}}".
    static constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* kKeyboardFrameEndKey = "UIKeyboardFrameEndUserInfoKey";

    // A rectangle in points (origin top left).
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct Point {
        double x = 0;
        double y = 0;
    };
    enum class KeyboardNotification { WillShow, DidShow, WillHide, DidHide };
    // The platform's text-input protocol asks for places and spans of a document. The game's edit box keeps
    // the text, not the view, so every place is a bare token and every span it hands out is empty.
    struct TextPosition {};
    struct TextRange {
        std::shared_ptr<TextPosition> start;
        std::shared_ptr<TextPosition> end;
        bool IsEmpty() const { return start == end; }
    };
    using TextStyle = std::map<std::string, std::string>;
    struct Notification {
        std::string name;
        Platform::NotificationCenter::UserInfo userInfo;
    };

    GLView();
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The view made last, or null.
    static GLView* SharedEGLView();
    // The kind of layer the view draws into: the EGL surface of its GL ES context (a window's on the
    // desktop, an off-screen one headless).
    static const char* LayerClass();
    // How setupGLES makes its context (the desktop program: a window; by default a headless surface of
    // 1136 x 640 pixels).
    static void SetContextFactory(ContextFactory factory);
    // The frame's one error read (tests drive a lost framebuffer through it); null restores glGetError.
    static void SetErrorReader(ErrorReader reader);
    // What starts and stops the platform's text input as the view takes or leaves the keyboard.
    static void SetTextInputSwitch(TextInputSwitch textInputSwitch);

    // --- GL, frame clock and game (the game's start and end go with the GL side) ---
    // False when no context could be made: the game is then not started.
    bool InitGLES();
    bool SetupGLES();
    void RecreateGLESContext();
    void FinalGLES();
    void ActivateDisplayLink();
    void DeactivateDisplayLink();
    // Fires the display link at `timestamp` when it runs: one DrawView with the link as sender.
    void TickDisplayLink(double timestamp);
    // The view's size changed (the desktop's window was resized): the next frame, or a touch before it,
    // reads the surface's size again and tells the game, as at start.
    void SetNeedsLayout() { m_needsLayout = true; }
    bool NeedsLayout() const { return m_needsLayout; }
    // What SetNeedsLayout asked for, now: the game's view size, the view's frame and the web pages over the
    // game follow the surface's size.
    void LayoutIfNeeded();
    // One frame; `sender` must be the view's display link (or null while it has none).
    void DrawView(const DisplayLink* sender);
    // Draws the game's last frame again into the surface, showing nothing and moving nothing of the game on:
    // the frame a paused game keeps under the views over it.
    void RedrawFrame();
    // The PNG of the bound surface, top row first; empty when none could be taken.
    std::vector<uint8_t> ScreenShot();
    void OnPause();
    void OnResume();
    bool IsPaused() const { return m_isPaused; }
    void SetIsPurchasing(bool purchasing);
    bool GetIsPurchasing() const { return m_isPurchasing; }
    const DisplayLink* GetDisplayLink() const { return m_displayLink.get(); }
    Platform::GLContext* GetContext() const { return m_context.get(); }
    float GetContentScale() const { return m_contentScale; }

    // --- Touches, in points ---
    void TouchesBegan(float x, float y);
    void TouchesMoved(float x, float y, float previousX, float previousY);
    void TouchesEnded(float x, float y);

    void SetIOSVersion();
    void PushSystemMessage(const char* key, const char* subkey, const char* value);
    void SetGlVC(ViewController* controller) { m_glVC = controller; }
    ViewController* GetGlVC() const { return m_glVC; }

    // --- Text input and keyboard ---
    void SetKeyboardType(long type) { m_keyboardType = type; }
    long GetKeyboardType() const { return m_keyboardType; }
    // The decimal pad's Done bar: present only while the keyboard type is the decimal pad.
    bool HasInputAccessoryView();
    void NumberPadInputDone();
    bool CanBecomeFirstResponder();
    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    void ResignFirstResponderByDictation();
    bool IsFirstResponder() const { return m_isFirstResponder; }
    bool HasText() const { return false; }
    void InsertText(const char* text);
    void DeleteBackward();
    void SetMarkedText(const char* text);
    void UnmarkText();
    const std::optional<std::string>& GetMarkedText() const { return m_markedText; }
    // The document side of the text input: no text, no places, no geometry (see TextPosition).
    std::string TextInRange(const TextRange& range) const;
    // A new, empty range on every call.
    std::shared_ptr<TextRange> GetSelectedTextRange() const;
    void SetSelectedTextRange(const std::shared_ptr<TextRange>& range);
    void ReplaceRange(const TextRange& range, const std::string& text);
    std::shared_ptr<TextRange> GetMarkedTextRange() const;
    void SetMarkedTextRange(const std::shared_ptr<TextRange>& range);
    std::shared_ptr<const TextStyle> GetMarkedTextStyle() const;
    void SetMarkedTextStyle(const std::shared_ptr<const TextStyle>& style);
    std::shared_ptr<TextRange> TextRangeFromPosition(const TextPosition& from, const TextPosition& to) const;
    std::shared_ptr<TextPosition> PositionFromPosition(const TextPosition& position, long offset) const;
    std::shared_ptr<TextPosition> PositionFromPosition(const TextPosition& position, long direction,
                                                       long offset) const;
    std::shared_ptr<TextPosition> PositionWithinRange(const TextRange& range, long direction) const;
    std::shared_ptr<TextRange> CharacterRangeByExtendingPosition(const TextPosition& position,
                                                                 long direction) const;
    std::shared_ptr<TextPosition> ClosestPositionToPoint(const Point& point) const;
    std::shared_ptr<TextPosition> ClosestPositionToPoint(const Point& point, const TextRange& range) const;
    std::shared_ptr<TextRange> CharacterRangeAtPoint(const Point& point) const;
    std::shared_ptr<const std::vector<Rect>> SelectionRectsForRange(const TextRange& range) const;
    long ComparePosition(const TextPosition& position, const TextPosition& other) const;
    long OffsetFromPosition(const TextPosition& from, const TextPosition& to) const;
    long GetAutocapitalizationType() const;
    long BaseWritingDirectionForPosition(const TextPosition& position, long direction) const;
    void SetBaseWritingDirection(long writingDirection, const TextRange& range);
    // The null rectangle: infinite origin, no size.
    Rect FirstRectForRange(const TextRange& range) const;
    Rect CaretRectForPosition(const TextPosition& position) const;
    std::shared_ptr<TextPosition> GetBeginningOfDocument() const;
    std::shared_ptr<TextPosition> GetEndOfDocument() const;
    std::shared_ptr<TextInputTokenizer> GetTokenizer() const;
    TextInputDelegate* GetInputDelegate() const;
    void SetInputDelegate(TextInputDelegate* inputDelegate);
    bool IsKeyboardShown() const;
    const std::optional<Notification>& GetKeyboardShowNotification() const;
    void SetKeyboardShowNotification(const std::optional<Notification>& notification);

    // The view was put in a window (or taken out): the keyboard's notifications reach
    // OnUIKeyboardNotification from then on.
    void DidMoveToWindow();
    // A keyboard notification from the default centre: its end frame moves the view.
    void OnUIKeyboardNotification(const std::string& name,
                                  const Platform::NotificationCenter::UserInfo& info);
    // Moves the view for the keyboard whose end frame is `keyboard` (points).
    void OnKeyboardNotification(KeyboardNotification notification, const Rect& keyboard);
    void SetViewMovedUp(bool up, int height);
    void SetFrame(const Rect& frame) { m_frame = frame; }
    const Rect& GetFrame() const { return m_frame; }

private:
    // The surface's size goes to the game (its letterbox and screen rectangle) and to the view's frame.
    void SetViewSize(int width, int height);
    // The game's web views take their nodes' places at the new size.
    void PlaceWebViews();

    std::unique_ptr<Platform::GLContext> m_context;
    double m_timeStamp = 0.0;
    std::unique_ptr<DisplayLink> m_displayLink;
    bool m_isPaused = false;
    bool m_isPurchasing = false;
    unsigned m_frameBuffer = 0;
    float m_contentScale = kContentScale;
    ViewController* m_glVC = nullptr;
    bool m_needsLayout = false;
    // The size the game was last told, in pixels.
    int m_viewWidth = 0;
    int m_viewHeight = 0;

    bool m_isUseUITextField = false;
    bool m_isFirstResponder = false;
    long m_keyboardType = 0;
    std::optional<std::string> m_markedText;
    bool m_inputAccessoryMade = false;
    Rect m_frame;
    // Never set: the caret is reported at the zero rectangle.
    Rect m_caretRect;
    std::optional<Notification> m_keyboardShowNotification;
    // Never set by the shell.
    bool m_isKeyboardShown = false;
    // Never set: the view keeps no document.
    std::shared_ptr<TextPosition> m_beginningOfDocument;
    std::shared_ptr<TextPosition> m_endOfDocument;
    std::shared_ptr<TextInputTokenizer> m_tokenizer;
    // Not owned.
    TextInputDelegate* m_inputDelegate = nullptr;
    bool m_keyboardObserved = false;
};

// Process-wide values of the view.
bool IsRenderPaused();
void SetRenderPaused(bool paused);
ScreenShotState& GetScreenShotState();
int GetIOSVersion();
// The keyboard shift of the last notification, in points.
int GetViewMovedUpHeight();
// Tests only: the view's process-wide values, hooks and factories back to their start.
void ResetGLViewState();

} // namespace Shell
