#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A cipher of request and reply payloads; nullopt stands for nil.
class FyxEncrypt {
public:
    virtual std::optional<std::string> encrypt(const std::optional<std::string>& data,
                                               const std::string& key) = 0;
    virtual std::optional<std::string> decrypt(const std::optional<std::string>& data,
                                               const std::string& key) = 0;

protected:
    ~FyxEncrypt() = default;
};

class DESFyxEncryptUtil : public FyxEncrypt {
public:
    std::optional<std::string> encrypt(const std::optional<std::string>& data,
                                       const std::string& key) override;
    std::optional<std::string> decrypt(const std::optional<std::string>& data,
                                       const std::string& key) override;
};

class FyxEncryptUtil {
public:
    // 1: DES; any other number is unsupported (a log line, null).
    static FyxEncrypt* getEncrypt(int32_t type);
    // DES-CBC with PKCS#7 padding; the key's first 8 UTF-8 bytes are key and IV. A key shorter than 8 bytes
    // is refused like any failure: "error encrypt" / "error decrpt" and nullopt.
    static std::optional<std::string> enCryptDES(const std::optional<std::string>& data,
                                                 const std::string& key);
    static std::optional<std::string> deCryptDES(const std::optional<std::string>& data,
                                                 const std::string& key);
    // 32 upper-case hexadecimal digits of the MD5 of the text up to its first zero byte.
    static std::string MD5(const std::string& text);
};
