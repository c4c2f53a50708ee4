/*
 * Hosts the game on a GL ES 2 surface: InitGLES makes the context, starts the game and creates the
 * display link, then each TickDisplayLink drives DrawView through layout, game frame, optional
 * screenshot and buffer swap. Touches arrive in points and go to the game in pixels, while typed
 * text goes to the IME dispatcher and keyboard notifications shift the view's frame. Pause,
 * screenshot and keyboard state, along with the replaceable context factory, error reader and text
 * input switch, sit in one static record that the free functions share with the view. FinalGLES
 * must run while the context still exists, and the destructor sees to that.
 */
#include "shell/GLView.h"

#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIWebView.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/WebViewRegistry.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AlertView.h"
#include "shell/SystemMessages.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Shell {
namespace {

constexpr const char* kGLViewTag = "GLView";
constexpr int kDefaultSurfaceWidth = 1136;
constexpr int kDefaultSurfaceHeight = 640;

// State that outlives a single view. ResetGLViewState replaces the whole record, so a field added
// here goes back to its default there unless it is carried over by hand like sharedView.
struct GLViewGlobals {
    GLView* sharedView = nullptr;
    bool renderPaused = false;
    ScreenShotState screenShot;
    int iosVersion = 0;
    int viewMovedUpHeight = 0;
    bool dictationResign = false;
    GLView::ContextFactory contextFactory;
    GLView::ErrorReader errorReader;
    GLView::TextInputSwitch textInputSwitch;
};

GLViewGlobals& ViewGlobals() {
    static GLViewGlobals globals;
    return globals;
}

// An installed reader takes the place of glGetError entirely. glGetError clears the flag it
// returns, so calling this twice in a frame would lose the first answer.
unsigned ReadFrameError() {
    const GLViewGlobals& globals = ViewGlobals();
    return globals.errorReader ? globals.errorReader() : glGetError();
}

// The bound surface as a PNG, top row first; empty when its buffers cannot be had or it cannot be encoded.
std::vector<uint8_t> EncodeSurfacePng(int width, int height) {
    // Four bytes per RGBA pixel: a 1136x640 surface has a stride of 4544 bytes and needs 2908160
    // in all. A surface without area gives size 0, allocates nothing and leaves through the same
    // error path as a failed allocation.
    const size_t stride = static_cast<size_t>(width) * 4;
    const size_t size = stride * static_cast<size_t>(height);
    uint8_t* pixels = size > 0 ? static_cast<uint8_t*>(std::malloc(size)) : nullptr;
    if (pixels == nullptr) {
        Platform::Log(Platform::LogLevel::Error, kGLViewTag, "no memory for a %dx%d screenshot", width,
                      height);
        return {};
    }
    // Rows are written back to back, which the stride handed to libpng relies on. The setting
    // stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Fast filtering and compression: the screenshot is taken inside a frame, and its PNG is only shared.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative stride writes GL's bottom-up rows top row first.
    const png_int_32 rowStride = -static_cast<png_int_32>(stride);
    png_alloc_size_t pngSize = 0;
    std::vector<uint8_t> png;
    // The first call has no buffer and only reports the size needed; the second writes the bytes.
    if (png_image_write_to_memory(&image, nullptr, &pngSize, 0, pixels, rowStride, nullptr) != 0) {
        try {
            // The exception is caught here so that the malloc'ed pixels still reach the free
            // below; the emptied vector then marks the failure.
            png.resize(pngSize);
        } catch (const std::bad_alloc&) {
            png.clear();
        }
        if (png.empty() ||
            png_image_write_to_memory(&image, png.data(), &pngSize, 0, pixels, rowStride, nullptr) == 0) {
            png.clear();
        } else {
            // The second call stores the number of bytes it really wrote in pngSize, so the vector
            // is cut to that length.
            png.resize(pngSize);
        }
    }
    std::free(pixels);
    if (png.empty()) {
        Platform::Log(Platform::LogLevel::Error, kGLViewTag, "the screenshot could not be encoded: %s",
                      image.message);
        png_image_free(&image);
    }
    return png;
}

// An installed factory decides alone: if it returns null there is no fallback to the headless
// surface, and SetupGLES fails.
std::unique_ptr<Platform::GLContext> MakeViewContext(std::string* error) {
    const GLViewGlobals& globals = ViewGlobals();
    if (globals.contextFactory) {
        return globals.contextFactory(error);
    }
    return Platform::GLContext::CreateHeadless(kDefaultSurfaceWidth, kDefaultSurfaceHeight, error);
}

// No screen is this large: a keyboard frame beyond it is malformed, and would overflow the shift's integers.
constexpr double kLargestKeyboardPoints = 1.0e6;

// A rectangle written "{{x, y}, {width, height}}"; the zero rectangle for anything else.
GLView::Rect ParseRect(const std::string& text) {
    // The blanks in the pattern match any run of white space, including none, so "{{0, 320}, {568,
    // 216}}" gives x 0, y 320, width 568 and height 216.
    GLView::Rect rect;
    if (std::sscanf(text.c_str(), " {{%lf ,%lf } , {%lf ,%lf }}", &rect.x, &rect.y, &rect.width,
                    &rect.height) != 4) {
        return {};
    }
    // sscanf also reads "inf" and "nan" as numbers, hence the finite test. One bad value discards
    // the whole rectangle; negative values within the limit are kept.
    for (double value : {rect.x, rect.y, rect.width, rect.height}) {
        if (!std::isfinite(value) || std::fabs(value) > kLargestKeyboardPoints) {
            return {};
        }
    }
    return rect;
}

// Without an installed switch the first responder state still changes in the view, but nothing
// outside hears of it.
void SwitchTextInput(bool active) {
    if (ViewGlobals().textInputSwitch) {
        ViewGlobals().textInputSwitch(active);
    }
}

} // namespace

