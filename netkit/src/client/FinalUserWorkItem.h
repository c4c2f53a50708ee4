#pragma once

#include <cstdint>

#include "client/LocalEvent.h"
#include "netkit/ReceivedMessage.h"

namespace Netkit {

enum FinalUserWorkItemType : int32_t {
    FinalUserWorkItemType_LocalEvent = 0,
    FinalUserWorkItemType_Rmi = 1,
    FinalUserWorkItemType_UserMessage = 2,
    FinalUserWorkItemType_Hla = 3,
    // A new item that has not been filled yet; never queued.
    FinalUserWorkItemType_None = 4,
};

// One unit of work for the application's frame move: an event or a received message.
class CFinalUserWorkItem {
public:
    CFinalUserWorkItem() : m_type(FinalUserWorkItemType_None) {}
    explicit CFinalUserWorkItem(const LocalEvent& event)
        : m_type(FinalUserWorkItemType_LocalEvent), m_event(event) {}

    FinalUserWorkItemType m_type;
    CReceivedMessage m_receivedMessage;
    LocalEvent m_event;
};

} // namespace Netkit
