/*
 * Checks how content objects survive storage: through keyed archives, through the dictionary form
 * of common content, and through the Base64 helpers that work on plain strings. Archives are read
 * in two ways, by the project's own unarchiver and by Python's plistlib, so that the stored type
 * name is confirmed by a reader that shares no code with the writer. Several tests set a field on
 * purpose and then expect it to be missing, because some values are not meant to be carried over.
 * The Python part needs python3 on the path.
 */
#include "platform/foundation/KeyedArchive.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiBase64.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObjectCoderImpl.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Sends an object through an archive inside a message and returns what comes back, or null when
// the archive does not yield a message. The type 5 is carried along and compared, so a message
// rebuilt with a default type is noticed. Callers must check for null before they look into the
// result.
std::shared_ptr<PeltaApiObject> RoundTrip(const std::shared_ptr<PeltaApiObject>& object) {
    const PeltaApiMessage message(object, 5);
    const auto bytes = Platform::KeyedArchiver::ArchivedData(message);
    Platform::KeyedClassMap classes;
    // The class map tells the unarchiver which C++ object to build for an archived class name, so
    // the message class is registered before decoding.
    classes.Add(PeltaApiMessage::kArchiveClassName, [] { return std::make_unique<PeltaApiMessage>(); });
    auto decoded = Platform::KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(), classes);
    auto* read = dynamic_cast<PeltaApiMessage*>(decoded.get());
    EXPECT_NE(read, nullptr);
    EXPECT_EQ(read != nullptr ? read->type : 0u, 5u);
    // The message dies with the decoded pointer when this returns; the shared pointer handed out
    // keeps the content object alive.
    return read != nullptr ? read->object : nullptr;
}

// The "objectType" of each content object's archive as Python's plistlib reads it (one run for all).
std::vector<std::string> ObjectTypesByPlistlib(const std::vector<std::shared_ptr<PeltaApiObject>>& objects) {
    const TestSupport::TempDir dir;
    std::string paths;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The wrapper is archived directly, without a message, so the archive's root is the
        // dictionary that holds objectType.
        const auto bytes = Platform::KeyedArchiver::ArchivedData(PeltaApiObjectCoderImpl(objects[i]));
        paths += " " + dir.Write("object" + std::to_string(i), std::string(bytes.begin(), bytes.end()));
    }
    // In a keyed archive, values refer to each other by index into the $objects list; .data is
    // that index, so the script goes from root to the wrapper and from there to its type string.
    // The backslash before each dollar sign is for the shell, which would otherwise replace
    // $objects and $top inside the double quotes.
    const std::string command =
        "python3 -c \"import plistlib,sys\nfor p in sys.argv[1:]:\n d=plistlib.load(open(p,'rb')); "
        "o=d['\\$objects']; r=o[d['\\$top']['root'].data]; print(o[r['objectType'].data])\"" +
        paths;
    std::vector<std::string> types;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list is enough to report the failure, since the caller compares the count with the
    // number of objects.
    if (pipe == nullptr) {
        return types;
    }
    char line[256] = {};
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text = line;
        // fgets leaves the line ending in the buffer, and the names are compared exactly.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        types.push_back(text);
    }
    pclose(pipe);
    return types;
}

