/*
 * Wraps libtomcrypt around one generator state. The constructor registers the algorithms, chooses
 * the math backend and seeds the generator, and both other operations depend on that set-up.
 * Encryption and random draws advance the same state, so each holds m_cs around its library call.
 * Set-up failures throw, while a bad key or a short draw returns false. LTM_DESC must be defined
 * before tomcrypt.h is included, or ltm_desc is not declared.
 */
#define LTM_DESC
#include "transport/RsaProvider.h"

#include "netkit/Exception.h"
#include "transport/Singleton.h"

#include <tomcrypt.h>

namespace Netkit {

struct CRsaProvider::State {
    prng_state m_prng;
};

CRsaProvider::CRsaProvider() : m_state(new State()), m_prngIndex(-1), m_hashIndex(-1) {
    try {
        if (register_prng(&fortuna_desc) == -1)
            throw Exception(L"REGISTER PRNG ERROR : SPRNG");
        if (register_hash(&sha1_desc) == -1)
            throw Exception(L"REGISTER HASH ERROR : SHA1");
        // RSA import and encryption do their big-number arithmetic through ltc_mp, so it must be
        // set before either runs.
        ltc_mp = ltm_desc;
        m_prngIndex = find_prng("fortuna");
        m_hashIndex = find_hash("sha1");
        if (rng_make_prng(128, m_prngIndex, &m_state->m_prng, nullptr) != CRYPT_OK)
            throw Exception(L"PRNG MAKE ERROR");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the state is freed here.
        delete m_state;
        throw;
    }
}

CRsaProvider::~CRsaProvider() {
    fortuna_done(&m_state->m_prng);
    delete m_state;
}

RefCount<CRsaProvider>& CRsaProvider::GetSharedPtr() {
    return CSingleton<CRsaProvider>::GetSharedPtr();
}

bool CRsaProvider::EncryptSessionKey(ByteArray& output, const ByteArray& sessionKey,
                                     const ByteArray& publicKeyBlob) {
    if (publicKeyBlob.IsEmpty())
        return false;
    rsa_key key;
    if (rsa_import(publicKeyBlob.GetData(), static_cast<unsigned long>(publicKeyBlob.GetCount()), &key) !=
        CRYPT_OK)
        return false;
    bool ok = false;
    try {
        int modulusBytes = rsa_get_size(&key);
        if (modulusBytes > 0) {
            // An OAEP result is as long as the modulus: a 2048-bit key needs 256 bytes. On failure
            // output keeps this length, so callers must go by the return value.
            output.SetCount(modulusBytes);
            unsigned long produced = static_cast<unsigned long>(modulusBytes);
            static const unsigned char noKey = 0;
            // The library rejects a null input pointer, so an empty key is passed as a valid
            // pointer with length 0.
            const unsigned char* in = sessionKey.IsEmpty() ? &noKey : sessionKey.GetData();
            CriticalSectionLock lock(m_cs);
            int result = rsa_encrypt_key_ex(in, static_cast<unsigned long>(sessionKey.GetCount()),
                                            output.begin(), &produced, nullptr, 0, &m_state->m_prng,
                                            m_prngIndex, m_hashIndex, LTC_PKCS_1_OAEP, &key);
            if (result == CRYPT_OK && produced <= static_cast<unsigned long>(output.GetCount())) {
                output.SetCount(static_cast<int>(produced));
                ok = true;
            }
        }
    } catch (...) {
        // The imported key owns heap numbers, which must be freed on the exception path too.
        rsa_free(&key);
        throw;
    }
    rsa_free(&key);
    return ok;
}

bool CRsaProvider::GetRandomBlock(ByteArray& output, int bits) {
    // Rounds down to whole bytes: 129 bits give 16 bytes, while 7 bits or a negative count give
    // none and return false.
    int count = bits > 0 ? bits / 8 : 0;
    output.SetCount(count);
    if (count == 0)
        return false;
    unsigned long drawn;
    {
        CriticalSectionLock lock(m_cs);
        drawn = fortuna_read(output.begin(), static_cast<unsigned long>(count), &m_state->m_prng);
    }
    return drawn == static_cast<unsigned long>(count);
}

} // namespace Netkit
