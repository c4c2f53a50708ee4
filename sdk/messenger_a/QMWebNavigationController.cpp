#include "sdk/messenger_a/QMWebNavigationController.h"

#include "platform/foundation/AppFolders.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_a/QMWebViewController.h"
#include "sdk/messenger_a/QmApiTool.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The title keeps clear of the buttons at the bar's ends.
constexpr double kQMTitleInset = 80.0;

// The navigation controller's view: the bar across the top (its title within it), the page below, whatever
// the view's size.
class QMWebNavigationView : public Platform::UIView {
public:
    using UIView::UIView;
    std::weak_ptr<Platform::UIView> bar;
    std::weak_ptr<Platform::UIView> title;
    std::weak_ptr<Platform::UIView> page;

    void layoutSubviews() override {
        const double width = bounds().size.width;
        const double height = bounds().size.height;
        const double barHeight = QMWebNavigationController::kBarHeight;
        if (auto view = bar.lock()) {
            view->setFrame({0.0, 0.0, width, barHeight});
        }
        if (auto view = title.lock()) {
            view->setFrame({kQMTitleInset, 0.0, std::max(0.0, width - 2.0 * kQMTitleInset), barHeight});
        }
        if (auto view = page.lock()) {
            view->setFrame({0.0, barHeight, width, std::max(0.0, height - barHeight)});
        }
    }
};

} // namespace

QMWebNavigationController::QMWebNavigationController(std::shared_ptr<QMWebViewController> root)
    : m_root(std::move(root)) {}

std::string QMWebNavigationController::NavigationBarPicturePath() {
    const std::string package = Platform::AppFolders::GetInstance().GetPackageFolder();
    const auto name = QmApiTool::getAppDefinePath("NavigationBar");
    if (!name) {
        return package + "/QuenmarOpenApi_IOS_Bundle.bundle/quenmarSDKNavigationBar.png";
    }
    // A path inside a bundle or a resource of the package by its whole name: both lie below the package.
    return package + "/" + *name;
}

void QMWebNavigationController::setTitle(const std::string& title) {
    m_title = title;
    if (m_titleLabel != nullptr) {
        m_titleLabel->setText(title);
    }
}

void QMWebNavigationController::setLeftBarButtonItem(std::shared_ptr<Platform::UIBarButtonItem> item) {
    m_leftItem = std::move(item);
    if (m_bar != nullptr) {
        m_bar->items = {m_leftItem, Platform::UIBarButtonItem::FlexibleSpace()};
    }
}

void QMWebNavigationController::loadView() {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    auto view = std::make_shared<QMWebNavigationView>(
        Platform::CGRect(0.0, 0.0, screen.size.width, screen.size.height));
    view->setBackgroundColor(Platform::UIColor::White());
    setView(view);
    m_bar = std::make_shared<Platform::UIToolbar>();
    m_bar->setBackgroundColor(Platform::UIColor::FromBytes(247, 247, 247));
    m_titleLabel = std::make_shared<Platform::UILabel>();
    m_titleLabel->setTextAlignment(Platform::NSTextAlignment::kCenter);
    m_titleLabel->setFont(Platform::UIFont::boldSystemFontOfSize(17.0));
    m_titleLabel->setUserInteractionEnabled(false);
    m_bar->addSubview(m_titleLabel);
    view->bar = m_bar;
    view->title = m_titleLabel;
    setTitle(m_title);
    setLeftBarButtonItem(m_leftItem);
    if (m_root != nullptr) {
        addChildViewController(m_root);
        view->addSubview(m_root->view());
        view->page = m_root->view();
        m_root->didMoveToParentViewController(this);
    }
    view->addSubview(m_bar);
    view->layoutSubviews();
    view->layoutIfNeeded();
    viewDidLoad();
}

void QMWebNavigationController::viewDidLoad() {
    std::ifstream file(NavigationBarPicturePath(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::optional<Platform::UIImage> picture = Platform::UIImage::FromData(bytes);
    m_barPicture = picture ? std::make_shared<const Platform::UIImage>(std::move(*picture)) : nullptr;
    // Stretched over the whole bar.
    m_bar->backgroundImage = m_barPicture;
}
