/*
 * Overwrites the wild-card bytes from a buffer at least as long as that array; null keeps them.
 */
#include "Game/data/records/GPUserInfo.h"

#include <cstring>

void GPUserInfo::SetWildCardBytes(const uint8_t* bytes) {
    if (bytes != nullptr) {
        std::memcpy(m_wildCardBytes, bytes, sizeof(m_wildCardBytes));
    }
}
