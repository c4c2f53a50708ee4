#pragma once

#include "netkit/FastArray.h"

namespace Netkit {

// The byte buffer of the whole kit: message bodies, socket buffers, error details.
class ByteArray : public CFastArray<unsigned char, true, int> {
public:
    ByteArray() {}
    ByteArray(const unsigned char* data, int count) : CFastArray(data, count) {}
    ByteArray(const ByteArray& src) : CFastArray(src) {}
    ByteArray& operator=(const ByteArray& src) {
        CFastArray::operator=(src);
        return *this;
    }
    ~ByteArray() override {}
};

} // namespace Netkit
