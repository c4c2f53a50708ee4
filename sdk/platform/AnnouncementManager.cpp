#include "sdk/platform/AnnouncementManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/CustomizeButton.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKWebContentView.h"
#include "sdk/platform/ZELKITLogger.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>

namespace {

bool g_noticeExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool g_noticePortrait(long orientation) {
    return orientation == 1 || orientation == 2;
}

const Platform::PlistValue* g_noticeDict(const Platform::PlistValue* parent, const char* key) {
    if (parent == nullptr || !parent->IsDictionary()) {
        return nullptr;
    }
    const Platform::PlistValue* value = parent->Find(key);
    return value != nullptr && value->IsDictionary() ? value : nullptr;
}

std::string g_noticeText(const std::optional<std::string>& text) {
    return text.value_or("");
}

constexpr const char* kNoticeLogTag = "AnnouncementManager";

// The entry `key` of the style's layout for a builder, and the style in force. Without one the notice cannot
// be built: an error says which file is missing, unreadable or without the entry.
const Platform::PlistValue* g_noticeBuilderEntry(int style, const char* key, const char* what,
                                                 std::optional<Platform::PlistValue>& layout, int& inForce) {
    inForce = AnnouncementManager::getConfigData(style, layout);
    const std::string path =
        AnnouncementManager::getPrefixPathByStyle(inForce) + "/" + AnnouncementManager::kLayoutFileName;
    if (!layout) {
        if (AnnouncementManager::getConfigPathByStyle(inForce)) {
            Platform::Log(Platform::LogLevel::Error, kNoticeLogTag,
                          "no %s: the notice layout %s cannot be read", what, path.c_str());
            return nullptr;
        }
        // The style's own file is missing too when the White one stands in.
        const std::string own =
            AnnouncementManager::getPrefixPathByStyle(style) + "/" + AnnouncementManager::kLayoutFileName;
        const std::string also = own != path ? " (and so is " + own + ")" : std::string();
        Platform::Log(Platform::LogLevel::Error, kNoticeLogTag, "no %s: the notice layout %s is missing%s",
                      what, path.c_str(), also.c_str());
        return nullptr;
    }
    const Platform::PlistValue* entry = g_noticeDict(&*layout, key);
    if (entry == nullptr) {
        Platform::Log(Platform::LogLevel::Error, kNoticeLogTag,
                      "no %s: the notice layout %s has no \"%s\" dictionary", what, path.c_str(), key);
    }
    return entry;
}

} // namespace

// Layout files and styles.

int AnnouncementManager::getStyleByInt(int64_t showStyle) {
    switch (showStyle) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 3;
    }
}

std::string AnnouncementManager::getPrefixPathByStyle(int style) {
    static const char* const kFolders[] = {"WhiteAlertImages", "BlueAlertImages", "BlackAlertImages",
                                           "CustomImages"};
    const char* folder = style >= 0 && style <= 3 ? kFolders[style] : kFolders[0];
    return ResourceUtils::AnnouncementResourcePath() + "/" + folder;
}

std::optional<std::string> AnnouncementManager::getConfigPathByStyle(int style) {
    const std::string path = getPrefixPathByStyle(style) + "/" + kLayoutFileName;
    return g_noticeExists(path) ? std::optional<std::string>(path) : std::nullopt;
}

std::optional<std::string> AnnouncementManager::getPathByStyle(int style, const std::string& fileName) {
    if (fileName.empty()) {
        return std::nullopt;
    }
    const std::string path = getPrefixPathByStyle(style) + "/" + fileName;
    return g_noticeExists(path) ? std::optional<std::string>(path) : std::nullopt;
}

int AnnouncementManager::getConfigData(int style, std::optional<Platform::PlistValue>& result) {
    std::optional<std::string> path = getConfigPathByStyle(style);
    if (!path) {
        path = getConfigPathByStyle(0);
        style = 0;
    }
    result.reset();
    if (path) {
        result = Platform::PropertyList::ReadFile(*path);
    }
    return style;
}

