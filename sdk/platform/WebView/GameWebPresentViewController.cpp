/*
 * Shows a store product in a sheet: the id is cut out of the link, the local store is asked for
 * it, and the answer's title goes to the label. The request and the view are independent, so the
 * title and the loading flag are kept as fields, and whichever of loadView, viewDidAppear or the
 * store's answer comes later picks them up. Callbacks that may outlive the controller test a
 * shared life flag before touching it.
 */
#include "sdk/platform/WebView/GameWebPresentViewController.h"

#include "platform/store/LocalStore.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "sdk/platform/WebView/NSString_Regex.h"
#include "sdk/platform/ZELKITLogger.h"

#include <algorithm>

namespace {

constexpr double kStoreSheetBarHeight = 44.0;
constexpr double kStoreSheetSpinnerSide = 20.0;

// The sheet's view: the bar across the top, the product's place below it, whatever the view's size.
class StoreSheetView : public Platform::UIView {
public:
    using UIView::UIView;
    // Goes by position, the bar first and the content second, and does nothing until both are
    // there. A view of 320 by 480 gives the content 436 points of height; one lower than the bar
    // gives it 0 instead of a negative height.
    void layoutSubviews() override {
        const double width = bounds().size.width;
        const double height = bounds().size.height;
        const auto& views = subviews();
        if (views.size() == 2) {
            views[0]->setFrame({0.0, 0.0, width, kStoreSheetBarHeight});
            views[1]->setFrame(
                {0.0, kStoreSheetBarHeight, width, std::max(0.0, height - kStoreSheetBarHeight)});
        }
    }
};

} // namespace

GameWebPresentViewController::GameWebPresentViewController() = default;

// Ends the life flag, whose weak copies the finish control and the pending store callbacks hold,
// so that a late call does not reach a destroyed controller.
GameWebPresentViewController::~GameWebPresentViewController() {
    *m_alive = false;
}

bool GameWebPresentViewController::IsAvailable() {
    return true;
}

void GameWebPresentViewController::loadView() {
    auto root = std::make_shared<StoreSheetView>(Platform::UIApplication::GetInstance().GetScreenBounds());
    root->setBackgroundColor(Platform::UIColor::White());
    auto bar = std::make_shared<Platform::UIToolbar>();
    bar->setBackgroundColor(Platform::UIColor::FromBytes(247, 247, 247));
    std::weak_ptr<bool> alive = m_alive;
    m_finishItem = std::make_shared<Platform::UIBarButtonItem>(kFinishTitle, [this, alive] {
        if (auto live = alive.lock(); live && *live) {
            productViewControllerDidFinish();
        }
    });
    bar->items = {Platform::UIBarButtonItem::FlexibleSpace(), m_finishItem};
    // The bar has to be added before the content: StoreSheetView lays the two out by index, and
    // viewDidAppear takes the last subview as the spinner's parent.
    root->addSubview(bar);
    auto content = std::make_shared<Platform::UIView>();
    m_productLabel = std::make_shared<Platform::UILabel>(Platform::CGRect(20.0, 20.0, 280.0, 24.0));
    // The store may have answered before the view was made, in which case ProductLoaded found no
    // label to write to.
    m_productLabel->setText(m_loadedTitle);
    content->addSubview(m_productLabel);
    root->addSubview(content);
    setView(root);
    root->layoutSubviews();
}

void GameWebPresentViewController::openApp(const std::string& url) {
    if (url.empty()) {
        return;
    }
    m_urlStr = url;
    std::string match = NSString_Regex::stringByRegex(url, "id\\d{8,20}");
    std::string id;
    // Copies the match without its "id": "id12345678" becomes "12345678". The pattern wants at
    // least 8 digits, so "id1234567" names no product.
    for (size_t i = 0; i < match.size(); ++i) {
        if (match.compare(i, 2, "id") == 0) {
            ++i;
            continue;
        }
        id += match[i];
    }
    m_productId = id;
    // Clears the previous product's title and spinner, also when the new link has no id. It resets
    // the loading flag too, so it must come before the flag is set below.
    ProductLoaded("");
    if (id.empty()) {
        return;
    }
    // Set before the request, so that an answer given within the call can still turn it off.
    m_loading = true;
    // The spinner exists only after the first appearance; before that, viewDidAppear starts it
    // according to the loading flag.
    if (m_waittingView != nullptr) {
        m_waittingView->startAnimating();
        m_waittingView->setHidden(false);
    }
    std::weak_ptr<bool> alive = m_alive;
    Platform::LocalStore::GetInstance().RequestProducts(
        {id},
        [this, alive, id](const std::vector<Platform::StoreProduct>& products,
                          const std::vector<std::string>&) {
            if (alive.expired()) {
                return;
            }
            // An empty list counts as a failure: it is logged and ends the loading with an empty
            // title.
            if (products.empty()) {
                ZKLOG(" Error %s with User Info %s.", "invalid product", ("{\"id\":\"" + id + "\"}").c_str());
                ProductLoaded("");
                return;
            }
            ProductLoaded(products.front().localizedTitle);
        },
        [this, alive](const Platform::StoreError& error) {
            if (alive.expired()) {
                return;
            }
            ZKLOG(" Error %s with User Info %s.", error.domain.c_str(), error.localizedDescription.c_str());
            ProductLoaded("");
        });
}

// The common end of a request, for success and failure alike. The label and the spinner may not
// exist yet; the fields keep the result for them.
void GameWebPresentViewController::ProductLoaded(const std::string& title) {
    m_loading = false;
    m_loadedTitle = title;
    if (m_productLabel != nullptr) {
        m_productLabel->setText(title);
    }
    if (m_waittingView != nullptr) {
        m_waittingView->stopAnimating();
        m_waittingView->setHidden(true);
    }
}

void GameWebPresentViewController::viewDidAppear() {
    const std::shared_ptr<Platform::UIView>& root = view();
    if (root->subviews().empty()) {
        return;
    }
    const std::shared_ptr<Platform::UIView> last = root->subviews().back();
    // Made once and kept, so that a repeated appearance does not add a second spinner.
    if (m_waittingView == nullptr) {
        m_waittingView = std::make_shared<Platform::UIActivityIndicatorView>(
            Platform::CGRect(0.0, 0.0, kStoreSheetSpinnerSide, kStoreSheetSpinnerSide));
        last->addSubview(m_waittingView);
    }
    m_waittingView->setCenter(last->center());
    // A product that answered before the sheet was up leaves nothing to wait for.
    if (m_loading) {
        m_waittingView->startAnimating();
    }
    m_waittingView->setHidden(!m_loading);
}

void GameWebPresentViewController::close() {
    dismissViewControllerAnimated(true, nullptr);
}
