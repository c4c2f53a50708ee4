#include "platform/log/Log.h"
#include "tests/support/LoopbackResolver.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Logs stay quiet in tests unless KELVARIN_LOG asks for them; name lookups stay on this machine.
// Sound goes to OpenAL Soft's null output unless a test run asks for another; discovered tests do not get
// every entry of the environment list (only the first survives gtest_discover_tests).
int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing::InitGoogleTest(&argc, argv);
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    TestSupport::UseLoopbackResolver();
    return RUN_ALL_TESTS();
}
