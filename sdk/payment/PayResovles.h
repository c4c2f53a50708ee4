#pragma once

#include "sdk/payment/BaseHttpResovle.h"

#include <memory>
#include <string>

class GameProductsModel;

class PayOrderResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string Billno;
};

class PayProvideResovle : public BasePayResovle {};
class PayCheckResovle : public BasePayResovle {};
class PayDataReportResolve : public BasePayResovle {};
class RZCorraReportRecordResp : public BasePayResovle {};

class PayChangeKeyResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string secKey;
    std::string payKey;
    std::string payKeyTime;
};

class PayGetusernameResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string Application;
};

class PayMpResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string BeginTime;
    std::string EndTime;
    std::string Rate;
    std::string Frist_present_count;
    std::string Mplist;
    std::string MpPresentList;
    std::string MpValueList;
};

class PayGoodsResovle : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
    std::string Mpjson;
    std::string ProductListJson;
    // The answer's products model: empty name and message; its products and first-charge tier are read
    // from the answer's tiers.
    std::shared_ptr<GameProductsModel> produts;
};

// The configuration reply is enciphered under the current key: "encrypt_msg" (hex) and "msg_len".
class PayGetConfigResolve : public BasePayResovle {
public:
    void ResovleProtocol(const nlohmann::json& reply) override;
};
