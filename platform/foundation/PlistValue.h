#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// One immutable property-list value: a boolean, integer, real, date, text (UTF-8), bytes, array,
// dictionary with text keys, or a keyed archive's object reference (uid). Containers and bytes are shared
// between copies, so passing a large message around copies no bytes.
class PlistValue {
public:
    using Data = std::vector<std::uint8_t>;
    using Array = std::vector<PlistValue>;
    using Dictionary = std::map<std::string, PlistValue>;

    enum class Kind { Bool, Integer, Real, Date, String, Data, Array, Dictionary, Uid };

    // An empty dictionary.
    PlistValue();

    static PlistValue MakeBool(bool value);
    static PlistValue MakeInteger(std::int64_t value);
    static PlistValue MakeReal(double value);
    // Seconds since 2001-01-01 00:00:00 UTC.
    static PlistValue MakeDate(double secondsSince2001);
    static PlistValue MakeString(std::string value);
    static PlistValue MakeData(Data value);
    static PlistValue MakeData(const std::string& bytes);
    static PlistValue MakeArray(Array value);
    static PlistValue MakeDictionary(Dictionary value);
    static PlistValue MakeUid(std::uint64_t value);

    Kind GetKind() const { return m_kind; }
    bool Is(Kind kind) const { return m_kind == kind; }

    // Each answers none (or null) when the value is of another kind.
    std::optional<bool> GetBool() const;
    std::optional<std::int64_t> GetInteger() const;
    // Integers convert.
    std::optional<double> GetReal() const;
    std::optional<double> GetDate() const;
    std::optional<std::uint64_t> GetUid() const;
    const std::string* GetString() const;
    const Data* GetData() const;
    const Array* GetArray() const;
    const Dictionary* GetDictionary() const;

    // A dictionary's value for `key`; null when absent or not a dictionary.
    const PlistValue* Find(const std::string& key) const;
    // Shortcuts over Find for the common kinds.
    const std::string* FindString(const std::string& key) const;
    const Data* FindData(const std::string& key) const;
    const Dictionary* FindDictionary(const std::string& key) const;

    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

private:
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, std::shared_ptr<const Data>,
                     std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>, std::uint64_t>;

    PlistValue(Kind kind, Storage storage) : m_kind(kind), m_storage(std::move(storage)) {}

    Kind m_kind;
    Storage m_storage;
};

} // namespace Platform
