// The zip extractor on arbitrary archives: whatever the entry names, nothing may be written outside
// the archive's folder.
#include "engine/resources/ZipExtractor.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& Root() {
    return TestSupport::TempDir::ForProcess().Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The archive lies two folders down, so an escaping entry would land in the root or beside it.
    const std::string archive = TestSupport::TempDir::ForProcess().Write(
        "a/b/input.zip", std::string(reinterpret_cast<const char*>(data), size));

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
