#include "tests/sdk/payment/PaymentFixture.h"

#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/BaseHttp.h"
#include "sdk/payment/PayRequests.h"
#include "sdk/payment/RZEncryptorAES.h"
#include "sdk/payment/RZURLTool.h"

#include <net/if.h>

namespace PaymentTest {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The requests' bodies as the payment-server peer reads them: the plain form and the deciphered text.
class PayProtocolTest : public PaymentFixture {
public:
    void SetUp() override {
        PaymentFixture::SetUp();
        HoldKeys();
        ASSERT_TRUE(Register());
        ASSERT_TRUE(Settle());
    }

    RequestInfoRef Record(const std::string& key) {
        auto info = std::make_shared<RequestInfo>();
        info->requestKey = key;
        info->url = peer.Server().GetBaseUrl() + peer.PathOf(key);
        info->appid = peer.offerId;
        info->openid = "open-1";
        info->openKey = "open-key-1";
        info->session_id = "session-1";
        info->session_type = "kp_actoken";
        info->productid = "com.quenmar.gem60";
        info->payitem = "60";
        return info;
    }

    TestSupport::PaymentServerPeer::Seen Send(const RequestInfoRef& info) {
        const int before = peer.Count(info->requestKey);
        EXPECT_TRUE(HttpClientHelper::startRequest(info));
        EXPECT_TRUE(WaitFor(info->requestKey, before + 1));
        const auto seen = peer.Requests(info->requestKey);
        if (seen.empty()) {
            ADD_FAILURE() << "no request " << info->requestKey;
            return {};
        }
        return seen.back();
    }
};

TEST_F(PayProtocolTest, ThePlainPartWritesItsFifteenRowsByTheirConditions) {
    struct Case {
        const char* name;
        std::function<void(RequestInfo&)> fill;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"everything set",
         [](RequestInfo& info) {
             info.pf = "pf-1";
             info.pfkey = "pfkey-1";
             info.isDepositGameCoin = true;
             info.zoneid = "1";
             info.from = "shop";
             info.receipt = "UkVDRUlQVA+/";
             info.varItem = "com.quenmar.gem60*1";
         },
         {"uin", "cmd", "appid", "ts", "quantity", "uinType", "key_len", "key_time", "pf", "pfkey", "type",
          "zoneid", "from", "receipt", "varitem"},
         {}},
        {"nothing optional",
         [](RequestInfo&) {},
         {"uin", "cmd", "appid", "ts", "quantity", "uinType", "key_len", "key_time", "from", "varitem"},
         {"pf", "pfkey", "type", "zoneid", "receipt"}},
    };
    for (const Case& c : cases) {
        const RequestInfoRef info = Record("order");
        c.fill(*info);
        const auto seen = Send(info);
        for (const std::string& name : c.present) {
            EXPECT_EQ(seen.form.count(name), 1u) << c.name << " " << name;
        }
        for (const std::string& name : c.absent) {
            EXPECT_EQ(seen.form.count(name), 0u) << c.name << " " << name;
        }
        EXPECT_EQ(seen.body.rfind("uin=open-1&cmd=order&appid=" + peer.offerId + "&ts=", 0), 0u) << c.name;
        EXPECT_EQ(seen.form.at("uinType"), "session-1");
        EXPECT_EQ(seen.form.at("key_time"), peer.keyTime);
        EXPECT_EQ(std::abs(std::stod(seen.form.at("ts")) - info->ts) < 1.0, true) << c.name;
    }
    // An unset source goes out as "default" and stays in the record; an unset var item is sent empty.
    const RequestInfoRef bare = Record("order");
    const auto seen = Send(bare);
    EXPECT_EQ(seen.form.at("from"), "default");
    EXPECT_EQ(bare->from, "default");
    EXPECT_EQ(seen.form.at("varitem"), "");
    // The receipt keeps its "+" and "/" through the form.
    const RequestInfoRef withReceipt = Record("order");
    withReceipt->receipt = "UkVDRUlQVA+/";
    EXPECT_EQ(Send(withReceipt).form.at("receipt"), "UkVDRUlQVA+/");
    // The time goes out in whole seconds, the fraction cut off; the record keeps it unrounded.
    Platform::WallClock::SetTestTime(1700000123.9);
    const RequestInfoRef timed = Record("order");
    EXPECT_EQ(Send(timed).form.at("ts"), "1700000123");
    EXPECT_EQ(timed->ts, 1700000123.9);
}

