// The worker's run: the version check, the full package and every patch version in turn.
#include "engine/resources/ResourcePatcher.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/RelativePath.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "engine/resources/ZipExtractor.h"
#include "platform/log/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>

namespace Game {

using PatcherFiles::GetUIName;
using PatcherFiles::IsZipName;
using PatcherFiles::kLocalVersionFile;
using PatcherFiles::RemoveIfExists;

namespace {

// Name-table UI texts of the failure reports.
constexpr uint32_t kHoldFailedText = 10023;
constexpr uint32_t kListNotRemovedText = 10026;

constexpr int kHoldFailedCode = 105;
constexpr int kListNotRemovedCode = 103;
constexpr int kRemovedListFailedCode = 104;

} // namespace

void ResourcePatcher::Run() {
    PostKind(kCheckBegin);
    PatcherEnvironment* environment = PatcherEnvironment::GetRegistered();
    if (environment == nullptr) {
        // Nothing tells the patcher where the content server is or takes the versions it installs.
        Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag,
                      "no patcher environment registered; run ended");
        return;
    }
    int localVersion = PatcherFiles::ReadVersionFile(kLocalVersionFile);
    environment->SetResourceVersion(localVersion);
    std::string patchBase;
    environment->GetPatchPath(patchBase);

    // The hold is set before the listener hears of it, so an early Resume is never lost.
    m_holdTimedOut.store(false);
    m_hold.store(true);
    PostKind(kWaitingForResume);
    if (!WaitForResume()) {
        return;
    }

    int fullVersion = 1;
    int newestVersion = 1;
    int masterDataVersion = 1;
    environment->GetVersionNumbers(&fullVersion, &newestVersion, &masterDataVersion);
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

bool ResourcePatcher::WaitForResume() {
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
    if (localVersion == 0) {
        for (;;) {
            PatcherEnvironment& environment = GetEnvironment();
            environment.SetDownloadVersion(-1);
            std::string address;
            environment.GetFullPatchPath(address);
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
    GetEnvironment().SetDownloadVersion(version);
    return ApplyPatches(patchBase + "/patch/" + Engine::IntToString(version, 0));
}

void ResourcePatcher::WriteLocalVersion(int version) {
    if (PatcherFiles::WriteVersionFile(kLocalVersionFile, version)) {
        GetEnvironment().SetResourceVersion(version);
    }
}

void ResourcePatcher::CountFailure(int& counter, bool& report) {
    report = counter > 49;
    counter = counter > 49 ? 0 : counter + 1;
}

int ResourcePatcher::RefuseEntry(const std::string& entry, bool report) {
    const int result = CURLE_WRITE_ERROR;
    if (report) {
        Platform::Log(Platform::LogLevel::Warning, PatcherFiles::kLogTag, "refused package entry %s",
                      entry.c_str());
        PostFailure(result, curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    return result;
}

bool ResourcePatcher::ApplyPatches(const std::string& packageAddress) {
    int counter = 0;
    bool report = false;

    const std::string listUrl = packageAddress + "/" + m_listFileName;
    const Engine::DataPath listPath(m_listFileName);
    while (Download(listUrl.c_str(), listPath.c_str(), true, report, kMaxListBytes) != 0) {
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
        if (m_hold.load() && !WaitForResume()) {
            PostFailure(kHoldFailedCode, GetUIName(kHoldFailedText));
            return false;
        }
        const std::string& entry = entries[static_cast<unsigned int>(i)];
        const std::string address = packageAddress + "/" + entry;
        const Engine::DataPath target(entry);

        progress.name = entry;
        progress.current = i + 1;
        PostMessage(progress);

        if (GetEnvironment().IsFileDownloaded(address)) {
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

        const bool contained =
            Engine::IsContainedRelativePath(entry) && !target.IsEmpty() && !RefuseStateFile(entry);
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
        // Unpacking wants ten times the archive's size free, and at least what the entries unpack to: a
        // small archive of highly compressed entries must not fill the disk.
        Engine::ZipExtractor extractor(target.c_str());
        extractor.SetRefusalTest([this](const std::string& path) { return RefuseStateFileAt(path); });
        unsigned long long unpacked = 0;
        extractor.GetUnpackedSize(unpacked);
        const unsigned long long needed =
            std::max<unsigned long long>(size / 100, unpacked / 1000 + (unpacked % 1000 != 0 ? 1 : 0));
        while (freeSpace < 0 || needed > static_cast<unsigned long long>(freeSpace)) {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
            WaitForStorageSpace();
            freeSpace = QueryFreeSpace();
        }

        const int extracted = extractor.Extract();
        if (extracted != 0) {
            Platform::Log(Platform::LogLevel::Warning, PatcherFiles::kLogTag, "unpacking %s failed (%d)",
                          entry.c_str(), extracted);
            continue;
        }

        m_clock.Sleep(m_timing.stepPause);
        if (IsStopped()) {
            return false;
        }
        if (RemoveIfExists(target.c_str())) {
            GetEnvironment().MarkFileDownloaded(address);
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

} // namespace Game
