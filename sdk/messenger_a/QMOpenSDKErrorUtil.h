#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class APIResponse;
struct QuenmarError;

// The SDK's error codes and messages, the open platform's server codes and the URL-loading codes turned into
// one error record {"ret", "msg", "QMOpenSDKErrorExtraInfoKey"} and into reply records.
class QMOpenSDKErrorUtil {
public:
    static constexpr const char* kExtraInfoKey = "QMOpenSDKErrorExtraInfoKey";

    static std::optional<std::string> openSDKErrorMsgForErrorCode(std::int32_t code);
    static nlohmann::json openSDKErrorWithCode(std::int32_t code, const nlohmann::json& extraInfo = nullptr);
    static nlohmann::json openSDKErrorWithCommonServerCode(std::int32_t serverCode,
                                                           const nlohmann::json& extraInfo = nullptr);
    static std::int32_t filterURLErrorCode(std::int64_t code);
    static nlohmann::json openSDKErrorFromOSError(const QuenmarError& error);
    // None when the record is not a dictionary.
    static std::unique_ptr<APIResponse> apiResponse(const nlohmann::json& record);
    static void apiResponseConvert(APIResponse& response);
    static std::unique_ptr<APIResponse> apiResponseFromErrorCode(std::int32_t code);
};
