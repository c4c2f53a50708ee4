/*
 * Holds one tagged value: m_type says which of the storage fields counts, with m_text shared by
 * strings and data and m_real shared by reals and dates. Readers check the tag and fall back to a
 * neutral value on a mismatch, while the mutable GetArray, Append and Set first turn the value
 * into the container they need. Dictionary entries sit in a vector sorted by key, and lookup,
 * insertion and removal all go through the same binary search, so that order must hold after each
 * change.
 */
#include "platform/foundation/PlistValue.h"

#include "platform/foundation/ClampedInteger.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// The fallbacks are function statics because the getters return references, which must outlive the
// call.
const std::string& PlistEmptyText() {
    static const std::string empty;
    return empty;
}

const PlistValue::Array& PlistEmptyArray() {
    static const PlistValue::Array empty;
    return empty;
}

const std::vector<PlistValue::Entry>& PlistEmptyEntries() {
    static const std::vector<PlistValue::Entry> empty;
    return empty;
}

auto PlistLowerBound(std::vector<PlistValue::Entry>& entries, const std::string& key) {
    // Gives the first entry whose key is not less than the one sought, so callers must still test
    // for equality. With keys "a" and "c", looking for "b" yields the entry of "c", which is also
    // where "b" belongs.
    return std::lower_bound(
        entries.begin(), entries.end(), key,
        [](const PlistValue::Entry& entry, const std::string& k) { return entry.first < k; });
}

} // namespace

PlistValue PlistValue::MakeData(std::string bytes) {
    PlistValue value(Type::Data);
    value.m_text = std::move(bytes);
    return value;
}

PlistValue PlistValue::MakeDate(double secondsSince2001) {
    PlistValue value(Type::Date);
    value.m_real = secondsSince2001;
    return value;
}

const std::string& PlistValue::GetString() const {
    return m_type == Type::String ? m_text : PlistEmptyText();
}

const std::string& PlistValue::GetData() const {
    return m_type == Type::Data ? m_text : PlistEmptyText();
}

int64_t PlistValue::GetInteger() const {
    switch (m_type) {
    case Type::Integer:
        return m_integer;
    case Type::Real:
        // A plain cast of a real beyond the range of int64_t, such as 1e300, would be undefined
        // behaviour.
        return Platform::ClampedInteger<int64_t>(m_real);
    case Type::Boolean:
        return m_boolean ? 1 : 0;
    default:
        return 0;
    }
}

double PlistValue::GetReal() const {
    switch (m_type) {
    case Type::Integer:
        return static_cast<double>(m_integer);
    case Type::Real:
        return m_real;
    case Type::Boolean:
        return m_boolean ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

bool PlistValue::GetBoolean() const {
    switch (m_type) {
    case Type::Boolean:
        return m_boolean;
    case Type::Integer:
        return m_integer != 0;
    case Type::Real:
        return m_real != 0.0;
    default:
        return false;
    }
}

const PlistValue::Array& PlistValue::GetArray() const {
    return m_type == Type::Array ? m_array : PlistEmptyArray();
}

// Asking for the mutable array of another type discards the old content and leaves an empty array.
PlistValue::Array& PlistValue::GetArray() {
    if (m_type != Type::Array) {
        *this = MakeArray();
    }
    return m_array;
}

void PlistValue::Append(PlistValue value) {
    GetArray().push_back(std::move(value));
}

std::size_t PlistValue::Size() const {
    if (m_type == Type::Array) {
        return m_array.size();
    }
    if (m_type == Type::Dictionary) {
        return m_entries.size();
    }
    return 0;
}

const std::vector<PlistValue::Entry>& PlistValue::GetEntries() const {
    return m_type == Type::Dictionary ? m_entries : PlistEmptyEntries();
}

const PlistValue* PlistValue::Find(const std::string& key) const {
    // The cast is sound because the other overload changes nothing itself.
    return const_cast<PlistValue*>(this)->Find(key);
}

PlistValue* PlistValue::Find(const std::string& key) {
    if (m_type != Type::Dictionary) {
        return nullptr;
    }
    auto it = PlistLowerBound(m_entries, key);
    return it != m_entries.end() && it->first == key ? &it->second : nullptr;
}

void PlistValue::Set(const std::string& key, PlistValue value) {
    if (m_type != Type::Dictionary) {
        *this = MakeDictionary();
    }
    auto it = PlistLowerBound(m_entries, key);
    if (it != m_entries.end() && it->first == key) {
        it->second = std::move(value);
    } else {
        // Inserting at the lower bound keeps the keys sorted, but may move other entries, so
        // pointers from an earlier Find must not be kept across it.
        m_entries.emplace(it, key, std::move(value));
    }
}

bool PlistValue::Remove(const std::string& key) {
    if (m_type != Type::Dictionary) {
        return false;
    }
    auto it = PlistLowerBound(m_entries, key);
    if (it == m_entries.end() || it->first != key) {
        return false;
    }
    m_entries.erase(it);
    return true;
}

bool PlistValue::operator==(const PlistValue& other) const {
    // Types are compared strictly: integer 1 and real 1.0 differ.
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
    case Type::String:
    case Type::Data:
        return m_text == other.m_text;
    case Type::Integer:
        return m_integer == other.m_integer;
    case Type::Real:
    case Type::Date:
        // Two NaNs count as equal here, so a value holding one still equals its own copy.
        return m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real));
    case Type::Boolean:
        return m_boolean == other.m_boolean;
    case Type::Array:
        return m_array == other.m_array;
    case Type::Dictionary:
        return m_entries == other.m_entries;
    }
    return false;
}

} // namespace Platform
