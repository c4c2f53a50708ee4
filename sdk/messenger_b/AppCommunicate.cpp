#include "sdk/messenger_b/AppCommunicate.h"

#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/BinaryPropertyList.h"

using Platform::Pasteboard;
using Platform::PlistValue;

namespace {

std::optional<Pasteboard> MoorloPersistentBoard(const char* name) {
    auto board = Pasteboard::WithName(name, true);
    if (board && !board->IsPersistent()) {
        board->SetPersistent(true);
    }
    return board;
}

// Moves the entry out of the whole content, which is dropped anyway.
std::optional<PlistValue> MoorloEntryOf(std::optional<PlistValue>&& all,
                                        const std::optional<std::string>& appId) {
    if (!appId || !all) {
        return std::nullopt;
    }
    PlistValue* entry = all->Find(*appId);
    // An entry of another kind is no message.
    if (entry == nullptr || !entry->IsDictionary()) {
        return std::nullopt;
    }
    return std::move(*entry);
}

bool MoorloWriteContent(Pasteboard& board, const PlistValue& all) {
    return board.SetData(Platform::BinaryPropertyList::Write(all), AppCommunicate::kContentType);
}

} // namespace

std::optional<Pasteboard> AppCommunicate::getDataPasteboard() {
    return MoorloPersistentBoard(kDataPasteboardName);
}

std::optional<Pasteboard> AppCommunicate::getFilePasteboard() {
    return MoorloPersistentBoard(kFilePasteboardName);
}

Pasteboard AppCommunicate::getDataPasteboardForiOS7Plus() {
    return Pasteboard::General();
}

std::optional<PlistValue> AppCommunicate::takeDictionary(Pasteboard& board) {
    const auto content = board.GetData(kContentType);
    if (!content) {
        return std::nullopt;
    }
    auto list = MoorloApiUtil::propertyListFromData(content->data(), content->size());
    if (!list) {
        return std::nullopt;
    }
    board.SetData(nullptr, 0, kContentType);
    if (!list->IsDictionary()) {
        return std::nullopt;
    }
    return list;
}

std::optional<PlistValue> AppCommunicate::propertyListForAllApp() {
    auto board = getDataPasteboard();
    if (!board) {
        return std::nullopt;
    }
    return takeDictionary(*board);
}

std::optional<PlistValue> AppCommunicate::propertyListForAllAppForiOS7Plus() {
    Pasteboard board = getDataPasteboardForiOS7Plus();
    return takeDictionary(board);
}

std::optional<PlistValue> AppCommunicate::propertyListForAppID(const std::optional<std::string>& appId) {
    if (!appId) {
        return std::nullopt;
    }
    return MoorloEntryOf(propertyListForAllApp(), appId);
}

std::optional<PlistValue>
AppCommunicate::propertyListForAppIDForiOS7Plus(const std::optional<std::string>& appId) {
    if (!appId) {
        return std::nullopt;
    }
    return MoorloEntryOf(propertyListForAllAppForiOS7Plus(), appId);
}

bool AppCommunicate::setPropertyList(const std::optional<PlistValue>& entry,
                                     const std::optional<std::string>& appId) {
    if (!entry || !appId) {
        return false;
    }
    auto board = getDataPasteboard();
    if (!board) {
        return false;
    }
    PlistValue all = PlistValue::MakeDictionary();
    if (const auto previous = takeDictionary(*board)) {
        all = *previous;
    }
    all.Set(*appId, *entry);
    return MoorloWriteContent(*board, all);
}

bool AppCommunicate::setPropertyListForiOS7Plus(const std::optional<PlistValue>& entry,
                                                const std::optional<std::string>& appId) {
    if (!entry || !appId) {
        return false;
    }
    PlistValue all = PlistValue::MakeDictionary();
    all.Set(*appId, *entry);
    Pasteboard board = getDataPasteboardForiOS7Plus();
    return MoorloWriteContent(board, all);
}

bool AppCommunicate::setFileData(const MWBytes& data, const std::optional<std::string>& appId) {
    if (!appId) {
        return false;
    }
    auto board = getFilePasteboard();
    if (!board) {
        return false;
    }
    const std::vector<std::uint8_t> empty;
    return board->SetData(data ? *data : empty, kContentType);
}

MWBytes AppCommunicate::fileDataForAppID(const std::optional<std::string>&) {
    auto board = getFilePasteboard();
    if (!board) {
        return std::nullopt;
    }
    auto data = board->GetData(kContentType);
    board->SetData(nullptr, 0, kContentType);
    return data;
}

bool AppCommunicate::setAppCommunicateData(const AppCommunicateData* data,
                                           const std::optional<std::string>& appId) {
    if (data == nullptr || !appId) {
        return false;
    }
    if (MoorloApiUtil::isiOS7plus()) {
        return setAppCommunicateDataForiOS7Plus(data, appId);
    }
    const PlistValue* dictionary = data->propertList();
    if (dictionary == nullptr || !setPropertyList(*dictionary, appId)) {
        return false;
    }
    return setFileData(data->fileData(), appId);
}

bool AppCommunicate::setAppCommunicateDataForiOS7Plus(const AppCommunicateData* data,
                                                      const std::optional<std::string>& appId) {
    if (data == nullptr || !appId || data->propertList() == nullptr) {
        return false;
    }
    return setPropertyListForiOS7Plus(*data->propertList(), appId);
}

std::shared_ptr<AppCommunicateData>
AppCommunicate::appCommunicateDataForAppID(const std::optional<std::string>& appId) {
    if (!appId) {
        return nullptr;
    }
    if (MoorloApiUtil::isiOS7plus()) {
        return appCommunicateDataForAppIDForiOS7Plus(appId);
    }
    auto entry = propertyListForAppID(appId);
    if (!entry) {
        return nullptr;
    }
    auto data = AppCommunicateData::initWithPropertList(std::move(*entry));
    MWBytes bytes = fileDataForAppID(appId);
    if (bytes && bytes->empty()) {
        bytes.reset();
    }
    data->setFileData(std::move(bytes));
    return data;
}

std::shared_ptr<AppCommunicateData>
AppCommunicate::appCommunicateDataForAppIDForiOS7Plus(const std::optional<std::string>& appId) {
    auto entry = propertyListForAppIDForiOS7Plus(appId);
    if (!entry) {
        return nullptr;
    }
    MWBytes fileData;
    if (const PlistValue* bytes = entry->Find("fileData"); bytes != nullptr && bytes->IsData()) {
        const std::string& raw = bytes->GetData();
        fileData = std::vector<std::uint8_t>(raw.begin(), raw.end());
    }
    auto data = AppCommunicateData::initWithPropertList(std::move(*entry));
    data->setFileData(std::move(fileData));
    return data;
}
