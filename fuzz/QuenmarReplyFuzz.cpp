// Feeds arbitrary bytes to what the messenger-A SDK reads from its servers and from the messenger app:
// open-API replies (UTF-8 or GB18030, JSON or "callback( … );"), archived reply records, and the parameters
// of answer URLs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QMLoginViewKit.h"
#include "sdk/messenger_a/QuenmarOAuth.h"
#include "sdk/messenger_a/QuenmarRequest.h"
#include "sdk/messenger_a/URLExtend.h"

namespace QuenmarReplyFuzzTarget {

volatile std::size_t g_quenmarSink;

} // namespace QuenmarReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QuenmarReplyFuzzTarget;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QuenmarError error;
    if (const auto reply = QuenmarRequest::parseJsonResponse(bytes, &error)) {
        g_quenmarSink = g_quenmarSink + reply->size();
    }
    if (const auto json = QuenmarOAuth::parseCallbackReply(QuenmarRequest::decodeText(bytes))) {
        g_quenmarSink = g_quenmarSink + json->size();
    }
    if (const auto record = APIResponse::Unarchive(bytes)) {
        g_quenmarSink = g_quenmarSink + static_cast<std::size_t>(record->seq) + record->jsonResponse.size();
    }
    g_quenmarSink = g_quenmarSink + URLExtend::dictionaryByParseUrlFromSeparator(bytes, "#").size() +
                    QMLoginViewKit::parseURLParams(bytes).size() + URLExtend::trim(bytes).size();
    return 0;
}
