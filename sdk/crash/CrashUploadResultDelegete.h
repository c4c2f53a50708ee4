#pragma once

#include <string>

// Receiver of the crash upload's result; both operations are optional.
class CrashUploadResultDelegete {
public:
    virtual void onUploadCrashSuccess() {}
    virtual void onUploadCrashFail(const std::string& /*message*/) {}

protected:
    ~CrashUploadResultDelegete() = default;
};
