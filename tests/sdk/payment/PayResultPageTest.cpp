/*
 * Checks how the payment result view works out its list of gifts and how it cuts, places and
 * limits the labels that show them. Goods replies and products are built in memory and handed to
 * the view, which combines a first-charge promotion with the product's own bonus. The label text
 * and frame helpers are static and are tested without a view, while the limit on labels is checked
 * on a built and then reloaded one.
 */
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIResultView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Flattens a gift list for comparison. A missing list gives "nil" and an empty one gives an empty
// string, so the two cannot be mistaken for each other.
std::string PayGiftLine(const std::optional<std::vector<MpGoodsInfo>>& gifts) {
    if (!gifts) {
        return "nil";
    }
    std::string line;
    for (const MpGoodsInfo& gift : *gifts) {
        line += (line.empty() ? "" : ", ") + gift.Name + "×" + gift.GoodsNumber;
    }
    return line;
}

std::shared_ptr<PayGoodsResovle> PayGoods(std::optional<Utpmpinfo> firstCharge) {
    auto goods = std::make_shared<PayGoodsResovle>();
    goods->produts = GameProductsModel::gameProductsModel("Gem", "");
    // Without a promotion the setter is not called at all, so the "no promotion" cases run with
    // the first-charge information left unset.
    if (firstCharge) {
        goods->produts->setFirstChargeInfo(std::make_shared<Utpmpinfo>(*firstCharge));
    }
    return goods;
}

TEST(PayResultPageTest, GiftsMergeThePromotionWithTheProductBonusFirst) {
    const auto tier = [](const char* number, const char* type, const char* rate, const char* send,
                         std::vector<MpGoodsInfo> gifts) {
        Utpmpinfo info;
        info.Number = number;
        info.SendType = type;
        info.SendRate = rate;
        info.SendNumber = send;
        info.GoodsList = std::move(gifts);
        return info;
    };
    const std::vector<MpGoodsInfo> own = {{"A", "1", ""}, {"B", "2", ""}};
    const std::vector<MpGoodsInfo> promo = {{"B", "3", ""}, {"C", "1", ""}};
    struct Case {
        const char* name;
        const char* coins;
        const char* exCoins;
        std::vector<MpGoodsInfo> ownGifts;
        std::optional<Utpmpinfo> firstCharge;
        const char* expected;
    };
    // Rate cases take a percentage of the threshold: 10 of 60 gives 6. 5 of 45 is 2.25 and gives
    // 3, while 1 of 101 is 1.01 and gives 1, so neither nearest nor plain upward rounding fits
    // both. Below the threshold the promotion's coins and gifts both drop out. In the merged case
    // B becomes 3 + 2 = 5 in the promotion's position, and the unmatched A follows.
    const Case cases[] = {
        {"rate 10 of 60", "60", "", {}, tier("60", "1", "10", "", {}), "Gem×6"},
        {"rate 5 of 45 rounds up", "45", "", {}, tier("45", "1", "5", "", {}), "Gem×3"},
        {"rate 1 of 101 keeps 1", "101", "", {}, tier("101", "1", "1", "", {}), "Gem×1"},
        {"no send type counts as rate", "60", "", {}, tier("60", "", "10", "", {}), "Gem×6"},
        {"rate of the threshold, not of the coins", "100", "", {}, tier("60", "1", "10", "", {}), "Gem×6"},
        {"below the threshold", "30", "20", own, tier("60", "1", "10", "", promo), "Gem×20, A×1, B×2"},
        {"fixed bonus and own bonus", "60", "20", {}, tier("60", "2", "", "10", {}), "Gem×30"},
        {"own bonus without promotion", "60", "20", {}, std::nullopt, "Gem×20"},
        {"merged gifts", "60", "", own, tier("60", "1", "10", "", promo), "Gem×6, B×5, C×1, A×1"},
        {"second same name unmerged",
         "60",
         "",
         {{"B", "2", ""}},
         tier("60", "2", "", "0", {{"B", "3", ""}, {"B", "4", ""}}),
         "B×5, B×4"},
        {"nothing", "60", "0", {}, std::nullopt, "nil"},
    };
    for (const Case& c : cases) {
        GameProductModel product =
            GameProductModel::gameProductModel("60 Gem", "gem60", "600", c.coins, c.exCoins, "");
        // The gifts are put on the product before the view is built from it.
        product.gamePropertiesPresented = c.ownGifts;
        UIResultView view(Platform::CGRect(0, 0, 300, 400), PayGoods(c.firstCharge), product, 1);
        EXPECT_EQ(PayGiftLine(view.gifts()), c.expected) << c.name;
    }
}

TEST(PayResultPageTest, GiftLabelsCutNamesAndFillRowsOfThree) {
    struct Name {
        const char* name;
        Platform::CGSize size;
        const char* text;
    };
    // The limit counts characters, not bytes, and grows with the label width: at 80 wide four
    // characters fit and five are cut to three plus dots, while at 120 five fit and seven are cut
    // to five. The count after the name is never cut.
    const Name names[] = {
        {"龙之宝剑", {80, 30}, "龙之宝剑×2"},
        {"龙之宝剑盾", {80, 30}, "龙之宝...×2"},
        {"龙之宝剑盾", {120, 30}, "龙之宝剑盾×2"},
        {"龙之宝剑盾牌甲", {120, 30}, "龙之宝剑盾...×2"},
    };
    for (const Name& n : names) {
        EXPECT_EQ(UIResultView::GiftText(MpGoodsInfo{n.name, "2", ""}, n.size), n.text) << n.name;
    }

    const Platform::CGSize label{80, 30};
    const auto one = UIResultView::GiftFrames(1, 300, 100, label, 150);
    ASSERT_EQ(one.size(), 1u);
    // A single label is centred: (300 - 80) / 2 = 110.
    EXPECT_EQ(one[0], Platform::CGRect(110, 100, 80, 30));
    const auto two = UIResultView::GiftFrames(2, 300, 100, label, 150);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].GetMinY(), two[1].GetMinY());
    const auto four = UIResultView::GiftFrames(4, 300, 100, label, 150);
    ASSERT_EQ(four.size(), 4u);
    // The fourth label wraps to the left inset of 20, one row down: 100 + 30 high + 10 gap = 140.
    // The third ends at 280, the same inset from the right.
    EXPECT_EQ(four[3], Platform::CGRect(20, 140, 80, 30));
    EXPECT_EQ(four[2].GetMaxX(), 280);

    GameProductModel product = GameProductModel::gameProductModel("60 Gem", "gem60", "600", "60", "", "");
    for (int i = 0; i < 25; ++i) {
        product.gamePropertiesPresented.push_back(MpGoodsInfo{"g" + std::to_string(i), "1", ""});
    }
    UIResultView view(Platform::CGRect(0, 0, 300, 400), PayGoods(std::nullopt), product, 1);
    // Of the 25 gifts 20 are kept. Labels carry consecutive tags, so the last one is 119 and tag
    // 120 must not exist.
    EXPECT_EQ(view.propCnt(), 20u);
    EXPECT_NE(view.viewWithTag(119), nullptr);
    EXPECT_EQ(view.viewWithTag(120), nullptr);
    view.reload();
    // A reload replaces the page: a single subview means the old content was not left underneath
    // the new.
    ASSERT_EQ(view.subviews().size(), 1u);
    EXPECT_NE(view.PageSubview(119), nullptr);
    EXPECT_EQ(view.PageSubview(120), nullptr);
}

} // namespace
