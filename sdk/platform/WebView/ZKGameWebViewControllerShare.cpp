// The share sheet of the in-game web view: operations of ZKGameWebViewController.
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIImage.h"
#include "sdk/platform/ResourceUtils.h"
#include "sdk/platform/WebView/ActionSheetItem.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKInterfaceImpl.h"
#include "sdk/platform/ZKPlatform.h"

#include <cmath>

namespace {

constexpr std::size_t kShareDataLimit = 32768;
constexpr double kShareMoreSeconds = 0.3;
// How long the tool bar takes to leave for the sheet and to come back.
constexpr double kSheetBarSeconds = 0.2;

const char* ShareText(const ActionSheetItem::ShareData& share, const char* key) {
    auto it = share.texts.find(key);
    return it == share.texts.end() ? nullptr : it->second.c_str();
}

void ShareToMessengerB(int scene, const ActionSheetItem::ShareData& share) {
    ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance(ePlatform_MW);
    if (backEnd == nullptr) {
        return;
    }
    backEnd->sendShareUrlContent(
        scene, ShareText(share, "title"), ShareText(share, "description"), ShareText(share, "url"),
        share.hasData ? ShareText(share, "mediaTag") : nullptr, share.hasData ? share.data.data() : nullptr,
        share.hasData ? static_cast<int>(share.data.size()) : 0, nullptr);
}

void ShareToMessengerA(int scene, const ActionSheetItem::ShareData& share) {
    const int length = share.hasData ? static_cast<int>(share.data.size()) : 0;
    int sceneValue = scene;
    ZKPlatform::GetInstance()->ZKSendAppMessageToPelta(
        sceneValue, reinterpret_cast<const unsigned char*>(ShareText(share, "title")),
        reinterpret_cast<const unsigned char*>(ShareText(share, "description")),
        reinterpret_cast<const unsigned char*>(ShareText(share, "url")),
        share.hasData ? reinterpret_cast<const unsigned char*>(share.data.data()) : nullptr, length);
}

std::string ShareIcon(const char* name) {
    return ResourceUtils::resourceBundle() + "/WebViewResources/" + name;
}

} // namespace

std::string ZKGameWebViewController::resizeWithImage(const Platform::WebSnapshot& image, double scale,
                                                     double compression) {
    const int width = static_cast<int>(image.width * scale);
    const int height = static_cast<int>(image.height * scale);
    if (width < 1 || height < 1 || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        return "";
    }
    // Nearest-pixel scaling: the share preview is small and rough anyway.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(image.height - 1, static_cast<int>(y / scale));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(image.width - 1, static_cast<int>(x / scale));
            const std::uint8_t* from = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
            std::copy(from, from + 4, &pixels[(static_cast<size_t>(y) * width + x) * 4]);
        }
    }
    std::optional<Platform::UIImage> scaled = Platform::UIImage::FromPixels(width, height, std::move(pixels));
    if (!scaled) {
        return "";
    }
    std::vector<std::uint8_t> jpeg = scaled->JPEGRepresentation(compression);
    return std::string(jpeg.begin(), jpeg.end());
}

std::string ZKGameWebViewController::ShareImageData(const Platform::WebSnapshot& image) {
    double q = static_cast<double>(0.6f);
    std::string data = resizeWithImage(image, 1.0, q);
    // Each pass scales the first snapshot down and compresses harder; the last pass (q just above 0) gives
    // no picture, so a page that never fits is shared without one.
    while (data.size() > kShareDataLimit && q > 0.1) {
        q -= 0.1;
        data = resizeWithImage(image, q, q);
    }
    return data;
}

