#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/PayRecords.h"
#include "sdk/payment/UIResultView.h"

#include <memory>
#include <optional>

class PayGoodsResovle;

class UIResultViewControllerDelegate {
public:
    virtual ~UIResultViewControllerDelegate() = default;
    virtual void onReturnToGame() = 0;
    virtual void onContinueToBuy() = 0;
};

// The native result page inside the payment container: hosts a UIResultView (tag 1) inset by the page's
// padding, passes the goods reply and product through to it, and forwards its two buttons to the delegate.
// The container makes it once and, after each successful payment, sets the reply and product and reloads.
// Main thread only.
class UIResultViewController : public Platform::UIViewController, public UIResultViewDelegate {
public:
    static constexpr long kResultViewTag = 1;

    // A null product stands for none: the page then shows no product line.
    static std::shared_ptr<UIResultViewController>
    resultViewControllerWithGoodsResolve(std::shared_ptr<PayGoodsResovle> goods,
                                         const GameProductModel* product, long orientation);
    UIResultViewController(std::shared_ptr<PayGoodsResovle> goods, const GameProductModel* product,
                           long orientation);
    ~UIResultViewController() override;

    long orientation() const { return m_orientation; }
    const std::optional<GameProductModel>& product() const { return m_product; }
    void setProduct(const GameProductModel* product);
    // The result view's goods reply; the controller keeps no copy of its own.
    std::shared_ptr<PayGoodsResovle> re() const;
    void setRe(std::shared_ptr<PayGoodsResovle> goods);
    void reload();
    UIResultView* resultView() const { return m_resultView.get(); }

    UIResultViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(UIResultViewControllerDelegate* delegate) { m_delegate = delegate; }

    unsigned long supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(long orientation) const override;
    // Horizontal and vertical margin of the result view: 100 × 100 on a pad, else 10 × the screen's size
    // ratio for the orientation.
    Platform::CGSize getPadding() const;
    // Where the result view goes inside a controller view of bounds `bounds`.
    Platform::CGRect ResultViewFrame(const Platform::CGRect& bounds) const;

    void onReturnToGame() override;
    void onContinueToBuy() override;

private:
    long m_orientation;
    std::optional<GameProductModel> m_product;
    std::shared_ptr<UIResultView> m_resultView;
    UIResultViewControllerDelegate* m_delegate = nullptr;
};
