// Push payloads as they reach the platform SDK: the text read as JSON by the SDK's bounded reader, then
// handed to the SDK's own push handling (the launch-options wrapper, the custom part, the received report)
// and its log description; then the main queue runs what that posted.
#include "devworld/TempDir.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKCommonMethods.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

volatile std::size_t g_pushSink;

void PushPayloadFuzzSetUp() {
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
    PushPayloadFuzzSetUp();
    const nlohmann::json payload =
        ZKCommonMethods::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
    g_pushSink = g_pushSink + ZELKITLogger::Describe(payload).size();
    PushHelper::sharedInstance().handlePushWithMessage(payload);
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
