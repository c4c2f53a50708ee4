/*
 * Runs the payment SDK inside a test, with its server, store products, alerts and storage under
 * the test's control. SetUp points the shared platform and SDK instances at this fixture's folder,
 * peer and recorder, so a derived SetUp must call it first. A test then usually plants the keys,
 * registers, starts a purchase and waits; the waiting methods pump the main queue, on which the
 * flow's work runs. Delegate callbacks and the start and end notifications go into one list in
 * order of arrival, so a test can check their order across both.
 */
#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/store/LocalStore.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/IAPPayHelper.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/RZKeyManager.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/PNGWriter.h"
#include "tests/support/PaymentServerPeer.h"
#include "devworld/TempDir.h"
#include "platform/foundation/AppFolders.h"
#include "platform/keychain/Keychain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PaymentTest {

// Writes a one-colour picture of the payment pages' bundle into `dir`'s package folder.
inline void WriteBundlePicture(TestSupport::TempDir& dir, const std::string& name, int width, int height,
                               const std::array<int, 4>& rgba) {
    TestSupport::PNGWriter png;
    png.width = width;
    png.height = height;
    // Type 6 is PNG's colour with alpha, which takes four samples a pixel, in the order of rgba. A
    // 2x3 picture therefore needs 24 samples.
    png.colorType = 6;
    for (int i = 0; i < width * height; ++i) {
        for (const int channel : rgba) {
            // The cast keeps the low eight bits, so channels must be 0 to 255: 256 would be
            // written as 0.
            png.samples.push_back(static_cast<std::uint8_t>(channel));
        }
    }
    dir.Write("package/CorraIAPSDK.bundle/" + name + ".png", png.Encode());
}

// Records every delegate callback as one line, in order.
class RecordingPayDelegate : public IAPPayDelegate,
                             public IAPGetProductListDelegate,
                             public IAPPayUIDelegate {
public:
    // Runs in step with records: records[i] is the info that came with events[i], or null for an
    // event that carries none. Whatever adds to one list must add to the other, as the fixture's
    // notification handler does.
    std::vector<std::string> events;
    std::vector<RequestInfoRef> records;
    // Sets only what RespondsToLaunMpFinish answers. The callback itself is noted whenever it
    // comes, so a test can tell whether the SDK heeded the answer.
    bool answersMpFinish = true;

    void parameterWrong(const std::string& message) override { Note("parameterWrong " + message, nullptr); }
    void onLoginExpiry(const RequestInfoRef& info) override { Note("onLoginExpiry", info); }
    void onOrderFinish(const std::string& billno, const RequestInfoRef& info) override {
        Note("onOrderFinish " + billno, info);
    }
    // The code stands before the message, so a test can match the event by name and code and
    // ignore the wording.
    void onOrderFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        Note("onOrderFailue " + std::to_string(code) + " " + message, info);
    }
    void onIAPPaymentSucess(const RequestInfoRef& info) override { Note("onIAPPaymentSucess", info); }
    void onGetProductInfoFailue(const RequestInfoRef& info) override { Note("onGetProductInfoFailue", info); }
    void onIAPPayFailue(const RequestInfoRef& info, const Platform::StoreError& error) override {
        Note("onIAPPayFailue " + error.domain + " " + std::to_string(error.code), info);
    }
    void onDistributeGoodsFinish(const RequestInfoRef& info) override {
        Note("onDistributeGoodsFinish", info);
    }
    void onDistributeGoodsFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        Note("onDistributeGoodsFailue " + std::to_string(code) + " " + message, info);
    }
    void getrestoreInfoFailue(const Platform::StoreError& error) override {
        Note("getrestoreInfoFailue " + std::to_string(error.code), nullptr);
    }
    void onRestorNon_ConsumableFinish(const RequestInfoRef& info) override {
        Note("onRestorNon_ConsumableFinish", info);
    }
    void onRestorNon_ConsumableFailue(const RequestInfoRef& info, const std::string& message,
                                      int code) override {
        Note("onRestorNon_ConsumableFailue " + std::to_string(code) + " " + message, info);
    }
    void onLaunMpFinish(const RequestInfoRef& info, const MpInfo& mp) override {
        Note("onLaunMpFinish " + mp.Rate, info);
    }
    bool RespondsToLaunMpFinish() const override { return answersMpFinish; }
    void onLaunMpFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        Note("onLaunMpFailue " + std::to_string(code) + " " + message, info);
    }
    void onNetWorkEorror(int code, const RequestInfoRef& info) override {
        Note("onNetWorkEorror " + std::to_string(code), info);
    }
    void onLaunProductListFinish(const RequestInfoRef& info, const std::string& json) override {
        Note("onLaunProductListFinish " + json, info);
    }
    void onLaunProductListFailue(const RequestInfoRef& info, const std::string& message, int code) override {
        Note("onLaunProductListFailue " + std::to_string(code) + " " + message, info);
    }
    void onUIPageVisableStateChanged(bool opened) override {
        Note(opened ? "page opened" : "page closed", nullptr);
    }

    // rfind from position 0 can match only at the start: "onOrderFinish" finds "onOrderFinish
    // 123", but "Finish" doesn't. A short prefix can take in more than one callback, as "onIAPPay"
    // matches both onIAPPaymentSucess and onIAPPayFailue.
    bool Has(const std::string& prefix) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
    }

