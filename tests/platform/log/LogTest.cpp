/*
 * Puts a recording sink into the process-wide log and checks level filtering, printf-style
 * formatting and the cutting of long messages. The tests set the level they need before logging,
 * and TearDown resets the process state.
 */
#include "platform/log/Log.h"
#include "tests/support/ResetProcessState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tag and message are kept as strings, so checks after Log returns do not depend on the pointers
// the sink was given.
struct Captured {
    Platform::LogLevel level;
    std::string tag;
    std::string message;
};

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::SetLogSink([this](Platform::LogLevel level, const char* tag, const char* message) {
            m_lines.push_back({level, tag, message});
        });
    }
    // The sink captures the fixture, so it goes with it.
    void TearDown() override { TestSupport::ResetProcessState(); }
    std::vector<Captured> m_lines;
};

TEST_F(LogTest, FiltersByLevelAndFormats) {
    Platform::SetLogLevel(Platform::LogLevel::Warning);
    Platform::Log(Platform::LogLevel::Info, "Engine", "dropped %d", 1);
    Platform::Log(Platform::LogLevel::Error, "Netkit", "kept %d %s", 2, "x");
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0].tag, "Netkit");
    EXPECT_EQ(m_lines[0].message, "kept 2 x");

    Platform::SetLogLevel(Platform::LogLevel::Off);
    Platform::Log(Platform::LogLevel::Error, "Netkit", "silent");
    // Still the one line from before: Off drops even errors.
    EXPECT_EQ(m_lines.size(), 1u);
}

TEST_F(LogTest, CutsOverlongMessagesSafely) {
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    const std::string longText(5000, 'a');
    Platform::Log(Platform::LogLevel::Info, "Engine", "%s", longText.c_str());
    ASSERT_EQ(m_lines.size(), 1u);
    // Checks only that the text was shortened, not at which length.
    EXPECT_LT(m_lines[0].message.size(), longText.size());
}

} // namespace
