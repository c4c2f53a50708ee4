#pragma once

#include <cstdint>
#include <string>

// What the application's advertisement observer receives: the tapped button's tag (empty when it has none)
// and the alert's type (1 from the pause advertisement).
struct AdRet {
    std::string tag;
    int32_t type = 0;
};

// The application's advertisement observer, set on the facade with SetAdObserver.
class ZKAdObserver {
public:
    virtual void OnAdNotify(AdRet& ret) = 0;
    virtual ~ZKAdObserver() = default;
};
