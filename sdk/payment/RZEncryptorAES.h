#pragma once

#include <optional>
#include <string>

// AES in ECB mode without padding (libtomcrypt); the key's length picks the key size (16, 24 or 32 bytes).
class RZEncryptorAES {
public:
    // Nothing on a bad key or a length that is not a multiple of 16.
    static std::optional<std::string> encryptData(const std::string& data, const std::string& key);
    static std::optional<std::string> decryptData(const std::string& data, const std::string& key,
                                                  const std::string* iv = nullptr);
    static std::string hexStringForData(const std::string& data);
    // Bytes of a hex text (either case); nothing when it is not hex of even length.
    static std::optional<std::string> dataForHexString(const std::string& hex);
};
