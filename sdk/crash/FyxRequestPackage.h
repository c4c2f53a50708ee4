/*
 * Declares the request package, which is filled from the model and written to the wire record in a
 * separate step.
 */
#pragma once

#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <memory>
#include <string>

class FyxModelBase;
namespace fyx {
// Only declared here, so code that calls createQUIBModel must include the record's definition
// itself.
struct RequestPackage;
}

// One request: the command, its payload and the fields every request carries.
class FyxRequestPackage {
public:
    static std::shared_ptr<FyxRequestPackage> initWithData(FyxModelBase& model, int32_t cmd,
                                                           std::shared_ptr<FyxPayloadObject> sBuffer);
    // May throw the payload writer's exceptions.
    void createQUIBModel(fyx::RequestPackage& record) const;

    int8_t platformId = 0;
    std::string productId;
    std::string productVersion;
    std::string sdkId;
    std::string sdkVersion;
    int32_t cmd = 0;
    // May be null for a request without payload. It is shared, and changes made before
    // createQUIBModel runs still reach the wire.
    std::shared_ptr<FyxPayloadObject> sBuffer;
    std::string hardwareOs;
    std::string qua;
    // For a payload that isn't empty, FyxReqDataPackage overwrites this and zipType in the record.
    int8_t encryType = 0;
    int8_t zipType = 0;
    std::string appVerBuild;
    std::string reserved;
    std::string bundleId;
    std::string version;
    std::string ostrel;
    std::string requestId;
};