TEST_F(PayProtocolTest, ThePlaintextHasItsNineRowsThenTheDeviceFields) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    const RequestInfoRef full = Record("order");
    full->receipt = "receipt-text";
    full->applicationUserName = "player";
    full->currencyType = "CNY";
    full->amt = "6.00";
    const std::string plain = Send(full).plain;
    const std::string head =
        "productid=com.quenmar.gem60&uin=open-1&producttype=0&payitem=60&skey=open-key-1;kp_actoken"
        "&application_username=player&sig=" +
        CommonUtility::md5("receipt-text") + "&currencyType=CNY&amt=6.00&vendorid=";
    EXPECT_EQ(plain.rfind(head, 0), 0u) << plain;
    const std::string bare = Send(Record("order")).plain;
    EXPECT_FALSE(Has(bare, "&sig=")) << bare;
    EXPECT_FALSE(Has(bare, "&application_username=")) << bare;
    EXPECT_FALSE(Has(bare, "&currencyType=")) << bare;

    // The device fields, in order, with the keychain's identifiers of this installation.
    const std::string vendor = CommonUtility::vendorString().value_or("");
    const std::string service = Platform::Keychain::GetInstance().GetServiceName();
    const std::vector<std::string> fields = {
        "&vendorid=" + vendor,
        "&networkType=0",
        "&installpelta=0",
        "&installmoorlo=0",
        "&init_v=" + vendor,
        "&deviceGuid=" + CommonUtility::readUID(service, "did", CommonUtility::sharedGroup()),
        "&appDeviceGuid=" + CommonUtility::readUID(service, "app_did", ""),
        "&mac=",
        "&sys_version=9.3",
        "&device_model=" + RZURLTool::urlEncode(CommonUtility::platform(), 1),
    };
    std::size_t at = 0;
    for (const std::string& field : fields) {
        const std::size_t found = bare.find(field, at);
        ASSERT_NE(found, std::string::npos) << field << " in " << bare;
        at = found + field.size();
    }
    EXPECT_EQ(CommonUtility::readUID(service, "did", CommonUtility::sharedGroup()).size(), 36u);
    if (if_nametoindex("en0") == 0) {
        EXPECT_TRUE(Has(bare, "&mac=if_nametoindex%20failure&")) << bare;
    }
    // Before 6.0 there is no vendor id; with no extra information the "&" meets the network type's.
    Platform::ScreenFacts::GetInstance().SetSystemVersion("5.1");
    const std::string old = Send(Record("order")).plain;
    EXPECT_TRUE(Has(old, "&amt=&&networkType=0") || Has(old, "&&networkType=0")) << old;
    EXPECT_FALSE(Has(old, "vendorid=")) << old;
}

