#pragma once

// Helpers of the tagged-serialisation tests: hex texts in and out, and the failure text of a read.

#include "sdk/serial/YnxException.h"
#include "sdk/serial/YnxRecord.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace SerialTest {

inline std::vector<char> Hex(const std::string& text) {
    std::vector<char> out;
    unsigned value = 0;
    int digits = 0;
    for (char c : text) {
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        if (nibble < 0)
            continue;
        value = value * 16 + static_cast<unsigned>(nibble);
        if (++digits == 2) {
            out.push_back(static_cast<char>(value));
            value = 0;
            digits = 0;
        }
    }
    return out;
}

inline std::string ToHex(const char* data, size_t size) {
    std::string out;
    char byte[4];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(byte, sizeof(byte), i == 0 ? "%02X" : " %02X", static_cast<unsigned char>(data[i]));
        out += byte;
    }
    return out;
}

inline std::string ToHex(const std::vector<char>& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

inline std::string ToHex(const analyticsplo::YnxWriter& os) {
    return ToHex(os.getBuffer(), os.getLength());
}

// The hex of what write puts into a fresh writer.
inline std::string Written(const std::function<void(analyticsplo::YnxWriter&)>& write) {
    analyticsplo::YnxWriter os;
    write(os);
    return ToHex(os);
}

template <class R> std::string TopLevel(const R& record) {
    return Written([&](analyticsplo::YnxWriter& os) { record.writeTo(os); });
}

template <class R> std::string AsField(const R& record, uint8_t tag = 0) {
    return Written([&](analyticsplo::YnxWriter& os) { os.write(record, tag); });
}

// Runs read over a reader set on exactly these bytes (a block of their own, so any overread is caught) and
// answers "" or the decode failure's text.
inline std::string ReadError(const std::vector<char>& bytes,
                             const std::function<void(analyticsplo::YnxReader&)>& read) {
    std::vector<char> exact(bytes);
    analyticsplo::YnxReader is;
    is.setBuffer(exact.data(), exact.size());
    try {
        read(is);
    } catch (const analyticsplo::YnxDecodeException& e) {
        return e.what();
    }
    return "";
}

} // namespace SerialTest
