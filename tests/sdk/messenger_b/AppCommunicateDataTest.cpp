#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/ui/UIImage.h"

#include "tests/sdk/messenger_b/MessengerBTestSupport.h"

#include <cstdint>
#include <functional>

namespace {

using MessengerBTest::BytesOf;
using MessengerBTest::Fixture;
using MessengerBTest::PaddedPng;
using Platform::PlistValue;

class AppCommunicateDataTest : public Fixture {
protected:
    static std::string Text(const AppCommunicateData& data, const char* key) {
        const PlistValue* value = data.propertList()->Find(key);
        return value == nullptr ? "(absent)" : value->GetString();
    }
    static std::shared_ptr<MWMediaMessage> ExtendMessage(const std::string& extInfo) {
        auto message = MWMediaMessage::message();
        auto object = MWAppExtendObject::object();
        object->setExtInfo(extInfo);
        message->setMediaObject(object);
        return message;
    }
};

TEST_F(AppCommunicateDataTest, ValueClassesStartEmpty) {
    SendMessageToMWReq send;
    EXPECT_FALSE(send.bText());
    EXPECT_EQ(send.scene(), 0);
    EXPECT_FALSE(send.text().has_value());
    EXPECT_EQ(send.message(), nullptr);
    EXPECT_FALSE(send.openID().has_value());
    PayReq pay;
    EXPECT_EQ(pay.timeStamp(), 0u);
    EXPECT_FALSE(pay.sign().has_value());
    SendAuthResp auth;
    EXPECT_EQ(auth.errCode(), 0);
    EXPECT_FALSE(auth.code().has_value());
    auto message = MWMediaMessage::message();
    EXPECT_FALSE(message->thumbData().has_value());
    EXPECT_EQ(message->mediaObject(), nullptr);
    EXPECT_FALSE(MWFileObject::object()->fileData().has_value());
    EXPECT_EQ(MWMediaInternalMessage::message()->objectType(), 0u);
}

TEST_F(AppCommunicateDataTest, ThumbImageBecomesAJpegOfTheImageSize) {
    auto message = MWMediaMessage::message();
    message->setThumbData(std::vector<std::uint8_t>{1, 2});
    message->setThumbImage(nullptr);
    EXPECT_EQ(message->thumbData(), (std::vector<std::uint8_t>{1, 2}));
    const auto image = Platform::UIImage::FromData(BytesOf(PaddedPng(37, 21)));
    ASSERT_TRUE(image.has_value());
    message->setThumbImage(&*image);
    ASSERT_TRUE(message->thumbData().has_value());
    EXPECT_EQ((*message->thumbData())[0], 0xFF);
    const auto decoded = Platform::UIImage::FromData(*message->thumbData());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->GetWidth(), 37);
    EXPECT_EQ(decoded->GetHeight(), 21);
}

