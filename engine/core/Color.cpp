/*
 * Turns one packed pixel of a numbered format into float channels by dividing each field by its
 * largest value.
 */
#include "engine/core/Color.h"

#include <cstdint>
#include <cstring>

namespace Engine {

void ConvertPixelToColor(Color& out, int format, const void* pixel) {
    if (pixel == nullptr) {
        return;
    }
    const unsigned char* p = static_cast<const unsigned char*>(pixel);
    switch (format) {
    case 1: {
        std::uint16_t v;
        // The pixel may sit at an odd address; 0xF800 gives red 31 / 31 = 1.
        std::memcpy(&v, p, sizeof v);
        out.r = static_cast<float>((v >> 11) & 0x1F) / 31.0f;
        out.g = static_cast<float>((v >> 5) & 0x3F) / 63.0f;
        out.b = static_cast<float>(v & 0x1F) / 31.0f;
        break;
    }
    case 2:
    case 3:
    case 4:
        out.r = p[2] / 255.0f;
        out.g = p[1] / 255.0f;
        out.b = p[0] / 255.0f;
        // Formats 2 and 3 never touch a fourth byte, so a three-byte pixel can end right at the
        // buffer's end.
        if (format == 4) {
            out.a = p[3] / 255.0f;
        }
        break;
    case 5:
        out.r = p[0] / 255.0f;
        out.g = p[1] / 255.0f;
        out.b = p[2] / 255.0f;
        break;
    default:
        break;
    }
}

} // namespace Engine
