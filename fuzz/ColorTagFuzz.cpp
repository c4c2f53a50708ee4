// The font's colour tags ("[#RRGGBB]" and "[#]") in arbitrary text: each tag read moves past "[#" and at
// most eight characters more, and never past the text's end.
#include "engine/core/StringUtil.h"
#include "engine/render/GLFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    static Engine::GLFont* font = new Engine::GLFont();
    const std::basic_string<unsigned int> text =
        Engine::UTF8ToU32String(std::string(reinterpret_cast<const char*>(data), size));
    const unsigned int* end = text.c_str() + text.size();
    for (const unsigned int* p = text.c_str(); p < end;) {
        if (p[0] != '[' || p[1] != '#') {
            ++p;
            continue;
        }
        const unsigned int* cursor = p;
        const Engine::Color color = font->ParseColorTag(cursor);
        if (cursor < p + 2 || cursor > p + 10 || cursor > end || !(color.a >= 0.0f)) {
            std::abort();
        }
        p = cursor;
    }
    return 0;
}