TEST_F(AppCommunicateDataTest, CommonFieldsAndRequestEncoding) {
    AppCommunicateData data;
    EXPECT_EQ(data.result(), 1);
    EXPECT_EQ(data.propertList(), nullptr);
    data.initCommonField(2000);
    EXPECT_EQ(Text(data, "command"), "2000");
    EXPECT_EQ(Text(data, "result"), "1");
    EXPECT_EQ(Text(data, "returnFromApp"), "0");
    EXPECT_EQ(Text(data, "sdkver"), "1.4.3");
    EXPECT_EQ(Text(data, "account"), "(absent)");
    data.setConversationAccount(std::string("acc"));
    data.setReturnFromApp(true);
    data.setResult(-2);
    data.initCommonField(1070);
    EXPECT_EQ(data.propertList()->Size(), 5u); // the first dictionary is gone
    EXPECT_EQ(Text(data, "account"), "acc");
    EXPECT_EQ(Text(data, "returnFromApp"), "1");
    EXPECT_EQ(Text(data, "result"), "-2");

    SendAuthReq auth;
    auth.setScope(std::string("snsapi_userinfo"));
    auth.setState(std::string("s1"));
    AppCommunicateData authData;
    ASSERT_TRUE(authData.ReqToData(&auth));
    EXPECT_EQ(Text(authData, "command"), "1030");
    EXPECT_EQ(Text(authData, "scope"), "snsapi_userinfo");
    EXPECT_EQ(Text(authData, "state"), "s1");

    SendMessageToMWReq text;
    text.setBText(true);
    text.setText(std::string("hello"));
    text.setScene(3);
    text.setOpenID(std::string("oid"));
    text.setMessage(ExtendMessage("ignored"));
    AppCommunicateData textData;
    ASSERT_TRUE(textData.ReqToData(&text));
    EXPECT_EQ(Text(textData, "command"), "1020");
    EXPECT_EQ(Text(textData, "title"), "hello");
    EXPECT_EQ(Text(textData, "scene"), "3");
    EXPECT_EQ(Text(textData, "openID"), "oid");
    EXPECT_EQ(Text(textData, "extInfo"), "(absent)");

    text.setBText(false);
    AppCommunicateData mediaData;
    ASSERT_TRUE(mediaData.ReqToData(&text));
    EXPECT_EQ(Text(mediaData, "command"), "1010");
    EXPECT_EQ(Text(mediaData, "extInfo"), "ignored");
    EXPECT_EQ(Text(mediaData, "objectType"), "7");
    EXPECT_EQ(Text(mediaData, "title"), "(absent)");

    GetMessageFromMWReq get;
    get.setLang(std::string("zh"));
    AppCommunicateData getData;
    ASSERT_TRUE(getData.ReqToData(&get));
    EXPECT_EQ(Text(getData, "command"), "2000");
    EXPECT_EQ(Text(getData, "language"), "zh");
    EXPECT_EQ(Text(getData, "openID"), "(absent)");

    ShowMessageFromMWReq show;
    show.setOpenID(std::string("o"));
    show.setCountry(std::string("CN"));
    show.setMessage(ExtendMessage("own message does not travel"));
    AppCommunicateData showData;
    ASSERT_TRUE(showData.ReqToData(&show));
    EXPECT_EQ(Text(showData, "command"), "1010");
    EXPECT_EQ(Text(showData, "objectType"), "(absent)");
    EXPECT_EQ(Text(showData, "extInfo"), "(absent)");
    EXPECT_EQ(Text(showData, "country"), "CN");
    auto internal = MWMediaInternalMessage::message();
    internal->setObjectType(7);
    internal->setExtInfo(std::string("inner"));
    AppCommunicateData showInternal;
    ASSERT_TRUE(showInternal.ReqToData(&show, internal.get()));
    EXPECT_EQ(Text(showInternal, "objectType"), "7");
    EXPECT_EQ(Text(showInternal, "extInfo"), "inner");

    LaunchFromMWReq launch;
    AppCommunicateData launchData;
    ASSERT_TRUE(launchData.ReqToData(&launch));
    EXPECT_EQ(Text(launchData, "command"), "2040");

    PayReq pay;
    AppCommunicateData payData;
    EXPECT_FALSE(payData.ReqToData(&pay));
    EXPECT_FALSE(payData.ReqToData(nullptr));
}

TEST_F(AppCommunicateDataTest, ResponseEncoding) {
    const auto commandOf = [](const BaseResp& resp) {
        AppCommunicateData data;
        if (!data.RespToData(&resp)) {
            return std::string("refused");
        }
        return data.propertList()->Find("command")->GetString();
    };
    SendAuthResp auth;
    auth.setState(std::string("st"));
    SendMessageToMWResp send;
    send.setLang(std::string("en"));
    GetMessageFromMWResp getText;
    getText.setBText(true);
    getText.setText(std::string("t"));
    GetMessageFromMWResp getMedia;
    getMedia.setMessage(ExtendMessage("e"));
    ShowMessageFromMWResp show;
    PayResp pay;
    EXPECT_EQ(commandOf(auth), "2030");
    EXPECT_EQ(commandOf(send), "2020");
    EXPECT_EQ(commandOf(getText), "1020");
    EXPECT_EQ(commandOf(getMedia), "1010");
    EXPECT_EQ(commandOf(show), "1070");
    EXPECT_EQ(commandOf(pay), "refused");

    AppCommunicateData sendData;
    ASSERT_TRUE(sendData.RespToData(&send));
    EXPECT_EQ(Text(sendData, "language"), "en");
}