// This pause is separate from the view's own m_isPaused: DrawView draws only when both are off,
// and OnResume does not clear this one.
bool IsRenderPaused() {
    return ViewGlobals().renderPaused;
}

// Hands out the live record, not a copy: a request set through this reference is what DrawView
// looks at in its next frame.
ScreenShotState& GetScreenShotState() {
    return ViewGlobals().screenShot;
}

// 0 until InitGLES has run SetIOSVersion.
int GetIOSVersion() {
    return ViewGlobals().iosVersion;
}

// The shift worked out at the latest keyboard notification, in points; 0 when the edit box was
// clear of the keyboard.
int GetViewMovedUpHeight() {
    return ViewGlobals().viewMovedUpHeight;
}

void SetRenderPaused(bool paused) {
    ViewGlobals().renderPaused = paused;
}

// The registered view survives the reset because it may still be alive. The context factory, error
// reader and text input switch are dropped and must be installed again.
void ResetGLViewState() {
    GLViewGlobals& globals = ViewGlobals();
    GLView* shared = globals.sharedView;
    globals = GLViewGlobals();
    globals.sharedView = shared;
}

GLView* GLView::SharedEGLView() {
    return ViewGlobals().sharedView;
}

const char* GLView::LayerClass() {
    return "EGLSurface";
}

// Read when SetupGLES has no context yet, so it must be installed before InitGLES to have an
// effect on that view.
void GLView::SetContextFactory(ContextFactory factory) {
    ViewGlobals().contextFactory = std::move(factory);
}

void GLView::SetErrorReader(ErrorReader reader) {
    ViewGlobals().errorReader = std::move(reader);
}

void GLView::SetTextInputSwitch(TextInputSwitch textInputSwitch) {
    ViewGlobals().textInputSwitch = std::move(textInputSwitch);
}

// The view made last becomes the shared one.
GLView::GLView() {
    ViewGlobals().sharedView = this;
}

// The game is shut down first, while the view's members are still whole. The keyboard observers
// hold this pointer, so they must be removed before the view goes. The shared pointer is cleared
// only if no later view has taken it over.
GLView::~GLView() {
    FinalGLES();
    m_keyboardShowNotification.reset();
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    if (ViewGlobals().sharedView == this) {
        ViewGlobals().sharedView = nullptr;
    }
}

// --- GL, frame clock and game ---

