#include "transport/CryptoRc4Key.h"

#include "netkit/Message.h"
#include "transport/CryptoBuffers.h"
#include "transport/SysUtil.h"

#include <cstdint>
#include <cstring>

namespace Netkit {

bool CCryptoRc4Key::SetKey(const unsigned char* key, int length) {
    if (key == nullptr || length < 0)
        return false;
    if (length > 0) {
        m_state.SetCount(length);
        unsigned char* s = m_state.begin();
        for (int i = 0; i < length; ++i)
            s[i] = static_cast<unsigned char>(i);
        unsigned int j = 0;
        for (int i = 0; i < length; ++i) {
            j = (s[i] + j + key[i]) % static_cast<unsigned int>(length);
            unsigned char t = s[i];
            s[i] = s[j];
            s[j] = t;
        }
    }
    m_keySet = true;
    return true;
}

bool CCryptoRc4Key::EncryptInPlace(unsigned char* buffer, int length) const {
    if (length < 0 || (length > 0 && buffer == nullptr))
        return false;
    switch (m_state.GetCount() * 8) {
    case 512:
        OptimizeEncrypt<64>(m_state.begin(), buffer, length);
        return true;
    case 1024:
        OptimizeEncrypt<128>(m_state.begin(), buffer, length);
        return true;
    case 2048:
        OptimizeEncrypt<256>(m_state.begin(), buffer, length);
        return true;
    }
    return false;
}

bool CCryptoRc4Key::Encrypt(const unsigned char* plaintext, int length, unsigned char* output,
                            int* outputLength) const {
    if (!m_keySet || m_state.IsEmpty() || length < 0)
        return false;
    if (length == 0)
        return true;
    if (plaintext == nullptr || output == nullptr || outputLength == nullptr || length > INT32_MAX - 4 ||
        *outputLength < length + 4)
        return false;
    std::memmove(output, plaintext, static_cast<size_t>(length));
    uint32_t crc = Crc32(output, length);
    for (int i = 0; i < 4; ++i)
        output[length + i] = static_cast<unsigned char>(crc >> (8 * i));
    if (!EncryptInPlace(output, length + 4))
        return false;
    *outputLength = length + 4;
    return true;
}

bool CCryptoRc4Key::Decrypt(const unsigned char* ciphertext, int length, unsigned char* output,
                            int* outputLength) const {
    if (!m_keySet || m_state.IsEmpty() || length < 0)
        return false;
    if (length == 0)
        return true;
    // Fewer than 4 bytes cannot hold the check value.
    if (length < 4 || ciphertext == nullptr || output == nullptr || outputLength == nullptr ||
        *outputLength < length)
        return false;
    std::memmove(output, ciphertext, static_cast<size_t>(length));
    if (!EncryptInPlace(output, length))
        return false;
    int plainLength = length - 4;
    uint32_t stored = static_cast<uint32_t>(output[plainLength]) |
                      (static_cast<uint32_t>(output[plainLength + 1]) << 8) |
                      (static_cast<uint32_t>(output[plainLength + 2]) << 16) |
                      (static_cast<uint32_t>(output[plainLength + 3]) << 24);
    if (Crc32(output, plainLength) != stored)
        return false;
    *outputLength = plainLength;
    return true;
}

bool CCryptoRc4Key::EncryptMessage(const CCryptoRc4Key& key, const CMessage& input, CMessage& output,
                                   int offset) {
    int length = CipherBytesAfter(input, offset);
    if (length < 1 || length > INT32_MAX - 4)
        return false;
    PrepareCipherOutput(output, length + 4);
    const unsigned char* plain = input.GetData() + offset;
    int total = length + 4;
    return key.Encrypt(plain, length, output.GetData(), &total);
}

bool CCryptoRc4Key::DecryptMessage(const CCryptoRc4Key& key, const CMessage& input, CMessage& output,
                                   int offset) {
    int length = CipherBytesAfter(input, offset);
    if (length < 1)
        return false;
    PrepareCipherOutput(output, length);
    const unsigned char* cipher = input.GetData() + offset;
    int plainLength = length;
    if (!key.Decrypt(cipher, length, output.GetData(), &plainLength))
        return false;
    output.SetLength(plainLength);
    return true;
}

} // namespace Netkit
