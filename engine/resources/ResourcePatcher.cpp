#include "engine/resources/ResourcePatcher.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/CurlGlobal.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/RelativePath.h"
#include "engine/resources/ZipExtractor.h"
#include "netkit/CriticalSection.h"
#include "netkit/Thread.h"
#include "platform/log/Log.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace Game {

namespace {

const char* const kLogTag = "Patcher";

// Name-table UI entries the patcher reads.
constexpr uint32_t kListFileName = 10033;
constexpr uint32_t kRemovedListFileName = 10034;
constexpr uint32_t kHoldFailedText = 10023;
constexpr uint32_t kListNotRemovedText = 10026;
constexpr uint32_t kMasterDataFileName = 10016;
constexpr uint32_t kUnpackFailedText = 10025;
constexpr uint32_t kArchiveNotRemovedText = 10024;

constexpr int kHoldFailedCode = 105;
constexpr int kListNotRemovedCode = 103;
constexpr int kRemovedListFailedCode = 104;
constexpr int kUnpackFailedCode = 101;
constexpr int kArchiveNotRemovedCode = 102;

const char* const kLocalVersionFile = "res_ver.txt";
const char* const kMasterDataVersionFile = "vermdb";
const char* const kResourceFolder = "res";

// The version file's decimal number; 0 when it is missing or unreadable.
int ReadVersionFile(const char* name) {
    const Engine::DataPath path(name);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rt");
    if (file == nullptr) {
        return 0;
    }
    int version = 0;
    if (std::fscanf(file, "%d", &version) != 1) {
        version = 0;
    }
    std::fclose(file);
    return version;
}

bool WriteVersionFile(const char* name, int version) {
    const Engine::DataPath path(name);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "wt");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fprintf(file, "%d", version) > 0;
    return std::fclose(file) == 0 && written;
}

bool IsZipName(const std::string& name) {
    return Engine::GetFileExtension(name, true) == "zip";
}

// True when the file is gone afterwards (also when it was never there).
bool RemoveIfExists(const char* path) {
    return !Engine::IsFileExist(path) || std::remove(path) == 0;
}

std::string GetUIName(uint32_t id) {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
}

} // namespace

struct ResourcePatcher::CurlCallbacks {
    struct WriteContext {
        const char* localPath;
        std::FILE* file;
        ResourcePatcher* patcher;
    };

    struct ProgressContext {
        ResourcePatcher* patcher;
        bool quiet;
    };

    static size_t OnWrite(char* data, size_t size, size_t count, void* context) {
        WriteContext* write = static_cast<WriteContext*>(context);
        if (write == nullptr) {
            return static_cast<size_t>(-1);
        }
        if (write->file == nullptr) {
            // Entries in subfolders arrive before their folders exist.
            Engine::MakeDirectories(Engine::GetDirectoryPath(write->localPath));
            write->file = std::fopen(write->localPath, "wb");
            if (write->file == nullptr) {
                return static_cast<size_t>(-1);
            }
        }
        return std::fwrite(data, 1, size * count, write->file);
    }

    // Every transfer passes here, quiet ones too, so that Reset aborts any of them.
    static int OnProgress(void* context, curl_off_t downloadTotal, curl_off_t downloadNow,
                          curl_off_t uploadTotal, curl_off_t uploadNow) {
        ProgressContext* progress = static_cast<ProgressContext*>(context);
        if (progress == nullptr || progress->patcher == nullptr || progress->patcher->IsStopped()) {
            return 1;
        }
        if (!progress->quiet) {
            ResourcePatcher* patcher = progress->patcher;
            Message message;
            message.kind = kDownloadProgress;
            message.name = patcher->m_currentTarget != nullptr ? patcher->m_currentTarget : "";
            message.downloadTotal = static_cast<double>(downloadTotal);
            message.downloadNow = static_cast<double>(downloadNow);
            message.uploadTotal = static_cast<double>(uploadTotal);
            message.uploadNow = static_cast<double>(uploadNow);
            patcher->PostMessage(message);
        }
        return 0;
    }
};

