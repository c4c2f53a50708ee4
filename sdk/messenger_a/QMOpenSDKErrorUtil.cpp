#include "sdk/messenger_a/QMOpenSDKErrorUtil.h"

#include "platform/foundation/ClampedInteger.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QuenmarRequest.h"

std::optional<std::string> QMOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(std::int32_t code) {
    switch (code) {
    case -2:
        return "不支持的接口";
    case 0:
        return "操作成功";
    case 1:
        return "未知错误";
    case 2:
        return "用户取消";
    case 3:
        return "请重新登录";
    case 4:
        return "应用没有操作权限";
    case 5:
        return "网络异常或没有网络";
    case 6:
        return "URL格式或协议错误";
    case 7:
        return "解析数据出错";
    case 8:
        return "传入参数有误";
    case 9:
        return "连接超时";
    case 10:
        return "安全问题";
    case 11:
        return "文件读写错误";
    case 12:
        return "服务器端错误";
    case 13:
        return "页面错误";
    case 65536:
        return "设置头像图片过大, 需要小于(3264 * 2448)";
    default:
        return std::nullopt;
    }
}

nlohmann::json QMOpenSDKErrorUtil::openSDKErrorWithCode(std::int32_t code, const nlohmann::json& extraInfo) {
    auto message = openSDKErrorMsgForErrorCode(code);
    if (!message) {
        code = 1;
        message = "未知错误";
    }
    nlohmann::json record = {{"ret", code}, {"msg", *message}};
    if (!extraInfo.is_null()) {
        record[kExtraInfoKey] = extraInfo;
    }
    return record;
}

nlohmann::json QMOpenSDKErrorUtil::openSDKErrorWithCommonServerCode(std::int32_t serverCode,
                                                                    const nlohmann::json& extraInfo) {
    // Indexed by server code - 100000.
    static const std::int32_t kServerCodes[32] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 3,
                                                  8, 8, 8, 8, 8, 8, 8, 3, 3, 3, 3, 3, 8, 8, 3, 4};
    std::int32_t code = 8;
    if (serverCode == 0) {
        code = 0;
    } else if (serverCode >= 100000 && serverCode <= 100031) {
        code = kServerCodes[serverCode - 100000];
    }
    return openSDKErrorWithCode(code, extraInfo);
}

std::int32_t QMOpenSDKErrorUtil::filterURLErrorCode(std::int64_t code) {
    if (code == -1000 || code == -1002) {
        return 6;
    }
    if (code == -1001) {
        return 9;
    }
    if ((code <= -1003 && code >= -1006) || code == -1009 || (code <= -1018 && code >= -1020)) {
        return 5;
    }
    if (code == -1007 || code == -1010 || code == -1011 || code == -1014) {
        return 12;
    }
    if (code == -1008 || code == -1021 || (code <= -1100 && code >= -1103) ||
        (code <= -3000 && code >= -3007)) {
        return 11;
    }
    if (code == -1012 || code == -1013 || (code <= -1200 && code >= -1206) || code == -2000) {
        return 10;
    }
    if (code <= -1015 && code >= -1017) {
        return 7;
    }
    return 1;
}

nlohmann::json QMOpenSDKErrorUtil::openSDKErrorFromOSError(const QuenmarError& error) {
    const std::int32_t code = error.domain == QuenmarError::kURLDomain ? filterURLErrorCode(error.code) : 1;
    return openSDKErrorWithCode(code, error.userInfo);
}

std::unique_ptr<APIResponse> QMOpenSDKErrorUtil::apiResponse(const nlohmann::json& record) {
    if (!record.is_object()) {
        return nullptr;
    }
    auto response = std::make_unique<APIResponse>();
    const auto ret = record.find("ret");
    if (ret != record.end() && ret->is_number()) {
        response->detailRetCode = Platform::ClampedInteger<std::int32_t>(*ret);
        const auto msg = record.find("msg");
        if (msg != record.end() && msg->is_string()) {
            response->errorMsg = msg->get<std::string>();
        } else {
            response->errorMsg.reset();
        }
    } else {
        response->detailRetCode = 1;
        response->errorMsg = "未知错误";
    }
    return response;
}

void QMOpenSDKErrorUtil::apiResponseConvert(APIResponse& response) {
    if (!response.jsonResponse.is_object()) {
        return;
    }
    const auto ret = response.jsonResponse.find("ret");
    if (ret == response.jsonResponse.end() || !ret->is_number()) {
        return;
    }
    auto converted =
        apiResponse(openSDKErrorWithCommonServerCode(Platform::ClampedInteger<std::int32_t>(*ret)));
    response.detailRetCode = converted->detailRetCode;
    response.errorMsg = converted->errorMsg;
}

std::unique_ptr<APIResponse> QMOpenSDKErrorUtil::apiResponseFromErrorCode(std::int32_t code) {
    return apiResponse(openSDKErrorWithCode(code));
}
