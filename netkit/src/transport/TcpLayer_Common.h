#pragma once

#include <cstdint>

#include "netkit/HostID.h"
#include "netkit/ReceivedMessage.h"

namespace Netkit {

class CSendFragRefs;
class CSmallStackAllocMessage;
class CStreamQueue;

// What Extract works on: the unread stream bytes, where the messages go, and how far the caller may drop.
struct ExtractContext {
    const unsigned char* m_data = nullptr;
    int32_t m_dataLength = 0;
    CFastArray<CReceivedMessage, false, int64_t>* m_output = nullptr;
    HostID m_sender = 0;
    int32_t m_messageMaxLength = 0;
    int32_t m_consumed = 0;
};

// The kit's frame on a byte stream, little-endian:
//   compact form: 13 57, a width byte (1, 2 or 4 written; 8 also read), the payload length in that many
//                 bytes (signed), the payload;
//   fixed form:   09 09, the payload length as 32 bits (read as signed), the payload.
// One connection uses one form both ways. Bytes that start no frame of the form are skipped through the
// next zero byte. What a receiver holds is bounded by its message maximum: a frame header with a width
// byte that is no width, or more bytes with no zero byte among them than the maximum, is a stream fault,
// like a frame longer than the maximum.
class CTcpLayer_Common {
public:
    static constexpr uint16_t CompactSplitter = 0x5713;
    static constexpr uint16_t FixedSplitter = 0x0909;

    // Writes the header for the payload's total length into the header message and appends to output one
    // fragment over the header, then the payload's fragments; the payload is not copied.
    static void AddSplitterHeader(const CSendFragRefs& payload, CSendFragRefs& output,
                                  CSmallStackAllocMessage& header, bool fixedLengthFrame);
    // Appends every whole frame's payload to the output; returns how many, or -1 on a stream fault with the
    // error code 32 (negative length, bad width byte, unterminated bytes beyond the maximum) or 33 (longer
    // than the maximum) and everything consumed. A maximum of 0 or less makes every non-empty frame too
    // long.
    static int32_t Extract(ExtractContext& context, uint32_t& errorCode, bool fixedLengthFrame);
    // Extract over the queue's live bytes, then drops what it consumed (also after a fault).
    static int32_t ExtractFromStreamQueue(CStreamQueue& queue,
                                          CFastArray<CReceivedMessage, false, int64_t>& output, HostID sender,
                                          int32_t messageMaxLength, uint32_t& errorCode,
                                          bool fixedLengthFrame);
};

} // namespace Netkit
