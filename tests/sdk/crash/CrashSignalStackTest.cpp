#include "platform/foundation/ThreadSignalStack.h"

#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <future>
#include <thread>
#include <vector>

namespace CrashSignalStackTests {

using Platform::ThreadSignalStack;

stack_t CurrentSignalStack() {
    stack_t current{};
    sigaltstack(nullptr, &current);
    return current;
}

bool HoldsOne(const stack_t& stack) {
    return (stack.ss_flags & SS_DISABLE) == 0;
}

void SetSignalStack(void* base, std::size_t size) {
    stack_t stack{};
    stack.ss_sp = base;
    stack.ss_size = size;
    stack.ss_flags = base == nullptr ? SS_DISABLE : 0;
    ASSERT_EQ(sigaltstack(&stack, nullptr), 0);
}

// What a thread holds before, while and after the guard of its entry function, and whether the guard gave it
// its own stack. Each case runs on a thread of its own, which then puts back what its runtime gave it (a
// sanitizer's runtime gives every thread one and frees it when the thread ends).
TEST(CrashSignalStackTest, AThreadKeepsAStackLongEnoughAndGetsOneOtherwiseUntilItsEntryReturns) {
    enum class Before { kNone, kShort, kLongEnough };
    const struct {
        const char* name;
        Before before;
        // A crash reporter installs its own stack while the thread runs.
        bool replacedMeanwhile;
        bool installs;
    } cases[] = {
        {"none", Before::kNone, false, true},
        {"a short one", Before::kShort, false, true},
        {"one long enough", Before::kLongEnough, false, false},
        {"replaced by a crash reporter's", Before::kNone, true, true},
    };
    for (const auto& c : cases) {
        std::thread([&c] {
            const stack_t runtime = CurrentSignalStack();
            std::vector<char> own(c.before == Before::kShort ? ThreadSignalStack::kSize / 2
                                                             : ThreadSignalStack::kSize);
            std::vector<char> reporter(ThreadSignalStack::kSize);
            SetSignalStack(c.before == Before::kNone ? nullptr : own.data(), own.size());
            {
                const ThreadSignalStack guard;
                EXPECT_EQ(guard.Installed(), c.installs) << c.name;
                const stack_t during = CurrentSignalStack();
                EXPECT_TRUE(HoldsOne(during)) << c.name;
                EXPECT_GE(during.ss_size, ThreadSignalStack::kSize) << c.name;
                EXPECT_EQ(during.ss_sp == own.data(), !c.installs) << c.name;
                if (c.replacedMeanwhile) {
                    SetSignalStack(reporter.data(), reporter.size());
                }
            }
            const stack_t after = CurrentSignalStack();
            if (c.replacedMeanwhile) {
                EXPECT_EQ(after.ss_sp, reporter.data()) << c.name;
            } else if (c.before == Before::kNone) {
                EXPECT_FALSE(HoldsOne(after)) << c.name;
            } else {
                EXPECT_EQ(after.ss_sp, own.data()) << c.name;
                EXPECT_EQ(after.ss_size, own.size()) << c.name;
            }
            stack_t back = runtime;
            back.ss_flags &= SS_DISABLE;
            sigaltstack(&back, nullptr);
        }).join();
    }
}

// The crash SDK's background work runs on a serial queue: its worker starts with a stack of the guard's size.
TEST(CrashSignalStackTest, TheSerialQueuesWorkerStartsWithALongEnoughSignalStack) {
    Platform::SerialQueue queue("kvr.signal-stack");
    std::promise<stack_t> seen;
    queue.Async([&seen] { seen.set_value(CurrentSignalStack()); });
    const stack_t stack = seen.get_future().get();
    EXPECT_TRUE(HoldsOne(stack));
    EXPECT_GE(stack.ss_size, ThreadSignalStack::kSize);
}

} // namespace CrashSignalStackTests
