#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

class PeltaApiObject;

// Requests between the app and the messenger: 0 get, 1 send, 2 show.
class PeltaBaseReq {
public:
    virtual ~PeltaBaseReq() = default;
    template <class T> bool isMemberOfClass() const { return typeid(*this) == typeid(T); }
    std::int32_t type = 0;
};

class GetMessageFromPeltaReq : public PeltaBaseReq {
public:
    static std::shared_ptr<GetMessageFromPeltaReq> req();
};

class SendMessageToPeltaReq : public PeltaBaseReq {
public:
    static std::shared_ptr<SendMessageToPeltaReq> reqWithContent(std::shared_ptr<PeltaApiObject> message);
    std::shared_ptr<PeltaApiObject> message;
};

class ShowMessageFromPeltaReq : public PeltaBaseReq {
public:
    static std::shared_ptr<ShowMessageFromPeltaReq> reqWithContent(std::shared_ptr<PeltaApiObject> message);
    std::shared_ptr<PeltaApiObject> message;
};

// Responses: 0 show, 1 get, 2 the messenger's answer to a send ("0" success, "-4" given up).
class PeltaBaseResp {
public:
    virtual ~PeltaBaseResp() = default;
    template <class T> bool isMemberOfClass() const { return typeid(*this) == typeid(T); }
    std::int32_t type = 0;
    std::optional<std::string> result;
    std::optional<std::string> errorDescription;
    std::optional<std::string> extendInfo;
};

class GetMessageFromPeltaResp : public PeltaBaseResp {
public:
    static std::shared_ptr<GetMessageFromPeltaResp> respWithContent(std::shared_ptr<PeltaApiObject> message);
    std::shared_ptr<PeltaApiObject> message;
};

class SendMessageToPeltaResp : public PeltaBaseResp {
public:
    SendMessageToPeltaResp() { type = 2; }
    static std::shared_ptr<SendMessageToPeltaResp>
    respWithResult(const std::optional<std::string>& result,
                   const std::optional<std::string>& errorDescription,
                   const std::optional<std::string>& extendInfo);
};

class ShowMessageFromPeltaResp : public PeltaBaseResp {
public:
    static std::shared_ptr<ShowMessageFromPeltaResp>
    respWithResult(const std::optional<std::string>& result,
                   const std::optional<std::string>& errorDescription);
};
