/*
 * Tests ResourceFetcher, which downloads queued addresses into target files in the background.
 * Requests are made on the test's thread, and their outcome comes back as listener callbacks
 * during ProcessMessages, or when the fetcher is shut down. The listeners turn these calls into
 * strings in a shared log, so one comparison covers both content and order. The later tests need
 * no transfer: they check NeedsFetch, which compares an address's signature with a ".hash" file
 * beside the target, and the way ComputeSignature builds that signature.
 */
#include "engine/resources/ResourceFetcher.h"

#include "devworld/LoopbackHttpServer.h"
#include "devworld/TempDir.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Game::ResourceFetcher;
using TestSupport::LoopbackHttpServer;
using TestSupport::TempDir;

namespace {

// Writes what every listener hears into one shared log, tagged with the listener's name.
class RecordingFetchListener : public ResourceFetcher::Callback {
public:
    // The log is held by reference and must outlive the listener. That also lets entries survive a
    // listener that deletes itself.
    RecordingFetchListener(std::vector<std::string>& log, const std::string& name)
        : m_log(log), m_name(name) {}

    void OnFetchFinished(bool succeeded) override {
        m_log.push_back(m_name + (succeeded ? " finished true" : " finished false"));
        // Deleting has to be the last step, since no member may be touched afterwards.
        if (deleteSelf) {
            delete this;
        }
    }
    void OnFetchError(int code, const char* message) override {
        m_log.push_back(m_name + " error " + std::to_string(code) + " " + message);
    }

    // Set this just for listeners created with new; one on the stack would be destroyed twice.
    bool deleteSelf = false;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class ResourceFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fetcher.SetIdlePause(2);
        m_fetcher.Start();
    }

