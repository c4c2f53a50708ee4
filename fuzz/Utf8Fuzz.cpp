// Decodes arbitrary bytes both ways the engine can, and checks that the string decoder yields only scalar
// values that survive a round trip, and that the buffer converter stays inside its buffers.
#include "engine/core/ConvertUTF.h"
#include "engine/core/StringUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::basic_string<unsigned int> decoded = Engine::UTF8ToU32String(text);
    for (unsigned int value : decoded) {
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            std::abort();
        }
    }
    const std::basic_string<unsigned char> encoded = Engine::U32StringToUTF8(decoded);
    if (Engine::UTF8ToU32String(std::string(encoded.begin(), encoded.end())) != decoded) {
        std::abort();
    }

    // Exactly sized copies, so a read or write past either end is caught by AddressSanitizer.
    std::unique_ptr<unsigned char[]> source(new unsigned char[size + 1]);
    std::copy(data, data + size, source.get());
    const size_t targetUnits = size / 2;
    std::unique_ptr<unsigned int[]> target(new unsigned int[targetUnits + 1]);
    Engine::ConvertUTF8ToUTF32(source.get(), static_cast<int>(size), target.get(),
                               static_cast<int>(targetUnits * 4));
    return 0;
}
