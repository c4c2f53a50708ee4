#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform {

// The default notification centre: observers register for a name (empty: every name) and are called in
// registration order, synchronously on the posting thread. Main thread only.
class NotificationCenter {
public:
    using UserInfo = std::map<std::string, std::string>;
    using Handler = std::function<void(const std::string& name, const UserInfo& info)>;

    static NotificationCenter& GetDefault();
    // Tests only: no observers.
    static void ResetInstance();

    // `owner` only identifies the registration for RemoveObserver.
    void AddObserver(const void* owner, const std::string& name, Handler handler);
    void RemoveObserver(const void* owner);
    void Post(const std::string& name, const UserInfo& info = {});
    std::size_t GetObserverCount() const { return m_observers.size(); }

private:
    NotificationCenter() = default;

    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
    };
    std::vector<Observer> m_observers;
};

} // namespace Platform
