#include "platform/log/Log.h"

#include <gtest/gtest.h>

// Logs stay quiet in tests unless KELVARIN_LOG asks for them.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    return RUN_ALL_TESTS();
}
