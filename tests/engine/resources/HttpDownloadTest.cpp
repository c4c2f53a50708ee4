#include "engine/resources/HttpDownload.h"

#include "devworld/LoopbackHttpServer.h"
#include "devworld/TempDir.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

using Engine::HttpDownload;
using TestSupport::LoopbackHttpServer;
using TestSupport::TempDir;

namespace {

// Aborts the transfer once `abortAfter` bytes have arrived; counts its calls.
class Progress : public HttpDownload::Listener {
public:
    bool OnDownloadProgress(double, double downloadNow, double, double) override {
        ++calls;
        return downloadNow < abortAfter;
    }

    double abortAfter = 1e18;
    int calls = 0;
};

// What the target holds afterwards, over an older and longer file: the whole body when the transfer
// succeeds; the older file, as it was, when it fails, is cut, or is an error page. Nothing is left beside it.
TEST(HttpDownload, TargetHoldsWhatArrived) {
    LoopbackHttpServer server;
    TempDir dir;
    const std::string body(6000, 'b');
    const std::string old(9000, 'o');
    server.SetContent("/whole", body);
    server.SetContent("/cut", body);
    LoopbackHttpServer::Rule cut;
    cut.cutAfter = 1000;
    server.SetRule("/cut", cut);
    server.SetStatus("/missing", 404);
    // Holds after 1,000 bytes until the server stops: only the listener ends this transfer.
    server.SetContent("/stall", body);
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 1000;
    server.SetRule("/stall", stall);

    constexpr double kNever = 1e18;
    const struct {
        const char* path;
        double abortAfter;
        int result;
        std::string left;
    } cases[] = {
        {"/whole", kNever, CURLE_OK, body},
        {"/cut", kNever, CURLE_PARTIAL_FILE, old},
        {"/missing", kNever, CURLE_HTTP_RETURNED_ERROR, old},
        {"/stall", 1000, CURLE_ABORTED_BY_CALLBACK, old},
    };
    for (const auto& c : cases) {
        const std::string target = dir.Write(std::string("out") + c.path, old);
        Progress progress;
        progress.abortAfter = c.abortAfter;
        const int result = HttpDownload::ToFile((server.GetBaseUrl() + c.path).c_str(), target.c_str(),
                                                HttpDownload::Limits(), &progress);
        EXPECT_EQ(result, c.result) << c.path;
        EXPECT_GT(progress.calls, 0) << c.path;
        EXPECT_EQ(TempDir::Read(target), c.left) << c.path;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("out")),
                                std::filesystem::directory_iterator()),
                  static_cast<long>(&c - cases + 1))
            << c.path;
    }
}

// A hostile server: a body larger than the cap is refused before a byte is written, and a transfer that
// stalls or trickles ends by its time limits without any listener.
TEST(HttpDownload, LimitsEndOversizedAndStalledTransfers) {
    LoopbackHttpServer server;
    TempDir dir;
    const std::string body(6000, 'b');
    const std::string old = "old";
    server.SetContent("/big", body);
    server.SetContent("/stall", body);
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 1000;
    server.SetRule("/stall", stall);
    server.SetContent("/trickle", body);
    LoopbackHttpServer::Rule trickle;
    trickle.trickleChunk = 1;
    trickle.tricklePauseMs = 200;
    server.SetRule("/trickle", trickle);

    HttpDownload::Limits capped;
    capped.maxBytes = 5999;
    HttpDownload::Limits exact;
    exact.maxBytes = 6000;
    HttpDownload::Limits total;
    total.totalTimeout = 1;
    HttpDownload::Limits lowSpeed;
    lowSpeed.lowSpeedLimit = 100;
    lowSpeed.lowSpeedTime = 1;
    const struct {
        const char* path;
        HttpDownload::Limits limits;
        int result;
        std::string left;
    } cases[] = {
        {"/big", capped, CURLE_FILESIZE_EXCEEDED, old},
        {"/big", exact, CURLE_OK, body},
        {"/stall", total, CURLE_OPERATION_TIMEDOUT, old},
        {"/trickle", lowSpeed, CURLE_OPERATION_TIMEDOUT, old},
    };
    for (const auto& c : cases) {
        const std::string target = dir.Write("out" + std::string(c.path), old);
        const int result =
            HttpDownload::ToFile((server.GetBaseUrl() + c.path).c_str(), target.c_str(), c.limits, nullptr);
        EXPECT_EQ(result, c.result) << c.path;
        EXPECT_EQ(TempDir::Read(target), c.left) << c.path;
    }
    server.ReleaseStalls();
}

// Arguments the transfer cannot start with, and a target that cannot be written.
TEST(HttpDownload, RefusedArguments) {
    LoopbackHttpServer server;
    TempDir dir;
    server.SetContent("/p", "payload");
    const std::string url = server.GetBaseUrl() + "/p";
    dir.Write("file", "a file where a folder is wanted");
    const HttpDownload::Limits limits;
    EXPECT_EQ(HttpDownload::ToFile(nullptr, dir.File("x").c_str(), limits, nullptr), CURLE_URL_MALFORMAT);
    EXPECT_EQ(HttpDownload::ToFile(url.c_str(), nullptr, limits, nullptr), CURLE_WRITE_ERROR);
    EXPECT_EQ(HttpDownload::ToFile(url.c_str(), "", limits, nullptr), CURLE_WRITE_ERROR);
    EXPECT_EQ(HttpDownload::ToFile(url.c_str(), dir.File("file/x").c_str(), limits, nullptr),
              CURLE_WRITE_ERROR);
    EXPECT_EQ(server.CountRequests("/p"), 1);
    // Without a listener the transfer simply runs.
    EXPECT_EQ(HttpDownload::ToFile(url.c_str(), dir.File("a/b/x").c_str(), limits, nullptr), CURLE_OK);
    EXPECT_EQ(TempDir::Read(dir.File("a/b/x")), "payload");
}

} // namespace
