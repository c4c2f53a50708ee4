#include "transport/TcpLayer_Common.h"

#include "netkit/ErrorInfo.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/StreamQueue.h"

#include <cstring>

namespace Netkit {

void CTcpLayer_Common::AddSplitterHeader(const CSendFragRefs& payload, CSendFragRefs& output,
                                         CSmallStackAllocMessage& header, bool fixedLengthFrame) {
    int length = payload.GetTotalLength();
    if (fixedLengthFrame) {
        header.Write(FixedSplitter);
        header.Write(static_cast<uint32_t>(length));
    } else {
        header.Write(CompactSplitter);
        header.WriteScalar(static_cast<int64_t>(length));
    }
    output.Add(header);
    output.Add(payload);
}

namespace {

enum class LengthRead { Ok, Incomplete, BadWidth };

// The frame's length field at p (after the splitter).
LengthRead ReadLength(const unsigned char* p, int64_t available, bool fixedLengthFrame, int32_t& length,
                      int& fieldBytes) {
    if (fixedLengthFrame) {
        if (available < 4)
            return LengthRead::Incomplete;
        length =
            static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
        fieldBytes = 4;
        return LengthRead::Ok;
    }
    if (available < 1)
        return LengthRead::Incomplete;
    int width = p[0];
    if (width != 1 && width != 2 && width != 4 && width != 8)
        return LengthRead::BadWidth;
    if (available < 1 + width)
        return LengthRead::Incomplete;
    // Little-endian, sign-extended; of a width of 8 only the low 32 bits count.
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(p[1 + i]) << (8 * i);
    int64_t signedValue;
    if (width == 1)
        signedValue = static_cast<int8_t>(value);
    else if (width == 2)
        signedValue = static_cast<int16_t>(value);
    else if (width == 4)
        signedValue = static_cast<int32_t>(value);
    else
        signedValue = static_cast<int64_t>(value);
    length = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(signedValue)));
    fieldBytes = 1 + width;
    return LengthRead::Ok;
}

} // namespace

int32_t CTcpLayer_Common::Extract(ExtractContext& context, uint32_t& errorCode, bool fixedLengthFrame) {
    errorCode = 0;
    context.m_consumed = 0;
    if (context.m_dataLength <= 0 || context.m_data == nullptr)
        return 0;
    const unsigned char* data = context.m_data;
    const int64_t total = context.m_dataLength;
    const uint16_t splitter = fixedLengthFrame ? FixedSplitter : CompactSplitter;
    int32_t count = 0;
    int64_t offset = 0;
    for (;;) {
        if (total - offset < 2) {
            context.m_consumed = static_cast<int32_t>(offset);
            return count;
        }
        uint16_t word = static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
        if (word == splitter) {
            int32_t length = 0;
            int fieldBytes = 0;
            LengthRead read =
                ReadLength(data + offset + 2, total - offset - 2, fixedLengthFrame, length, fieldBytes);
            if (read == LengthRead::Incomplete) {
                context.m_consumed = static_cast<int32_t>(offset);
                return count;
            }
            // No byte that follows can make a frame of a bad width byte: waiting for it would hold every
            // byte the peer sends from here on.
            if (read == LengthRead::BadWidth || length < 0) {
                errorCode = ErrorCode_InvalidPacketFormat;
                context.m_consumed = context.m_dataLength;
                return -1;
            }
            if (length > context.m_messageMaxLength) {
                errorCode = ErrorCode_TooLargeMessage;
                context.m_consumed = context.m_dataLength;
                return -1;
            }
            int64_t payloadAt = offset + 2 + fieldBytes;
            if (total - payloadAt < length) {
                context.m_consumed = static_cast<int32_t>(offset);
                return count;
            }
            int64_t index = context.m_output->GetCount();
            context.m_output->SetCount(index + 1);
            CReceivedMessage& received = (*context.m_output)[index];
            received.m_unsafeMessage.UseInternalBuffer();
            received.m_unsafeMessage.SetLength(length);
            if (length > 0)
                std::memcpy(received.m_unsafeMessage.GetData(), data + payloadAt,
                            static_cast<size_t>(length));
            received.m_remoteHostID = context.m_sender;
            received.m_remoteUdpAddr = AddrPort::NotSet;
            received.m_relayed = false;
            ++count;
            offset = payloadAt + length;
            continue;
        }
        // Not a frame: skip through the next zero byte, or keep everything from here when there is none.
        // Kept bytes are bounded like a frame: more of them than the largest message is a broken stream.
        const void* zero = std::memchr(data + offset, 0, static_cast<size_t>(total - offset));
        if (zero == nullptr) {
            if (total - offset > context.m_messageMaxLength) {
                errorCode = ErrorCode_InvalidPacketFormat;
                context.m_consumed = context.m_dataLength;
                return -1;
            }
            context.m_consumed = static_cast<int32_t>(offset);
            return count;
        }
        offset = static_cast<const unsigned char*>(zero) - data + 1;
    }
}

int32_t CTcpLayer_Common::ExtractFromStreamQueue(CStreamQueue& queue,
                                                 CFastArray<CReceivedMessage, false, int64_t>& output,
                                                 HostID sender, int32_t messageMaxLength, uint32_t& errorCode,
                                                 bool fixedLengthFrame) {
    ExtractContext context;
    context.m_data = queue.GetData();
    context.m_dataLength = queue.GetLength();
    context.m_output = &output;
    context.m_sender = sender;
    context.m_messageMaxLength = messageMaxLength;
    int32_t result = Extract(context, errorCode, fixedLengthFrame);
    queue.PopFront(context.m_consumed);
    return result;
}

} // namespace Netkit
