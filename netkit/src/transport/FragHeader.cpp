#include "transport/FragHeader.h"

#include <cstring>

namespace Netkit {

namespace {

int WidthCode(int32_t value) {
    if (value >= -128 && value <= 127)
        return 0;
    if (value >= -32768 && value <= 32767)
        return 1;
    return 3;
}

int WriteField(int code, int32_t value, unsigned char* out) {
    uint32_t bits = static_cast<uint32_t>(value);
    int width = code == 0 ? 1 : (code == 1 ? 2 : 4);
    for (int i = 0; i < width; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
    return width;
}

bool ReadField(int code, const unsigned char* data, int length, int& at, int32_t& value) {
    int width;
    switch (code) {
    case 0:
        width = 1;
        break;
    case 1:
        width = 2;
        break;
    case 3:
        width = 4;
        break;
    default:
        return false;
    }
    if (length - at < width)
        return false;
    const unsigned char* p = data + at;
    if (width == 1)
        value = static_cast<int8_t>(p[0]);
    else if (width == 2)
        value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    else
        value =
            static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
    at += width;
    return true;
}

} // namespace

int WriteFragHeader(FragHeader& header, unsigned char* out) {
    int lengthCode = WidthCode(header.m_packetLength);
    int idCode = WidthCode(header.m_packetID);
    int fragCode = WidthCode(header.m_fragID);
    header.m_splitter = static_cast<uint16_t>((header.m_splitter & 0xC0FF) | (lengthCode << 12) |
                                              (idCode << 10) | (fragCode << 8));
    out[0] = static_cast<unsigned char>(header.m_splitter);
    out[1] = static_cast<unsigned char>(header.m_splitter >> 8);
    int at = 2;
    at += WriteField(lengthCode, header.m_packetLength, out + at);
    at += WriteField(idCode, header.m_packetID, out + at);
    at += WriteField(fragCode, header.m_fragID, out + at);
    return at;
}

bool ReadFragHeader(const unsigned char* data, int length, FragHeader& header, int& headerLength) {
    if (data == nullptr || length < 2)
        return false;
    uint16_t word = static_cast<uint16_t>(data[0] | (data[1] << 8));
    int at = 2;
    FragHeader read;
    read.m_splitter = word;
    if (!ReadField((word >> 12) & 3, data, length, at, read.m_packetLength) ||
        !ReadField((word >> 10) & 3, data, length, at, read.m_packetID) ||
        !ReadField((word >> 8) & 3, data, length, at, read.m_fragID))
        return false;
    header = read;
    headerLength = at;
    return true;
}

} // namespace Netkit
