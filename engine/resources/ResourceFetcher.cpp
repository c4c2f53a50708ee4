#include "engine/resources/ResourceFetcher.h"

#include "engine/core/FileUtility.h"
#include "engine/resources/HttpDownload.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/log/Log.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Game {

namespace {

const char* const kLogTag = "Fetcher";
const char* const kSignatureSuffix = ".hash";

} // namespace

struct ResourceFetcher::DownloadProgress final : Engine::HttpDownload::Listener {
    explicit DownloadProgress(const ResourceFetcher& owner) : fetcher(owner) {}

    // Called during every transfer, so that Shutdown ends a stalled one.
    bool OnDownloadProgress(double, double, double, double) override { return !fetcher.m_stop.load(); }

    const ResourceFetcher& fetcher;
};

ResourceFetcher::ResourceFetcher() : m_stop(false), m_finished(false), m_idlePause(300) {
    Engine::HttpDownload::EnsureGlobalInit();
}

ResourceFetcher::~ResourceFetcher() {
    Shutdown();
    // Every listener hears its end, so none is left holding what it was given: the outcomes already
    // posted first, then a failure for each request the worker never took.
    ProcessMessages();
    Engine::ListOf<FetchRequest> abandoned;
    {
        const std::lock_guard<std::mutex> guard(m_requestLock);
        abandoned.Swap(m_requests);
    }
    for (int index = abandoned.head; index != 0; index = abandoned.Next(index)) {
        if (Callback* listener = abandoned.Item(index).listener) {
            listener->OnFetchFinished(false);
        }
    }
    abandoned.ResetIntern();
    m_messages.ResetIntern();
    m_requests.ResetIntern();
}

void ResourceFetcher::Start() {
    if (m_worker.joinable()) {
        return;
    }
    try {
        m_worker = std::thread([this] {
            const Platform::ThreadSignalStack signalStack;
            Run();
        });
    } catch (const std::system_error& error) {
        Platform::Log(Platform::LogLevel::Error, kLogTag, "worker not started: %s", error.what());
    }
}

void ResourceFetcher::Shutdown() {
    if (m_worker.joinable()) {
        m_stop.store(true);
        // A transfer in progress aborts at its next progress call.
        m_worker.join();
    }
    m_stop.store(false);
    m_finished.store(false);
}

bool ResourceFetcher::Request(Callback* listener, const char* address, const char* targetPath) {
    FetchRequest request;
    request.listener = listener;
    request.address = address != nullptr ? address : "";
    request.targetPath = targetPath != nullptr ? targetPath : "";
    const std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.InsertTail(std::move(request));
    return true;
}

bool ResourceFetcher::TakeRequest(FetchRequest& request) {
    const std::lock_guard<std::mutex> guard(m_requestLock);
    const int head = m_requests.head;
    if (head == 0) {
        return false;
    }
    request = std::move(m_requests.Item(head));
    m_requests.UnLink(head);
    m_requests.FreeItem(head);
    return true;
}

void ResourceFetcher::PostMessage(const Message& message) {
    const std::lock_guard<std::mutex> guard(m_messageLock);
    m_messages.InsertTail(message);
}

void ResourceFetcher::ProcessMessages() {
    // The messages are taken out first, so listeners run unlocked and may delete themselves or call
    // back into the fetcher.
    Engine::ListOf<Message> taken;
    {
        const std::lock_guard<std::mutex> guard(m_messageLock);
        taken.Swap(m_messages);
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

void ResourceFetcher::Run() {
    m_finished.store(false);
    while (!m_stop.load()) {
        FetchRequest request;
        if (!TakeRequest(request)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_idlePause));
            continue;
        }
        const int result = DownloadWithCurl(request.address.c_str(), request.targetPath.c_str(), true);
        if (result == CURLE_OK) {
            // Only a finished file answers for its address; NeedsFetch then finds it current.
            unsigned char signature[kSignatureSize];
            ComputeSignature(request.address.c_str(), signature);
            WriteSignature(request.targetPath.c_str(), signature, kSignatureSize);
        }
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

// Profile pictures come from addresses anyone may set: a stalled or endless answer must not hold the one
// worker (and every request queued behind it) nor fill the disk.
int ResourceFetcher::DownloadWithCurl(const char* address, const char* targetPath, bool quiet) {
    (void)quiet; // Every transfer hears its progress, only to notice Shutdown.
    if (targetPath == nullptr || targetPath[0] == '\0') {
        return CURLE_WRITE_ERROR;
    }
    Engine::HttpDownload::Limits limits;
    limits.ftpResponseTimeout = 2;
    limits.lowSpeedLimit = 1;
    limits.lowSpeedTime = kLowSpeedSeconds;
    limits.totalTimeout = kTotalTimeoutSeconds;
    limits.maxBytes = kMaxFileBytes;
    DownloadProgress progress(*this);
    const int result = Engine::HttpDownload::ToFile(address, targetPath, limits, &progress);
    // A failed fetch leaves no picture: the one it was to replace is stale.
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
