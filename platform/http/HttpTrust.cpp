#include "platform/http/HttpTrust.h"

#include "platform/log/Log.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace Platform {

namespace {

std::string ReadTrustFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The system's CA bundle as libcurl would read it by default, read once. An in-memory bundle replaces
// libcurl's default file (its default folder stays in use), so the system's certificates go in with the
// extra ones.
const std::string& SystemCaBundle() {
    static std::once_flag once;
    static std::string bundle;
    std::call_once(once, [] {
        CURL* probe = curl_easy_init();
        if (probe == nullptr) {
            return;
        }
        char* path = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path != nullptr) {
            bundle = ReadTrustFile(path);
        }
        curl_easy_cleanup(probe);
    });
    return bundle;
}

} // namespace

void ApplyHttpTrust(void* easyHandle, const std::string& extraCaFile) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (extraCaFile.empty()) {
        return;
    }
    const std::string extra = ReadTrustFile(extraCaFile);
    if (extra.empty()) {
        Log(LogLevel::Warning, "Http", "CA file %s is unreadable or empty: only the system's CAs are trusted",
            extraCaFile.c_str());
        return;
    }
    std::string pem = SystemCaBundle();
    pem += "\n";
    pem += extra;
    curl_blob blob;
    blob.data = pem.data();
    blob.len = pem.size();
    blob.flags = CURL_BLOB_COPY;
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
}

} // namespace Platform
