#pragma once

#include <cstdint>
#include <string>

namespace Game::Action {

// The store product codes: by shop category (empty for others), by target package code and by monthly
// package code ("0" for others).
std::string GetCategoryProductCode(int category);
std::string GetTargetPackageProductCode(int packageCode);
std::string GetMonthPackageProductCode(int packageCode);
// Buys the target package the game manager offers: 2790, then the store on the server's leave.
void TargetBuyItem();
// Buys the monthly cash package item with the game manager's package code.
void MonthCashPackageBuyItem(uint32_t cashItemId);

} // namespace Game::Action
