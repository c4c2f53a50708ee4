#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// A RIFF/WAVE file of integer PCM samples (8-bit unsigned or 16-bit signed, one or two channels), read
// whole into memory. Every chunk size is checked against the bytes that are there: a data chunk that
// claims more than the file holds keeps the whole frames present, anything else malformed is refused.
class WaveFile {
public:
    WaveFile() = default;

    // False (and the object emptied) when the file is missing or not such a WAV file.
    bool Load(const char* path);
    bool Parse(const void* bytes, std::size_t size);
    void Clear();

    bool IsValid() const { return m_channels != 0; }
    int GetChannels() const { return m_channels; }
    int GetBitsPerSample() const { return m_bitsPerSample; }
    int GetSampleRate() const { return m_sampleRate; }
    const std::string& GetSamples() const { return m_samples; }
    // Whole frames (one sample per channel) held.
    std::size_t GetFrameCount() const;

private:
    int m_channels = 0;
    int m_bitsPerSample = 0;
    int m_sampleRate = 0;
    std::string m_samples;
};

} // namespace Platform