// One row per limit: the request to build and whether the conversion passes.
TEST_F(AppCommunicateDataTest, LimitsOfRequestsAndObjects) {
    const std::string thumbOk = PaddedPng(8, 8, 32768);
    const std::string thumbOver = PaddedPng(8, 8, 32769);
    ASSERT_EQ(thumbOk.size(), 32768u);
    ASSERT_EQ(thumbOver.size(), 32769u);
    const auto textReq = [](std::optional<std::string> text) {
        auto req = std::make_shared<SendMessageToMWReq>();
        req->setBText(true);
        req->setText(std::move(text));
        return req;
    };
    using Edit = std::function<void(MWMediaMessage&, MWAppExtendObject&)>;
    const auto mediaReq = [](const Edit& edit) {
        auto req = std::make_shared<SendMessageToMWReq>();
        auto message = MWMediaMessage::message();
        auto object = MWAppExtendObject::object();
        object->setExtInfo(std::string("e"));
        edit(*message, *object);
        message->setMediaObject(object);
        req->setMessage(message);
        return req;
    };
    const auto objectReq = [](std::shared_ptr<MWObject> object) {
        auto req = std::make_shared<SendMessageToMWReq>();
        auto message = MWMediaMessage::message();
        message->setMediaObject(std::move(object));
        req->setMessage(message);
        return req;
    };
    const auto file = [](std::size_t extLength, std::size_t dataBytes) {
        auto object = MWFileObject::object();
        object->setFileExtension(std::string(extLength, 'x'));
        object->setFileData(std::vector<std::uint8_t>(dataBytes, 1));
        return object;
    };
    const auto page = [](std::optional<std::string> url) {
        auto object = MWWebpageObject::object();
        object->setWebpageUrl(std::move(url));
        return object;
    };
    const auto music = [](std::size_t lowBandDataUrl) {
        auto object = MWMusicObject::object();
        object->setMusicUrl(std::string("u"));
        object->setMusicLowBandDataUrl(std::string(lowBandDataUrl, 'u'));
        return object;
    };
    const auto auth = [](std::optional<std::string> scope, std::optional<std::string> state) {
        auto req = std::make_shared<SendAuthReq>();
        req->setScope(std::move(scope));
        req->setState(std::move(state));
        return req;
    };
    const std::string emoji(5120, 'a');
    struct Case {
        const char* name;
        std::shared_ptr<BaseReq> req;
        bool passes;
    };
    const Case cases[] = {
        {"text 1", textReq(std::string("a")), true},
        {"text 10240", textReq(std::string(10240, 'a')), true},
        {"text 0", textReq(std::string()), false},
        {"text absent", textReq(std::nullopt), false},
        {"text 10241", textReq(std::string(10241, 'a')), false},
        {"text 5120 emoji = 10240 units", textReq([] {
             std::string s;
             for (int i = 0; i < 5120; ++i)
                 s += "😀";
             return s;
         }()),
         true},
        {"text 5121 emoji", textReq([] {
             std::string s;
             for (int i = 0; i < 5121; ++i)
                 s += "😀";
             return s;
         }()),
         false},
        {"title 512", mediaReq([](auto& m, auto&) { m.setTitle(std::string(512, 't')); }), true},
        {"title 513", mediaReq([](auto& m, auto&) { m.setTitle(std::string(513, 't')); }), false},
        {"description 1024", mediaReq([](auto& m, auto&) { m.setDescription(std::string(1024, 'd')); }),
         true},
        {"description 1025", mediaReq([](auto& m, auto&) { m.setDescription(std::string(1025, 'd')); }),
         false},
        {"thumb 32768", mediaReq([&](auto& m, auto&) { m.setThumbData(BytesOf(thumbOk)); }), true},
        {"thumb 32769", mediaReq([&](auto& m, auto&) { m.setThumbData(BytesOf(thumbOver)); }), false},
        {"thumb not a picture", mediaReq([](auto& m, auto&) { m.setThumbData(BytesOf("not a picture")); }),
         false},
        {"tag 64", mediaReq([](auto& m, auto&) { m.setMediaTagName(std::string(64, 'g')); }), true},
        {"tag 65", mediaReq([](auto& m, auto&) { m.setMediaTagName(std::string(65, 'g')); }), false},
        {"messageExt 2048", mediaReq([](auto& m, auto&) { m.setMessageExt(std::string(2048, 'x')); }), true},
        {"messageExt 2049", mediaReq([](auto& m, auto&) { m.setMessageExt(std::string(2049, 'x')); }), false},
        {"messageAction 2049", mediaReq([](auto& m, auto&) { m.setMessageAction(std::string(2049, 'x')); }),
         false},
        {"extInfo 2048", mediaReq([](auto&, auto& o) { o.setExtInfo(std::string(2048, 'e')); }), true},
        {"extInfo 2049", mediaReq([](auto&, auto& o) { o.setExtInfo(std::string(2049, 'e')); }), false},
        {"object url 10240", mediaReq([](auto&, auto& o) { o.setUrl(std::string(10240, 'u')); }), true},
        {"object url 10241", mediaReq([](auto&, auto& o) { o.setUrl(std::string(10241, 'u')); }), false},
        {"low-band data url 10241", objectReq(music(10241)), false},
        {"low-band data url 10240", objectReq(music(10240)), true},
        {"file extension 64", objectReq(file(64, 1)), true},
        {"file extension 65", objectReq(file(65, 1)), false},
        {"data 10485760", objectReq(file(3, 10485760)), true},
        {"data 10485761", objectReq(file(3, 10485761)), false},
        {"app extend with only extInfo", mediaReq([](auto&, auto&) {}), true},
        {"app extend with nothing", mediaReq([](auto&, auto& o) { o.setExtInfo(std::nullopt); }), false},
        {"web page without URL", objectReq(page(std::nullopt)), false},
        {"web page with URL", objectReq(page(std::string("https://x"))), true},
        {"message without object", objectReq(nullptr), false},
        {"object of another class", objectReq(std::make_shared<MWMediaMessage>()), false},
        {"scope 1024", auth(std::string(1024, 's'), std::nullopt), true},
        {"scope 1025", auth(std::string(1025, 's'), std::nullopt), false},
        {"scope absent", auth(std::nullopt, std::string("s")), false},
        {"state 1024", auth(std::string("s"), std::string(1024, 's')), true},
        {"state 1025", auth(std::string("s"), std::string(1025, 's')), false},
    };
    for (const Case& c : cases) {
        AppCommunicateData data;
        const bool passes = data.ReqToData(c.req.get());
        EXPECT_EQ(passes, c.passes) << c.name;
        if (!passes && c.req && dynamic_cast<SendMessageToMWReq*>(c.req.get()) != nullptr &&
            !static_cast<SendMessageToMWReq*>(c.req.get())->bText()) {
            // A refused message wrote none of its own keys.
            for (const char* key :
                 {"title", "description", "thumbData", "mediaTagName", "messageExt", "objectType"}) {
                EXPECT_EQ(data.propertList()->Find(key), nullptr) << c.name << " " << key;
            }
        }
    }
}

