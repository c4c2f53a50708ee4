#include "platform/audio/Mp3File.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/types.h>

namespace Platform {

namespace {

// Decoded music longer than this is cut: a broken stream must not fill the memory.
constexpr std::size_t kMaxMusicSamples = 48000u * 2u * 60u * 20u;

// The file's bytes, read in once: the decoder asks for a few bytes at a time (byte by byte while it looks
// for a frame in damaged data), and each ask would otherwise be a system call.
struct Mp3Bytes {
    std::vector<unsigned char> data;
    std::size_t at = 0;
};

mpg123_ssize_t Mp3BytesRead(void* handle, void* buffer, size_t count) {
    Mp3Bytes& bytes = *static_cast<Mp3Bytes*>(handle);
    const std::size_t n = std::min(count, bytes.data.size() - bytes.at);
    if (n > 0) {
        std::memcpy(buffer, bytes.data.data() + bytes.at, n);
    }
    bytes.at += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t Mp3BytesSeek(void* handle, off_t offset, int whence) {
    Mp3Bytes& bytes = *static_cast<Mp3Bytes*>(handle);
    const off_t size = static_cast<off_t>(bytes.data.size());
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(bytes.at) : size;
    if ((whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) || offset < -base ||
        offset > size - base) {
        return -1;
    }
    bytes.at = static_cast<std::size_t>(base + offset);
    return static_cast<off_t>(bytes.at);
}

// No more of a file is read than its decoded music may fill: past that the decoding stops anyway.
bool ReadMp3Bytes(const char* path, std::vector<unsigned char>& data) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) {
        return false;
    }
    unsigned char chunk[65536];
    std::size_t n;
    while (data.size() < kMaxMusicSamples * sizeof(int16_t) &&
           (n = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
        data.insert(data.end(), chunk, chunk + n);
    }
    return std::ferror(file.get()) == 0;
}

struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

} // namespace

bool Mp3File::Load(const char* path) {
    m_samples.clear();
    m_channels = 0;
    m_sampleRate = 0;
    Mp3Bytes bytes;
    if (path == nullptr || !ReadMp3Bytes(path, bytes.data)) {
        return false;
    }
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> handle(mpg123_new(nullptr, &error));
    if (!handle) {
        return false;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Any rate and channel count, always as signed 16-bit samples.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_replace_reader_handle(handle.get(), &Mp3BytesRead, &Mp3BytesSeek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &bytes) != MPG123_OK) {
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    unsigned char chunk[16384];
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle.get(), chunk, sizeof(chunk), &done);
        if (result == MPG123_NEW_FORMAT) {
            mpg123_getformat(handle.get(), &rate, &channels, &encoding);
        }
        const std::size_t samples = done / sizeof(int16_t);
        if (samples > 0) {
            if (m_samples.size() + samples > kMaxMusicSamples) {
                break;
            }
            const std::size_t at = m_samples.size();
            m_samples.resize(at + samples);
            std::copy(reinterpret_cast<const int16_t*>(chunk),
                      reinterpret_cast<const int16_t*>(chunk) + samples,
                      m_samples.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            break;
        }
    }
    if (rate <= 0 || (channels != 1 && channels != 2) || m_samples.empty()) {
        m_samples.clear();
        return false;
    }
    m_sampleRate = static_cast<int>(rate);
    m_channels = channels;
    // A stereo stream cut inside a frame keeps whole sample pairs only.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<std::size_t>(channels));
    return true;
}

} // namespace Platform
