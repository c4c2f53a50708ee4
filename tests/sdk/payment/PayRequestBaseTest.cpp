/*
 * Drives payment requests from start to end against loopback HTTP servers and checks what the
 * shared dispatcher tells its observers. A test describes a request, starts it, and pumps the main
 * queue until the recorder registered in SetUp holds a closing event; the recorded strings are
 * then compared with the expected sequence. The dispatcher is one process-wide object, so its
 * observer list and its table of live requests are state that the tests share. The last test needs
 * no network and compares plain request records.
 */
#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/HttpFactory.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/SingalHttpSubject.h"

#include "platform/foundation/MainQueue.h"
#include "platform/http/HttpRequest.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestSupport::LoopbackHttpServer;

// Records the dispatcher's events with what the resolver read.
class RecordingControl : public HttpControlDelegate {
public:
    void onReady(BaseHttpResovle&) override { events.push_back("ready"); }
    void onStart(BaseHttpResovle&) override { events.push_back("start"); }
    void onPause(BaseHttpResovle&) override { events.push_back("pause"); }
    void onError(BaseHttpResovle& resolve) override {
        events.push_back("error " + std::to_string(resolve.EorrorCode));
    }
    void onFinish(BaseHttpResovle& resolve) override {
        // The error flag and the code are written separately because they are independent: a reply
        // that does not parse gives "finish error 0", with the flag set and the code still zero.
        // An empty message leaves a trailing space, which is why expected strings look like
        // "finish ok 0 ".
        events.push_back(std::string("finish ") + (resolve.IsEorror ? "error " : "ok ") +
                         std::to_string(resolve.EorrorCode) + " " + resolve.EorrorMessage);
        // The AND makes this sticky: one finish heard off the main thread keeps it false for the
        // rest of the test, even when events is cleared between cases.
        onMain = onMain && Platform::MainQueue::GetInstance().IsMainThread();
    }
    // Finish and error entries carry a code after the word, so they are matched by prefix; "pause"
    // is stored bare and compared whole. "ready" and "start" do not count as an end.
    bool Ended() const {
        for (const std::string& event : events) {
            if (event.rfind("finish", 0) == 0 || event.rfind("error", 0) == 0 || event == "pause") {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> events;
    bool onMain = true;
};

class PayRequestBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback server takes its certificate from this same authority, so client and server
        // agree during the TLS handshake. It has to be set before a test starts its first request.
        Platform::HttpRequest::SetDefaultCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        SingalHttpSubject::getIntanceHttpSubject().registerObserver(&control);
    }

    // The key selects the request and resolver classes while the path selects the scripted reply,
    // so a test can vary one without the other.
    RequestInfoRef Record(const std::string& key, const std::string& path) {
        auto info = std::make_shared<RequestInfo>();
        info->requestKey = key;
        info->url = server.GetBaseUrl() + path;
        info->openid = "open-1";
        return info;
    }

    // A refused start returns false at once, without pumping. Ended looks at the whole recording,
    // so a caller that runs a second request must clear events first; an old "finish" would
    // otherwise end the wait before the new reply arrives.
    bool Run(const RequestInfoRef& info) {
        return HttpClientHelper::start(info) &&
               TestSupport::PumpMainQueueUntil([&] { return control.Ended(); });
    }

    LoopbackHttpServer server{TestSupport::TestCertificateAuthority::Shared()};
    RecordingControl control;
};

TEST_F(PayRequestBaseTest, EachRequestKeyMakesItsRequestAndResolverAndNoOtherKeySendsAnything) {
    const char* keys[] = {"order",        "provide",       "changekey",      "check",        "mp",
                          "get_username", "pay_goodsinfo", "pay_get_config", "report_record"};
    for (const char* key : keys) {
        control.events.clear();
        // One reply is scripted for each key, and the nine keys together account for the nine
        // requests counted after the loop.
        server.ScriptReplies("/k", {LoopbackHttpServer::Json("{}")});
        const auto info = Record(key, "/k");
        EXPECT_NE(HttpFactory::creatHttpByRequestInfo(info), nullptr) << key;
        EXPECT_NE(HttpFactory::creatHttpResovleByRequstInfo(info), nullptr) << key;
        ASSERT_TRUE(Run(info)) << key;
        // The configuration reply is enciphered: a plain one does not decode.
        ASSERT_FALSE(control.events.empty());
        EXPECT_EQ(control.events.back(),
                  std::string(key) == "pay_get_config" ? "finish error 1000001 " : "finish ok 0 ")
            << key;
    }
    EXPECT_EQ(server.CountRequests("/k"), 9);
    for (const auto& request : server.GetRequests("/k")) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.Header("Connection"), "close");
    }
    // "report" builds its own URL from the session; the factory still knows it.
    EXPECT_NE(HttpFactory::creatHttpByRequestInfo(Record("report", "/k")), nullptr);

    // The factory lookup is exact: the empty key, a key differing only in case and an unknown key
    // each give null from both factory calls, and start refuses them.
    for (const char* key : {"", "Order", "refund"}) {
        const auto info = Record(key, "/k");
        EXPECT_EQ(HttpFactory::creatHttpByRequestInfo(info), nullptr) << key;
        EXPECT_EQ(HttpFactory::creatHttpResovleByRequstInfo(info), nullptr) << key;
        EXPECT_FALSE(HttpClientHelper::start(info)) << key;
    }
    // The queue is drained before counting again, so work that a refused start had wrongly queued
    // would have its chance to run and show up as a tenth request.
    TestSupport::PumpMainQueueIdle();
    EXPECT_EQ(server.CountRequests("/k"), 9);
}