TEST_F(AppCommunicateDataTest, ObjectsTravelByTheRoutingTable) {
    const auto encode = [](std::shared_ptr<MWObject> object) {
        auto req = std::make_shared<SendMessageToMWReq>();
        auto message = MWMediaMessage::message();
        message->setMediaObject(std::move(object));
        req->setMessage(message);
        auto data = std::make_shared<AppCommunicateData>();
        EXPECT_TRUE(data->ReqToData(req.get()));
        return data;
    };
    const std::vector<std::uint8_t> bytes{9, 8, 7};
    auto image = MWImageObject::object();
    image->setImageUrl(std::string("img"));
    image->setImageData(bytes);
    auto musicObject = MWMusicObject::object();
    musicObject->setMusicUrl(std::string("m"));
    musicObject->setMusicLowBandUrl(std::string("ml"));
    musicObject->setMusicDataUrl(std::string("md"));
    musicObject->setMusicLowBandDataUrl(std::string("mld"));
    auto video = MWVideoObject::object();
    video->setVideoUrl(std::string("v"));
    video->setVideoLowBandUrl(std::string("vl"));
    auto webpage = MWWebpageObject::object();
    webpage->setWebpageUrl(std::string("w"));
    auto fileObject = MWFileObject::object();
    fileObject->setFileExtension(std::string("txt"));
    fileObject->setFileData(bytes);
    auto extend = MWAppExtendObject::object();
    extend->setUrl(std::string("x"));
    extend->setExtInfo(std::string("info"));
    extend->setFileData(bytes);
    auto emoticon = MWEmoticonObject::object();
    emoticon->setEmoticonData(bytes);
    struct Row {
        std::shared_ptr<MWObject> object;
        const char* type;
        const char* mediaUrl;
        const char* lowBand;
        const char* dataUrl;
        const char* lowBandData;
        const char* extInfo;
        const char* fileExt;
        bool data;
    };
    const char* a = "(absent)";
    const Row rows[] = {
        {image, "2", "img", a, a, a, a, a, true},
        {musicObject, "3", "m", "ml", "md", "mld", a, a, false},
        {video, "4", "v", "vl", a, a, a, a, false},
        {webpage, "5", "w", a, a, a, a, a, false},
        {fileObject, "6", a, a, a, a, a, "txt", true},
        {extend, "7", "x", a, a, a, "info", a, true},
        {emoticon, "8", a, a, a, a, a, a, true},
    };
    for (const bool ios7 : {true, false}) {
        MoorloApiUtil::ResetInstance();
        SetSystem(ios7 ? "7.0" : "6.1.4", 2.0);
        for (const Row& row : rows) {
            const auto data = encode(row.object);
            EXPECT_EQ(Text(*data, "objectType"), row.type);
            EXPECT_EQ(Text(*data, "mediaUrl"), row.mediaUrl) << row.type;
            EXPECT_EQ(Text(*data, "mediaLowBandUrl"), row.lowBand) << row.type;
            EXPECT_EQ(Text(*data, "mediaDataUrl"), row.dataUrl) << row.type;
            EXPECT_EQ(Text(*data, "mediaLowBandDataUrl"), row.lowBandData) << row.type;
            EXPECT_EQ(Text(*data, "extInfo"), row.extInfo) << row.type;
            EXPECT_EQ(Text(*data, "fileExt"), row.fileExt) << row.type;
            const PlistValue* inDictionary = data->propertList()->Find("fileData");
            if (ios7) {
                EXPECT_EQ(inDictionary != nullptr, row.data) << row.type;
                EXPECT_FALSE(data->fileData().has_value());
            } else {
                EXPECT_EQ(inDictionary, nullptr);
                EXPECT_EQ(data->fileData().has_value(), row.data) << row.type;
            }
            // And back: the same kind of object with the same values.
            auto incoming = AppCommunicateData::initWithPropertList(data->propertList());
            if (ios7 && inDictionary != nullptr) {
                incoming->setFileData(BytesOf(inDictionary->GetData()));
            } else {
                incoming->setFileData(data->fileData());
            }
            const auto message = incoming->mediaMessage();
            ASSERT_NE(message, nullptr) << row.type;
            AppCommunicateData again;
            again.initCommonField(1010);
            ASSERT_TRUE(again.MakeLinkObject(message->mediaObject().get())) << row.type;
            EXPECT_EQ(Text(again, "mediaUrl"), row.mediaUrl);
            EXPECT_EQ(Text(again, "fileExt"), row.fileExt);
        }
    }
}

