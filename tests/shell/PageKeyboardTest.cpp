// A click on a page in the game's window gives the page the keyboard: what the player types then goes into
// the page's field wherever the pointer goes; a click on the game's window takes the keyboard back. On the
// virtual display, where no window manager hands the focus out: the focus follows the pointer there.
#include "Game/manager/NativeBridge.h"
#include "devworld/LoopbackHttpServer.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "tests/shell/LiveDesktop.h"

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

class PageKeyboardTest : public ShellTests::LiveDesktopTest {
protected:
    void SetUp() override {
        LiveDesktopTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_server.SetHandler("/form.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = kFormPage;
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }
    void TearDown() override {
        NativeCloseWebView("policy");
        LiveDesktopTest::TearDown();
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

    TestSupport::LoopbackHttpServer m_server;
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

    // A click on the game's window takes the keyboard back: what is typed then is not the page's.
    ClickAt(OnRoot({frame.GetMinX() - 40, frame.GetMidY()}));
    EXPECT_TRUE(FramesUntil([&] { return FocusWindow() == GameXWindow(); }))
        << "the keyboard stays with window " << FocusWindow();
    PointerTo(OnRoot({frame.GetMidX(), frame.GetMidY()}));
    Type("z");
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(FieldValue(*page), "abc");
}

} // namespace
} // namespace PageKeyboardTests
