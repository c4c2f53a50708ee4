#include "platform/log/Log.h"
#include "tests/support/LoopbackResolver.h"

#include <gtest/gtest.h>

// Logs stay quiet in tests unless KELVARIN_LOG asks for them; name lookups stay on this machine.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    TestSupport::UseLoopbackResolver();
    return RUN_ALL_TESTS();
}
