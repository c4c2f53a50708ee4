#include "transport/SysUtil.h"

#include "transport/DefaultStringEncoder.h"

#include <cstdlib>
#include <unistd.h>
#include <zlib.h>

namespace Netkit {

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
    // The same polynomial and bit order as zlib's, whose routine is the faster one.
    return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

void* ZlibAlloc(void*, unsigned int items, unsigned int size) {
    size_t bytes = static_cast<size_t>(items) * static_cast<size_t>(size);
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void ZlibFree(void*, void* block) {
    std::free(block);
}

} // namespace Netkit