TEST_F(PayRequestBaseTest, RepliesParseIntoSuccessOrAnErrorCodeAndMessage) {
    struct Case {
        const char* body;
        const char* event;
    };
    // A code may be a number or a string of digits: "1018" in quotes reads as 1018. With a 64-bit
    // long, 18446744073709551615 lies above the maximum and becomes 9223372036854775807. Text that
    // is not JSON, and JSON that is not an object, share one message with code 0, while an empty
    // body has its own message and code -1.
    const Case cases[] = {
        {"{}", "finish ok 0 "},
        {R"({"ret":0,"msg":"fine"})", "finish ok 0 "},
        {R"({"ret":"1018"})", "finish error 1018 "},
        {R"({"ret":1099,"msg":"key"})", "finish error 1099 key"},
        // Codes past a long stop at its ends.
        {R"({"ret":1e300})", "finish error 9223372036854775807 "},
        {R"({"ret":-1e300})", "finish error -9223372036854775808 "},
        {R"({"ret":18446744073709551615})", "finish error 9223372036854775807 "},
        {R"({"ret":"99999999999999999999"})", "finish error 9223372036854775807 "},
        {"abc", "finish error 0 系统错误"},
        {"[1,2]", "finish error 0 系统错误"},
        {"", "finish error -1 服务器错误"},
    };
    for (const Case& c : cases) {
        control.events.clear();
        LoopbackHttpServer::Reply reply;
        reply.body = c.body;
        server.ScriptReplies("/check", {reply});
        ASSERT_TRUE(Run(Record("check", "/check"))) << c.body;
        // The whole vector is compared, so an extra, missing or reordered event fails the case as
        // well as a wrong closing event.
        EXPECT_EQ(control.events, (std::vector<std::string>{"ready", "start", c.event})) << c.body;
        EXPECT_TRUE(control.onMain);
    }
    // Once the last finish has been heard, the dispatcher holds no resolver and lists no live
    // request; an entry left behind by one of the cases above would show here.
    EXPECT_EQ(SingalHttpSubject::getIntanceHttpSubject().HeldCount(), 0u);
    EXPECT_TRUE(SingalHttpSubject::getIntanceHttpSubject().AllHttpDic().empty());
}

