#pragma once

#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxPayloadProtocols.h"

#include <memory>
#include <vector>

namespace exceptionupload {
struct ExceptionUpload;
}

// The body of a crash upload: the listed crashes at tag 0.
class FyxExceptionUploadPackage : public FyxPayloadObject, public FyxObjTransToYnxBufferProtocol {
public:
    void createQUIBModel(std::vector<exceptionupload::ExceptionUpload>& records) const;
    // Null stream: a log line, nothing written.
    void setDataToBuffer(analyticsplo::YnxWriter* stream) override;

    std::vector<std::shared_ptr<FyxExpObj>> list;
};
