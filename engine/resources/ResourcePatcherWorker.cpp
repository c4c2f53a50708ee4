// The worker's run: the version check, the full package and every patch version in turn.
#include "engine/resources/ResourcePatcher.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/PartFile.h"
#include "engine/resources/PatcherEnvironment.h"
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

// Runs the steps in order: sweep, local version, hold, packages, master data. Each step that fails
// or is stopped returns at once, so kFinished is sent only after all of them succeeded.
void ResourcePatcher::Run() {
    PostKind(kCheckBegin);
    PatcherEnvironment* environment = PatcherEnvironment::GetRegistered();
    if (environment == nullptr) {
        // Nothing tells the patcher where the content server is or takes the versions it installs.
        Platform::Log(Platform::LogLevel::Error, PatcherFiles::kLogTag,
                      "no patcher environment registered; run ended");
        return;
    }
    // Transfers and extractions cut off by a kill leave their temporaries (an archive's up to the largest
    // download); those of processes that are gone go before this run makes its own.
    const int swept = Engine::PartFile::SweepStale(Engine::GetDataDirectory());
    if (swept > 0) {
        Platform::Log(Platform::LogLevel::Info, PatcherFiles::kLogTag, "removed %d stale temporary files",
                      swept);
    }
    int localVersion = PatcherFiles::ReadVersionFile(kLocalVersionFile);
    // The environment learns the installed version before the hold, so it is known while the run
    // waits. A missing version file gives 0.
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

    // These values stand for whatever the environment leaves unset.
    int fullVersion = 1;
    int newestVersion = 1;
    int masterDataVersion = 1;
    environment->GetVersionNumbers(&fullVersion, &newestVersion, &masterDataVersion);
    // A local version equal to or above the newest skips the packages, but the master data is
    // still checked below.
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

// Polls until m_hold is cleared and returns true, or returns false on a stop or after holdSteps
// pauses of holdStep each. Only the timeout sets m_holdTimedOut, which tells the two false results
// apart.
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
    // A resume that came during the last pause still counts.
    if (!m_hold.load()) {
        return true;
    }
    m_holdTimedOut.store(true);
    // The timeout drops the hold too, so a later try does not wait again unless the hold is set
    // anew.
    m_hold.store(false);
    return false;
}

// Brings the files from localVersion up to newestVersion. Version 0, also read from a missing or
// unreadable version file, first takes the full package. With local 0, full 5 and newest 7, the
// full package is applied and 5 recorded, then patches 6 and 7 follow. Patches are applied one at
// a time and none is skipped, because each is recorded before the next begins.
bool ResourcePatcher::UpdateVersions(int localVersion, int fullVersion, int newestVersion,
                                     const std::string& patchBase) {
    PostKind(kUpdateStarted);
    if (localVersion == 0) {
        for (;;) {
            PatcherEnvironment& environment = GetEnvironment();
            // -1 stands for the full package; a patch passes its own version number.
            environment.SetDownloadVersion(-1);
            std::string address;
            environment.GetFullPatchPath(address);
            const PackageResult result = ApplyPatches(address);
            if (result == PackageResult::kApplied) {
                WriteLocalVersion(fullVersion);
                localVersion = fullVersion;
                break;
            }
            if (result == PackageResult::kEndRun) {
                return false;
            }
            // kRetry is also what ApplyPatches returns when stopped, so the stop has to be tested
            // before the package is tried again.
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
        }
    }
    while (localVersion < newestVersion) {
        ++localVersion;
        PackageResult result = PackageResult::kRetry;
        do {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return false;
            }
            result = ApplyVersionPatch(patchBase, localVersion);
            if (result == PackageResult::kEndRun) {
                return false;
            }
        } while (result != PackageResult::kApplied);
        // Recorded after every patch, so a run that is cut off resumes at the first patch not yet
        // applied.
        WriteLocalVersion(localVersion);
    }
    PostKind(kUpdateFinished);
    return true;
}

ResourcePatcher::PackageResult ResourcePatcher::ApplyVersionPatch(const std::string& patchBase, int version) {
    GetEnvironment().SetDownloadVersion(version);
    return ApplyPatches(patchBase + "/patch/" + Engine::IntToString(version, 0));
}