private:
    void Note(const std::string& event, const RequestInfoRef& info) {
        events.push_back(event);
        records.push_back(info);
    }
};

// The SDK's alerts, held until the test presses their button.
struct AlertDriver {
    struct Shown {
        std::string title;
        std::string message;
        std::string button;
        std::function<void()> completion;
    };
    // Alerts stay here after they are answered, so their texts can still be checked. pressed is
    // the index of the next one to answer: with three shown and one pressed, Press takes shown[1].
    std::vector<Shown> shown;
    std::size_t pressed = 0;

    // The presenter captures this driver's address, so the driver must stay in place for as long
    // as the SDK may show an alert.
    void Install() {
        CommonUtility::SetAlertPresenter([this](const std::string& title, const std::string& message,
                                                const std::string& button, std::function<void()> completion) {
            shown.push_back(Shown{title, message, button, std::move(completion)});
        });
    }
    // Presses the button of the oldest alert not yet answered.
    bool Press() {
        // With nothing left to answer this only returns false, so a loop may call it on every
        // turn.
        if (pressed >= shown.size()) {
            return false;
        }
        // The completion is copied and the index moved on before the call, because the completion
        // may raise another alert. That grows shown, which can move its elements, and a nested
        // Press must not answer the same alert twice.
        std::function<void()> completion = shown[pressed++].completion;
        if (completion) {
            completion();
        }
        return true;
    }
};

