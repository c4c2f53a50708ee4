#include "sdk/crash/FyxLocalStrategy.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/YnxReadBudget.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

// A heap block of `bytes` as the allocator hands it out: in steps of 16.
uint64_t FyxHeapBlock(uint64_t bytes) {
    return (bytes + 15) / 16 * 16;
}

// What one module entry of a reply goes on to hold once added to the table: the module in the block it
// shares with its use counts (their virtual table pointer and the two counts), its table node, and its
// address unless the text keeps it in its own bytes.
uint64_t FyxModuleEntryBytes(const fyx::ModuleStrategy& entry) {
    uint64_t bytes = FyxHeapBlock(sizeof(FyxModuleStrategy) + 2 * sizeof(void*)) +
                     FyxHeapBlock(sizeof(FyxLocalStrategy::ModuleTable::value_type) +
                                  analyticsplo::YnxReadBudget::kMapNodeBytes);
    if (entry.uploadUrl.size() > std::string().capacity()) {
        bytes += FyxHeapBlock(entry.uploadUrl.size() + 1);
    }
    return bytes;
}

} // namespace

FyxLocalStrategy::FyxLocalStrategy()
    : encKey(FyxUploadSettings::uploadKey()), encPubKey(FyxUploadSettings::replyKey()),
      url(FyxUploadSettings::defaultUploadUrl()), moduleStrategys(std::make_shared<ModuleTable>()) {}

void FyxLocalStrategy::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "zipAlg", zipAlg);
    FyxCoder::Put(archive, "encAlg", encAlg);
    FyxCoder::Put(archive, "encKey", encKey);
    FyxCoder::Put(archive, "encPubKey", encPubKey);
    FyxCoder::Put(archive, "uploadStrategy", uploadStrategy);
    FyxCoder::Put(archive, "queryInterval", queryInterval);
    FyxCoder::Put(archive, "url", url);
    FyxCoder::Put(archive, "enforceQuery", enforceQuery);
    FyxCoder::Put(archive, "useServer", useServer);
    if (moduleStrategys) {
        auto list = std::make_shared<std::vector<std::shared_ptr<FyxModuleStrategy>>>();
        for (const auto& [key, module] : *moduleStrategys) {
            list->push_back(module);
        }
        FyxCoder::PutList(archive, "moduleStrategys", list);
    }
    FyxLocalObject::encodeFields(archive);
}

bool FyxLocalStrategy::decodeFields(const FyxCoder::Archive& archive) {
    // Stored keys replace the built-in ones only when present; a missing one is repaired by checkSafe.
    encKey.clear();
    encPubKey.clear();
    std::shared_ptr<std::vector<std::shared_ptr<FyxModuleStrategy>>> list;
    const bool decoded =
        FyxCoder::Get(archive, "zipAlg", &zipAlg) && FyxCoder::Get(archive, "encAlg", &encAlg) &&
        FyxCoder::Get(archive, "encKey", &encKey) && FyxCoder::Get(archive, "encPubKey", &encPubKey) &&
        FyxCoder::Get(archive, "uploadStrategy", &uploadStrategy) &&
        FyxCoder::Get(archive, "queryInterval", &queryInterval) && FyxCoder::Get(archive, "url", &url) &&
        FyxCoder::Get(archive, "enforceQuery", &enforceQuery) &&
        FyxCoder::Get(archive, "useServer", &useServer) &&
        FyxCoder::GetList(archive, "moduleStrategys", &list) && FyxLocalObject::decodeFields(archive);
    moduleStrategys.reset();
    if (list) {
        for (const auto& module : *list) {
            addModuleStrategy(module);
        }
    }
    return decoded;
}

void FyxLocalStrategy::initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) {
    fyx::CommonStrategy record;
    try {
        record.readFrom(reader);
        // The module table outlives the read: what it will hold is spent from the reply's budget before any
        // of it is made, so a reply past the budget leaves every field as it was.
        if (analyticsplo::YnxReadBudget* budget = reader.budget()) {
            for (const fyx::ModuleStrategy& entry : record.moduleStrategys) {
                budget->spend(FyxModuleEntryBytes(entry));
            }
        }
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: got FyxCommonStrategyProcesser processResponse exception %s", e.what());
        return;
    }
    queryInterval = record.queryInterval;
    uploadStrategy = record.uploadStrategy;
    enforceQuery = record.enforceQuery;
    useServer = record.useServer;
    encAlg = record.securityStrategy.encAlg;
    zipAlg = record.securityStrategy.zipAlg;
    url = record.url;
    encKey = record.securityStrategy.encKey;
    encPubKey = record.securityStrategy.encPubKey;
    for (const fyx::ModuleStrategy& entry : record.moduleStrategys) {
        auto module = std::make_shared<FyxModuleStrategy>();
        module->moduleKey = entry.moduleKey;
        module->needDetail = entry.needDetail;
        module->uploadUrl = entry.uploadUrl;
        addModuleStrategy(module);
    }
}

bool FyxLocalStrategy::isEqual(const FyxLocalStrategy* other) const {
    if (other == this) {
        return true;
    }
    if (other == nullptr || queryInterval != other->queryInterval || enforceQuery != other->enforceQuery ||
        uploadStrategy != other->uploadStrategy || zipAlg != other->zipAlg || encAlg != other->encAlg ||
        useServer != other->useServer) {
        return false;
    }
    if (url.empty() || url != other->url || encKey.empty() || encKey != other->encKey || encPubKey.empty() ||
        encPubKey != other->encPubKey) {
        return false;
    }
    if (!moduleStrategys || !other->moduleStrategys ||
        moduleStrategys->size() != other->moduleStrategys->size()) {
        return false;
    }
    for (const auto& [key, module] : *moduleStrategys) {
        auto found = other->moduleStrategys->find(key);
        if (found == other->moduleStrategys->end() || !module || !module->isEqual(found->second.get())) {
            return false;
        }
    }
    return true;
}

bool FyxLocalStrategy::addModuleStrategy(const std::shared_ptr<FyxModuleStrategy>& module) {
    if (!module) {
        return false;
    }
    if (!moduleStrategys) {
        moduleStrategys = std::make_shared<ModuleTable>();
    }
    (*moduleStrategys)[module->moduleKey] = module;
    return true;
}

std::shared_ptr<FyxModuleStrategy> FyxLocalStrategy::getStrategyForKey(int32_t key) const {
    if (!moduleStrategys) {
        return nullptr;
    }
    auto found = moduleStrategys->find(key);
    return found == moduleStrategys->end() ? nullptr : found->second;
}

bool FyxLocalStrategy::isModuleEnabled(int32_t key) const {
    return getStrategyForKey(key) != nullptr;
}

void FyxLocalStrategy::checkSafe() {
    if (zipAlg != 2 && zipAlg != -1) {
        zipAlg = -1;
    }
    if (encAlg != 1 && encAlg != -1) {
        encAlg = -1;
    }
    if (!IsUsableKey(encKey)) {
        encKey = FyxUploadSettings::uploadKey();
    }
    if (!IsUsableKey(encPubKey)) {
        encPubKey = FyxUploadSettings::replyKey();
    }
}