void ZKGameWebViewController::BuildMoreItems() {
    if (!m_moreItemList.empty()) {
        return;
    }
    const bool moorvin = ZKAuthRecord::CheckPermission("ZKSendToMoorvin");
    const bool pelta = ZKAuthRecord::CheckPermission("ZKSendToPelta");
    if (moorvin) {
        m_moreItemList.push_back(ActionSheetItem::getItemByTitle(
            "分享谈圃", ShareIcon("share_tanpu.png"),
            [](const ActionSheetItem::ShareData& s) { ShareToMessengerB(1, s); }));
    }
    if (pelta) {
        m_moreItemList.push_back(ActionSheetItem::getItemByTitle(
            "分享Brisk", ShareIcon("share_brisk.png"),
            [](const ActionSheetItem::ShareData& s) { ShareToMessengerA(1, s); }));
    }
    if (moorvin) {
        m_moreItemList.push_back(ActionSheetItem::getItemByTitle(
            "默洛好友", ShareIcon("share_moorvin.png"),
            [](const ActionSheetItem::ShareData& s) { ShareToMessengerB(0, s); }));
    }
    if (pelta) {
        m_moreItemList.push_back(ActionSheetItem::getItemByTitle(
            "Pelta好友", ShareIcon("share_pelta.png"),
            [](const ActionSheetItem::ShareData& s) { ShareToMessengerA(2, s); }));
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_moreItemList.push_back(ActionSheetItem::getItemByTitle(
        "浏览器打开", ShareIcon("share_safari.png"), [weak](const ActionSheetItem::ShareData& s) {
            const char* url = ShareText(s, "url");
            if (url != nullptr && Platform::AppUrl::Parse(url)) {
                Platform::AppUrl::GetInstance().Open(url);
            } else if (auto self = weak.lock()) {
                self->showTips("网址解析失败，无法使用外部浏览器打开");
            }
        }));
}

void ZKGameWebViewController::showMore() {
    if (!m_canShowMore) {
        return;
    }
    m_canShowMore = false;
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_moreDelay = Platform::MainQueue::GetInstance().PostAfter(kShareMoreSeconds, [weak] {
        if (auto self = weak.lock()) {
            self->m_moreDelay = 0;
            self->changeCanShowMore();
        }
    });
    BuildMoreItems();
    m_shareSheetOpen = true;
    std::shared_ptr<LVActionSheet> sheet =
        LVActionSheet::initwithIconSheetDelegate(this, static_cast<int>(m_moreItemList.size()));
    m_sheet = sheet;
    sheet->showInView();
}

std::shared_ptr<LVActionSheetCell> ZKGameWebViewController::cellForActionAtIndex(int index) {
    auto cell = std::make_shared<LVActionSheetCell>();
    if (index >= 0 && index < static_cast<int>(m_moreItemList.size())) {
        cell->titleLabel->setText(m_moreItemList[index]->title);
        cell->iconView->setImage(m_moreItemList[index]->iconImg);
        cell->iconView->setBackgroundColor(Platform::UIColor::Clear());
    }
    cell->index = index;
    return cell;
}

void ZKGameWebViewController::sheetBeginPop() {
    m_toolBar.y = m_titleBar.y >= 0 ? m_toolBar.y + m_toolBar.height : m_toolBar.y;
    PlaceViews(kSheetBarSeconds);
    m_lastAnimation = kSheetBarSeconds;
}

void ZKGameWebViewController::sheetDidDismiss() {
    LayoutBars(m_titleBar.y >= 0, kSheetBarSeconds);
    m_lastAnimation = kSheetBarSeconds;
}

void ZKGameWebViewController::DidTapOnItemAtIndex(int index) {
    m_shareSheetOpen = false;
    if (index < 0 || index >= static_cast<int>(m_moreItemList.size()) || !m_moreItemList[index]->block ||
        !m_webView) {
        return;
    }
    std::weak_ptr<ZKGameWebViewController> weak = m_self;
    m_webView->TakeSnapshot([weak, index](bool ok, const Platform::WebSnapshot& snapshot) {
        auto self = weak.lock();
        if (!self || !self->m_webView) {
            return;
        }
        std::string data = ok ? ShareImageData(snapshot) : "";
        self->m_webView->EvaluateScript("document.title",
                                        [weak, index, data](bool, const std::string& title) {
                                            auto again = weak.lock();
                                            if (!again || !again->m_webView) {
                                                return;
                                            }
                                            std::map<std::string, std::string> texts;
                                            const std::string shown = title.empty() ? "分享链接" : title;
                                            std::string url = again->m_webView->GetUrl();
                                            if (url.empty()) {
                                                url = again->m_homeUrl;
                                            }
                                            url = removeParamsFromUrl(url, paramKeyList());
                                            texts["title"] = texts["description"] = texts["summary"] = shown;
                                            texts["url"] = texts["share_url"] = url;
                                            again->Share(texts, data, index);
                                        });
    });
}

void ZKGameWebViewController::Share(const std::map<std::string, std::string>& texts, const std::string& data,
                                    int index) {
    if (index < 0 || index >= static_cast<int>(m_moreItemList.size())) {
        return;
    }
    ActionSheetItem::ShareData share;
    share.texts = texts;
    if (!data.empty()) {
        share.hasData = true;
        share.data = data;
        share.texts["mediaTag"] = "MSG_INVITE";
    }
    std::shared_ptr<ActionSheetItem> item = m_moreItemList[index];
    item->block(share);
}
