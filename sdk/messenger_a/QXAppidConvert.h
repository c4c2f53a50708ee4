#pragma once

#include <optional>
#include <string>

// A front over the one process-wide CQXAppidConvert.
class QXAppidConvert {
public:
    bool InitWithAppId(const std::string& appId);
    // None while the connection form is empty.
    std::optional<std::string> GetConnectionAppId() const;
    std::optional<std::string> GetMPeltaAppId() const;
    // Tests only: the shared conversion emptied.
    static void ResetInstance();
};
