// The last step of a run: the master data of the announced version, installed and loaded.
#include "engine/resources/ResourcePatcher.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "engine/resources/ZipExtractor.h"

namespace Game {

using PatcherFiles::GetUIName;

namespace {

// Name-table UI entries: the master-data file and the text of an archive that is not removed.
constexpr uint32_t kMasterDataFileName = 10016;
constexpr uint32_t kArchiveNotRemovedText = 10024;

// Sent as the failure message's code, beside a text that names the archive.
constexpr int kArchiveNotRemovedCode = 102;

const char* const kResourceFolder = "res";

} // namespace

// Returns true only when the environment has loaded the master data. Run sends kFinished on that
// result alone, so each false here ends the run without it.
bool ResourcePatcher::UpdateMasterData(const char* patchBase, int version) {
    PatcherEnvironment& environment = GetEnvironment();
    const GameDataNameTable& names = GameDataNameTable::GetInstance();
    char fileName[256];
    // The installed version is loaded without a download. If that load fails, what it left is
    // cleared and the same version is fetched again as if it were new.
    if (PatcherFiles::ReadVersionFile(PatcherFiles::kMasterDataVersionFile) == version) {
        names.GetNameInto(GameDataNameTable::UI, kMasterDataFileName, fileName);
        if (environment.LoadMasterData(fileName)) {
            return true;
        }
        environment.ClearMasterData();
    }
    m_clock.Sleep(m_timing.stepPause);
    if (IsStopped()) {
        return false;
    }

    const std::string versionText = Engine::IntToString(version, 0);
    // Version 12 gives the patch base followed by /mdb/12.zip. A null base counts as empty text.
    const std::string address =
        std::string(patchBase != nullptr ? patchBase : "") + "/mdb/" + versionText + ".zip";
    const std::string archiveName = "/" + versionText + ".zip";
    const std::string folder = Engine::DataPath(kResourceFolder).c_str();
    const std::string archivePath = folder + archiveName;
    // The folder has to exist before the transfer opens its file there. It is also where the
    // archive unpacks, since the extractor writes beside its archive.
    Engine::MakeDirectories(folder);

    int counter = 0;
    bool report = false;
    // The loop ends only on success or a stop. CountFailure decides which attempts report their
    // failure to the listener.
    while (Download(address.c_str(), archivePath.c_str(), true, report) != 0) {
        m_clock.Sleep(m_timing.masterDataRetryPause);
        if (IsStopped()) {
            return false;
        }
        CountFailure(counter, report);
    }

    Engine::ZipExtractor extractor(archivePath.c_str());
    extractor.SetRefusalTest([this](const std::string& path) { return RefuseStateFileAt(path); });
    const int unpacked = extractor.Extract();
    if (unpacked != 0) {
        PostUnpackFailure(archiveName, unpacked);
        return false;
    }
    if (!PatcherFiles::RemoveIfExists(archivePath.c_str())) {
        PostFailure(kArchiveNotRemovedCode, GetUIName(kArchiveNotRemovedText) + archiveName);
        return false;
    }
    // Written only after unpacking succeeded and the archive is gone. A run that breaks off
    // earlier leaves the old number in place, so the next run downloads again.
    if (!PatcherFiles::WriteVersionFile(PatcherFiles::kMasterDataVersionFile, version)) {
        return false;
    }
    // The buffer was filled only in the branch for an unchanged version, so the name has to be
    // looked up here as well.
    names.GetNameInto(GameDataNameTable::UI, kMasterDataFileName, fileName);
    return environment.LoadMasterData(fileName);
}

} // namespace Game
