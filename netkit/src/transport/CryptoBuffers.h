#pragma once

// Input and output handling shared by the kit's two ciphers.

#include "netkit/Message.h"

namespace Netkit {

// Bytes of the input from offset to its end; -1 for an offset outside the message.
inline int CipherBytesAfter(const CMessage& input, int offset) {
    if (input.IsNull() || offset < 0 || offset > input.GetLength())
        return -1;
    return input.GetLength() - offset;
}

inline void PrepareCipherOutput(CMessage& output, int length) {
    if (output.IsNull())
        output.UseInternalBuffer();
    output.SetLength(length);
}

} // namespace Netkit