Platform::NSTextAlignment AnnouncementManager::getAlignByType(int type) {
    switch (type) {
    case 1:
        return Platform::NSTextAlignment::kCenter;
    case 2:
        return Platform::NSTextAlignment::kRight;
    default:
        return Platform::NSTextAlignment::kLeft;
    }
}

// The queue.

namespace {
AnnouncementManager* g_noticeManager = nullptr;
}

AnnouncementManager& AnnouncementManager::sharedInstance() {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (g_noticeManager == nullptr) {
        g_noticeManager = new AnnouncementManager();
    }
    return *g_noticeManager;
}

void AnnouncementManager::ResetInstance() {
    delete g_noticeManager;
    g_noticeManager = nullptr;
}

AnnouncementManager::AnnouncementManager() {
    auto& center = Platform::NotificationCenter::GetDefault();
    center.AddObserver(
        this, KXAlertView::kDismissedNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { alertViewDismissed(); });
    center.AddObserver(this, kCanShowNextNotification,
                       [this](const std::string&, const Platform::NotificationCenter::UserInfo&) {
                           canShowNextAlertView();
                       });
    center.AddObserver(
        this, kDoNotShowNextNotification,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { noShowNextAlertView(); });
}

AnnouncementManager::~AnnouncementManager() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    // The banner's window holds the banner: take it out so both go.
    if (m_scrollTextView) {
        m_scrollTextView->stopAnimation();
        m_scrollTextView->removeFromSuperview();
    }
}

void AnnouncementManager::showAlertWithModelList(const std::vector<PushMessageDataModel>& list) {
    std::vector<Model> models;
    models.reserve(list.size());
    for (const PushMessageDataModel& record : list) {
        models.push_back(std::make_shared<PushMessageDataModel>(record));
    }
    showAlertWithModelList(models);
}

void AnnouncementManager::showAlertWithModelList(const std::vector<Model>& list) {
    std::string bannerText;
    int bannerStyle = 0;
    bool wait = false;
    for (const Model& model : list) {
        if (!model) {
            continue;
        }
        if (model->noticeType != 0) {
            bannerStyle = getStyleByInt(model->showStyle);
            const std::string content = g_noticeText(model->msgContent);
            bannerText += (content.empty() ? g_noticeText(model->msgUrl) : content) + kBannerSeparator;
        } else {
            wait = showAlertWithModel(model, wait);
        }
    }
    if (bannerText.empty()) {
        return;
    }
    if (m_scrollTextView) {
        m_scrollTextView->setText(bannerText);
    } else {
        m_scrollTextView = getBannerViewWithStyle(bannerStyle, bannerText);
    }
    if (m_scrollTextView) {
        m_scrollTextView->show();
    }
}

bool AnnouncementManager::showAlertWithModel(const Model& model, bool wait) {
    if (!model || model->noticeType != 0) {
        return false;
    }
    if (!wait && !KXAlertView::alreadyPopover()) {
        if (m_alertView) {
            m_alertView->dismiss();
            m_alertView.reset();
        }
        Block details;
        const std::string link = g_noticeText(model->msgUrl);
        if (!link.empty()) {
            const std::string msgId = g_noticeText(model->msgID);
            const bool hasId = model->msgID.has_value();
            details = [link, msgId, hasId] {
                Platform::NotificationCenter::GetDefault().Post(kDoNotShowNextNotification);
                ZKPlatform::GetInstance()->ZKOpenUrl(reinterpret_cast<const unsigned char*>(link.c_str()));
                ZKCommonMethods::reportNoticeEvent(2, hasId ? msgId.c_str() : nullptr);
            };
        }
        Block close = [] { Platform::NotificationCenter::GetDefault().Post(kCanShowNextNotification); };
        m_alertView = getAlertViewWithStyle(getStyleByInt(model->showStyle), kCancelTitle, close,
                                            kConfirmTitle, details, model);
        if (!m_alertView) {
            // Nothing could be built for this notice: say so rather than pretend it is on screen.
            ZKLOG(" no alert for notice %s", g_noticeText(model->msgID).c_str());
            return false;
        }
        m_alertView->show();
        return true;
    }
    m_popItemList.push_back(model);
    return true;
}

