/*
 * Shows a header and a list of coin packages in one container and passes the user's choices on to
 * a delegate. The view is the list's datasource and translates between it and the product
 * datasource: for each index asked for, listViewCellAtIndex turns a product model into a new cell.
 * update refreshes the header texts and the list when the data changes, while layoutSubviews
 * reloads the list itself because the cells depend on its frame. Subviews are looked up by tag,
 * and both methods do nothing if one is absent.
 */
#include "sdk/payment/UIGameCoinPromotionView.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "sdk/payment/UIListView.h"

namespace {

// Fallbacks for items and titleText, which return references and so need an object that outlives
// the call.
const std::vector<std::shared_ptr<UIGameCoinPromotionItemView>> kPromotionViewNoItems;
const std::string kPromotionViewNoTitle;

} // namespace

std::shared_ptr<UIGameCoinPromotionView> UIGameCoinPromotionView::create(long orientation) {
    return std::make_shared<UIGameCoinPromotionView>(orientation);
}

UIGameCoinPromotionView::UIGameCoinPromotionView(long orientation) : m_orientation(orientation) {
    initAllSubviews();
}

void UIGameCoinPromotionView::initAllSubviews() {
    setBackgroundColor(Platform::UIColor::Clear());
    setClipsToBounds(true);
    setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    setCornerRadius(2.0);

    // Header and list share this container so that layoutSubviews can centre them as one block.
    auto container = std::make_shared<Platform::UIView>();
    container->setTag(kTagContainer);
    container->setBackgroundColor(CommonUtility::getColorFromRed(239, 239, 244, 255));

    std::shared_ptr<UIPayHeaderView> header = UIPayHeaderView::create(std::string(), m_orientation);
    header->setTag(kTagHeader);
    header->setShowRightImgBtn(kCloseImageName);
    // The view registers itself here and with the list below, which is how close taps, selections
    // and cell requests reach the callbacks at the end of the class.
    header->setDelegate(this);
    header->setHeaderPromotionMessage(std::string());

    std::shared_ptr<UIListView> list = UIListView::create(m_orientation);
    list->setTag(kTagList);
    list->setListViewDelegate(this);
    list->setDatasource(this);

    container->addSubview(header);
    container->addSubview(list);
    addSubview(container);
}

Platform::UIView* UIGameCoinPromotionView::container() const {
    return CommonUtility::getSubview(this, kTagContainer);
}

UIPayHeaderView* UIGameCoinPromotionView::header() const {
    Platform::UIView* box = container();
    return box != nullptr ? dynamic_cast<UIPayHeaderView*>(CommonUtility::getSubview(box, kTagHeader))
                          : nullptr;
}

UIListView* UIGameCoinPromotionView::listView() const {
    Platform::UIView* box = container();
    return box != nullptr ? dynamic_cast<UIListView*>(CommonUtility::getSubview(box, kTagList)) : nullptr;
}

const std::string& UIGameCoinPromotionView::titleText() const {
    UIPayHeaderView* bar = header();
    return bar != nullptr ? bar->title() : kPromotionViewNoTitle;
}

// The text is read back from the header's own label, so it is what the header holds and not what
// the datasource would answer now.
std::string UIGameCoinPromotionView::messageText() const {
    UIPayHeaderView* bar = header();
    if (bar == nullptr) {
        return std::string();
    }
    const auto* label =
        dynamic_cast<const Platform::UILabel*>(CommonUtility::getSubview(bar, UIPayHeaderView::kTagMessage));
    return label != nullptr ? label->text() : std::string();
}

const std::vector<std::shared_ptr<UIGameCoinPromotionItemView>>& UIGameCoinPromotionView::items() const {
    UIListView* list = listView();
    return list != nullptr ? list->cells() : kPromotionViewNoItems;
}

// Without a datasource the texts are emptied and the list is still reloaded, with a cell count of
// 0, so no old products remain.
void UIGameCoinPromotionView::update() {
    UIPayHeaderView* bar = header();
    UIListView* list = listView();
    if (bar == nullptr || list == nullptr) {
        return;
    }
    std::string message;
    std::string name;
    if (m_datasource != nullptr) {
        message = m_datasource->promotionMessege().value_or(std::string());
        name = m_datasource->produceName();
    }
    bar->setHeaderPromotionMessage(message);
    // An empty name gives an empty title instead of a lone "购买"; the name "金币" gives "购买金币".
    bar->setTitle(name.empty() ? std::string() : "购买" + name);
    list->reloadData();
    // Returns to the start, since the old scroll position belonged to the previous products.
    list->setContentOffset({0.0, 0.0});
    setNeedsLayout();
}

Platform::CGSize UIGameCoinPromotionView::getPaddingByOrientation() const {
    const bool portrait = Platform::IsPortraitOrientation(m_orientation);
    // Idiom 1 is the iPad, which gets fixed margins; elsewhere a margin of 10 is scaled, so a
    // width ratio of 1.2 gives 12. layoutSubviews uses only the width.
    if (Platform::UIApplication::GetInstance().GetUserInterfaceIdiom() == 1) {
        return {portrait ? 100.0 : 150.0, 100.0};
    }
    const Platform::CGSize ratio = CommonUtility::getSizeRatio(m_orientation);
    return {10.0 * ratio.width, 10.0 * ratio.height};
}

