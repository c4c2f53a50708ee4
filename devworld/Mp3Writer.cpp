#include "devworld/Mp3Writer.h"

namespace TestSupport {

std::string SilentMp3(int frames, bool stereo) {
    // 144 x 128000 / 44100 bytes, without padding.
    constexpr std::size_t kFrameBytes = 417;
    std::string frame(kFrameBytes, '\0');
    frame[0] = static_cast<char>(0xFF);
    // MPEG-1, Layer III, no CRC.
    frame[1] = static_cast<char>(0xFB);
    // 128 kbit/s, 44.1 kHz, no padding.
    frame[2] = static_cast<char>(0x90);
    // Stereo (00) or single channel (11).
    frame[3] = static_cast<char>(stereo ? 0x00 : 0xC0);
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        bytes += frame;
    }
    return bytes;
}

} // namespace TestSupport
