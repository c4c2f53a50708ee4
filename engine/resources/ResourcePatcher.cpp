/*
 * Starts and stops the patch worker thread and hands its messages to the listener. Start fills the
 * two list-name buffers before the thread exists, then launches Run. Messages are added under
 * m_lock and ProcessMessages delivers them in order, ending its pass at the first final one.
 * Control goes the other way through atomic flags, which need no lock. Reset joins the worker
 * before it clears those flags, and the destructor relies on that. Because Reset also drops the
 * listener, SetCallback has to be called again before another Start.
 */
#include "engine/resources/ResourcePatcher.h"

#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/HttpDownload.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "platform/foundation/ThreadSignalStack.h"
#include "platform/log/Log.h"

#include <cstring>
#include <limits>
#include <system_error>

namespace Game {

namespace {

// Name-table UI entries: the package list, the removed-file list and the text of an archive that does
// not unpack.
constexpr uint32_t kListFileName = 10033;
constexpr uint32_t kRemovedListFileName = 10034;
constexpr uint32_t kUnpackFailedText = 10025;

constexpr int kUnpackFailedCode = 101;

// Stands in while no game has registered: the settings are empty, nothing counts as downloaded, space
// counts as enough (nobody could free any), and the master data never loads, so a run cannot finish.
class NeutralEnvironment final : public PatcherEnvironment {
public:
    void SetResourceVersion(int) override {}
    void RequestFreeDiskSpace() override {}
    int GetFreeDiskSpace() const override { return std::numeric_limits<int>::max(); }
    void ShowStorageSpacePopup(int) override { Missing("show the storage popup"); }
    void SetResourcePatcher(ResourcePatcher*) override {}
    ResourcePatcher* GetResourcePatcher() const override { return nullptr; }
    void GetPatchPath(std::string& out) const override { out.clear(); }
    void GetFullPatchPath(std::string& out) const override { out.clear(); }
    // Leaves the three outputs untouched, so the caller's own starting values stand.
    void GetVersionNumbers(int*, int*, int*) const override {}
    void SetDownloadVersion(int) override {}
    bool IsFileDownloaded(const std::string&) const override { return false; }
    void MarkFileDownloaded(const std::string&) override {}
    bool IsProgramStateFile(const std::string&) const override { return false; }
    bool LoadMasterData(const char*) override {
        Missing("load the master data");
        return false;
    }
    void ClearMasterData() override {}

private:
    static void Missing(const char* what) {
        Platform::Log(Platform::LogLevel::Warning, PatcherFiles::kLogTag, "no patcher environment to %s",
                      what);
    }
};

} // namespace

PatcherEnvironment& ResourcePatcher::GetEnvironment() {
    static NeutralEnvironment neutral;
    PatcherEnvironment* registered = PatcherEnvironment::GetRegistered();
    return registered != nullptr ? *registered : neutral;
}

ResourcePatcher::ResourcePatcher()
    : m_listener(nullptr), m_currentTarget(nullptr), m_hold(false), m_stop(false), m_holdTimedOut(false),
      m_waitingForStorage(false), m_storagePopupWanted(false) {
    std::memset(m_listFileName, 0, sizeof m_listFileName);
    std::memset(m_removedListFileName, 0, sizeof m_removedListFileName);
    // Done here so that it comes before this patcher's own thread and also covers a patcher that
    // is never started and only downloads.
    Engine::HttpDownload::EnsureGlobalInit();
}

ResourcePatcher::~ResourcePatcher() {
    // The worker must be joined first: destroying a joinable std::thread terminates the program.
    // Reset leaves the message list alone, so it is emptied separately, and the environment's
    // pointer is cleared only if it still names this patcher, not a newer one.
    Reset();
    m_messages.ResetIntern();
    PatcherEnvironment& environment = GetEnvironment();
    if (environment.GetResourcePatcher() == this) {
        environment.SetResourcePatcher(nullptr);
    }
}

void ResourcePatcher::Start() {
    // A worker that has finished stays joinable until it is joined, so a second run needs Reset
    // first; until then Start does nothing.
    if (m_worker.joinable()) {
        return;
    }
    // A name cut to its buffer would name another file: one too long is not used, and no list is fetched.
    const auto takeName = [](uint32_t id, char* out, std::size_t size) {
        const GameDataNameTable& names = GameDataNameTable::GetInstance();
        names.GetNameInto(GameDataNameTable::UI, id, out, size);
        const std::string whole = names.GetName(GameDataNameTable::UI, id);
        // The terminating NUL needs one place: the 32-byte buffer takes 31 characters, and a name
        // of 32 is refused.
        if (whole.size() >= size) {
            Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag,
                          "refused the name \"%s\": longer than %zu characters", whole.c_str(), size - 1);
            out[0] = '\0';
        }
    };
    takeName(kListFileName, m_listFileName, sizeof m_listFileName);
    takeName(kRemovedListFileName, m_removedListFileName, sizeof m_removedListFileName);
    try {
        m_worker = std::thread([this] {
            const Platform::ThreadSignalStack signalStack;
            Run();
        });
    } catch (const std::system_error& error) {
        Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag, "worker not started: %s",
                      error.what());
        // The thread never came into being, so there is nothing to join. Reset drops the listener
        // and OnPatchStart is not called.
        Reset();
        return;
    }
    // The worker may already be posting by now, but its messages wait for ProcessMessages. With
    // both calls on the main thread, the listener hears OnPatchStart first.
    if (m_listener != nullptr) {
        m_listener->OnPatchStart();
    }
}