void UIGameCoinPromotionView::layoutSubviews() {
    Platform::UIView* box = container();
    UIPayHeaderView* bar = header();
    UIListView* list = listView();
    if (box == nullptr || bar == nullptr || list == nullptr) {
        return;
    }
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const bool modern = screen.GetSystemVersionNumber() >= 7.0;
    const long orientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    // True when the app handles rotation itself and the status bar is in landscape (3 or 4); the
    // screen's width and height then change roles below.
    const bool turned = CommonUtility::ignoreOrientation() && (orientation == 3 || orientation == 4);
    const double padW = getPaddingByOrientation().width;
    // A 320 wide view with a margin of 10 leaves 300 for the container.
    const double width = bounds().size.width - 2.0 * padW;

    if (Platform::IsPortraitOrientation(m_orientation)) {
        // Loaded first because the list's height, read on the next line, depends on its cells.
        list->reloadData();
        const double listHeight = list->frame().size.height;
        bar->setFrame({0.0, 0.0, width, bar->frame().size.height});
        list->setMaxBoundSize({list->frame().size.width, listHeight});
        list->setFrame({10.0, bar->frame().GetMaxY(), width - 20.0, listHeight});
        // Again, now that the items fit the list's final width.
        list->reloadData();
        // Read after the second reload, which may have changed the list's height. The 20 is the
        // space left under the list.
        const double contentH = bar->frame().size.height + 20.0 + list->frame().size.height;
        double visibleH = frame().size.height;
        if (modern) {
            visibleH = turned ? screen.GetWidth() : screen.GetHeight();
        }
        // Centred vertically: content 300 high on a 568 high screen starts at 134.
        box->setFrame({padW, (visibleH - contentH) / 2.0, width, contentH});
        return;
    }

    const double contentH = bar->frame().size.height + list->frame().size.height + 20.0;
    // The origin is provisional. Only the size counts here, since setCenter below moves the
    // container without resizing it.
    box->setFrame({0.0, 0.0, width, contentH});
    Platform::CGSize r{screen.GetWidth(), screen.GetHeight()};
    if (!modern && !screen.IsStatusBarHidden()) {
        // The application frame leaves out the status bar.
        r.height -= screen.GetStatusBarHeight();
    }
    if (turned) {
        box->setCenter({r.width / 2.0, r.height / 2.0});
    } else {
        // The axes are swapped here: a 320 by 568 screen puts the centre at 284, 160.
        box->setCenter({r.height / 2.0, r.width / 2.0});
    }
    bar->setFrame({0.0, 0.0, width, bar->frame().size.height});
    list->setFrame({10.0, bar->frame().GetMaxY(), width - 20.0, list->frame().size.height});
    // Comes last so that the cells are built against the list's final frame.
    list->reloadData();
}

void UIGameCoinPromotionView::onRightImgBtnTaped() {
    if (m_delegate != nullptr) {
        m_delegate->onClose();
    }
}

// The list's index is also the product's index, because cells are requested from the datasource by
// the same number; sorting or filtering in between would request payment for the wrong product.
void UIGameCoinPromotionView::listViewOnSelectedAtIndex(UIListView& /*list*/, std::uint64_t index) {
    if (m_delegate != nullptr) {
        m_delegate->onRequestPay(index);
    }
}

double UIGameCoinPromotionView::seperatorMarginWidthOfListView(UIListView& /*list*/) {
    return kSeparator;
}

std::uint64_t UIGameCoinPromotionView::cellCountOfListView(UIListView& /*list*/) {
    return m_datasource != nullptr ? m_datasource->productCount() : 0;
}

// Makes a new cell on each call and gives null when there is no datasource or no model for the
// index.
std::shared_ptr<UIGameCoinPromotionItemView>
UIGameCoinPromotionView::listViewCellAtIndex(UIListView& /*list*/, std::uint64_t index) {
    if (m_datasource == nullptr) {
        return nullptr;
    }
    const GameProductModel* model = m_datasource->gameProductModelAtIndex(index);
    if (model == nullptr) {
        return nullptr;
    }
    std::shared_ptr<UIGameCoinPromotionItemView> item =
        UIGameCoinPromotionItemView::create(m_datasource->gameCoinIcon(), m_orientation);
    // Set before the gifts, because setGameProperty computes the size and a bonus makes a
    // landscape card 102.5 wide instead of 80.
    item->setCoinCount(model->coinCount, model->exCoinCount);
    item->setRealCurrencyPrice(model->price);
    item->setSendExt(model->sendExt);
    if (model->gamePropertiesPresented.empty()) {
        // Needed even without gifts: the size from the constructor was computed before the bonus
        // was known, and this call computes it again.
        item->setGameProperty(nullptr);
    } else {
        std::vector<std::string> gifts;
        gifts.reserve(model->gamePropertiesPresented.size());
        for (const MpGoodsInfo& gift : model->gamePropertiesPresented) {
            // Name "Gem" and number "3" give "Gem×3", the form that dividePropertyString splits at
            // the "×".
            gifts.push_back(gift.Name + "×" + gift.GoodsNumber);
        }
        item->setGameProperty(gifts);
    }
    return item;
}
