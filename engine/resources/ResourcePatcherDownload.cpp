// Single downloads: the partial-file retry, the failure report and the progress messages.
#include "engine/resources/ResourcePatcher.h"

#include "engine/resources/HttpDownload.h"

#include <curl/curl.h>

namespace Game {

struct ResourcePatcher::DownloadProgress final : Engine::HttpDownload::Listener {
    DownloadProgress(ResourcePatcher& owner, bool isQuiet) : patcher(owner), quiet(isQuiet) {}

    // Quiet transfers report nothing, but stop aborts them too.
    bool OnDownloadProgress(double downloadTotal, double downloadNow, double uploadTotal,
                            double uploadNow) override {
        if (patcher.IsStopped()) {
            return false;
        }
        if (!quiet) {
            Message message;
            message.kind = kDownloadProgress;
            message.name = patcher.m_currentTarget != nullptr ? patcher.m_currentTarget : "";
            message.downloadTotal = downloadTotal;
            message.downloadNow = downloadNow;
            message.uploadTotal = uploadTotal;
            message.uploadNow = uploadNow;
            patcher.PostMessage(message);
        }
        return true;
    }

    ResourcePatcher& patcher;
    const bool quiet;
};

int ResourcePatcher::Download(const char* url, const char* localPath, bool quiet, bool report,
                              long long maxBytes) {
    int result = CURLE_OK;
    for (int transfer = 0; transfer < 3; ++transfer) {
        result = DownloadWithCurl(url, localPath, quiet, maxBytes);
        if (result != CURLE_PARTIAL_FILE) {
            break;
        }
    }
    if (result != CURLE_OK && report) {
        PostFailure(result, curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    return result;
}

// A failed transfer leaves what it wrote; the next attempt truncates it.
int ResourcePatcher::DownloadWithCurl(const char* url, const char* localPath, bool quiet,
                                      long long maxBytes) {
    if (url == nullptr || localPath == nullptr || localPath[0] == '\0') {
        return CURLE_URL_MALFORMAT;
    }
    Engine::HttpDownload::Limits limits;
    limits.ftpResponseTimeout = 30;
    limits.connectTimeout = 10;
    limits.lowSpeedLimit = 1;
    limits.lowSpeedTime = 10;
    // A server trickling a byte now and then passes the low-speed limit; this ends it all the same.
    limits.totalTimeout = kTotalTimeoutSeconds;
    limits.maxBytes = maxBytes;
    DownloadProgress progress(*this, quiet);
    m_currentTarget = localPath;
    const int result = Engine::HttpDownload::ToFile(url, localPath, limits, &progress);
    m_currentTarget = nullptr;
    return result;
}

} // namespace Game
