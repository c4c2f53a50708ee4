#include "sdk/platform/ZKInterface.h"

#include "platform/log/Log.h"

bool ZKInterface::HandleOpenURL(const char* url) {
    Platform::Log(Platform::LogLevel::Debug, "ZKInterface", "no back-end takes the URL %s",
                  url != nullptr ? url : "");
    return false;
}
