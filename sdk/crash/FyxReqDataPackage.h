#pragma once

#include "sdk/crash/FyxErrorPopulator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FyxRequestPackage;
class FyxResponsePackage;

// One request's pipeline: the package, the envelope's names and how the payload is packed.
class FyxReqDataPackage {
public:
    FyxReqDataPackage();

    // The envelope's bytes, or nullopt with the error stored.
    std::optional<std::string> createReqData(std::shared_ptr<FyxError>* error);
    // A reply's bytes into a response package, or null with the error stored.
    std::shared_ptr<FyxResponsePackage> initWithRspData(const std::string& data,
                                                        std::shared_ptr<FyxError>* error);

    // Every body takes the next number of this process-wide counter (from 0).
    static int32_t PeekRequestCounter();
    static void ResetInstance();

    std::shared_ptr<FyxRequestPackage> requestPackage;
    std::string reqKey = "detail";
    std::string reqServant = "upload";
    std::string reqFunc = "access";
    int32_t zipAlg = 2;
    int32_t encAlg = 1;
    std::string encKey;
    // Empty: the built-in reply key.
    std::string encPubKey;
};
