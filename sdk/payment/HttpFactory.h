#pragma once

#include "sdk/payment/RequestInfo.h"

#include <memory>

class BaseHttp;
class BaseHttpResovle;

// The request object and the resolver for a record's request key; nothing for any other key.
class HttpFactory {
public:
    static std::shared_ptr<BaseHttp> creatHttpByRequestInfo(const RequestInfoRef& info);
    static std::shared_ptr<BaseHttpResovle> creatHttpResovleByRequstInfo(const RequestInfoRef& info);
};
