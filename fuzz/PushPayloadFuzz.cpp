// Push payloads as they reach the platform SDK: the text read as JSON by the bounded reader, then
// handed to the SDK's own push handling (the launch-options wrapper, the custom part, the received report)
// and its log description; then the main queue runs what that posted.
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITLogger.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace PushPayloadFuzzTarget {

volatile std::size_t g_pushSink;

} // namespace PushPayloadFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PushPayloadFuzzTarget;
    FuzzSupport::UseTemporaryAppFolders();
    nlohmann::json payload =
        Platform::JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (payload.is_discarded()) {
        payload = nullptr;
    }
    g_pushSink = g_pushSink + ZELKITLogger::Describe(payload).size();
    PushHelper::sharedInstance().handlePushWithMessage(payload);
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