void AnnouncementManager::showNextAlert() {
    if (m_popItemList.empty() || KXAlertView::alreadyPopover()) {
        return;
    }
    const Model next = m_popItemList.front();
    m_popItemList.erase(std::remove(m_popItemList.begin(), m_popItemList.end(), next), m_popItemList.end());
    showAlertWithModel(next, false);
}

void AnnouncementManager::hideAlert(int which) {
    if (which != 1 && m_alertView) {
        m_alertView->dismiss();
    }
    if (which != 0 && m_scrollTextView) {
        m_scrollTextView->hide();
    }
    m_popItemList.clear();
}

void AnnouncementManager::alertViewDismissed() {
    if (m_showNextAlertFlag) {
        showNextAlert();
    }
}

// Builders.

std::shared_ptr<AnnouncementAlertView>
AnnouncementManager::getAlertViewWithStyle(int style, const std::string& cancelTitle, Block cancel,
                                           const std::string& confirmTitle, Block confirm,
                                           const Model& model) {
    std::optional<Platform::PlistValue> layout;
    int inForce = 0;
    const Platform::PlistValue* entry =
        g_noticeBuilderEntry(style, "AlertView", "notice alert", layout, inForce);
    return constructAlertView(entry, inForce, cancelTitle, std::move(cancel), confirmTitle,
                              std::move(confirm), model);
}

std::shared_ptr<AnnouncementAlertView>
AnnouncementManager::constructAlertView(const Platform::PlistValue* entry, int style,
                                        const std::string& cancelTitle, Block cancel,
                                        const std::string& confirmTitle, Block confirm, const Model& model) {
    if (entry == nullptr || !entry->IsDictionary()) {
        return nullptr;
    }
    auto alert = std::make_shared<AnnouncementAlertView>(Platform::CGRect());
    alert->setBackgroundColor(Platform::UIColor::Clear());
    alert->setCornerRadius(6.0);
    alert->setClipsToBounds(true);
    alert->cancelBlock = std::move(cancel);
    alert->cancelTitle = cancelTitle;
    alert->model = model;
    alert->confirmBlock = std::move(confirm);
    alert->confirmTitle = confirmTitle;
    alert->style = style;
    resizeAlertView(*alert, Platform::UIApplication::GetInstance().GetStatusBarOrientation(), style);
    return alert;
}

