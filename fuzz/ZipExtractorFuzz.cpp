// The zip extractor on arbitrary archives: whatever the entry names, nothing may be written outside
// the archive's folder.
#include "engine/resources/ZipExtractor.h"
#include "fuzz/FuzzSupport.h"
#include "devworld/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace ZipExtractorFuzzTarget {

namespace fs = std::filesystem;

const std::string& Root() {
    return TestSupport::TempDir::ForProcess().Path();
}

// The archive lies two folders down, so an escaping entry would land in the root or beside it. It is a link
// to the input in memory: only what the extractor writes touches the disk (the run's scratch folder, which
// goes at exit).
const std::string& Archive() {
    static const std::string archive = [] {
        const fs::path folder = fs::path(Root()) / "a" / "b";
        fs::create_directories(folder);
        fs::create_symlink(FuzzSupport::Input().Path(), folder / "input.zip");
        return (folder / "input.zip").string();
    }();
    return archive;
}

} // namespace ZipExtractorFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ZipExtractorFuzzTarget;
    const std::string& archive = Archive();
    // An entry named like the archive replaces the link.
    if (!fs::is_symlink(archive)) {
        fs::remove(archive);
        fs::create_symlink(FuzzSupport::Input().Path(), archive);
    }
    FuzzSupport::Input().Hold(data, size);

    Engine::ZipExtractor(archive.c_str()).Extract();

    for (const auto& item : fs::directory_iterator(Root())) {
        if (item.path().filename() != "a") {
            abort();
        }
    }
    for (const auto& item : fs::directory_iterator(Root() + "/a")) {
        if (item.path().filename() != "b") {
            abort();
        }
    }
    // Whatever was extracted goes; the link stays for the next input.
    for (const auto& item : fs::directory_iterator(Root() + "/a/b")) {
        if (item.path().filename() != "input.zip") {
            std::error_code ignored;
            fs::remove_all(item.path(), ignored);
        }
    }
    return 0;
}