ResourcePatcher::ResourcePatcher()
    : m_listener(nullptr), m_currentTarget(nullptr), m_worker(nullptr), m_lock(nullptr), m_hold(false),
      m_stop(false), m_holdTimedOut(false), m_waitingForStorage(false), m_storagePopupWanted(false) {
    std::memset(m_listFileName, 0, sizeof m_listFileName);
    std::memset(m_removedListFileName, 0, sizeof m_removedListFileName);
    Engine::EnsureCurlGlobalInit();
}

ResourcePatcher::~ResourcePatcher() {
    Reset();
    m_messages.ResetIntern();
    GameManager& manager = GameManager::GetInstance();
    if (manager.GetResourcePatcher() == this) {
        manager.SetResourcePatcher(nullptr);
    }
}

void ResourcePatcher::Start() {
    if (m_worker != nullptr) {
        return;
    }
    const GameDataNameTable& names = GameDataNameTable::GetInstance();
    names.GetNameInto(GameDataNameTable::UI, kListFileName, m_listFileName);
    names.GetNameInto(GameDataNameTable::UI, kRemovedListFileName, m_removedListFileName);
    try {
        m_worker = new Netkit::Thread(&ResourcePatcher::Run, this);
        m_lock = new Netkit::CriticalSection();
        m_worker->Start();
    } catch (const std::exception& error) {
        Platform::Log(Platform::LogLevel::Error, kLogTag, "worker not started: %s", error.what());
        Reset();
        return;
    }
    if (m_listener != nullptr) {
        m_listener->OnPatchStart();
    }
}

bool ResourcePatcher::Resume() {
    m_hold.store(false);
    return !m_holdTimedOut.load();
}

void ResourcePatcher::Reset() {
    if (m_worker != nullptr) {
        m_hold.store(false);
        m_stop.store(true);
        try {
            delete m_worker;
        } catch (const std::exception& error) {
            Platform::Log(Platform::LogLevel::Error, kLogTag, "worker not joined: %s", error.what());
        }
    }
    if (m_lock != nullptr) {
        try {
            delete m_lock;
        } catch (const std::exception& error) {
            Platform::Log(Platform::LogLevel::Error, kLogTag, "lock not destroyed: %s", error.what());
        }
    }
    m_listener = nullptr;
    m_currentTarget = nullptr;
    m_worker = nullptr;
    m_lock = nullptr;
    m_hold.store(false);
    m_stop.store(false);
    m_holdTimedOut.store(false);
    m_waitingForStorage.store(false);
    m_storagePopupWanted.store(false);
}

