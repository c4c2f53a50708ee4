/*
 * Builds WAV files in memory by appending header fields in file order, lowest byte first, then the
 * sample bytes.
 */
#include "devworld/WaveWriter.h"

namespace TestSupport {

std::string MonoWave(const std::string& samples, uint32_t rate) {
    std::string wav;
    auto u32 = [&wav](uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            wav.push_back(static_cast<char>(v >> (8 * k)));
        }
    };
    auto u16 = [&wav](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // Everything after this size field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header.
    u32(static_cast<uint32_t>(36 + samples.size()));
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // one channel
    u32(rate);
    // Bytes per second: two per sample, so 8000 gives 16000.
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(static_cast<uint32_t>(samples.size()));
    return wav + samples;
}

std::string SilentWave(uint32_t count) {
    return MonoWave(std::string(2 * static_cast<size_t>(count), '\0'), 8000);
}

} // namespace TestSupport