// A registered payment session against the payment-server peer, with a product file and the alert driver.
class PaymentFixture : public ::testing::Test {
public:
    // Has to match an id in the product file that SetUp writes, since Purchase buys it by default.
    static constexpr const char* kProduct = "com.quenmar.gem60";

    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(1000.0);
        // The device identifiers, key and counter files of each test stay in its own folder.
        Platform::Keychain::GetInstance().SetStoreFolder(dir.File("keychain"));
        // The folders are set before the peer is configured and the helper is first used, so that
        // files written from then on land in this test's folder.
        Platform::AppFolders::GetInstance().SetLibraryFolder(dir.Path());
        Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.File("Documents"));
        peer.Configure();
        alerts.Install();
        const std::string products = dir.Write(
            "products.json",
            R"({"products":[{"id":"com.quenmar.gem60","title":"60 gems","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem300","title":"300 gems","price":30,"priceLocale":"en_US@currency=USD"}]})");
        // A fatal failure here ends SetUp before the delegates are set; the test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
        // The handler picks out the two payment notifications by name and ignores the rest. They
        // get a null record to keep both lists in step.
        Platform::NotificationCenter::GetDefault().AddObserver(
            this, "", [this](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
                if (name == IAPPayHelper::kPaymentStart) {
                    delegate.events.push_back("start notification");
                    delegate.records.push_back(nullptr);
                } else if (name == IAPPayHelper::kPaymentEnd) {
                    delegate.events.push_back("end notification");
                    delegate.records.push_back(nullptr);
                }
            });
        IAPPayHelper& helper = IAPPayHelper::getIntanceIapHelp();
        // One recorder takes all three roles, which keeps callbacks of different interfaces in a
        // single order. The helper is shared between tests, so each SetUp has to hand it the
        // recorder of the new fixture.
        helper.setDelegate(&delegate);
        helper.setGetProductDelagate(&delegate);
        helper.setUiDelegate(&delegate);
    }

    // The handler captures this fixture. Left registered, it would write into a destroyed object
    // at the next payment notification.
    void TearDown() override { Platform::NotificationCenter::GetDefault().RemoveObserver(this); }

    IAPPayHelper& Helper() { return IAPPayHelper::getIntanceIapHelp(); }

    // Plants the pay key the peer uses, as a finished exchange would.
    void HoldKeys() {
        // The offer id and "open-1" are the same ones that Register and Purchase pass, so the
        // planted keys belong to the user who pays.
        RZKeyManager::sharedInstance().storeKeys(peer.offerId, "open-1", peer.secKey, peer.payKey,
                                                 peer.keyTime);
    }

    // Returns the helper's immediate answer and doesn't wait for requests it may have started;
    // call Settle before relying on their results.
    bool Register(const std::string& env = "test") {
        return Helper().registerPay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                                    "pfkey-1", env);
    }

    // Waits for the peer to see `count` requests of `key` and the queue to run what follows.
    bool WaitFor(const std::string& key, int count = 1) {
        // A count already reached passes at once, so waiting for a second request of the same key
        // takes a count of 2. Settle runs only if the requests came.
        return TestSupport::PumpMainQueueUntil([&] { return peer.Count(key) >= count; }) && Settle();
    }
    // Returns as soon as the event is in the list, even if it was there before the call. Requests
    // and queued work may still be open, so follow it with Settle where the end state matters.
    bool WaitForEvent(const std::string& prefix) {
        return TestSupport::PumpMainQueueUntil([&] { return delegate.Has(prefix); });
    }
    // Runs the queue until every started request has ended.
    bool Settle() {
        // Both counts must be zero together: a finished request can leave its callback on the
        // queue, and a queued callback can start the next request.
        return TestSupport::PumpMainQueueUntil([] {
            return SingalHttpSubject::getIntanceHttpSubject().HeldCount() == 0 &&
                   Platform::MainQueue::GetInstance().GetPendingCount() == 0;
        });
    }

    // The parent controller is set before pay, so the flow has something to present its pages
    // over. Nothing is returned; the outcome shows up as events.
    void Purchase(const std::string& product = kProduct, int type = 0) {
        RZGlobalInfoManager::singleton().parentVc = &presenter;
        Helper().pay(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1", "60",
                     product, false, type, "1", "var-1");
    }

    // The delegate's events without the notifications.
    std::vector<std::string> Callbacks() const {
        std::vector<std::string> callbacks;
        for (const std::string& event : delegate.events) {
            // Filters by the word that the fixture's own two entries contain: "start
            // notification", "onOrderFinish 1", "end notification" leaves just the middle one.
            if (event.find("notification") == std::string::npos) {
                callbacks.push_back(event);
            }
        }
        return callbacks;
    }
    // Compares whole events, unlike Has: "onOrderFinish 123" isn't counted for "onOrderFinish",
    // while onDistributeGoodsFinish carries no detail and can be counted by its name.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(delegate.events.begin(), delegate.events.end(), event));
    }

    // Declared first and so destroyed last, after the peer, the recorder and the alert driver.
    TestSupport::TempDir dir;
    // What the payment pages are presented over.
    Platform::UIViewController presenter;
    TestSupport::PaymentServerPeer peer;
    RecordingPayDelegate delegate;
    AlertDriver alerts;
};

} // namespace PaymentTest
