#pragma once

#include "platform/store/LocalStore.h"
#include "sdk/payment/RequestInfo.h"

#include <string>
#include <vector>

// The marketing record handed to the delegate: the mp reply's values; the "present_level" pairs split into
// values (first of each pair) and presents (second).
struct MpInfo {
    std::string Rate;
    std::vector<std::string> Mplist;
    std::vector<std::string> MpValueList;
    std::vector<std::string> MpPresentList;
    std::string Frist_present_count;
    std::string BeginTime;
    std::string EndTime;
};

// The outcomes of the payment flows. Every callback is optional (nothing by default); where a flow branches
// on whether one is implemented, the delegate says so through the matching Responds… query.
class IAPPayDelegate {
public:
    virtual ~IAPPayDelegate() = default;
    virtual void parameterWrong(const std::string& /*message*/) {}
    virtual void log(const std::string& /*text*/) {}
    virtual void onLoginExpiry(const RequestInfoRef& /*info*/) {}
    virtual void onOrderFinish(const std::string& /*billno*/, const RequestInfoRef& /*info*/) {}
    virtual void onOrderFailue(const RequestInfoRef& /*info*/, const std::string& /*message*/, int /*code*/) {
    }
    virtual void onIAPPaymentSucess(const RequestInfoRef& /*info*/) {}
    virtual void onGetProductInfoFailue(const RequestInfoRef& /*info*/) {}
    virtual void onIAPPayFailue(const RequestInfoRef& /*info*/, const Platform::StoreError& /*error*/) {}
    virtual void onDistributeGoodsFinish(const RequestInfoRef& /*info*/) {}
    virtual void onDistributeGoodsFailue(const RequestInfoRef& /*info*/, const std::string& /*message*/,
                                         int /*code*/) {}
    virtual void getrestoreInfoFailue(const Platform::StoreError& /*error*/) {}
    virtual void onRestorNon_ConsumableFinish(const RequestInfoRef& /*info*/) {}
    virtual void onRestorNon_ConsumableFailue(const RequestInfoRef& /*info*/, const std::string& /*message*/,
                                              int /*code*/) {}
    virtual void onLaunMpFinish(const RequestInfoRef& /*info*/, const MpInfo& /*mpInfo*/) {}
    virtual bool RespondsToLaunMpFinish() const { return true; }
    virtual void onLaunMpFailue(const RequestInfoRef& /*info*/, const std::string& /*message*/,
                                int /*code*/) {}
    virtual void onNetWorkEorror(int /*code*/, const RequestInfoRef& /*info*/) {}
};

class IAPGetProductListDelegate {
public:
    virtual ~IAPGetProductListDelegate() = default;
    virtual void onLaunProductListFinish(const RequestInfoRef& /*info*/, const std::string& /*json*/) {}
    virtual void onLaunProductListFailue(const RequestInfoRef& /*info*/, const std::string& /*message*/,
                                         int /*code*/) {}
};

class IAPPayUIDelegate {
public:
    virtual ~IAPPayUIDelegate() = default;
    virtual void onUIPageVisableStateChanged(bool /*opened*/) {}
};
