#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// An MP3 file decoded whole through libmpg123 into signed 16-bit PCM, interleaved.
class Mp3File {
public:
    // False when the file cannot be opened or holds no decodable frame.
    bool Load(const char* path);

    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    const std::vector<int16_t>& GetSamples() const { return m_samples; }

private:
    int m_channels = 0;
    int m_sampleRate = 0;
    std::vector<int16_t> m_samples;
};

} // namespace Platform
