#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/Clock.h"
#include "engine/core/ListOf.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace Game {

class PatcherEnvironment;

// Brings the resource folder and the master data up to the versions the game server announces, on a
// worker thread of its own: a full package when nothing is installed, then every patch version, then the
// master data. Everything the game must see travels as a Message through a locked list that
// ProcessMessages delivers to the listener on the main thread. A patcher that is never started serves
// as a plain downloader (Download). What it needs of the game it asks the registered PatcherEnvironment.
//
// The work is spread over files by concern: ResourcePatcher.cpp (this object and its message list),
// ResourcePatcherWorker.cpp (the worker's run, versions and packages), ResourcePatcherLists.cpp (list
// files), ResourcePatcherStorage.cpp (the free-space wait), ResourcePatcherDownload.cpp (transfers) and
// ResourcePatcherMasterData.cpp (the master-data step).
class ResourcePatcher {
public:
    enum MessageKind : uint32_t {
        kFileProgress = 0,
        kDownloadProgress = 1,
        kFinished = 2,
        kFailed = 3,
        kCheckBegin = 4,
        kUpdateStarted = 5,
        kUpdateFinished = 6,
        kWaitingForResume = 7,
        kEnded = 8,
    };

    struct Message {
        uint32_t kind = 0;
        std::string name;
        double downloadTotal = 0.0;
        double downloadNow = 0.0;
        double uploadTotal = 0.0;
        double uploadNow = 0.0;
        bool succeeded = false;
        int32_t code = 0;
        std::string text;
        int32_t current = 0;
        int32_t total = 0;
    };

    // The listener. The final operations (OnPatchFinished, OnPatchFailed, OnPatchEnded) may destroy the
    // patcher; the others run with the message lock held and must not.
    class Callback {
    public:
        virtual ~Callback() = default;
        // A package list was read (empty name, 0, entries), an entry begins (entry, its 1-based
        // position, entries), the package is done (empty name, -1, entries).
        virtual void OnPatchFileProgress(const char* name, int current, int total) = 0;
        virtual void OnPatchDownloadProgress(const char* name, double downloadTotal, double downloadNow,
                                             double uploadTotal, double uploadNow) = 0;
        virtual void OnPatchFinished(bool succeeded) = 0;
        virtual void OnPatchFailed(int code, const char* message) = 0;
        virtual void OnPatchCheckBegin() = 0;
        virtual void OnPatchUpdateStarted() = 0;
        virtual void OnPatchUpdateFinished() = 0;
        // The worker holds before the version check until Resume.
        virtual void OnPatchWaitingForResume() = 0;
        // Called from Start on the caller's thread.
        virtual void OnPatchStart() = 0;
        virtual void OnPatchEnded() = 0;
    };

    // The worker's pauses in milliseconds and the length of a hold; tests shorten them.
    struct Timing {
        unsigned int holdStep = 100;
        int holdSteps = 5000;
        unsigned int stepPause = 100;
        unsigned int retryPause = 200;
        unsigned int masterDataRetryPause = 1000;
        unsigned int freeSpacePoll = 100;
        unsigned int storagePoll = 200;
    };

    // Units of 1,000 bytes the worker wants free before it downloads an entry.
    static constexpr int kMinimumFreeSpace = 102400;
    // The most one download may bring: a list file, and anything else (archives, master data). A content
    // server that sends more fails the transfer instead of filling the disk.
    static constexpr long long kMaxListBytes = 1LL << 20;
    static constexpr long long kMaxDownloadBytes = 1LL << 30;
    // Seconds one transfer may take in all.
    static constexpr long kTotalTimeoutSeconds = 3600;
    // Longest line of a list file; longer lines are cut.
    static constexpr std::size_t kMaxLineLength = 4095;

    ResourcePatcher();
    ~ResourcePatcher();
    ResourcePatcher(const ResourcePatcher&) = delete;
    ResourcePatcher& operator=(const ResourcePatcher&) = delete;

    void SetCallback(Callback* listener) { m_listener = listener; }
    void SetTiming(const Timing& timing) { m_timing = timing; }
    const Timing& GetTiming() const { return m_timing; }

