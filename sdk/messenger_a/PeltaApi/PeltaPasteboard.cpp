#include "sdk/messenger_a/PeltaApi/PeltaPasteboard.h"

#include "platform/foundation/Pasteboard.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiAdItem.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaDataArray.h"
#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"

#include <functional>

const Platform::KeyedClassMap& PeltaPasteboard::ArchiveClasses() {
    static const Platform::KeyedClassMap classes = [] {
        Platform::KeyedClassMap map;
        map.Add(PeltaDataArray::kArchiveClassName, [] { return std::make_unique<PeltaDataArray>(); });
        map.Add(PeltaPluginMetadata::kArchiveClassName,
                [] { return std::make_unique<PeltaPluginMetadata>(); });
        map.Add(PeltaApiAdItem::kArchiveClassName, [] { return std::make_unique<PeltaApiAdItem>(); });
        map.Add(PeltaApiMessage::kArchiveClassName, [] { return std::make_unique<PeltaApiMessage>(); });
        return map;
    }();
    return classes;
}

std::optional<Platform::Pasteboard> PeltaPasteboard::Board() const {
    auto board = Platform::Pasteboard::WithName(m_name, true);
    if (board) {
        board->SetPersistent(true);
    }
    return board;
}

std::optional<std::vector<std::uint8_t>> PeltaPasteboard::ReadItem(bool general) const {
    if (general) {
        return Platform::Pasteboard::General().GetData(m_name);
    }
    const auto board = Board();
    return board ? board->GetData(m_name) : std::nullopt;
}

bool PeltaPasteboard::WriteItem(const std::vector<std::uint8_t>& bytes, bool general) const {
    if (general) {
        return Platform::Pasteboard::General().SetData(bytes, m_name);
    }
    auto board = Board();
    return board && board->SetData(bytes, m_name);
}

void PeltaPasteboard::RemoveItem(bool general) const {
    if (general) {
        Platform::Pasteboard::General().RemoveType(m_name);
        return;
    }
    if (auto board = Board()) {
        board->RemoveType(m_name);
    }
}

void PeltaPasteboard::clear() {
    RemoveItem(false);
    RemoveItem(true);
}

namespace {

void PeltaStoreObject(const PeltaObjectPasteboard& board, const Platform::KeyedCodable* object,
                      const std::function<bool(const std::vector<std::uint8_t>&)>& write,
                      const std::function<void()>& remove) {
    (void)board;
    if (object == nullptr) {
        remove();
        return;
    }
    write(Platform::KeyedArchiver::ArchivedData(*object));
}

} // namespace

void PeltaObjectPasteboard::setObject(const Platform::KeyedCodable* object) {
    PeltaStoreObject(
        *this, object, [this](const std::vector<std::uint8_t>& bytes) { return WriteItem(bytes, false); },
        [this] { RemoveItem(false); });
}

void PeltaObjectPasteboard::setObjectByGeneralPastboard(const Platform::KeyedCodable* object) {
    PeltaStoreObject(
        *this, object, [this](const std::vector<std::uint8_t>& bytes) { return WriteItem(bytes, true); },
        [this] { RemoveItem(true); });
}

void PeltaObjectPasteboard::setValue(const Platform::PlistValue* value) {
    if (value == nullptr) {
        RemoveItem(false);
        return;
    }
    WriteItem(Platform::KeyedArchiver::ArchivedData(*value), false);
}

void PeltaObjectPasteboard::setValueByGeneralPastboard(const Platform::PlistValue* value) {
    if (value == nullptr) {
        RemoveItem(true);
        return;
    }
    WriteItem(Platform::KeyedArchiver::ArchivedData(*value), true);
}

std::unique_ptr<Platform::KeyedCodable> PeltaObjectPasteboard::object() const {
    const auto bytes = ReadItem(false);
    return bytes ? Platform::KeyedUnarchiver::UnarchiveObject(bytes->data(), bytes->size(), ArchiveClasses())
                 : nullptr;
}

std::unique_ptr<Platform::KeyedCodable> PeltaObjectPasteboard::objectFromGeneralPastboard() const {
    const auto bytes = ReadItem(true);
    return bytes ? Platform::KeyedUnarchiver::UnarchiveObject(bytes->data(), bytes->size(), ArchiveClasses())
                 : nullptr;
}

std::optional<Platform::PlistValue> PeltaObjectPasteboard::value() const {
    const auto bytes = ReadItem(false);
    return bytes ? Platform::KeyedUnarchiver::UnarchiveValue(bytes->data(), bytes->size()) : std::nullopt;
}

std::optional<Platform::PlistValue> PeltaObjectPasteboard::valueFromGeneralPastboard() const {
    const auto bytes = ReadItem(true);
    return bytes ? Platform::KeyedUnarchiver::UnarchiveValue(bytes->data(), bytes->size()) : std::nullopt;
}

namespace {

// The stored array; `broken` tells an item that was there but did not read back.
std::unique_ptr<PeltaDataArray> PeltaReadArray(const std::optional<std::vector<std::uint8_t>>& bytes,
                                               bool& broken) {
    broken = false;
    if (!bytes) {
        return nullptr;
    }
    auto decoded = Platform::KeyedUnarchiver::UnarchiveObject(bytes->data(), bytes->size(),
                                                              PeltaPasteboard::ArchiveClasses());
    if (auto* array = dynamic_cast<PeltaDataArray*>(decoded.get())) {
        decoded.release();
        return std::unique_ptr<PeltaDataArray>(array);
    }
    broken = true;
    return nullptr;
}

} // namespace

void PeltaArrayPasteboard::addObject(const Platform::KeyedCodable* object) {
    if (object == nullptr) {
        return;
    }
    bool broken = false;
    auto array = PeltaReadArray(ReadItem(false), broken);
    if (broken) {
        Platform::Log(Platform::LogLevel::Info, "PeltaApi", kBrokenItemLog,
                      "the stored list does not read back");
        clear();
    }
    if (!array) {
        array = std::make_unique<PeltaDataArray>();
    }
    array->addObject(object);
    WriteItem(Platform::KeyedArchiver::ArchivedData(*array), false);
}

bool PeltaArrayPasteboard::removeObjectAtIndex(std::int32_t index) {
    bool broken = false;
    auto array = PeltaReadArray(ReadItem(false), broken);
    if (broken) {
        Platform::Log(Platform::LogLevel::Info, "PeltaApi", kBrokenItemLog,
                      "the stored list does not read back");
        clear();
        return false;
    }
    if (!array || !array->removeObjectAtIndex(index)) {
        return false;
    }
    WriteItem(Platform::KeyedArchiver::ArchivedData(*array), false);
    return true;
}

void PeltaArrayPasteboard::replaceObjectAtIndex(std::int32_t index, const Platform::KeyedCodable* object) {
    if (object == nullptr) {
        return;
    }
    bool broken = false;
    auto array = PeltaReadArray(ReadItem(false), broken);
    if (!array || array->count() == 0 || !array->replaceObjectAtIndex(index, object)) {
        return;
    }
    WriteItem(Platform::KeyedArchiver::ArchivedData(*array), false);
}

std::optional<std::vector<std::shared_ptr<Platform::KeyedCodable>>>
PeltaArrayPasteboard::objectArray() const {
    bool broken = false;
    auto array = PeltaReadArray(ReadItem(false), broken);
    if (!array) {
        return std::nullopt;
    }
    return array->objectArray(ArchiveClasses());
}
