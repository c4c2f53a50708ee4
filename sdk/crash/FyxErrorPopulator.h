#pragma once

#include <cstdint>
#include <memory>
#include <string>

// An error of the SDK's transport: domain "FyxErrorDomain", a code and a description.
struct FyxError {
    static constexpr const char* kDomain = "FyxErrorDomain";
    std::string domain = kDomain;
    int32_t code = 0;
    std::string description;
};

class FyxErrorPopulator {
public:
    // No place: false, nothing stored. Otherwise the place holds a new error (whatever it held) and true.
    static bool populateError(std::shared_ptr<FyxError>* place, int32_t errnoVal,
                              const std::string& description);
};
