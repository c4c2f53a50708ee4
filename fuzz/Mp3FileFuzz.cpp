// The MP3 reader on arbitrary files, handed over as a file in memory: a decoded stream is whole frames of one
// or two channels at a positive rate, and a refused one leaves nothing behind.
#include "fuzz/FuzzSupport.h"
#include "platform/audio/Mp3File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Mp3File music;
    if (!music.Load(FuzzSupport::Input().Hold(data, size).c_str())) {
        if (!music.GetSamples().empty() || music.GetChannels() != 0 || music.GetSampleRate() != 0) {
            std::abort();
        }
        return 0;
    }
    const int channels = music.GetChannels();
    if ((channels != 1 && channels != 2) || music.GetSampleRate() <= 0 || music.GetSamples().empty() ||
        music.GetSamples().size() % static_cast<size_t>(channels) != 0) {
        std::abort();
    }
    return 0;
}
