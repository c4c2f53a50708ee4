#include "sdk/messenger_a/PeltaApi/PeltaApi.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "tests/sdk/messenger_a/PeltaApiTestSupport.h"

namespace {

using PeltaApiTesting::PeltaApiTest;

class PeltaApiConverterTest : public PeltaApiTest {
protected:
    static std::optional<std::string> Url(std::shared_ptr<PeltaApiObject> object, std::uint64_t type = 5) {
        const auto message = PeltaApiMessage::messageWithObject(std::move(object), type);
        return PeltaApiMessageAndUrlConverter::urlWithMessage(message.get());
    }
    static std::string B64(const std::string& text) {
        return PeltaOpenApiUtility::base64EncodedStringWithUTF8String(text).value_or("");
    }
};

TEST_F(PeltaApiConverterTest, OutgoingLimitsAndItems) {
    PeltaApiDatastore::instance().scheme = PeltaApiTesting::kPluginScheme;
    auto link7 = PeltaApiURLObject::objectWithURL(std::string("https://x.example/p"), std::string("T"),
                                                  std::nullopt, PeltaBytes(), 7);
    auto common = PeltaApiCommonContentObject::objectWithLayoutType(
        1, std::vector<std::string>{"a", "b"}, std::nullopt, PeltaBytes(std::string("prev")));
    auto pay = PeltaApiPayObject::objectWithOrderNo(std::string("No1"));
    auto kwa = PeltaApiKWAObject::objectWithUin(std::string("12345"));
    // Lengths count UTF-16 units: three bytes per "中" count one, four bytes per "😀" count two.
    auto wide = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text += "中";
        }
        return text;
    };
    const std::string longUrl = "https://u.example/" + std::string(512 - 18, 'p');
    auto link = [](std::string url, std::string title, std::string description, std::size_t preview) {
        return PeltaApiURLObject::objectWithURL(url, title, description,
                                                PeltaBytes(std::string(preview, 'v')), 0);
    };
    auto commonWith = [](std::optional<std::vector<std::string>> texts,
                         std::optional<std::vector<std::string>> pictures, std::string title,
                         std::size_t preview) {
        auto object = PeltaApiCommonContentObject::objectWithLayoutType(
            1, texts, pictures, PeltaBytes(std::string(preview, 'v')));
        object->title = title;
        return object;
    };
    const std::size_t kPreview = 1048576;
    const std::size_t kData = 5242880;
    const struct {
        const char* name;
        std::shared_ptr<PeltaApiObject> object;
        std::uint64_t type;
        const char* log;                          // nullptr: no line
        std::map<std::string, std::string> items; // checked when the URL is made
        std::vector<std::string> absent;
        const char* prefix;
    } cases[] = {
        {"text at the limit",
         PeltaApiTextObject::objectWithText(std::string(1536, 'a')),
         5,
         nullptr,
         {{"file_type", "text"}, {"callback_type", "scheme"}, {"callback_name", "Pelta000187AC"}},
         {"messagetype"},
         "mpeltaapi://share/to_fri?"},
        {"text over the limit",
         PeltaApiTextObject::objectWithText(std::string(1537, 'a')),
         5,
         "param error: text is too long",
         {},
         {},
         nullptr},
        {"unknown link kind",
         link7,
         5,
         nullptr,
         {{"file_type", "unknown"}, {"objectlocation", "pasteboard"}},
         {},
         "mpeltaapi://share/to_fri?"},
        {"common content with two texts", common, 5, nullptr, {}, {}, nullptr},
        {"link with every length at its limit",
         link(longUrl, wide(128), wide(512), kPreview),
         5,
         nullptr,
         {{"objectlocation", "pasteboard"}},
         {},
         "mpeltaapi://share/to_fri?"},
        {"link title one unit over",
         link("https://u", wide(127) + "😀", "d", 1),
         5,
         "param error: title is too long",
         {},
         {},
         nullptr},
        {"link description over",
         link("https://u", "t", wide(513), 1),
         5,
         "param error: description is too long",
         {},
         {},
         nullptr},
        {"link url over",
         link(longUrl + "p", "t", "d", 1),
         5,
         "param error: url is too long",
         {},
         {},
         nullptr},
        {"link preview over",
         link("https://u", "t", "d", kPreview + 1),
         5,
         "param error: preview image data is too big",
         {},
         {},
         nullptr},
        {"image with data and preview at their limits",
         PeltaApiImageObject::objectWithData(std::string(kData, 'd'), std::string(kPreview, 'v'), wide(128),
                                             wide(512)),
         5,
         nullptr,
         {{"file_type", "img"}},
         {},
         "mpeltaapi://share/to_fri?"},
        {"image preview over",
         PeltaApiImageObject::objectWithData(std::string("d"), std::string(kPreview + 1, 'v'), std::nullopt,
                                             std::nullopt),
         5,
         "param error: preview image data is too big",
         {},
         {},
         nullptr},
        {"common content with every length at its limit",
         commonWith(std::vector<std::string>{wide(1536)}, std::vector<std::string>{std::string(kData, 'd')},
                    wide(128), kPreview),
         5,
         nullptr,
         {{"file_type", "common"}},
         {},
         "mpeltaapi://share/to_fri?"},
        {"common content text one unit over",
         commonWith(std::vector<std::string>{wide(1535) + "😀"}, std::nullopt, "t", 1),
         5,
         nullptr,
         {},
         {},
         nullptr},
        {"common content picture over",
         commonWith(std::nullopt, std::vector<std::string>{std::string(kData + 1, 'd')}, "t", 1),
         5,
         nullptr,
         {},
         {},
         nullptr},
        {"common content preview over",
         commonWith(std::vector<std::string>{"a"}, std::nullopt, "t", kPreview + 1),
         5,
         "param error: preview image data is too big",
         {},
         {},
         nullptr},
        {"pay answer",
         pay,
         4,
         nullptr,
         {{"messagetype", "responsefromapp"}, {"order_no", "No1"}},
         {},
         "mpeltaapiwallet://wallet/pay?"},
        {"kwa answer",
         kwa,
         4,
         nullptr,
         {{"chat_type", "kwa"}, {"uin", "12345"}},
         {"messagetype", "cflag"},
         "mpeltakwa://im/chat?"},
    };
    for (const auto& c : cases) {
        m_log.clear();
        const auto url = Url(c.object, c.type);
        EXPECT_EQ(url.has_value(), c.prefix != nullptr) << c.name;
        if (c.log != nullptr) {
            EXPECT_TRUE(Logged(c.log)) << c.name;
        } else {
            EXPECT_TRUE(m_log.empty()) << c.name << ": " << (m_log.empty() ? "" : m_log[0]);
        }
        if (!url || c.prefix == nullptr) {
            continue;
        }
        EXPECT_EQ(url->rfind(c.prefix, 0), 0u) << *url;
        const auto items = Items(*url);
        for (const auto& [name, value] : c.items) {
            EXPECT_EQ(items.count(name) ? items.at(name) : "(absent)", value) << c.name << " " << name;
        }
        for (const auto& name : c.absent) {
            EXPECT_EQ(items.count(name), 0u) << c.name << " " << name;
        }
    }
}

