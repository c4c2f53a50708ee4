#pragma once

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Pasteboard;
}

// A named, persistent pasteboard of the message API; its one item's type is the board's own name and holds
// a keyed archive. Nothing is cached: the messenger app may change the board at any time. Boards are the
// platform's owner-only files and are read with the archiver's limits and this API's classes alone.
class PeltaPasteboard {
public:
    explicit PeltaPasteboard(std::string name) : m_name(std::move(name)) {}
    virtual ~PeltaPasteboard() = default;

    const std::string& name() const { return m_name; }
    // Removes the item from the named board and from the general pasteboard.
    void clear();

    // The classes the boards' archives may hold.
    static const Platform::KeyedClassMap& ArchiveClasses();

protected:
    std::optional<Platform::Pasteboard> Board() const;
    std::optional<std::vector<std::uint8_t>> ReadItem(bool general) const;
    bool WriteItem(const std::vector<std::uint8_t>& bytes, bool general) const;
    void RemoveItem(bool general) const;

private:
    std::string m_name;
};

// One archived object (or plain value) per board.
class PeltaObjectPasteboard : public PeltaPasteboard {
public:
    using PeltaPasteboard::PeltaPasteboard;

    // An absent object removes the item.
    void setObject(const Platform::KeyedCodable* object);
    void setObjectByGeneralPastboard(const Platform::KeyedCodable* object);
    void setValue(const Platform::PlistValue* value);
    void setValueByGeneralPastboard(const Platform::PlistValue* value);
    // None when there is no item or it does not read back.
    std::unique_ptr<Platform::KeyedCodable> object() const;
    std::unique_ptr<Platform::KeyedCodable> objectFromGeneralPastboard() const;
    std::optional<Platform::PlistValue> value() const;
    std::optional<Platform::PlistValue> valueFromGeneralPastboard() const;
};

// A board holding one PeltaDataArray archive.
class PeltaArrayPasteboard : public PeltaPasteboard {
public:
    static constexpr const char* kBrokenItemLog = "PeltaArrayPasteboard addobject exception %s";

    using PeltaPasteboard::PeltaPasteboard;

    // A board whose item does not read back is cleared and starts again with this object.
    void addObject(const Platform::KeyedCodable* object);
    bool removeObjectAtIndex(std::int32_t index);
    void replaceObjectAtIndex(std::int32_t index, const Platform::KeyedCodable* object);
    // None without an item or when it does not read back; entries that do not decode are null.
    std::optional<std::vector<std::shared_ptr<Platform::KeyedCodable>>> objectArray() const;
};
