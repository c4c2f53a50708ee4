#pragma once

#include "sdk/crash/FyxExpParts.h"

#include <memory>
#include <string>
#include <vector>

namespace exceptionupload {
struct ExceptionUpload;
}

// One crash as stored and uploaded.
class FyxExpObj : public FyxLocalObject {
public:
    template <class T> using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

    const char* className() const override { return "FyxExpObj"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void createQUIBModel(exceptionupload::ExceptionUpload& record) const;

    std::string exceptionType;
    std::string excepitonAddress;
    std::string hash;
    List<FyxExpAttachment> attachmentList;
    int64_t cashTime = 0;
    std::string threadName;
    std::string callStack;
    std::string causedBy;
    std::shared_ptr<FyxRunInfo> runInfo;
    std::shared_ptr<FyxMobileInfo> mobileInfo;
    std::shared_ptr<FyxContactInfo> contactInfo;
    List<FyxAppInfo> appInfoList;
    std::string memo;
    std::string appName;
    std::string appArch;
    std::string appUUID;
    std::string appBaseAddr;
    std::string crashType;
    std::string attachBuildStr;
    std::string expUid;

    // The key of its record in the store (not archived): a repeat stored apart has its own.
    std::string storeKey;
};