TEST_F(PayRequestBaseTest, AStalledReplyIsTriedFourTimesThenGivesOneError) {
    // A plain server: with no TLS handshake inside the time-out, each try has sent its request once it
    // connects, so a short time-out still lets every try reach the server's count.
    LoopbackHttpServer plain;
    BaseHttp::SetTimeoutSeconds(0.5);
    plain.SetContent("/slow", "{}");
    LoopbackHttpServer::Rule stall;
    // Zero makes the reply stall before any of its content, so the client's time-out ends each
    // try.
    stall.stallAfter = 0;
    plain.SetRule("/slow", stall);
    RequestInfoRef info = Record("order", "/slow");
    // Record always builds its URL on the fixture's TLS server, so the URL is replaced to send
    // this request to the plain one.
    info->url = plain.GetBaseUrl() + "/slow";
    ASSERT_TRUE(Run(info));
    TestSupport::PumpMainQueueIdle();
    // A try the client gave up on can still wait in the server's backlog: the count is waited for.
    for (int i = 0; i < 1000 && plain.CountRequests("/slow") < 4; ++i) {
        // The wait is bounded: at most 1000 rounds of 10 ms, about ten seconds, after which the
        // count check below fails instead of the test hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(plain.CountRequests("/slow"), 4);
    ASSERT_FALSE(control.events.empty());
    EXPECT_EQ(control.events.back(), "error 0");
    // The three earlier tries must stay silent. A broadcast for each try would still leave "error
    // 0" at the back, so the entries are counted too.
    EXPECT_EQ(std::count(control.events.begin(), control.events.end(), "error 0"), 1);
    plain.ReleaseStalls();
}

TEST_F(PayRequestBaseTest, APauseEndsTheRequestWithoutAFailure) {
    server.SetContent("/held", "{}");
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    server.SetRule("/held", stall);
    // start is called directly because Run waits for a closing event, and here none is due until
    // the test pauses the request.
    ASSERT_TRUE(HttpClientHelper::start(Record("order", "/held")));
    // Two events mean that ready and start have both been heard, so the request is under way when
    // it is looked up and paused by its key.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return control.events.size() >= 2; }));
    EXPECT_EQ(SingalHttpSubject::getIntanceHttpSubject().AllHttpDic().count("order"), 1u);
    HttpClientHelper::pause("order");
    // The stalled reply is let go only after the pause, then the queue is drained. A late reply
    // therefore has its chance to add a finish or an error, and the exact comparison below rules
    // both out.
    server.ReleaseStalls();
    TestSupport::PumpMainQueueIdle();
    EXPECT_EQ(control.events, (std::vector<std::string>{"ready", "start", "pause"}));
    EXPECT_TRUE(SingalHttpSubject::getIntanceHttpSubject().AllHttpDic().empty());
}

TEST_F(PayRequestBaseTest, ObserversHearEachEventOnceAndOneRemovedDuringABroadcastIsSkipped) {
    SingalHttpSubject& subject = SingalHttpSubject::getIntanceHttpSubject();
    // The key manager listens from its creation; the requests below would make it.
    RZKeyManager::sharedInstance();
    subject.registerObserver(&control); // a second registration changes nothing
    subject.registerObserver(nullptr);

    // The first observer removes the second and itself when the reply arrives.
    RecordingControl second;
    // Changes the observer list from inside the broadcast that is walking it, which is the
    // situation under test.
    struct Remover : HttpControlDelegate {
        SingalHttpSubject* subject = nullptr;
        HttpControlDelegate* other = nullptr;
        int finishes = 0;
        void onFinish(BaseHttpResovle&) override {
            ++finishes;
            subject->unregisterObserver(other);
            subject->unregisterObserver(this);
        }
    } remover;
    remover.subject = &subject;
    remover.other = &second;
    // Taking the recorder out and adding it last fixes the order as remover, second, control. The
    // remover has to come before the observer it removes, or that one would have heard the finish
    // already.
    subject.unregisterObserver(&control);
    subject.registerObserver(&remover);
    subject.registerObserver(&second);
    subject.registerObserver(&control);
    // The four are the key manager and the three observers just added. The double registration and
    // the null one add nothing, and two remain once the remover has done its work.
    EXPECT_EQ(subject.ObserverCount(), 4u);

    server.ScriptReplies("/mp", {LoopbackHttpServer::Json("{}")});
    ASSERT_TRUE(Run(Record("mp", "/mp")));
    EXPECT_EQ(remover.finishes, 1);
    // It was still registered when the finish broadcast began, yet it hears only the two earlier
    // events. The recorder behind it does get the finish, so skipping one entry does not lose the
    // next.
    EXPECT_EQ(second.events, (std::vector<std::string>{"ready", "start"}));
    EXPECT_EQ(control.events, (std::vector<std::string>{"ready", "start", "finish ok 0 "}));
    EXPECT_EQ(subject.ObserverCount(), 2u);
}

// A reply class noting each hook with whether its request is in the live table and how many dispatcher
// messages went out before it.
class HookNotingResolve : public BasePayResovle {
public:
    HookNotingResolve(const RecordingControl& control, std::vector<std::string>& notes)
        : m_control(control), m_notes(notes) {}
    void onReadyResovle() override { Note("ready"); }
    void onStartResovle() override { Note("start"); }
    void onPauseResovle() override { Note("pause"); }
    void onErrorResovle() override { Note("error"); }

private:
    // Writes hook, table state and message count as one string: "start live 1" means the start
    // hook ran with its key in the table after one message, "ready", had been recorded.
    void Note(const std::string& hook) {
        const auto& live = SingalHttpSubject::getIntanceHttpSubject().AllHttpDic();
        const bool held = Info != nullptr && live.count(Info->requestKey) != 0;
        m_notes.push_back(hook + (held ? " live " : " out ") + std::to_string(m_control.events.size()));
    }
    // Both members are references to the test's locals, so the counts are read at the moment of
    // each hook and clearing the notes between phases takes effect here.
    const RecordingControl& m_control;
    std::vector<std::string>& m_notes;
};

TEST_F(PayRequestBaseTest, TheReplyHooksRunBeforeTheirMessagesWithTheRequestInOrOutOfTheLiveTable) {
    std::vector<std::string> notes;
    // Wires a request to the noting resolver by hand. The request gets only a raw pointer to the
    // resolver and the local shared pointer ends with the lambda, so the dispatcher must hold the
    // resolver before connect is called.
    auto start = [&](std::shared_ptr<BaseHttp> http) {
        auto resolve = std::make_shared<HookNotingResolve>(control, notes);
        resolve->setHttp(http);
        http->setHttpDelegate(resolve.get());
        SingalHttpSubject::getIntanceHttpSubject().Hold(resolve);
        http->connect();
        return http;
    };

    // A reply: only the ready and start hooks, each before its message.
    server.ScriptReplies("/mp", {LoopbackHttpServer::Json("{}")});
    RequestInfoRef info = Record("mp", "/mp");
    start(HttpFactory::creatHttpByRequestInfo(info));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return control.Ended(); }));
    EXPECT_EQ(notes, (std::vector<std::string>{"ready live 0", "start live 1"}));

    // A pause: out of the table before its hook, the hook before its message.
    notes.clear();
    control.events.clear();
    server.SetContent("/held", "{}");
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    server.SetRule("/held", stall);
    info = Record("mp", "/held");
    // The handle is kept because this phase pauses the request object itself, not through its key.
    const std::shared_ptr<BaseHttp> held = start(HttpFactory::creatHttpByRequestInfo(info));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return control.events.size() >= 2; }));
    held->pause();
    server.ReleaseStalls();
    TestSupport::PumpMainQueueIdle();
    EXPECT_EQ(notes, (std::vector<std::string>{"ready live 0", "start live 1", "pause out 2"}));
    ASSERT_FALSE(control.events.empty());
    EXPECT_EQ(control.events.back(), "pause");

    // A transport failure: the error hook, out of the table, before the error message.
    notes.clear();
    control.events.clear();
    info = Record("mp", "/gone");
    info->url = "https://127.0.0.1:1/gone";
    start(HttpFactory::creatHttpByRequestInfo(info));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return control.Ended(); }));
    ASSERT_FALSE(notes.empty());
    // The error message is the last one recorded, so the hook must have seen one fewer: with
    // ready, start and error recorded the note reads "error out 2".
    EXPECT_EQ(notes.back(), "error out " + std::to_string(control.events.size() - 1));
    ASSERT_FALSE(control.events.empty());
    EXPECT_EQ(control.events.back().rfind("error", 0), 0u);

    // A request without a key never enters the table.
    notes.clear();
    control.events.clear();
    server.ScriptReplies("/plain", {LoopbackHttpServer::Json("{}")});
    info = Record("", "/plain");
    // The factory gives null for an empty key, so the request object is built directly.
    start(std::make_shared<BasePostHttp>(info));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return control.Ended(); }));
    EXPECT_EQ(notes, (std::vector<std::string>{"ready out 0", "start out 1"}));
    EXPECT_TRUE(SingalHttpSubject::getIntanceHttpSubject().AllHttpDic().empty());
}

TEST_F(PayRequestBaseTest, RecordsCompareByReceiptOrElseByRequestKey) {
    struct Case {
        const char* receiptA;
        const char* keyA;
        const char* receiptB;
        const char* keyB;
        bool equal;
    };
    // A receipt on either side decides alone: equal receipts match across different keys, and a
    // receipt against none differs even with the same key. The keys count only when both receipts
    // are empty, and two records with nothing set are not equal.
    const Case cases[] = {
        {"R1", "order", "R1", "provide", true}, {"R1", "order", "R2", "order", false},
        {"R1", "order", "", "order", false},    {"", "order", "", "order", true},
        {"", "order", "R1", "order", false},    {"", "", "", "", false},
        {"", "order", "", "check", false},
    };
    for (const Case& c : cases) {
        RequestInfo a;
        a.receipt = c.receiptA;
        a.requestKey = c.keyA;
        RequestInfo b;
        b.receipt = c.receiptB;
        b.requestKey = c.keyB;
        EXPECT_EQ(a.isEqual(b), c.equal)
            << c.receiptA << "/" << c.keyA << " vs " << c.receiptB << "/" << c.keyB;
    }
    EXPECT_EQ(RequestInfo().Quantity(), 1);
}

} // namespace
