#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An archived list: each entry is the keyed archive of one object, or none where an object gave no archive,
// so positions stay those of the list it was made from.
class PeltaDataArray : public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "PeltaDataArray";
    using Entry = std::optional<std::vector<std::uint8_t>>;

    PeltaDataArray() { dataArray.reserve(4); }
    explicit PeltaDataArray(const std::vector<const Platform::KeyedCodable*>& objects);

    // The entries decoded with `classes`, in order; an entry that is none or does not decode is null.
    std::vector<std::shared_ptr<Platform::KeyedCodable>>
    objectArray(const Platform::KeyedClassMap& classes) const;
    std::int32_t count() const { return static_cast<std::int32_t>(dataArray.size()); }
    void addObject(const Platform::KeyedCodable* object);
    bool replaceObjectAtIndex(std::int32_t index, const Platform::KeyedCodable* object);
    bool removeObjectAtIndex(std::int32_t index);
    void removeAllObjects() { dataArray.clear(); }

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

    std::vector<Entry> dataArray;
};
