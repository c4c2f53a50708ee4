#include "SysUtil.h"

#include "DefaultStringEncoder.h"

#include <cstdlib>
#include <unistd.h>

namespace Netkit {

namespace {

struct Crc32Table {
    uint32_t m_entries[256];

    Crc32Table() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            m_entries[i] = c;
        }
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
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i)
        crc = s_crc32Table.m_entries[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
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
