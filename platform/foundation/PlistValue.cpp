#include "platform/foundation/PlistValue.h"

namespace Platform {

PlistValue::PlistValue() : PlistValue(Kind::Dictionary, std::make_shared<const Dictionary>()) {}

PlistValue PlistValue::MakeBool(bool value) {
    return PlistValue(Kind::Bool, value);
}
PlistValue PlistValue::MakeInteger(std::int64_t value) {
    return PlistValue(Kind::Integer, value);
}
PlistValue PlistValue::MakeReal(double value) {
    return PlistValue(Kind::Real, value);
}
PlistValue PlistValue::MakeDate(double secondsSince2001) {
    return PlistValue(Kind::Date, secondsSince2001);
}
PlistValue PlistValue::MakeString(std::string value) {
    return PlistValue(Kind::String, std::move(value));
}

PlistValue PlistValue::MakeData(Data value) {
    return PlistValue(Kind::Data, std::make_shared<const Data>(std::move(value)));
}

PlistValue PlistValue::MakeData(const std::string& bytes) {
    return MakeData(Data(bytes.begin(), bytes.end()));
}

PlistValue PlistValue::MakeArray(Array value) {
    return PlistValue(Kind::Array, std::make_shared<const Array>(std::move(value)));
}

PlistValue PlistValue::MakeDictionary(Dictionary value) {
    return PlistValue(Kind::Dictionary, std::make_shared<const Dictionary>(std::move(value)));
}

PlistValue PlistValue::MakeUid(std::uint64_t value) {
    return PlistValue(Kind::Uid, value);
}

std::optional<bool> PlistValue::GetBool() const {
    if (m_kind != Kind::Bool) {
        return std::nullopt;
    }
    return std::get<bool>(m_storage);
}

std::optional<std::int64_t> PlistValue::GetInteger() const {
    if (m_kind != Kind::Integer) {
        return std::nullopt;
    }
    return std::get<std::int64_t>(m_storage);
}

std::optional<double> PlistValue::GetReal() const {
    if (m_kind == Kind::Integer) {
        return static_cast<double>(std::get<std::int64_t>(m_storage));
    }
    if (m_kind != Kind::Real) {
        return std::nullopt;
    }
    return std::get<double>(m_storage);
}

std::optional<double> PlistValue::GetDate() const {
    if (m_kind != Kind::Date) {
        return std::nullopt;
    }
    return std::get<double>(m_storage);
}

std::optional<std::uint64_t> PlistValue::GetUid() const {
    if (m_kind != Kind::Uid) {
        return std::nullopt;
    }
    return std::get<std::uint64_t>(m_storage);
}

const std::string* PlistValue::GetString() const {
    return m_kind == Kind::String ? &std::get<std::string>(m_storage) : nullptr;
}

const PlistValue::Data* PlistValue::GetData() const {
    return m_kind == Kind::Data ? std::get<std::shared_ptr<const Data>>(m_storage).get() : nullptr;
}

const PlistValue::Array* PlistValue::GetArray() const {
    return m_kind == Kind::Array ? std::get<std::shared_ptr<const Array>>(m_storage).get() : nullptr;
}

const PlistValue::Dictionary* PlistValue::GetDictionary() const {
    return m_kind == Kind::Dictionary ? std::get<std::shared_ptr<const Dictionary>>(m_storage).get()
                                      : nullptr;
}

const PlistValue* PlistValue::Find(const std::string& key) const {
    const Dictionary* dictionary = GetDictionary();
    if (dictionary == nullptr) {
        return nullptr;
    }
    const auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}

const std::string* PlistValue::FindString(const std::string& key) const {
    const PlistValue* value = Find(key);
    return value == nullptr ? nullptr : value->GetString();
}

const PlistValue::Data* PlistValue::FindData(const std::string& key) const {
    const PlistValue* value = Find(key);
    return value == nullptr ? nullptr : value->GetData();
}

const PlistValue::Dictionary* PlistValue::FindDictionary(const std::string& key) const {
    const PlistValue* value = Find(key);
    return value == nullptr ? nullptr : value->GetDictionary();
}

bool PlistValue::operator==(const PlistValue& other) const {
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case Kind::Data:
        return *GetData() == *other.GetData();
    case Kind::Array:
        return *GetArray() == *other.GetArray();
    case Kind::Dictionary:
        return *GetDictionary() == *other.GetDictionary();
    default:
        return m_storage == other.m_storage;
    }
}

} // namespace Platform