PlistValue Incoming(std::vector<std::pair<const char*, std::string>> entries) {
    PlistValue dictionary = PlistValue::MakeDictionary();
    for (const auto& [key, value] : entries) {
        dictionary.Set(key, value);
    }
    return dictionary;
}

TEST_F(AppCommunicateDataTest, DecodingRequestsAndResponses) {
    const auto empty = AppCommunicateData::initWithPropertList(nullptr);
    EXPECT_EQ(empty->result(), 0);
    EXPECT_EQ(empty->command(), 0u);
    const PlistValue noCommand = Incoming({{"result", "5"}});
    const auto withoutCommand = AppCommunicateData::initWithPropertList(&noCommand);
    EXPECT_EQ(withoutCommand->result(), 0);
    EXPECT_EQ(withoutCommand->propertList(), nullptr);

    const PlistValue common = Incoming({{"command", "2010"},
                                        {"result", "-3"},
                                        {"returnFromApp", "1"},
                                        {"account", "acc"},
                                        {"language", "zh"},
                                        {"country", "CN"},
                                        {"openID", "o"},
                                        {"sdkver", "1.4.3"},
                                        {"scene", "2"}});
    const auto decoded = AppCommunicateData::initWithPropertList(&common);
    EXPECT_EQ(decoded->command(), 2010u);
    // A number command past an int stops at its end instead of wrapping onto a real command (2000).
    PlistValue wide = Incoming({});
    wide.Set("command", PlistValue(std::int64_t{4294969296}));
    EXPECT_EQ(AppCommunicateData::initWithPropertList(&wide)->command(), 2147483647u);
    EXPECT_EQ(decoded->result(), -3);
    EXPECT_TRUE(decoded->returnFromApp());
    EXPECT_EQ(decoded->conversationAccount(), "acc");
    EXPECT_EQ(decoded->scene(), 2);
    auto resp = std::dynamic_pointer_cast<SendMessageToMWResp>(decoded->DataToResp());
    ASSERT_NE(resp, nullptr);
    EXPECT_EQ(resp->errCode(), -3);
    EXPECT_EQ(resp->lang(), "zh");
    EXPECT_EQ(resp->country(), "CN");

    const struct {
        const char* command;
        const char* objectType;
        const char* expectReq;
        const char* expectResp;
    } rows[] = {
        {"2040", nullptr, "launch", "none"}, {"2000", nullptr, "get", "none"},
        {"1010", "7", "show", "none"},       {"1010", "5", "none", "none"},
        {"1010", "1", "none", "none"},       {"1010", "9", "none", "none"},
        {"1010", nullptr, "none", "none"},   {"2030", nullptr, "none", "auth"},
        {"2020", nullptr, "none", "send"},   {"1020", nullptr, "none", "none"},
        {"1070", nullptr, "none", "none"},   {"1030", nullptr, "none", "none"},
    };
    for (const auto& row : rows) {
        PlistValue dictionary = Incoming({{"command", row.command}, {"extInfo", "e"}, {"mediaUrl", "u"}});
        if (row.objectType != nullptr) {
            dictionary.Set("objectType", row.objectType);
        }
        const auto data = AppCommunicateData::initWithPropertList(&dictionary);
        const auto req = data->DataToReq();
        const char* reqKind = std::dynamic_pointer_cast<LaunchFromMWReq>(req)        ? "launch"
                              : std::dynamic_pointer_cast<GetMessageFromMWReq>(req)  ? "get"
                              : std::dynamic_pointer_cast<ShowMessageFromMWReq>(req) ? "show"
                                                                                     : "none";
        const auto response = data->DataToResp();
        const char* respKind = std::dynamic_pointer_cast<SendAuthResp>(response)          ? "auth"
                               : std::dynamic_pointer_cast<SendMessageToMWResp>(response) ? "send"
                                                                                          : "none";
        EXPECT_STREQ(reqKind, row.expectReq) << row.command << " " << (row.objectType ? row.objectType : "");
        EXPECT_STREQ(respKind, row.expectResp) << row.command;
    }
}

