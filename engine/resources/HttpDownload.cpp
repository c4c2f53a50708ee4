#include "engine/resources/HttpDownload.h"

#include "engine/core/FileUtility.h"
#include "engine/resources/PartFile.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTrust.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace Engine {

namespace {

// Downloaded resources are the program's own files, readable as any file it makes.
constexpr mode_t kDownloadMode = 0644;

struct Transfer {
    const char* targetPath;
    // Made at the first block; the target is replaced only when the whole body arrived.
    std::unique_ptr<PartFile> file;
    HttpDownload::Listener* listener;
    long long maxBytes;
    long long written;
};

size_t OnCurlWrite(char* data, size_t size, size_t count, void* context) {
    Transfer* transfer = static_cast<Transfer*>(context);
    if (transfer == nullptr) {
        return static_cast<size_t>(-1);
    }
    // A body larger than it may be (one sent without its length, or longer than announced) stops here.
    const long long bytes = static_cast<long long>(size * count);
    if (transfer->maxBytes > 0 && bytes > transfer->maxBytes - transfer->written) {
        return 0;
    }
    transfer->written += bytes;
    if (transfer->file == nullptr) {
        // Entries in subfolders arrive before their folders exist.
        MakeDirectories(GetDirectoryPath(transfer->targetPath));
        transfer->file = std::make_unique<PartFile>(transfer->targetPath, kDownloadMode);
        if (!transfer->file->Open()) {
            return static_cast<size_t>(-1);
        }
    }
    return transfer->file->Write(data, size * count) ? size * count : 0;
}

// Every transfer passes here, whether its owner reports progress or not, so that a stopping owner can
// abort any of them.
int OnCurlProgress(void* context, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                   curl_off_t uploadNow) {
    const Transfer* transfer = static_cast<const Transfer*>(context);
    if (transfer == nullptr) {
        return 1;
    }
    if (transfer->listener == nullptr) {
        return 0;
    }
    return transfer->listener->OnDownloadProgress(
               static_cast<double>(downloadTotal), static_cast<double>(downloadNow),
               static_cast<double>(uploadTotal), static_cast<double>(uploadNow))
               ? 0
               : 1;
}

} // namespace

void HttpDownload::EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int HttpDownload::ToFile(const char* url, const char* targetPath, const Limits& limits, Listener* listener) {
    if (url == nullptr) {
        return CURLE_URL_MALFORMAT;
    }
    if (targetPath == nullptr || targetPath[0] == '\0') {
        return CURLE_WRITE_ERROR;
    }
    EnsureGlobalInit();
    Transfer transfer = {targetPath, nullptr, listener, limits.maxBytes, 0};
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return CURLE_FAILED_INIT;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnCurlWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    if (limits.ftpResponseTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, limits.ftpResponseTimeout);
    }
    if (limits.connectTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeout);
    }
    if (limits.lowSpeedLimit > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedLimit);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTime);
    }
    if (limits.totalTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalTimeout);
    }
    if (limits.maxBytes > 0) {
        // A body announced as larger is refused before any of it is written.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    }
    // An error page is a failed transfer, never a file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Only web addresses are fetched, with their certificates checked.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Platform::ApplyHttpTrust(curl, Platform::HttpRequest::GetDefaultCaFile());
    // Signals cannot be used for time-outs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnCurlProgress);
    int result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // A failed transfer leaves the target as it was; the writer's file goes with it.
    if (result == CURLE_OK && transfer.file != nullptr && !transfer.file->Commit()) {
        result = CURLE_WRITE_ERROR;
    }
    return result;
}

} // namespace Engine
