#include "sdk/payment/SingalHttpSubject.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/payment/BaseHttpResovle.h"

#include <algorithm>
#include <new>

SingalHttpSubject& SingalHttpSubject::getIntanceHttpSubject() {
    static SingalHttpSubject subject;
    return subject;
}

void SingalHttpSubject::releaseInstance() {
    SingalHttpSubject& subject = getIntanceHttpSubject();
    // Swapped out first: releasing a resolver may release a request whose destruction reaches back here.
    std::vector<std::shared_ptr<BaseHttpResovle>> held;
    held.swap(subject.m_held);
    std::map<std::string, std::shared_ptr<BaseHttp>> live;
    live.swap(subject.m_allHttpDic);
    subject.m_observerList.clear();
}

void SingalHttpSubject::registerObserver(HttpControlDelegate* observer) {
    if (observer == nullptr ||
        std::find(m_observerList.begin(), m_observerList.end(), observer) != m_observerList.end()) {
        return;
    }
    m_observerList.push_back(observer);
}

void SingalHttpSubject::unregisterObserver(HttpControlDelegate* observer) {
    const auto found = std::find(m_observerList.begin(), m_observerList.end(), observer);
    if (observer != nullptr && found != m_observerList.end()) {
        m_observerList.erase(found);
    }
}

void SingalHttpSubject::Hold(const std::shared_ptr<BaseHttpResovle>& resolve) {
    if (resolve != nullptr && std::find(m_held.begin(), m_held.end(), resolve) == m_held.end()) {
        m_held.push_back(resolve);
    }
}

void SingalHttpSubject::onReadyMessage(const std::shared_ptr<BaseHttpResovle>& resolve) {
    Message(Event::kReady, resolve);
}
void SingalHttpSubject::onStartMessage(const std::shared_ptr<BaseHttpResovle>& resolve) {
    Message(Event::kStart, resolve);
}
void SingalHttpSubject::onPauseMessage(const std::shared_ptr<BaseHttpResovle>& resolve) {
    Message(Event::kPause, resolve);
}
void SingalHttpSubject::onErrorMessage(const std::shared_ptr<BaseHttpResovle>& resolve) {
    Message(Event::kError, resolve);
}
void SingalHttpSubject::onFinishMessage(const std::shared_ptr<BaseHttpResovle>& resolve) {
    Message(Event::kFinish, resolve);
}

void SingalHttpSubject::Message(Event event, const std::shared_ptr<BaseHttpResovle>& resolve) {
    if (resolve == nullptr) {
        return;
    }
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    if (queue.IsMainThread()) {
        getIntanceHttpSubject().Broadcast(event, resolve);
        return;
    }
    std::shared_ptr<BaseHttpResovle> held = resolve;
    queue.Post([event, held] { getIntanceHttpSubject().Broadcast(event, held); });
}

void SingalHttpSubject::Broadcast(Event event, const std::shared_ptr<BaseHttpResovle>& resolve) {
    // The observers registered when the broadcast starts; one removed meanwhile is skipped, and one added
    // meanwhile waits for the next event.
    const std::vector<HttpControlDelegate*> observers = m_observerList;
    for (HttpControlDelegate* observer : observers) {
        if (std::find(m_observerList.begin(), m_observerList.end(), observer) == m_observerList.end()) {
            continue;
        }
        switch (event) {
        case Event::kReady:
            observer->onReady(*resolve);
            break;
        case Event::kStart:
            observer->onStart(*resolve);
            break;
        case Event::kPause:
            observer->onPause(*resolve);
            break;
        case Event::kError:
            observer->onError(*resolve);
            break;
        case Event::kFinish:
            observer->onFinish(*resolve);
            break;
        }
    }
    if (event == Event::kPause || event == Event::kError || event == Event::kFinish) {
        const auto found = std::find(m_held.begin(), m_held.end(), resolve);
        if (found != m_held.end()) {
            std::shared_ptr<BaseHttpResovle> keep = *found;
            m_held.erase(found);
        }
    }
}