bool GLView::SetupGLES() {
    m_contentScale = kContentScale;
    std::string error;
    if (m_context) {
        if (!m_context->RecreateContext()) {
            m_context.reset();
        }
    } else {
        m_context = MakeViewContext(&error);
    }
    if (!m_context || !m_context->MakeCurrent()) {
        Platform::Log(Platform::LogLevel::Error, kGLViewTag, "no GL ES 2 context: %s", error.c_str());
        m_context.reset();
        return false;
    }
    // The size is refreshed before returning because both callers read Width and Height straight
    // afterwards.
    m_context->UpdateSize();
    // The surface's own framebuffer, with its colour and 16-bit depth buffers, is the screen.
    m_frameBuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is logged but does not make the setup fail.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Platform::Log(Platform::LogLevel::Error, kGLViewTag, "failed to make complete framebuffer object %x",
                      status);
    }
    return true;
}

bool GLView::InitGLES() {
    if (!SetupGLES()) {
        // Without a context there is no surface size: the game is not started on an undefined one.
        Platform::Log(Platform::LogLevel::Error, kGLViewTag, "the game is not started: no GL surface");
        return false;
    }
    const int width = m_context->Width();
    const int height = m_context->Height();
    Platform::Log(Platform::LogLevel::Debug, kGLViewTag, "GameInitialize %dx%d", width, height);
    // The game is initialised before it is told its view size, and SetViewSize also fills in the
    // frame in points that the keyboard handling needs.
    GameInitialize(width, height);
    SetViewSize(width, height);
    // Taken after GameInitialize, so loading time is not part of the first frame's step. The
    // timestamps given to TickDisplayLink must therefore come from the same monotonic clock.
    m_timeStamp = Platform::WallClock::MonotonicSeconds();
    m_displayLink = std::make_unique<DisplayLink>();
    m_displayLink->timestamp = m_timeStamp;
    SetIOSVersion();
    ActivateDisplayLink();
    return true;
}

// Graphics are reloaded only after the new context is current, and the size is sent again since
// the recreated surface may differ.
void GLView::RecreateGLESContext() {
    if (!SetupGLES()) {
        return;
    }
    GameReloadGraphics();
    SetViewSize(m_context->Width(), m_context->Height());
}

// Takes pixels and derives the frame in points: at a content scale of 2, 1136x640 becomes 568x320.
// The frame's y is left alone, so a view moved up for the keyboard stays up through a resize.
void GLView::SetViewSize(int width, int height) {
    m_needsLayout = false;
    m_viewWidth = width;
    m_viewHeight = height;
    m_frame.width = static_cast<double>(width) / m_contentScale;
    m_frame.height = static_cast<double>(height) / m_contentScale;
    Platform::Log(Platform::LogLevel::Debug, kGLViewTag, "GameSetViewSize %dx%d", width, height);
    GameSetViewSize(width, height);
}

void GLView::LayoutIfNeeded() {
    if (!m_needsLayout || !m_context) {
        return;
    }
    // Cleared before the size is checked, so a surface without area is not asked again until a new
    // layout is requested.
    m_needsLayout = false;
    m_context->UpdateSize();
    const int width = m_context->Width();
    const int height = m_context->Height();
    // A surface without area (a minimised window) keeps the last layout.
    if (width <= 0 || height <= 0 || (width == m_viewWidth && height == m_viewHeight)) {
        return;
    }
    SetViewSize(width, height);
    PlaceWebViews();
}

// Runs after SetViewSize, because the node rectangles are converted to pixels with the game's
// current layout. Pages whose node is gone or holds no web view keep their place.
void GLView::PlaceWebViews() {
    Platform::WebViewRegistry& pages = Platform::WebViewRegistry::GetInstance();
    if (pages.GetNamedCount() == 0) {
        return;
    }
    Game::GameManager& game = Game::GameManager::GetInstance();
    for (const std::string& name : pages.GetNames()) {
        // A page is registered under its web view node's name; its node gives the place at the new size.
        Engine::PointerTo<Game::UINode> node = game.FindUINode(name);
        if (!node || dynamic_cast<Game::UIWebView*>(node->GetView().Get()) == nullptr) {
            continue;
        }
        const Game::UIHost::PixelRect pixels = game.GetScreenRectInPixels(node->GetScreenRect(nullptr, true));
        pages.Move(name, pixels.x, pixels.y, pixels.width, pixels.height);
    }
}

// Frames are stopped first, then the context is made current so the game can release its GL
// objects, and only then is it dropped. A second call finds no context and does nothing.
void GLView::FinalGLES() {
    if (!m_context) {
        return;
    }
    DeactivateDisplayLink();
    m_context->MakeCurrent();
    GameFinalize();
    m_context->ReleaseCurrent();
    m_context.reset();
}

