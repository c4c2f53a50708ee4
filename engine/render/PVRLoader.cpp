/*
 * Turns a PVR file into a GL texture: the whole file is read into memory, Parse checks the header
 * and lays out the mip levels, and Initialize uploads them one by one. Parse touches no GL state,
 * while Initialize needs a current context. Members are set only after every level has uploaded,
 * so a failed load leaves them as they were.
 */
#include "engine/render/PVRLoader.h"

#include "engine/core/FileUtility.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct PixelFormat {
    int bitsPerPixel;
    unsigned glFormat;
    int format;
};

// Indexed by the header's pixel format 0-3.
constexpr PixelFormat kPixelFormats[4] = {
    {2, 0x8C01, 14}, // GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG
    {2, 0x8C03, 15}, // GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG
    {4, 0x8C00, 16}, // GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG
    {4, 0x8C02, 17}, // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
};

// Assembles the word byte by byte, so neither host byte order nor alignment matters: bytes 50 56
// 52 03 give 0x03525650, the value of kVersion3.
uint32_t ReadWord(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool ReadWholePvrFile(const char* path, std::vector<uint8_t>* data) {
    if (path == nullptr || !Engine::IsFileExist(path))
        return false;
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return false;
    data->resize(Engine::GetFileSize(file));
    // A short read fails the load, so Parse is given the full size that was measured.
    const bool complete = fread(data->data(), 1, data->size(), file) == data->size();
    fclose(file);
    return complete;
}

// Matches the name as a whole word of the space-separated list. A plain substring search would
// also accept GL_IMG_texture_compression_pvrtc2, a different extension. Without a current context
// the string is null and the answer is no.
bool HasPVRTC() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr)
        return false;
    const char* name = "GL_IMG_texture_compression_pvrtc";
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(extensions, name); p != nullptr; p = std::strstr(p + 1, name)) {
        const bool starts = p == extensions || p[-1] == ' ';
        if (starts && (p[length] == ' ' || p[length] == '\0'))
            return true;
    }
    return false;
}

} // namespace

PVRLoader::PVRLoader(const char* path) {
    Reset();
    Initialize(path);
}

void PVRLoader::Reset() {
    m_width = 0;
    m_height = 0;
    m_format = 20;
    m_texture.Release();
}

// Layout is filled as parsing goes on, so its contents count only when the result is true.
bool PVRLoader::Parse(const uint8_t* data, size_t size, Layout* layout) {
    if (data == nullptr || size < kHeaderSize || ReadWord(data) != kVersion3)
        return false;
    // A 64-bit field: anything in the upper word makes the value exceed 3, so one comparison
    // refuses those formats too and keeps the table index in range.
    const uint64_t pixelFormat = uint64_t{ReadWord(data + 8)} | uint64_t{ReadWord(data + 12)} << 32;
    if (pixelFormat > 3)
        return false;
    const uint32_t height = ReadWord(data + 24);
    const uint32_t width = ReadWord(data + 28);
    const uint32_t depth = ReadWord(data + 32);
    const uint32_t surfaces = ReadWord(data + 36);
    const uint32_t faces = ReadWord(data + 40);
    const uint32_t mipCount = ReadWord(data + 44);
    const uint32_t metadataSize = ReadWord(data + 48);
    const uint32_t maxSide = static_cast<uint32_t>(Engine::Image::kMaxSide);
    if (width == 0 || height == 0 || width > maxSide || height > maxSide)
        return false;
    // Volumes, arrays and cube maps lay their data out differently; only one 2D surface is read.
    if (depth > 1 || surfaces > 1 || faces > 1)
        return false;
    // Counts the halvings down to 1: a longer side of 64 gives 64, 32, 16, 8, 4, 2, 1, so at most
    // 7 levels.
    uint32_t chainLength = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++chainLength;
    // A count of 0 is read as the base level alone.
    const uint32_t levelCount = std::max<uint32_t>(mipCount, 1);
    if (levelCount > chainLength)
        return false;

    const PixelFormat& format = kPixelFormats[pixelFormat];
    layout->width = width;
    layout->height = height;
    layout->bitsPerPixel = format.bitsPerPixel;
    layout->glFormat = format.glFormat;
    layout->format = format.format;
    layout->levels.clear();
    // Pixel data follows the metadata. The sum is 64-bit, so a huge metadataSize cannot wrap round
    // to a small offset; it fails the size check below.
    uint64_t offset = uint64_t{kHeaderSize} + metadataSize;
    uint32_t w = width;
    uint32_t h = height;
    for (uint32_t level = 0; level < levelCount; ++level) {
        // PVRTC stores at least 32 bytes per level. At 4 bits per pixel, 16x16 takes 128 bytes and
        // 8x8 takes 32, while 4x4 would come to 8 and is raised to 32.
        const uint64_t levelSize = std::max<uint64_t>(uint64_t{w} * format.bitsPerPixel * h / 8, 32);
        if (offset + levelSize > size)
            return false;
        layout->levels.push_back(Level{static_cast<size_t>(offset), static_cast<uint32_t>(levelSize), w, h});
        offset += levelSize;
        w = std::max<uint32_t>(w / 2, 1);
        h = std::max<uint32_t>(h / 2, 1);
    }
    return true;
}

// Calling it again without Reset and failing keeps the texture of the earlier call.
bool PVRLoader::Initialize(const char* path) {
    std::vector<uint8_t> data;
    if (!ReadWholePvrFile(path, &data))
        return false;
    Layout layout;
    if (!Parse(data.data(), data.size(), &layout) || !HasPVRTC())
        return false;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A mipmap filter on a texture with one level would leave it incomplete, so a single level
    // uses plain linear filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    layout.levels.size() >= 2 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // Takes out an error left by earlier GL calls, which the check after the first upload would
    // otherwise report as its own.
    glGetError();
    bool uploaded = true;
    for (size_t i = 0; i < layout.levels.size() && uploaded; ++i) {
        const Level& level = layout.levels[i];
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), layout.glFormat,
                               static_cast<GLsizei>(level.width), static_cast<GLsizei>(level.height), 0,
                               static_cast<GLsizei>(level.size), data.data() + level.offset);
        // Checked after each level: the first failure ends the loop, and the texture is deleted
        // below.
        uploaded = glGetError() == GL_NO_ERROR;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!uploaded) {
        glDeleteTextures(1, &texture);
        return false;
    }
    m_format = layout.format;
    m_width = layout.width;
    m_height = layout.height;
    // Adopt receives the GL name, so the texture is not deleted here on success.
    m_texture.Create()->Adopt(texture, m_format, static_cast<int>(m_width), static_cast<int>(m_height));
    return true;
}
