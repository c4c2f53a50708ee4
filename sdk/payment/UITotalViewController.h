#pragma once

#include "platform/ui/UIProgressHUD.h"
#include "platform/ui/UIViewController.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/PayRecords.h"
#include "sdk/payment/RequestInfo.h"
#include "sdk/payment/UIH5ViewController.h"
#include "sdk/payment/UIResultViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PayGoodsResovle;
class UICorraLoadingView;

// The flow controller, as the payment pages' container reaches it. The operations with a body are optional:
// a delegate that does not override them hears nothing.
class UITotalViewControllerDelegate {
public:
    virtual ~UITotalViewControllerDelegate() = default;
    // The product chosen on the native page, or null when none applies.
    virtual void onRequstPay(const GameProductModel* item) = 0;
    // An H5 page's choice; the item count is the product's coin count.
    virtual void onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                                       const std::string& zoneId, bool deposit,
                                       const std::string& productType) = 0;
    virtual void onRefreshRepay() = 0;
    virtual void onUITotalViewWillOpened() {}
    virtual void onUITotalViewDidClosed() {}
    virtual void onH5LoadSucess(const std::string& /*page*/) {}
    virtual void onH5PageError(const std::string& /*page*/, const PayH5Error& /*error*/) {}
    virtual void onH5PageLoadError(const std::string& /*page*/, const PayH5Error& /*error*/) {}
};

