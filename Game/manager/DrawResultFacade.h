#pragma once

#include "Game/manager/GameManager.h"

#include <cstdint>

namespace Game {

// The purchase answer's way to the single-draw result popup: the game manager's operation with the same
// six arguments.
inline void ShowCashShopDrawResult(bool show, uint32_t cashItemId, uint32_t itemTemplateId,
                                   uint32_t heroTemplateId, uint8_t noRetry, bool shopTab8) {
    GameManager::GetInstance().ShowCashShopDrawResult(show, cashItemId, itemTemplateId, heroTemplateId,
                                                      noRetry, shopTab8);
}

} // namespace Game
