// The WAV reader on arbitrary bytes, in an allocation of exactly their size: what it keeps is whole frames
// copied from inside the input.
#include "platform/audio/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Platform::WaveFile wave;
    if (!wave.Parse(bytes.data(), bytes.size())) {
        if (wave.IsValid() || !wave.GetSamples().empty()) {
            std::abort();
        }
        return 0;
    }
    const size_t frame =
        static_cast<size_t>(wave.GetChannels()) * static_cast<size_t>(wave.GetBitsPerSample() / 8);
    if (frame == 0 || wave.GetSamples().empty() || wave.GetSamples().size() > size ||
        wave.GetSamples().size() % frame != 0 || wave.GetFrameCount() * frame != wave.GetSamples().size()) {
        std::abort();
    }
    return 0;
}
