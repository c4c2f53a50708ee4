#pragma once

#include "sdk/crash/FyxExpParts.h"
#include "sdk/crash/FyxPayloadProtocols.h"
#include "sdk/crash/FyxSummaryInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace userinfo {
struct UserInfoPackage;
}

// The body of a user-info upload: the device and the summaries of use.
class FyxUserInfoPackage : public FyxPayloadObject, public FyxObjTransToYnxBufferProtocol {
public:
    using Value = std::variant<std::string, int64_t, double>;

    void createQUIBModel(userinfo::UserInfoPackage& record) const;
    // Null stream: a log line, nothing written.
    void setDataToBuffer(analyticsplo::YnxWriter* stream) override;

    std::string guid;
    std::string proceName;
    std::string imei;
    std::string mac;
    std::map<std::string, Value> valueMap;
    std::string idfv;
    int32_t type = 0;
    std::shared_ptr<std::vector<std::shared_ptr<FyxSummaryInfo>>> summaryInfos;
    std::shared_ptr<FyxMobileInfo> mobileDetail;
};
