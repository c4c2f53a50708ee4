#pragma once

#include <cstdint>

namespace TestSupport {

// A test that reaches an empty reference (the engine's null-pointer hooks) fails, unless it says it means
// to: the accesses made while an allowance lives pass. Count answers how many there were in its scope, so
// the test can check that the access it meant did happen. Allowances may nest.
class NullPointerAllowance {
public:
    NullPointerAllowance();
    ~NullPointerAllowance();
    NullPointerAllowance(const NullPointerAllowance&) = delete;
    NullPointerAllowance& operator=(const NullPointerAllowance&) = delete;

    std::uint64_t Count() const;

private:
    std::uint64_t m_start;
};

// For the test main: starts a test's tally, and answers the accesses since then that no allowance covered.
void StartNullPointerTally();
std::uint64_t UnallowedNullPointerHits();

// The engine's empty-reference wait that every process reset restores: the engine's default unless the
// program chose another for its whole run (the test main turns it off; a test of the wait itself sets it).
void SetNullPointerWaitForRun(double seconds);
double GetNullPointerWaitForRun();

} // namespace TestSupport
