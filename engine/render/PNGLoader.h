#pragma once

#include "engine/core/PointerTo.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdio>

// Decodes a PNG file into 8-bit RGB (format 2) or RGBA (format 4) rows whatever its colour type, bit
// depth, palette or interlacing; rows are padded to a multiple of 4 bytes. The constructor does the work.
class PNGLoader {
public:
    PNGLoader(const char* path, bool bottomUp);
    ~PNGLoader();
    PNGLoader(const PNGLoader&) = delete;
    PNGLoader& operator=(const PNGLoader&) = delete;

    // A new image of the decoded pixels (tight rows); empty when nothing was decoded.
    Engine::PointerTo<Engine::Image> ToImage() const;

    const uint8_t* GetPixels() const { return m_pixels; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint64_t GetRowPitch() const { return m_rowPitch; }
    int GetFormat() const { return m_format; }

private:
    bool Load(const char* path, bool bottomUp);
    bool Decode(FILE* file, bool bottomUp);
    void Reset();

    uint8_t* m_pixels = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint64_t m_rowPitch = 0;
    int m_format = 20;
};
