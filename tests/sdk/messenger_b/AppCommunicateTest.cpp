#include "sdk/messenger_b/AppCommunicate.h"
#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/BinaryPropertyList.h"

#include "tests/sdk/messenger_b/MessengerBTestSupport.h"

namespace {

using MessengerBTest::BytesOf;
using MessengerBTest::Fixture;
using Platform::Pasteboard;
using Platform::PlistValue;

class AppCommunicateTest : public Fixture {
protected:
    static std::shared_ptr<AppCommunicateData> ShareWithData(const std::vector<std::uint8_t>& bytes) {
        SendMessageToMWReq req;
        auto message = MWMediaMessage::message();
        auto object = MWAppExtendObject::object();
        object->setExtInfo(std::string("ext"));
        if (!bytes.empty()) {
            object->setFileData(bytes);
        }
        message->setMediaObject(object);
        req.setMessage(message);
        auto data = std::make_shared<AppCommunicateData>();
        EXPECT_TRUE(data->ReqToData(&req));
        return data;
    }

    static std::optional<PlistValue> Content(const Pasteboard& board) {
        const auto bytes = board.GetData("content");
        if (!bytes) {
            return std::nullopt;
        }
        return Platform::BinaryPropertyList::Read(*bytes);
    }
};

TEST_F(AppCommunicateTest, BelowIos7MessagesShareTheNamedBoardsWithOtherHosts) {
    SetSystem("6.1.4", 2.0);
    PlistValue other = PlistValue::MakeDictionary();
    other.Set("command", "2020");
    ASSERT_TRUE(AppCommunicate::setPropertyList(other, std::string("otherapp")));
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(ShareWithData(bytes).get(), std::string("wx1")));

    auto dataBoard = Pasteboard::WithName("moorlo_data", false);
    auto fileBoard = Pasteboard::WithName("moorlo_file", false);
    ASSERT_TRUE(dataBoard && fileBoard);
    EXPECT_TRUE(dataBoard->IsPersistent());
    EXPECT_TRUE(fileBoard->IsPersistent());
    const auto all = Content(*dataBoard);
    ASSERT_TRUE(all.has_value());
    EXPECT_NE(all->Find("otherapp"), nullptr);
    ASSERT_NE(all->Find("wx1"), nullptr);
    EXPECT_EQ(all->Find("wx1")->Find("fileData"), nullptr);
    EXPECT_EQ(fileBoard->GetData("content"), bytes);
    EXPECT_FALSE(Pasteboard::General().GetData("content").has_value());

    const auto read = AppCommunicate::appCommunicateDataForAppID(std::string("wx1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->command(), 1010u);
    EXPECT_EQ(read->fileData(), bytes);
    // Read once: both boards are emptied.
    EXPECT_EQ(fileBoard->GetData("content"), std::vector<std::uint8_t>{});
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::string("wx1")), nullptr);

    // A message without object bytes leaves the file board empty.
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(ShareWithData({}).get(), std::string("wx1")));
    EXPECT_EQ(fileBoard->GetData("content"), std::vector<std::uint8_t>{});
}

TEST_F(AppCommunicateTest, FromIos7TheGeneralBoardHoldsOnlyTheNewEntry) {
    SetSystem("7.0", 2.0);
    PlistValue earlier = PlistValue::MakeDictionary();
    PlistValue entry = PlistValue::MakeDictionary();
    entry.Set("command", "2020");
    earlier.Set("otherapp", entry);
    Pasteboard::General().SetData(Platform::BinaryPropertyList::Write(earlier), "content");
    const std::vector<std::uint8_t> bytes{5, 6};
    ASSERT_TRUE(AppCommunicate::setAppCommunicateData(ShareWithData(bytes).get(), std::string("wx1")));
    const auto all = Content(Pasteboard::General());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->Size(), 1u);
    ASSERT_NE(all->Find("wx1"), nullptr);
    EXPECT_EQ(all->Find("wx1")->Find("fileData")->GetData(), std::string("\5\6"));
    EXPECT_FALSE(Pasteboard::WithName("moorlo_data", false).has_value());

    const auto read = AppCommunicate::appCommunicateDataForAppID(std::string("wx1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fileData(), bytes);
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::string("wx1")), nullptr);
}

TEST_F(AppCommunicateTest, ContentThatIsNoMessage) {
    SetSystem("7.0", 2.0);
    Pasteboard general = Pasteboard::General();
    // Undecodable content is no message and stays.
    general.SetData(BytesOf("not a list"), "content");
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::string("wx1")), nullptr);
    EXPECT_EQ(general.GetData("content"), BytesOf("not a list"));
    // A decoded list that is no dictionary is emptied.
    general.SetData(Platform::BinaryPropertyList::Write(PlistValue::Array{PlistValue("x")}), "content");
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::string("wx1")), nullptr);
    EXPECT_EQ(general.GetData("content"), std::vector<std::uint8_t>{});
    // An entry that is no dictionary is absent.
    PlistValue all = PlistValue::MakeDictionary();
    all.Set("wx1", "text");
    general.SetData(Platform::BinaryPropertyList::Write(all), "content");
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::string("wx1")), nullptr);
    // The XML form is read too.
    general.SetData(BytesOf("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>wx1</key><dict>"
                            "<key>command</key><string>2020</string></dict></dict></plist>"),
                    "content");
    const auto read = AppCommunicate::appCommunicateDataForAppID(std::string("wx1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->command(), 2020u);

    EXPECT_FALSE(AppCommunicate::setPropertyList(std::nullopt, std::string("wx1")));
    EXPECT_FALSE(AppCommunicate::setPropertyList(PlistValue::MakeDictionary(), std::nullopt));
    EXPECT_FALSE(AppCommunicate::setFileData(std::nullopt, std::nullopt));
    EXPECT_FALSE(AppCommunicate::setAppCommunicateData(nullptr, std::string("wx1")));
    EXPECT_EQ(AppCommunicate::appCommunicateDataForAppID(std::nullopt), nullptr);
}

} // namespace
