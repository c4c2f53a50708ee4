#pragma once

#include "sdk/payment/PayRecords.h"
#include "sdk/payment/RequestInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PayGoodsResovle;

class UITotalViewControllerDelegate {
public:
    virtual ~UITotalViewControllerDelegate() = default;
    virtual void onRequstPay(const GameProductModel* item) = 0;
    virtual void onH5RequestPayProduct(const std::string& productId, const std::string& itemCount,
                                       const std::string& zoneId, bool deposit,
                                       const std::string& productType) = 0;
    virtual void onRefreshRepay() = 0;
    virtual void onH5LoadSucess(const std::string& page) = 0;
    virtual void onUITotalViewWillOpened() = 0;
    virtual void onUITotalViewDidClosed() = 0;
};

// The payment screen as far as the flow controller drives it: presenting, its mall, its overlays and the
// closing. Every call is recorded (for the screen's owner and the tests) as one line.
class UITotalViewController {
public:
    static std::shared_ptr<UITotalViewController>
    totalControllerWithGameCoinIcon(const std::string& icon, const std::string& productName);
    // The first-charge promotion text of a record and the game-coin name; "" without a record.
    static std::string constructFirstChargePromotionString(const Utpmpinfo* record,
                                                           const std::string& productName);

    const std::string& icon() const { return m_icon; }
    const std::string& productName() const { return m_productName; }
    void setProductName(const std::string& name) { m_productName = name; }
    long long currentProductModelIndexToPay() const { return m_indexToPay; }
    void setCurrentProductModelIndexToPay(long long index) { m_indexToPay = index; }
    bool isRepaying() const { return m_repaying; }
    void setIsRepaying(bool repaying) { m_repaying = repaying; }
    // The product being bought: none for an index outside the product list held now.
    const GameProductModel* ProductToPay() const;
    // Whether a result page has been asked for, and whether a payment started from a page runs.
    bool ResultRequested() const { return m_resultRequested; }
    bool Paying() const { return m_paying; }

    // Events of the pages: an index into the product list (the largest unsigned value: none applies), an H5
    // page's purchase of a product id.
    static constexpr unsigned long long kNoProductIndex = ~0ull;
    void onRequstPay(unsigned long long index);
    void onH5RequestPayProduct(const std::string& productId, const std::string& zoneId, bool deposit,
                               const std::string& productType);

    void setDelegate(UITotalViewControllerDelegate* delegate) { m_delegate = delegate; }
    void setInfo(RequestInfoRef info) { m_info = std::move(info); }
    const RequestInfoRef& Info() const { return m_info; }
    // Opens (the delegate hears onUITotalViewWillOpened), then runs the completion.
    void presentViewController(std::function<void()> completion);
    void showMall(bool show);
    // Closes (the delegate hears onUITotalViewDidClosed), then runs the completion.
    void dismiss(std::function<void()> completion);
    void hideHud(bool animated);
    void hideHud(bool animated, double delay);
    void showMessageHud(bool animated, const std::string& message, const std::string& detail);
    void showWaitingHud(bool animated, const std::string& message, const std::string& detail);
    // Takes the product list: its name becomes the game-coin name, its first-charge record gives the
    // promotion text.
    void setGoodsResolve(std::shared_ptr<PayGoodsResovle> goods);
    const std::shared_ptr<PayGoodsResovle>& goodsResolve() const { return m_goods; }
    void setPaySucceded();
    bool IsPresented() const { return m_presented; }

    // Every screen's calls since the last reset, in order ("present", "message <text>|<detail>", ...).
    static std::vector<std::string> RecordedCalls();
    static void ResetInstance();

private:
    UITotalViewControllerDelegate* m_delegate = nullptr;
    RequestInfoRef m_info;
    std::shared_ptr<PayGoodsResovle> m_goods;
    bool m_presented = false;
    std::string m_icon;
    std::string m_productName;
    long long m_indexToPay = -1;
    bool m_repaying = false;
    bool m_resultRequested = false;
    bool m_paying = false;
};
