#pragma once

#include <cstdint>

namespace Engine {

// Records of a pointer field in a chunked file.
constexpr uint32_t kChunkTagInlineObject = 0x50F63010;    // id, then the object's body block
constexpr uint32_t kChunkTagObjectElsewhere = 0x50F6801A; // id, then the file offset of its body block
constexpr uint32_t kChunkTagNullObject = 0x50F6901B;      // no payload

// Every record starts with a u32 tag and a u32 size that counts these 8 bytes too.
constexpr uint32_t kChunkHeaderSize = 8;

} // namespace Engine
