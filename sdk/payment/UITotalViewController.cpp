#include "sdk/payment/UITotalViewController.h"

#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/UICorraLoadingView.h"

#include <fstream>
#include <iterator>

namespace {

constexpr const char* kTotalJbCancel = "com.quenmar.corra.iap.jbh5cancel";

// The pages' time stamp reads the same wall clock as the requests' "ts", in whole seconds.
long long TotalPageNow() {
    return static_cast<long long>(Platform::WallClock::Now());
}

} // namespace

std::shared_ptr<UITotalViewController>
UITotalViewController::totalControllerWithGameCoinIcon(std::shared_ptr<const Platform::UIImage> icon,
                                                       const std::string& productName) {
    return std::make_shared<UITotalViewController>(std::move(icon), productName);
}

std::shared_ptr<UITotalViewController>
UITotalViewController::totalControllerWithGameCoinIcon(const std::string& iconPath,
                                                       const std::string& productName) {
    std::shared_ptr<const Platform::UIImage> icon;
    if (!iconPath.empty()) {
        std::ifstream in(iconPath, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        if (std::optional<Platform::UIImage> image = Platform::UIImage::FromData(bytes)) {
            icon = std::make_shared<const Platform::UIImage>(std::move(*image));
        }
    }
    return totalControllerWithGameCoinIcon(std::move(icon), productName);
}

UITotalViewController::UITotalViewController(std::shared_ptr<const Platform::UIImage> icon,
                                             const std::string& productName)
    : m_loadingView(UICorraLoadingView::corraLoadingView()),
      m_infoImageView(std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed(kInfoImageName))),
      m_icon(std::move(icon)), m_productName(productName) {
    m_infoImageView->sizeToFit();
    const std::shared_ptr<Platform::UIView>& root = view();
    // The container places its pages itself.
    root->setAutoresizesSubviews(false);
    root->setUserInteractionEnabled(true);
    m_hud = Platform::UIProgressHUD::initWithView(*root);
    m_hud->setDelegate(this);
    m_hud->setRemoveFromSuperViewOnHide(true);
    m_hud->setCustomView(m_loadingView);
    m_hud->setMode(Platform::UIProgressHUDMode::kCustomView);
    m_hud->setHorizontal(true);
    m_hud->setMargin(10.0);
    root->addSubview(m_hud);
}

UITotalViewController::~UITotalViewController() {
    ObserveActivity(false);
    for (const std::shared_ptr<Platform::UIViewController>& page : m_pages) {
        page->removeFromParentViewController();
    }
}

void UITotalViewController::loadView() {
    const long orientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    m_initialOrientation = orientation;
    m_lastOrientation = orientation;
    setView(std::make_shared<Platform::UIView>(getFrame()));
    CommonUtility::setTransparentBackground(*this, 0.5, orientation);
}

bool UITotalViewController::Landscape(long orientation) const {
    return orientation == 3 || orientation == 4;
}

unsigned long UITotalViewController::supportedInterfaceOrientations() const {
    return m_initialOrientation >= 1 && m_initialOrientation <= 4
               ? 1ul << m_initialOrientation
               : Platform::kUIInterfaceOrientationMaskPortrait;
}

bool UITotalViewController::shouldAutorotateToInterfaceOrientation(long orientation) const {
    const long supported = m_initialOrientation >= 1 && m_initialOrientation <= 4 ? m_initialOrientation : 1;
    return orientation == supported;
}

Platform::CGRect UITotalViewController::getFrame() const {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    double width = screen.GetWidth();
    double height = screen.GetHeight();
    if (screen.GetSystemVersionNumber() < 8.0 && Landscape(m_initialOrientation)) {
        std::swap(width, height);
    }
    return {0.0, 0.0, width, height};
}

// ---- pages

std::shared_ptr<Platform::UIViewController> UITotalViewController::hasViewController(long page) const {
    for (const std::shared_ptr<Platform::UIViewController>& cached : m_pages) {
        if (cached->isViewLoaded() && cached->view()->tag() == page) {
            return cached;
        }
    }
    return nullptr;
}

