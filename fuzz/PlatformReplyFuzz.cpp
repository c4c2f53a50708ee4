// Feeds arbitrary reply bodies to what the platform SDK decodes from its server: the body cipher, the gzip
// inflater, and the dispatch of a request tag with a success or a failure status. The first byte picks the
// tag and the status, the rest is the body; then the main queue runs what the handling posted.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/TeaCipher.h"

#include <nlohmann/json.hpp>

namespace PlatformReplyFuzzTarget {

const int kPlatformReplyTags[] = {5990, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6009,
                                  6011, 6012, 6013, 6014, 6015, 6016, 6017, 6018, 6019,
                                  6020, 6021, 6022, 6023, 6025, 6031, 6032, 6035, 6036};

} // namespace PlatformReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PlatformReplyFuzzTarget;
    static const bool ready = [] {
        FuzzSupport::UseTemporaryAppFolders();
        // What the replies store lives only as long as the run: nothing needs to reach the disk.
        DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA journal_mode=MEMORY", nullptr);
        DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA synchronous=OFF", nullptr);
        // No other process opens the file: the lock and the page cache are kept from one statement to the
        // next rather than taken, checked against the file and dropped around each.
        DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA locking_mode=EXCLUSIVE", nullptr);
        return true;
    }();
    (void)ready;
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    std::vector<uint8_t> plain(length + 1);
    int32_t plainLength = static_cast<int32_t>(length);
    TeaDecryptPadded(body, static_cast<uint32_t>(length),
                     reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz"), plain.data(), &plainLength);
    KFExtension::decompressGZip(body, length);
    const int tag = kPlatformReplyTags[(data[0] >> 1) % std::size(kPlatformReplyTags)];
    OpenApiHttp::sharedInstance().DispatchFinished(tag, (data[0] & 1) == 0 ? 200 : 500,
                                                   std::string(reinterpret_cast<const char*>(body), length));
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