// The send checks a link's lengths itself before the URL is made; each limit there, by its own.
TEST_F(PeltaApiConverterTest, TheLinkCheckHasTheConvertersLimits) {
    std::string wide128;
    for (int i = 0; i < 128; ++i) {
        wide128 += "中";
    }
    const std::string wide512 = wide128 + wide128 + wide128 + wide128;
    const std::string longUrl = "https://u.example/" + std::string(512 - 18, 'p');
    const std::size_t kPreview = 1048576;
    const struct {
        const char* name;
        std::string url;
        std::string title;
        std::string description;
        std::size_t preview;
        const char* log; // nullptr: accepted
    } cases[] = {
        {"every length at its limit", longUrl, wide128, wide512, kPreview, nullptr},
        {"title one unit over", "https://u", wide128.substr(3) + "😀", "d", 1,
         "param error: title is too long"},
        {"description over", "https://u", "t", wide512 + "中", 1, "param error: description is too long"},
        {"url over", longUrl + "p", "t", "d", 1, "param error: url is too long"},
        {"preview over", "https://u", "t", "d", kPreview + 1, "param error: preview image data is too big"},
    };
    for (const auto& c : cases) {
        m_log.clear();
        const auto message = PeltaApiMessage::messageWithObject(
            PeltaApiURLObject::objectWithURL(c.url, c.title, c.description,
                                             PeltaBytes(std::string(c.preview, 'v')), 0),
            5);
        EXPECT_EQ(PeltaApi::checkPeltaApiURLMessage(message.get()), c.log == nullptr) << c.name;
        if (c.log != nullptr) {
            EXPECT_TRUE(Logged(c.log)) << c.name;
        }
    }
}

TEST_F(PeltaApiConverterTest, WithoutASchemeOnlyTheShareKindsSayHowToCallBack) {
    Platform::AppInfo::GetInstance().SetValue("CFBundleDisplayName", "");
    const auto kwa = Items(*Url(PeltaApiKWAObject::objectWithUin(std::string("1"))));
    EXPECT_EQ(kwa.count("callback_type"), 0u);
    EXPECT_EQ(kwa.count("callback_name"), 0u);
    EXPECT_EQ(kwa.at("thirdAppDisplayName"), B64("返回"));
    const auto text = Items(*Url(PeltaApiTextObject::objectWithText(std::string("hi"))));
    EXPECT_EQ(text.at("callback_type"), "scheme");
    EXPECT_EQ(text.count("callback_name"), 0u);
    EXPECT_EQ(text.at("file_data"), B64("hi"));
}

