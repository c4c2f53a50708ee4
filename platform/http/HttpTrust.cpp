#include "platform/http/HttpTrust.h"

#include "platform/log/Log.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

std::string ReadTrustFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Where libcurl looks for the system's authorities by default: its bundle file and its hashed folder.
struct SystemTrust {
    std::string bundleFile;
    std::string folder;
};

const SystemTrust& SystemTrustSources() {
    static std::once_flag once;
    static SystemTrust sources;
    std::call_once(once, [] {
        CURL* probe = curl_easy_init();
        if (probe == nullptr) {
            return;
        }
        char* path = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &path) == CURLE_OK && path != nullptr) {
            sources.bundleFile = path;
        }
        path = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) {
            sources.folder = path;
        }
        curl_easy_cleanup(probe);
    });
    return sources;
}

// The system's CA bundle as libcurl would read it by default, read once. An in-memory bundle replaces
// libcurl's default file (its default folder stays in use), so the system's certificates go in with the
// extra ones.
const std::string& SystemCaBundle() {
    static std::once_flag once;
    static std::string bundle;
    std::call_once(once, [] {
        const std::string& file = SystemTrustSources().bundleFile;
        if (!file.empty()) {
            bundle = ReadTrustFile(file);
        }
    });
    return bundle;
}

bool AddPemCertificates(X509_STORE* store, const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) {
        return false;
    }
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (infos == nullptr) {
        return false;
    }
    int added = 0;
    for (int i = 0; i < sk_X509_INFO_num(infos); ++i) {
        X509_INFO* info = sk_X509_INFO_value(infos, i);
        if (info->x509 != nullptr && X509_STORE_add_cert(store, info->x509) == 1) {
            ++added;
        }
    }
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    return added > 0;
}

// The authorities one set of trusted files gives, parsed once and shared by every connection that trusts
// the same: reading the system's bundle costs far more than a TLS handshake on a local network.
struct TrustedStore {
    std::string extraPem;
    X509_STORE* store = nullptr;
};

X509_STORE* BuildStore(const std::string& extraPem) {
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr) {
        return nullptr;
    }
    const SystemTrust& system = SystemTrustSources();
    bool usable = false;
    if (!system.bundleFile.empty() && X509_STORE_load_file(store, system.bundleFile.c_str()) == 1) {
        usable = true;
    }
    if (!system.folder.empty() && X509_STORE_load_path(store, system.folder.c_str()) == 1) {
        usable = true;
    }
    if (!extraPem.empty() && !AddPemCertificates(store, extraPem)) {
        X509_STORE_free(store);
        return nullptr;
    }
    if (!usable && extraPem.empty()) {
        X509_STORE_free(store);
        return nullptr;
    }
    // As libcurl sets up its own store: an authority in the store ends a chain even when it is not a root.
    X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN | X509_V_FLAG_TRUSTED_FIRST);
    return store;
}

// Stores live as long as the process (a connection may still be opening with one); the few distinct sets
// a process trusts are kept, and past that each transfer reads its authorities itself.
constexpr std::size_t kMaxTrustedStores = 16;

const TrustedStore* StoreFor(const std::string& extraPem) {
    static std::mutex mutex;
    // Never destroyed: a transfer on another thread may still be connecting when the process ends.
    static auto& stores = *new std::vector<std::unique_ptr<TrustedStore>>();
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& entry : stores) {
        if (entry->extraPem == extraPem) {
            return entry->store != nullptr ? entry.get() : nullptr;
        }
    }
    if (stores.size() >= kMaxTrustedStores) {
        return nullptr;
    }
    auto entry = std::make_unique<TrustedStore>();
    entry->extraPem = extraPem;
    entry->store = BuildStore(extraPem);
    stores.push_back(std::move(entry));
    return stores.back()->store != nullptr ? stores.back().get() : nullptr;
}

CURLcode InstallTrustedStore(CURL*, void* sslContext, void* trusted) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext),
                            static_cast<const TrustedStore*>(trusted)->store);
    return CURLE_OK;
}

void SetCaBlob(CURL* easy, const std::string& pem) {
    if (pem.empty()) {
        return;
    }
    curl_blob blob;
    blob.data = const_cast<char*>(pem.data());
    blob.len = pem.size();
    blob.flags = CURL_BLOB_COPY;
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
}

} // namespace

void ApplyHttpTrust(void* easyHandle, const std::string& extraCaFile) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string extra;
    if (!extraCaFile.empty()) {
        extra = ReadTrustFile(extraCaFile);
        if (extra.empty()) {
            Log(LogLevel::Warning, "Http",
                "CA file %s is unreadable or empty: only the system's CAs are trusted", extraCaFile.c_str());
        }
    }
    // A shared store replaces the files libcurl would otherwise read for every connection.
    if (const TrustedStore* trusted = StoreFor(extra);
        trusted != nullptr &&
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &InstallTrustedStore) == CURLE_OK) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<TrustedStore*>(trusted));
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        // The extra authorities alone still go to libcurl, which reads them cheaply: it reuses an open
        // connection only for a transfer that trusts the same, and the shared store has no say in that.
        SetCaBlob(easy, extra);
        return;
    }
    SetCaBlob(easy, extra.empty() ? extra : SystemCaBundle() + "\n" + extra);
}

} // namespace Platform
