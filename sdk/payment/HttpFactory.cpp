/*
 * Maps the requestKey of a record to the request class that sends it and to the resolver class
 * that receives its reply. The two chains test the same ten keys, and a new key has to be added to
 * both, or one half of the exchange would be a null pointer. Keys are compared exactly, so a
 * different letter case counts as unknown. A request takes the record through its constructor,
 * while a resolver is built empty and linked afterwards.
 */
#include "sdk/payment/HttpFactory.h"

#include "sdk/payment/PayRequests.h"
#include "sdk/payment/PayResovles.h"

std::shared_ptr<BaseHttp> HttpFactory::creatHttpByRequestInfo(const RequestInfoRef& info) {
    if (info == nullptr) {
        return nullptr;
    }
    const std::string& key = info->requestKey;
    if (key == "order") {
        return std::make_shared<PayOrderRequest>(info);
    }
    if (key == "provide") {
        return std::make_shared<PayProvideRequest>(info);
    }
    if (key == "changekey") {
        return std::make_shared<PayChangeKeyRequest>(info);
    }
    if (key == "report") {
        return std::make_shared<PayDataReportRequst>(info);
    }
    if (key == "check") {
        return std::make_shared<PayCheckRequest>(info);
    }
    if (key == "mp") {
        return std::make_shared<PayMpRequst>(info);
    }
    if (key == "get_username") {
        return std::make_shared<PayGetusernameRequest>(info);
    }
    if (key == "pay_goodsinfo") {
        return std::make_shared<PayGoodsRequest>(info);
    }
    if (key == "pay_get_config") {
        return std::make_shared<PayGetConfigRequest>(info);
    }
    if (key == "report_record") {
        return std::make_shared<RZCorraReportRecordReq>(info);
    }
    return nullptr;
}

std::shared_ptr<BaseHttpResovle> HttpFactory::creatHttpResovleByRequstInfo(const RequestInfoRef& info) {
    if (info == nullptr) {
        return nullptr;
    }
    const std::string& key = info->requestKey;
    std::shared_ptr<BaseHttpResovle> resolve;
    if (key == "order") {
        resolve = std::make_shared<PayOrderResovle>();
    } else if (key == "provide") {
        resolve = std::make_shared<PayProvideResovle>();
    } else if (key == "changekey") {
        resolve = std::make_shared<PayChangeKeyResovle>();
    } else if (key == "report") {
        resolve = std::make_shared<PayDataReportResolve>();
    } else if (key == "check") {
        resolve = std::make_shared<PayCheckResovle>();
    } else if (key == "mp") {
        resolve = std::make_shared<PayMpResovle>();
    } else if (key == "get_username") {
        resolve = std::make_shared<PayGetusernameResovle>();
    } else if (key == "pay_goodsinfo") {
        resolve = std::make_shared<PayGoodsResovle>();
    } else if (key == "pay_get_config") {
        resolve = std::make_shared<PayGetConfigResolve>();
    } else if (key == "report_record") {
        resolve = std::make_shared<RZCorraReportRecordResp>();
    }
    // The resolver constructors take no record, so the link is made here once for all branches.
    // IAPPayHelper finds out which request a reply belongs to through Info->requestKey and drops a
    // reply whose Info is null, so a resolver without this link would end its flow unheard.
    if (resolve != nullptr) {
        resolve->Info = info;
    }
    return resolve;
}
