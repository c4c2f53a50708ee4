#include "Game/data/rules/GPGameRule.h"
#include "Game/data/rules/GPUnitVerification.h"

#include <gtest/gtest.h>

namespace {

TEST(GPUnitVerification, DeterministicAndBoundToTheRuleTables) {
    GPGameRule::GetInstance().Init();
    const uint64_t value = GPUnitVerification::Compute();
    EXPECT_EQ(GPUnitVerification::Compute(), value);
    EXPECT_NE(value, 0u);
    // Pinned so that a change of the stat rules or the enchant table shows here before it reaches a server.
    EXPECT_EQ(value, 0x297e2bf40966e6f4ULL) << std::hex << value;
}

} // namespace
