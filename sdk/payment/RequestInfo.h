#pragma once

#include "platform/store/LocalStore.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The record of one payment-server request and the whole payment context it carries.
class RequestInfo {
public:
    RequestInfo() = default;
    RequestInfo(const std::string& openid, const std::string& openKey, const std::string& sessionId,
                const std::string& sessionType, const std::string& pf, const std::string& pfkey,
                const std::string& productid, int productType, const std::string& payitem);
    virtual ~RequestInfo() = default;

    // With a receipt on this record: equal exactly when the other carries an equal receipt. Without: equal
    // only when neither carries one and both have the same, present request key.
    bool isEqual(const RequestInfo& other) const;
    int Quantity() const { return quantity; }

    std::string url;
    std::string requestKey;
    std::string openid;
    std::string openKey;
    std::string session_id;
    std::string session_type;
    std::string pf;
    std::string pfkey;
    double ts = 0.0;
    std::string appid;
    std::string productid;
    std::string payitem;
    std::string receipt;
    // Absent until an order gives one (a delivery of a store payment sends "(null)").
    std::optional<std::string> billno;
    std::string amt;
    int changeKeyType = 0;
    std::string currencyType;
    std::string from;
    std::string zoneid;
    bool isChangeKey = false;
    bool isDepositGameCoin = false;
    std::string varItem;
    std::string applicationUserName;
    Platform::StoreTransactionRef skpaymentTransaction;
    std::optional<Platform::StoreProduct> product;
    bool isUi = false;
    bool isReprovide = false;
    int productType = 0;
    int KeyType = 0;
    // Extra pairs of the report_record body, in order.
    std::vector<std::pair<std::string, std::string>> context;

private:
    int quantity = 1;
};

// The record of a progress report: the report line is its body.
class ReportRequestInfo : public RequestInfo {
public:
    std::string ReportBody;
};

using RequestInfoRef = std::shared_ptr<RequestInfo>;

// Product types by the names the web shop uses; -1 for any other name.
int PayProductTypeFromName(const std::string& name);
