#include "sdk/crash/FyxSummaryInfo.h"

#include "sdk/serial/UserInfoRecords.h"

void FyxSummaryInfo::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "startTime", startTime);
    FyxCoder::Put(archive, "startType", startType);
    FyxCoder::Put(archive, "qua", qua);
    FyxCoder::Put(archive, "proc", proc);
    FyxLocalObject::encodeFields(archive);
}

bool FyxSummaryInfo::decodeFields(const FyxCoder::Archive& archive) {
    return FyxCoder::Get(archive, "startTime", &startTime) &&
           FyxCoder::Get(archive, "startType", &startType) && FyxCoder::Get(archive, "qua", &qua) &&
           FyxCoder::Get(archive, "proc", &proc) && FyxLocalObject::decodeFields(archive);
}

void FyxSummaryInfo::createQUIBModel(userinfo::SummaryInfo& record) const {
    record.startTime = startTime;
    record.startType = static_cast<int8_t>(startType);
    if (!qua.empty()) {
        record.qua = qua;
    }
    if (!proc.empty()) {
        record.proc = proc;
    }
}