std::shared_ptr<Platform::UIViewController> UITotalViewController::getViewController(long page) {
    if (std::shared_ptr<Platform::UIViewController> cached = hasViewController(page)) {
        return cached;
    }
    std::shared_ptr<Platform::UIViewController> made = MakePage(page);
    if (made != nullptr) {
        m_pages.push_back(made);
    }
    return made;
}

std::shared_ptr<Platform::UIViewController> UITotalViewController::MakePage(long page) {
    switch (page) {
    case kPromotionPage: {
        auto promotion = GameCoinPromotionViewController::gameCoinPromotionControllerWithOrientation(
            m_initialOrientation, m_icon);
        promotion->view()->setTag(kPromotionPage);
        promotion->setDelegate(this);
        promotion->setGoodsResolve(m_goods);
        return promotion;
    }
    case kResultPage: {
        auto result = UIResultViewController::resultViewControllerWithGoodsResolve(m_goods, ProductToPay(),
                                                                                   m_initialOrientation);
        result->setDelegate(this);
        result->view()->setTag(kResultPage);
        return result;
    }
    case kH5ListPage:
    case kH5ResultPage: {
        auto h5 = UIH5ViewController::h5ViewControllerWithOrientation(m_initialOrientation);
        h5->view()->setTag(page);
        h5->setDelegate(this);
        h5->setPage(page == kH5ListPage ? "list" : "result");
        if (page == kH5ListPage) {
            h5->setUseScreenSizeRatio(true);
        }
        return h5;
    }
    default:
        return nullptr;
    }
}

const GameProductModel* UITotalViewController::ProductToPay() const {
    if (m_goods == nullptr || m_goods->produts == nullptr || m_indexToPay < 0) {
        return nullptr;
    }
    // A later goods reply may hold fewer products than the index counted on.
    const std::vector<GameProductModel>& products = m_goods->produts->products();
    return static_cast<std::size_t>(m_indexToPay) < products.size() ? &products[m_indexToPay] : nullptr;
}

void UITotalViewController::SetPageTouches(bool enabled) {
    if (m_currentPage == kNoPage) {
        return;
    }
    if (std::shared_ptr<Platform::UIViewController> page = hasViewController(m_currentPage)) {
        page->view()->setUserInteractionEnabled(enabled);
    }
}

void UITotalViewController::AddPage(const std::shared_ptr<Platform::UIViewController>& page,
                                    const Platform::CGRect& frame) {
    const std::shared_ptr<Platform::UIView>& pageView = page->view();
    pageView->setFrame(frame);
    if (pageView->superview() != view().get()) {
        // Under the indicator, which stays on top.
        if (m_hud->superview() == view().get()) {
            std::size_t index = 0;
            const auto& subviews = view()->subviews();
            while (index < subviews.size() && subviews[index] != m_hud) {
                ++index;
            }
            view()->insertSubviewAtIndex(pageView, index);
        } else {
            view()->addSubview(pageView);
        }
    }
    addChildViewController(page);
}

void UITotalViewController::animateInController(Platform::UIViewController& in,
                                                Platform::UIViewController& out, bool left) {
    const Platform::CGRect full = getFrame();
    const double outWidth = out.view()->frame().size.width;
    out.view()->setFrame({left ? -outWidth : outWidth, full.origin.y, outWidth, full.size.height});
    in.view()->setFrame({0.0, full.origin.y, in.view()->frame().size.width, full.size.height});
}

void UITotalViewController::SlideTo(long page, bool left, std::function<void()> arrived) {
    const std::shared_ptr<Platform::UIViewController> in = hasViewController(page);
    const std::shared_ptr<Platform::UIViewController> out =
        m_currentPage != kNoPage ? hasViewController(m_currentPage) : nullptr;
    const std::weak_ptr<int> alive = m_alive;
    const auto finish = [this, alive, in, out, arrived = std::move(arrived)](bool) {
        if (alive.expired()) {
            return;
        }
        if (out != nullptr && out != in) {
            out->removeFromParentViewController();
        }
        in->didMoveToParentViewController(this);
        if (arrived) {
            arrived();
        }
    };
    if (out == nullptr || out == in ||
        !transitionFromViewController(
            out, in, kSlideSeconds, Platform::UIViewAnimationCurve::kEaseIn,
            [this, in, out, left] { animateInController(*in, *out, left); }, finish)) {
        // Nothing on screen to slide from: the page simply takes its place.
        const Platform::CGRect full = getFrame();
        in->view()->setFrame({0.0, full.origin.y, in->view()->frame().size.width, full.size.height});
        if (out != nullptr && out != in && out->isViewLoaded()) {
            out->view()->removeFromSuperview();
        }
        finish(true);
    }
}

