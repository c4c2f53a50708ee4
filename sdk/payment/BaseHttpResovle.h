#pragma once

#include "sdk/payment/BaseHttp.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

// The resolver base: takes the events of its request object, keeps the live-request table and forwards every
// event to the dispatcher on the main thread; parses the reply.
class BaseHttpResovle : public HttpDelegate, public std::enable_shared_from_this<BaseHttpResovle> {
public:
    ~BaseHttpResovle() override = default;

    void onReady(BaseHttp& http) override;
    void onStart(BaseHttp& http) override;
    void onPause(BaseHttp& http) override;
    void onError(BaseHttp& http) override;
    void onFinish(BaseHttp& http) override;

    // Hooks of the reply classes; none of them does anything here.
    virtual void onReadyResovle() {}
    virtual void onStartResovle() {}
    virtual void onPauseResovle() {}
    virtual void onErrorResovle() {}
    // Reads "need_change_key" ("0" when absent) and the resolver's own fields.
    virtual void onFinishResovle(const std::string& content);

    // The request object in, or out of, the dispatcher's table of live requests under its request key;
    // nothing without a key.
    void registerHttpDic(const std::shared_ptr<BaseHttp>& http);
    void unregisterHttpDic();

    // The request object, held from the factory until the terminal event.
    void setHttp(std::shared_ptr<BaseHttp> http) { m_http = std::move(http); }
    const std::shared_ptr<BaseHttp>& getHttp() const { return m_http; }

    RequestInfoRef Info;
    long EorrorCode = 0;
    bool IsEorror = false;
    std::string EorrorMessage;
    std::string needChaneKey = "0";
    std::string content;

protected:
    // Out of the live table, the hook, then the message; the request object is dropped after this turn.
    void Terminal(void (BaseHttpResovle::*hook)(), void (*message)(const std::shared_ptr<BaseHttpResovle>&));
    std::shared_ptr<BaseHttp> m_http;
};

// The resolver base of every payment-server reply: JSON with "ret" and "msg".
class BasePayResovle : public BaseHttpResovle {
public:
    void onFinishResovle(const std::string& content) override;
    // Each resolver reads its own fields; nothing here.
    virtual void ResovleProtocol(const nlohmann::json& /*reply*/) {}
};
