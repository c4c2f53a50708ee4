#pragma once

#include "sdk/payment/BaseHttp.h"

#include <string>

// The request objects, one per request key; they override the hooks their bodies need.
// The common plain part, then the fixed signature and the SDK version.
class PayOrderRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
    // The signature value the payment server expects of every order (a setting).
    static constexpr const char* kDefaultOrderSig = "7A3C91E0B";
    static void SetOrderSig(const std::string& sig);
    static std::string OrderSig();

protected:
    void setBody() override;
};

class PayProvideRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
};

// The key exchange: its own plain part; the plaintext carries the key K (the base key for key type 0,
// else the secret key) and is enciphered under K itself.
class PayChangeKeyRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
    // The key the exchange is enciphered under.
    std::string requestKeyText() const;

protected:
    void setBody() override;
    void EncryptBody() override;
};

class PayDataReportRequst : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void modifyUrl() override;
    void setBody() override;
};

class PayCheckRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
    void EncryptBody() override;
};

class PayMpRequst : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
};

class PayGetusernameRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void EncryptBody() override;
};

class PayGoodsRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
};

// The common plain part plus the session's values (so "key_len" and "key_time" come twice); the plaintext
// is the session's.
class PayGetConfigRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
    void EncryptBody() override;
};

class RZCorraReportRecordReq : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
    std::string contextBody() const;

protected:
    void setBody() override;
    void EncryptBody() override;
};