// ---- the flow controller's calls

void UITotalViewController::presentViewController(std::function<void()> completion) {
    Platform::UIViewController* parent = RZGlobalInfoManager::singleton().parentVc;
    if (parent == nullptr) {
        PayTool::singleton().AppleLog(kNoParentLog);
        return;
    }
    const std::weak_ptr<int> alive = m_alive;
    const bool presented = parent->presentViewController(shared_from_this(), true,
                                                         [this, alive, completion = std::move(completion)] {
                                                             if (alive.expired()) {
                                                                 return;
                                                             }
                                                             showWaitingHud(true, kEnteringText, "");
                                                             if (m_delegate != nullptr) {
                                                                 m_delegate->onUITotalViewWillOpened();
                                                             }
                                                             if (completion) {
                                                                 completion();
                                                             }
                                                         });
    if (presented) {
        m_closing = false;
        ObserveActivity(true);
    }
}

void UITotalViewController::dismiss(std::function<void()> completion) {
    if (m_closing) {
        // Closed once already: the delegate heard of it; a later caller still gets its completion.
        if (completion) {
            Platform::MainQueue::GetInstance().Post(std::move(completion));
        }
        return;
    }
    m_closing = true;
    // Held until the closing is over: the delegate drops its reference on hearing of it.
    const std::shared_ptr<UITotalViewController> self = shared_from_this();
    const auto closed = [self, completion = std::move(completion)] {
        for (const std::shared_ptr<Platform::UIViewController>& page : self->m_pages) {
            if (page->isViewLoaded()) {
                page->view()->removeFromSuperview();
            }
            page->removeFromParentViewController();
        }
        self->m_currentPage = kNoPage;
        self->ObserveActivity(false);
        if (self->m_delegate != nullptr) {
            self->m_delegate->onUITotalViewDidClosed();
        }
        self->m_resultRequested = false;
        if (completion) {
            completion();
        }
    };
    Platform::UIViewController* presenter = presentingViewController();
    if (presenter == nullptr || !presenter->dismissViewControllerAnimated(true, closed)) {
        // Not on screen: the closing still happens, on the queue's next turn like a dismissal's.
        Platform::MainQueue::GetInstance().Post(closed);
    }
}

void UITotalViewController::showMall(bool show) {
    if (show == m_mallShown) {
        if (m_repaying) {
            showRepayUI();
        }
        return;
    }
    m_mallShown = show;
    if (!show) {
        dismiss(nullptr);
        return;
    }
    SetPageTouches(true);
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    std::optional<std::string> path;
    if (!session.productID.empty() && !session.otherPath.empty()) {
        path = PayTool::getH5ChannelPagePathWithgameName(
            "", m_info != nullptr && m_info->isDepositGameCoin, session.productID,
            m_info != nullptr ? m_info->payitem : "", m_info != nullptr ? m_info->varItem : "",
            Landscape(m_initialOrientation), TotalPageNow());
    } else if (session.Mall_url.empty()) {
        const std::shared_ptr<Platform::UIViewController> page = getViewController(kPromotionPage);
        AddPage(page, getFrame());
        auto* promotion = static_cast<GameCoinPromotionViewController*>(page.get());
        promotion->setGoodsResolve(m_goods);
        m_currentPage = kPromotionPage;
        promotion->update();
        return;
    } else {
        const bool deposit =
            m_goods != nullptr && m_goods->Info != nullptr && m_goods->Info->isDepositGameCoin;
        path = PayTool::getH5ListPagePathByDirectory(
            session.Mall_url,
            m_goods != nullptr && m_goods->produts != nullptr ? m_goods->produts->name() : "", deposit,
            m_goods != nullptr ? m_goods->Mpjson : "", m_goods != nullptr ? m_goods->ProductListJson : "",
            Landscape(m_initialOrientation), TotalPageNow());
    }
    const std::shared_ptr<Platform::UIViewController> page = getViewController(kH5ListPage);
    AddPage(page, getFrame());
    m_currentPage = kH5ListPage;
    static_cast<UIH5ViewController*>(page.get())
        ->loadScheme("https", PayTool::getH5Host(), path.value_or(""));
}

