/*
 * Stores an address as zero-filled, bounded text with its port.
 */
#include "Game/data/records/GPChatServerAddress.h"

#include <cstring>

int GPChatServerAddress::Set(const char* text, uint32_t port) {
    if (text == nullptr) {
        return 0;
    }
    std::memset(m_text, 0, sizeof(m_text));
    // Copying at most 99 bytes leaves the last one as terminator.
    const size_t length = strnlen(text, kTextSize - 1);
    std::memcpy(m_text, text, length);
    m_port = port;
    return 1;
}

void GPChatServerAddress::Reset() {
    std::memset(m_text, 0, sizeof(m_text));
    m_port = 0;
}
