#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <new>

namespace Platform {

NotificationCenter& NotificationCenter::GetDefault() {
    // Never destroyed: objects that live to the process's exit still unsubscribe in their destructors.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::ResetInstance() {
    NotificationCenter& center = GetDefault();
    center.~NotificationCenter();
    new (&center) NotificationCenter();
}

void NotificationCenter::AddObserver(const void* owner, const std::string& name, Handler handler) {
    if (handler) {
        m_observers.push_back({owner, name, std::move(handler)});
    }
}

void NotificationCenter::RemoveObserver(const void* owner) {
    std::erase_if(m_observers, [owner](const Observer& observer) { return observer.owner == owner; });
}

void NotificationCenter::Post(const std::string& name, const UserInfo& info) {
    // A copy: a handler may add or remove observers.
    const std::vector<Observer> observers = m_observers;
    for (const Observer& observer : observers) {
        if (observer.name.empty() || observer.name == name) {
            observer.handler(name, info);
        }
    }
}

} // namespace Platform
