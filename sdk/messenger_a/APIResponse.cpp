#include "sdk/messenger_a/APIResponse.h"

#include "platform/foundation/ClampedInteger.h"
#include "platform/foundation/PlistValue.h"

Platform::PlistValue QuenmarJsonToPlist(const nlohmann::json& value) {
    using Platform::PlistValue;
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        PlistValue dict = PlistValue::MakeDictionary();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!it->is_null()) {
                dict.Set(it.key(), QuenmarJsonToPlist(*it));
            }
        }
        return dict;
    }
    case nlohmann::json::value_t::array: {
        PlistValue array = PlistValue::MakeArray();
        for (const auto& item : value) {
            if (!item.is_null()) {
                array.Append(QuenmarJsonToPlist(item));
            }
        }
        return array;
    }
    case nlohmann::json::value_t::string:
        return PlistValue(value.get<std::string>());
    case nlohmann::json::value_t::boolean:
        return PlistValue(value.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return PlistValue(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        return PlistValue(Platform::ClampedInteger<std::int64_t>(value.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return PlistValue(value.get<double>());
    default:
        return PlistValue(std::string());
    }
}

nlohmann::json QuenmarPlistToJson(const Platform::PlistValue& value) {
    using Type = Platform::PlistValue::Type;
    switch (value.GetType()) {
    case Type::Dictionary: {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value.GetEntries()) {
            object[key] = QuenmarPlistToJson(item);
        }
        return object;
    }
    case Type::Array: {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : value.GetArray()) {
            array.push_back(QuenmarPlistToJson(item));
        }
        return array;
    }
    case Type::Integer:
        return value.GetInteger();
    case Type::Real:
    case Type::Date:
        return value.GetReal();
    case Type::Boolean:
        return value.GetBoolean();
    case Type::Data:
        return value.GetData();
    case Type::String:
    default:
        return value.GetString();
    }
}

void APIResponse::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeInt32("detailRetCode", detailRetCode);
    coder.EncodeInt32("retCode", retCode);
    coder.EncodeInt32("seq", seq);
    coder.EncodeString("errorMsg", errorMsg);
    if (jsonResponse.is_object() || jsonResponse.is_array()) {
        coder.EncodeValue("jsonResponse", QuenmarJsonToPlist(jsonResponse));
    }
    coder.EncodeString("message", message);
}

bool APIResponse::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    detailRetCode = coder.DecodeInt32("detailRetCode");
    retCode = coder.DecodeInt32("retCode");
    seq = coder.DecodeInt32("seq");
    errorMsg = coder.DecodeString("errorMsg");
    if (auto value = coder.DecodeValue("jsonResponse"); value && value->IsDictionary()) {
        jsonResponse = QuenmarPlistToJson(*value);
    } else {
        jsonResponse = nullptr;
    }
    message = coder.DecodeString("message");
    return !coder.HasFailed();
}

const Platform::KeyedClassMap& APIResponse::AllowedClasses() {
    static const Platform::KeyedClassMap classes = [] {
        Platform::KeyedClassMap map;
        map.Add(kArchiveClassName, [] { return std::make_unique<APIResponse>(); });
        return map;
    }();
    return classes;
}

std::unique_ptr<APIResponse> APIResponse::Unarchive(const std::string& bytes) {
    auto object = Platform::KeyedUnarchiver::UnarchiveObject(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), AllowedClasses());
    if (object == nullptr || object->GetArchiveClassName() != kArchiveClassName) {
        return nullptr;
    }
    return std::unique_ptr<APIResponse>(static_cast<APIResponse*>(object.release()));
}

std::string APIResponse::Archive() const {
    const auto bytes = Platform::KeyedArchiver::ArchivedData(*this);
    return std::string(bytes.begin(), bytes.end());
}
