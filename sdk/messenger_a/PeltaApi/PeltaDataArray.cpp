#include "sdk/messenger_a/PeltaApi/PeltaDataArray.h"

namespace {

PeltaDataArray::Entry PeltaArchiveEntry(const Platform::KeyedCodable* object) {
    if (object == nullptr) {
        return std::nullopt;
    }
    auto bytes = Platform::KeyedArchiver::ArchivedData(*object);
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

PeltaDataArray::PeltaDataArray(const std::vector<const Platform::KeyedCodable*>& objects) {
    for (const auto* object : objects) {
        dataArray.push_back(PeltaArchiveEntry(object));
    }
}

std::vector<std::shared_ptr<Platform::KeyedCodable>>
PeltaDataArray::objectArray(const Platform::KeyedClassMap& classes) const {
    std::vector<std::shared_ptr<Platform::KeyedCodable>> objects;
    objects.reserve(dataArray.size());
    for (const auto& entry : dataArray) {
        if (!entry) {
            objects.push_back(nullptr);
            continue;
        }
        objects.push_back(Platform::KeyedUnarchiver::UnarchiveObject(entry->data(), entry->size(), classes));
    }
    return objects;
}

void PeltaDataArray::addObject(const Platform::KeyedCodable* object) {
    if (object != nullptr) {
        dataArray.push_back(PeltaArchiveEntry(object));
    }
}

bool PeltaDataArray::replaceObjectAtIndex(std::int32_t index, const Platform::KeyedCodable* object) {
    if (object == nullptr || index < 0 || index >= count()) {
        return false;
    }
    dataArray[static_cast<std::size_t>(index)] = PeltaArchiveEntry(object);
    return true;
}

bool PeltaDataArray::removeObjectAtIndex(std::int32_t index) {
    if (index < 0 || index >= count()) {
        return false;
    }
    dataArray.erase(dataArray.begin() + index);
    return true;
}

void PeltaDataArray::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    auto list = Platform::PlistValue::MakeArray();
    for (const auto& entry : dataArray) {
        // The placeholder is an empty data entry: the plain-value layer has no null.
        list.Append(Platform::PlistValue::MakeData(entry ? std::string(entry->begin(), entry->end())
                                                         : std::string()));
    }
    coder.EncodeValue("array", list);
}

bool PeltaDataArray::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    dataArray.clear();
    const auto list = coder.DecodeValue("array");
    if (!list) {
        return true;
    }
    if (!list->IsArray()) {
        return false;
    }
    for (const auto& entry : list->GetArray()) {
        if (entry.IsData() && !entry.GetData().empty()) {
            const auto& bytes = entry.GetData();
            dataArray.emplace_back(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        } else {
            dataArray.emplace_back(std::nullopt);
        }
    }
    return true;
}
