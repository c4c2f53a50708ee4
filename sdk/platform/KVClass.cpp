#include "sdk/platform/KVClass.h"

namespace {

constexpr const char* kKVArchivePrefix = "KVClass1:";

std::string KVHex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int KVHexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::string> KVUnhex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = KVHexDigit(hex[i]);
        const int lo = KVHexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

} // namespace

std::string KVClass::archive() const {
    return std::string(kKVArchivePrefix) + KVHex(key) + ":" + KVHex(value);
}

std::optional<KVClass> KVClass::unarchive(const std::string& data) {
    const std::string prefix = kKVArchivePrefix;
    if (data.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const size_t split = data.find(':', prefix.size());
    if (split == std::string::npos) {
        return std::nullopt;
    }
    const auto key = KVUnhex(data.substr(prefix.size(), split - prefix.size()));
    const auto value = KVUnhex(data.substr(split + 1));
    if (!key || !value) {
        return std::nullopt;
    }
    KVClass pair;
    pair.key = *key;
    pair.value = *value;
    return pair;
}
