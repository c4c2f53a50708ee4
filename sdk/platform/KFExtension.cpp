#include "sdk/platform/KFExtension.h"

#include "platform/foundation/ClampedInteger.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace KFExtension {
namespace {

bool IsKfSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The value under the key, or null when the common guard refuses it.
const nlohmann::json* GuardedKfValue(const nlohmann::json& dict, const std::string& key) {
    if (key.empty() || !dict.is_object()) {
        return nullptr;
    }
    const auto found = dict.find(key);
    if (found == dict.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

std::string KfNumberText(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? "1" : "0";
    }
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? std::to_string(value.get<uint64_t>())
                                          : std::to_string(value.get<int64_t>());
    }
    char text[40];
    std::snprintf(text, sizeof(text), "%.15g", value.get<double>());
    return text;
}

double KfNumberValue(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0 : 0.0;
    }
    return value.get<double>();
}

void AppendKfUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

int KfHex(char c) {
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

} // namespace

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsKfSpace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && IsKfSpace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::optional<std::string> decodeUnicode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    uint32_t pendingHigh = 0;
    auto flushHigh = [&] {
        if (pendingHigh != 0) {
            AppendKfUtf8(out, 0xFFFD);
            pendingHigh = 0;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            flushHigh();
            out.push_back(c);
            continue;
        }
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        // The four characters "\r\n" are one line end.
        if (text.compare(i, 4, "\\r\\n") == 0) {
            flushHigh();
            out.push_back('\n');
            i += 3;
            continue;
        }
        const char e = text[++i];
        if (e == 'u' || e == 'U') {
            uint32_t unit = 0;
            int digits = 0;
            while (digits < 4 && i + 1 < text.size() && KfHex(text[i + 1]) >= 0) {
                unit = unit * 16 + static_cast<uint32_t>(KfHex(text[++i]));
                ++digits;
            }
            if (digits == 0) {
                return std::nullopt;
            }
            if (unit >= 0xD800 && unit < 0xDC00) {
                flushHigh();
                pendingHigh = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                if (pendingHigh != 0) {
                    AppendKfUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                    pendingHigh = 0;
                } else {
                    AppendKfUtf8(out, 0xFFFD);
                }
            } else {
                flushHigh();
                AppendKfUtf8(out, unit);
            }
            continue;
        }
        flushHigh();
        switch (e) {
        case 'a':
            out.push_back('\a');
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'v':
            out.push_back('\v');
            break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            unsigned value = static_cast<unsigned>(e - '0');
            for (int n = 0; n < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++n) {
                value = value * 8 + static_cast<unsigned>(text[++i] - '0');
            }
            out.push_back(static_cast<char>(value & 0xFF));
            break;
        }
        default:
            // "\\", "\"" and any other escaped character stand for themselves.
            out.push_back(e);
            break;
        }
    }
    flushHigh();
    return out;
}

std::optional<std::vector<uint8_t>> compressGZip(const std::string& text) {
    const std::size_t length = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    if (length == 0 || length >= (static_cast<std::size_t>(1) << 32)) {
        return std::nullopt;
    }
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(length);
    std::vector<uint8_t> out;
    out.reserve(length / 4);
    uint8_t chunk[1024];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = deflate(&stream, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            deflateEnd(&stream);
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> decompressGZip(const uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 47) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    // Grows by doubling, so a large output costs few copies; capped so a small bomb cannot fill memory.
    std::string out(std::min(size + size / 2 + 64, kMaxInflatedSize), '\0');
    std::size_t written = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (written == out.size()) {
            if (out.size() >= kMaxInflatedSize) {
                inflateEnd(&stream);
                return std::nullopt;
            }
            out.resize(std::min(out.size() * 2, kMaxInflatedSize));
        }
        const std::size_t room = out.size() - written;
        stream.next_out = reinterpret_cast<Bytef*>(&out[written]);
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(room, std::numeric_limits<uInt>::max()));
        const uInt before = stream.avail_out;
        status = inflate(&stream, Z_SYNC_FLUSH);
        written += before - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_out != 0) {
            // No more input and no end of stream: truncated.
            break;
        }
        if (status == Z_BUF_ERROR) {
            status = Z_OK;
        }
    }
    const bool ended = status == Z_STREAM_END;
    if (inflateEnd(&stream) != Z_OK || !ended) {
        return std::nullopt;
    }
    out.resize(written);
    if (!IsValidUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> decompressGZip(const std::vector<uint8_t>& data) {
    return decompressGZip(data.data(), data.size());
}

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

nlohmann::json dictionaryValueForKey(const nlohmann::json& dict, const std::string& key,
                                     const nlohmann::json& defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    return value != nullptr && value->is_object() ? *value : defaultValue;
}

nlohmann::json arrayValueForKey(const nlohmann::json& dict, const std::string& key,
                                const nlohmann::json& defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    return value != nullptr && value->is_array() ? *value : defaultValue;
}

std::string stringValueForKey(const nlohmann::json& dict, const std::string& key,
                              const std::string& defaultValue, int operation) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (operation == kStringAsStored) {
            return text;
        }
        if (operation == kStringTrimAndDecode) {
            return decodeUnicode(trim(text)).value_or("");
        }
        return trim(text);
    }
    if (value->is_number() || value->is_boolean()) {
        return KfNumberText(*value);
    }
    return defaultValue;
}

int64_t longLongValueForKey(const nlohmann::json& dict, const std::string& key, int64_t defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !(value->is_number() || value->is_boolean() || value->is_string())) {
        return defaultValue;
    }
    return Platform::ClampedInteger<int64_t>(*value);
}

int intValueForKey(const nlohmann::json& dict, const std::string& key, int defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !(value->is_number() || value->is_boolean() || value->is_string())) {
        return defaultValue;
    }
    return Platform::ClampedInteger<int>(*value);
}

double doubleValueForKey(const nlohmann::json& dict, const std::string& key, double defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_number() || value->is_boolean()) {
        return KfNumberValue(*value);
    }
    if (value->is_string()) {
        return std::strtod(value->get<std::string>().c_str(), nullptr);
    }
    return defaultValue;
}

float floatValueForKey(const nlohmann::json& dict, const std::string& key, float defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !(value->is_number() || value->is_boolean() || value->is_string())) {
        return defaultValue;
    }
    return static_cast<float>(doubleValueForKey(dict, key, defaultValue));
}

bool boolValueForKey(const nlohmann::json& dict, const std::string& key, bool defaultValue) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return KfNumberValue(*value) != 0.0;
    }
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        std::size_t i = 0;
        while (i < text.size() && IsKfSpace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        while (i < text.size() && text[i] == '0') {
            ++i;
        }
        if (i >= text.size()) {
            return false;
        }
        const char c = text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    return defaultValue;
}

std::optional<std::string> stringForKey(const nlohmann::json& dict, const std::string& key) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> dataForKey(const nlohmann::json& dict, const std::string& key) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !value->is_binary()) {
        return std::nullopt;
    }
    const auto& bytes = value->get_binary();
    return std::string(bytes.begin(), bytes.end());
}

std::optional<nlohmann::json> numberForKey(const nlohmann::json& dict, const std::string& key) {
    const nlohmann::json* value = GuardedKfValue(dict, key);
    if (value == nullptr || !(value->is_number() || value->is_boolean())) {
        return std::nullopt;
    }
    return *value;
}

} // namespace KFExtension
