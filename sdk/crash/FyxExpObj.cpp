#include "sdk/crash/FyxExpObj.h"

#include "sdk/serial/ExceptionUploadRecords.h"

using FyxCoder::Get;
using FyxCoder::Put;

void FyxExpObj::encodeFields(FyxCoder::Archive& archive) const {
    Put(archive, "exceptionType", exceptionType);
    Put(archive, "excepitonAddress", excepitonAddress);
    Put(archive, "hash", hash);
    FyxCoder::PutList(archive, "attachmentList", attachmentList);
    Put(archive, "cashTime", cashTime);
    Put(archive, "threadName", threadName);
    Put(archive, "callStack", callStack);
    Put(archive, "causedBy", causedBy);
    FyxCoder::PutObject(archive, "runInfo", runInfo);
    FyxCoder::PutObject(archive, "mobileInfo", mobileInfo);
    FyxCoder::PutObject(archive, "contactInfo", contactInfo);
    FyxCoder::PutList(archive, "appInfoList", appInfoList);
    Put(archive, "memo", memo);
    Put(archive, "appName", appName);
    Put(archive, "appArch", appArch);
    Put(archive, "appUUID", appUUID);
    Put(archive, "appBaseAddr", appBaseAddr);
    Put(archive, "crashType", crashType);
    Put(archive, "attachBuildStr", attachBuildStr);
    Put(archive, "expUid", expUid);
    FyxLocalObject::encodeFields(archive);
}

bool FyxExpObj::decodeFields(const FyxCoder::Archive& archive) {
    return Get(archive, "exceptionType", &exceptionType) &&
           Get(archive, "excepitonAddress", &excepitonAddress) && Get(archive, "hash", &hash) &&
           FyxCoder::GetList(archive, "attachmentList", &attachmentList) &&
           Get(archive, "cashTime", &cashTime) && Get(archive, "threadName", &threadName) &&
           Get(archive, "callStack", &callStack) && Get(archive, "causedBy", &causedBy) &&
           FyxCoder::GetObject(archive, "runInfo", &runInfo) &&
           FyxCoder::GetObject(archive, "mobileInfo", &mobileInfo) &&
           FyxCoder::GetObject(archive, "contactInfo", &contactInfo) &&
           FyxCoder::GetList(archive, "appInfoList", &appInfoList) && Get(archive, "memo", &memo) &&
           Get(archive, "appName", &appName) && Get(archive, "appArch", &appArch) &&
           Get(archive, "appUUID", &appUUID) && Get(archive, "appBaseAddr", &appBaseAddr) &&
           Get(archive, "crashType", &crashType) && Get(archive, "attachBuildStr", &attachBuildStr) &&
           Get(archive, "expUid", &expUid) && FyxLocalObject::decodeFields(archive);
}

void FyxExpObj::createQUIBModel(exceptionupload::ExceptionUpload& record) const {
    auto copy = [](const std::string& from, std::string& to) {
        if (!from.empty()) {
            to = from;
        }
    };
    copy(exceptionType, record.exceptionType);
    copy(excepitonAddress, record.excepitonAddress);
    copy(hash, record.hash);
    record.cashTime = cashTime;
    if (attachmentList) {
        for (const auto& attachment : *attachmentList) {
            exceptionupload::Attachment converted;
            if (attachment) {
                attachment->createQUIBModel(converted);
            }
            record.attachmentList.push_back(std::move(converted));
        }
    }
    copy(threadName, record.threadName);
    copy(callStack, record.callStack);
    copy(causedBy, record.causedBy);
    if (mobileInfo) {
        mobileInfo->createQUIBModel(record.mobileInfo);
    }
    if (runInfo) {
        runInfo->createQUIBModel(record.runInfo);
    }
    if (contactInfo) {
        contactInfo->createQUIBModel(record.contactInfo);
    }
    if (appInfoList) {
        for (const auto& info : *appInfoList) {
            exceptionupload::AppInfo converted;
            if (info) {
                info->createQUIBModel(converted);
            }
            record.appInfoList.push_back(std::move(converted));
        }
    }
    record.dcount = static_cast<int64_t>(dcount);
    copy(memo, record.memo);
    copy(appArch, record.appArch);
    copy(appName, record.appName);
    copy(appUUID, record.appUUID);
    copy(crashType, record.crashType);
    copy(attachBuildStr, record.attachBuildStr);
    copy(appBaseAddr, record.appBaseAddr);
    copy(expUid, record.expUid);
}
