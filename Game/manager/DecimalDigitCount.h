#pragma once

namespace Game {

// The decimals (0, 1 or 2) a value needs when printed to two-decimal precision: n = value x 100 truncated
// towards zero; 0 when n is a multiple of 100, 1 when of 10, else 2.
int GetDecimalDigitCount(float value);

} // namespace Game
