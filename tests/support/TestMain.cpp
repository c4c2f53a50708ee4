#include "Game/plays/MainPlay.h"
#include "platform/foundation/KeptRecords.h"
#include "platform/log/Log.h"
#include "devworld/LoopbackResolver.h"
#include "tests/support/NullPointerAllowance.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Sanitizer settings travel with the test programs, so a test run straight from the shell behaves as under
// CTest. The leak checker does not follow dynamic TLS blocks by their own record (the blocks are still found
// through the loader's tables): with this C library the runtime's record can name a block that is no longer
// there, and the check at exit then crashes instead of reporting.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

// Every test starts from the process's starting state, whatever the test before it left, so tests pass
// in any order and repeated. The test object is gone by now, GL context included: GL fixtures have reset
// already in their TearDown while their context was current, so this call finds nothing of GL left.
// A test that reached an empty reference, its reset included, fails unless it said it meant to
// (TestSupport::NullPointerAllowance): with the wait off such a path no longer shows as a slow test.
class ResetBetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override { TestSupport::StartNullPointerTally(); }
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        TestSupport::ResetProcessState();
        if (const auto hits = TestSupport::UnallowedNullPointerHits(); hits > 0) {
            ADD_FAILURE() << hits << " access(es) through an empty reference that the test did not allow; "
                          << "KELVARIN_LOG=error names where";
        }
    }
};

} // namespace

// Logs stay quiet in tests unless KELVARIN_LOG asks for them; name lookups stay on this machine.
// Sound goes to OpenAL Soft's null output unless a test run asks for another. Mesa's llvmpipe renders on the
// test's own thread: tests run side by side then use one core each, and no driver thread is left to end
// while LeakSanitizer checks at exit, and without the shader disk cache no cache thread starts. (Terminating
// the display instead unloads the driver, whose allocations would then show as leaks.) Pasteboards of tests
// that set no folder of their own stay in the run's temporary folder, not the user's runtime folder; so do
// the SDKs' Library, Documents and Caches files (and the toolkits' caches). The engine's wait at an empty
// reference is off for the run: the tally above finds such accesses without it. So is the title's pause
// between two version-file checks: games started without a version file run their frames at the speed of the
// machine, not at ten a second.
int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("KELVARIN_PASTEBOARD_ROOT", TestSupport::TempDir::ForProcess().File("pasteboards").c_str(), 0);
    setenv("XDG_CONFIG_HOME", TestSupport::TempDir::ForProcess().File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", TestSupport::TempDir::ForProcess().File("data").c_str(), 1);
    setenv("XDG_CACHE_HOME", TestSupport::TempDir::ForProcess().File("cache").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    Platform::KeptRecordsSwitch::KeepForTests(true);
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    TestSupport::UseLoopbackResolver();
    TestSupport::SetNullPointerWaitForRun(0);
    Game::MainPlay::SetVersionRetryPauseMs(0);
    // Listeners hear a test's end in reverse order: this one before the result printer, which then prints a
    // failure the check adds as the test's own.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return RUN_ALL_TESTS();
}