void UITotalViewController::setGoodsResolve(std::shared_ptr<PayGoodsResovle> goods) {
    if (goods != m_goods) {
        m_goods = std::move(goods);
    }
    if (m_goods == nullptr || m_goods->produts == nullptr) {
        return;
    }
    GameProductsModel& products = *m_goods->produts;
    products.setName(m_productName);
    if (products.firstChargeInfo() != nullptr) {
        products.setPromotionMessage(
            constructFirstChargePromotionString(products.firstChargeInfo().get(), m_productName));
    }
    if (RZGlobalInfoManager::singleton().Mall_url.empty()) {
        if (std::shared_ptr<Platform::UIViewController> page = hasViewController(kPromotionPage)) {
            static_cast<GameCoinPromotionViewController*>(page.get())->setGoodsResolve(m_goods);
        }
    }
}

void UITotalViewController::setPaySucceded() {
    if (m_resultRequested) {
        return;
    }
    SetPageTouches(true);
    m_paying = false;
    if (m_indexToPay < 0) {
        return;
    }
    m_resultRequested = true;
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const GameProductModel* product = ProductToPay();
    if (!session.Result_url.empty() && product != nullptr) {
        showWaitingHud(true, kLoadingText, "");
        const bool deposit = m_goods->Info != nullptr && m_goods->Info->isDepositGameCoin;
        const std::optional<std::string> path = PayTool::getH5ResultPagePathByDirectory(
            session.Result_url, m_goods->produts->name(), deposit, m_goods->Mpjson, m_goods->ProductListJson,
            product->productId, product->coinCount,
            Landscape(Platform::UIApplication::GetInstance().GetStatusBarOrientation()), TotalPageNow());
        const std::shared_ptr<Platform::UIViewController> page = getViewController(kH5ResultPage);
        addChildViewController(page);
        static_cast<UIH5ViewController*>(page.get())
            ->loadScheme("https", PayTool::getH5Host(), path.value_or(""));
        return;
    }
    const std::shared_ptr<Platform::UIViewController> page = getViewController(kResultPage);
    auto* result = static_cast<UIResultViewController*>(page.get());
    addChildViewController(page);
    result->setRe(m_goods);
    result->setProduct(product);
    result->reload();
    const Platform::CGRect full = getFrame();
    AddPage(page,
            {view()->frame().size.width, full.origin.y, page->view()->frame().size.width, full.size.height});
    if (std::shared_ptr<Platform::UIViewController> current =
            m_currentPage != kNoPage ? hasViewController(m_currentPage) : nullptr) {
        current->willMoveToParentViewController(nullptr);
    }
    SlideTo(kResultPage, true, [this] {
        m_currentPage = kResultPage;
        HttpClientHelper::report("sdk.iap.resultpage.native.loadsucess");
    });
}

void UITotalViewController::showRepayUI() {
    m_repaying = false;
    if (m_currentPage != kResultPage && m_currentPage != kH5ResultPage) {
        return;
    }
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    if (!session.Mall_url.empty()) {
        const bool deposit =
            m_goods != nullptr && m_goods->Info != nullptr && m_goods->Info->isDepositGameCoin;
        const std::optional<std::string> path = PayTool::getH5ListPagePathByDirectory(
            session.Mall_url,
            m_goods != nullptr && m_goods->produts != nullptr ? m_goods->produts->name() : "", deposit,
            m_goods != nullptr ? m_goods->Mpjson : "", m_goods != nullptr ? m_goods->ProductListJson : "",
            Landscape(Platform::UIApplication::GetInstance().GetStatusBarOrientation()), TotalPageNow());
        const std::shared_ptr<Platform::UIViewController> page = getViewController(kH5ListPage);
        static_cast<UIH5ViewController*>(page.get())
            ->loadScheme("https", PayTool::getH5Host(), path.value_or(""));
        return;
    }
    const std::shared_ptr<Platform::UIViewController> page = getViewController(kPromotionPage);
    const Platform::CGRect full = getFrame();
    AddPage(page,
            {-view()->frame().size.width, full.origin.y, page->view()->frame().size.width, full.size.height});
    auto* promotion = static_cast<GameCoinPromotionViewController*>(page.get());
    promotion->setGoodsResolve(m_goods);
    promotion->update();
    SlideTo(kPromotionPage, false, [this] {
        m_currentPage = kPromotionPage;
        m_resultRequested = false;
        hideHud(true);
    });
}

