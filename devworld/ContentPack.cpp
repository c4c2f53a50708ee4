// The content pack's entry point: the package beside the program, the content server's tree, and the ids
// the stand-in servers share with the pack's master data.
#include "devworld/ContentPack.h"

#include "devworld/ContentPackParts.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace DevWorld {

namespace Pack {

void LogCannotWrite(const std::string& path) {
    Platform::Log(Platform::LogLevel::Error, "DevWorld", "cannot write %s", path.c_str());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        LogCannotWrite(path);
        return false;
    }
    return true;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteLayout(const std::string& res, const std::string& file,
                 const TestSupport::LayoutWriter::Node& root) {
    const std::string path = res + "/" + file;
    return WriteFile(path, TestSupport::LayoutWriter::Build(root));
}

namespace {

// The listed files, which the road opens by name, are all in the folder written: a list that drifts from
// its writer fails here, naming the file.
bool HasListedFiles(const std::string& res) {
    std::vector<std::string> files = LayoutFiles();
    for (const std::vector<std::string>& more : {SceneFiles(), ModelFiles(), MusicFiles()}) {
        files.insert(files.end(), more.begin(), more.end());
    }
    for (const std::string& file : files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(res + "/" + file, error)) {
            Platform::Log(Platform::LogLevel::Error, "DevWorld", "the content pack lacks %s", file.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

} // namespace Pack

bool WriteContentPack(const ContentPackDirs& dirs) {
    if (dirs.package.empty() || dirs.content.empty()) {
        Platform::Log(Platform::LogLevel::Error, "DevWorld",
                      "the content pack needs a package and a content folder");
        return false;
    }
    const std::string res = dirs.package + "/res";
    std::error_code error;
    std::filesystem::create_directories(res, error);
    std::filesystem::create_directories(dirs.content, error);
    if (error) {
        Pack::LogCannotWrite(dirs.package + " / " + dirs.content);
        return false;
    }
    // The address file keeps only the login words; the hosts come from the settings.
    return Pack::WriteNameTable(dirs.package + "/gamedata.dat") &&
           Pack::WriteFile(dirs.package + "/ip.txt", "127.0.0.1 12001 userID password characterName\n") &&
           Pack::WriteFile(dirs.package + "/res_ver.txt", std::to_string(Pack::kShippedVersion)) &&
           // The application's registration with the platform server, which its guest login signs with,
           // and its notices switched on (the SDK then asks the server for them).
           Pack::WriteFile(dirs.package + "/Info.txt", std::string("PeltaAppID = ") + kAppId +
                                                           "\nPeltaAppKey = " + kAppKey +
                                                           "\nNeedNotice = YES\n") &&
           Pack::WriteTextsAndFonts(res) && Pack::WriteSounds(res) && Pack::WriteLayouts(res) &&
           Pack::WriteModels(res) && Pack::WriteScenes(res) &&
           Pack::WriteFile(res + "/" + Pack::File::kMasterData, Pack::MasterDataBytes()) &&
           Pack::HasListedFiles(res) && Pack::WritePatchTree(dirs.content, res);
}

std::string VersionFileUrlPath() {
    return PatchBaseUrlPath() + Pack::kVersionFileName;
}

std::string CjkFallbackFontPath() {
    return std::string("res/") + Pack::File::kCjkFont;
}

std::string PatchBaseUrlPath() {
    return "/patch/";
}

const WorldIds& Ids() {
    static const WorldIds ids{{1001, 1002},
                              {101, 102},
                              2001,
                              1101,
                              101,
                              1,
                              Pack::kFullVersion,
                              Pack::kNewestVersion,
                              Pack::kMasterDataVersion};
    return ids;
}

} // namespace DevWorld
