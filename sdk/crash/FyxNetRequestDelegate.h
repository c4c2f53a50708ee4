#pragma once

#include "sdk/crash/FyxErrorPopulator.h"

#include <memory>

class FyxRequestPackage;
class FyxResponsePackage;

// Receiver of a request's one result, on the background queue; both operations are optional.
class FyxNetRequestDelegate {
public:
    virtual void failWithResponse(std::shared_ptr<FyxError> /*error*/,
                                  std::shared_ptr<FyxRequestPackage> /*reqPkg*/) {}
    virtual void finishWithResponse(std::shared_ptr<FyxResponsePackage> /*response*/,
                                    std::shared_ptr<FyxRequestPackage> /*reqPkg*/) {}

protected:
    ~FyxNetRequestDelegate() = default;
};
