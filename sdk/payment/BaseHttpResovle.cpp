#include "sdk/payment/BaseHttpResovle.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/MainQueue.h"
#include "platform/log/Log.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/SingalHttpSubject.h"
#include "platform/foundation/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include <nlohmann/json.hpp>

void BaseHttpResovle::registerHttpDic(const std::shared_ptr<BaseHttp>& http) {
    if (Info == nullptr || Info->requestKey.empty() || http == nullptr) {
        return;
    }
    SingalHttpSubject::getIntanceHttpSubject().AllHttpDic()[Info->requestKey] = http;
}

void BaseHttpResovle::unregisterHttpDic() {
    if (Info == nullptr || Info->requestKey.empty()) {
        return;
    }
    auto& live = SingalHttpSubject::getIntanceHttpSubject().AllHttpDic();
    const auto found = live.find(Info->requestKey);
    // A later request under the same key replaced this one: that one stays.
    if (found != live.end() && found->second == m_http) {
        live.erase(found);
    }
}

void BaseHttpResovle::onReady(BaseHttp& http) {
    Info = http.getRequestInfo();
    registerHttpDic(m_http);
    onReadyResovle();
    SingalHttpSubject::onReadyMessage(shared_from_this());
}

void BaseHttpResovle::onStart(BaseHttp& http) {
    Info = http.getRequestInfo();
    onStartResovle();
    SingalHttpSubject::onStartMessage(shared_from_this());
}

void BaseHttpResovle::Terminal(void (BaseHttpResovle::*hook)(),
                               void (*message)(const std::shared_ptr<BaseHttpResovle>&)) {
    unregisterHttpDic();
    if (hook != nullptr) {
        (this->*hook)();
    }
    std::shared_ptr<BaseHttpResovle> self = shared_from_this();
    // The request object is dropped after this turn: it is still on the stack of its own callback.
    std::shared_ptr<BaseHttp> http = std::move(m_http);
    Platform::MainQueue::GetInstance().Post([http] {});
    message(self);
}

void BaseHttpResovle::onPause(BaseHttp& http) {
    Info = http.getRequestInfo();
    Terminal(&BaseHttpResovle::onPauseResovle, &SingalHttpSubject::onPauseMessage);
}

void BaseHttpResovle::onError(BaseHttp& http) {
    Info = http.getRequestInfo();
    Terminal(&BaseHttpResovle::onErrorResovle, &SingalHttpSubject::onErrorMessage);
}

void BaseHttpResovle::onFinish(BaseHttp& http) {
    Info = http.getRequestInfo();
    content = http.ResponseData();
    try {
        onFinishResovle(content);
    } catch (const std::exception& error) {
        // A reply the parser cannot take still reaches the flow controller, as a protocol error.
        PayTool::singleton().AppleLog(std::string("parse json exception name:") + typeid(error).name() +
                                      ", reason:" + error.what());
        IsEorror = true;
        EorrorCode = 1000001;
        EorrorMessage =
            "parse json exception, protocol changed! request key = " + (Info ? Info->requestKey : "");
    }
    Terminal(nullptr, &SingalHttpSubject::onFinishMessage);
}

void BaseHttpResovle::onFinishResovle(const std::string& reply) {
    const nlohmann::json parsed = Platform::JsonReader::Parse(reply);
    needChaneKey = "0";
    if (parsed.is_object() && parsed.contains("need_change_key")) {
        const auto& value = parsed["need_change_key"];
        needChaneKey = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

namespace {

// "ret" as a number; a numeric string counts as its number; anything else as 0.
long PayReadRet(const nlohmann::json& reply) {
    if (!reply.contains("ret")) {
        return 0;
    }
    const auto& ret = reply["ret"];
    return ret.is_number() || ret.is_string() ? Platform::ClampedInteger<long>(ret) : 0;
}

} // namespace

void BasePayResovle::onFinishResovle(const std::string& reply) {
    if (reply.empty()) {
        IsEorror = true;
        EorrorMessage = "服务器错误";
        EorrorCode = -1;
        return;
    }
    BaseHttpResovle::onFinishResovle(reply);
    const nlohmann::json parsed = Platform::JsonReader::Parse(reply);
    if (!parsed.is_object()) {
        IsEorror = true;
        EorrorMessage = "系统错误";
        return;
    }
    const long ret = PayReadRet(parsed);
    if (ret != 0) {
        IsEorror = true;
        EorrorCode = ret;
        EorrorMessage =
            parsed.contains("msg") && parsed["msg"].is_string() ? parsed["msg"].get<std::string>() : "";
        return;
    }
    ResovleProtocol(parsed);
}
