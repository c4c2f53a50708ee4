/*
 * Runs real HTTP and HTTPS requests against loopback servers and checks what the delegate hears. A
 * request is given a recorder as its delegate and started; the main queue is then pumped until a
 * finished or failed event has been noted. The tests compare the recorded events with the
 * request's own state and with the server's log of what arrived. The default CA file belongs to
 * the process and not to a request, so tests that change it must put it back.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/http/HttpRequest.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/MainQueuePump.h"
#include "devworld/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::HttpRequest;
using TestSupport::LoopbackHttpServer;
using TestSupport::TestCertificateAuthority;

// Records every callback with the thread it came on.
class HttpEventRecorder : public Platform::HttpRequestDelegate {
public:
    void RequestStarted(HttpRequest&) override { Note("started"); }
    void RequestReceivedResponseHeaders(HttpRequest& request) override {
        Note("headers " + std::to_string(request.GetResponseStatusCode()));
    }
    // The body is copied only here, so it stays empty for a request that fails. Tests rely on this
    // when they expect "" beside a failed event.
    void RequestFinished(HttpRequest& request) override {
        Note("finished " + std::to_string(request.GetResponseStatusCode()));
        body = request.GetResponseData();
    }
    void RequestFailed(HttpRequest& request) override {
        Note("failed " + std::to_string(request.GetErrorCode()));
    }

    bool Ended() const {
        for (const std::string& event : events) {
            // rfind with position 0 can match only at the start, which makes it a prefix test. The
            // status or error code after the word therefore does not matter.
            if (event.rfind("finished", 0) == 0 || event.rfind("failed", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> events;
    std::string body;
    // Once a callback has come on another thread this stays false, whatever thread the later ones
    // use.
    bool allOnMain = true;

private:
    void Note(const std::string& event) {
        events.push_back(event);
        allOnMain = allOnMain && Platform::MainQueue::GetInstance().IsMainThread();
    }
};

// The delegate must be set before Start so that the started event is not lost. Returns whatever
// the pump reports, so callers assert on it before they look at the events.
bool RunToEnd(HttpRequest& request, HttpEventRecorder& recorder) {
    request.SetDelegate(&recorder);
    request.Start();
    return TestSupport::PumpMainQueueUntil([&] { return recorder.Ended(); });
}

// Finds a local port that refuses connections. The zero port in the address lets the system choose
// a free one, getsockname reads back which it was, and the socket is closed without ever
// listening.
uint16_t HttpClosedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The socket address holds the port in network byte order, while the URL needs it as a host
    // number.
    return ntohs(address.sin_port);
}

TEST(HttpRequestTest, AnswersArriveOnTheMainQueueInOrderWithOneTerminalEvent) {
    LoopbackHttpServer server;
    server.SetContent("/hello", "world");
    server.SetStatus("/broken", 500);

    struct Case {
        const char* path;
        std::vector<std::string> events;
        const char* body;
    };
    const Case cases[] = {
        {"/hello", {"started", "headers 200", "finished 200"}, "world"},
        // A status is an answer, not a transport failure.
        {"/broken", {"started", "headers 500", "finished 500"}, "Internal Server Error\n"},
        {"/missing", {"started", "headers 404", "finished 404"}, "Not Found\n"},
    };
    // Each case gets a fresh request and recorder, so its event list can be compared whole: any
    // extra, missing or reordered callback fails it.
    for (const Case& c : cases) {
        HttpRequest request(server.GetBaseUrl() + c.path);
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder)) << c.path;
        // Nothing more comes later.
        TestSupport::PumpMainQueueIdle();
        EXPECT_EQ(recorder.events, c.events) << c.path;
        EXPECT_EQ(recorder.body, c.body) << c.path;
        EXPECT_TRUE(recorder.allOnMain);
        EXPECT_TRUE(request.IsDone());
    }
}

TEST(HttpRequestTest, PostsCarryTheBodyAndOnlyTheCallersHeaders) {
    LoopbackHttpServer server;
    server.ScriptReplies("/pay", {LoopbackHttpServer::Json(R"({"ret":0})")});
    HttpRequest request(server.GetBaseUrl() + "/pay?x=1");
    request.SetTag(7);
    // Setting a body is enough to make the request a POST; no method is set by hand.
    request.SetPostBody("a=1&b=%E4%B8%AD");
    request.AddRequestHeader("Connection", "close");
    request.AddRequestHeader("X-Extra", "first");
    // Header names ignore case, so this replaces the value set just before and the server sees
    // "second".
    request.AddRequestHeader("x-extra", "second");
    EXPECT_EQ(request.GetRequestMethod(), "POST");
    HttpEventRecorder recorder;
    ASSERT_TRUE(RunToEnd(request, recorder));
    EXPECT_EQ(recorder.body, R"({"ret":0})");
    EXPECT_EQ(request.GetTag(), 7);
    EXPECT_EQ(request.GetResponseHeader("content-type"), "application/json");

    const auto posts = server.GetRequests("/pay");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].query, "x=1");
    EXPECT_EQ(posts[0].body, "a=1&b=%E4%B8%AD");
    EXPECT_EQ(posts[0].Header("Connection"), "close");
    EXPECT_EQ(posts[0].Header("X-Extra"), "second");
    // HTTP clients often add these by themselves. None may reach the server unless the caller
    // asked for it.
    for (const char* absent : {"Content-Type", "Accept", "Accept-Encoding", "Expect"}) {
        EXPECT_FALSE(posts[0].HasHeader(absent)) << absent;
    }
}

TEST(HttpRequestTest, ScriptedRepliesGoByCallAndGzipRepliesAreInflated) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply packed = LoopbackHttpServer::Json(R"({"packed":true})");
    packed.gzip = true;
    LoopbackHttpServer::Reply broken;
    broken.body = "not gzip at all";
    // The header announces gzip but the body is plain text, so inflating it fails and the request
    // ends with code 10 although the transfer itself worked.
    broken.headers.emplace_back("Content-Encoding", "x-gzip");
    server.ScriptReplies("/s",
                         {LoopbackHttpServer::Json("one"), packed, broken, LoopbackHttpServer::Json("last")});

    struct Case {
        bool inflate;
        const char* event;
        const char* body;
    };
    const Case cases[] = {
        {true, "finished 200", "one"},  {true, "finished 200", R"({"packed":true})"},
        {true, "failed 10", ""},        {true, "finished 200", "last"},
        {true, "finished 200", "last"}, // the last reply repeats
    };
    // All rows ask for the same path on one server, and each request takes the next scripted
    // reply. The order of the rows must therefore follow the script.
    for (const Case& c : cases) {
        HttpRequest request(server.GetBaseUrl() + "/s");
        request.SetInflatesGzip(c.inflate);
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder));
        EXPECT_EQ(recorder.events.back(), c.event);
        EXPECT_EQ(recorder.body, c.body);
    }
    // Without inflation the bytes come as sent.
    server.ScriptReplies("/raw", {packed});
    HttpRequest raw(server.GetBaseUrl() + "/raw");
    raw.SetInflatesGzip(false);
    HttpEventRecorder recorder;
    ASSERT_TRUE(RunToEnd(raw, recorder));
    ASSERT_GE(recorder.body.size(), 2u);
    // 0x1f 0x8b are the two bytes every gzip stream starts with, so the body was handed over still
    // packed.
    EXPECT_EQ(static_cast<unsigned char>(recorder.body[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(recorder.body[1]), 0x8b);
}

TEST(HttpRequestTest, CertificatesAndHostNamesAreVerifiedAgainstTheConfiguredAuthority) {
    const TestCertificateAuthority& trusted = TestCertificateAuthority::Shared();
    // A second authority with its own key: its certificates are well formed but do not chain to
    // the CA file the requests are given.
    TestCertificateAuthority stranger;
    LoopbackHttpServer good(trusted);
    LoopbackHttpServer untrusted(stranger);
    // Signed by the trusted authority but issued for another name, so only the host name check can
    // refuse it.
    LoopbackHttpServer wrongHost(trusted, {"payment.example.invalid"});
    for (LoopbackHttpServer* server : {&good, &untrusted, &wrongHost}) {
        server->SetContent("/x", "secret");
    }

    struct Case {
        const char* name;
        LoopbackHttpServer* server;
        std::string caFile;
        bool viaDefault;
        const char* event;
    };
    const Case cases[] = {
        {"trusted, own CA file", &good, trusted.GetCaFile(), false, "finished 200"},
        {"trusted, process default", &good, "", true, "finished 200"},
        {"untrusted authority", &untrusted, trusted.GetCaFile(), false, "failed 1"},
        {"certificate for another host", &wrongHost, trusted.GetCaFile(), false, "failed 1"},
        {"system store only", &good, "", false, "failed 1"},
    };
    for (const Case& c : cases) {
        // The default outlives a request, so each row sets it anew. The last row does not use it,
        // which leaves the built-in value in place for later tests.
        HttpRequest::SetDefaultCaFile(c.viaDefault ? trusted.GetCaFile() : HttpRequest::kDefaultCaFile);
        HttpRequest request(c.server->GetBaseUrl() + "/x");
        request.SetCaFile(c.caFile);
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder)) << c.name;
        EXPECT_EQ(recorder.events.back(), c.event) << c.name;
        EXPECT_EQ(recorder.body, recorder.events.back() == "finished 200" ? "secret" : "") << c.name;
    }
    // Only the first two rows get as far as sending a request. The others fail while the secure
    // connection is being set up, so no server sees their path, not even the good one in the last
    // row.
    EXPECT_EQ(good.CountRequests("/x"), 2);
    EXPECT_EQ(untrusted.CountRequests("/x"), 0);
    EXPECT_EQ(wrongHost.CountRequests("/x"), 0);
}

TEST(HttpRequestTest, TransportFailuresCarryTheirCodes) {
    struct Case {
        std::string url;
        int code;
        const char* message;
    };
    // An empty address, a text that is no address and a scheme other than HTTP all give the same
    // code and message. For the refused connection the null message means that only the code is
    // compared.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(HttpClosedPort()) + "/x", HttpRequest::kConnectionFailure,
         nullptr},
        {"", HttpRequest::kUnableToCreateRequest, "Unable to create request (bad url?)"},
        {"not a url", HttpRequest::kUnableToCreateRequest, "Unable to create request (bad url?)"},
        {"ftp://127.0.0.1/x", HttpRequest::kUnableToCreateRequest, "Unable to create request (bad url?)"},
    };
    for (const Case& c : cases) {
        HttpRequest request(c.url);
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder)) << c.url;
        EXPECT_EQ(recorder.events.back(), "failed " + std::to_string(c.code)) << c.url;
        EXPECT_EQ(request.GetErrorCode(), c.code);
        if (c.message != nullptr) {
            EXPECT_EQ(request.GetErrorMessage(), c.message);
        }
    }
}

TEST(HttpRequestTest, SecureRequestsFollowRedirectsToHttpsOnly) {
    LoopbackHttpServer secure(TestCertificateAuthority::Shared());
    LoopbackHttpServer plain;
    HttpRequest::SetDefaultCaFile(TestCertificateAuthority::Shared().GetCaFile());
    plain.SetContent("/landing", "plain");
    secure.SetContent("/landing", "secure");
    // Builds a redirect reply with the given status and target.
    const auto moved = [](int status, const std::string& location) {
        LoopbackHttpServer::Reply reply;
        reply.status = status;
        reply.headers = {{"Location", location}};
        return reply;
    };
    const struct {
        int status;
        std::string location;
        bool post;
        const char* outcome;
    } cases[] = {
        {302, secure.GetBaseUrl() + "/landing", false, "finished 200"},
        {307, secure.GetBaseUrl() + "/landing", true, "finished 200"},
        {302, plain.GetBaseUrl() + "/landing", false, "failed 1"},
        {307, plain.GetBaseUrl() + "/landing", true, "failed 1"},
        {308, plain.GetBaseUrl() + "/landing", true, "failed 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
        // Scripting the path again in every round gives it the redirect of the current row.
        secure.ScriptReplies("/moved", {moved(c.status, c.location)});
        HttpRequest request(secure.GetBaseUrl() + "/moved");
        if (c.post) {
            // A 307 or 308 keeps the method and the body, so following one to a plain address
            // would send this text unencrypted.
            request.SetPostBody("secret=1");
        }
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder));
        EXPECT_EQ(recorder.events.back(), c.outcome);
    }
    // The plain server never heard of it; the secure one got the re-sent body.
    EXPECT_EQ(plain.GetRequests().size(), 0u);
    // Two rows land here in table order: the GET after the 302 first, then the POST after the 307.
    // That is why the body is looked for at index 1.
    const auto landed = secure.GetRequests("/landing");
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[1].body, "secret=1");
    HttpRequest::SetDefaultCaFile(HttpRequest::kDefaultCaFile);
}

TEST(HttpRequestTest, AStalledReplyIsTriedAgainThenFailsOnceWithTheTimeOutCode) {
    LoopbackHttpServer server;
    server.SetContent("/slow", "never all of it");
    LoopbackHttpServer::Rule stall;
    // The server sends three bytes of the body and then holds the rest back, so the headers arrive
    // but the reply never completes.
    stall.stallAfter = 3;
    server.SetRule("/slow", stall);

    struct Case {
        int retries;
        int tries;
    };
    // Every try stalls, so the count is the first try plus the retries: 0 retries give 1 request,
    // 3 give 4.
    for (const Case c : {Case{0, 1}, Case{3, 4}}) {
        // Without this the second case would also count the request of the first.
        server.ClearRequestLog();
        HttpRequest request(server.GetBaseUrl() + "/slow");
        request.SetTimeoutSeconds(0.2);
        request.SetRetriesOnTimeout(c.retries);
        HttpEventRecorder recorder;
        ASSERT_TRUE(RunToEnd(request, recorder));
        TestSupport::PumpMainQueueIdle();
        EXPECT_EQ(recorder.events.back(), "failed 2");
        // Retries must stay invisible to the delegate: four timed-out tries still end in one
        // failure event.
        EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "failed 2"), 1);
        EXPECT_EQ(server.CountRequests("/slow"), c.tries);
    }
    server.ReleaseStalls();
}

TEST(HttpRequestTest, ACancelledOrDestroyedRequestReportsNothingMore) {
    for (const bool destroy : {false, true}) {
        // Released stalls stay released: a server per case.
        LoopbackHttpServer server;
        server.SetContent("/held", "0123456789");
        LoopbackHttpServer::Rule stall;
        stall.stallAfter = 4;
        server.SetRule("/held", stall);
        auto request = std::make_unique<HttpRequest>(server.GetBaseUrl() + "/held");
        HttpEventRecorder recorder;
        request->SetDelegate(&recorder);
        request->Start();
        ASSERT_TRUE(server.WaitForRequests("/held", 1, 10000));
        // Waiting for two events makes sure that started and headers were delivered first. The
        // request is then stopped in the middle of its body.
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return recorder.events.size() >= 2; }));
        if (destroy) {
            request.reset();
        } else {
            request->Cancel();
            EXPECT_TRUE(request->IsCancelled());
            EXPECT_EQ(request->GetErrorCode(), HttpRequest::kCancelled);
        }
        // Lets the server send the rest of the body. If the request were still alive, its finished
        // event would show up during the pumping below.
        server.ReleaseStalls();
        TestSupport::PumpMainQueueIdle();
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "headers 200"}));
    }
}

} // namespace
