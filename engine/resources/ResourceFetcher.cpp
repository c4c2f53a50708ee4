#include "engine/resources/ResourceFetcher.h"

#include "engine/core/FileUtility.h"
#include "engine/resources/CurlGlobal.h"
#include "netkit/CriticalSection.h"
#include "netkit/Thread.h"
#include "platform/log/Log.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace Game {

namespace {

const char* const kLogTag = "Fetcher";
const char* const kSignatureSuffix = ".hash";

} // namespace

struct ResourceFetcher::CurlCallbacks {
    struct WriteContext {
        const char* targetPath;
        std::FILE* file;
        ResourceFetcher* fetcher;
    };

    static size_t OnWrite(char* data, size_t size, size_t count, void* context) {
        WriteContext* write = static_cast<WriteContext*>(context);
        if (write == nullptr) {
            return static_cast<size_t>(-1);
        }
        if (write->file == nullptr) {
            Engine::MakeDirectories(Engine::GetDirectoryPath(write->targetPath));
            write->file = std::fopen(write->targetPath, "wb");
            if (write->file == nullptr) {
                return static_cast<size_t>(-1);
            }
        }
        return std::fwrite(data, 1, size * count, write->file);
    }

    // Called during every transfer, so that Shutdown ends a stalled one.
    static int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        ResourceFetcher* fetcher = static_cast<ResourceFetcher*>(context);
        return fetcher == nullptr || fetcher->m_stop.load() ? 1 : 0;
    }
};

ResourceFetcher::ResourceFetcher()
    : m_worker(nullptr), m_messageLock(nullptr), m_requestLock(nullptr), m_stop(false), m_finished(false),
      m_idlePause(300) {
    Engine::EnsureCurlGlobalInit();
}

ResourceFetcher::~ResourceFetcher() {
    Shutdown();
    m_messages.ResetIntern();
    m_requests.ResetIntern();
}

void ResourceFetcher::Start() {
    if (m_worker != nullptr) {
        return;
    }
    try {
        m_worker = new Netkit::Thread(&ResourceFetcher::Run, this);
        m_messageLock = new Netkit::CriticalSection();
        m_requestLock = new Netkit::CriticalSection();
        m_worker->Start();
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Error, kLogTag, "worker not started: %s", error.what());
        Shutdown();
    }
}

void ResourceFetcher::Shutdown() {
    if (m_worker != nullptr) {
        m_stop.store(true);
        // Deleting the thread joins it; a transfer in progress aborts at its next progress call.
        try {
            delete m_worker;
        } catch (const std::exception& error) {
            Platform::Log(Platform::LogLevel::Error, kLogTag, "worker not joined: %s", error.what());
        }
    }
    for (Netkit::CriticalSection* lock : {m_messageLock, m_requestLock}) {
        try {
            delete lock;
        } catch (const std::exception& error) {
            Platform::Log(Platform::LogLevel::Error, kLogTag, "lock not destroyed: %s", error.what());
        }
    }
    m_worker = nullptr;
    m_messageLock = nullptr;
    m_requestLock = nullptr;
    m_stop.store(false);
    m_finished.store(false);
}

bool ResourceFetcher::Request(Callback* listener, const char* address, const char* targetPath) {
    FetchRequest request;
    request.listener = listener;
    request.address = address != nullptr ? address : "";
    request.targetPath = targetPath != nullptr ? targetPath : "";
    if (m_requestLock != nullptr) {
        m_requestLock->Lock();
    }
    m_requests.InsertTail(std::move(request));
    if (m_requestLock != nullptr) {
        m_requestLock->Unlock();
    }
    return true;
}

bool ResourceFetcher::TakeRequest(FetchRequest& request) {
    if (m_requestLock != nullptr) {
        m_requestLock->Lock();
    }
    const int head = m_requests.head;
    if (head != 0) {
        request = std::move(m_requests.Item(head));
        m_requests.UnLink(head);
        m_requests.FreeItem(head);
    }
    if (m_requestLock != nullptr) {
        m_requestLock->Unlock();
    }
    return head != 0;
}

void ResourceFetcher::PostMessage(const Message& message) {
    if (m_messageLock != nullptr) {
        m_messageLock->Lock();
    }
    m_messages.InsertTail(message);
    if (m_messageLock != nullptr) {
        m_messageLock->Unlock();
    }
}

