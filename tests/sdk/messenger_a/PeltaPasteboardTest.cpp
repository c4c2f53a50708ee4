/*
 * Checks how the message API stores its data on named pasteboards: the list of registered apps,
 * advertisement items, messages and large data. The datastore works on boards handed out by a
 * manager, and values are archived on writing and decoded on reading, so the tests write through
 * one layer and read back through another. Some put raw bytes under a board to see how it copes
 * with content it cannot decode. The datastore and the manager are shared instances, while the
 * pasteboards lie in the fixture's temporary folder.
 */
#include "platform/foundation/Pasteboard.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiAdItem.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObjectCoderImpl.h"
#include "sdk/messenger_a/PeltaApi/PeltaDataArray.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboard.h"
#include "sdk/messenger_a/PeltaApi/PeltaPasteboardMgr.h"
#include "sdk/messenger_a/PeltaApi/PeltaPluginMetadata.h"
#include "tests/sdk/messenger_a/PeltaApiTestSupport.h"

namespace {

using PeltaApiTesting::PeltaApiTest;

class PeltaPasteboardTest : public PeltaApiTest {
protected:
    // Fields not named here keep their defaults, among them an ApiVersion of 1.
    static PeltaPluginMetadata Metadata(const std::string& bundle, const std::string& scheme) {
        PeltaPluginMetadata metadata;
        metadata.bundleIdentifier = bundle;
        metadata.scheme = scheme;
        return metadata;
    }
    // The registration board's records, bundle identifier and scheme each.
    static std::vector<std::pair<std::string, std::string>> Records() {
        std::vector<std::pair<std::string, std::string>> out;
        auto* board =
            PeltaPasteboardMgr::instance().getArrayPasteboardByName(PeltaApiDatastore::kRegisterBoard);
        const auto objects = board->objectArray();
        // A board that cannot be read counts as empty. A record of another class shows as "?", so
        // it cannot pass for one whose fields are merely unset.
        for (const auto& object : objects.value_or(std::vector<std::shared_ptr<Platform::KeyedCodable>>())) {
            const auto* record = dynamic_cast<const PeltaPluginMetadata*>(object.get());
            out.emplace_back(record ? record->bundleIdentifier.value_or("") : "?",
                             record ? record->scheme.value_or("") : "?");
        }
        return out;
    }
    // The bytes are stored under a type with the board's own name, which is where the board looks
    // for its archive. A failed ASSERT leaves this helper only, not the test that called it.
    static void WriteRaw(const std::string& boardName, const std::vector<std::uint8_t>& bytes) {
        auto board = Platform::Pasteboard::WithName(boardName, true);
        ASSERT_TRUE(board);
        ASSERT_TRUE(board->SetData(bytes, boardName));
    }
};

TEST_F(PeltaPasteboardTest, RegistrationReplacesTheAppsRecordInPlace) {
    auto& store = PeltaApiDatastore::instance();
    const auto a1 = Metadata("com.a", "a1");
    const auto b = Metadata("com.b", "b");
    const auto a2 = Metadata("com.a", "a2");
    // Records are matched by bundle identifier. The second "com.a" takes over position 0 and stays
    // ahead of "com.b"; appending it would give three records, and removing then adding would swap
    // the order.
    EXPECT_EQ(store.registerWithMetadata(&a1), 0);
    EXPECT_EQ(store.registerWithMetadata(&b), 0);
    EXPECT_EQ(store.registerWithMetadata(&a2), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"com.a", "a2"}, {"com.b", "b"}};
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(store.registerWithMetadata(nullptr), -1);

    // The board is a persistent, named pasteboard that outlives this process's board list.
    PeltaPasteboardMgr::ResetInstance();
    EXPECT_EQ(Records(), expected);
    const auto board = Platform::Pasteboard::WithName(PeltaApiDatastore::kRegisterBoard, false);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->IsPersistent());
}

