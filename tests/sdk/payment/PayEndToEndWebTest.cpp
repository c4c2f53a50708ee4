#include "tests/sdk/payment/PaymentFixture.h"
#include "tests/sdk/payment/PaymentGoods.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UITotalViewController.h"
#include "devworld/TestCertificateAuthority.h"

#include <atomic>
#include <filesystem>
#include <mutex>

namespace PaymentTest {
namespace {

// What the H5 host's pages saw.
struct PayWebPageLog {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    bool Has(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

// The web purchase in WebKitGTK: the container shows the H5 list page served over https by the loopback
// server (its test authority allowed, verification on), the page's bridge buys, the H5 result page follows.
class PayEndToEndWebTest : public PaymentFixture {
public:
    void SetUp() override {
        PaymentFixture::SetUp();
        if (!Platform::UIWebView::IsAvailable()) {
            GTEST_SKIP() << "web views need a display";
        }
        Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
        presenter.view()->setFrame({0, 0, 375, 667});
        const std::string products = dir.Write(
            "web-products.json",
            R"({"products":[{"id":"com.quenmar.gem60","title":"60","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem300","title":"300","price":30,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    }

    void Serve(const std::string& path, const std::string& name, int status, const std::string& html) {
        peer.Server().SetHandler(
            path, [this, name, status, html](const TestSupport::LoopbackHttpServer::Request& r) {
                pages.Add(name + " " + r.query + " agent=" + r.Header("User-Agent"));
                TestSupport::LoopbackHttpServer::Reply reply;
                reply.status = status;
                reply.body = html;
                reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
                return reply;
            });
    }

    UITotalViewController* Container() { return Helper().payListViewCtrler().get(); }
    UIH5ViewController* H5Page(long code) {
        return Container() != nullptr
                   ? dynamic_cast<UIH5ViewController*>(Container()->hasViewController(code).get())
                   : nullptr;
    }

    // Turns the web views, the queue, the screen's layers and the clock until `done`, answering the SDK's
    // alerts.
    bool Until(const std::function<bool()>& done) {
        return TestSupport::PumpMainQueueUntil([&] {
            Platform::UIWebView::Pump();
            Platform::UIScreenWindow::SyncShown();
            alerts.Press();
            if (!done()) {
                Platform::MainQueue::GetInstance().AdvanceClock(0.1);
                return false;
            }
            return true;
        });
    }

    void Launch() {
        HoldKeys();
        ASSERT_TRUE(Register());
        ASSERT_TRUE(Settle());
        peer.Script("pay_goodsinfo", {PaymentGoods::kWebRoute});
        RZGlobalInfoManager::singleton().parentVc = &presenter;
        Helper().LaunchPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                           "1", "var-web", true, 0, "", "gems");
    }

    PayWebPageLog pages;
    std::unique_ptr<Platform::UIScreenPresenter> screen =
        std::make_unique<Platform::UIScreenPresenter>(presenter);
};

TEST_F(PayEndToEndWebTest, TheListPageBuysThroughItsBridgeAndTheResultPageSlidesIn) {
    Serve("/h5/mall/mp.html", "list", 200,
          "<html><head><title>mall</title></head><body style='height:300px'>mall<script>"
          "setTimeout(function() { window.location.href = "
          "'https://kavobill.sdk.ios/?page=list&action=pay&saveNumber=com.quenmar.gem300&zoneId=1'; }, 0);"
          "</script></body></html>");
    Serve("/h5/result/mp.html", "result", 200,
          "<html><head><title>result</title></head><body style='height:200px'>done</body></html>");
    Launch();

    // The list page comes from the H5 host, asked for with the SDK's agent, and buys the product it names.
    ASSERT_TRUE(Until([&] { return Count("onDistributeGoodsFinish") == 1; }));
    EXPECT_TRUE(pages.Has("list reqFrom=sdk&page=list&offerId=" + peer.offerId));
    {
        const std::string agent = Platform::UIWebView::DefaultUserAgent() + " CorraIAPSDK/" +
                                  RZGlobalInfoManager::singleton().Version;
        std::lock_guard<std::mutex> lock(pages.mutex);
        EXPECT_TRUE(std::any_of(pages.lines.begin(), pages.lines.end(), [&](const std::string& line) {
            return line.rfind("list ", 0) == 0 && line.size() >= agent.size() &&
                   line.compare(line.size() - agent.size(), agent.size(), agent) == 0;
        }));
    }
    const auto orders = peer.Requests("order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_NE((orders[0].body + orders[0].plain).find("com.quenmar.gem300"), std::string::npos);

    // After delivery the H5 result page loads and slides in over the list.
    ASSERT_TRUE(Until([&] {
        return Container() != nullptr && Container()->currentPage() == UITotalViewController::kH5ResultPage &&
               Platform::MainQueue::GetInstance().GetPendingCount() == 0;
    }));
    EXPECT_TRUE(pages.Has("result reqFrom=sdk&page=result&offerId=" + peer.offerId));
    UIH5ViewController* result = H5Page(UITotalViewController::kH5ResultPage);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->view()->frame().origin.x, 0.0);
    // On the desktop the result page's web view shows over the container's window, the list's is gone.
    Platform::UIScreenWindow::SyncShown();
    EXPECT_TRUE(result->webView().IsVisible());
    UIH5ViewController* list = H5Page(UITotalViewController::kH5ListPage);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->webView().IsVisible());
}

TEST_F(PayEndToEndWebTest, AMissingListPageShowsTheBundlesPageWhichRefreshes) {
    // The bundle the program ships lies beside the test program.
    Platform::AppFolders::GetInstance().SetPackageFolder(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    Serve("/h5/mall/mp.html", "list", 404, "<html><body>gone</body></html>");
    Launch();
    ASSERT_TRUE(Until([&] {
        UIH5ViewController* page = H5Page(UITotalViewController::kH5ListPage);
        return page != nullptr && page->Showing404() && page->webView().IsVisible();
    }));
    UIH5ViewController* page = H5Page(UITotalViewController::kH5ListPage);
    EXPECT_EQ(page->webView().GetUrl().rfind("file://", 0), 0u);
    ASSERT_FALSE(HttpClientHelper::GetReportActions().empty());
    EXPECT_EQ(HttpClientHelper::GetReportActions().back(), "sdk.iap.mallpage.h5.loadfailure");

    // Its refresh control is a bridge call of page "404": the list is asked for again.
    const auto listAsks = [&] {
        std::lock_guard<std::mutex> lock(pages.mutex);
        return std::count_if(pages.lines.begin(), pages.lines.end(),
                             [](const std::string& line) { return line.rfind("list ", 0) == 0; });
    };
    const auto asked = listAsks();
    bool clicked = false;
    page->webView().EvaluateScript("document.getElementById('refresh').click()",
                                   [&](bool, const std::string&) { clicked = true; });
    ASSERT_TRUE(Until([&] { return clicked; }));
    ASSERT_TRUE(Until([&] { return listAsks() > asked; }));
}

} // namespace
} // namespace PaymentTest
