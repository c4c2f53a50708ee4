// Push payloads as they reach the platform SDK: the text read as JSON by the SDK's bounded reader, then
// handed to the SDK's own push handling (the launch-options wrapper, the custom part, the received report)
// and its log description; then the main queue runs what that posted.
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

volatile std::size_t g_pushSink;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::UseTemporaryAppFolders();
    const nlohmann::json payload =
        ZKCommonMethods::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
    g_pushSink = g_pushSink + ZELKITLogger::Describe(payload).size();
    PushHelper::sharedInstance().handlePushWithMessage(payload);
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
