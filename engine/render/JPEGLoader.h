#pragma once

#include "engine/core/PointerTo.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdio>

struct jpeg_common_struct;

// Decodes a JPEG file into tight 8-bit rows: greyscale and RGB become RGB (format 2), four components
// (CMYK) are copied as format 4. The constructor does the work.
class JPEGLoader {
public:
    JPEGLoader(const char* path, bool bottomUp);
    ~JPEGLoader();
    JPEGLoader(const JPEGLoader&) = delete;
    JPEGLoader& operator=(const JPEGLoader&) = delete;

    // A new image of the decoded pixels; empty when nothing was decoded.
    Engine::PointerTo<Engine::Image> ToImage() const;

    const uint8_t* GetPixels() const { return m_pixels; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetFormat() const { return m_format; }

    // libjpeg's error exit: lets the library format its message, then long-jumps back into the decode.
    static void OnError(jpeg_common_struct* info);

private:
    bool Load(const char* path, bool bottomUp);
    bool Decode(FILE* file, bool bottomUp);
    void Reset();

    uint8_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = 20;
};