// The container of the payment pages: presented over the app for one purchase flow, it makes its pages once
// (kept by their view's tag), picks the one to show from the session's settings, slides between them on the
// main queue's clock, shows a waiting or message indicator over them and turns their events into calls on
// its delegate. Main thread only.
class UITotalViewController : public Platform::UIViewController,
                              public GameCoinPromotionViewControllerDelegate,
                              public UIResultViewControllerDelegate,
                              public UIH5ViewControllerDelegate,
                              public Platform::UIProgressHUDDelegate,
                              public std::enable_shared_from_this<UITotalViewController> {
public:
    // Page codes; each is also the tag of its page's view.
    enum Page : long { kNoPage = 0, kPromotionPage = 1, kResultPage = 2, kH5ListPage = 3, kH5ResultPage = 4 };
    static constexpr double kSlideSeconds = 0.4;
    static constexpr unsigned long long kNoProductIndex = ~0ull;
    static constexpr const char* kEnteringText = "正在进入安全支付环境";
    static constexpr const char* kLoadingText = "努力加载中...";
    static constexpr const char* kInfoImageName = "kavobill_iconhint";
    static constexpr const char* kNoParentLog = "RZCorra Log:parent view controller null";

    static std::shared_ptr<UITotalViewController>
    totalControllerWithGameCoinIcon(std::shared_ptr<const Platform::UIImage> icon,
                                    const std::string& productName);
    // The icon read from a picture file (none when it cannot be read).
    static std::shared_ptr<UITotalViewController>
    totalControllerWithGameCoinIcon(const std::string& iconPath, const std::string& productName);
    UITotalViewController(std::shared_ptr<const Platform::UIImage> icon, const std::string& productName);
    ~UITotalViewController() override;

    // The first-charge promotion text of a record and the game-coin name; "" without a record.
    static std::string constructFirstChargePromotionString(const Utpmpinfo* record,
                                                           const std::string& productName);

    // ---- called by the flow controller
    // Presents over the session's presenting controller; once up: the waiting indicator, the delegate's
    // onUITotalViewWillOpened, then the completion. Without a presenting controller it logs and does nothing.
    void presentViewController(std::function<void()> completion);
    // Dismisses; afterwards the pages leave, the delegate hears onUITotalViewDidClosed, then the completion.
    void dismiss(std::function<void()> completion);
    void showMall(bool show);
    void setGoodsResolve(std::shared_ptr<PayGoodsResovle> goods);
    const std::shared_ptr<PayGoodsResovle>& goodsResolve() const { return m_goods; }
    void setPaySucceded();
    void showRepayUI();
    void showWaitingHud(bool animated, const std::string& message, const std::string& detail);
    void showMessageHud(bool animated, const std::string& message, const std::string& detail);
    void hideHud(bool animated);
    void hideHud(bool animated, double delay);

    void setDelegate(UITotalViewControllerDelegate* delegate) { m_delegate = delegate; }
    UITotalViewControllerDelegate* delegate() const { return m_delegate; }
    void setInfo(RequestInfoRef info) { m_info = std::move(info); }
    const RequestInfoRef& Info() const { return m_info; }
    long long currentProductModelIndexToPay() const { return m_indexToPay; }
    void setCurrentProductModelIndexToPay(long long index) { m_indexToPay = index; }
    bool isRepaying() const { return m_repaying; }
    void setIsRepaying(bool repaying) { m_repaying = repaying; }
    const std::shared_ptr<const Platform::UIImage>& icon() const { return m_icon; }
    void setIcon(std::shared_ptr<const Platform::UIImage> icon) { m_icon = std::move(icon); }
    const std::string& productName() const { return m_productName; }
    void setProductName(const std::string& name) { m_productName = name; }

    // ---- pages
    // The page of a code, made (and cached) when needed; null for another code.
    std::shared_ptr<Platform::UIViewController> getViewController(long page);
    // The cached page of a code, never made.
    std::shared_ptr<Platform::UIViewController> hasViewController(long page) const;
    // A full page: the screen's bounds at (0, 0).
    Platform::CGRect getFrame() const;
    // The slide's end state: the outgoing page one width off to the left (or right), the incoming at x 0.
    void animateInController(Platform::UIViewController& in, Platform::UIViewController& out, bool left);
    long currentPage() const { return m_currentPage; }
    // Its closing has begun (dismiss ran once).
    bool isClosing() const { return m_closing; }
    const std::vector<std::shared_ptr<Platform::UIViewController>>& pageCache() const { return m_pages; }
    // The product being bought: none for an index outside the product list held now.
    const GameProductModel* ProductToPay() const;
    bool IsPresented() const { return presentingViewController() != nullptr; }
    bool MallShown() const { return m_mallShown; }
    // Whether a result page has been asked for, and whether a payment started from a page runs.
    bool ResultRequested() const { return m_resultRequested; }
    bool Paying() const { return m_paying; }
    // The shared waiting and message indicator, the waiting animation and the message picture.
    const std::shared_ptr<Platform::UIProgressHUD>& Hud() const { return m_hud; }
    const std::shared_ptr<UICorraLoadingView>& LoadingView() const { return m_loadingView; }
    const std::shared_ptr<Platform::UIImageView>& InfoImageView() const { return m_infoImageView; }

    // ---- the app's activity, while on screen
    void resignActive();
    void becomeActive();

    // ---- orientation: the one found when the view loaded, only
    unsigned long supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(long orientation) const override;
    long initialOrientation() const { return m_initialOrientation; }

    // ---- events of the pages
    void onRequstPay(std::uint64_t index) override;
    void onGameCoinPromotionViewClosed() override;
    void onReturnToGame() override;
    void onContinueToBuy() override;
    void onClose() override;
    void onH5RequestPayProduct(const std::string& productId, const std::string& zoneId, bool deposit,
                               const std::string& productType) override;
    void onPageError(const std::string& page, const PayH5Error& error) override;
    void onPageLoadError(const std::string& page, const PayH5Error& error) override;
    void onPageRefresh(const std::string& page) override;
    void onPageLoadSucess(const std::string& page) override;
    void onRepay() override;
    void hudWasHidden(Platform::UIProgressHUD& hud) override;
    // The web payment route: a cancel posts the cancel notification with the ids; a success does nothing.
    void onJbCancelWithOfferId(const std::string& offerId, const std::string& productId);
    void onJbPaySuccessWithOfferId(const std::string& offerId, const std::string& productId,
                                   const std::string& saveNumber, const std::string& saveType);

protected:
    void loadView() override;

private:
    std::shared_ptr<Platform::UIViewController> MakePage(long page);
    void SetPageTouches(bool enabled);
    // Puts a page on the container's view at `frame` and makes it a child.
    void AddPage(const std::shared_ptr<Platform::UIViewController>& page, const Platform::CGRect& frame);
    // Slides from the current page to `page`; `arrived` runs once it is there.
    void SlideTo(long page, bool left, std::function<void()> arrived);
    void ShowHud(bool animated, const std::shared_ptr<Platform::UIView>& customView,
                 const std::string& message, const std::string& detail);
    bool Landscape(long orientation) const;
    void ObserveActivity(bool observe);

    UITotalViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<PayGoodsResovle> m_goods;
    RequestInfoRef m_info;
    long long m_indexToPay = -1;
    long m_currentPage = kNoPage;
    std::vector<std::shared_ptr<Platform::UIViewController>> m_pages;
    std::shared_ptr<Platform::UIProgressHUD> m_hud;
    std::shared_ptr<UICorraLoadingView> m_loadingView;
    std::shared_ptr<Platform::UIImageView> m_infoImageView;
    bool m_mallShown = false;
    bool m_resultRequested = false;
    bool m_paying = false;
    bool m_repaying = false;
    bool m_observing = false;
    // A dismissal has begun since the last presentation.
    bool m_closing = false;
    long m_initialOrientation = 1;
    long m_lastOrientation = 1;
    std::shared_ptr<const Platform::UIImage> m_icon;
    std::string m_productName;
    // Calls waiting on the clock stop with the container.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