bool ResourcePatcher::Resume() {
    m_hold.store(false);
    return !m_holdTimedOut.load();
}

void ResourcePatcher::Reset() {
    if (m_worker.joinable()) {
        m_hold.store(false);
        m_stop.store(true);
        // A transfer with progress aborts at its next progress call; a quiet one runs to its end.
        m_worker.join();
    }
    m_listener = nullptr;
    m_currentTarget = nullptr;
    m_hold.store(false);
    m_stop.store(false);
    m_holdTimedOut.store(false);
    m_waitingForStorage.store(false);
    m_storagePopupWanted.store(false);
}

void ResourcePatcher::PostMessage(const Message& message) {
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_messages.InsertTail(message);
}

void ResourcePatcher::PostKind(uint32_t kind) {
    Message message;
    message.kind = kind;
    PostMessage(message);
}

void ResourcePatcher::PostFailure(int code, const std::string& text) {
    Message message;
    message.kind = kFailed;
    message.code = code;
    message.text = text;
    PostMessage(message);
}

void ResourcePatcher::PostUnpackFailure(const std::string& archive, int result) {
    PostFailure(kUnpackFailedCode, PatcherFiles::GetUIName(kUnpackFailedText) + archive + " Error code is " +
                                       Engine::IntToString(result, 0) + ".");
}

void ResourcePatcher::ProcessMessages() {
    // Reading and clearing in one step loses no request that arrives in between and opens one
    // popup per request seen. It happens before the lock is taken, so the popup call does not
    // block a posting worker.
    if (m_storagePopupWanted.exchange(false)) {
        GetEnvironment().ShowStorageSpacePopup(1);
    }
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    // Index 0 marks the end of the list. Next is read after the callback, so a message the
    // listener posts at the tail is delivered in the same pass.
    for (int index = m_messages.head; index != 0; index = m_messages.Next(index)) {
        const Message& message = m_messages.Item(index);
        switch (message.kind) {
        case kFileProgress:
            if (m_listener != nullptr) {
                m_listener->OnPatchFileProgress(message.name.c_str(), message.current, message.total);
            }
            break;
        case kDownloadProgress:
            if (m_listener != nullptr) {
                m_listener->OnPatchDownloadProgress(message.name.c_str(), message.downloadTotal,
                                                    message.downloadNow, message.uploadTotal,
                                                    message.uploadNow);
            }
            break;
        case kCheckBegin:
            if (m_listener != nullptr) {
                m_listener->OnPatchCheckBegin();
            }
            break;
        case kUpdateStarted:
            if (m_listener != nullptr) {
                m_listener->OnPatchUpdateStarted();
            }
            break;
        case kUpdateFinished:
            if (m_listener != nullptr) {
                m_listener->OnPatchUpdateFinished();
            }
            break;
        case kWaitingForResume:
            if (m_listener != nullptr) {
                m_listener->OnPatchWaitingForResume();
            }
            break;
        case kFinished:
        case kFailed:
        case kEnded: {
            // A final message: the listener may destroy the patcher, so everything it needs is copied
            // and the patcher is left consistent and unlocked before the call.
            const uint32_t kind = message.kind;
            const bool succeeded = message.succeeded;
            const int code = message.code;
            const std::string text = message.text;
            Callback* listener = m_listener;
            // Messages behind the final one are dropped: of progress, failed, progress, the last
            // is never delivered. The reference into the list is not used after this point.
            m_messages.ResetIntern();
            // Unlocking by hand leaves the guard without ownership, so its destructor does not
            // touch m_lock, which may be gone with the patcher by then. For the same reason no
            // member is used after the listener call.
            lock.unlock();
            if (listener != nullptr) {
                if (kind == kFinished) {
                    listener->OnPatchFinished(succeeded);
                } else if (kind == kFailed) {
                    listener->OnPatchFailed(code, text.c_str());
                } else {
                    listener->OnPatchEnded();
                }
            }
            return;
        }
        default:
            break;
        }
    }
    m_messages.ResetIntern();
}

} // namespace Game
