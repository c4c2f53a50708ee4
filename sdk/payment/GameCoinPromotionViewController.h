#pragma once

#include "platform/ui/UIViewController.h"
#include "sdk/payment/UIGameCoinPromotionView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PayGoodsResovle;
class UIGameCoinPromotionView;

class GameCoinPromotionViewControllerDelegate {
public:
    virtual ~GameCoinPromotionViewControllerDelegate() = default;
    // The chosen product's index, or all bits set when no valid product was chosen.
    virtual void onRequstPay(std::uint64_t index) = 0;
    virtual void onGameCoinPromotionViewClosed() = 0;
};

// The native promotion page: the promotion panel as its view, answering the panel from the goods answer.
class GameCoinPromotionViewController : public Platform::UIViewController,
                                        public UIGameCoinPromotionViewDelegate,
                                        public UIGameCoinPromotionViewDatasource {
public:
    static std::shared_ptr<GameCoinPromotionViewController>
    gameCoinPromotionControllerWithOrientation(long orientation,
                                               std::shared_ptr<const Platform::UIImage> icon);
    GameCoinPromotionViewController(long orientation, std::shared_ptr<const Platform::UIImage> icon);

    void update();
    // 1 shifted left by the orientation for 1 to 4; the portrait mask otherwise.
    unsigned long supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(long orientation) const override;

    void onRequestPay(std::uint64_t index) override;
    void onClose() override;
    std::uint64_t productCount() override;
    std::string produceName() override;
    std::optional<std::string> promotionMessege() override;
    std::shared_ptr<const Platform::UIImage> gameCoinIcon() override;
    const GameProductModel* gameProductModelAtIndex(std::uint64_t index) override;

    void setDelegate(GameCoinPromotionViewControllerDelegate* delegate) { m_delegate = delegate; }
    GameCoinPromotionViewControllerDelegate* delegate() const { return m_delegate; }
    void setGoodsResolve(std::shared_ptr<PayGoodsResovle> goods) { m_goodsResolve = std::move(goods); }
    const std::shared_ptr<PayGoodsResovle>& goodsResolve() const { return m_goodsResolve; }
    const std::shared_ptr<UIGameCoinPromotionView>& promotionView() const { return m_promotionView; }

protected:
    void loadView() override;

private:
    std::shared_ptr<UIGameCoinPromotionView> m_promotionView;
    std::shared_ptr<const Platform::UIImage> m_icon;
    long m_orientation = 1;
    GameCoinPromotionViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<PayGoodsResovle> m_goodsResolve;
};
