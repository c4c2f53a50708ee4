// Feeds arbitrary reply bodies to what the platform SDK decodes from its server: the body cipher, the gzip
// inflater, and the dispatch of every request tag with a success and a failure status.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/TeaCipher.h"
#include "devworld/TempDir.h"

namespace {

const int kPlatformReplyTags[] = {5990, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6009,
                                  6011, 6012, 6013, 6014, 6015, 6016, 6017, 6018, 6019,
                                  6020, 6021, 6022, 6023, 6025, 6031, 6032, 6035, 6036};

void PlatformReplyFuzzSetUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Made before the SDK's singletons that use them, so they are destroyed after them at exit.
    Platform::MainQueue::GetInstance();
    Platform::NotificationCenter::GetDefault();
    const TestSupport::TempDir& dir = TestSupport::TempDir::ForProcess();
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::AppFolders::GetInstance().SetCachesFolder(dir.Path());
    Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlatformReplyFuzzSetUp();
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<uint8_t> plain(size + 1);
    int32_t length = static_cast<int32_t>(size);
    TeaDecryptPadded(data, static_cast<uint32_t>(size), reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"),
                     plain.data(), &length);
    KFExtension::decompressGZip(data, size);
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (int tag : kPlatformReplyTags) {
        OpenApiHttp::sharedInstance().DispatchFinished(tag, 200, body);
        OpenApiHttp::sharedInstance().DispatchFinished(tag, 500, body);
    }
    return 0;
}
