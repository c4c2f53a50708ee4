/*
 * Exchanges plug-in records, ad items, messages and large data through named boards obtained from
 * PeltaPasteboardMgr. Lists use array boards; the single message and the large data use object
 * boards. Without a board the writers answer -1 and the readers answer null or none. The
 * registration values are plain members of the one instance, and no code here puts them on a
 * board.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"

#include "sdk/messenger_a/PeltaApi/PeltaApiAdItem.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboard.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboardMgr.h"
#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"

PeltaApiDatastore& PeltaApiDatastore::instance() {
    static PeltaApiDatastore store;
    return store;
}

void PeltaApiDatastore::ResetInstance() {
    // Assigning over the instance keeps references to it valid; the boards are not touched.
    instance() = PeltaApiDatastore();
}

std::int32_t PeltaApiDatastore::registerWithMetadata(const PeltaPluginMetadata* metadata) {
    if (metadata == nullptr) {
        return -1;
    }
    auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName(kRegisterBoard);
    if (board == nullptr) {
        return -1;
    }
    if (const auto records = board->objectArray()) {
        for (std::size_t i = 0; i < records->size(); ++i) {
            // Entries that are null or of another class cast to null and are passed over, so the
            // index still counts positions on the board.
            const auto* record = dynamic_cast<const PeltaPluginMetadata*>((*records)[i].get());
            if (record != nullptr && record->bundleIdentifier == metadata->bundleIdentifier) {
                board->replaceObjectAtIndex(static_cast<std::int32_t>(i), metadata);
                return 0;
            }
        }
    }
    // Reached when the board has no list yet or no record with this bundle identifier, so
    // registering again does not add a second record.
    board->addObject(metadata);
    return 0;
}

std::int32_t PeltaApiDatastore::setAdItemArray(const std::vector<std::shared_ptr<PeltaApiAdItem>>& items) {
    auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName(kAdItemsBoard);
    if (board == nullptr) {
        return -1;
    }
    // Clearing first makes the call replace the list instead of extending it; an empty vector just
    // leaves the board cleared.
    board->clear();
    for (const auto& item : items) {
        board->addObject(item.get());
    }
    return 0;
}

std::optional<std::vector<std::shared_ptr<PeltaApiAdItem>>> PeltaApiDatastore::getAdItemArray() {
    auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName(kAdItemsBoard);
    // A missing board and a board without a list give the same answer, none.
    const auto objects = board != nullptr ? board->objectArray() : std::nullopt;
    if (!objects) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<PeltaApiAdItem>> items;
    for (const auto& object : *objects) {
        // A failed cast is kept as null so that positions match the board; callers must test each
        // entry.
        items.push_back(std::dynamic_pointer_cast<PeltaApiAdItem>(object));
    }
    return items;
}

std::int32_t PeltaApiDatastore::setApiMessage(const PeltaApiMessage* message) {
    auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kMessageBoard);
    if (board == nullptr) {
        return -1;
    }
    if (message == nullptr) {
        board->clear();
    } else {
        board->setObject(message);
    }
    return 0;
}

std::shared_ptr<PeltaApiMessage> PeltaApiDatastore::getApiMessage() {
    auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kMessageBoard);
    if (board == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Platform::KeyedCodable> object = board->object();
    // An object of another class gives null, just as an absent one does.
    return std::dynamic_pointer_cast<PeltaApiMessage>(object);
}

void PeltaApiDatastore::clearApiMessage() {
    if (auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kMessageBoard)) {
        board->clear();
    }
}

std::int32_t PeltaApiDatastore::setApiLargeData(const std::optional<Platform::PlistValue>& largeData) {
    auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kLargeDataBoard);
    if (board == nullptr) {
        return -1;
    }
    if (!largeData) {
        board->clear();
    } else if (isPeltaSupportApiGeneralPastboard()) {
        board->setValueByGeneralPastboard(&*largeData);
    } else {
        board->setValue(&*largeData);
    }
    return 0;
}

std::optional<Platform::PlistValue> PeltaApiDatastore::getApiLargeData() {
    auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kLargeDataBoard);
    // There is no fallback here to valueFromGeneralPastboard(); the caller picks between this
    // reader and the next.
    return board != nullptr ? board->value() : std::nullopt;
}

std::optional<Platform::PlistValue> PeltaApiDatastore::getApiLargeDataByGeneralPastboard() {
    auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kLargeDataBoard);
    return board != nullptr ? board->valueFromGeneralPastboard() : std::nullopt;
}

void PeltaApiDatastore::clearApiLargeData() {
    if (auto* board = PeltaPasteboardMgr::instance().getObjectPasteboardByName(kLargeDataBoard)) {
        board->clear();
    }
}

bool PeltaApiDatastore::isPeltaSupportApiGeneralPastboard() const {
    return PeltaOpenApiUtility::canOpenURL(std::string(kGeneralPasteboardProbe));
}
