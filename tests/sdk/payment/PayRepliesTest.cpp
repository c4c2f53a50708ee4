#include "tests/sdk/payment/PaymentFixture.h"

#include "sdk/payment/BaseHttp.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/RZEncryptorAES.h"

#include <nlohmann/json.hpp>

namespace PaymentTest {
namespace {

// Hex of a text padded with "a" and enciphered under a key, as the server writes it.
std::string PaySealed(const std::string& text, const std::string& key) {
    std::string padded = text;
    while (padded.size() % 16 != 0) {
        padded.push_back('a');
    }
    return RZEncryptorAES::hexStringForData(RZEncryptorAES::commonEncryptData(padded, key).value());
}

class PayRepliesTest : public PaymentFixture {};

TEST_F(PayRepliesTest, MarketingListsReadTheirBracketsOrKeepWhatTheyHad) {
    struct Case {
        const char* list;
        std::vector<std::string> expected;
    };
    const Case lists[] = {
        {"[10,20,30]", {"10", "20", "30"}}, {"[]", {}},    {"10,20", {}},
        {"[ 1, 2]", {" 1", " 2"}},          {"]1,2[", {}}, {"[1,,2]", {"1", "", "2"}},
    };
    for (const Case& c : lists) {
        PayMpResovle mp;
        mp.Mplist = {"old"};
        mp.transformToList(c.list);
        EXPECT_EQ(mp.Mplist, c.expected) << c.list;
    }
    struct Pairs {
        const char* text;
        std::vector<std::string> values;
        std::vector<std::string> presents;
    };
    const Pairs pairs[] = {
        {"[6,1,30,5]", {"6", "30"}, {"1", "5"}},
        {"[6,1,30]", {"old-value"}, {"old-present"}},
        {"[]", {}, {}},
        {"6,1", {"old-value"}, {"old-present"}},
    };
    for (const Pairs& c : pairs) {
        PayMpResovle mp;
        mp.MpValueList = {"old-value"};
        mp.MpPresentList = {"old-present"};
        mp.transformToMpList(c.text);
        EXPECT_EQ(mp.MpValueList, c.values) << c.text;
        EXPECT_EQ(mp.MpPresentList, c.presents) << c.text;
    }
    PayMpResovle mp;
    mp.ResovleProtocol(nlohmann::json::parse(
        R"({"rate":5,"list":"[1]","firstsave_present_count":"2","begin_time":"b","end_time":"e"})"));
    EXPECT_EQ(mp.Rate, "5");
    EXPECT_EQ(mp.Frist_present_count, "2");
    EXPECT_EQ(mp.BeginTime, "b");
    EXPECT_EQ(mp.EndTime, "e");
}

TEST_F(PayRepliesTest, AMarketingListThatIsNoTextIsAProtocolErrorStillDelivered) {
    peer.SetMpInfoKey("mp");
    HoldKeys();
    ASSERT_TRUE(Register());
    ASSERT_TRUE(Settle());
    peer.Script("mp", {R"({"ret":0,"list":[10,20]})"});
    Helper().launchMpInfo(peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1", "pfkey-1",
                          "1", "");
    ASSERT_TRUE(WaitForEvent("onLaunMpFailue"));
    ASSERT_FALSE(Callbacks().empty());
    EXPECT_EQ(Callbacks().back(),
              "onLaunMpFailue 1000001 parse json exception, protocol changed! request key = mp");
}

TEST_F(PayRepliesTest, TheConfigurationReplyIsCutToItsLengthOrFails) {
    HoldKeys();
    RZKeyManager::sharedInstance().loadKeyByOfferid(peer.offerId, "open-1");
    const std::string config = R"({"ios_url":"/h5","quantity":3})";
    // The JSON and blanks up to 37 characters, padded to 48.
    const std::string text = config + std::string(37 - config.size(), ' ');
    const std::string sealed = PaySealed(text, peer.payKey);
    struct Case {
        std::string message;
        bool fails;
    };
    const Case cases[] = {
        {sealed, true},          {sealed + "_0", true},   {sealed + "_-3", true}, {sealed + "_49", true},
        {sealed + "_37", false}, {sealed + "_31", false}, {"zz_37", true},
    };
    for (const Case& c : cases) {
        RZGlobalInfoManager::singleton().otherPath = "kept";
        PayGetConfigResolve reply;
        reply.ResovleProtocol(nlohmann::json{{"encrypt_msg", c.message}});
        EXPECT_EQ(reply.IsEorror, c.fails) << c.message.substr(c.message.size() - 3);
        if (c.fails) {
            EXPECT_EQ(reply.EorrorCode, 1000001);
            EXPECT_EQ(reply.EorrorMessage, "");
            EXPECT_EQ(RZGlobalInfoManager::singleton().otherPath, "kept");
        } else {
            EXPECT_EQ(RZGlobalInfoManager::singleton().otherPath, "/h5");
            EXPECT_EQ(RZGlobalInfoManager::singleton().quantity, 3);
        }
    }
    // "safe" true flips the secure-order flag and rebuilds the URLs once.
    RZGlobalInfoManager::singleton().setCurrentSetting("test");
    const int builds = RZGlobalInfoManager::singleton().urlBuilds;
    EXPECT_FALSE(RZGlobalInfoManager::SecureOrderFlag());
    const std::string safe = R"({"ios_url":"","safe":true})";
    for (int i = 0; i < 2; ++i) {
        PayGetConfigResolve reply;
        reply.ResovleProtocol(nlohmann::json{
            {"encrypt_msg", PaySealed(safe, peer.payKey) + "_" + std::to_string(safe.size())}});
        EXPECT_FALSE(reply.IsEorror);
    }
    EXPECT_TRUE(RZGlobalInfoManager::SecureOrderFlag());
    EXPECT_EQ(RZGlobalInfoManager::singleton().urlBuilds, builds + 1);
}

TEST_F(PayRepliesTest, OrderRepliesFillTheRecordAndTheSession) {
    auto info = std::make_shared<RequestInfo>();
    info->varItem = "before";
    PayOrderResovle reply;
    reply.Info = info;
    reply.ResovleProtocol(nlohmann::json::parse(R"({"billno":"B1","save_bill_num":"7","user_name":"u"})"));
    EXPECT_EQ(reply.Billno, "B1");
    EXPECT_EQ(info->varItem, "before");
    EXPECT_EQ(info->applicationUserName, "u");
    EXPECT_EQ(RZGlobalInfoManager::singleton().RecordNumber, 7);
}

TEST_F(PayRepliesTest, TheKeyExchangeReadsItsPairsUpToItsLength) {
    struct Case {
        std::string pairs;
        long long length;
        std::string secKey;
        std::string payKey;
        std::string keyTime;
    };
    const std::string base = "key=S1&cryptkey=P1&cryptkeytime=T1";
    const Case cases[] = {
        {base, static_cast<long long>(base.size()), "S1", "P1", "T1"},
        {base + "&key=S2", static_cast<long long>(base.size()), "S1", "P1", "T1"},
        {base + "&key=S2", static_cast<long long>(base.size() + 7), "S2", "P1", "T1"},
        {"key&cryptkey=P1&other=x", 23, "", "P1", ""},
        // A length past the text cuts nothing: the padding stays with the last value.
        {base, 1000, "S1", "P1", "T1" + std::string(48 - base.size(), 'a')},
    };
    for (const Case& c : cases) {
        auto info = std::make_shared<RequestInfo>();
        info->KeyType = 0;
        PayChangeKeyResovle reply;
        reply.Info = info;
        reply.ResovleProtocol(
            nlohmann::json{{"key_info", PaySealed(c.pairs, RZKeyManager::sharedInstance().BaseKey())},
                           {"key_info_len", c.length}});
        EXPECT_EQ(reply.secKey, c.secKey) << c.pairs;
        EXPECT_EQ(reply.payKey, c.payKey) << c.pairs;
        EXPECT_EQ(reply.payKeyTime, c.keyTime) << c.pairs;
    }
    PayChangeKeyResovle none;
    none.ResovleProtocol(nlohmann::json{{"ret", 0}});
    EXPECT_TRUE(none.secKey.empty() && none.payKey.empty() && none.payKeyTime.empty());
}

TEST_F(PayRepliesTest, BonusesRoundUpFromTwoHundredthsAndTiersApplyUpToTheirCount) {
    struct Bonus {
        const char* coins;
        const char* rate;
        const char* expected;
    };
    const Bonus bonuses[] = {{"60", "10", "6"},
                             {"13", "15", "2"},
                             {"101", "1", "1"},
                             {"45", "33", "15"},
                             {"1000", "-10", "-100"},
                             // A bonus beyond any int shows none.
                             {"99999999", "-2147483648", "0"},
                             {"2147483647", "200", "0"}};
    for (const Bonus& b : bonuses) {
        Utpmpinfo tier;
        tier.SendType = "1";
        tier.SendRate = b.rate;
        EXPECT_EQ(PayGoodsResovle::coverCoin(b.coins, tier), b.expected) << b.coins << " at " << b.rate;
    }
    Utpmpinfo fixed;
    fixed.SendType = "2";
    fixed.SendNumber = "12";
    EXPECT_EQ(PayGoodsResovle::coverCoin("60", fixed), "12");
    EXPECT_EQ(PayGoodsResovle::coverCoin("60", std::nullopt), "0");
    EXPECT_EQ(PayGoodsResovle::coverCoin("", fixed), "0");

    std::vector<Utpmpinfo> tiers(3);
    tiers[0].Number = "10";
    tiers[1].Number = "30";
    tiers[2].Number = "60";
    const std::pair<const char*, const char*> lookups[] = {
        {"45", "30"}, {"5", nullptr}, {"60", "60"}, {"100", "60"}};
    for (const auto& [coins, number] : lookups) {
        const auto tier = PayGoodsResovle::coverutpInfo(tiers, coins);
        EXPECT_EQ(tier.has_value(), number != nullptr) << coins;
        if (tier && number != nullptr) {
            EXPECT_EQ(tier->Number, number) << coins;
        }
    }
    EXPECT_FALSE(PayGoodsResovle::coverutpInfo({}, "45").has_value());
}

TEST_F(PayRepliesTest, TheGoodsReplyMakesProductsWithTheirTiersAndGifts) {
    const char* const reply = R"({
        "result_url":"https:\/\/pay\/result","mall_url":"","first_save_flag":FLAG,
        "mp_info":{"first_mpinfo":FIRST,
                   "utp_mpinfo":[{"num":"60","send_type":"1","send_rate":"10","send_ext":"hot","ex_send":[{"name":"Sword","num":"1","url":"u"}]},
                                 {"num":"10","send_type":"2","send_num":"3","ex_send":[]},
                                 {"num":"30","send_type":"1","send_rate":"33","ex_send":[{"name":"A","num":"2"},{"name":"B","num":"5"}]}]},
        "product_list":[{"name":"45 gems","price":"450","num":"45","productid":"g45"},
                        {"name":"5 gems","price":"50","num":"5","productid":"g5"},
                        {"name":"60 gems","price":"600","num":"60","productid":"g60"}]})";
    struct Case {
        const char* flag;
        const char* first;
        bool firstCharge;
    };
    const Case cases[] = {
        {"1", R"({"num":"6","send_type":"1","send_rate":"100","ex_send":[{"name":"Gift","num":"1"}]})", true},
        {"1", "{}", false},
        {"0", R"({"num":"6","send_type":"1","send_rate":"100"})", false},
        // A flag past an int is no first charge (wrapped, it would read as 1).
        {"4294967297",
         R"({"num":"6","send_type":"1","send_rate":"100","ex_send":[{"name":"Gift","num":"1"}]})", false},
    };
    for (const Case& c : cases) {
        std::string text = reply;
        text.replace(text.find("FLAG"), 4, c.flag);
        text.replace(text.find("FIRST"), 5, c.first);
        PayGoodsResovle goods;
        goods.ResovleProtocol(nlohmann::json::parse(text));
        ASSERT_NE(goods.produts, nullptr);
        EXPECT_EQ(goods.produts->firstChargeInfo() != nullptr, c.firstCharge) << c.flag << c.first;
        if (c.firstCharge) {
            ASSERT_EQ(goods.produts->firstChargeInfo()->GoodsList.size(), 1u);
            EXPECT_EQ(goods.produts->firstChargeInfo()->sendExt, "");
        }
        EXPECT_EQ(RZGlobalInfoManager::singleton().Result_url, "https://pay/result");
        EXPECT_EQ(goods.Mpjson.find("\\/"), std::string::npos);
        EXPECT_NE(goods.ProductListJson.find("\"productid\":\"g45\""), std::string::npos);
    }
    PayGoodsResovle goods;
    std::string text = reply;
    text.replace(text.find("FLAG"), 4, "0");
    text.replace(text.find("FIRST"), 5, "{}");
    goods.ResovleProtocol(nlohmann::json::parse(text));
    ASSERT_NE(goods.produts, nullptr);
    const auto& products = goods.produts->products();
    ASSERT_EQ(products.size(), 3u);
    // 45 coins: the tier of 30 (33 percent); 5 coins: no tier; 60 coins: the tier of 60 with its label.
    EXPECT_EQ(products[0].exCoinCount, "15");
    EXPECT_EQ(products[0].gamePropertiesPresented.size(), 2u);
    EXPECT_EQ(products[1].exCoinCount, "0");
    EXPECT_TRUE(products[1].gamePropertiesPresented.empty());
    EXPECT_EQ(products[2].exCoinCount, "6");
    EXPECT_EQ(products[2].sendExt, "hot");
    EXPECT_EQ(products[2].productId, "g60");
    EXPECT_EQ(products[2].price, "600");
    // A copy keeps each gift's name and number.
    const GameProductModel copy = products[0].mutableCopyWithZone();
    ASSERT_EQ(copy.gamePropertiesPresented.size(), 2u);
    EXPECT_EQ(copy.gamePropertiesPresented[1].Name, "B");
    EXPECT_EQ(copy.gamePropertiesPresented[1].GoodsNumber, "5");
    EXPECT_EQ(products[0].myCompare(products[1]), 1);
    EXPECT_EQ(products[1].myCompare(products[0]), -1);
    EXPECT_EQ(products[0].myCompare(products[0]), 0);

    PayGoodsResovle empty;
    empty.ResovleProtocol(nlohmann::json::parse(R"({"ret":0})"));
    EXPECT_TRUE(empty.produts->products().empty());
    EXPECT_TRUE(empty.ProductListJson.empty());
    EXPECT_TRUE(empty.Mpjson.empty());
}

} // namespace
} // namespace PaymentTest
