#include "platform/log/Log.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/UITotalViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingContainerDelegate : public UITotalViewControllerDelegate, public PayToolLogDelegate {
public:
    void onRequstPay(const GameProductModel* item) override {
        calls.push_back("pay " + (item != nullptr ? item->productId : std::string("nil")));
    }
    void onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                               const std::string& zoneId, bool deposit,
                               const std::string& productType) override {
        calls.push_back("h5 pay " + productId + " " + itemCount + " " + zoneId +
                        (deposit ? " deposit " : " ") + productType);
    }
    void onRefreshRepay() override { calls.push_back("repay"); }
    void onH5LoadSucess(const std::string& page) override { calls.push_back("loaded " + page); }
    void onUITotalViewWillOpened() override { calls.push_back("opened"); }
    void onUITotalViewDidClosed() override { calls.push_back("closed"); }
    void logwithMessage(const std::string& text) override { calls.push_back("log " + text); }
    std::vector<std::string> calls;
};

Utpmpinfo PayFirstCharge(const char* number, const char* type, const char* rate, const char* send,
                         std::vector<MpGoodsInfo> gifts = {}) {
    Utpmpinfo record;
    record.Number = number;
    record.SendType = type;
    record.SendRate = rate;
    record.SendNumber = send;
    record.GoodsList = std::move(gifts);
    return record;
}

TEST(PayContainerTest, FirstChargeTextsRoundTheRateBonusAndListTheGifts) {
    const std::vector<MpGoodsInfo> gifts = {{"Sword", "1", ""}, {"Shield", "2", ""}};
    struct Case {
        Utpmpinfo record;
        const char* text;
    };
    const Case cases[] = {
        {PayFirstCharge("6", "1", "10", ""), "首次充值满6钻石，额外赠送1钻石"},
        {PayFirstCharge("101", "1", "1", ""), "首次充值满101钻石，额外赠送1钻石"},
        {PayFirstCharge("102", "1", "1", ""), "首次充值满102钻石，额外赠送2钻石"},
        {PayFirstCharge("30", "1", "10", ""), "首次充值满30钻石，额外赠送3钻石"},
        {PayFirstCharge("0", "2", "", "50", gifts), "首次充值任意数额钻石，额外赠送50钻石+Sword×1，Shield×2"},
        {PayFirstCharge("60", "2", "", "0", gifts), "首次充值满60钻石，额外赠送Sword×1，Shield×2"},
        {PayFirstCharge("60", "2", "", "0"), ""},
        {PayFirstCharge("1", "1", "1", "", gifts), "首次充值满1钻石，额外赠送Sword×1，Shield×2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UITotalViewController::constructFirstChargePromotionString(&c.record, "钻石"), c.text)
            << c.text;
    }
    EXPECT_EQ(UITotalViewController::constructFirstChargePromotionString(nullptr, "钻石"), "");
}

class PayContainerFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        PayTool::singleton().SetLogDelegate(&delegate);
        container = UITotalViewController::totalControllerWithGameCoinIcon("icon", "钻石");
        container->setDelegate(&delegate);
        goods = std::make_shared<PayGoodsResovle>();
        goods->produts = GameProductsModel::gameProductsModel("", "");
        for (const char* id : {"gem6", "gem30", "gem60"}) {
            goods->produts->products().push_back(
                GameProductModel::gameProductModel(id, id, "600", "60", "", ""));
        }
        goods->produts->products().push_back(
            GameProductModel::gameProductModel("none", "none", "1", "", "", ""));
        auto record = std::make_shared<Utpmpinfo>(PayFirstCharge("6", "1", "10", ""));
        goods->produts->setFirstChargeInfo(record);
    }
    RecordingContainerDelegate delegate;
    std::shared_ptr<UITotalViewController> container;
    std::shared_ptr<PayGoodsResovle> goods;
};

TEST_F(PayContainerFlowTest, PresentingNeedsAParentAndPaymentsNeedAProductInTheList) {
    bool completed = false;
    container->presentViewController([&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(container->IsPresented());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"log RZCorra Log:parent view controller null"}));

    delegate.calls.clear();
    RZGlobalInfoManager::singleton().parentVc = this;
    container->presentViewController([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"opened"}));
    EXPECT_EQ(UITotalViewController::RecordedCalls().at(1), "waiting 正在进入安全支付环境|");

    container->setGoodsResolve(goods);
    EXPECT_EQ(goods->produts->name(), "钻石");
    EXPECT_EQ(goods->produts->promotionMessage(), "首次充值满6钻石，额外赠送1钻石");

    delegate.calls.clear();
    container->onRequstPay(2);
    container->onRequstPay(UITotalViewController::kNoProductIndex);
    container->onH5RequestPayProduct("gem30", "1", true, "Consumable");
    container->onH5RequestPayProduct("unknown", "1", true, "Consumable");
    container->onH5RequestPayProduct("none", "1", true, "Consumable");
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"pay gem60", "pay nil", "h5 pay gem30 60 1 deposit Consumable"}));
    EXPECT_EQ(container->currentProductModelIndexToPay(), 1);

    // A later, shorter list: the index reads no product.
    container->setCurrentProductModelIndexToPay(3);
    goods->produts->products().resize(2);
    EXPECT_EQ(container->ProductToPay(), nullptr);
}

TEST_F(PayContainerFlowTest, OnlyTheFirstSuccessShowsAResultAndIndexMinusOneOnlyReenables) {
    container->setGoodsResolve(goods);
    container->onRequstPay(UITotalViewController::kNoProductIndex);
    EXPECT_TRUE(container->Paying());
    container->setPaySucceded();
    EXPECT_FALSE(container->Paying());
    EXPECT_FALSE(container->ResultRequested());

    container->onRequstPay(0);
    container->setPaySucceded();
    container->setPaySucceded();
    EXPECT_TRUE(container->ResultRequested());
    const auto calls = UITotalViewController::RecordedCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "pay succeeded"), 1);
}

} // namespace
