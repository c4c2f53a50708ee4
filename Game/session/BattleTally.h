#pragma once

#include <cstdint>

class GPDeck;

// The battle's running totals that the battle-result requests read, and the deck verification value.
class BattleTally {
public:
    // Adds to the battle's 32-bit damage total (wrapping as the total does).
    static void AddDamage(int32_t amount);
    // Takes from the total and counts one entry.
    static void SubtractDamage(int32_t amount);
    static int32_t GetDamageTotal();
    static uint32_t GetCount();
    // The battle-result requests start the next battle from zero.
    static void Reset();
    // The wrapping 64-bit sum over the deck's heroes (uid, enchant level, template sum) and their equipped
    // items (uid, level, template sum). 0 for a null deck.
    static uint64_t ComputeDeckVerification(const GPDeck* deck);
    // Tests only: back to zero.
    static void ResetInstance();
};