void GLView::ActivateDisplayLink() {
    if (m_displayLink) {
        m_displayLink->inRunLoop = true;
    }
}

void GLView::DeactivateDisplayLink() {
    if (m_displayLink) {
        m_displayLink->inRunLoop = false;
    }
}

// The timestamp is stored in the link before drawing because DrawView takes its time step from
// there. Before InitGLES, or once deactivated, a tick does nothing.
void GLView::TickDisplayLink(double timestamp) {
    if (m_displayLink && m_displayLink->inRunLoop) {
        m_displayLink->timestamp = timestamp;
        DrawView(m_displayLink.get());
    }
}

void GLView::DrawView(const DisplayLink* sender) {
    // Only the view's own link may draw. A null sender passes only while no link exists, and then
    // the fixed step is used.
    if (sender != m_displayLink.get() || !m_context) {
        return;
    }
    // A new size is the game's before anything else of the frame, paused or not, so touches map to it.
    LayoutIfNeeded();
    if (ViewGlobals().renderPaused || m_isPaused) {
        return;
    }
    double dt = kFrameSecondsWithoutLink;
    if (sender != nullptr) {
        // Seconds since the last drawn frame: stamps of 10.000 and 10.016 give a step of 0.016.
        dt = sender->timestamp - m_timeStamp;
        m_timeStamp = sender->timestamp;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    GameFrame(dt);
    ScreenShotState& screenShot = ViewGlobals().screenShot;
    if (screenShot.requested) {
        // With frameCount starting at 0, the first frame after the request only raises it to 1 and
        // the second takes the picture, so the game has one full frame to arrange its screen. The
        // picture must be read before SwapBuffers, after which the back buffer's contents are
        // undefined.
        if (screenShot.frameCount == 1) {
            ScreenShot();
            screenShot.requested = false;
        } else {
            ++screenShot.frameCount;
        }
    }
    // The game may have left another framebuffer bound, and the depth discard and the swap are
    // meant for the screen's.
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    m_context->DiscardDepth();
    // Only this error leads to a new context; the frame is then given up without a swap, as its
    // surface has just been replaced.
    if (ReadFrameError() == kInvalidFramebufferOperation) {
        RecreateGLESContext();
        return;
    }
    m_context->SwapBuffers();
}

std::vector<uint8_t> GLView::ScreenShot() {
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    std::vector<uint8_t> png;
    // A guest login gets an alert instead of a picture, and the empty result then takes the same
    // failure path as an encoding error.
    if (record.platform == ePlatform_Guest) {
        ShowAlert("ScreenShot", "GUEST ERROR", "OK");
    } else if (m_context) {
        png = EncodeSurfacePng(m_context->Width(), m_context->Height());
    }
    if (png.empty()) {
        // The game keeps its screen arranged for the picture, and takes no other, until it hears either way.
        PushSystemMessage("AndroidScreenShot", "Failure", kEmptyValue);
        return png;
    }
    ScreenShotState& screenShot = ViewGlobals().screenShot;
    // The data is stored before the flag is raised and the message sent, so whoever reacts to
    // either finds the picture in place.
    screenShot.data = png;
    screenShot.ready = true;
    PushSystemMessage("AndroidScreenShot", "Success", kEmptyValue);
    return png;
}

// Renders the current state again without advancing the game's time and without swapping;
// presenting the result is left to the caller.
void GLView::RedrawFrame() {
    if (!m_context) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    Game::GameManager::GetInstance().Render();
}

void GLView::OnPause() {
    // Blocks until GL has completed the commands already issued, so none are still running once
    // the view counts as paused. It needs the context to be current.
    glFinish();
    m_isPaused = true;
}

void GLView::OnResume() {
    m_isPaused = false;
}

// While a purchase is under way the three touch methods still do the layout but pass nothing to
// the game.
void GLView::SetIsPurchasing(bool purchasing) {
    m_isPurchasing = purchasing;
    Game::GameManager::GetInstance().SetPurchasing(purchasing);
}

// --- Touches ---

void GLView::TouchesBegan(float x, float y) {
    // A touch after a size change and before the next frame lands in the new layout.
    LayoutIfNeeded();
    Game::TouchInput touch;
    touch.began = 1;
    touch.button = 0;
    // Points become pixels and the fraction is cut off: 100.75 at a scale of 2 is 201.5 and
    // arrives as 201.
    touch.x = static_cast<int32_t>(x * m_contentScale);
    touch.y = static_cast<int32_t>(y * m_contentScale);
    touch.hasPosition = 1;
    if (!m_isPurchasing) {
        GameTouch(&touch);
    }
}

void GLView::TouchesMoved(float x, float y, float previousX, float previousY) {
    LayoutIfNeeded();
    Game::TouchInput touch;
    touch.moved = 1;
    touch.button = 255;
    const float pixelX = x * m_contentScale;
    const float pixelY = y * m_contentScale;
    touch.x = static_cast<int32_t>(pixelX);
    touch.y = static_cast<int32_t>(pixelY);
    // The difference is taken before the fraction is cut, so it can differ from that of two
    // reported positions: moving from 10.25 to 11 at a scale of 2 is 20.5 to 22, a delta of 1,
    // while the positions read 20 and 22.
    touch.deltaX = static_cast<int32_t>(pixelX - previousX * m_contentScale);
    touch.deltaY = static_cast<int32_t>(pixelY - previousY * m_contentScale);
    touch.hasPosition = 1;
    if (!m_isPurchasing) {
        GameTouch(&touch);
    }
}

void GLView::TouchesEnded(float x, float y) {
    LayoutIfNeeded();
    Game::TouchInput touch;
    touch.ended = 1;
    touch.button = 0;
    touch.x = static_cast<int32_t>(x * m_contentScale);
    touch.y = static_cast<int32_t>(y * m_contentScale);
    if (!m_isPurchasing) {
        GameTouch(&touch);
    }
}

void GLView::SetIOSVersion() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    ViewGlobals().iosVersion = Platform::AppInfo::ParseVersionNumber(info.GetSystemVersion());
}

