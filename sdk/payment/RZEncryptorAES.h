#pragma once

#include <optional>
#include <string>

// AES in ECB mode without padding (libtomcrypt); callers pad. Keys and data are byte strings; an IV is
// accepted for the callers' sake and has no effect in ECB.
class RZEncryptorAES {
public:
    // By the key's length in characters: 16 → encryptData, 32 → encryptUsingCBCModeForData, else nothing.
    static std::optional<std::string> commonEncryptData(const std::optional<std::string>& data,
                                                        const std::optional<std::string>& key,
                                                        const std::string* iv = nullptr);
    // AES-128 with a 16-byte key; nothing for another key length or data not a multiple of 16 bytes.
    static std::optional<std::string> encryptData(const std::string& data, const std::string& key,
                                                  const std::string* iv = nullptr);
    // AES-256 (ECB, whatever the name says) with the first 32 bytes of the key; nothing for empty data, a
    // key shorter than 32 bytes or data not a multiple of 16 bytes.
    static std::optional<std::string> encryptUsingCBCModeForData(const std::string& data,
                                                                 const std::string& key,
                                                                 const std::string* iv = nullptr);
    // AES-256 for a 32-byte key, else AES-128 with the first 16 key bytes; nothing on failure.
    static std::optional<std::string> decryptData(const std::string& data, const std::string& key,
                                                  const std::string* iv = nullptr);
    // Lower-case hex, two digits per byte.
    static std::string hexStringForData(const std::string& data);
    // Pairs of digits, high first, either case; a non-hex character counts as 0; a last lone digit gives a
    // byte with that digit as its high nibble.
    static std::string dataForHexString(const std::string& hex);
};
