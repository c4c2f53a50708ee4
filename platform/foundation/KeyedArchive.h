#pragma once

#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/PlistValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that a keyed archive can hold: it names its archive class (and the classes above it, most
// derived first) and writes and reads its values under keys.
class KeyedCodable {
public:
    virtual ~KeyedCodable() = default;
    virtual std::string GetArchiveClassName() const = 0;
    // The archive's "$classes" list; the default is the class name followed by "NSObject".
    virtual std::vector<std::string> GetArchiveClassChain() const;
    virtual void EncodeWithCoder(KeyedArchiver& coder) const = 0;
    // False refuses the archive.
    virtual bool InitWithCoder(KeyedUnarchiver& coder) = 0;
};

// Writes the keyed-archiver layout ("$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {"root"},
// "$objects" with "$null" first) as a binary property list. Plain values (texts, data, numbers, arrays,
// dictionaries) archive as the platform's own classes ("NSArray", "NSDictionary").
class KeyedArchiver {
public:
    static std::vector<std::uint8_t> ArchivedData(const KeyedCodable& root);
    // A plain value as the archive's root.
    static std::vector<std::uint8_t> ArchivedData(const PlistValue& root);

    // The class name written for an object whose own name is `className` (the archiver's class-name map).
    void SetClassName(const std::string& archivedName, const std::string& className);

    void EncodeBool(const std::string& key, bool value);
    void EncodeInt32(const std::string& key, std::int32_t value);
    void EncodeInt64(const std::string& key, std::int64_t value);
    void EncodeDouble(const std::string& key, double value);
    // Absent values write nothing.
    void EncodeString(const std::string& key, const std::optional<std::string>& value);
    void EncodeData(const std::string& key, const std::optional<std::string>& value);
    void EncodeValue(const std::string& key, const PlistValue& value);
    void EncodeObject(const std::string& key, const KeyedCodable* object);

    std::vector<std::uint8_t> Finish(const KeyedCodable* rootObject, const PlistValue* rootValue);

private:
    PlistValue* m_current = nullptr;
    std::vector<PlistValue> m_objects;
    std::map<std::string, std::uint64_t> m_classUids;
    std::map<std::string, std::string> m_classNames;

    std::uint64_t AddObject(const KeyedCodable& object);
    std::uint64_t AddValue(const PlistValue& value);
    std::uint64_t ClassUid(const std::vector<std::string>& chain);
};

// The classes an unarchiver may build: archive class name to factory. Only names in the map are accepted;
// an archive naming any other class is refused whole.
class KeyedClassMap {
public:
    using Factory = std::function<std::unique_ptr<KeyedCodable>()>;
    void Add(const std::string& archivedName, Factory factory);
    std::unique_ptr<KeyedCodable> Make(const std::string& archivedName) const;
    bool Contains(const std::string& archivedName) const { return m_factories.count(archivedName) != 0; }

private:
    std::map<std::string, Factory> m_factories;
};

// Reads a keyed archive written by any program. The bytes go through the hardened binary reader; every uid
// is checked against "$objects", cycles and deep nesting are refused, and any fault answers none. Values
// that share a reference are built again at every use, so they are spent from the budget the binary reader
// began for the archive's bytes: what reading an archive builds in all stays in proportion to its size.
class KeyedUnarchiver {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // The root object; null when the archive is faulty, its root is not an object of an allowed class, or
    // the object refuses its values.
    static std::unique_ptr<KeyedCodable> UnarchiveObject(const std::uint8_t* data, std::size_t size,
                                                         const KeyedClassMap& classes);
    // The root as a plain value (texts, data, numbers, and the platform's arrays and dictionaries).
    static std::optional<PlistValue> UnarchiveValue(const std::uint8_t* data, std::size_t size);

    bool ContainsValue(const std::string& key) const;
    // Missing keys read as false, 0 or none; a value of another kind reads the same.
    bool DecodeBool(const std::string& key) const;
    std::int32_t DecodeInt32(const std::string& key) const;
    std::int64_t DecodeInt64(const std::string& key) const;
    double DecodeDouble(const std::string& key) const;
    std::optional<std::string> DecodeString(const std::string& key);
    // Bytes, as the value type keeps them.
    std::optional<std::string> DecodeData(const std::string& key);
    std::optional<PlistValue> DecodeValue(const std::string& key);
    // An object of an allowed class; null otherwise. A fault inside it marks the whole archive as failed.
    std::unique_ptr<KeyedCodable> DecodeObject(const std::string& key);

    bool HasFailed() const { return m_failed; }

private:
    KeyedUnarchiver(const PlistValue::Array& objects, const KeyedClassMap* classes,
                    BinaryPropertyList::Budget& budget)
        : m_objects(objects), m_classes(classes), m_budget(budget) {}

    std::optional<PlistValue> ResolveValue(const PlistValue& reference, std::size_t depth);
    std::unique_ptr<KeyedCodable> ResolveObject(std::uint64_t uid);
    // Counts one value made and its text or data bytes; false (and the archive failed) past the budget.
    bool Spend(const PlistValue& value);
    const PlistValue* Lookup(const std::string& key) const;
    std::optional<std::string> ClassNameOf(const PlistValue& object) const;

    const PlistValue::Array& m_objects;
    const KeyedClassMap* m_classes;
    const PlistValue* m_current = nullptr;
    BinaryPropertyList::Budget& m_budget;
    std::vector<std::uint64_t> m_path;
    bool m_failed = false;
};

} // namespace Platform
