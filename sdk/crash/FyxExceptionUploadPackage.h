#pragma once

#include "sdk/crash/FyxExpObj.h"

#include <memory>
#include <vector>

namespace exceptionupload {
struct ExceptionUpload;
}
namespace analyticsplo {
class BufferWriter;
template <class WriterT> class YnxOutputStream;
} // namespace analyticsplo

// The body of a crash upload: the listed crashes at tag 0.
class FyxExceptionUploadPackage {
public:
    void createQUIBModel(std::vector<exceptionupload::ExceptionUpload>& records) const;
    // Null stream: a log line, nothing written.
    void setDataToBuffer(analyticsplo::YnxOutputStream<analyticsplo::BufferWriter>* stream) const;

    std::vector<std::shared_ptr<FyxExpObj>> list;
};
