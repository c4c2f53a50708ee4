#include "platform/audio/WaveFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

// Sound effects are short; a larger file is not one of ours and is not read into memory.
constexpr long kMaxFileSize = 64L * 1024 * 1024;
constexpr uint16_t kFormatPCM = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

void WaveFile::Clear() {
    m_channels = 0;
    m_bitsPerSample = 0;
    m_sampleRate = 0;
    m_samples.clear();
}

std::size_t WaveFile::GetFrameCount() const {
    if (m_channels == 0 || m_bitsPerSample == 0) {
        return 0;
    }
    return m_samples.size() / (static_cast<std::size_t>(m_channels) * (m_bitsPerSample / 8));
}

bool WaveFile::Load(const char* path) {
    Clear();
    if (path == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0 && size <= kMaxFileSize && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                bytes.clear();
            }
        }
    }
    std::fclose(file);
    return !bytes.empty() && Parse(bytes.data(), bytes.size());
}

bool WaveFile::Parse(const void* data, std::size_t size) {
    Clear();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The RIFF size bounds the chunks when it is honest; a larger claim is cut to the bytes there. One
    // that does not even cover "WAVE" is refused, or the chunk walk would start past its end.
    std::size_t end = size;
    const uint32_t riffSize = ReadU32(bytes + 4);
    if (riffSize < 4) {
        return false;
    }
    if (static_cast<uint64_t>(riffSize) + 8 < end) {
        end = static_cast<std::size_t>(riffSize) + 8;
    }

    bool haveFormat = false;
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    std::size_t position = 12;
    while (position <= end && end - position >= 8) {
        const unsigned char* header = bytes + position;
        const uint32_t chunkSize = ReadU32(header + 4);
        const std::size_t bodyStart = position + 8;
        const std::size_t available = end - bodyStart;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                return false;
            }
            const unsigned char* body = bytes + bodyStart;
            uint16_t format = ReadU16(body);
            channels = ReadU16(body + 2);
            rate = ReadU32(body + 4);
            blockAlign = ReadU16(body + 12);
            bits = ReadU16(body + 14);
            if (format == kFormatExtensible && chunkSize >= 40) {
                // The sub-format GUID starts with the plain format code.
                format = ReadU16(body + 24);
            }
            if (format != kFormatPCM || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || blockAlign != channels * (bits / 8)) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                return false;
            }
            // Streaming writers leave the size open; keep the whole frames that are there.
            std::size_t length = chunkSize < available ? chunkSize : available;
            length -= length % blockAlign;
            if (length == 0) {
                return false;
            }
            m_samples.assign(reinterpret_cast<const char*>(bytes + bodyStart), length);
            m_channels = channels;
            m_bitsPerSample = bits;
            m_sampleRate = static_cast<int>(rate);
            return true;
        }
        // Chunks are padded to an even size.
        const uint64_t next = static_cast<uint64_t>(bodyStart) + chunkSize + (chunkSize & 1u);
        if (next > end) {
            break;
        }
        position = static_cast<std::size_t>(next);
    }
    return false;
}

} // namespace Platform
