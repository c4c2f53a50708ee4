// The zip extractor on arbitrary archives: whatever the entry names, nothing may be written outside
// the archive's folder.
#include "engine/resources/ZipExtractor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A plain buffer, so the folder's name outlives every static object until the exit handler ran.
char folder[64];

void Remove() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string Root() {
    if (folder[0] == '\0') {
        std::snprintf(folder, sizeof folder, "%s", "/tmp/kelvarin-zip-fuzz-XXXXXX");
        if (mkdtemp(folder) == nullptr) {
            abort();
        }
        std::atexit(Remove);
    }
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The archive lies two folders down, so an escaping entry would land in the root or beside it.
    const std::string folder = Root() + "/a/b";
    std::filesystem::create_directories(folder);
    const std::string archive = folder + "/input.zip";
    std::FILE* file = std::fopen(archive.c_str(), "wb");
    if (file == nullptr) {
        abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Engine::ZipExtractor(archive.c_str()).Extract();

    for (const auto& item : std::filesystem::directory_iterator(Root())) {
        if (item.path().filename() != "a") {
            abort();
        }
    }
    for (const auto& item : std::filesystem::directory_iterator(Root() + "/a")) {
        if (item.path().filename() != "b") {
            abort();
        }
    }
    std::filesystem::remove_all(Root() + "/a");
    return 0;
}
