#pragma once

#include "sdk/platform/ZKInterfaceImpl.h"

// The messenger-A login back-end.
class PeltaInterface : public ZKInterfaceImpl {
public:
    PeltaInterface();
    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);
};