    // Delivers callbacks on the calling thread until the log holds at least count entries, and
    // returns false once the time is up. Entries already in the log count too, so a test that
    // waits repeatedly has to clear it in between.
    bool PumpUntilLogHas(std::size_t count, int timeoutMs = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            m_fetcher.ProcessMessages();
            if (m_log.size() >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string Url(const std::string& path) const { return m_server.GetBaseUrl() + path; }

    TempDir m_dir;
    LoopbackHttpServer m_server;
    ResourceFetcher m_fetcher;
    std::vector<std::string> m_log;
};

TEST_F(ResourceFetcherTest, RequestsRunInOrderIntoTheirTargets) {
    m_server.SetContent("/one.png", "first picture");
    m_server.SetContent("/two.png", "second picture");
    RecordingFetchListener one(m_log, "one");
    RecordingFetchListener two(m_log, "two");
    // The folders "profiles/a/b" do not exist yet; the fetcher has to create them.
    const std::string firstTarget = m_dir.File("profiles/a/b/one.png");
    const std::string secondTarget = m_dir.File("two.png");
    EXPECT_TRUE(m_fetcher.Request(&one, Url("/one.png").c_str(), firstTarget.c_str()));
    EXPECT_TRUE(m_fetcher.Request(&two, Url("/two.png").c_str(), secondTarget.c_str()));
    ASSERT_TRUE(PumpUntilLogHas(2));
    EXPECT_EQ(m_log, (std::vector<std::string>{"one finished true", "two finished true"}));
    // The server saw the requests in the order they were made, matching the order of the
    // callbacks.
    EXPECT_EQ(m_server.GetRequestLog(), (std::vector<std::string>{"/one.png", "/two.png"}));
    EXPECT_EQ(TempDir::Read(firstTarget), "first picture");
    EXPECT_EQ(TempDir::Read(secondTarget), "second picture");
}

TEST_F(ResourceFetcherTest, FailuresReportTheErrorThenFinishWithoutAFile) {
    m_server.SetStatus("/missing.png", 404);
    m_server.SetStatus("/broken.png", 500);
    m_server.SetContent("/cut.png", std::string(4000, 'c'));
    LoopbackHttpServer::Rule cut;
    // The server breaks off after 100 of the 4000 announced bytes, which curl reports as a partial
    // file.
    cut.cutAfter = 100;
    m_server.SetRule("/cut.png", cut);
    int closedPort = 0;
    {
        // Destroying the server frees its port, so a connection to it is refused.
        LoopbackHttpServer gone;
        closedPort = gone.GetPort();
    }
    // The source file really exists, so the file address can fail for its scheme alone and not for
    // a missing file.
    const std::string localSource = m_dir.Write("source.png", "local file");
    const struct {
        std::string address;
        int code;
    } cases[] = {
        {Url("/missing.png"), CURLE_HTTP_RETURNED_ERROR},
        {Url("/broken.png"), CURLE_HTTP_RETURNED_ERROR},
        {Url("/cut.png"), CURLE_PARTIAL_FILE},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x.png", CURLE_COULDNT_CONNECT},
        {"file://" + localSource, CURLE_UNSUPPORTED_PROTOCOL},
        {"ftp://127.0.0.1/x.png", CURLE_UNSUPPORTED_PROTOCOL},
    };
    for (const auto& c : cases) {
        // The wait below counts entries from zero, so the previous row's two must go first.
        m_log.clear();
        RecordingFetchListener listener(m_log, "l");
        const std::string target = m_dir.File("out/target.png");
        m_fetcher.Request(&listener, c.address.c_str(), target.c_str());
        // A failure produces two entries, the error and then the finish. Waiting for both also
        // means the local listener is no longer needed when the row ends.
        ASSERT_TRUE(PumpUntilLogHas(2)) << c.address;
        // For the 404 row this gives "l error 22 " plus curl's own text, followed by "l finished
        // false". The code is curl's, not the HTTP status.
        EXPECT_EQ(m_log, (std::vector<std::string>{"l error " + std::to_string(c.code) + " " +
                                                       curl_easy_strerror(static_cast<CURLcode>(c.code)),
                                                   "l finished false"}))
            << c.address;
        // This matters most for the cut transfer, where some bytes had already arrived.
        EXPECT_FALSE(std::filesystem::exists(target)) << c.address;
    }
}

TEST_F(ResourceFetcherTest, TargetThatCannotBeWrittenFailsWithAWriteError) {
    m_server.SetContent("/p.png", "picture");
    // With a plain file named "file", the path "file/p.png" can be neither created nor opened.
    m_dir.Write("file", "a file where a folder is wanted");
    RecordingFetchListener listener(m_log, "l");
    m_fetcher.Request(&listener, Url("/p.png").c_str(), m_dir.File("file/p.png").c_str());
    ASSERT_TRUE(PumpUntilLogHas(2));
    EXPECT_EQ(m_log[0], std::string("l error 23 ") + curl_easy_strerror(CURLE_WRITE_ERROR));
}

TEST_F(ResourceFetcherTest, ListenerMayDeleteItselfWhenFinished) {
    m_server.SetContent("/p.png", "picture");
    // The listener owns itself and is gone after its finish callback, so the pointer must not be
    // used once pumping has begun.
    auto* listener = new RecordingFetchListener(m_log, "l");
    listener->deleteSelf = true;
    m_fetcher.Request(listener, Url("/p.png").c_str(), m_dir.File("p.png").c_str());
    // A success logs a single entry, because no error comes before it.
    ASSERT_TRUE(PumpUntilLogHas(1));
    EXPECT_EQ(m_log, std::vector<std::string>{"l finished true"});
}

TEST_F(ResourceFetcherTest, ShutdownEndsAStalledTransfer) {
    m_server.SetContent("/slow.png", std::string(100000, 's'));
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 1000;
    m_server.SetRule("/slow.png", stall);
    // The listeners outlive a fetcher of this test's own, whose end tells each of them.
    std::vector<std::string> log;
    RecordingFetchListener listener(log, "l");
    RecordingFetchListener queued(log, "queued");
    const std::string target = m_dir.File("slow.png");
    {
        ResourceFetcher fetcher;
        fetcher.SetIdlePause(2);
        fetcher.Start();
        fetcher.Request(&listener, Url("/slow.png").c_str(), target.c_str());
        // This request waits behind the stalled one and does not reach the server, which is why
        // the count below stays at 1.
        fetcher.Request(&queued, Url("/slow.png").c_str(), m_dir.File("queued.png").c_str());
        // Shutdown should interrupt a running transfer, so the test first waits until the server
        // has seen the request.
        ASSERT_TRUE(m_server.WaitForRequests("/slow.png", 1, 10000));
        fetcher.Shutdown();
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(m_server.CountRequests("/slow.png"), 1);
    }
    // The test does not pump here, so these entries come from ending the fetcher. For the
    // interrupted request any entry will do; rfind with position 0 tests for the prefix "l ",
    // which "queued" does not match.
    EXPECT_NE(
        std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("l ", 0) == 0; }),
        log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "queued finished false"), log.end());
}

