/*
 * Checks the two steps that turn raw reply bytes into usable parts: sorting one head line into a
 * status, a field, the end or something else, and inflating a gzip body. Both are plain functions
 * called without a server or a request. A failed inflate must leave the caller's string as it was.
 */
#include "platform/http/HttpReplyParts.h"
#include "platform/http/HttpRequest.h"
#include "tests/support/CrashUploadPeer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::HttpHeadLine;

TEST(HttpReplyPartsTest, HeadLinesAreStatusFieldEndOrNothing) {
    struct Case {
        std::string line;
        HttpHeadLine::Kind kind;
        int status;
        std::string name;
        std::string value;
    };
    // Only the first colon splits a field, so the Location value keeps its later colons, while
    // blanks around the name and the value are dropped. A status needs three digits: "2" alone
    // gives 0.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\n", HttpHeadLine::kStatus, 200, "", ""},
        {"HTTP/2 302\r\n", HttpHeadLine::kStatus, 302, "", ""},
        // A number past three digits, or none, names no status (and never overflows).
        {"HTTP/1.1 99999999999999999999 Big\r\n", HttpHeadLine::kStatus, 0, "", ""},
        {"HTTP/1.1 -5 Less\r\n", HttpHeadLine::kStatus, 0, "", ""},
        {"HTTP/1.1\r\n", HttpHeadLine::kStatus, 0, "", ""},
        {"HTTP/1.1 2", HttpHeadLine::kStatus, 0, "", ""},
        {"Content-Encoding:  gzip \r\n", HttpHeadLine::kField, 0, "Content-Encoding", "gzip"},
        {"\t Location :https://a.example/b?c=d:e\r\n", HttpHeadLine::kField, 0, "Location",
         "https://a.example/b?c=d:e"},
        {":\r\n", HttpHeadLine::kField, 0, "", ""},
        // Line-break characters at a name's or value's edges are no part of it.
        {"name:\r\rvalue\r\n", HttpHeadLine::kField, 0, "name", "value"},
        {"\rname\r: value\n", HttpHeadLine::kField, 0, "name", "value"},
        {" \t\r\n", HttpHeadLine::kEnd, 0, "", ""},
        {"\r\n", HttpHeadLine::kEnd, 0, "", ""},
        {"no colon here\r\n", HttpHeadLine::kOther, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const HttpHeadLine line = Platform::ReadHttpHeadLine(c.line.data(), c.line.size());
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.status, c.status);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.value, c.value);
    }
}

TEST(HttpReplyPartsTest, InflateStopsAtTheReplyLimitAndLeavesTheOutputOnFailure) {
    std::string out = "kept";
    EXPECT_FALSE(Platform::HttpInflate("not gzip", out));
    EXPECT_EQ(out, "kept");
    const std::string packed = TestSupport::CrashUploadPeer::Gzip(std::string(1000, 'a'));
    // The gzip trailer is 8 bytes long, so cutting 10 also removes the end of the compressed data.
    EXPECT_FALSE(Platform::HttpInflate(packed.substr(0, packed.size() - 10), out));
    EXPECT_EQ(out, "kept");
    ASSERT_TRUE(Platform::HttpInflate(packed, out));
    EXPECT_EQ(out, std::string(1000, 'a'));
    // Zeros pack very small, so the limit has to be applied to the inflated size, here one byte
    // too many, and not to the input's size.
    const std::string bomb =
        TestSupport::CrashUploadPeer::Gzip(std::string(Platform::HttpRequest::kMaxReplyBytes + 1, '\0'));
    EXPECT_FALSE(Platform::HttpInflate(bomb, out));
    EXPECT_EQ(out, std::string(1000, 'a'));
}

} // namespace
