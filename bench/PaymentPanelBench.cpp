// The payment SDK's promotion panel: one portrait layout pass with 50 coin packages (the pass reloads the
// list twice, making, filling and fitting every item each time) against laying out 50 plain labels of the
// same texts in one view.
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIView.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIGameCoinPromotionView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace PaymentPanelBenches {

// Times repeated layout of a promotion panel that is already populated. PanelBenchGoods builds the
// product model, and the page receives it, a frame and one update before the loop, so an iteration
// covers just the panel's own pass. The plain-label benchmark builds its whole view tree anew each
// time and so includes construction and destruction. Both count 50 items per iteration, which
// makes their rates comparable.
constexpr int kPanelBenchPackages = 50;

std::shared_ptr<PayGoodsResovle> PanelBenchGoods() {
    auto goods = std::make_shared<PayGoodsResovle>();
    goods->produts = GameProductsModel::gameProductsModel("gems", "Double coins on your first purchase");
    for (int i = 0; i < kPanelBenchPackages; ++i) {
        const std::string n = std::to_string(i + 1);
        // For i = 0 the strings are p1, pid1, 100, 10, 1 and hot; for i = 1 they are p2, pid2,
        // 200, 20 and two empty ones, so items with and without the optional texts are mixed.
        GameProductModel product = GameProductModel::gameProductModel(
            "p" + n, "pid" + n, n + "00", n + "0", i % 3 == 0 ? n : "", i % 5 == 0 ? "hot" : "");
        // Half of the packages get two gifts. They are added before push_back, which stores a copy
        // of the product.
        if (i % 2 == 0) {
            product.gamePropertiesPresented.push_back({"Diamond", "10", ""});
            product.gamePropertiesPresented.push_back({"Sword", "1", ""});
        }
        goods->produts->products().push_back(product);
    }
    return goods;
}

void BM_PaymentPanelPortraitLayout(benchmark::State& state) {
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    Platform::ScreenFacts::GetInstance().SetBounds(375.0, 667.0);
    auto page = GameCoinPromotionViewController::gameCoinPromotionControllerWithOrientation(1, nullptr);
    page->setGoodsResolve(PanelBenchGoods());
    page->view()->setFrame({0.0, 0.0, 375.0, 667.0});
    page->update();
    UIGameCoinPromotionView& panel = *page->promotionView();
    for (auto _ : state) {
        // Marks the layout as stale again; otherwise layoutIfNeeded would have nothing to do after
        // the first iteration.
        panel.setNeedsLayout();
        panel.layoutIfNeeded();
        benchmark::DoNotOptimize(panel.items().data());
    }
    // An empty panel would lay out very quickly, so a wrong item count is reported as an error and
    // not as a good time.
    if (panel.items().size() != static_cast<std::size_t>(kPanelBenchPackages)) {
        state.SkipWithError("the panel made no items");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPanelBenchPackages);
}
BENCHMARK(BM_PaymentPanelPortraitLayout);

// The floor: 50 labels of the packages' coin texts, made, sized to their text and stacked.
void BM_PaymentPanelPlainLabels(benchmark::State& state) {
    for (auto _ : state) {
        auto root = std::make_shared<Platform::UIView>(Platform::CGRect(0.0, 0.0, 375.0, 667.0));
        double y = 0.0;
        for (int i = 0; i < kPanelBenchPackages; ++i) {
            auto label = std::make_shared<Platform::UILabel>();
            label->setFont(Platform::UIFont::systemFontOfSize(24.0));
            label->setText(std::to_string((i + 1) * 10));
            // Sizing comes first because the frame below keeps the measured height and replaces
            // just the width and position.
            label->sizeToFit();
            label->setFrame({0.0, y, 375.0, label->frame().size.height});
            y += label->frame().size.height + 10.0;
            root->addSubview(label);
        }
        root->layoutIfNeeded();
        benchmark::DoNotOptimize(root->subviews().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPanelBenchPackages);
}
BENCHMARK(BM_PaymentPanelPlainLabels);

} // namespace PaymentPanelBenches