void AnnouncementManager::resizeAlertView(KXAlertView& alert, long /*orientation*/, int style) {
    float y = 0.0f;
    float w = 0.0f;
    Platform::CGRect V;
    Platform::CGRect H;
    std::shared_ptr<Platform::UIView> webView = alert.contentWebView;
    while (!alert.subviews().empty()) {
        alert.subviews().back()->removeFromSuperview();
    }
    std::optional<Platform::PlistValue> layout;
    const int inForce = getConfigData(style, layout);
    const Platform::PlistValue* entry = layout ? g_noticeDict(&*layout, "AlertView") : nullptr;
    auto* notice = dynamic_cast<AnnouncementAlertView*>(&alert);
    if (entry == nullptr) {
        if (notice != nullptr) {
            notice->builtFrom.reset();
        }
        return;
    }
    const PushMessageDataModel* model = notice != nullptr ? notice->model.get() : nullptr;

    if (const Platform::PlistValue* titleEntry = g_noticeDict(entry, "title")) {
        auto config = std::make_shared<AnnouncementViewConfig>(*titleEntry, inForce);
        V = config->verticalViewFrame;
        H = config->horizontalViewFrame;
        auto view = std::make_shared<CustomizeView>(config);
        view->setTag(kTitleTag);
        auto label = getLabelByConfig(config->fontConfig.get());
        label->setText(config->contentString.empty() ? kDefaultTitle : config->contentString);
        label->setAutoresizesSubviews(false);
        view->addSubview(label);
        alert.addSubview(view);
        y = static_cast<float>(view->frame().GetMaxY());
        w = static_cast<float>(view->frame().size.width);
    }
    if (const Platform::PlistValue* contentEntry = g_noticeDict(entry, "content")) {
        AnnouncementViewConfig config(*contentEntry, inForce);
        auto view = getContentViewbyConfig(*contentEntry, model, inForce, alert, webView, config);
        H.size.width = std::max(H.size.width, config.horizontalViewFrame.size.width);
        V.size.width = std::max(V.size.width, config.verticalViewFrame.size.width);
        const bool web = model != nullptr && model->contentType == 2;
        H.size.height +=
            web ? config.webViewHorizontalViewFrame.size.height : config.horizontalViewFrame.size.height;
        V.size.height +=
            web ? config.webViewVerticalViewFrame.size.height : config.verticalViewFrame.size.height;
        alert.addSubview(view);
        y = static_cast<float>(view->frame().GetMinY() + view->frame().size.height);
        w = std::max(w, static_cast<float>(view->frame().size.width));
    }
    if (const Platform::PlistValue* bottomEntry = g_noticeDict(entry, "bottom")) {
        auto config = std::make_shared<AnnouncementViewConfig>(*bottomEntry, inForce);
        auto view = std::make_shared<CustomizeView>(config);
        view->setTag(kBottomTag);
        H.size.width = std::max(H.size.width, config->horizontalViewFrame.size.width);
        V.size.width = std::max(V.size.width, config->verticalViewFrame.size.width);
        H.size.height += config->horizontalViewFrame.size.height;
        V.size.height += config->verticalViewFrame.size.height;
        Platform::CGRect frame = view->frame();
        if (frame.GetMinY() == 0.0) {
            frame.origin.y = y;
            view->setFrame(frame);
        }
        alert.addSubview(view);
        y = static_cast<float>(view->frame().GetMaxY());
        w = std::max(w, static_cast<float>(view->frame().size.width));
    }
    std::shared_ptr<CustomizeButton> cancelButton;
    if (const Platform::PlistValue* cancelEntry = g_noticeDict(entry, "cancelButton")) {
        auto config = std::make_shared<AnnouncementButtonConfig>(*cancelEntry, inForce);
        cancelButton = std::make_shared<CustomizeButton>(config);
        cancelButton->setTag(kCancelTag);
        Platform::CGRect frame = cancelButton->frame();
        if (frame.GetMinY() == 0.0) {
            frame.origin.y = y - frame.size.height;
            cancelButton->setFrame(frame);
        }
        const std::string title =
            config->btnTitle && !config->btnTitle->empty() ? *config->btnTitle : alert.cancelTitle;
        if (!title.empty()) {
            alert.setCancelButtonTitle(title, cancelButton, alert.cancelBlock);
        }
    }
    bool confirmBuilt = false;
    const Platform::PlistValue* confirmEntry = g_noticeDict(entry, "confirmButton");
    if (alert.confirmBlock && confirmEntry != nullptr) {
        confirmBuilt = true;
        auto config = std::make_shared<AnnouncementButtonConfig>(*confirmEntry, inForce);
        auto confirmButton = std::make_shared<CustomizeButton>(config);
        confirmButton->setTag(kConfirmTag);
        Platform::CGRect frame = confirmButton->frame();
        if (frame.GetMinY() == 0.0) {
            frame.origin.y = y - frame.size.height;
            confirmButton->setFrame(frame);
        }
        const std::string title = config->btnTitle ? *config->btnTitle : alert.confirmTitle;
        if (!title.empty()) {
            alert.addButtonWithTitle(title, confirmButton, alert.confirmBlock);
        }
        if (cancelButton && confirmButton->frame().GetMinY() == cancelButton->frame().GetMinY()) {
            Platform::CGRect left = cancelButton->frame();
            left.origin.x = 0;
            left.size.width = w / 2.0f;
            cancelButton->setFrame(left);
            Platform::CGRect right = confirmButton->frame();
            right.origin.x = left.size.width;
            right.size.width = w / 2.0f;
            confirmButton->setFrame(right);
        }
    }
    if (!confirmBuilt && cancelButton) {
        Platform::CGRect frame = cancelButton->frame();
        frame.size.width = w;
        cancelButton->setFrame(frame);
    }
    alert.setFrame({0, 0, w, y});
    alert.verticalViewFrame = V;
    alert.horizontalViewFrame = H;
    if (notice != nullptr) {
        notice->builtFrom = notice->CurrentBuildKey();
    }
}