void ResourcePatcher::PostMessage(const Message& message) {
    if (m_lock != nullptr) {
        m_lock->Lock();
    }
    m_messages.InsertTail(message);
    if (m_lock != nullptr) {
        m_lock->Unlock();
    }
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

void ResourcePatcher::ProcessMessages() {
    if (m_storagePopupWanted.exchange(false)) {
        GameManager::GetInstance().ShowStorageSpacePopup(1);
    }
    Netkit::CriticalSection* lock = m_lock;
    if (lock != nullptr) {
        lock->Lock();
    }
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
            m_messages.ResetIntern();
            if (lock != nullptr) {
                lock->Unlock();
            }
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
    if (lock != nullptr) {
        lock->Unlock();
    }
}

void ResourcePatcher::Run(void* patcher) {
    if (patcher != nullptr) {
        static_cast<ResourcePatcher*>(patcher)->RunWorker();
    }
}

void ResourcePatcher::RunWorker() {
    PostKind(kCheckBegin);
    int localVersion = ReadVersionFile(kLocalVersionFile);
    GameManager::GetInstance().SetResourceVersion(localVersion);
    ServerSettings& settings = ServerSettings::GetInstance();
    std::string patchBase;
    settings.GetPatchPath(patchBase);

    // The hold is set before the listener hears of it, so an early Resume is never lost.
    m_holdTimedOut.store(false);
    m_hold.store(true);
    PostKind(kWaitingForResume);
    if (!HoldUntilResumed()) {
        return;
    }

    int fullVersion = 1;
    int newestVersion = 1;
    int masterDataVersion = 1;
    settings.GetVersionNumbers(&fullVersion, &newestVersion, &masterDataVersion);
    if (localVersion < newestVersion &&
        !UpdateVersions(localVersion, fullVersion, newestVersion, patchBase)) {
        return;
    }
    if (UpdateMasterData(patchBase.c_str(), masterDataVersion)) {
        Message message;
        message.kind = kFinished;
        message.succeeded = true;
        PostMessage(message);
    }
}

bool ResourcePatcher::HoldUntilResumed() {
    m_holdTimedOut.store(false);
    for (int step = 0; step < m_timing.holdSteps; ++step) {
        if (!m_hold.load()) {
            return true;
        }
        m_clock.Sleep(m_timing.holdStep);
        if (IsStopped()) {
            return false;
        }
    }
    if (!m_hold.load()) {
        return true;
    }
    m_holdTimedOut.store(true);
    m_hold.store(false);
    return false;
}

bool ResourcePatcher::UpdateVersions(int localVersion, int fullVersion, int newestVersion,
                                     const std::string& patchBase) {
    PostKind(kUpdateStarted);
    ServerSettings& settings = ServerSettings::GetInstance();
    if (localVersion == 0) {
        for (;;) {
            settings.SetResourceVersion(-1);
            std::string address;
            settings.GetFullPatchPath(address);
            if (ApplyPatches(address)) {
                WriteLocalVersion(fullVersion);
                localVersion = fullVersion;
                break;
            }
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
        }
    }
    while (localVersion < newestVersion) {
        ++localVersion;
        do {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
        } while (!ApplyVersionPatch(patchBase, localVersion));
        WriteLocalVersion(localVersion);
    }
    PostKind(kUpdateFinished);
    return true;
}

bool ResourcePatcher::ApplyVersionPatch(const std::string& patchBase, int version) {
    ServerSettings::GetInstance().SetResourceVersion(version);
    return ApplyPatches(patchBase + "/patch/" + Engine::IntToString(version, 0));
}

void ResourcePatcher::WriteLocalVersion(int version) {
    if (WriteVersionFile(kLocalVersionFile, version)) {
        GameManager::GetInstance().SetResourceVersion(version);
    }
}

void ResourcePatcher::CountFailure(int& counter, bool& report) {
    report = counter > 49;
    counter = counter > 49 ? 0 : counter + 1;
}

int ResourcePatcher::RefuseEntry(const std::string& entry, bool report) {
    const int result = CURLE_WRITE_ERROR;
    if (report) {
        Platform::Log(Platform::LogLevel::Warning, kLogTag, "refused package entry %s", entry.c_str());
        PostFailure(result, curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    return result;
}

bool ResourcePatcher::ApplyPatches(const std::string& packageAddress) {
    ServerSettings& settings = ServerSettings::GetInstance();
    int counter = 0;
    bool report = false;

    const std::string listUrl = packageAddress + "/" + m_listFileName;
    const Engine::DataPath listPath(m_listFileName);
    while (Download(listUrl.c_str(), listPath.c_str(), true, report) != 0) {
        m_clock.Sleep(m_timing.retryPause);
        if (IsStopped()) {
            return false;
        }
        CountFailure(counter, report);
    }

    const Engine::ArrayOf<std::string> entries = ReadLines(listPath.c_str());
    const int total = static_cast<int>(entries.count);
    Message progress;
    progress.kind = kFileProgress;
    progress.total = total;
    PostMessage(progress);
    if (total == 0 || !IsZipName(entries[0])) {
        return false;
    }

    for (int i = 0; i < total;) {
        if (m_hold.load() && !HoldUntilResumed()) {
            PostFailure(kHoldFailedCode, GetUIName(kHoldFailedText));
            return false;
        }
        const std::string& entry = entries[static_cast<unsigned int>(i)];
        const std::string address = packageAddress + "/" + entry;
        const Engine::DataPath target(entry);

        progress.name = entry;
        progress.current = i + 1;
        PostMessage(progress);

        if (settings.IsFileDownloaded(address)) {
            ++i;
            continue;
        }

        int freeSpace = QueryFreeSpace();
        while (freeSpace < kMinimumFreeSpace) {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
            WaitForStorageSpace();
            freeSpace = QueryFreeSpace();
        }

        const bool contained = Engine::IsContainedRelativePath(entry) && !target.IsEmpty();
        const int result =
            contained ? Download(address.c_str(), target.c_str(), false, report) : RefuseEntry(entry, report);
        if (result != 0) {
            m_clock.Sleep(m_timing.retryPause);
            if (IsStopped()) {
                return false;
            }
            CountFailure(counter, report);
            continue;
        }

        if (!IsZipName(entry)) {
            ++i;
            continue;
        }

        m_clock.Sleep(m_timing.stepPause);
        if (IsStopped()) {
            return false;
        }
        std::FILE* archive = std::fopen(target.c_str(), "rt");
        if (archive == nullptr) {
            return false;
        }
        const unsigned int size = Engine::GetFileSize(archive);
        std::fclose(archive);
        // Unpacking wants ten times the archive's size free.
        while (static_cast<long long>(size / 100) > freeSpace) {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
            WaitForStorageSpace();
            freeSpace = QueryFreeSpace();
        }

        Engine::ZipExtractor extractor(target.c_str());
        const int unpacked = extractor.Extract();
        if (unpacked != 0) {
            Platform::Log(Platform::LogLevel::Warning, kLogTag, "unpacking %s failed (%d)", entry.c_str(),
                          unpacked);
            continue;
        }

        m_clock.Sleep(m_timing.stepPause);
        if (IsStopped()) {
            return false;
        }
        if (RemoveIfExists(target.c_str())) {
            settings.MarkFileDownloaded(address);
        }
        ++i;
    }

    progress.name.clear();
    progress.current = -1;
    PostMessage(progress);

    if (!RemoveIfExists(listPath.c_str())) {
        PostFailure(kListNotRemovedCode, GetUIName(kListNotRemovedText));
        return false;
    }
    if (!ApplyRemovedFileList()) {
        PostFailure(kRemovedListFailedCode, "Can't apply removed file list.");
        return false;
    }
    return true;
}

bool ResourcePatcher::ApplyRemovedFileList() {
    const Engine::DataPath listPath(m_removedListFileName);
    const Engine::ArrayOf<std::string> lines = ReadLines(listPath.c_str());
    // The whole list is checked first: a line leaving the data directory refuses all of it.
    for (unsigned int i = 0; i < lines.count; ++i) {
        if (!Engine::IsContainedRelativePath(lines[i]) || Engine::DataPath(lines[i]).IsEmpty()) {
            return false;
        }
    }
    for (unsigned int i = 0; i < lines.count; ++i) {
        if (!RemoveIfExists(Engine::DataPath(lines[i]).c_str())) {
            return false;
        }
    }
    return RemoveIfExists(listPath.c_str());
}

Engine::ArrayOf<std::string> ResourcePatcher::ReadLines(const char* path) {
    Engine::ArrayOf<std::string> lines;
    std::FILE* file = path != nullptr && path[0] != '\0' ? std::fopen(path, "rt") : nullptr;
    if (file == nullptr) {
        return lines;
    }
    std::string line;
    bool first = true;
    bool skippingWhitespace = false;
    auto finishLine = [&] {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
        }
        first = false;
        // A zero byte ends the text of a line.
        line.resize(std::strlen(line.c_str()));
        if (!line.empty()) {
            lines.PushBack(line);
        }
        line.clear();
    };
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (skippingWhitespace) {
            if (std::isspace(c)) {
                continue;
            }
            skippingWhitespace = false;
        }
        if (c == '\r' || c == '\n') {
            finishLine();
            skippingWhitespace = true;
            continue;
        }
        // The rest of an over-long line is dropped.
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!line.empty() || first) {
        finishLine();
    }
    std::fclose(file);
    return lines;
}

int ResourcePatcher::QueryFreeSpace() {
    GameManager& manager = GameManager::GetInstance();
    manager.RequestFreeDiskSpace();
    for (int step = 1;; ++step) {
        m_clock.Sleep(m_timing.freeSpacePoll);
        if (IsStopped()) {
            return -1;
        }
        const int value = manager.GetFreeDiskSpace();
        if (value >= 0) {
            return value;
        }
        if (step < 100) {
            manager.RequestFreeDiskSpace();
        }
    }
}

void ResourcePatcher::WaitForStorageSpace() {
    // The wait is marked before the popup is asked for, so its closing cannot come too early.
    m_waitingForStorage.store(true);
    m_storagePopupWanted.store(true);
    while (m_waitingForStorage.load() && !IsStopped()) {
        m_clock.Sleep(m_timing.storagePoll);
    }
}

int ResourcePatcher::Download(const char* url, const char* localPath, bool quiet, bool report) {
    int result = CURLE_OK;
    for (int transfer = 0; transfer < 3; ++transfer) {
        result = DownloadWithCurl(url, localPath, quiet);
        if (result != CURLE_PARTIAL_FILE) {
            break;
        }
    }
    if (result != CURLE_OK && report) {
        PostFailure(result, curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    return result;
}

int ResourcePatcher::DownloadWithCurl(const char* url, const char* localPath, bool quiet) {
    if (url == nullptr || localPath == nullptr || localPath[0] == '\0') {
        return CURLE_URL_MALFORMAT;
    }
    m_currentTarget = localPath;
    CurlCallbacks::WriteContext write = {localPath, nullptr, this};
    CurlCallbacks::ProgressContext progress = {this, quiet};
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        m_currentTarget = nullptr;
        return CURLE_FAILED_INIT;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &write);
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 10L);
    // An error page is a failed transfer, never a file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot be used for time-outs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::OnProgress);
    int result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (write.file != nullptr && std::fclose(write.file) != 0 && result == CURLE_OK) {
        result = CURLE_WRITE_ERROR;
    }
    m_currentTarget = nullptr;
    return result;
}

bool ResourcePatcher::UpdateMasterData(const char* patchBase, int version) {
    GPMDBManager& masterData = GPMDBManager::GetInstance();
    const GameDataNameTable& names = GameDataNameTable::GetInstance();
    char fileName[256];
    if (ReadVersionFile(kMasterDataVersionFile) == version) {
        names.GetNameInto(GameDataNameTable::UI, kMasterDataFileName, fileName);
        // Load only adds to the tables: every reload starts from empty ones, whatever loaded before.
        masterData.Clear();
        if (masterData.Load(fileName)) {
            return true;
        }
        masterData.Clear();
    }
    m_clock.Sleep(m_timing.stepPause);
    if (IsStopped()) {
        return false;
    }

    const std::string versionText = Engine::IntToString(version, 0);
    const std::string address =
        std::string(patchBase != nullptr ? patchBase : "") + "/mdb/" + versionText + ".zip";
    const std::string archiveName = "/" + versionText + ".zip";
    const std::string folder = Engine::DataPath(kResourceFolder).c_str();
    const std::string archivePath = folder + archiveName;
    Engine::MakeDirectories(folder);

    int counter = 0;
    bool report = false;
    while (Download(address.c_str(), archivePath.c_str(), true, report) != 0) {
        m_clock.Sleep(m_timing.masterDataRetryPause);
        if (IsStopped()) {
            return false;
        }
        CountFailure(counter, report);
    }

    Engine::ZipExtractor extractor(archivePath.c_str());
    const int unpacked = extractor.Extract();
    if (unpacked != 0) {
        PostFailure(kUnpackFailedCode, GetUIName(kUnpackFailedText) + archiveName + " Error code is " +
                                           Engine::IntToString(unpacked, 0) + ".");
        return false;
    }
    if (!RemoveIfExists(archivePath.c_str())) {
        PostFailure(kArchiveNotRemovedCode, GetUIName(kArchiveNotRemovedText) + archiveName);
        return false;
    }
    if (!WriteVersionFile(kMasterDataVersionFile, version)) {
        return false;
    }
    names.GetNameInto(GameDataNameTable::UI, kMasterDataFileName, fileName);
    masterData.Clear();
    return masterData.Load(fileName);
}

} // namespace Game
