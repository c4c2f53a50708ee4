#pragma once

#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"

namespace Netkit {

// The keys shared with one remote party: the strong (AES) and the fast (RC4) cipher.
class CCryptoSessionKey {
public:
    bool IsUsable() const { return m_aesKey.IsKeySet() && m_fastKeyUsable; }
    // No key: the fast key's state becomes empty and unusable.
    void Clear() {
        m_aesKey.ClearKey();
        m_fastKey = CCryptoRc4Key();
        m_fastKeyUsable = false;
    }

    CCryptoAesKey m_aesKey;
    CCryptoRc4Key m_fastKey;
    bool m_fastKeyUsable = false;
};

} // namespace Netkit
