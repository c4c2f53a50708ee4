#include "sdk/messenger_a/QXAppidConvert.h"

#include "sdk/messenger_a/CQXAppidConvert.h"

#include <cstring>

namespace {
CQXAppidConvert& SharedQuenmarConvert() {
    static CQXAppidConvert convert;
    return convert;
}
} // namespace

bool QXAppidConvert::InitWithAppId(const std::string& appId) {
    // An id with a NUL inside is of neither form.
    if (appId.find('\0') != std::string::npos) {
        SharedQuenmarConvert().InitWithAppId("-");
        return false;
    }
    return SharedQuenmarConvert().InitWithAppId(appId.c_str());
}

std::optional<std::string> QXAppidConvert::GetConnectionAppId() const {
    const char* text = SharedQuenmarConvert().GetConnectionAppId();
    if (text[0] == '\0') {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> QXAppidConvert::GetMPeltaAppId() const {
    if (SharedQuenmarConvert().GetConnectionAppId()[0] == '\0') {
        return std::nullopt;
    }
    return std::string(SharedQuenmarConvert().GetMPeltaAppId());
}

void QXAppidConvert::ResetInstance() {
    SharedQuenmarConvert() = CQXAppidConvert();
}
