/*
 * Runs requests and open-API calls against a loopback HTTP server and compares what goes out with
 * what comes back. The lower-level tests go through Send, which connects a request, settles it and
 * returns what the server saw, while a recording delegate keeps the outcome. The API tests give an
 * APIBase a target that collects reply records and pump the main queue until one arrives. URL
 * building, permission names and archiving are checked by direct calls.
 */
#include "MessengerAFixture.h"

#include "sdk/messenger_a/APIBase.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/QuenmarRequest.h"
#include "sdk/messenger_a/URLTools.h"

#include <iconv.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Records what a request tells its delegate.
class RecordingRequestDelegate : public QuenmarRequestDelegate {
public:
    void requestDidFailWithError(QuenmarRequest&, const QuenmarError& error) override {
        errors.push_back(error);
    }
    void requestDidLoad(QuenmarRequest&, const nlohmann::json& result, const std::string&) override {
        loads.push_back(result);
    }
    std::vector<QuenmarError> errors;
    std::vector<nlohmann::json> loads;
};

// Converts through iconv, which advances both pointers and counts the remaining bytes down, so
// outLeft ends as the part of the buffer that was not written.
std::string ToGb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    // A GB18030 character takes at most 4 bytes and a UTF-8 character at least 1, so four times
    // the input length is room enough.
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

class QuenmarRequestTest : public MessengerAFixture {
protected:
    std::string Url(const std::string& path) const { return m_server.GetBaseUrl() + path; }

    // Sends one request to the fixture's server and returns what arrived. The log is emptied
    // first, so the count of exactly one covers this call alone, even in a loop. The delegate is a
    // raw pointer and must live until Send returns.
    TestSupport::LoopbackHttpServer::Request Send(QuenmarParams params, const std::string& method,
                                                  QuenmarRequestDelegate* delegate = nullptr) {
        m_server.ClearRequestLog();
        auto request = QuenmarRequest::getRequestWithParams(std::move(params), method, delegate, Url("/r"));
        request->connect();
        Settle("/r");
        const auto requests = m_server.GetRequests("/r");
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? TestSupport::LoopbackHttpServer::Request{} : requests.front();
    }
};

