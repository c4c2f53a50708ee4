/*
 * Carries the crash strategy between the keyed archive kept locally, the server's record and the
 * live object, and compares two strategies by value. Archive reading and writing both finish with
 * the base class's fields. A server record replaces only the four scalar settings and leaves the
 * map as it was.
 */
#include "sdk/crash/FyxCrashStrategy.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/serial/StrategyRecords.h"

#include <exception>

void FyxCrashStrategy::encodeFields(FyxCoder::Archive& archive) const {
    FyxCoder::Put(archive, "isMerge", isMerge);
    // An unset map writes no key, so decodeFields can tell it from an empty map, which does.
    if (valueMap) {
        FyxCoder::Put(archive, "valueMap", *valueMap);
    }
    FyxCoder::Put(archive, "useAssert", useAssert);
    FyxCoder::Put(archive, "assertUploadTime", assertUploadTime);
    FyxCoder::Put(archive, "assertUploadCount", assertUploadCount);
    FyxLocalObject::encodeFields(archive);
}

// Reading stops at the first field that fails, and the fields read before it keep their new
// values. A missing map key is not a failure and leaves valueMap untouched.
bool FyxCrashStrategy::decodeFields(const FyxCoder::Archive& archive) {
    bool decoded = FyxCoder::Get(archive, "isMerge", &isMerge);
    if (decoded && archive.Find("valueMap") != nullptr) {
        auto map = std::make_shared<std::map<std::string, std::string>>();
        decoded = FyxCoder::Get(archive, "valueMap", map.get());
        valueMap = map;
    }
    return decoded && FyxCoder::Get(archive, "useAssert", &useAssert) &&
           FyxCoder::Get(archive, "assertUploadTime", &assertUploadTime) &&
           FyxCoder::Get(archive, "assertUploadCount", &assertUploadCount) &&
           FyxLocalObject::decodeFields(archive);
}

void FyxCrashStrategy::initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) {
    // Parsing into a separate record means that an exception leaves all four settings as they
    // were.
    strategy::CrashStrategy record;
    try {
        record.readFrom(reader);
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: got FyxCrashStrategy processResponse exception %s", e.what());
        return;
    }
    isMerge = record.isMerge;
    useAssert = record.useAssert;
    assertUploadCount = record.assertUploadCount;
    assertUploadTime = record.assertUploadTime;
}

bool FyxCrashStrategy::isEqual(const FyxCrashStrategy* other) const {
    if (other == this) {
        return true;
    }
    // A null argument compares as different, so a holder of no strategy sees a new one as a
    // change.
    if (other == nullptr || isMerge != other->isMerge || useAssert != other->useAssert ||
        assertUploadCount != other->assertUploadCount || assertUploadTime != other->assertUploadTime) {
        return false;
    }
    if (!valueMap) {
        return !other->valueMap || other->valueMap->empty();
    }
    return other->valueMap && *valueMap == *other->valueMap;
}
