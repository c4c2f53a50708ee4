#pragma once

// The SDK's entry for every URL the app is opened with: hands it to the login back-end it belongs to.
class ZKInterface {
public:
    static bool HandleOpenURL(const char* url);
};
