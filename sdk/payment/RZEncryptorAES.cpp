#include "sdk/payment/RZEncryptorAES.h"

#include <tomcrypt.h>
// libtomcrypt defines a macro named byte, which other headers use as a name.
#undef byte

namespace {

std::optional<std::string> PayAesRun(const std::string& data, const std::string& key, bool encrypt) {
    if (data.size() % 16 != 0 || (key.size() != 16 && key.size() != 24 && key.size() != 32)) {
        return std::nullopt;
    }
    symmetric_ECB ecb;
    if (ecb_start(find_cipher("aes") >= 0 ? find_cipher("aes") : register_cipher(&aes_desc),
                  reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()), 0,
                  &ecb) != CRYPT_OK) {
        return std::nullopt;
    }
    std::string out(data.size(), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    const int status =
        encrypt ? ecb_encrypt(in, target, data.size(), &ecb) : ecb_decrypt(in, target, data.size(), &ecb);
    ecb_done(&ecb);
    if (status != CRYPT_OK) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::string> RZEncryptorAES::encryptData(const std::string& data, const std::string& key) {
    return PayAesRun(data, key, true);
}

std::optional<std::string> RZEncryptorAES::decryptData(const std::string& data, const std::string& key,
                                                       const std::string* /*iv*/) {
    return PayAesRun(data, key, false);
}

std::string RZEncryptorAES::hexStringForData(const std::string& data) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (const unsigned char byte : data) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

std::optional<std::string> RZEncryptorAES::dataForHexString(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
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
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        const int high = digit(hex[at]);
        const int low = digit(hex[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}