// The environment is told only once the file holds the number. If the write fails, this run still
// goes on by its own counter, while the next one starts from the version in the file.
void ResourcePatcher::WriteLocalVersion(int version) {
    if (PatcherFiles::WriteVersionFile(kLocalVersionFile, version)) {
        GetEnvironment().SetResourceVersion(version);
    }
}

// Thins out the reports of a repeating failure. The first 50 failures raise the counter to 50, the
// 51st sets report and resets the counter, so attempt 52 is the one that reports. If that fails as
// well, report is cleared and the next reporting attempt is number 103. Call it after each
// failure, with a counter and flag kept across attempts.
void ResourcePatcher::CountFailure(int& counter, bool& report) {
    report = counter > 49;
    counter = counter > 49 ? 0 : counter + 1;
}

// Gives a refused entry a curl error code, so the caller pauses, counts and retries it just like a
// failed download.
int ResourcePatcher::RefuseEntry(const std::string& entry, bool report) {
    const int result = CURLE_WRITE_ERROR;
    if (report) {
        Platform::Log(Platform::LogLevel::Warning, PatcherFiles::kLogTag, "refused package entry %s",
                      entry.c_str());
        PostFailure(result, curl_easy_strerror(static_cast<CURLcode>(result)));
    }
    return result;
}