std::shared_ptr<ZIZodaScrollTextView>
AnnouncementManager::getBannerViewWithStyle(int style, const std::string& message) {
    std::optional<Platform::PlistValue> layout;
    int inForce = 0;
    const Platform::PlistValue* entry =
        g_noticeBuilderEntry(style, "BannerView", "scrolling notice", layout, inForce);
    return constructBannerView(entry, &message, inForce);
}

std::shared_ptr<ZIZodaScrollTextView>
AnnouncementManager::constructBannerView(const Platform::PlistValue* entry, const std::string* message,
                                         int style) {
    if (entry == nullptr || !entry->IsDictionary()) {
        return nullptr;
    }
    auto config = std::make_shared<AnnouncementViewConfig>(*entry, style);
    auto banner = ZIZodaScrollTextView::Make(config);
    banner->setTag(kBannerTag);
    if (message != nullptr) {
        banner->setText(*message);
    }
    return banner;
}

std::shared_ptr<Platform::UILabel>
AnnouncementManager::getLabelByConfig(const AnnouncementFontConfig* config) {
    auto label = std::make_shared<Platform::UILabel>(config ? config->viewFrame : Platform::CGRect());
    if (config != nullptr) {
        label->setTextColor(config->fontColor);
        label->setTextAlignment(getAlignByType(config->textAlign));
        label->setFont(Platform::UIFont::systemFontOfSize(config->fontSize));
    }
    label->setBackgroundColor(Platform::UIColor::Clear());
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<Platform::UIView> AnnouncementManager::getContentViewbyConfig(
    const Platform::PlistValue& entry, const PushMessageDataModel* model, int style, KXAlertView& alert,
    std::shared_ptr<Platform::UIView> webView, AnnouncementViewConfig& config) {
    auto configCopy = std::make_shared<AnnouncementViewConfig>(config);
    auto view = std::make_shared<CustomizeView>(configCopy);
    const int contentType = model != nullptr ? model->contentType : 0;
    view->contentType = contentType;
    view->setTag(kContentTag);
    const long orientation = Platform::UIApplication::GetInstance().GetStatusBarOrientation();
    const bool portrait = g_noticePortrait(orientation);
    if (contentType == 2) {
        view->setFrame(portrait ? config.webViewVerticalViewFrame : config.webViewHorizontalViewFrame);
        auto web = std::dynamic_pointer_cast<ZKWebContentView>(webView);
        if (web) {
            web->SetDelegate(view.get());
            web->setFrame(view->bounds());
            web->Reload();
        } else {
            web = std::make_shared<ZKWebContentView>(view->bounds());
            web->SetScalesPageToFit(true);
            web->setBackgroundColor(Platform::UIColor::Clear());
            web->SetDelegate(view.get());
            web->LoadUrl(model != nullptr ? g_noticeText(model->contentUrl) : std::string());
        }
        view->addSubview(web);
        view->contentWebView = web;
        alert.contentWebView = web;
    } else if (contentType == 1) {
        view->setFrame(portrait ? config.verticalViewFrame : config.horizontalViewFrame);
        const int64_t wanted = portrait ? 1 : 2;
        const PicDataModel* picture = nullptr;
        if (model != nullptr) {
            for (const PicDataModel& candidate : model->picArray) {
                if (candidate.screenDir == wanted) {
                    picture = &candidate;
                    break;
                }
            }
        }
        auto web = std::dynamic_pointer_cast<ZKWebContentView>(webView);
        if (web) {
            web->setFrame(view->bounds());
        } else {
            web = std::make_shared<ZKWebContentView>(view->bounds());
            web->setBackgroundColor(Platform::UIColor::Clear());
            web->SetScalesPageToFit(true);
        }
        web->SetDelegate(view.get());
        view->contentWebView = web;
        alert.contentWebView = web;
        // No picture for this orientation, or no file: the band stays empty.
        std::string bytes;
        if (picture != nullptr && !picture->picPath.empty()) {
            std::ifstream in(picture->picPath, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (!bytes.empty()) {
            web->LoadData(bytes, kPictureMimeType);
        }
        view->addSubview(web);
    } else {
        const double h0 = view->frame().size.height;
        double titleBottom = 0.0;
        if (const Platform::PlistValue* titleEntry = g_noticeDict(&entry, "contentTitle")) {
            AnnouncementViewConfig titleConfig(*titleEntry, style);
            auto label = getLabelByConfig(titleConfig.fontConfig.get());
            label->setText(model ? g_noticeText(model->msgTitle) : std::string());
            label->setCenter({view->center().x, label->center().y});
            const double height = label->font().sizeOfText(label->text(), label->frame().size.width).height;
            titleBottom = label->frame().GetMinY() + height + 20.0;
            view->addSubview(label);
        }
        double newHeight = h0;
        bool measured = false;
        if (const Platform::PlistValue* textEntry = g_noticeDict(&entry, "contentText")) {
            measured = true;
            AnnouncementViewConfig textConfig(*textEntry, style);
            auto label = getLabelByConfig(textConfig.fontConfig.get());
            const double x = label->frame().GetMinX();
            const double width = view->frame().size.width - 2.0 * x;
            const std::string content = model ? g_noticeText(model->msgContent) : std::string();
            label->setText(content.empty() && model ? g_noticeText(model->msgUrl) : content);
            const double h = label->font().sizeOfText(label->text(), width).height;
            if (static_cast<float>(titleBottom + h) > static_cast<float>(view->frame().size.height)) {
                auto scroll = std::make_shared<Platform::UIScrollView>(
                    Platform::CGRect(x, titleBottom, width, view->frame().size.height - titleBottom));
                scroll->setTag(KXAlertView::kFlashScrollTag);
                label->setFrame({0, 0, width, h});
                scroll->addSubview(label);
                scroll->setContentSize({width, h});
                scroll->flashScrollIndicators();
                view->addSubview(scroll);
                newHeight = titleBottom + scroll->frame().size.height;
            } else {
                label->setFrame({x, titleBottom, width, h});
                view->addSubview(label);
                newHeight = static_cast<float>(titleBottom + h + 10.0);
            }
        }
        if (measured) {
            Platform::CGRect frame = view->frame();
            frame.size.height = newHeight;
            view->setFrame(frame);
            const double d = h0 - newHeight;
            config.verticalViewFrame.size.height -= d;
            config.horizontalViewFrame.size.height -= d;
        }
    }
    if (Platform::UIApplication::GetInstance().GetScreenBounds().size.height < 568.0 && contentType != 0) {
        Platform::CGRect frame = view->frame();
        if (portrait) {
            frame.size.height -= 62.0;
            config.verticalViewFrame.size.height -= 62.0;
            config.webViewVerticalViewFrame.size.height -= 62.0;
        } else {
            frame.size.height -= 32.0;
            config.horizontalViewFrame.size.height -= 32.0;
            config.webViewHorizontalViewFrame.size.height -= 32.0;
        }
        view->setFrame(frame);
    }
    return view;
}
