#include "sdk/crash/FyxEncryptUtil.h"

#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxLog.h"

#include <tomcrypt.h>

#include <cstring>

namespace {

enum class FyxDesDirection { kEncrypt, kDecrypt };

std::optional<std::string> FyxDesCbc(const std::string& data, const std::string& key,
                                     FyxDesDirection direction) {
    if (key.size() < 8) {
        return std::nullopt;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    symmetric_key schedule;
    if (des_setup(keyBytes, 8, 0, &schedule) != CRYPT_OK) {
        return std::nullopt;
    }
    unsigned char chain[8];
    std::memcpy(chain, keyBytes, 8);
    std::string out;
    if (direction == FyxDesDirection::kEncrypt) {
        const std::size_t padding = 8 - data.size() % 8;
        std::string padded = data;
        padded.append(padding, static_cast<char>(padding));
        out.resize(padded.size());
        for (std::size_t at = 0; at < padded.size(); at += 8) {
            unsigned char block[8];
            for (int i = 0; i < 8; ++i) {
                block[i] = static_cast<unsigned char>(padded[at + i]) ^ chain[i];
            }
            des_ecb_encrypt(block, chain, &schedule);
            std::memcpy(&out[at], chain, 8);
        }
        des_done(&schedule);
        return out;
    }
    if (data.empty() || data.size() % 8 != 0) {
        des_done(&schedule);
        return std::nullopt;
    }
    out.resize(data.size());
    for (std::size_t at = 0; at < data.size(); at += 8) {
        unsigned char plain[8];
        des_ecb_decrypt(reinterpret_cast<const unsigned char*>(&data[at]), plain, &schedule);
        for (int i = 0; i < 8; ++i) {
            out[at + i] = static_cast<char>(plain[i] ^ chain[i]);
        }
        std::memcpy(chain, &data[at], 8);
    }
    des_done(&schedule);
    const unsigned char padding = static_cast<unsigned char>(out.back());
    if (padding < 1 || padding > 8) {
        return std::nullopt;
    }
    for (std::size_t i = out.size() - padding; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) != padding) {
            return std::nullopt;
        }
    }
    out.resize(out.size() - padding);
    return out;
}

} // namespace

FyxEncrypt* FyxEncryptUtil::getEncrypt(int32_t type) {
    if (type != 1) {
        FYX_LOG("FYX_ERROR: unsupported enc type");
        return nullptr;
    }
    static DESFyxEncryptUtil* util = new DESFyxEncryptUtil();
    return util;
}

std::optional<std::string> FyxEncryptUtil::enCryptDES(const std::optional<std::string>& data,
                                                      const std::string& key) {
    std::optional<std::string> out = FyxDesCbc(data.value_or(std::string()), key, FyxDesDirection::kEncrypt);
    if (!out) {
        FYX_LOG("error encrypt");
    }
    return out;
}

std::optional<std::string> FyxEncryptUtil::deCryptDES(const std::optional<std::string>& data,
                                                      const std::string& key) {
    std::optional<std::string> out = FyxDesCbc(data.value_or(std::string()), key, FyxDesDirection::kDecrypt);
    if (!out) {
        FYX_LOG("error decrpt");
    }
    return out;
}

std::string FyxEncryptUtil::MD5(const std::string& text) {
    return FyxCrashHandler::crashHash(text.substr(0, text.find('\0')));
}

std::optional<std::string> DESFyxEncryptUtil::encrypt(const std::optional<std::string>& data,
                                                      const std::string& key) {
    return FyxEncryptUtil::enCryptDES(data, key);
}

std::optional<std::string> DESFyxEncryptUtil::decrypt(const std::optional<std::string>& data,
                                                      const std::string& key) {
    return FyxEncryptUtil::deCryptDES(data, key);
}
