#pragma once

#include "sdk/crash/FyxLocalObject.h"
#include "sdk/crash/FyxModuleStrategy.h"
#include "sdk/crash/FyxPayloadProtocols.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The common strategy: where requests go, how they are packed, how often to ask again, which modules run.
// Texts left empty are unset.
class FyxLocalStrategy : public FyxLocalObject,
                         public FyxPayloadObject,
                         public FyxLocalObjInitWithQuibProtocol {
public:
    using ModuleTable = std::map<int32_t, std::shared_ptr<FyxModuleStrategy>>;

    FyxLocalStrategy();
    const char* className() const override { return "FyxLocalStrategy"; }
    void encodeFields(FyxCoder::Archive& archive) const override;
    bool decodeFields(const FyxCoder::Archive& archive) override;
    void initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) override;

    bool isEqual(const FyxLocalStrategy* other) const;
    bool addModuleStrategy(const std::shared_ptr<FyxModuleStrategy>& module);
    std::shared_ptr<FyxModuleStrategy> getStrategyForKey(int32_t key) const;
    bool isModuleEnabled(int32_t key) const;
    // Unsupported algorithms become -1 (unset); a missing key (or one under 8 bytes) the built-in one.
    void checkSafe();
    // A key that can key DES: at least 8 bytes.
    static bool IsUsableKey(const std::string& key) { return key.size() >= 8; }

    int32_t zipAlg = 2;
    int32_t encAlg = 1;
    std::string encKey;
    std::string encPubKey;
    int32_t uploadStrategy = 0;
    int32_t queryInterval = 6;
    std::string url;
    bool enforceQuery = false;
    bool useServer = false;
    // Null: missing.
    std::shared_ptr<ModuleTable> moduleStrategys;
};
