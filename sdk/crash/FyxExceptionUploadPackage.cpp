#include "sdk/crash/FyxExceptionUploadPackage.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/serial/ExceptionUploadRecords.h"

void FyxExceptionUploadPackage::createQUIBModel(
    std::vector<exceptionupload::ExceptionUpload>& records) const {
    for (const auto& crash : list) {
        exceptionupload::ExceptionUpload record;
        if (crash) {
            crash->createQUIBModel(record);
        }
        records.push_back(std::move(record));
    }
}

void FyxExceptionUploadPackage::setDataToBuffer(analyticsplo::YnxWriter* stream) {
    if (stream == nullptr) {
        FYX_LOG("FYX_ERROR: FyxExceptionUploadPackage setDataToBuffer meet nil jout");
        return;
    }
    std::vector<exceptionupload::ExceptionUpload> records;
    createQUIBModel(records);
    stream->write(records, 0);
}