// ---- indicators

void UITotalViewController::ShowHud(bool animated, const std::shared_ptr<Platform::UIView>& customView,
                                    const std::string& message, const std::string& detail) {
    m_hud->setCustomView(customView);
    m_hud->setLabelText(message);
    m_hud->setDetailsLabelText(detail);
    const std::shared_ptr<Platform::UIView>& root = view();
    if (m_hud->superview() != root.get()) {
        const Platform::CGRect bounds = root->bounds();
        m_hud->setFrame({0.0, 0.0, bounds.size.width, bounds.size.height});
        root->addSubview(m_hud);
    }
    m_hud->show(animated);
}

void UITotalViewController::showWaitingHud(bool animated, const std::string& message,
                                           const std::string& detail) {
    ShowHud(animated, m_loadingView, message, detail);
}

void UITotalViewController::showMessageHud(bool animated, const std::string& message,
                                           const std::string& detail) {
    SetPageTouches(true);
    m_paying = false;
    if (message.empty() && detail.empty()) {
        return;
    }
    ShowHud(animated, m_infoImageView, message, detail);
}

void UITotalViewController::hideHud(bool animated) {
    m_hud->hide(animated);
}

void UITotalViewController::hideHud(bool animated, double delay) {
    m_hud->hide(animated, delay);
}

void UITotalViewController::hudWasHidden(Platform::UIProgressHUD& /*hud*/) {}

// ---- the app's activity

void UITotalViewController::ObserveActivity(bool observe) {
    if (observe == m_observing) {
        return;
    }
    m_observing = observe;
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    if (!observe) {
        center.RemoveObserver(this);
        return;
    }
    center.AddObserver(
        this, Platform::kApplicationWillResignActiveNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { resignActive(); });
    center.AddObserver(
        this, Platform::kApplicationDidBecomeActiveNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { becomeActive(); });
}

void UITotalViewController::resignActive() {
    if (m_paying) {
        hideHud(true);
    }
}

void UITotalViewController::becomeActive() {
    if (!m_paying) {
        return;
    }
    if (m_hud->superview() == nullptr) {
        view()->addSubview(m_hud);
    }
    m_hud->show(true);
}

// ---- events of the pages

void UITotalViewController::onRequstPay(std::uint64_t index) {
    SetPageTouches(false);
    m_paying = true;
    if (m_delegate == nullptr) {
        return;
    }
    if (index == kNoProductIndex) {
        m_delegate->onRequstPay(nullptr);
        return;
    }
    m_indexToPay = static_cast<long long>(index);
    m_delegate->onRequstPay(ProductToPay());
}

void UITotalViewController::onH5RequestPayProduct(const std::string& productId, const std::string& zoneId,
                                                  bool deposit, const std::string& productType) {
    if (m_goods == nullptr || m_goods->produts == nullptr) {
        return;
    }
    const std::vector<GameProductModel>& products = m_goods->produts->products();
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (products[i].productId != productId) {
            continue;
        }
        if (products[i].coinCount.empty()) {
            return;
        }
        SetPageTouches(false);
        m_paying = true;
        m_indexToPay = static_cast<long long>(i);
        if (m_delegate != nullptr) {
            m_delegate->onH5RequestPayProduct(productId, products[i].coinCount, zoneId, deposit, productType);
        }
        return;
    }
}

void UITotalViewController::onGameCoinPromotionViewClosed() {
    showMall(false);
    HttpClientHelper::report("sdk.iap.mallpage.native.close");
}

void UITotalViewController::onReturnToGame() {
    showMall(false);
    HttpClientHelper::report("sdk.iap.resultpage.native.returntogamebtn");
}

