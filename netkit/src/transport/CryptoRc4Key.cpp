/*
 * Builds an RC4-style state from a key and XORs its key stream over raw buffers, over an envelope
 * of plaintext plus CRC-32, and over whole messages. SetKey has to run first; the cipher calls
 * then copy the finished state into a temporary Rc4Stream, so they can be const and leave the key
 * object as it was. The state size is known only at run time while Rc4Stream takes it as a
 * template argument, and WithRc4Size bridges the two. The message functions size the output
 * message and hand its buffer to Encrypt or Decrypt.
 */
#include "transport/CryptoRc4Key.h"

#include "netkit/Message.h"
#include "transport/CryptoBuffers.h"
#include "transport/SysUtil.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Netkit {

// The state gets as many entries as the key has bytes, and the schedule mixes modulo that length.
// Other positive lengths than 64, 128 and 256 are accepted here as well; the cipher calls are what
// refuse them.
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
            // With a 64-byte key whose first byte is 70, the first step gives j = (0 + 0 + 70) %
            // 64 = 6 and swaps s[0] with s[6].
            j = (s[i] + j + key[i]) % static_cast<unsigned int>(length);
            unsigned char t = s[i];
            s[i] = s[j];
            s[j] = t;
        }
    }
    m_keySet = true;
    return true;
}

namespace {

// Runs `use` with the state's size as a constant (std::integral_constant<int, N>); false for a state of
// another size than 64, 128 or 256.
template <typename Use> bool WithRc4Size(const ByteArray& state, Use use) {
    // Rc4Stream wraps its indexes with the mask N - 1 (63 for 64), which works only for powers of
    // two, so a size added here must be one too.
    switch (state.GetCount()) {
    case 64:
        use(std::integral_constant<int, 64>{});
        return true;
    case 128:
        use(std::integral_constant<int, 128>{});
        return true;
    case 256:
        use(std::integral_constant<int, 256>{});
        return true;
    }
    return false;
}

// Runs `use` with the key stream of the state; false for a state of another size than 64, 128 or 256.
template <typename Use> bool WithRc4Stream(const ByteArray& state, Use use) {
    return WithRc4Size(state, [&](auto size) {
        // The stream swaps entries of its own copy while it runs and lives only until this lambda
        // returns, so `use` must not keep a reference to it.
        Rc4Stream<decltype(size)::value> stream(state.begin());
        use(stream);
    });
}

// True when writing `out` front to back would overwrite bytes of `in` not read yet.
bool Rc4OverlapsAhead(const unsigned char* in, const unsigned char* out, int length) {
    // With in at 100, out at 104 and length 16, the first word stored covers 104 to 111 and would
    // destroy 108 to 111 before the second load. Equal pointers are fine, because a word is read
    // before it is written back.
    return out > in && out < in + length;
}

} // namespace

// There is no test of m_keySet: an empty state has size 0, which WithRc4Size refuses. A null
// buffer is accepted when the length is 0.
bool CCryptoRc4Key::EncryptInPlace(unsigned char* buffer, int length) const {
    if (length < 0 || (length > 0 && buffer == nullptr))
        return false;
    // The routine of the state's size.
    return WithRc4Size(
        m_state, [&](auto size) { OptimizeEncrypt<decltype(size)::value>(m_state.begin(), buffer, length); });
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
    // The check value of the plaintext follows it; the stream runs over both, straight into the output.
    if (Rc4OverlapsAhead(plaintext, output, length)) {
        // After the move the cipher runs in place on the output, where reading and writing advance
        // together.
        std::memmove(output, plaintext, static_cast<size_t>(length));
        plaintext = output;
    }
    const bool done = WithRc4Stream(m_state, [&](auto& stream) {
        const uint32_t crc = stream.template XorCrc32<true>(plaintext, output, length);
        unsigned char trailer[4];
        // The check value goes out low byte first whatever the host's byte order: 0x11223344
        // becomes 44 33 22 11. It has to be enciphered after the body, since it takes the four key
        // bytes that follow.
        for (int i = 0; i < 4; ++i)
            trailer[i] = static_cast<unsigned char>(crc >> (8 * i));
        stream.Xor(trailer, output + length, 4);
    });
    if (!done)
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
    if (Rc4OverlapsAhead(ciphertext, output, length)) {
        std::memmove(output, ciphertext, static_cast<size_t>(length));
        ciphertext = output;
    }
    // The room asked for is the full envelope, because the deciphered check value is written
    // behind the plaintext before it is compared: 14 bytes in need 14 bytes of room and report 10.
    const int plainLength = length - 4;
    uint32_t crc = 0;
    if (!WithRc4Stream(m_state, [&](auto& stream) {
            crc = stream.template XorCrc32<false>(ciphertext, output, plainLength);
            stream.Xor(ciphertext + plainLength, output + plainLength, 4);
        }))
        return false;
    uint32_t stored = static_cast<uint32_t>(output[plainLength]) |
                      (static_cast<uint32_t>(output[plainLength + 1]) << 8) |
                      (static_cast<uint32_t>(output[plainLength + 2]) << 16) |
                      (static_cast<uint32_t>(output[plainLength + 3]) << 24);
    // The output already holds deciphered bytes here, so the caller must go by the return value;
    // *outputLength changes only on a match.
    if (crc != stored)
        return false;
    *outputLength = plainLength;
    return true;
}

bool CCryptoRc4Key::EncryptMessage(const CCryptoRc4Key& key, const CMessage& input, CMessage& output,
                                   int offset) {
    int length = CipherBytesAfter(input, offset);
    if (length < 1 || length > INT32_MAX - 4)
        return false;
    // The output is resized before Encrypt checks the key, so a refusal there leaves it at the new
    // length.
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
    // Cuts off the 4 check bytes that Decrypt needed room for.
    output.SetLength(plainLength);
    return true;
}

} // namespace Netkit
