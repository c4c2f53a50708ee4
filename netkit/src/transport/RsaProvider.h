#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "transport/CriticalSection.h"
#include "netkit/RefCount.h"

namespace Netkit {

// The process-wide cryptography context over libtomcrypt: the Fortuna generator seeded from the system's
// random source, SHA-1, and the RSA-OAEP encryption of session keys. Created on first use through
// CSingleton; construction failures raise the kit's exception.
class CRsaProvider {
public:
    CRsaProvider();
    ~CRsaProvider();
    CRsaProvider(const CRsaProvider&) = delete;
    CRsaProvider& operator=(const CRsaProvider&) = delete;

    static RefCount<CRsaProvider>& GetSharedPtr();

    // Enciphers the session key for the server's DER public key (SubjectPublicKeyInfo or PKCS #1) with
    // RSAES-OAEP, SHA-1 and an empty label.
    bool EncryptSessionKey(ByteArray& output, const ByteArray& sessionKey, const ByteArray& publicKeyBlob);
    // bits / 8 random bytes; true only when every one of them was drawn.
    bool GetRandomBlock(ByteArray& output, int bits);

    int GetPrngIndex() const { return m_prngIndex; }
    int GetHashIndex() const { return m_hashIndex; }

private:
    struct State;
    State* m_state;
    int32_t m_prngIndex;
    int32_t m_hashIndex;
    // Fortuna's state is not safe to read from two threads at once.
    CriticalSection m_cs;
};

} // namespace Netkit
