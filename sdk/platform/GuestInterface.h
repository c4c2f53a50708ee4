#pragma once

#include "sdk/platform/ZKInterfaceImpl.h"

// The guest login back-end.
class GuestInterface : public ZKInterfaceImpl {
public:
    GuestInterface();
};
