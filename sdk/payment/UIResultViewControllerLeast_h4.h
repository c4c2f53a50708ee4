#pragma once

#include "platform/ui/UIViewController.h"
#include "sdk/payment/PayRecords.h"
#include "sdk/payment/UIResultView.h"

#include <memory>

class PayGoodsResovle;

class UIResultViewControllerDelegate {
public:
    virtual ~UIResultViewControllerDelegate() = default;
    virtual void onReturnToGame() = 0;
    virtual void onContinueToBuy() = 0;
};

// The native result page as the container needs it: hosts a result view (tag 1) and passes its buttons on.
class UIResultViewController : public Platform::UIViewController, public UIResultViewDelegate {
public:
    static std::shared_ptr<UIResultViewController>
    resultViewControllerWithGoodsResolve(std::shared_ptr<PayGoodsResovle> goods,
                                         const GameProductModel* product, long orientation);
    UIResultViewController(std::shared_ptr<PayGoodsResovle> goods, const GameProductModel* product,
                           long orientation);

    void setDelegate(UIResultViewControllerDelegate* delegate) { m_delegate = delegate; }
    void setProduct(const GameProductModel* product);
    void setRe(std::shared_ptr<PayGoodsResovle> goods);
    void reload();
    UIResultView& resultView() { return *m_resultView; }
    unsigned long supportedInterfaceOrientations() const override;

    void onReturnToGame() override;
    void onContinueToBuy() override;

private:
    std::shared_ptr<UIResultView> m_resultView;
    UIResultViewControllerDelegate* m_delegate = nullptr;
    long m_orientation;
};