void GLView::PushSystemMessage(const char* key, const char* subkey, const char* value) {
    // The qualifier is needed: inside the class the plain name finds this method first and would
    // call itself without end.
    Shell::PushSystemMessage(key, subkey, value);
}

// --- Text input and keyboard ---

bool GLView::HasInputAccessoryView() {
    // Only the decimal pad gets the accessory view; NumberPadInputDone supplies the newline for
    // it.
    if (m_keyboardType != kKeyboardTypeDecimalPad) {
        return false;
    }
    m_inputAccessoryMade = true;
    return true;
}

void GLView::NumberPadInputDone() {
    // The newline is sent before the keyboard is told to hide, so it reaches the text field that
    // is still being edited.
    InsertText("\n");
    NativeShowKeyboard(false, 0);
}

// Not a pure question: asking also throws away text that is still being composed.
bool GLView::CanBecomeFirstResponder() {
    m_markedText.reset();
    return !m_isUseUITextField;
}

bool GLView::BecomeFirstResponder() {
    // Cleared first, since CanBecomeFirstResponder refuses while it is set. The text input switch
    // is thrown only on a real change, so repeated calls are harmless to it.
    m_isUseUITextField = false;
    if (!CanBecomeFirstResponder()) {
        return false;
    }
    if (!m_isFirstResponder) {
        m_isFirstResponder = true;
        SwitchTextInput(true);
    }
    return true;
}

bool GLView::ResignFirstResponder() {
    // Setting this makes CanBecomeFirstResponder answer no until BecomeFirstResponder is called
    // again.
    m_isUseUITextField = true;
    if (m_isFirstResponder) {
        m_isFirstResponder = false;
        SwitchTextInput(false);
    }
    return true;
}

void GLView::ResignFirstResponderByDictation() {
    // Raised before resigning because the keyboard's hide notification, which consumes the flag,
    // may arrive during the switch.
    ViewGlobals().dictationResign = true;
    ResignFirstResponder();
}

void GLView::InsertText(const char* text) {
    // Committed text takes the place of the composed text, which is dropped and not sent as well.
    // A null text is dispatched as an empty one.
    m_markedText.reset();
    TextInput::IMEDispatcher::GetInstance().DispatchInsertText(text != nullptr ? text : "");
}

void GLView::DeleteBackward() {
    m_markedText.reset();
    TextInput::IMEDispatcher::GetInstance().DispatchDeleteBackward();
}

