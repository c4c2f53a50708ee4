#pragma once

#include "sdk/platform/ZKInterfaceImpl.h"

#include <nlohmann/json_fwd.hpp>

// The guest login back-end: a guest id and token from the SDK's own server, kept in the keychain, and the
// token job that logs the guest in again while the game runs.
class GuestInterface : public ZKInterfaceImpl {
public:
    GuestInterface();

    void doInit();
    void doAuth(uint32_t permission) override;
    // `expiration` is a number or a numeric text (seconds since 1970).
    void guestDidLogin(const std::string& guestId, const std::string& token,
                       const nlohmann::json& expiration);
    void quenmarDidNotLogin(bool cancelled);
    void quenmarDidNotNetWork();
    // A guest session ends without anything to clear here.
    void quenmarDidLogout();
    void saveLoginInfo(LoginRet* record) override;
};
