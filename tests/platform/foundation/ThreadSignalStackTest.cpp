#include "platform/foundation/ThreadSignalStack.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ThreadSignalStackTests {

using Platform::ThreadSignalStack;

// On a thread of its own that holds no stack before, so the guard makes one: its lowest byte takes a write,
// the byte below it does not. Says "lowest" when the lowest byte took its write, then writes at the given
// distance below it (0: at the lowest byte itself), and ends with 0 when that write went through.
[[noreturn]] void WriteBelowTheGuardsStack(std::size_t below) {
    // The sanitizer's fault handler out of the way, so the fault ends the child by its own signal.
    signal(SIGSEGV, SIG_DFL);
    signal(SIGBUS, SIG_DFL);
    std::thread([below] {
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        if (sigaltstack(&none, nullptr) != 0) {
            std::_Exit(2);
        }
        const ThreadSignalStack guard;
        stack_t held{};
        if (!guard.Installed() || sigaltstack(nullptr, &held) != 0 || (held.ss_flags & SS_DISABLE) != 0) {
            std::_Exit(3);
        }
        volatile char* const lowest = static_cast<char*>(held.ss_sp);
        *lowest = 1;
        std::fputs("lowest\n", stderr);
        std::fflush(stderr);
        *(lowest - below) = 1;
        std::_Exit(0);
    }).join();
    std::_Exit(4);
}

TEST(ThreadSignalStackDeathTest, AWriteJustBelowTheStackFaultsAndOneAtItsLowestByteDoesNot) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WriteBelowTheGuardsStack(0), testing::ExitedWithCode(0), "lowest");
    EXPECT_EXIT(WriteBelowTheGuardsStack(1), testing::KilledBySignal(SIGSEGV), "lowest");
    EXPECT_EXIT(WriteBelowTheGuardsStack(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
                testing::KilledBySignal(SIGSEGV), "lowest");
}

} // namespace ThreadSignalStackTests