TEST_F(QuenmarRequestTest, QueriesAreSerialisedWithTheRightSeparatorAndEscapes) {
    QuenmarParams withImage;
    withImage.Set("a", "1");
    withImage.Set("pic", QuenmarParamValue::Bytes("xyz"));
    // The separator goes on even when no pairs follow: '?' for a base without a query, '&' for one
    // with a query. A space becomes %20, not '+', 中 goes out as its UTF-8 bytes E4 B8 AD, and byte
    // blocks are left out.
    const struct {
        std::string base;
        QuenmarParams params;
        std::string expected;
    } cases[] = {
        {"https://h/p", {}, "https://h/p?"},
        {"https://h/p?x=1", {}, "https://h/p?x=1&"},
        {"https://h/p?x=1", {{"a", "b"}}, "https://h/p?x=1&a=b"},
        {"https://h/p",
         {{"q", "a b"}, {"k", "!*'();:@&=+$,/?%#[]"}},
         "https://h/p?q=a%20b&k=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"https://h/p", {{"t", "中"}}, "https://h/p?t=%E4%B8%AD"},
        {"https://h/p", withImage, "https://h/p?a=1"},
        {"not a url", {{"a", "1"}}, "not a url?a=1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuenmarRequest::serializeURL(c.base, c.params), c.expected) << c.base;
    }
}

TEST_F(QuenmarRequestTest, PageUrlsAlwaysStartTheirPairsWithAQuestionMarkAndKeepQuoteAndAt) {
    // These helpers differ from serializeURL: without pairs they add no separator, and they ignore
    // a query already there, so a base ending in ?x=1 becomes ?x=1?a=b&c=. An empty value keeps
    // its equals sign, and no base gives no URL.
    const struct {
        std::optional<std::string> base;
        QuenmarParams params;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, {{"a", "1"}}, std::nullopt},
        {"https://h/p", {}, "https://h/p"},
        {"https://h/p?x=1", {{"a", "b"}, {"c", ""}}, "https://h/p?x=1?a=b&c="},
        {"https://h/p",
         {{"k", "'@ !*();:&=+$,/?%#[]"}, {"q", "’中"}},
         "https://h/p?k='@%20%21%2A%28%29%3B%3A%26%3D%2B%24%2C%2F%3F%25%23%5B%5D&q=%E2%80%99%E4%B8%AD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLTools::GetURLWithParam(c.base, c.params), c.expected) << c.base.value_or("(none)");
        EXPECT_EQ(QmApiTool::GetURLWithParam(c.base, c.params), c.expected) << c.base.value_or("(none)");
    }
}

TEST_F(QuenmarRequestTest, GetSendsTheQueryWithoutFilesAndTheUserAgent) {
    QuenmarParams params;
    params.Set("name", "a b");
    params.Set("pic", QuenmarParamValue::Bytes("bytes"));
    const auto request = Send(params, "GET");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query, "name=a%20b");
    EXPECT_EQ(request.Header("User-Agent"), "QuenmarConnect");
    EXPECT_FALSE(request.HasHeader("Cookie"));
}

TEST_F(QuenmarRequestTest, TheLoginCookieGoesOnlyWithBothTicketParts) {
    // Both skey and uin must be present and non-empty. Each then appears twice in the cookie, once
    // under its own name and once under a prefixed one; an empty skey counts as missing.
    const struct {
        QuenmarParams params;
        std::string cookie;
    } cases[] = {
        {{{"skey", "S"}, {"uin", "U"}}, "_uin=U;_oskey=S;uin=U;skey=S;"},
        {{{"skey", "S"}}, ""},
        {{{"uin", "U"}}, ""},
        {{{"skey", ""}, {"uin", "U"}}, ""},
    };
    for (const auto& c : cases) {
        const auto request = Send(c.params, "GET");
        EXPECT_EQ(request.Header("Cookie"), c.cookie);
        if (!c.cookie.empty()) {
            // The ticket stays in the query as well.
            EXPECT_EQ(QueryOf(request.query).at("skey"), "S");
        }
    }
}

TEST_F(QuenmarRequestTest, PostOfTextsIsAFormBody) {
    const auto request = Send({{"a", "1"}, {"b", "x y&z"}}, "POST");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "a=1&b=x%20y%26z");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(QuenmarRequestTest, PostOfAByteBlockIsAByteExactMultipartBody) {
    const std::string boundary = "sy3XF7pyyjs870FR79vo3g41j3S6zSt6oN76TGJ3";
    // The length is given because the block holds a zero byte: built from the pointer alone, the
    // string would end after 4 bytes instead of 7.
    const std::string bytes("\x89PNG\0\x01\xff", 7);
    const struct {
        std::string fileName;
        std::string sentName;
    } cases[] = {{"a.png", "a.png"}, {"", "picture"}};
    for (const auto& c : cases) {
        QuenmarParams params;
        params.Set("a", "1");
        params.Set("pic", QuenmarParamValue::Bytes(bytes));
        params.Set("filename", c.fileName);
        const auto request = Send(params, "POST");
        // The filename param only names the picture part and gets no part of its own; an empty one
        // falls back to "picture". The part's type is image/jpeg even for a.png.
        const std::string expected =
            "--" + boundary + "\r\n" + "Content-Disposition: form-data; name=\"a\"\r\n\r\n1" + "\r\n--" +
            boundary + "\r\n" + "Content-Disposition: form-data; name=\"pic\"; filename=\"" + c.sentName +
            "\"\r\nContent-Type: image/jpeg\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
        EXPECT_EQ(request.body, expected) << c.fileName;
        EXPECT_EQ(request.Header("Content-Type"), "multipart/form-data; boundary=" + boundary);
    }
}

// The request is never connected: byte counts are fed in by hand, and updateStatus turns them into
// {new bytes, total, expected}. Totals of 300 and then 700 out of 1000 give {300, 300, 1000} and
// {400, 700, 1000}.
TEST_F(QuenmarRequestTest, UploadProgressReportsWhatWentOutSinceTheLastReport) {
    struct ProgressDelegate : QuenmarRequestDelegate {
        void requestDidSendBodyData(QuenmarRequest&, std::int64_t sent, std::int64_t total,
                                    std::int64_t expected) override {
            reports.push_back({sent, total, expected});
        }
        std::vector<std::vector<std::int64_t>> reports;
    } delegate;
    auto request = QuenmarRequest::getRequestWithParams({{"a", "1"}}, "POST", &delegate, Url("/r"));
    request->updateStatus();
    request->connectionDidSendBodyData(300, 1000);
    request->updateStatus();
    request->connectionDidSendBodyData(700, 1000);
    request->updateStatus();
    request->connectionDidSendBodyData(700, 0);
    request->updateStatus();
    EXPECT_EQ(delegate.reports, (std::vector<std::vector<std::int64_t>>{{300, 300, 1000}, {400, 700, 1000}}))
        << "nothing before the first bytes or without an expected size";
    EXPECT_EQ(request->uplastTotalBytesWritten(), 700);
    request->setHttpMethod("GET");
    request->connectionDidSendBodyData(900, 1000);
    request->updateStatus();
    EXPECT_EQ(delegate.reports.size(), 2u) << "a GET reports no upload";
}

TEST_F(QuenmarRequestTest, RepliesBecomeResultsOrErrors) {
    // Too deep a text is handed over without a look at its keys. That is why the last row counts
    // as a load although its body has an "error" key.
    const std::string kDeepArray = std::string(20000, '[') + std::string(20000, ']');
    const std::string kDeep = R"({"d":)" + kDeepArray + "}";
    // A braced pair starting with a string becomes a JSON object member here, while {1, 2} stays
    // an array. Failures without an error_code carry 10000; 7.9 is cut to 7, and "12ab" is read up
    // to its first letter.
    const struct {
        std::string body;
        bool fails;
        int code;
        nlohmann::json result;
    } cases[] = {
        {"true", false, 0, {{"result", "true"}}},
        {"false", true, 10000, nullptr},
        {R"({"error_code": 100030, "x": 1})", true, 100030, nullptr},
        // A code of any size or kind stops at the ends of an int.
        {R"({"error_code": 2147483647})", true, 2147483647, nullptr},
        {R"({"error_code": 2147483648})", true, 2147483647, nullptr},
        {R"({"error_code": 9223372036854775807})", true, 2147483647, nullptr},
        {R"({"error_code": 1e300})", true, 2147483647, nullptr},
        {R"({"error_code": -1e300})", true, -2147483647 - 1, nullptr},
        {R"({"error_code": "99999999999999999999"})", true, 2147483647, nullptr},
        {R"({"error_code": "-99999999999999999999"})", true, -2147483647 - 1, nullptr},
        {R"({"error_code": "12ab"})", true, 12, nullptr},
        {R"({"error_code": 7.9})", true, 7, nullptr},
        {R"({"error": "bad"})", true, 10000, nullptr},
        {R"({"error_msg": "no", "ret": 1})", true, 10000, nullptr},
        {R"({"ret": 0, "n": 2})", false, 0, {{"ret", 0}, {"n", 2}}},
        {R"([1, 2])", false, 0, {1, 2}},
        {"<html>", false, 0, "<html>"},
        // Nested deeper than any reply: handed over as the raw text, never built.
        {kDeep, false, 0, kDeep},
        {R"({"error":"x","d":)" + kDeepArray + "}", false, 0, R"({"error":"x","d":)" + kDeepArray + "}"},
    };
    for (const auto& c : cases) {
        // The reply has to be scripted before the request goes out, and the new delegate for each
        // row keeps its counts at zero or one.
        m_server.ScriptReplies("/r", {TestSupport::LoopbackHttpServer::Json(c.body)});
        RecordingRequestDelegate delegate;
        Send({}, "GET", &delegate);
        if (c.fails) {
            ASSERT_EQ(delegate.errors.size(), 1u) << c.body;
            EXPECT_TRUE(delegate.loads.empty()) << c.body;
            EXPECT_EQ(delegate.errors[0].domain, "quenmarErrDomain");
            EXPECT_EQ(delegate.errors[0].code, c.code) << c.body;
        } else {
            EXPECT_TRUE(delegate.errors.empty()) << c.body;
            ASSERT_EQ(delegate.loads.size(), 1u) << c.body;
            EXPECT_EQ(delegate.loads[0], c.result) << c.body;
        }
    }
}

TEST_F(QuenmarRequestTest, ParsingWithoutAPlaceForTheErrorSetsNothing) {
    // The place for the error is optional: a failing reply returns a false result even when there
    // is nowhere to put its code.
    EXPECT_FALSE(QuenmarRequest::parseJsonResponse("false", nullptr));
    EXPECT_FALSE(QuenmarRequest::parseJsonResponse(R"({"error_code": "7"})", nullptr));
    QuenmarError error;
    EXPECT_FALSE(QuenmarRequest::parseJsonResponse(R"({"error_code": "7"})", &error));
    EXPECT_EQ(error.code, 7);
}

// Collects the records an APIBase delivers. The selector captures this, so the object must outlive
// the calls that use it; the record is copied because the callback receives only a reference.
struct ApiReplies : APIBaseTarget {
    std::vector<std::shared_ptr<APIResponse>> replies;
    APIBase::Selector Selector() {
        return [this](APIResponse& response) { replies.push_back(std::make_shared<APIResponse>(response)); };
    }
};

TEST_F(QuenmarRequestTest, OpenApiCallsNumberThemselvesAndTurnRepliesIntoRecords) {
    ApiReplies target;
    // Valid JSON is not enough for a good record: an empty object and an array get the same text
    // as unparsable content. A bare false becomes the request's own error, whose domain and code
    // 10000 show in the message.
    const struct {
        std::string body;
        int retCode;
        std::string errorMsg;
    } cases[] = {
        {R"({"ret": 0, "nickname": "n"})", 0, ""},
        {"not json", 1, "服务器返回内容不正确"},
        {"{}", 1, "服务器返回内容不正确"},
        {"[1]", 1, "服务器返回内容不正确"},
        {"false", 1, "The operation couldn’t be completed. (quenmarErrDomain error 10000.)"},
    };
    // The number rises by one with each APIBase built. The first is expected to be 1001, so the
    // count must stand at its start when this test begins.
    int expectedSeq = 1001;
    for (const auto& c : cases) {
        m_server.ScriptReplies("/api", {TestSupport::LoopbackHttpServer::Json(c.body)});
        APIBase api(&target, target.Selector(), "GET", nullptr);
        EXPECT_EQ(api.seq(), expectedSeq++);
        const int before = m_server.CountRequests("/api");
        api.openUrl(Url("/api"), std::string("tok"), std::string("oid"), std::string("123"), {});
        Settle("/api", before + 1);
        // Arrival at the server does not mean the answer was delivered. Matching seq keeps the
        // record of an earlier row from ending the wait.
        TestSupport::PumpMainQueueUntil(
            [&] { return !target.replies.empty() && target.replies.back()->seq == api.seq(); });
        ASSERT_FALSE(target.replies.empty()) << c.body;
        const auto& reply = *target.replies.back();
        EXPECT_EQ(reply.retCode, c.retCode) << c.body;
        EXPECT_EQ(reply.seq, api.seq());
        EXPECT_EQ(reply.errorMsg.value_or(""), c.errorMsg) << c.body;
    }
    ASSERT_FALSE(m_server.GetRequests("/api").empty());
    const auto query = QueryOf(m_server.GetRequests("/api").back().query);
    for (const char* key : {"format", "oauth_consumer_key", "access_token", "openid", "sdkv", "sdkp",
                            "status_os", "status_machine", "status_version"}) {
        EXPECT_EQ(query.count(key), 1u) << key;
    }
    EXPECT_EQ(query.at("sdkv"), "2.51");
    EXPECT_EQ(query.at("status_version"), "7");
}

// The GB18030 bytes of this text are not valid UTF-8, so they must be converted before parsing.
// The record keeps the whole reply as UTF-8, and without a "ret" its code is 0.
TEST_F(QuenmarRequestTest, AGb18030ReplyIsDecodedForTheRecord) {
    ApiReplies target;
    const std::string text = R"({"msg": "中文回复"})";
    m_server.ScriptReplies("/api", {TestSupport::LoopbackHttpServer::Json(ToGb18030(text))});
    APIBase api(&target, target.Selector(), "GET", nullptr);
    api.openUrl(Url("/api"), std::nullopt, std::nullopt, std::nullopt, {});
    Settle("/api");
    TestSupport::PumpMainQueueUntil([&] { return !target.replies.empty(); });
    ASSERT_EQ(target.replies.size(), 1u);
    EXPECT_EQ(target.replies[0]->message.value_or(""), text);
    EXPECT_EQ(target.replies[0]->retCode, 0);
    EXPECT_EQ(target.replies[0]->jsonResponse.value("msg", ""), "中文回复");
}

TEST_F(QuenmarRequestTest, NothingArrivesAfterCancelOrAfterTheCallIsGone) {
    ApiReplies target;
    {
        APIBase api(&target, target.Selector(), "GET", nullptr);
        api.openUrl(Url("/api"), std::nullopt, std::nullopt, std::nullopt, {});
        api.cancel();
        Settle();
    }
    {
        auto api = std::make_unique<APIBase>(&target, target.Selector(), "POST", nullptr);
        const int before = m_server.CountRequests("/api");
        api->openUrl(Url("/api"), std::nullopt, std::nullopt, std::nullopt, {{"a", "b"}});
        // Taken before the reset so that the request can still be looked at once its owner is
        // gone; its status timer must have stopped by then.
        auto request = api->request();
        api.reset();
        EXPECT_FALSE(request->hasStatusTimer());
        Settle("/api", before + 1);
    }
    EXPECT_TRUE(target.replies.empty());
}

TEST_F(QuenmarRequestTest, AFailedConnectionIsAFailureRecord) {
    ApiReplies target;
    APIBase api(&target, target.Selector(), "GET", nullptr);
    // Counts on nothing listening on this loopback port. A connection that fails still has to
    // produce exactly one record, with some error text.
    api.openUrl("https://127.0.0.1:1/none", std::nullopt, std::nullopt, std::nullopt, {});
    TestSupport::PumpMainQueueUntil([&] { return !target.replies.empty(); });
    ASSERT_EQ(target.replies.size(), 1u);
    EXPECT_EQ(target.replies[0]->retCode, 1);
    EXPECT_FALSE(target.replies[0]->errorMsg.value_or("").empty());
}

TEST_F(QuenmarRequestTest, PermissionsAreTheLastPathComponent) {
    // White space around the text and a closing slash are ignored: " \n/share/add_share/ " gives
    // add_share. A text without a slash, or with nothing but one, has no permission.
    const struct {
        std::string url;
        std::optional<std::string> permission;
    } cases[] = {
        {"/", std::nullopt},
        {"abc", std::nullopt},
        {"https://h/a/b/", "b"},
        {"https://h/user/get_info", "get_info"},
        {" \n/share/add_share/ ", "add_share"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(APIBase::parsePermissionFromURL(c.url), c.permission) << c.url;
    }
}

TEST_F(QuenmarRequestTest, AReplyRecordSurvivesItsArchive) {
    APIResponse response;
    response.detailRetCode = 3;
    response.retCode = 1;
    response.seq = 1005;
    response.errorMsg = "请重新登录";
    response.jsonResponse = {{"ret", 100030}, {"list", {1, "a"}}};
    response.message = "raw";
    const auto back = APIResponse::Unarchive(response.Archive());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->detailRetCode, 3);
    EXPECT_EQ(back->retCode, 1);
    EXPECT_EQ(back->seq, 1005);
    EXPECT_EQ(back->errorMsg, response.errorMsg);
    EXPECT_EQ(back->jsonResponse, response.jsonResponse);
    EXPECT_EQ(back->message, response.message);
    EXPECT_EQ(APIResponse::Unarchive("garbage"), nullptr);
    // A reply number past the signed 64-bit range is kept at its end, not wrapped to -1.
    response.jsonResponse = {{"big", std::numeric_limits<std::uint64_t>::max()}};
    const auto wide = APIResponse::Unarchive(response.Archive());
    ASSERT_NE(wide, nullptr);
    // The extra parentheses are needed because the macro would otherwise take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ(wide->jsonResponse, (nlohmann::json{{"big", std::numeric_limits<std::int64_t>::max()}}));
}

} // namespace
