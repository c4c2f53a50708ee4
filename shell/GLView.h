#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GLContext;
} // namespace Platform

namespace Shell {

class ViewController;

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

    // A rectangle in points (origin top left).
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    enum class KeyboardNotification { WillShow, DidShow, WillHide, DidHide };

    GLView();
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    // The view made last, or null.
    static GLView* SharedEGLView();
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
