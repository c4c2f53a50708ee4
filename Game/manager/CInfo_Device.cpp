/*
 * Keeps one process-wide set of device texts and copies a new text into its fixed-size field,
 * leaving the field unchanged when the text is null or too long.
 */
#include "Game/manager/CInfo_Device.h"

#include <cstring>

namespace Game {

CInfo_Device& CInfo_Device::GetSingleton() {
    static CInfo_Device device;
    return device;
}

void CInfo_Device::ResetInstance() {
    GetSingleton() = CInfo_Device();
}

bool CInfo_Device::SetField(char (&field)[kTextSize], const char* text) {
    if (text == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(text);
    // Equal length is refused too, which leaves room for the terminating zero.
    if (length >= kTextSize) {
        return false;
    }
    std::memset(field, 0, kTextSize);
    std::memcpy(field, text, length);
    return true;
}

} // namespace Game
