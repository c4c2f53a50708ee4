#pragma once

#include "sdk/crash/FyxNetRequestBase.h"

// The request the SDK's callers make: priority 1, the network check on, and the packing of the common
// strategy in force when one was stored or received.
class FyxNetRequest : public FyxNetRequestBase {
public:
    static std::shared_ptr<FyxNetRequest> initWithUrl(const std::string& url,
                                                      std::shared_ptr<FyxRequestPackage> requestPkg,
                                                      FyxNetRequestDelegate* delegate);

private:
    FyxNetRequest() = default;
};