void ResourceFetcher::ProcessMessages() {
    // The messages are taken out first, so listeners run unlocked and may delete themselves or call
    // back into the fetcher.
    Engine::ListOf<Message> taken;
    if (m_messageLock != nullptr) {
        m_messageLock->Lock();
    }
    taken.Swap(m_messages);
    if (m_messageLock != nullptr) {
        m_messageLock->Unlock();
    }
    for (int index = taken.head; index != 0; index = taken.Next(index)) {
        const Message& message = taken.Item(index);
        if (message.listener == nullptr) {
            continue;
        }
        if (message.kind == kError) {
            message.listener->OnFetchError(message.code,
                                           curl_easy_strerror(static_cast<CURLcode>(message.code)));
        } else if (message.kind == kFinished) {
            message.listener->OnFetchFinished(message.succeeded);
        }
    }
}

void ResourceFetcher::Run(void* fetcher) {
    if (fetcher != nullptr) {
        static_cast<ResourceFetcher*>(fetcher)->RunWorker();
    }
}

void ResourceFetcher::RunWorker() {
    m_finished.store(false);
    while (!m_stop.load()) {
        FetchRequest request;
        if (!TakeRequest(request)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_idlePause));
            continue;
        }
        const int result = DownloadWithCurl(request.address.c_str(), request.targetPath.c_str(), true);
        Message message;
        message.listener = request.listener;
        if (result != CURLE_OK) {
            message.kind = kError;
            message.code = result;
            PostMessage(message);
        }
        message.kind = kFinished;
        message.code = 0;
        message.succeeded = result == CURLE_OK;
        PostMessage(message);
    }
    m_finished.store(true);
}

int ResourceFetcher::DownloadWithCurl(const char* address, const char* targetPath, bool quiet) {
    (void)quiet; // Every transfer reports progress internally, only to notice Shutdown.
    if (targetPath == nullptr || targetPath[0] == '\0') {
        return CURLE_WRITE_ERROR;
    }
    CurlCallbacks::WriteContext write = {targetPath, nullptr, this};
    int result = CURLE_FAILED_INIT;
    CURL* curl = curl_easy_init();
    if (curl != nullptr) {
        curl_easy_setopt(curl, CURLOPT_URL, address);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::OnWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &write);
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, 2L);
        // Only web addresses are fetched, with their certificates checked.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // An error page is a failed transfer, never a picture.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::OnProgress);
        result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    if (write.file != nullptr && std::fclose(write.file) != 0 && result == CURLE_OK) {
        result = CURLE_WRITE_ERROR;
    }
    if (result != CURLE_OK && Engine::IsFileExist(targetPath)) {
        std::remove(targetPath);
    }
    return result;
}

void ResourceFetcher::ComputeSignature(const char* address, unsigned char (&signature)[kSignatureSize]) {
    std::memset(signature, 0, kSignatureSize);
    if (address == nullptr) {
        return;
    }
    for (std::size_t j = 0; address[j] != '\0'; ++j) {
        signature[j % kSignatureSize] = static_cast<unsigned char>(address[j]) ^ kSignatureKey;
    }
}

bool ResourceFetcher::NeedsFetch(const char* address, const char* targetPath) {
    if (address == nullptr || address[0] == '\0' || targetPath == nullptr) {
        return false;
    }
    if (!Engine::IsFileExist(targetPath)) {
        return true;
    }
    if (!IsSignatureChanged(address, targetPath)) {
        return false;
    }
    return std::remove(targetPath) == 0;
}

bool ResourceFetcher::IsSignatureChanged(const char* address, const char* targetPath) {
    unsigned char computed[kSignatureSize];
    ComputeSignature(address, computed);
    unsigned char stored[kSignatureSize];
    ReadSignature(targetPath, stored, kSignatureSize);
    if (std::memcmp(computed, stored, kSignatureSize) == 0) {
        return false;
    }
    WriteSignature(targetPath, computed, kSignatureSize);
    return true;
}

void ResourceFetcher::ReadSignature(const char* targetPath, unsigned char* buffer, std::size_t size) {
    std::memset(buffer, 0, size);
    const std::string path = std::string(targetPath) + kSignatureSuffix;
    if (!Engine::IsFileExist(path)) {
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    const std::size_t got = std::fread(buffer, 1, size, file);
    (void)got; // A short file leaves zeros where nothing was read.
    std::fclose(file);
}

void ResourceFetcher::WriteSignature(const char* targetPath, const unsigned char* signature,
                                     std::size_t size) {
    const std::string path = std::string(targetPath) + kSignatureSuffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fwrite(signature, 1, size, file);
    std::fclose(file);
}

} // namespace Game
