#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One value of a property list: text, integer, real, boolean, date, data, array or dictionary. Dates are
// seconds since 2001-01-01 00:00:00 UTC (the reference date of property lists); dictionaries keep their keys
// sorted and unique. Reading a value as another type gives the neutral value of that type.
class PlistValue {
public:
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dictionary };
    using Array = std::vector<PlistValue>;
    using Entry = std::pair<std::string, PlistValue>;

    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double kReferenceDateOffset = 978307200.0;

    PlistValue() : m_type(Type::String) {}
    PlistValue(const char* text) : m_type(Type::String), m_text(text) {}
    PlistValue(std::string text) : m_type(Type::String), m_text(std::move(text)) {}
    PlistValue(int value) : m_type(Type::Integer), m_integer(value) {}
    PlistValue(int64_t value) : m_type(Type::Integer), m_integer(value) {}
    PlistValue(double value) : m_type(Type::Real), m_real(value) {}
    PlistValue(bool value) : m_type(Type::Boolean), m_boolean(value) {}
    PlistValue(Array values) : m_type(Type::Array), m_array(std::move(values)) {}

    static PlistValue MakeDictionary() { return PlistValue(Type::Dictionary); }
    static PlistValue MakeArray() { return PlistValue(Type::Array); }
    static PlistValue MakeData(std::string bytes);
    // `secondsSince2001` as above.
    static PlistValue MakeDate(double secondsSince2001);
    static PlistValue MakeDateFromUnix(double secondsSince1970) {
        return MakeDate(secondsSince1970 - kReferenceDateOffset);
    }

    Type GetType() const { return m_type; }
    bool IsString() const { return m_type == Type::String; }
    bool IsInteger() const { return m_type == Type::Integer; }
    bool IsReal() const { return m_type == Type::Real; }
    bool IsNumber() const { return m_type == Type::Integer || m_type == Type::Real; }
    bool IsBoolean() const { return m_type == Type::Boolean; }
    bool IsDate() const { return m_type == Type::Date; }
    bool IsData() const { return m_type == Type::Data; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsDictionary() const { return m_type == Type::Dictionary; }

    // Text of a string; the bytes of data; "" otherwise.
    const std::string& GetString() const;
    const std::string& GetData() const;
    // Integers and reals convert (reals truncate toward zero, clamped); booleans give 0/1; 0 otherwise.
    int64_t GetInteger() const;
    double GetReal() const;
    bool GetBoolean() const;
    double GetDateSince2001() const { return m_type == Type::Date ? m_real : 0.0; }
    double GetDateUnix() const { return GetDateSince2001() + kReferenceDateOffset; }

    // Arrays.
    const Array& GetArray() const;
    Array& GetArray();
    void Append(PlistValue value);
    std::size_t Size() const;

    // Dictionaries (entries sorted by key).
    const std::vector<Entry>& GetEntries() const;
    const PlistValue* Find(const std::string& key) const;
    PlistValue* Find(const std::string& key);
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // Makes the value a dictionary if it is not one.
    void Set(const std::string& key, PlistValue value);
    bool Remove(const std::string& key);

    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

private:
    explicit PlistValue(Type type) : m_type(type) {}

    Type m_type;
    std::string m_text;
    int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_boolean = false;
    Array m_array;
    std::vector<Entry> m_entries;
};

} // namespace Platform
