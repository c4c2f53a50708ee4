#pragma once

#include "sdk/platform/ZKInterfaceImpl.h"

// The messenger-B login back-end.
class MWInterface : public ZKInterfaceImpl {
public:
    MWInterface();
    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);
};