TEST_F(PeltaApiConverterTest, LargeDataGoesOnTheBoardAndStaysThere) {
    auto image = PeltaApiImageObject::objectWithData(std::string("IMG"), std::string("PRE"), std::string("t"),
                                                     std::nullopt);
    ASSERT_TRUE(Url(image));
    auto largeData = PeltaApiDatastore::instance().getApiLargeData();
    ASSERT_TRUE(largeData);
    EXPECT_EQ(largeData->Find("file_data")->GetData(), "IMG");
    EXPECT_EQ(largeData->Find("previewimagedata")->GetData(), "PRE");
    ASSERT_TRUE(Url(PeltaApiTextObject::objectWithText(std::string("x"))));
    EXPECT_TRUE(PeltaApiDatastore::instance().getApiLargeData()->Contains("file_data")) << "text writes none";
    // A link without preview data leaves an empty dictionary.
    ASSERT_TRUE(Url(PeltaApiURLObject::objectWithURL(std::string("https://u"), std::string("t"), std::nullopt,
                                                     PeltaBytes(), 0)));
    EXPECT_EQ(PeltaApiDatastore::instance().getApiLargeData()->Size(), 0u);
    EXPECT_EQ(Url(PeltaApiExtendObject::objectWithData(std::string(5242881, 'd'), std::nullopt, std::nullopt,
                                                       std::nullopt)),
              std::nullopt);
    EXPECT_TRUE(Logged("param error: data is too big"));
}

TEST_F(PeltaApiConverterTest, IncomingUrlsOnTheAppsScheme) {
    PeltaApiDatastore::instance().scheme = PeltaApiTesting::kPluginScheme;
    auto largeData = Platform::PlistValue::MakeDictionary();
    largeData.Set("file_data", Platform::PlistValue::MakeData("PIXELS"));
    largeData.Set("previewimagedata", Platform::PlistValue::MakeData("PREVIEW"));
    PeltaApiDatastore::instance().setApiLargeData(largeData);
    const std::string base = "pelta000187ac://";
    const struct {
        std::string url;
        int type; // 0: no message
        bool image;
    } cases[] = {
        {base + "request_from_pelta/pick", 0, false},
        {base + "request_from_pelta/pick?a=1", 3, false},
        {base + "request_from_pelta/view?file_type=img&title=" + B64("T"), 1, true},
        {base + "request_from_pelta/view?file_type=image", 1, true},
        {base + "request_from_pelta/view?file_type=movie", 1, false},
        {base + "request_from_pelta/other?a=1", 0, false},
        {base + "elsewhere/view?file_type=img", 0, false},
        {"otherapp://request_from_pelta/pick?a=1", 0, false},
        {"otherapp://response_from_pelta?error=0", 0, false},
    };
    for (const auto& c : cases) {
        const auto message = PeltaApiMessageAndUrlConverter::messageWithUrl(c.url);
        ASSERT_EQ(message != nullptr, c.type != 0) << c.url;
        if (!message) {
            continue;
        }
        EXPECT_EQ(message->type, static_cast<std::uint64_t>(c.type)) << c.url;
        if (c.type == 1) {
            ASSERT_EQ(message->object != nullptr, c.image) << c.url;
        }
        if (c.image) {
            ASSERT_TRUE(message->object->isMemberOfClass<PeltaApiImageObject>());
            const auto& image = static_cast<const PeltaApiImageObject&>(*message->object);
            EXPECT_EQ(image.data, PeltaBytes(std::string("PIXELS")));
            EXPECT_EQ(image.previewImageData, PeltaBytes(std::string("PREVIEW")));
        }
    }
    const auto answer = PeltaApiMessageAndUrlConverter::messageWithUrl(
        base + "response_from_pelta?error=-3&error_description=" + B64("出错了") +
        "&error_extend_info=" + B64("x"));
    ASSERT_TRUE(answer && answer->object && answer->object->isMemberOfClass<PeltaApiResultObject>());
    EXPECT_EQ(answer->type, 6u);
    const auto& result = static_cast<const PeltaApiResultObject&>(*answer->object);
    EXPECT_EQ(result.error, std::optional<std::string>("-3"));
    EXPECT_EQ(result.errorDescription, std::optional<std::string>("出错了"));
    EXPECT_EQ(result.extendInfo, std::optional<std::string>("x"));
}

} // namespace
