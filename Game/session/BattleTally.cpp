#include "Game/session/BattleTally.h"

namespace {

uint32_t g_battleDamageTotal = 0;

} // namespace

void BattleTally::AddDamage(int32_t amount) {
    g_battleDamageTotal += static_cast<uint32_t>(amount);
}

int32_t BattleTally::GetDamageTotal() {
    return static_cast<int32_t>(g_battleDamageTotal);
}

void BattleTally::ResetInstance() {
    g_battleDamageTotal = 0;
}