TEST_F(AppCommunicateDataTest, IncomingMessagesKeepTheLimitsAndTheirKinds) {
    const struct {
        const char* name;
        const char* key;
        std::string value;
        bool decodes;
    } rows[] = {
        {"extInfo within", "extInfo", std::string(2048, 'e'), true},
        {"extInfo over", "extInfo", std::string(2049, 'e'), false},
        {"title over", "title", std::string(513, 't'), false},
        {"messageExt over", "messageExt", std::string(2049, 'x'), false},
        {"url over", "mediaUrl", std::string(10241, 'u'), false},
    };
    for (const auto& row : rows) {
        PlistValue dictionary = Incoming({{"command", "1010"}, {"objectType", "7"}, {"extInfo", "e"}});
        dictionary.Set(row.key, row.value);
        const auto data = AppCommunicateData::initWithPropertList(&dictionary);
        EXPECT_EQ(data->DataToReq() != nullptr, row.decodes) << row.name;
        EXPECT_EQ(data->mediaInternalMessage() != nullptr, row.decodes) << row.name;
    }
    // Bytes where text belongs, and text where bytes belong, read as absent.
    PlistValue dictionary = Incoming({{"command", "1010"}, {"objectType", "7"}, {"thumbData", "text"}});
    dictionary.Set("extInfo", PlistValue::MakeData("bytes"));
    dictionary.Set("mediaUrl", "u");
    const auto data = AppCommunicateData::initWithPropertList(&dictionary);
    const auto show = std::dynamic_pointer_cast<ShowMessageFromMWReq>(data->DataToReq());
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->message()->thumbData().has_value());
    const auto extend = std::dynamic_pointer_cast<MWAppExtendObject>(show->message()->mediaObject());
    ASSERT_NE(extend, nullptr);
    EXPECT_FALSE(extend->extInfo().has_value());
    EXPECT_EQ(extend->url(), "u");

    const PlistValue launchDict = Incoming({{"command", "2040"}, {"messageExt", std::string(2049, 'x')}});
    EXPECT_EQ(AppCommunicateData::initWithPropertList(&launchDict)->DataToReq(), nullptr);

    const PlistValue authDict =
        Incoming({{"command", "1030"}, {"scope", "a"}, {"state", std::string(1025, 's')}});
    EXPECT_EQ(AppCommunicateData::initWithPropertList(&authDict)->authRequest(), nullptr);
    const PlistValue textDict = Incoming({{"command", "1020"}, {"title", "hi"}});
    EXPECT_EQ(AppCommunicateData::initWithPropertList(&textDict)->textMessage(), "hi");
    EXPECT_EQ(AppCommunicateData::initWithPropertList(&textDict)->authRequest(), nullptr);
}

} // namespace
