// The first-run copy of the resources shipped beside the program into the Caches folder.
#include "shell/ViewController.h"

#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/log/Log.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKDataCache.h"
#include "shell/ShellGlobals.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBootstrapTag = "Bootstrap";
constexpr const char* kAppVersionMarker = ".app_ver";
constexpr const char* kGameZoneMarker = ".game_zone";
// The longest marker token that can match; a longer one is a mismatch.
constexpr size_t kMarkerTokenLimit = 1023;
// The resource folder has to stay first: the first-run copy treats entry 0 as required and the
// others as optional, and IsOwnCachesFile skips entry 0.
constexpr const char* kFullSet[] = {"res", "ip.txt", "res_ver.txt", "gamedata.dat"};

// Missing leads to the full copy, Other to the copy of the boot folders and the game data, Same to
// no copy.
enum class MarkerMatch { Missing, Other, Same };

// Compares the first run of non-blank characters with the version, so a marker holding "1.4(142)"
// and a line break matches "1.4(142)". An empty or blank file gives Other, as the version text has
// at least its brackets. A version with a blank inside could not match.
MarkerMatch ReadAppVersionMarker(const std::string& path, const std::string& version) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return MarkerMatch::Missing;
    }
    std::ifstream file(path);
    if (!file) {
        return MarkerMatch::Missing;
    }
    std::string token;
    char c = 0;
    while (file.get(c) && std::isspace(static_cast<unsigned char>(c))) {
    }
    while (file && !std::isspace(static_cast<unsigned char>(c))) {
        // Keeps a damaged, huge marker from being read to its end: 1023 characters are still
        // compared, and one more settles it as a mismatch.
        if (token.size() == kMarkerTokenLimit) {
            return MarkerMatch::Other;
        }
        token += c;
        if (!file.get(c)) {
            break;
        }
    }
    return token == version ? MarkerMatch::Same : MarkerMatch::Other;
}

// The item is copied beside its destination and then put in its place, so a copy that fails leaves the
// destination as it was (the patched resources of an earlier run stay usable).
bool CopyItem(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // Both helper names lie in the destination's own folder, such as "res.copying" and
    // "res.replaced" beside "res", so the renames below stay within one folder and move no data.
    const fs::path staging = to.string() + ".copying";
    const fs::path replaced = to.string() + ".replaced";
    // A run that was cut off may have left a half-made copy here, and its files must not mix with
    // the new ones.
    fs::remove_all(staging, error);
    if (!fs::exists(from, error)) {
        Platform::Log(Platform::LogLevel::Info, kBootstrapTag, "the package has no %s", from.c_str());
        return false;
    }
    // The result is not looked at: when the folder could not be made, the copy below fails and
    // reports it.
    fs::create_directories(to.parent_path(), error);
    fs::copy(from, staging, fs::copy_options::recursive, error);
    if (error) {
        Platform::Log(Platform::LogLevel::Warning, kBootstrapTag, "cannot copy %s: %s", from.c_str(),
                      error.message().c_str());
        fs::remove_all(staging, error);
        return false;
    }
    // A directory cannot be renamed onto one that has content, so the old item is first moved
    // aside. That needs this name to be free.
    fs::remove_all(replaced, error);
    // symlink_status looks at the link itself, so a link whose target is gone also counts as an
    // old item and is moved aside.
    const bool hadOld = fs::exists(fs::symlink_status(to, error));
    if (hadOld) {
        fs::rename(to, replaced, error);
        if (error) {
            Platform::Log(Platform::LogLevel::Warning, kBootstrapTag, "cannot replace %s: %s", to.c_str(),
                          error.message().c_str());
            fs::remove_all(staging, error);
            return false;
        }
    }
    fs::rename(staging, to, error);
    if (error) {
        Platform::Log(Platform::LogLevel::Warning, kBootstrapTag, "cannot put %s in place: %s", to.c_str(),
                      error.message().c_str());
        // A separate error code takes the results of the clean-up, in which the old item gets its
        // name back.
        std::error_code ignored;
        if (hadOld) {
            fs::rename(replaced, to, ignored);
        }
        fs::remove_all(staging, ignored);
        return false;
    }
    // The new item is already in place, so a failure here does not count. The next copy of the
    // same item clears the leftover.
    fs::remove_all(replaced, error);
    return true;
}

// A file that cannot be opened is skipped silently. For the version marker this means the next
// start finds it missing or old and copies again.
void WriteMarker(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return;
    }
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

} // namespace

// Only the first part of the path decides: "gamedata.dat" is a match, "res/boot1/x" is not,
// because its top is "res". Without a slash, find gives npos and the whole text is the top.
bool ViewController::IsOwnCachesFile(const std::string& relativePath) {
    const std::size_t slash = relativePath.find('/');
    const std::string top = relativePath.substr(0, slash);
    // The resource folder is the content's; the rest of what the package ships is the program's.
    for (size_t i = 1; i < std::size(kFullSet); ++i) {
        if (top == kFullSet[i]) {
            return true;
        }
    }
    const std::string log = ZELKITLogger::kFileName;
    return top == kAppVersionMarker || top == kGameZoneMarker || top == ZKDataCache::kFolderName ||
           top == log || top == log + AnalyticsInterface::kEarlierLogSuffix;
}

// Picks the copy by comparing the marker with a text such as "1.4(142)", made of the short and the
// build version. The markers are written only after the copies, so a start that was cut off does
// the work again.
void ViewController::BootstrapResources() {
    Platform::Log(Platform::LogLevel::Debug, kBootstrapTag, "bootstrapResources");
    Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
    const fs::path caches = folders.GetCachesFolder();
    const fs::path package = folders.GetPackageFolder();
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const std::string version = info.GetShortVersion() + "(" + info.GetBuildVersion() + ")";
    const std::string versionMarker = (caches / kAppVersionMarker).string();

    const MarkerMatch match = ReadAppVersionMarker(versionMarker, version);
    if (match == MarkerMatch::Missing) {
        // Without the resource folder the method ends before the marker is written, so the next
        // start tries the full copy again. The files after it may fail without stopping anything.
        if (!CopyItem(package / kFullSet[0], caches / kFullSet[0])) {
            return;
        }
        for (size_t i = 1; i < std::size(kFullSet); ++i) {
            CopyItem(package / kFullSet[i], caches / kFullSet[i]);
        }
    } else if (match == MarkerMatch::Other) {
        // After a version change only these two folders and the game data are replaced; the rest
        // of "res", ip.txt and res_ver.txt stay as they are in Caches. If either folder fails, the
        // old marker stays and both are copied again at the next start.
        if (!CopyItem(package / "res/boot1", caches / "res/boot1") ||
            !CopyItem(package / "res/boot2", caches / "res/boot2")) {
            return;
        }
        CopyItem(package / "gamedata.dat", caches / "gamedata.dat");
    }
    if (match != MarkerMatch::Same) {
        WriteMarker(versionMarker, version);
        WriteMarker((caches / kGameZoneMarker).string(), g_gameZone);
    }
    // Also runs when nothing was copied, because the buffer belongs to the process and has to be
    // filled at every start.
    if (!Engine::ConvertBackslashesTo(Engine::GetDataDirectoryBuffer(), caches.string())) {
        Platform::Log(Platform::LogLevel::Error, kBootstrapTag,
                      "the Caches path is too long for the data directory (%zu bytes): not used",
                      caches.string().size());
        return;
    }
    Game::ResourceManager::GetInstance()->SetResourceFolder("res");
}

} // namespace Shell
