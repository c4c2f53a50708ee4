// A crash-server reply past its envelope: the payload's cipher, its gzip layer and the reading of the
// payload by the object its command names (strategies and mixed packages that nest). The first byte picks
// how the rest arrives:
//   0  the rest is the whole reply as the server sends it;
//   1  the rest is the payload, neither enciphered nor packed;
//   2  the rest is a gzip payload;        3  the rest is the payload, packed here;
//   4  the rest is an enciphered payload; 5  the rest is the payload, packed and enciphered here.
// The second byte picks the command (strategy, common strategy, mixed package, none or unknown).
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxEncryptUtil.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "tests/support/CrashUploadPeer.h"
#include "tests/support/SerialPeer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace CrashReplyFuzzTarget {

constexpr int32_t kCrashReplyCommands[] = {302, 300, 305, 0, 7};

void CrashReplyFuzzSetUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The crash module's own registrations.
    FyxProtocolDataRegister& registry = FyxProtocolDataRegister::sharedInstance();
    registry.registResponseObjectType([] { return std::make_shared<FyxCrashStrategy>(); }, 302);
    registry.registResponseObjectType([] { return std::make_shared<FyxLocalStrategy>(); }, 300);
    registry.registResponseObjectType([] { return std::make_shared<FyxMixPackage>(); }, 305);
}

} // namespace CrashReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace CrashReplyFuzzTarget;
    CrashReplyFuzzSetUp();
    if (size < 2) {
        return 0;
    }
    const int mode = data[0] % 6;
    std::string reply(reinterpret_cast<const char*>(data + 2), size - 2);
    if (mode != 0) {
        fyx::ResponsePackage response;
        response.cmd = kCrashReplyCommands[data[1] % std::size(kCrashReplyCommands)];
        response.encryType = mode >= 4 ? 1 : -1;
        response.zipType = mode == 2 || mode == 3 || mode == 5 ? 2 : -1;
        // What this target packs and enciphers itself is kept short: nesting needs few bytes, and packing a
        // long input on every run would spend the run here rather than in the reader.
        std::string payload = mode == 3 || mode == 5 ? reply.substr(0, 8192) : reply;
        if (mode == 3 || mode == 5) {
            payload = TestSupport::CrashUploadPeer::Gzip(payload);
        }
        if (mode == 5) {
            const std::optional<std::string> sealed =
                FyxEncryptUtil::enCryptDES(payload, FyxUploadSettings::replyKey());
            if (!sealed) {
                std::abort();
            }
            payload = *sealed;
        }
        response.sBuffer.assign(payload.begin(), payload.end());
        reply = TestSupport::SerialPeer::EncodeReply(1, "detail", response);
    }
    FyxReqDataPackage request;
    std::shared_ptr<FyxError> error;
    const std::shared_ptr<FyxResponsePackage> read = request.initWithRspData(reply, &error);
    // A reply is read or refused with its reason, never both nor neither.
    if ((read == nullptr) == (error == nullptr)) {
        std::abort();
    }
    // A reply of this target's own making reads back its command.
    if (mode == 1 || mode == 3 || mode == 5) {
        if (read != nullptr && read->cmd != kCrashReplyCommands[data[1] % std::size(kCrashReplyCommands)]) {
            std::abort();
        }
    }
    return 0;
}