void UITotalViewController::onClose() {
    showMall(false);
    HttpClientHelper::report("sdk.iap.mallpage.h5.close");
}

void UITotalViewController::onContinueToBuy() {
    onRepay();
    HttpClientHelper::report("sdk.iap.resultpage.native.continuetobuybtn");
}

void UITotalViewController::onRepay() {
    if (m_delegate != nullptr) {
        m_repaying = true;
        m_delegate->onRefreshRepay();
    }
}

void UITotalViewController::onPageError(const std::string& page, const PayH5Error& error) {
    if (m_delegate != nullptr) {
        m_delegate->onH5PageError(page, error);
    }
}

void UITotalViewController::onPageLoadError(const std::string& page, const PayH5Error& error) {
    if (m_delegate != nullptr) {
        m_delegate->onH5PageLoadError(page, error);
    }
}

void UITotalViewController::onPageRefresh(const std::string& /*page*/) {
    showWaitingHud(true, kLoadingText, "");
}

void UITotalViewController::onPageLoadSucess(const std::string& page) {
    const Platform::CGRect full = getFrame();
    const double width = view()->frame().size.width;
    const auto placeAndSlide = [&](long code, double x, bool left, bool resultFlag) {
        const std::shared_ptr<Platform::UIViewController> next = getViewController(code);
        AddPage(next, {x, full.origin.y, next->view()->frame().size.width, full.size.height});
        SlideTo(code, left, [this, code, resultFlag] {
            m_currentPage = code;
            m_resultRequested = resultFlag;
        });
    };
    if (m_currentPage == kPromotionPage) {
        placeAndSlide(kH5ResultPage, width, true, false);
    } else if (m_currentPage == kResultPage || m_currentPage == kH5ResultPage) {
        placeAndSlide(kH5ListPage, -width, false, false);
    } else if (m_currentPage == kH5ListPage && childViewControllers().size() >= 2) {
        placeAndSlide(kH5ResultPage, width, true, true);
    }
    if (m_delegate != nullptr) {
        m_delegate->onH5LoadSucess(page);
    }
}

void UITotalViewController::onJbCancelWithOfferId(const std::string& offerId, const std::string& productId) {
    Platform::NotificationCenter::GetDefault().Post(kTotalJbCancel,
                                                    {{"offerid", offerId}, {"productid", productId}});
}

void UITotalViewController::onJbPaySuccessWithOfferId(const std::string& /*offerId*/,
                                                      const std::string& /*productId*/,
                                                      const std::string& /*saveNumber*/,
                                                      const std::string& /*saveType*/) {}

std::string UITotalViewController::constructFirstChargePromotionString(const Utpmpinfo* record,
                                                                       const std::string& productName) {
    if (record == nullptr) {
        return std::string();
    }
    const int threshold = PayIntValue(record->Number);
    std::string bonusText;
    if (record->SendType == "1") {
        const int rate = PayIntValue(record->SendRate);
        const float bonus = static_cast<float>(threshold) * static_cast<float>(rate / 100.0);
        long long whole = static_cast<long long>(bonus);
        // A remainder of more than one hundredth rounds up; exactly one hundredth does not.
        const long long remainder = static_cast<long long>(bonus * 100 - static_cast<float>(whole * 100));
        if (remainder > 1) {
            ++whole;
        }
        bonusText = whole >= 1 ? std::to_string(whole) : "0";
    } else {
        bonusText = record->SendNumber;
    }
    std::string text;
    const std::string reach = threshold >= 1
                                  ? "首次充值满" + std::to_string(threshold) + productName + "，额外赠送"
                                  : "首次充值任意数额" + productName + "，额外赠送";
    if (PayIntValue(bonusText) >= 1) {
        text = reach + bonusText + productName;
        if (!record->GoodsList.empty()) {
            text += "+";
        }
    } else {
        if (record->GoodsList.empty()) {
            return std::string();
        }
        text = reach;
    }
    for (std::size_t i = 0; i < record->GoodsList.size(); ++i) {
        if (i > 0) {
            text += "，";
        }
        text += record->GoodsList[i].Name + "×" + record->GoodsList[i].GoodsNumber;
    }
    return text;
}