TEST_F(PeltaPasteboardTest, ANameHoldsOneKindOfBoard) {
    auto& mgr = PeltaPasteboardMgr::instance();
    // The first request settles the kind. Asking again for the same kind gives the same board,
    // asking for the other kind gives null, and so does an empty name.
    auto* array = mgr.getArrayPasteboardByName("board.one");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(mgr.getArrayPasteboardByName("board.one"), array);
    EXPECT_EQ(mgr.getObjectPasteboardByName("board.one"), nullptr);
    EXPECT_EQ(mgr.getObjectPasteboardByName(""), nullptr);
    EXPECT_NE(mgr.getObjectPasteboardByName("board.two"), nullptr);
}

TEST_F(PeltaPasteboardTest, ArrayIndexesOutsideTheListAnswerNo) {
    const auto a = Metadata("com.a", "a");
    const auto b = Metadata("com.b", "b");
    PeltaDataArray array({&a});
    const struct {
        std::int32_t index;
        bool replaced;
        bool removed;
    } cases[] = {{1, false, false}, {-1, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        // A fresh copy for every index, since the successful case empties its list. In a list of
        // one, index 1 is already one past the end.
        PeltaDataArray copy = array;
        EXPECT_EQ(copy.replaceObjectAtIndex(c.index, &b), c.replaced) << c.index;
        EXPECT_EQ(copy.count(), 1);
        EXPECT_EQ(copy.removeObjectAtIndex(c.index), c.removed) << c.index;
    }
    // A null object is refused even at a valid index.
    EXPECT_FALSE(array.replaceObjectAtIndex(0, nullptr));

    auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName("board.list");
    EXPECT_FALSE(board->removeObjectAtIndex(0)) << "no item";
    board->addObject(&a);
    // Index 1 is past the single record, so the call changes nothing: it neither appends `b` nor
    // touches `a`, as the size and scheme below show.
    board->replaceObjectAtIndex(1, &b);
    EXPECT_FALSE(board->removeObjectAtIndex(-1));
    ASSERT_EQ(board->objectArray()->size(), 1u);
    EXPECT_EQ(dynamic_cast<PeltaPluginMetadata&>(*board->objectArray()->front()).scheme,
              std::optional<std::string>("a"));
}

TEST_F(PeltaPasteboardTest, ABoardThatDoesNotReadBackIsClearedOnAdd) {
    // Garbage bytes, and a well-formed archive of a class the boards do not hold.
    const auto foreign = Platform::KeyedArchiver::ArchivedData(
        PeltaApiObjectCoderImpl(PeltaApiTextObject::objectWithText(std::string("t"))));
    const std::vector<std::vector<std::uint8_t>> items = {
        {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xff, 0x01}, foreign};
    const auto a = Metadata("com.a", "a");
    for (const auto& bytes : items) {
        // Cleared so that the second item cannot pass on the line logged for the first.
        m_log.clear();
        WriteRaw("board.broken", bytes);
        auto* board = PeltaPasteboardMgr::instance().getArrayPasteboardByName("board.broken");
        EXPECT_FALSE(board->objectArray());
        EXPECT_FALSE(board->removeObjectAtIndex(0));
        // The line speaks of adding, yet nothing has been added so far: reading or removing is
        // enough to log it.
        EXPECT_TRUE(Logged("PeltaArrayPasteboard addobject exception"));
        // Written again so that the add starts from broken content, whatever the calls above did
        // to the board.
        WriteRaw("board.broken", bytes);
        board->addObject(&a);
        ASSERT_TRUE(board->objectArray());
        // The unreadable content is dropped and the new record stands alone; the add itself does
        // not fail.
        EXPECT_EQ(board->objectArray()->size(), 1u);
    }
}

TEST_F(PeltaPasteboardTest, AdItemsAndMessagesTravelWhole) {
    auto& store = PeltaApiDatastore::instance();
    std::vector<std::shared_ptr<PeltaApiAdItem>> items;
    for (const char* title : {"one", "two", "three"}) {
        auto item = std::make_shared<PeltaApiAdItem>();
        item->title = title;
        item->imageData = std::string("img-") + title;
        items.push_back(item);
    }
    EXPECT_EQ(store.setAdItemArray(items), 0);
    // Setting replaces the stored list instead of extending it.
    EXPECT_EQ(store.setAdItemArray(items), 0) << "set twice, still three";
    const auto read = store.getAdItemArray();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[2]->title, std::optional<std::string>("three"));
    EXPECT_EQ((*read)[0]->imageData, std::optional<std::string>("img-one"));

    // The message is a temporary that is gone after this statement, so what is read below can only
    // come from the stored archive.
    store.setApiMessage(
        PeltaApiMessage::messageWithObject(PeltaApiTextObject::objectWithText(std::string("hi")), 4).get());
    const auto message = store.getApiMessage();
    ASSERT_TRUE(message && message->object);
    EXPECT_EQ(message->type, 4u);
    EXPECT_EQ(static_cast<PeltaApiTextObject&>(*message->object).text, std::optional<std::string>("hi"));
    store.clearApiMessage();
    EXPECT_FALSE(store.getApiMessage());
}