TEST_F(ResourceFetcherTest, SignaturesDecideWhetherToFetch) {
    const std::string target = m_dir.File("icon.png");
    const std::string hash = target + ".hash";
    // The .invalid domain is reserved and does not resolve. That is no obstacle, as NeedsFetch
    // compares signatures without downloading.
    const std::string address = "http://example.invalid/a.png";

    // Without an address there is nothing to fetch, even though the target is missing.
    EXPECT_FALSE(m_fetcher.NeedsFetch("", target.c_str()));
    EXPECT_FALSE(m_fetcher.NeedsFetch(nullptr, target.c_str()));
    // No file: a fetch without touching the side file.
    EXPECT_TRUE(m_fetcher.NeedsFetch(address.c_str(), target.c_str()));
    EXPECT_FALSE(std::filesystem::exists(hash));

    // A file without its side file: the signature is stored, the file removed, a fetch needed once more.
    m_dir.Write("icon.png", "fetched");
    EXPECT_TRUE(m_fetcher.NeedsFetch(address.c_str(), target.c_str()));
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(std::filesystem::file_size(hash), ResourceFetcher::kSignatureSize);
    unsigned char expected[ResourceFetcher::kSignatureSize];
    ResourceFetcher::ComputeSignature(address.c_str(), expected);
    // The explicit length makes the comparison cover the full signature, including zero bytes that
    // would end a C string.
    EXPECT_EQ(TempDir::Read(hash), std::string(reinterpret_cast<char*>(expected), sizeof expected));

    m_dir.Write("icon.png", "fetched again");
    // Asked twice because a match must leave both files alone and give the same answer again.
    EXPECT_FALSE(m_fetcher.NeedsFetch(address.c_str(), target.c_str()));
    EXPECT_FALSE(m_fetcher.NeedsFetch(address.c_str(), target.c_str()));
    EXPECT_EQ(TempDir::Read(target), "fetched again");

    // Another address for the same target.
    EXPECT_TRUE(m_fetcher.NeedsFetch("http://example.invalid/b.png", target.c_str()));
    EXPECT_FALSE(std::filesystem::exists(target));

    // A short side file reads as zeros where it ends.
    m_dir.Write("icon.png", "x");
    m_dir.Write("icon.png.hash", "ab");
    // "ab" followed by zeros does not match the address's signature, so the target counts as
    // outdated.
    EXPECT_TRUE(m_fetcher.NeedsFetch(address.c_str(), target.c_str()));
}

TEST(ResourceFetcherSignature, LaterCharactersTakeOverEarlierBytes) {
    // Both texts have 4 + 1 + 35 = 40 characters and differ at index 4 alone. Equal signatures
    // show that this character's byte was overwritten by a later one.
    const std::string first = std::string("abcd") + "X" + std::string(35, 'q');
    const std::string second = std::string("abcd") + "Y" + std::string(35, 'q');
    ASSERT_EQ(first.size(), 40u);
    unsigned char a[ResourceFetcher::kSignatureSize];
    unsigned char b[ResourceFetcher::kSignatureSize];
    ResourceFetcher::ComputeSignature(first.c_str(), a);
    ResourceFetcher::ComputeSignature(second.c_str(), b);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a), sizeof a),
              std::string(reinterpret_cast<char*>(b), sizeof b));

    // In a short text, byte i is character i XOR the key, and bytes past the end are plain zero,
    // not the key. The buffer still holds the earlier signature, so ComputeSignature has to set
    // those bytes itself.
    ResourceFetcher::ComputeSignature("ab", a);
    EXPECT_EQ(a[0], 'a' ^ ResourceFetcher::kSignatureKey);
    EXPECT_EQ(a[1], 'b' ^ ResourceFetcher::kSignatureKey);
    EXPECT_EQ(a[2], 0);
}

} // namespace