// Writes an object archive by hand, as another SDK version would.
class HandWrittenObject : public Platform::KeyedCodable {
public:
    HandWrittenObject(std::string type, int version) : m_type(std::move(type)), m_version(version) {}
    // Borrows the wrapper's class name, so the unarchiver builds a PeltaApiObjectCoderImpl from
    // this data and not a HandWrittenObject.
    std::string GetArchiveClassName() const override { return PeltaApiObjectCoderImpl::kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override {
        coder.EncodeString("objectType", m_type);
        coder.EncodeInt32("ApiVersion", m_version);
        // Title and text really are in the archive, so finding them unset after reading means that
        // they were passed over, not that they were never written.
        coder.EncodeString("title", std::string("kept?"));
        coder.EncodeString("text", std::string("kept?"));
    }
    // This class only writes; its archives are read back as the wrapper.
    bool InitWithCoder(Platform::KeyedUnarchiver&) override { return false; }

private:
    std::string m_type;
    int m_version;
};

TEST(PeltaApiObjectTest, ANewsObjectComesBackWithoutItsPreviewLink) {
    // The preview holds a zero byte, so its length of 6 is given explicitly; built from the bare
    // literal, the string would end after four bytes and the test would miss data cut at a zero.
    auto news =
        PeltaApiNewsObject::objectWithURL(std::string("https://news.example/a"), std::string("Title"),
                                          std::string("Desc"), PeltaBytes(std::string("\x89PNG\0x", 6)));
    EXPECT_EQ(news->targetContentType, 3);
    // The preview link and the cflag get values here so that their absence after the round trip
    // proves they are not archived.
    news->previewImageURL = "https://img.example/p.png";
    news->setCflag(9);
    const auto read = RoundTrip(news);
    ASSERT_TRUE(read && read->isMemberOfClass<PeltaApiNewsObject>());
    const auto& back = static_cast<const PeltaApiNewsObject&>(*read);
    EXPECT_EQ(back.title, std::optional<std::string>("Title"));
    EXPECT_EQ(back.description, std::optional<std::string>("Desc"));
    EXPECT_EQ(back.url, std::optional<std::string>("https://news.example/a"));
    EXPECT_EQ(back.previewImageData, PeltaBytes(std::string("\x89PNG\0x", 6)));
    EXPECT_EQ(back.targetContentType, 3);
    EXPECT_FALSE(back.previewImageURL.has_value());
    EXPECT_EQ(back.cflag, 0u);
}

TEST(PeltaApiObjectTest, EachKindArchivesUnderItsOwnNameAndOthersAsThePlainObject) {
    // The pay object has no archive name of its own. It goes out as PeltaApiObject and later
    // serves to show what is left of such an object.
    auto pay = PeltaApiPayObject::objectWithOrderNo(std::string("order-1"));
    pay->title = "Pay";
    pay->description = "Order";
    const struct {
        std::shared_ptr<PeltaApiObject> object;
        const char* objectType;
    } cases[] = {
        {PeltaApiImageObject::objectWithData(std::string("img"), std::nullopt, std::nullopt, std::nullopt),
         "PeltaApiImageObject"},
        {PeltaApiExtendObject::objectWithData(std::string("file"), std::nullopt, std::nullopt, std::nullopt),
         "PeltaApiExtendObject"},
        {PeltaApiAudioObject::objectWithURL(std::string("u"), std::string("t"), std::nullopt, PeltaBytes()),
         "PeltaApiAudioObject"},
        {PeltaApiURLObject::objectWithURL(std::string("u")), "PeltaApiURLObject"},
        {std::make_shared<PeltaApiResultObject>(), "PeltaApiResultObject"},
        {pay, "PeltaApiObject"},
        {PeltaApiKWAObject::objectWithUin(std::string("1")), "PeltaApiObject"},
    };
    std::vector<std::shared_ptr<PeltaApiObject>> objects;
    for (const auto& c : cases) {
        objects.push_back(c.object);
    }
    const auto types = ObjectTypesByPlistlib(objects);
    // Must stop the test on a mismatch, because the loop below indexes cases by the position in
    // types.
    ASSERT_EQ(types.size(), objects.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(types[i], cases[i].objectType);
    }
    // Read back, the pay object has become a plain object: title and description are kept, its own
    // class is not.
    const auto read = RoundTrip(pay);
    ASSERT_TRUE(read && read->isMemberOfClass<PeltaApiObject>());
    EXPECT_EQ(read->title, std::optional<std::string>("Pay"));
    EXPECT_EQ(read->description, std::optional<std::string>("Order"));
}

// Three archives that cannot be read in full. A known type with version 0 gives an object of the
// right class with its fields unset; an unknown or empty type name gives a wrapper without an
// object. In each case the wrapper itself must still decode.
TEST(PeltaApiObjectTest, OldAndUnknownArchivesReadBackEmpty) {
    const struct {
        const char* type;
        int version;
        bool object;
    } cases[] = {{"PeltaApiTextObject", 0, true}, {"PeltaApiTextObjectV9", 1, false}, {"", 1, false}};
    for (const auto& c : cases) {
        const auto bytes = Platform::KeyedArchiver::ArchivedData(HandWrittenObject(c.type, c.version));
        auto decoded = Platform::KeyedUnarchiver::UnarchiveObject(bytes.data(), bytes.size(),
                                                                  PeltaApiObjectCoderImpl::ArchiveClasses());
        auto* wrapper = dynamic_cast<PeltaApiObjectCoderImpl*>(decoded.get());
        ASSERT_NE(wrapper, nullptr) << c.type;
        // Tells an empty object from no object at all: version 0 gives the first, an unusable type
        // name the second.
        ASSERT_EQ(wrapper->obj != nullptr, c.object) << c.type;
        if (c.object) {
            ASSERT_TRUE(wrapper->obj->isMemberOfClass<PeltaApiTextObject>());
            EXPECT_FALSE(wrapper->obj->title.has_value());
            EXPECT_FALSE(static_cast<PeltaApiTextObject&>(*wrapper->obj).text.has_value());
        }
    }
}

TEST(PeltaApiObjectTest, CommonContentDictionaryForm) {
    auto object = PeltaApiCommonContentObject::objectWithLayoutType(
        2, std::vector<std::string>{"hello"}, std::nullopt, PeltaBytes(std::string("prev")));
    const auto dictionary = object->toDictionary();
    // A list that was not given leaves no key behind, rather than an empty list.
    EXPECT_FALSE(dictionary.Contains("pictureArray"));
    // The key is spelled with a small i in "image", unlike the field previewImageData; a reader or
    // writer that used the field's spelling would miss it.
    ASSERT_TRUE(dictionary.Contains("previewimageData"));
    const auto back = PeltaApiCommonContentObject::objectWithDictionary(dictionary);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layoutType, 2u);
    EXPECT_EQ(back->textArray, object->textArray);
    EXPECT_EQ(back->previewImageData, PeltaBytes(std::string("prev")));

