#pragma once

#include <cstdint>

// The battle's running totals that the battle-result requests read.
class BattleTally {
public:
    // Adds to the battle's 32-bit damage total (wrapping as the total does).
    static void AddDamage(int32_t amount);
    static int32_t GetDamageTotal();
    // Tests only: back to zero.
    static void ResetInstance();
};