// Composed text is only kept in the view; the game receives it when UnmarkText commits it. An
// empty string still counts as marked text, unlike no value at all.
void GLView::SetMarkedText(const char* text) {
    m_markedText = text != nullptr ? text : "";
}

void GLView::UnmarkText() {
    if (!m_markedText) {
        return;
    }
    // Works on a copy because the dispatch may lead back into this view and change or clear
    // m_markedText while the text is in use.
    const std::string text = *m_markedText;
    TextInput::IMEDispatcher::GetInstance().DispatchInsertText(text.c_str());
    m_markedText.reset();
}

// The view keeps no document of its own, so from here on most text queries give fixed answers:
// empty text, null ranges and positions, zero offsets.
std::string GLView::TextInRange(const TextRange& /*range*/) const {
    return "";
}

std::shared_ptr<GLView::TextRange> GLView::GetSelectedTextRange() const {
    return std::make_shared<TextRange>();
}

void GLView::SetSelectedTextRange(const std::shared_ptr<TextRange>& /*range*/) {}

void GLView::ReplaceRange(const TextRange& /*range*/, const std::string& /*text*/) {}

std::shared_ptr<GLView::TextRange> GLView::GetMarkedTextRange() const {
    return nullptr;
}

void GLView::SetMarkedTextRange(const std::shared_ptr<TextRange>& /*range*/) {}

std::shared_ptr<const GLView::TextStyle> GLView::GetMarkedTextStyle() const {
    return nullptr;
}

void GLView::SetMarkedTextStyle(const std::shared_ptr<const TextStyle>& /*style*/) {}

std::shared_ptr<GLView::TextRange> GLView::TextRangeFromPosition(const TextPosition& /*from*/,
                                                                 const TextPosition& /*to*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextPosition> GLView::PositionFromPosition(const TextPosition& /*position*/,
                                                                   long /*offset*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextPosition>
GLView::PositionFromPosition(const TextPosition& /*position*/, long /*direction*/, long /*offset*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextPosition> GLView::PositionWithinRange(const TextRange& /*range*/,
                                                                  long /*direction*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextRange> GLView::CharacterRangeByExtendingPosition(const TextPosition& /*position*/,
                                                                             long /*direction*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextPosition> GLView::ClosestPositionToPoint(const Point& /*point*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextPosition> GLView::ClosestPositionToPoint(const Point& /*point*/,
                                                                     const TextRange& /*range*/) const {
    return nullptr;
}

std::shared_ptr<GLView::TextRange> GLView::CharacterRangeAtPoint(const Point& /*point*/) const {
    return nullptr;
}

std::shared_ptr<const std::vector<GLView::Rect>>
GLView::SelectionRectsForRange(const TextRange& /*range*/) const {
    return nullptr;
}

// Every pair of positions compares as equal.
long GLView::ComparePosition(const TextPosition& /*position*/, const TextPosition& /*other*/) const {
    return 0;
}

long GLView::OffsetFromPosition(const TextPosition& /*from*/, const TextPosition& /*to*/) const {
    return 0;
}

long GLView::GetAutocapitalizationType() const {
    return 0;
}

long GLView::BaseWritingDirectionForPosition(const TextPosition& /*position*/, long /*direction*/) const {
    return kWritingDirectionNatural;
}

void GLView::SetBaseWritingDirection(long /*writingDirection*/, const TextRange& /*range*/) {}

GLView::Rect GLView::FirstRectForRange(const TextRange& /*range*/) const {
    // An infinite origin with no size is the platform's null rectangle, which is distinct from an
    // empty rectangle at the origin.
    const double infinity = std::numeric_limits<double>::infinity();
    return {infinity, infinity, 0, 0};
}

// The same rectangle for every position.
GLView::Rect GLView::CaretRectForPosition(const TextPosition& /*position*/) const {
    return m_caretRect;
}

std::shared_ptr<GLView::TextPosition> GLView::GetBeginningOfDocument() const {
    return m_beginningOfDocument;
}

std::shared_ptr<GLView::TextPosition> GLView::GetEndOfDocument() const {
    return m_endOfDocument;
}

std::shared_ptr<TextInputTokenizer> GLView::GetTokenizer() const {
    return m_tokenizer;
}

TextInputDelegate* GLView::GetInputDelegate() const {
    return m_inputDelegate;
}

// Held as a bare pointer that the view never deletes: its owner must set null here before
// destroying it.
void GLView::SetInputDelegate(TextInputDelegate* inputDelegate) {
    m_inputDelegate = inputDelegate;
}

