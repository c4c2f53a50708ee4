#pragma once

#include <cstdint>

#include "KitString.h"

namespace Netkit {

// The working directory; empty when it cannot be read into 256 bytes.
StringW GetCurrentDirectoryText();

// CRC-32 of IEEE 802.3 (reflected 0xEDB88320); 0 for no bytes.
uint32_t Crc32(const void* data, int length);

// Allocation hooks handed to zlib (alloc_func and free_func); a request of 0 bytes gets 1.
void* ZlibAlloc(void* opaque, unsigned int items, unsigned int size);
void ZlibFree(void* opaque, void* block);

} // namespace Netkit
