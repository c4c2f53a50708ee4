#pragma once

#include "netkit/Message.h"

namespace Netkit {

// A message whose first 128 bytes live inside the object, for small headers on the stack. It never falls
// back to the heap: writing past 128 bytes raises "An invalid argument is detected!".
class CSmallStackAllocMessage : public CMessage {
public:
    static constexpr int InlineCapacity = 128;

    CSmallStackAllocMessage() { UseExternalBuffer(m_inlineArea, InlineCapacity); }
    // A copy would point into the source's own area.
    CSmallStackAllocMessage(const CSmallStackAllocMessage&) = delete;
    CSmallStackAllocMessage& operator=(const CSmallStackAllocMessage&) = delete;

private:
    unsigned char m_inlineArea[InlineCapacity];
};

} // namespace Netkit