    // Main thread, once: starts the worker, then tells the listener (OnPatchStart).
    void Start();
    // The worker waits at its next hold point until Resume.
    void Pause() { m_hold.store(true); }
    // Lets the worker go on; false when the last hold had already timed out.
    bool Resume();
    bool IsHolding() const { return m_hold.load(); }
    // Ends the worker's wait for storage space (the storage popup was closed).
    void ReleaseStorageWait() { m_waitingForStorage.store(false); }
    bool IsWaitingForStorage() const { return m_waitingForStorage.load(); }

    // Main thread, once per frame: delivers and empties the message list.
    void ProcessMessages();
    // Stops and joins the worker (an ongoing transfer is aborted), then back to the constructed state.
    void Reset();

    // One download with up to three transfers while the server cuts the file short; with report set a
    // failure is posted (kind 3). The result is a libcurl code, 0 on success.
    int Download(const char* url, const char* localPath, bool quiet, bool report,
                 long long maxBytes = kMaxDownloadBytes);
    void PostMessage(const Message& message);

    // Makes the master data of the version current and loaded; the last step of a run.
    bool UpdateMasterData(const char* patchBase, int version);

    // After a failed download, or an archive that did not unpack: the report flag is set for the next
    // attempt once 50 failures in a row have been counted, and counting starts again.
    static void CountFailure(int& counter, bool& report);
    // The non-empty lines of a text file (a leading byte-order mark dropped); empty when it does not open.
    static Engine::ArrayOf<std::string> ReadLines(const char* path);

private:
    // Turns a transfer's progress into messages; aborts it once stop is set.
    struct DownloadProgress;

    // What applying one package came to: applied, to be tried again, or a failure that ends the run (its
    // report posted).
    enum class PackageResult { kApplied, kRetry, kEndRun };

    // The registered environment, or a neutral one that installs nothing and loads nothing while none
    // is registered.
    static PatcherEnvironment& GetEnvironment();
    // The worker's body.
    void Run();
    // The worker's hold: waits while hold is set; false when stopped or timed out.
    bool WaitForResume();
    bool UpdateVersions(int localVersion, int fullVersion, int newestVersion, const std::string& patchBase);
    PackageResult ApplyVersionPatch(const std::string& patchBase, int version);
    PackageResult ApplyPatches(const std::string& packageAddress);
    bool ApplyRemovedFileList();
    void WriteLocalVersion(int version);
    int QueryFreeSpace();
    void WaitForStorageSpace();
    int DownloadWithCurl(const char* url, const char* localPath, bool quiet, long long maxBytes);
    // An entry that would leave the data directory, or that names one of the program's own state files,
    // fails as a download that cannot be written.
    int RefuseEntry(const std::string& entry, bool report);
    // Whether a path relative to the data directory names a file that only the program writes or ships:
    // its versions, the package list, the name tables, every hidden name at the top (the shell's markers,
    // the temporaries of transfers), and what the environment keeps there (settings, login, download
    // record, patch state, server keys, the shell's and its SDKs' files). Content may never write or remove
    // one. Logs an error naming the entry when it does.
    bool RefuseStateFile(const std::string& relativePath) const;
    // The same for an output path below the data directory (an archive entry).
    bool RefuseStateFileAt(const std::string& path) const;
    bool IsStopped() const { return m_stop.load(); }
    void PostKind(uint32_t kind);
    void PostFailure(int code, const std::string& text);
    // Code 101: an archive that does not unpack, named as `archive`, with the unpacking result.
    void PostUnpackFailure(const std::string& archive, int result);

    Engine::Clock m_clock;
    Callback* m_listener;
    // Local path of the transfer in progress (worker only); named by download-progress messages.
    const char* m_currentTarget;
    Engine::ListOf<Message> m_messages;
    std::thread m_worker;
    // Guards the message list only. Recursive: a listener called from ProcessMessages may post.
    std::recursive_mutex m_lock;
    std::atomic<bool> m_hold;
    std::atomic<bool> m_stop;
    std::atomic<bool> m_holdTimedOut;
    std::atomic<bool> m_waitingForStorage;
    // The worker asks; ProcessMessages opens the storage popup on the main thread.
    std::atomic<bool> m_storagePopupWanted;
    char m_listFileName[32];
    char m_removedListFileName[36];
    Timing m_timing;
};

} // namespace Game
