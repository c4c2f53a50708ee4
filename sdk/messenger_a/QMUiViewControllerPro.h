#pragma once

#include <nlohmann/json_fwd.hpp>

class APIResponse;

// What the UI kit hands to the page it hosts; both optional (the defaults take nothing).
class QMUiViewControllerPro {
public:
    virtual ~QMUiViewControllerPro() = default;
    virtual bool setViewControllerData(const nlohmann::json& /*data*/) { return false; }
    virtual bool setViewControllerResponse(const APIResponse* /*response*/) { return false; }
};