TEST_F(PeltaPasteboardTest, LargeDataGoesToTheGeneralPasteboardForANewMessenger) {
    auto& store = PeltaApiDatastore::instance();
    auto value = Platform::PlistValue::MakeDictionary();
    value.Set("file_data", Platform::PlistValue::MakeData("bytes"));
    // The order matters: the test installs the newer messenger in the second pass and never
    // removes it. The extra scheme "mpeltaopensdkapiV2" is what moves the data from the API's own
    // board to the general pasteboard.
    for (const bool general : {false, true}) {
        // Without this the first pass's data would still lie on the API's own board and spoil the
        // second pass.
        store.clearApiLargeData();
        if (general) {
            InstallPelta({"mpelta", "mpeltaapi", "mpeltaopensdkapiV2"});
        }
        EXPECT_EQ(store.setApiLargeData(value), 0);
        EXPECT_EQ(store.getApiLargeData().has_value(), !general);
        EXPECT_EQ(store.getApiLargeDataByGeneralPastboard().has_value(), general);
    }
    // Storing nothing leaves both places empty, including the general pasteboard filled by the
    // second pass.
    store.setApiLargeData(std::nullopt);
    EXPECT_FALSE(store.getApiLargeData());
    EXPECT_FALSE(store.getApiLargeDataByGeneralPastboard());
}

TEST_F(PeltaPasteboardTest, MetadataOfVersionZeroKeepsOnlyItsVersion) {
    auto metadata = Metadata("com.a", "a");
    metadata.iconFiles["icon.png"] = "12345";
    // Unset fields print as "(null)", and an icon file is listed with its length, 5 for "12345",
    // not with its bytes.
    EXPECT_EQ(metadata.description(),
              "ApiVersion: 1\nscheme: a\ndisplayName: (null)\nbundleIdentifier: com.a\nversion: (null)\n"
              "iconFiles:\n{\niconname: icon.png\niconsize: 5\n}");
    metadata.ApiVersion = 0;
    const auto bytes = Platform::KeyedArchiver::ArchivedData(metadata);
    // Decoding is given the list of classes the boards hold and returns a general pointer, hence
    // the checked cast below.
    auto decoded = Platform::KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(),
                                                              PeltaPasteboard::ArchiveClasses());
    auto* read = dynamic_cast<PeltaPluginMetadata*>(decoded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ApiVersion, 0);
    // The scheme and the icon were set before archiving, so their absence comes from the version
    // being 0.
    EXPECT_FALSE(read->scheme.has_value());
    EXPECT_TRUE(read->iconFiles.empty());
}

} // namespace
