#include "transport/SysUtil.h"

#include "transport/DefaultStringEncoder.h"

#include <cstdlib>
#include <unistd.h>

namespace Netkit {

namespace {

// Eight tables, so the loop takes eight bytes per step (slicing-by-8) with the same result as the
// byte-at-a-time table.
struct Crc32Table {
    uint32_t m_entries[8][256];

    Crc32Table() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            m_entries[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                m_entries[k][i] = (m_entries[k - 1][i] >> 8) ^ m_entries[0][m_entries[k - 1][i] & 0xFFu];
    }
};

const Crc32Table s_crc32Table;

} // namespace

StringW GetCurrentDirectoryText() {
    char path[256] = {};
    if (getcwd(path, sizeof(path)) == nullptr)
        path[0] = 0;
    path[sizeof(path) - 1] = 0;
    return StringA2W(path);
}

uint32_t Crc32(const void* data, int length) {
    if (data == nullptr || length <= 0)
        return 0;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const auto& t = s_crc32Table.m_entries;
    uint32_t crc = 0xFFFFFFFFu;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        uint32_t low =
            crc ^ (static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                   static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][bytes[i + 4]] ^ t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    for (; i < length; ++i)
        crc = t[0][(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void* ZlibAlloc(void*, unsigned int items, unsigned int size) {
    size_t bytes = static_cast<size_t>(items) * static_cast<size_t>(size);
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void ZlibFree(void*, void* block) {
    std::free(block);
}

} // namespace Netkit
