#include "sdk/messenger_a/PeltaApi/PeltaBaseReq.h"

std::shared_ptr<GetMessageFromPeltaReq> GetMessageFromPeltaReq::req() {
    auto request = std::make_shared<GetMessageFromPeltaReq>();
    request->type = 0;
    return request;
}

std::shared_ptr<SendMessageToPeltaReq>
SendMessageToPeltaReq::reqWithContent(std::shared_ptr<PeltaApiObject> message) {
    auto request = std::make_shared<SendMessageToPeltaReq>();
    request->type = 1;
    request->message = std::move(message);
    return request;
}

std::shared_ptr<ShowMessageFromPeltaReq>
ShowMessageFromPeltaReq::reqWithContent(std::shared_ptr<PeltaApiObject> message) {
    auto request = std::make_shared<ShowMessageFromPeltaReq>();
    request->type = 2;
    request->message = std::move(message);
    return request;
}

std::shared_ptr<GetMessageFromPeltaResp>
GetMessageFromPeltaResp::respWithContent(std::shared_ptr<PeltaApiObject> message) {
    auto response = std::make_shared<GetMessageFromPeltaResp>();
    response->type = 1;
    response->message = std::move(message);
    return response;
}

std::shared_ptr<SendMessageToPeltaResp>
SendMessageToPeltaResp::respWithResult(const std::optional<std::string>& result,
                                       const std::optional<std::string>& errorDescription,
                                       const std::optional<std::string>& extendInfo) {
    auto response = std::make_shared<SendMessageToPeltaResp>();
    response->result = result;
    response->errorDescription = errorDescription;
    response->extendInfo = extendInfo;
    return response;
}

std::shared_ptr<ShowMessageFromPeltaResp>
ShowMessageFromPeltaResp::respWithResult(const std::optional<std::string>& result,
                                         const std::optional<std::string>& errorDescription) {
    auto response = std::make_shared<ShowMessageFromPeltaResp>();
    response->result = result;
    response->errorDescription = errorDescription;
    return response;
}
