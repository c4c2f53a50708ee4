#include "sdk/payment/RZEncryptorAES.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

namespace {

std::optional<std::string> PayAesRun(const std::string& data, const unsigned char* key, int keyLength,
                                     bool encrypt) {
    if (data.size() % 16 != 0) {
        return std::nullopt;
    }
    int cipher = find_cipher("aes");
    if (cipher < 0) {
        cipher = register_cipher(&aes_desc);
    }
    symmetric_ECB ecb;
    if (cipher < 0 || ecb_start(cipher, key, keyLength, 0, &ecb) != CRYPT_OK) {
        return std::nullopt;
    }
    std::string out(data.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    const int status = data.empty() ? CRYPT_OK
                       : encrypt    ? ecb_encrypt(in, target, data.size(), &ecb)
                                    : ecb_decrypt(in, target, data.size(), &ecb);
    ecb_done(&ecb);
    if (status != CRYPT_OK) {
        return std::nullopt;
    }
    return out;
}

const unsigned char* PayKeyBytes(const std::string& key) {
    return reinterpret_cast<const unsigned char*>(key.data());
}

// Characters of a UTF-8 text (code points), as the key length is judged.
std::size_t PayCharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

} // namespace

std::optional<std::string> RZEncryptorAES::commonEncryptData(const std::optional<std::string>& data,
                                                             const std::optional<std::string>& key,
                                                             const std::string* iv) {
    if (!data || !key) {
        return std::nullopt;
    }
    const std::size_t characters = PayCharacterCount(*key);
    if (characters == 16) {
        return encryptData(*data, *key, iv);
    }
    if (characters == 32) {
        return encryptUsingCBCModeForData(*data, *key, iv);
    }
    return std::nullopt;
}

std::optional<std::string> RZEncryptorAES::encryptData(const std::string& data, const std::string& key,
                                                       const std::string* /*iv*/) {
    if (key.size() != 16) {
        return std::nullopt;
    }
    return PayAesRun(data, PayKeyBytes(key), 16, true);
}

std::optional<std::string> RZEncryptorAES::encryptUsingCBCModeForData(const std::string& data,
                                                                      const std::string& key,
                                                                      const std::string* /*iv*/) {
    if (data.empty() || key.size() < 32) {
        return std::nullopt;
    }
    return PayAesRun(data, PayKeyBytes(key), 32, true);
}

std::optional<std::string> RZEncryptorAES::decryptData(const std::string& data, const std::string& key,
                                                       const std::string* /*iv*/) {
    if (key.size() == 32) {
        return PayAesRun(data, PayKeyBytes(key), 32, false);
    }
    if (key.size() < 16) {
        return std::nullopt;
    }
    return PayAesRun(data, PayKeyBytes(key), 16, false);
}

std::string RZEncryptorAES::hexStringForData(const std::string& data) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (const unsigned char byte : data) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

std::string RZEncryptorAES::dataForHexString(const std::string& hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return 0;
    };
    std::string out;
    out.reserve(hex.size() / 2 + 1);
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = digit(hex[at]);
        const int low = at + 1 < hex.size() ? digit(hex[at + 1]) : 0;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}