    // A layout past 32 bits stops at an end rather than wrapping onto a real layout.
    const std::pair<std::int64_t, std::uint32_t> layouts[] = {{4294967298LL, 4294967295u}, {-1, 0u}};
    // 4294967298 is 2 to the 32nd plus 2, so plain truncation would turn it into layout 2; it has
    // to become 4294967295 instead, and -1 becomes 0.
    for (const auto& [given, kept] : layouts) {
        // Each round changes a copy in which the text and preview stay good, so nothing but the
        // layout can affect the result.
        auto wide = dictionary;
        wide.Set("layoutType", Platform::PlistValue(given));
        const auto read = PeltaApiCommonContentObject::objectWithDictionary(wide);
        ASSERT_TRUE(read) << given;
        EXPECT_EQ(read->layoutType, kept) << given;
    }

    // A layout alone is not enough: without a text or picture list no object is made.
    auto neither = Platform::PlistValue::MakeDictionary();
    neither.Set("layoutType", Platform::PlistValue(1));
    EXPECT_FALSE(PeltaApiCommonContentObject::objectWithDictionary(neither));
    auto wrongKind = Platform::PlistValue::MakeDictionary();
    // A string under the list's key does not count as a list, and the result is again null.
    wrongKind.Set("textArray", Platform::PlistValue("not a list"));
    EXPECT_FALSE(PeltaApiCommonContentObject::objectWithDictionary(wrongKind));
}

TEST(PeltaApiObjectTest, OwnedCopiesOutliveTheCallersBuffers) {
    PeltaApiObject* kept = nullptr;
    std::shared_ptr<PeltaApiObject> holder;
    {
        std::string preview(4096, 'p');
        holder = PeltaApiNewsObject::objectWithURL(std::string("u"), std::string("t"), std::nullopt,
                                                   PeltaBytes(preview));
        kept = holder.get();
        // Overwrites the buffer after the object was made and then lets it go out of scope. An
        // object that only pointed at the caller's bytes would show x or freed memory below.
        preview.assign(4096, 'x');
    }
    EXPECT_EQ(static_cast<PeltaApiNewsObject*>(kept)->previewImageData, PeltaBytes(std::string(4096, 'p')));
}

// The inputs run from one to six bytes, so each remainder modulo three occurs twice. For "f", the
// bits 01100110 split into 011001, which is 25 or Z, and 10 filled up to 100000, which is 32 or g;
// two padding signs complete the group.
TEST(PeltaApiBase64Test, RfcVectorsBothWays) {
    const struct {
        const char* plain;
        const char* coded;
    } cases[] = {{"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PeltaOpenApiUtility::base64EncodedStringWithUTF8String(std::string(c.plain)),
                  std::optional<std::string>(c.coded));
        EXPECT_EQ(PeltaOpenApiUtility::UTF8StringWithBase64String(std::string(c.coded)),
                  std::optional<std::string>(c.plain));
    }
    // Encoding nothing succeeds with an empty string, which is different from having no value.
    EXPECT_EQ(PeltaOpenApiUtility::base64EncodedStringWithData(std::string()),
              std::optional<std::string>(""));
    // Starts at 99 so that the encoder must really store the zero.
    std::size_t length = 99;
    char* empty = PeltaApiBase64Encode("", 0, &length);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(length, 0u);
    // The encoder's buffer belongs to the caller and is released with free, even when its length
    // is 0.
    std::free(empty);
}

// Stray characters are skipped before groups are counted, so a line break or a space inside the
// code does no harm. What remains must be whole groups of four: "Zm9vY" is refused entirely
// although "Zm9v" alone would decode. Input with nothing usable, such as "" or "!!!!", gives no
// value, so an empty string that was encoded does not decode back.
TEST(PeltaApiBase64Test, DecodingPassesOverStrayCharactersAndRefusesPartialGroups) {
    const struct {
        const char* coded;
        std::optional<std::string> plain;
    } cases[] = {
        {"Zg==", std::string("f")},    {"Zm9v\nYmFy", std::string("foobar")},
        {"Zm9", std::nullopt},         {"", std::nullopt},
        {"!!!!", std::nullopt},        {"Zm9vY", std::nullopt},
        {"Zm 9v", std::string("foo")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeltaOpenApiUtility::dataWithBase64EncodedString(std::string(c.coded)), c.plain) << c.coded;
    }
}

} // namespace