TEST_F(PayProtocolTest, EachRequestKeyWritesItsOwnBody) {
    const auto order = Send(Record("order"));
    EXPECT_EQ(order.form.at("sig"), PayOrderRequest::kDefaultOrderSig);
    EXPECT_EQ(std::string(PayOrderRequest::kDefaultOrderSig).size(), 9u);
    EXPECT_NE(order.body.find("&sig=" + std::string(PayOrderRequest::kDefaultOrderSig) +
                              "&iossdkversion=1.3.7a&msg_len="),
              std::string::npos)
        << order.body;

    // The check writes its own plain part: its receipt is form-encoded too, its time cut to whole seconds.
    Platform::WallClock::SetTestTime(1700000123.9);
    const RequestInfoRef checkRecord = Record("check");
    checkRecord->receipt = "UkVDRUlQVA+/";
    const auto check = Send(checkRecord);
    EXPECT_EQ(check.body.rfind("cmd=check&uin=open-1&appid=" + peer.offerId + "&ts=1700000123&", 0), 0u)
        << check.body;
    EXPECT_TRUE(Has(check.body, "&uinType=session-1&iossdkversion=1.3.7a&key_len=newkey&key_time=" +
                                    peer.keyTime + "&receipt=UkVDRUlQVA%2B%2F&msg_len="))
        << check.body;
    EXPECT_EQ(check.form.at("receipt"), "UkVDRUlQVA+/");
    EXPECT_EQ(
        check.plain.rfind(
            "skey=open-key-1;kp_actoken&producttype=0&sig=" + CommonUtility::md5("UkVDRUlQVA+/") + "&", 0),
        0u)
        << check.plain;

    peer.SetMpInfoKey("mp");
    const RequestInfoRef mpRecord = Record("mp");
    mpRecord->pf = "pf-1";
    mpRecord->zoneid = "1";
    const auto mp = Send(mpRecord);
    EXPECT_EQ(
        mp.body.rfind("openid=open-1&openkey=open-key-1&pf=pf-1&pfkey=&format=json&offerid=" + peer.offerId +
                          "&zoneid=1&session_id=session-1&session_type=kp_actoken&iossdkversion=1.3.7a"
                          "&key_len=newkey&key_time=" +
                          peer.keyTime + "&msg_len=",
                      0),
        0u)
        << mp.body;
    EXPECT_EQ(mp.plain.rfind("productid=", 0), 0u);

    RZGlobalInfoManager::singleton().ZoneId = "1";
    const RequestInfoRef configRecord = Record("pay_get_config");
    configRecord->varItem = "var";
    const auto config = Send(configRecord);
    std::size_t count = 0;
    for (std::size_t at = config.body.find("&key_len=newkey"); at != std::string::npos;
         at = config.body.find("&key_len=newkey", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << config.body;
    EXPECT_TRUE(Has(config.body, "&openid=open-1&format=json&offerid=" + peer.offerId)) << config.body;
    EXPECT_EQ(config.plain.rfind("openid=open-1&openkey=open-key-1&pf=pf-1&pfkey=pfkey-1&zoneid=1", 0), 0u)
        << config.plain;
    EXPECT_TRUE(Has(config.plain, "&iossdkversion=1.3.7a&payitem=60&varitem=var&productid=&producttype=0&"))
        << config.plain;
}

TEST_F(PayProtocolTest, TheKeyExchangeSendsItsKeyEncipheredUnderThatKey) {
    struct Case {
        int keyType;
        std::string type;
        bool vid;
        std::string key;
    };
    const Case cases[] = {
        {0, "secret", true, peer.baseKey},
        {1, "crypto", false, peer.secKey},
    };
    for (const Case& c : cases) {
        const RequestInfoRef info = Record("changekey");
        info->KeyType = c.keyType;
        info->pf = "pf-1";
        const auto seen = Send(info);
        EXPECT_EQ(seen.body.rfind("pf=pf-1&pfkey=&openid=open-1&type=" + c.type, 0), 0u) << seen.body;
        EXPECT_EQ(Has(seen.body, "&vid=zochu_jgoy&"), c.vid) << seen.body;
        EXPECT_FALSE(Has(seen.body, "key_time")) << seen.body;
        EXPECT_TRUE(Has(seen.body, "&iossdkversion=1.3.7a&key_len=newkey&msg_len=")) << seen.body;
        EXPECT_EQ(seen.plain.rfind(
                      "openid=open-1&openkey=open-key-1&session_id=session-1&session_type=kp_actoken&key=" +
                          c.key + "&",
                      0),
                  0u)
            << seen.plain;
    }
}

std::string PayTestHexUpper(const std::string& text) {
    std::string out = RZEncryptorAES::hexStringForData(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

TEST(PayCipherTest, PlaintextsArePaddedWithAAndEncipheredByTheKeysLength) {
    struct Case {
        std::string text;
        std::string key;
        std::string padding;
        bool enciphered;
    };
    const std::string key16 = "PayKey0123456789";
    const std::string key32 = "PayKey0123456789PayKey0123456789";
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", key16, std::string(12, 'a'), true},
        {"ABCDEFGHIJKLMNOP", key16, "", true},
        {"ABCDEFGHIJKLMNOPQRST", key32, std::string(12, 'a'), true},
        {"ABCDEFGHIJKLMNOPQRST", "PayKey0123456789PayKey01", "", false},
        // Lengths are bytes: two three-byte characters pad to 16 bytes.
        {"金币", key16, std::string(10, 'a'), true},
    };
    for (const Case& c : cases) {
        const std::string fields = BasePostHttp::encipheredFields(c.text, c.key);
        const std::string prefix = "&msg_len=" + std::to_string(c.text.size()) + "&encrypt_msg=";
        ASSERT_EQ(fields.rfind(prefix, 0), 0u) << fields;
        const std::string hex = fields.substr(prefix.size());
        if (!c.enciphered) {
            EXPECT_TRUE(hex.empty()) << c.key.size();
            continue;
        }
        EXPECT_EQ(hex.find_first_of("abcdef"), std::string::npos) << hex;
        const auto plain = RZEncryptorAES::decryptData(RZEncryptorAES::dataForHexString(hex), c.key);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, c.text + c.padding);
    }
}

TEST(PayCipherTest, TheAesPathsMatchTheStandardVectors) {
    std::string key16;
    std::string key32;
    for (int i = 0; i < 32; ++i) {
        (i < 16 ? key16 : key32).push_back(static_cast<char>(i));
    }
    key32 = key16 + key32;
    const std::string block = RZEncryptorAES::dataForHexString("00112233445566778899aabbccddeeff");
    const auto aes128 = RZEncryptorAES::commonEncryptData(block, key16);
    const auto aes256 = RZEncryptorAES::commonEncryptData(block, key32);
    ASSERT_TRUE(aes128 && aes256);
    EXPECT_EQ(RZEncryptorAES::hexStringForData(*aes128), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(RZEncryptorAES::hexStringForData(*aes256), "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(RZEncryptorAES::decryptData(*aes256, key32), block);
    // Decryption with a longer odd key uses its first 16 bytes.
    EXPECT_EQ(RZEncryptorAES::decryptData(*aes128, key16 + "tail"), block);
    EXPECT_FALSE(RZEncryptorAES::commonEncryptData(std::nullopt, key16).has_value());
    EXPECT_FALSE(RZEncryptorAES::encryptData("short", key16).has_value());
    EXPECT_FALSE(RZEncryptorAES::encryptUsingCBCModeForData("", key32).has_value());
}

TEST(PayCipherTest, HexAndUrlHelpersReadAndEscapeAsTheServerExpects) {
    struct Hex {
        std::string text;
        std::string bytes;
    };
    const Hex hexes[] = {
        {"4A4a", "JJ"},
        {"zz41", std::string("\0A", 2)},
        {"abc", "\xab\xc0"},
        {"", ""},
    };
    for (const Hex& h : hexes) {
        EXPECT_EQ(RZEncryptorAES::dataForHexString(h.text), h.bytes) << h.text;
    }
    EXPECT_EQ(PayTestHexUpper("\x01\xfe"), "01FE");
    EXPECT_EQ(RZURLTool::urlEncode("!*'();:@&=+$,/?%#[]", 1),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(RZURLTool::urlEncode("a b", 1), "a%20b");
    EXPECT_EQ(RZURLTool::urlEncode("", 1), "");
    EXPECT_EQ(RZURLTool::urlEncode("a b", 0), "a b");
    EXPECT_EQ(RZURLTool::urlDecode("a%2520b", 2), "a b");
    EXPECT_EQ(RZURLTool::urlDecode("a%2", 1), "a%2");
}

} // namespace
} // namespace PaymentTest
