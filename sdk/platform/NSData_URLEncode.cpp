#include "sdk/platform/NSData_URLEncode.h"

#include "sdk/platform/ZELKITLogger.h"

#include <cstring>

namespace {

bool URLEncodeKeeps(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

int URLEncodeHexValue(unsigned char c) {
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
}

void URLEncodeEscape(std::string& out, unsigned char c) {
    static const char* digits = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 15];
}

std::string URLEncodeReplaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

namespace NSData_URLEncode {

std::string toHexString(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string stringWithoutURLEncoding(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (URLEncodeKeeps(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            URLEncodeEscape(out, c);
        }
    }
    return out;
}

std::string encodeForURL(const std::string& bytes) {
    std::string s = stringWithoutURLEncoding(bytes);
    // Signing texts pass here with their tokens: the log gives lengths only.
    ZKLOG(" stringWithoutURLEncoding:len:%zu", s.size());
    s = URLEncodeReplaceAll(s, "+", "%20");
    // The second pass escapes everything but letters, digits and "-._~", "%" included.
    std::string out;
    for (unsigned char c : s) {
        if (URLEncodeKeeps(c) || c == '~') {
            out += static_cast<char>(c);
        } else {
            URLEncodeEscape(out, c);
        }
    }
    ZKLOG(" urlEncodedString:len:%zu", out.size());
    return out;
}

std::string encodeForOauthBaseString(const std::string& bytes) {
    return URLEncodeReplaceAll(encodeForURL(bytes), "%257E", "~");
}

std::string dataWithoutURLDecoding(const std::string& bytes) {
    const std::string text = URLEncodeReplaceAll(bytes, "+", "%20");
    std::string out(text.size(), '\0');
    int32_t count = 0;
    PercentDecodeBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()),
                       reinterpret_cast<uint8_t*>(out.data()), &count);
    out.resize(static_cast<size_t>(count));
    return out;
}

} // namespace NSData_URLEncode

std::unique_ptr<char[]> FormEncodeBytes(const uint8_t* bytes, int32_t n, int32_t* outCount) {
    const size_t size = n > 0 ? static_cast<size_t>(n) * 3 + 1 : 1;
    std::unique_ptr<char[]> out(new char[size]());
    if (n < 1) {
        if (outCount != nullptr) {
            *outCount = 0;
        }
        return out;
    }
    const std::string text = NSData_URLEncode::stringWithoutURLEncoding(
        std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n)));
    std::memcpy(out.get(), text.data(), text.size());
    if (outCount != nullptr) {
        *outCount = static_cast<int32_t>(text.size());
    }
    return out;
}

void PercentDecodeBytes(const uint8_t* bytes, int32_t n, uint8_t* out, int32_t* outCount) {
    int32_t written = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = bytes[i];
        if (c == '+') {
            out[written++] = ' ';
        } else if (c == '%' && i + 2 < n && URLEncodeHexValue(bytes[i + 1]) >= 0 &&
                   URLEncodeHexValue(bytes[i + 2]) >= 0) {
            out[written++] =
                static_cast<uint8_t>(URLEncodeHexValue(bytes[i + 1]) * 16 + URLEncodeHexValue(bytes[i + 2]));
            i += 2;
        } else {
            out[written++] = c;
        }
    }
    if (outCount != nullptr) {
        *outCount = written;
    }
}

int32_t FormDecodeBytes(const uint8_t* bytes, int32_t n, uint8_t* out, int32_t* outCount) {
    int32_t count = 0;
    PercentDecodeBytes(bytes, n, out, &count);
    if (outCount != nullptr) {
        *outCount = count;
    }
    return count;
}
