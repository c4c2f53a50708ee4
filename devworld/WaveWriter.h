#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

// The bytes of a mono 16-bit PCM WAV file at `rate` holding `samples` (little-endian 16-bit values).
std::string MonoWave(const std::string& samples, uint32_t rate);
// A silent one of `count` samples at 8 kHz.
std::string SilentWave(uint32_t count);

} // namespace TestSupport