bool GLView::IsKeyboardShown() const {
    return m_isKeyboardShown;
}

const std::optional<GLView::Notification>& GLView::GetKeyboardShowNotification() const {
    return m_keyboardShowNotification;
}

void GLView::SetKeyboardShowNotification(const std::optional<Notification>& notification) {
    m_keyboardShowNotification = notification;
}

void GLView::DidMoveToWindow() {
    // Once for the view's life: moved between windows, it still hears each keyboard notification once.
    if (m_keyboardObserved) {
        return;
    }
    m_keyboardObserved = true;
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                             kKeyboardWillHideNotification, kKeyboardDidHideNotification}) {
        // Registered under this view as the observer, which is the key the destructor uses to
        // remove all four at once.
        center.AddObserver(
            this, name, [this](const std::string& note, const Platform::NotificationCenter::UserInfo& info) {
                OnUIKeyboardNotification(note, info);
            });
    }
}

void GLView::OnUIKeyboardNotification(const std::string& name,
                                      const Platform::NotificationCenter::UserInfo& info) {
    KeyboardNotification notification;
    if (name == kKeyboardWillShowNotification) {
        notification = KeyboardNotification::WillShow;
    } else if (name == kKeyboardDidShowNotification) {
        notification = KeyboardNotification::DidShow;
    } else if (name == kKeyboardWillHideNotification) {
        notification = KeyboardNotification::WillHide;
    } else if (name == kKeyboardDidHideNotification) {
        notification = KeyboardNotification::DidHide;
    } else {
        return;
    }
    // Without a frame entry the keyboard counts as having no height, so a shift arises only if the
    // edit box reaches below the view itself.
    const auto frame = info.find(kKeyboardFrameEndKey);
    OnKeyboardNotification(notification, frame != info.end() ? ParseRect(frame->second) : Rect());
}

void GLView::OnKeyboardNotification(KeyboardNotification notification, const Rect& keyboard) {
    GLViewGlobals& globals = ViewGlobals();
    const Rect frame = m_frame;
    // Version numbers below 800, including the 0 that stands before SetIOSVersion has run, take
    // the reported width as the keyboard's height.
    const int keyboardHeight = static_cast<int>(globals.iosVersion >= 800 ? keyboard.height : keyboard.width);
    const float editBoxBottom =
        static_cast<float>(Platform::KeyboardState::GetInstance().GetEditBoxRect().bottom) / m_contentScale;
    const double visibleHeight = frame.height - keyboardHeight;
    // How far the edit box reaches below the visible part, in points. With a frame 320 high and a
    // keyboard of 216, 104 remain; an edit box ending at pixel 400, or 200 points at a scale of 2,
    // gives a shift of 96.
    const int shift = editBoxBottom > visibleHeight ? static_cast<int>(editBoxBottom - visibleHeight) : 0;
    switch (notification) {
    case KeyboardNotification::WillShow:
        if (shift != 0) {
            // Starting from 0 keeps repeated notifications from adding up: a shift of 96 followed
            // by one of 120 leaves y at -120, not -216.
            m_frame.y = 0;
            SetViewMovedUp(true, shift);
        }
        break;
    case KeyboardNotification::WillHide:
        if (shift == 0) {
            m_frame.y = 0;
        } else if (frame.y < 0) {
            // After a dictation resign, the view goes back by the height recorded at the previous
            // notification instead of the one just computed. The flag is used up here, so the next
            // hide is an ordinary one.
            if (globals.dictationResign) {
                globals.dictationResign = false;
                SetViewMovedUp(false, globals.viewMovedUpHeight);
            } else {
                SetViewMovedUp(false, shift);
            }
        }
        break;
    case KeyboardNotification::DidShow:
    case KeyboardNotification::DidHide:
        break;
    }
    // Stored only after the switch, because the dictation case above still needs the previous
    // value. The Did notifications move nothing but do update it.
    globals.viewMovedUpHeight = shift;
}

void GLView::SetViewMovedUp(bool up, int height) {
    // y grows downwards, so moving up subtracts: a height of 96 takes y from 0 to -96, and moving
    // down by the same height restores it.
    m_frame.y = up ? m_frame.y - height : m_frame.y + height;
}

} // namespace Shell
