// Hands arbitrary text to the message API's incoming side as a URL the app was opened with: the URL splitter,
// the message decoder (requests, answers and the web page's answer) and the base64 reader. Nothing may
// crash or read outside its input; a decoded answer always carries a result object.
#include "platform/foundation/Pasteboard.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiBase64.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiURLDecoder.h"
#include "devworld/TempDir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) {
        return 0;
    }
    static const bool ready = [] {
        Platform::Pasteboard::SetRootFolder(TestSupport::TempDir::ForProcess().File("pasteboards"));
        PeltaApiDatastore::instance().scheme = "pelta000187ac";
        PeltaApiDatastore::instance().appId = "100200";
        return true;
    }();
    (void)ready;
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (const auto decoder = PeltaApiURLDecoder::decoderWithUrl(url)) {
        for (const auto& [name, value] : decoder->queryItem) {
            std::size_t length = 0;
            unsigned char* bytes = PeltaApiBase64Decode(value.data(), value.size(), &length);
            if (bytes != nullptr && length > value.size()) {
                std::abort();
            }
            std::free(bytes);
        }
    }
    if (const auto message = PeltaApiMessageAndUrlConverter::messageWithUrl(url)) {
        if (message->type == 6 &&
            (!message->object || !message->object->isMemberOfClass<PeltaApiResultObject>())) {
            std::abort();
        }
    }
    return 0;
}