// Fetches the package list, then downloads and unpacks its entries in order, and finally applies
// the removed-file list. kApplied means all of it is done, kEndRun that the run must end, and
// kRetry that the caller should start the package again or, after a stop, leave. A new try reads
// the list afresh but skips archives already marked as downloaded.
ResourcePatcher::PackageResult ResourcePatcher::ApplyPatches(const std::string& packageAddress) {
    // Shared by the list and all entries: failures add up over the whole package, and a success
    // does not reset the count.
    int counter = 0;
    bool report = false;
    // Archives that do not unpack are fetched again, and counted like failed downloads: the one that would
    // be reported ends the run instead of fetching the same archive for ever.
    int unpackCounter = 0;
    bool unpackReport = false;

    // The name table names both lists; a name leaving the data folder can never be fetched or applied.
    const Engine::DataPath listPath(m_listFileName);
    if (listPath.IsEmpty() || Engine::DataPath(m_removedListFileName).IsEmpty()) {
        PostFailure(CURLE_WRITE_ERROR, curl_easy_strerror(CURLE_WRITE_ERROR));
        return PackageResult::kEndRun;
    }
    const std::string listUrl = packageAddress + "/" + m_listFileName;
    while (Download(listUrl.c_str(), listPath.c_str(), true, report, kMaxListBytes) != 0) {
        m_clock.Sleep(m_timing.retryPause);
        if (IsStopped()) {
            return PackageResult::kRetry;
        }
        CountFailure(counter, report);
    }

    const Engine::ArrayOf<std::string> entries = ReadLines(listPath.c_str());
    const int total = static_cast<int>(entries.count);
    Message progress;
    progress.kind = kFileProgress;
    progress.total = total;
    PostMessage(progress);
    // Only the first name is tested: a file that does not begin with a zip name is not taken for a
    // package list.
    if (total == 0 || !IsZipName(entries[0])) {
        // Nothing of it is used: it is fetched anew for the next try.
        RemoveIfExists(listPath.c_str());
        return PackageResult::kRetry;
    }

    // The index moves on only inside the body, so a continue without an increment tries the same
    // entry again.
    for (int i = 0; i < total;) {
        if (m_hold.load() && !WaitForResume()) {
            PostFailure(kHoldFailedCode, GetUIName(kHoldFailedText));
            return PackageResult::kRetry;
        }
        const std::string& entry = entries[static_cast<unsigned int>(i)];
        const std::string address = packageAddress + "/" + entry;
        const Engine::DataPath target(entry);

        progress.name = entry;
        progress.current = i + 1;
        PostMessage(progress);

        // Marked by full address, so the same file name in another version's package is still
        // fetched.
        if (GetEnvironment().IsFileDownloaded(address)) {
            ++i;
            continue;
        }

        int freeSpace = QueryFreeSpace();
        // A stop makes QueryFreeSpace return -1. The value is asked for again after each wait,
        // since the popup's closing alone does not prove that space was freed.
        while (freeSpace < kMinimumFreeSpace) {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return PackageResult::kRetry;
            }
            WaitForStorageSpace();
            freeSpace = QueryFreeSpace();
        }

        // The target's path is empty for an entry leaving the data folder.
        const bool contained = !target.IsEmpty() && !RefuseStateFile(entry);
        const int result =
            contained ? Download(address.c_str(), target.c_str(), false, report) : RefuseEntry(entry, report);
        if (result != 0) {
            m_clock.Sleep(m_timing.retryPause);
            if (IsStopped()) {
                return PackageResult::kRetry;
            }
            CountFailure(counter, report);
            continue;
        }

        // Other files are complete once downloaded. They are not marked, so a new try of the
        // package fetches them again.
        if (!IsZipName(entry)) {
            ++i;
            continue;
        }

        m_clock.Sleep(m_timing.stepPause);
        if (IsStopped()) {
            return PackageResult::kRetry;
        }
        std::FILE* archive = std::fopen(target.c_str(), "rt");
        if (archive == nullptr) {
            return PackageResult::kRetry;
        }
        const unsigned int size = Engine::GetFileSize(archive);
        std::fclose(archive);
        // Unpacking wants ten times the archive's size free, and at least what the entries unpack to: a
        // small archive of highly compressed entries must not fill the disk.
        Engine::ZipExtractor extractor(target.c_str());
        extractor.SetRefusalTest([this](const std::string& path) { return RefuseStateFileAt(path); });
        unsigned long long unpacked = 0;
        extractor.GetUnpackedSize(unpacked);
        // Both figures are in thousands of bytes, the unit free space is compared in. An archive
        // of 5,000,000 bytes gives 50,000; entries of 80,000,001 bytes round up to 80,001, so
        // 80,001 is needed.
        const unsigned long long needed =
            std::max<unsigned long long>(size / 100, unpacked / 1000 + (unpacked % 1000 != 0 ? 1 : 0));
        // The negative case must be tested first: cast to unsigned, -1 would become the largest
        // value and pass as ample space.
        while (freeSpace < 0 || needed > static_cast<unsigned long long>(freeSpace)) {
            m_clock.Sleep(m_timing.stepPause);
            if (IsStopped()) {
                return PackageResult::kRetry;
            }
            WaitForStorageSpace();
            freeSpace = QueryFreeSpace();
        }

        const int extracted = extractor.Extract();
        if (extracted != 0) {
            Platform::Log(Platform::LogLevel::Warning, PatcherFiles::kLogTag, "unpacking %s failed (%d)",
                          entry.c_str(), extracted);
            // Set by the 51st failed unpacking in this package, so the 52nd is posted and ends the
            // run.
            if (unpackReport) {
                PostUnpackFailure(entry, extracted);
                return PackageResult::kEndRun;
            }
            CountFailure(unpackCounter, unpackReport);
            m_clock.Sleep(m_timing.retryPause);
            if (IsStopped()) {
                return PackageResult::kRetry;
            }
            // The entry was not marked, so the next pass downloads the archive again before
            // unpacking it.
            continue;
        }

        m_clock.Sleep(m_timing.stepPause);
        if (IsStopped()) {
            return PackageResult::kRetry;
        }
        // Marked only after unpacking succeeded and the archive is gone. If it cannot be removed,
        // the package still goes on, but a new try fetches this archive again.
        if (RemoveIfExists(target.c_str())) {
            GetEnvironment().MarkFileDownloaded(address);
        }
        ++i;
    }

    // An empty name with current -1 tells the listener that the entries are done.
    progress.name.clear();
    progress.current = -1;
    PostMessage(progress);

    if (!RemoveIfExists(listPath.c_str())) {
        PostFailure(kListNotRemovedCode, GetUIName(kListNotRemovedText));
        return PackageResult::kRetry;
    }
    // Has to follow the unpacking, because the packages bring this list. A package without one
    // passes: no lines are read and there is nothing to remove.
    if (!ApplyRemovedFileList()) {
        PostFailure(kRemovedListFailedCode, "Can't apply removed file list.");
        return PackageResult::kRetry;
    }
    return PackageResult::kApplied;
}

} // namespace Game
