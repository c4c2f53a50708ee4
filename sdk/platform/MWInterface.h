#pragma once

#include "sdk/platform/ZKInterfaceImpl.h"

// The messenger-B login back-end.
class MWInterface : public ZKInterfaceImpl {
public:
    MWInterface();
    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);
    // Messenger B's API takes its own answers; until it is wired nothing here consumes a URL.
    bool doHandleOpenURL(const std::string& url) override;
};
