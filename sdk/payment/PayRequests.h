#pragma once

#include "sdk/payment/BaseHttp.h"

// The request objects, one per request key; they override the hooks their bodies need.
class PayOrderRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
};

class PayProvideRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
    void setBody() override;
};

// The key exchange enciphers under the base key (key type 0) or the current secret key.
class PayChangeKeyRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;

protected:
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
};

class PayMpRequst : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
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

class PayGetConfigRequest : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
};

class RZCorraReportRecordReq : public BasePostHttp {
public:
    using BasePostHttp::BasePostHttp;
    std::string contextBody() const;

protected:
    void setBody() override;
    void EncryptBody() override;
};
