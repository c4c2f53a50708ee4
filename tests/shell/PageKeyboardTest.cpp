// A click on a page in the game's window gives the page the keyboard: what the player types then goes into
// the page's field wherever the pointer goes, and none of it to the game's edit box; a click on the game's
// window takes the keyboard back, and the game's edit box gets what is typed again. On the virtual display,
// where no window manager hands the focus out: the focus follows the pointer there.
#include "Game/manager/NativeBridge.h"
#include "engine/ui/IMEDelegate.h"
#include "devworld/LoopbackHttpServer.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "tests/shell/LiveDesktop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PageKeyboardTests {
namespace {

// The page: one field over the whole of it, so a click anywhere on the page lands in it.
constexpr const char* kFormPage =
    "<html><head><title>Form</title></head><body style='margin:0;background:#28a0c8'>"
    "<input id='name' style='position:absolute;left:0;top:0;width:100%;height:100%;border:0;"
    "font-size:24px;background:#28a0c8'></body></html>";

// An edit box of the game's with the keyboard: everything typed into it, in order.
class GameEditBox : public TextInput::IMEDelegate {
public:
    bool CanAttachWithIME() override { return true; }
    bool CanDetachWithIME() override { return true; }
    void InsertText(const char* text) override { typed += text; }
    std::string typed;
};

class PageKeyboardTest : public ShellTests::LiveDesktopTest {
protected:
    void SetUp() override {
        LiveDesktopTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The program's text input: on only while an edit box of the game's has asked for the keyboard.
        Shell::GLView::SetTextInputSwitch([](bool active) {
            if (active) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        });
        SDL_StopTextInput();
        ASSERT_TRUE(m_box.AttachWithIME());
        NativeShowKeyboard(true, 0);
        ASSERT_TRUE(m_view->IsFirstResponder()) << "the game's edit box has no keyboard";
        m_server.SetHandler("/form.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = kFormPage;
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }
    void TearDown() override {
        NativeCloseWebView("policy");
        m_box.DetachWithIME();
        LiveDesktopTest::TearDown();
        Shell::GLView::SetTextInputSwitch(nullptr);
        SDL_StartTextInput();
    }

    // What the page's script answers.
    std::string Script(Platform::UIWebView& page, const std::string& script) {
        bool answered = false;
        std::string value = "(no answer)";
        page.EvaluateScript(script, [&](bool ok, const std::string& text) {
            answered = true;
            value = ok ? text : "(" + text + ")";
        });
        EXPECT_TRUE(FramesUntil([&] { return answered; })) << "the page never answers";
        return value;
    }
    std::string FieldValue(Platform::UIWebView& page) {
        return Script(page, "document.getElementById('name').value");
    }
    // The page has the keyboard, its field the page's focus.
    bool FieldHasTheKeyboard(Platform::UIWebView& page) {
        return Script(page, "document.hasFocus() && document.activeElement.id") == "name";
    }

    // Turns until the game's edit box holds `text`; what it holds then.
    std::string GameTyped(const std::string& text) {
        FramesUntil([&] { return m_box.typed == text; });
        return m_box.typed;
    }

    TestSupport::LoopbackHttpServer m_server;
    GameEditBox m_box;
};

TEST_F(PageKeyboardTest, AClickOnAPagePutsTheKeyboardThereAndAClickOnTheGameTakesItBack) {
    NativeOpenWebView("policy", 120, 100, 400, 200, (m_server.GetBaseUrl() + "/form.html").c_str());
    const Platform::WebView* view = Platform::WebViewRegistry::GetInstance().Find("policy");
    ASSERT_NE(view, nullptr);
    const std::shared_ptr<Platform::UIWebView> page =
        std::static_pointer_cast<Platform::UIWebView>(view->native);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        return !page->IsLoading() && page->GetTitle() == "Form" && ShownPageWindow() != 0;
    })) << "the page never shows";
    const unsigned long window = ShownPageWindow();
    const Platform::CGRect frame = view->GetFrame();

    // Before any click on the page the keyboard is the game's: its edit box gets what is typed over the
    // game, and the page's field nothing.
    PointerTo(OnRoot({frame.GetMinX() - 40, frame.GetMidY()}));
    Type("q");
    EXPECT_EQ(GameTyped("q"), "q")
        << "the game's edit box never got the key typed before the page was clicked";
    EXPECT_EQ(FieldValue(*page), "");

    ClickAt(OnRoot({frame.GetMidX(), frame.GetMidY()}));
    EXPECT_TRUE(FramesUntil([&] { return Inside(FocusWindow(), window); }))
        << "the click left the keyboard with window " << FocusWindow();
    EXPECT_TRUE(FramesUntil([&] { return FieldHasTheKeyboard(*page); })) << "the page's field has no focus";
    // The pointer leaves the page for the game: the keyboard stays with the page.
    PointerTo(OnRoot({frame.GetMinX() - 40, frame.GetMidY()}));
    Type("abc");
    EXPECT_TRUE(FramesUntil([&] { return FieldValue(*page) == "abc"; }))
        << "the page's field holds \"" << FieldValue(*page) << "\"";
    EXPECT_FALSE(m_view->IsPaused()) << "the focus in the page paused the game";
    EXPECT_EQ(m_box.typed, "q") << "what the page took reached the game's edit box too";

    // A click on the game's window takes the keyboard back: what is typed then, with the pointer over the
    // page, goes to the game's edit box and not to the page.
    ClickAt(OnRoot({frame.GetMinX() - 40, frame.GetMidY()}));
    EXPECT_TRUE(FramesUntil([&] { return FocusWindow() == GameXWindow(); }))
        << "the keyboard stays with window " << FocusWindow();
    PointerTo(OnRoot({frame.GetMidX(), frame.GetMidY()}));
    Type("z");
    EXPECT_EQ(GameTyped("qz"), "qz") << "the game's edit box never got the key typed after the take-back";
    EXPECT_EQ(FieldValue(*page), "abc");
}

} // namespace
} // namespace PageKeyboardTests
