// Cuts frames out of arbitrary stream bytes in both frame forms, whole and in pieces through the receive
// stream queue: no read may pass the bytes given, and consumed never passes them either.
#include "netkit/ReceivedMessage.h"
#include "transport/StreamQueue.h"
#include "transport/TcpLayer_Common.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 1 << 20)
        return 0;
    bool fixed = (data[0] & 1) != 0;
    int32_t maxLength = (data[0] & 2) != 0 ? 64 : 65536;
    int step = 1 + data[1] % 61;
    data += 2;
    size -= 2;

    Netkit::CReceivedMessageList output;
    Netkit::ExtractContext context;
    context.m_data = data;
    context.m_dataLength = static_cast<int32_t>(size);
    context.m_output = &output;
    context.m_sender = 1;
    context.m_messageMaxLength = maxLength;
    uint32_t error = 0;
    int32_t result = Netkit::CTcpLayer_Common::Extract(context, error, fixed);
    if (context.m_consumed < 0 || static_cast<size_t>(context.m_consumed) > size)
        std::abort();
    if (result >= 0 && (error != 0 || result != output.GetCount()))
        std::abort();
    if (result < 0 && error != 32 && error != 33)
        std::abort();

    // The same bytes arriving a few at a time must give no more messages than the whole.
    Netkit::CStreamQueue queue(1024);
    Netkit::CReceivedMessageList pieces;
    for (size_t at = 0; at < size; at += static_cast<size_t>(step)) {
        size_t n = size - at < static_cast<size_t>(step) ? size - at : static_cast<size_t>(step);
        queue.PushBack(data + at, static_cast<int32_t>(n));
        if (Netkit::CTcpLayer_Common::ExtractFromStreamQueue(queue, pieces, 1, maxLength, error, fixed) < 0)
            break;
    }
    if (result >= 0 && pieces.GetCount() > output.GetCount())
        std::abort();
    return 0;
}
