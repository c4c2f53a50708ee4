#pragma once

#include "engine/core/ListOf.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Game {

// Downloads files whose addresses are only known at run time (profile pictures) on one worker thread,
// one request after the other, straight into their target files. Outcomes reach each request's listener
// through ProcessMessages on the main thread. A ".hash" file beside each target remembers the address
// it came from (NeedsFetch).
class ResourceFetcher {
public:
    class Callback {
    public:
        virtual ~Callback() = default;
        // Once per request; the listener may delete itself here.
        virtual void OnFetchFinished(bool succeeded) = 0;
        // Only on failure, just before OnFetchFinished (false).
        virtual void OnFetchError(int code, const char* message) = 0;
    };

    struct FetchRequest {
        Callback* listener = nullptr;
        std::string address;
        std::string targetPath;
    };

    enum MessageKind : uint32_t { kFinished = 0, kError = 1 };

    struct Message {
        uint32_t kind = 0;
        bool succeeded = false;
        int32_t code = 0;
        Callback* listener = nullptr;
    };

    static constexpr std::size_t kSignatureSize = 32;
    // Limits of one transfer: the largest file, the seconds below one byte a second that end it, and the
    // seconds it may take in all.
    static constexpr long long kMaxFileBytes = 16LL << 20;
    static constexpr long kLowSpeedSeconds = 30;
    static constexpr long kTotalTimeoutSeconds = 120;
    // Scrambles addresses into signatures; fixed for the life of the saved ".hash" files.
    static constexpr unsigned char kSignatureKey = 0x5C;

    ResourceFetcher();
    ~ResourceFetcher();
    ResourceFetcher(const ResourceFetcher&) = delete;
    ResourceFetcher& operator=(const ResourceFetcher&) = delete;

    void Start();
    // Queues a request; always true.
    bool Request(Callback* listener, const char* address, const char* targetPath);
    // Whether the target must be fetched from the address: no file yet, or one fetched from elsewhere
    // (which is removed).
    bool NeedsFetch(const char* address, const char* targetPath);
    // Main thread, once per frame.
    void ProcessMessages();
    // Stops the worker (an ongoing transfer is aborted) and drops what is queued.
    void Shutdown();

    // Milliseconds the idle worker sleeps between looks at its queue; tests shorten it.
    void SetIdlePause(unsigned int milliseconds) { m_idlePause = milliseconds; }

    static void ComputeSignature(const char* address, unsigned char (&signature)[kSignatureSize]);

private:
    // Aborts a transfer once stop is set.
    struct DownloadProgress;

    // The worker's body.
    void Run();
    bool TakeRequest(FetchRequest& request);
    int DownloadWithCurl(const char* address, const char* targetPath, bool quiet);
    void PostMessage(const Message& message);
    bool IsSignatureChanged(const char* address, const char* targetPath);
    static void ReadSignature(const char* targetPath, unsigned char* buffer, std::size_t size);
    static void WriteSignature(const char* targetPath, const unsigned char* signature, std::size_t size);

    Engine::ListOf<Message> m_messages;
    std::thread m_worker;
    // Guards the message list; never held together with the request lock.
    std::mutex m_messageLock;
    // Guards the request list.
    std::mutex m_requestLock;
    std::atomic<bool> m_stop;
    std::atomic<bool> m_finished;
    Engine::ListOf<FetchRequest> m_requests;
    unsigned int m_idlePause;
};

} // namespace Game
