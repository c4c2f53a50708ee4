#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseHttp;
class BaseHttpResovle;

// Observers of the dispatcher; every callback is optional.
class HttpControlDelegate {
public:
    virtual ~HttpControlDelegate() = default;
    virtual void onFinish(BaseHttpResovle& /*resolve*/) {}
    virtual void onReady(BaseHttpResovle& /*resolve*/) {}
    virtual void onStart(BaseHttpResovle& /*resolve*/) {}
    virtual void onPause(BaseHttpResovle& /*resolve*/) {}
    virtual void onError(BaseHttpResovle& /*resolve*/) {}
};

// Broadcasts the request events to its observers on the main thread, and keeps the resolvers of running
// requests alive until their terminal event has been broadcast.
class SingalHttpSubject {
public:
    static SingalHttpSubject& getIntanceHttpSubject();
    // Drops the dispatcher's state: observers, live requests, held resolvers.
    static void releaseInstance();
    static void ResetInstance() { releaseInstance(); }

    void registerObserver(HttpControlDelegate* observer);
    void unregisterObserver(HttpControlDelegate* observer);
    std::size_t ObserverCount() const { return m_observerList.size(); }

    static void onReadyMessage(const std::shared_ptr<BaseHttpResovle>& resolve);
    static void onStartMessage(const std::shared_ptr<BaseHttpResovle>& resolve);
    static void onPauseMessage(const std::shared_ptr<BaseHttpResovle>& resolve);
    static void onErrorMessage(const std::shared_ptr<BaseHttpResovle>& resolve);
    static void onFinishMessage(const std::shared_ptr<BaseHttpResovle>& resolve);

    std::map<std::string, std::shared_ptr<BaseHttp>>& AllHttpDic() { return m_allHttpDic; }
    // Keeps a started request's resolver until its terminal broadcast.
    void Hold(const std::shared_ptr<BaseHttpResovle>& resolve);
    std::size_t HeldCount() const { return m_held.size(); }

private:
    SingalHttpSubject() = default;
    enum class Event { kReady, kStart, kPause, kError, kFinish };
    static void Message(Event event, const std::shared_ptr<BaseHttpResovle>& resolve);
    void Broadcast(Event event, const std::shared_ptr<BaseHttpResovle>& resolve);

    std::vector<HttpControlDelegate*> m_observerList;
    std::map<std::string, std::shared_ptr<BaseHttp>> m_allHttpDic;
    std::vector<std::shared_ptr<BaseHttpResovle>> m_held;
};
