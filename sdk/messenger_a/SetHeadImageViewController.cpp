/*
 * Lets the user frame a picture under a square window, crops the framed square for the delegate
 * and shows the outcome in a toast. setImage stores the picture and resetImage fits it to the
 * window; selectBtnClick starts a short timer whose handler, onTimer, crops by the scroll view's
 * zoom and offset. The delegate's answer becomes m_seq, and the result returns through
 * setViewControllerResponse. m_isSetUserPic makes onClickApp start an unfinished choice again, and
 * m_isCancelled decides whether the toast's end also calls didCancelled. A shared_ptr must own the
 * page, because its callbacks reach it through weak_from_this.
 */
#include "sdk/messenger_a/SetHeadImageViewController.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageDrawing.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/DestRectView.h"
#include "sdk/messenger_a/QMDataReport.h"
#include "sdk/messenger_a/UINotifyView.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

constexpr double kHeadHoldSeconds = 1.0;
constexpr double kHeadFadeSeconds = 0.5;
// Counted from the start of the toast. A 0.5 s fade-in and a 1.0 s hold would begin the fade-out
// at 1.5 s, so this timer takes the toast down while it is still fully shown.
constexpr double kHeadToastSeconds = 1.1;
constexpr double kHeadChooseSeconds = 0.01;

} // namespace

SetHeadImageViewController::SetHeadImageViewController() = default;

// The pending timer holds the page weakly and finds it gone.
SetHeadImageViewController::~SetHeadImageViewController() {
    // The observer was registered under this pointer as its key, so the entry has to go before the
    // address becomes invalid.
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
}

void SetHeadImageViewController::Report(const char* action) {
    QMDataReport::reportData(0, std::string(action), m_appId, std::nullopt);
}

void SetHeadImageViewController::ReportTimed(const char* action, double interval) {
    QMDataReport::reportDataWithTime(0, std::string(action), m_appId, interval, std::nullopt);
}

// Reads the whole PNG from the resource bundle into memory and decodes it. A name that gives no
// decodable picture returns null, so callers must accept a missing picture.
std::shared_ptr<const Platform::UIImage>
SetHeadImageViewController::BundlePicture(const std::string& name) const {
    std::ifstream file(Platform::AppFolders::GetInstance().GetPackageFolder() + "/" + kBundleName + "/" +
                           name + ".png",
                       std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return image ? std::make_shared<const Platform::UIImage>(std::move(*image)) : nullptr;
}

// Builds the page from the screen size. On a 320 × 480 screen each band is (480 - 320) / 2 = 80
// high, the window covers y 80 to 400, and the toolbar sits 25 down in the bottom band, flush with
// its lower edge.
void SetHeadImageViewController::loadView() {
    const auto& screen = Platform::ScreenFacts::GetInstance();
    const double W = screen.GetWidth();
    const double H = screen.GetHeight();
    setView(std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, W, H)));
    auto& page = *view();
    const double band = static_cast<float>((H - W) / 2.0);
    m_seq = -1;
    auto& screenFacts = Platform::ScreenFacts::GetInstance();
    // The old state must be read before the bar is hidden; the other way round, viewWillDisappear
    // would restore a hidden bar every time.
    m_lastControllerStatusBarHidden = screenFacts.IsStatusBarHidden();
    screenFacts.SetStatusBarHidden(true);
    m_scrollView = std::make_shared<Platform::UIZoomingScrollView>(Platform::CGRect(0, 0, W, H));
    m_scrollView->setBackgroundColor(Platform::UIColor::Black());
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    page.addSubview(m_scrollView);
    // The picture view lives inside the scroll view and is what viewForZoomingInScrollView
    // returns, so zooming scales it while the bands and the window stay put.
    m_headImage = std::make_shared<Platform::UIImageView>();
    m_headImage->setFrame({0, 0, W, H});
    m_scrollView->addSubview(m_headImage);
    const Platform::UIColor bandColour{0.0, 0.0, 0.0, 0.6};
    m_topView = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, W, band));
    m_topView->setBackgroundColor(bandColour);
    page.addSubview(m_topView);
    const double topH = m_topView->frame().size.height;
    m_bottomView = std::make_shared<Platform::UIView>(Platform::CGRect(0, topH + W, W, band));
    m_bottomView->setBackgroundColor(bandColour);
    page.addSubview(m_bottomView);
    m_destRectView = std::make_shared<DestRectView>(Platform::CGRect(0, topH, W, W));
    // The window lies on top of the scroll view, so it must let touches through or the picture
    // could not be dragged or pinched.
    m_destRectView->setUserInteractionEnabled(false);
    page.addSubview(m_destRectView);
    m_toolbar =
        std::make_shared<Platform::UIToolbar>(Platform::CGRect(0, static_cast<float>(band - 55.0), W, 55.0));
    m_bottomView->addSubview(m_toolbar);
    m_nickLabel = std::make_shared<Platform::UILabel>(Platform::CGRect(0, 25, W, topH / 2));
    m_nickLabel->setFont(Platform::UIFont::systemFontOfSize(18.0));
    m_nickLabel->setTextColor(Platform::UIColor::White());
    m_nickLabel->setTextAlignment(Platform::NSTextAlignment::kCenter);
    m_nickLabel->setText(m_nick.value_or(""));
    // The top band starts at the page's origin, so its centre is the same point in its own
    // coordinates and can serve for its subviews. setNick later replaces this placing with one
    // measured from the text.
    m_nickLabel->setCenter(m_topView->center());
    m_topView->addSubview(m_nickLabel);
    m_peltaImage = std::make_shared<Platform::UIImageView>(BundlePicture("peltaicon"));
    m_peltaImage->setFrame({30, 20, 18, 20});
    m_peltaImage->setCenter(m_topView->center());
    m_topView->addSubview(m_peltaImage);
    // The page owns the buttons and the buttons own their closures, so a strong reference here
    // would form a cycle and keep the page alive for good.
    std::weak_ptr<SetHeadImageViewController> weak = weak_from_this();
    m_cancelBtn = std::make_shared<Platform::UIBarButtonItem>("取消", [weak] {
        if (auto self = weak.lock()) {
            self->cancelBtnClick();
        }
    });
    m_cancelBtn->tintColor = Platform::UIColor::Black();
    m_cancelBtn->width = 60;
    m_selectBtn = std::make_shared<Platform::UIBarButtonItem>(kSelectTitle, [weak] {
        if (auto self = weak.lock()) {
            self->selectBtnClick();
        }
    });
    m_selectBtn->width = 60;
    m_toolbar->items = {m_cancelBtn, Platform::UIBarButtonItem::FlexibleSpace(), m_selectBtn};
    const auto bar = m_toolbar->frame().size;
    m_lable = std::make_shared<Platform::UILabel>(
        Platform::CGRect((bar.width - 90) / 2, (bar.height - 30) / 2, 90, 30));
    m_lable->setText("移动和缩放");
    m_lable->setFont(Platform::UIFont::systemFontOfSize(14.0));
    m_lable->setTextColor(Platform::UIColor::White());
    m_lable->setTextAlignment(Platform::NSTextAlignment::kCenter);
    m_toolbar->addSubview(m_lable);
    m_isSetUserPic = false;
    m_enterTime = Platform::WallClock::Now();
    // Coming back from another app (the upload's network check may have sent the user away) resumes.
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    // Registration follows a removal, so loading the view a second time still leaves one observer
    // and one onClickApp call for each activation.
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, Platform::kApplicationDidBecomeActiveNotification,
        [weak](const std::string&, const Platform::NotificationCenter::UserInfo&) {
            if (auto self = weak.lock()) {
                self->onClickApp();
            }
        });
    // The spinner runs until setImage has a picture to show. If the picture was set before the
    // view was loaded, resetImage below already places it, and setImage stops the spinner on its
    // way out.
    StartSpinner();
    resetImage();
}

// Removes a running spinner first, so at most one is on the page and m_activityView always refers
// to the visible one.
void SetHeadImageViewController::StartSpinner() {
    StopSpinner();
    // Large and white, over the dark page.
    m_activityView = std::make_shared<Platform::UIActivityIndicatorView>(
        Platform::CGRect(0, 0, 37, 37), Platform::UIActivityIndicatorViewStyle::kWhiteLarge);
    m_activityView->setCenter({view()->center().x, 240});
    view()->addSubview(m_activityView);
    m_activityView->startAnimating();
}

// Harmless to call when no spinner is running; the pointer is cleared so that a second call does
// nothing.
void SetHeadImageViewController::StopSpinner() {
    if (m_activityView) {
        m_activityView->stopAnimating();
        m_activityView->removeFromSuperview();
        m_activityView.reset();
    }
}

// Like the accessors below, calls view() first so that the page is loaded and the member is set
// before it is dereferenced.
Platform::UIZoomingScrollView& SetHeadImageViewController::scrollView() {
    view();
    return *m_scrollView;
}

Platform::UIBarButtonItem& SetHeadImageViewController::selectButton() {
    view();
    return *m_selectBtn;
}

Platform::UILabel& SetHeadImageViewController::nickLabel() {
    view();
    return *m_nickLabel;
}

double SetHeadImageViewController::topBandHeight() {
    view();
    return m_topView->frame().size.height;
}

// Stores the picture, shrinks it when its area is too large, and lays it out. A null picture
// leaves the previous one and the spinner as they are.
void SetHeadImageViewController::setImage(std::shared_ptr<const Platform::UIImage> image) {
    if (!image) {
        return;
    }
    // The stored bitmap is kept as the picture (no orientation flag reaches this page), so what the player
    // frames is what is cropped.
    const double w = image->GetWidth();
    const double h = image->GetHeight();
    m_image = image;
    m_imageSize = {w, h};
    // The longer side becomes 2048 and the other keeps the ratio: 4000 × 3000 has an area of
    // 12,000,000 and becomes 2048 × 1536. If the scaling fails, the full picture and its own size
    // stay in place.
    if (w * h > kMaxArea) {
        const Platform::CGSize target = w > h ? Platform::CGSize{kReducedSide, h * kReducedSide / w}
                                              : Platform::CGSize{w * kReducedSide / h, kReducedSide};
        auto reduced = Platform::UIImageScaledToSize(*image, static_cast<int>(std::lround(target.width)),
                                                     static_cast<int>(std::lround(target.height)));
        if (reduced) {
            m_image = std::make_shared<const Platform::UIImage>(std::move(*reduced));
            // Keeps the unrounded size while the bitmap has whole pixels: 2000 × 3000 gives
            // 1365.33 × 2048 here and a bitmap 1365 wide. onTimer makes up the difference with
            // toPixels.
            m_imageSize = target;
        }
    }
    // Loading may run loadView, which starts a spinner, so StopSpinner has to come after this
    // call.
    view();
    resetImage();
    StopSpinner();
}

// Scales a size so that its shorter side is exactly 320 and the picture covers the window: 640 ×
// 480 becomes 426.67 × 320, and a square becomes 320 × 320. Both sides must be above zero, since
// the shorter one is the divisor.
Platform::CGSize SetHeadImageViewController::ajustDisplaySize(const Platform::CGSize& size) {
    if (size.width > size.height) {
        return {size.width * kWindowSide / size.height, kWindowSide};
    }
    return {kWindowSide, size.height * kWindowSide / size.width};
}

// Puts the picture back to its smallest zoom, centred in the window. Does nothing until both the
// picture and the view exist, so setImage and loadView may call it in either order.
void SetHeadImageViewController::resetImage() {
    if (!m_image || !m_scrollView) {
        return;
    }
    const auto display = ajustDisplaySize(m_imageSize);
    // The scale at which the picture just covers the window. For 2048 × 1536 it is 426.67 / 2048,
    // about 0.208.
    const double s = static_cast<float>(display.width / m_imageSize.width);
    m_headImage->setImage(m_image);
    // The frame is the unscaled picture size, because the zoom scale below is applied on top of
    // it.
    m_headImage->setFrame({0, 0, m_imageSize.width, m_imageSize.height});
    const double topH = m_topView->frame().size.height;
    m_scrollView->setContentSize(display);
    // The insets let the picture's edges be dragged as far as the window's edges instead of
    // stopping at the page's. The extra point on the right and at the bottom matches the one-point
    // margin that onTimer adds to the offset.
    m_scrollView->setContentInset({topH, 0, m_bottomView->frame().size.height + 1, 1});
    m_scrollView->minimumZoomScale = s;
    // Leaves at least a twofold zoom range: a scale of 0.208 may grow to 1.0, the picture's own
    // size, and a small picture with a scale of 0.8 may grow to 1.6.
    m_scrollView->maximumZoomScale = s > 0.5 ? 2 * s : 1.0;
    m_scrollView->setZoomScale(s);
    // Set last, once the scale is in place. For a 426.67 × 320 display under an 80-point band the
    // offset is (53.33, -80), which puts the picture's middle in the window's middle.
    m_scrollView->setContentOffset(
        {(display.width - kWindowSide) / 2, (display.height - kWindowSide) / 2 - topH});
}

// Shortens text to a width budget in which a UTF-16 unit up to 0xFF costs 1 and any other costs 2.
// With a limit of 24, 24 Latin letters or 12 Chinese characters fit unchanged; 25 letters become
// 23 plus the ellipsis. Null stays null, and an empty text comes back empty.
std::optional<std::string>
SetHeadImageViewController::stringByQMOSDKTruncateWithDotAtLimit(unsigned limit,
                                                                 const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto points = Platform::TextMeasure::DecodeUtf8(*text);
    // UTF-16 units: characters outside the basic plane take two.
    std::vector<char16_t> units;
    std::vector<std::size_t> pointOf;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int count = points[i] > 0xFFFF ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            // Both halves of a pair are stored as the same placeholder: the loop below needs just
            // to know that they are above 0xFF, so such a character costs 4. pointOf leads back to
            // the real character.
            units.push_back(static_cast<char16_t>(count == 1 ? points[i] : 0xD800));
            pointOf.push_back(i);
        }
    }
    unsigned budget = limit;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const unsigned cost = units[k] <= 0xFF ? 1 : 2;
        if (cost > budget) {
            // One unit before the overflowing one is given up as well, to make room for the
            // ellipsis. If the very first unit does not fit, the result is the ellipsis alone.
            const std::size_t keep = k == 0 ? 0 : k - 1;
            // Whole characters only: a pair cut in half is dropped.
            std::size_t pointsKept = keep == 0 ? 0 : pointOf[keep - 1] + 1;
            // With limit 5, an "a" and two emoji overflow at unit 3, so keep is 2 and falls inside
            // the first emoji; the result is "a…" and not half a character.
            if (keep > 0 && keep < units.size() && pointOf[keep] == pointOf[keep - 1]) {
                pointsKept = pointOf[keep - 1];
            }
            return Platform::TextMeasure::EncodeUtf8(std::vector<char32_t>(
                       points.begin(), points.begin() + static_cast<std::ptrdiff_t>(pointsKept))) +
                   "…";
        }
        budget -= cost;
    }
    return text;
}

// Stores the shortened nickname and centres the icon and the text as a group in the top band. A
// null nickname clears the stored value but leaves the label as it is.
void SetHeadImageViewController::setNick(const std::optional<std::string>& nick) {
    m_nick.reset();
    if (!nick) {
        return;
    }
    m_nick = stringByQMOSDKTruncateWithDotAtLimit(kNickLimit, nick);
    view();
    m_nickLabel->setText(*m_nick);
    const double th = Platform::TextMeasure::GetInstance().LineHeight(m_nickLabel->font());
    const double tw = Platform::TextMeasure::GetInstance().WidthOf(*m_nick, m_nickLabel->font());
    const auto icon = m_peltaImage->frame().size;
    // With a page 320 wide, a text of 100 and an icon of 18, x is 101 and the label starts at 101
    // + 18 + 3.5 = 122.5. The gap is not part of the centring.
    const double x = static_cast<float>((view()->frame().size.width - tw - icon.width) / 2);
    m_peltaImage->setFrame({x, 25, icon.width, icon.height});
    m_nickLabel->setFrame({x + icon.width + 3.5, 25, tw, th});
}

// Accepts an object whose "nick" is a non-empty string; anything else returns false and leaves the
// nickname unchanged.
bool SetHeadImageViewController::setViewControllerData(const nlohmann::json& data) {
    // The order of the tests matters: on a const JSON object, operator[] may be used only for a
    // key known to exist, so contains comes first.
    if (!data.is_object() || !data.contains("nick") || !data["nick"].is_string() ||
        data["nick"].get<std::string>().empty()) {
        return false;
    }
    setNick(data["nick"].get<std::string>());
    return true;
}

// Returns whether a response was given, not whether the upload succeeded. A null response changes
// nothing on the page.
bool SetHeadImageViewController::setViewControllerResponse(const APIResponse* response) {
    if (response == nullptr) {
        return false;
    }
    setUserHeadPicResponse(response);
    return true;
}

Platform::UIView* SetHeadImageViewController::viewForZoomingInScrollView(Platform::UIScrollView&) {
    return m_headImage.get();
}

void SetHeadImageViewController::scrollViewWillBeginDragging(Platform::UIScrollView&) {
    Report("10654");
}

void SetHeadImageViewController::viewWillDisappear() {
    Platform::ScreenFacts::GetInstance().SetStatusBarHidden(m_lastControllerStatusBarHidden);
}

void SetHeadImageViewController::viewDidUnload() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    m_isSetUserPic = false;
}

// Posts the given method to the main queue and keeps the id in m_timer. If the page is destroyed
// before the delay ends, the lock fails and nothing is called.
void SetHeadImageViewController::StartTimer(double seconds, void (SetHeadImageViewController::*action)()) {
    std::weak_ptr<SetHeadImageViewController> weak = weak_from_this();
    m_timer = Platform::MainQueue::GetInstance().PostAfter(seconds, [weak, action] {
        if (auto self = weak.lock()) {
            ((*self).*action)();
        }
    });
}

// Reports how long the page was open and tells the delegate, which has to close the page, since
// nothing here does. m_seq is -1 unless a picture has been handed over and its response is still
// awaited.
void SetHeadImageViewController::cancelBtnClick() {
    m_clickTime = Platform::WallClock::Now();
    ReportTimed("10656", m_clickTime - m_enterTime);
    if (m_delegate != nullptr && m_delegate->respondsToDidCancelled()) {
        m_delegate->didCancelled(m_seq);
    }
}

void SetHeadImageViewController::selectBtnClick() {
    view();
    // Disabled for the whole attempt so that a second press cannot start another one; the offline
    // branch of onTimer and the response enable it again.
    m_selectBtn->enabled = false;
    m_clickTime = Platform::WallClock::Now();
    // The title doubles as state: after a failure it reads as a retry, and the press is reported
    // as one, without the time spent on the page.
    if (m_selectBtn->title == kRetryTitle) {
        Report("10657");
    } else {
        ReportTimed("10655", m_clickTime - m_enterTime);
    }
    // The crop and the delegate call run from the timer, after the button's own callback has
    // returned.
    StartTimer(kHeadChooseSeconds, &SetHeadImageViewController::onTimer);
}

// Carries out the choice: checks the network, crops the framed square and hands it to the
// delegate, with a second, simpler crop if the first is turned down.
void SetHeadImageViewController::onTimer() {
    Platform::MainQueue::GetInstance().CancelDelayed(m_timer);
    m_timer = 0;
    // From here on, a return to the application starts the choice again through onClickApp, until
    // a response or the offline branch clears the flag.
    m_isSetUserPic = true;
    if (Platform::Reachability::GetInstance().GetStatus() == Platform::Reachability::Status::NotReachable) {
        m_selectBtn->enabled = true;
        // Keeps removeNotifyView from calling didCancelled when the offline toast ends, so the
        // user can press retry.
        m_isCancelled = false;
        m_isSetUserPic = false;
        m_selectBtn->title = kRetryTitle;
        if (m_notify) {
            // showNotify leaves a toast alone while it is marked as animating, so the mark must be
            // cleared for the new one to be presented.
            m_notify->setIsAnimating(false);
            m_notify->removeFromSuperview();
        }
        showNotify("error", kOfflineText, true);
        return;
    }
    if (!m_image) {
        return;
    }
    const double z = static_cast<float>(m_scrollView->zoomScale());
    const auto offset = m_scrollView->contentOffset();
    const double topH = m_topView->frame().size.height;
    // The crop works in the kept picture's units. At zoom 0.208333 with offset (53.33, -80) and an
    // 80-point band, the side is 318 / 0.208333 = 1526.4 and the corner is (54.33 / 0.208333, 1 /
    // 0.208333) = (260.8, 4.8).
    const double side = kChosenSide / z;
    // The picture's bitmap is addressed in the kept picture's size.
    const double toPixels = m_image->GetWidth() / m_imageSize.width;
    auto crop =
        Platform::UIImageCrop(*m_image, {(offset.x + 1) / z * toPixels, (offset.y + topH + 1) / z * toPixels,
                                         side * toPixels, side * toPixels});
    // Larger squares are reduced to 640 × 640, while smaller ones are never enlarged: at zoom 1
    // the result stays 318 on a side.
    if (crop && side > kMaxResult) {
        crop = Platform::UIImageScaledToSize(*crop, kMaxResult, kMaxResult);
    }
    if (m_delegate == nullptr || !m_delegate->respondsToDidFinishedSetUserLocalPic()) {
        return;
    }
    if (m_fileName.empty()) {
        m_fileName = kDefaultFileName;
    }
    // The delegate receives null when the crop failed. It answers with a number for this upload,
    // or with -1 when it did not take the picture.
    m_seq = m_delegate->didFinishedSetUserLocalPic(
        *this, crop ? std::make_shared<const Platform::UIImage>(std::move(*crop)) : nullptr, m_fileName);
    if (m_seq == -1) {
        // The fallback ignores zoom and offset: the side is half the picture's shorter side and
        // the corner lies a quarter in. A 2048 × 1536 bitmap gives a side of 768 at (512, 384),
        // then reduced to 640. These are bitmap pixels, so toPixels is not needed.
        const double w = m_image->GetWidth();
        const double h = m_image->GetHeight();
        const int fallbackSide = static_cast<int>(std::min(w, h) * 0.5);
        auto square =
            Platform::UIImageCrop(*m_image, {w * 0.25, h * 0.25, double(fallbackSide), double(fallbackSide)});
        if (square && fallbackSide >= kMaxResult + 1) {
            square = Platform::UIImageScaledToSize(*square, kMaxResult, kMaxResult);
        }
        // Tested again because the first call ran the delegate's code, which may have replaced or
        // cleared the delegate.
        if (m_delegate == nullptr || !m_delegate->respondsToDidFinishedSetUserLocalPic()) {
            return;
        }
        m_seq = m_delegate->didFinishedSetUserLocalPic(
            *this, square ? std::make_shared<const Platform::UIImage>(std::move(*square)) : nullptr,
            m_fileName);
        if (m_seq == -1) {
            m_selectBtn->enabled = true;
            return;
        }
    }
    // Reached once the delegate has taken a picture; setUserHeadPicResponse stops the spinner.
    StartSpinner();
}

// Ends the attempt and picks the toast. The state is reset before the null test, so even a null
// response frees the button and stops the spinner.
void SetHeadImageViewController::setUserHeadPicResponse(const APIResponse* response) {
    view();
    m_selectBtn->enabled = true;
    m_seq = -1;
    m_isSetUserPic = false;
    // Assumes that the page is finished; the two error cases below set it back to false so that
    // the page stays open for a retry.
    m_isCancelled = true;
    StopSpinner();
    if (response == nullptr) {
        return;
    }
    std::string picture;
    std::string text;
    bool withPicture = true;
    // A failed call or a body that is not an object counts as a network problem. Otherwise a
    // numeric "ret" decides: 0 is success, any other number a refusal.
    if (response->retCode != 0 || !response->jsonResponse.is_object()) {
        picture = "error";
        text = kOfflineText;
        Report("10660");
        m_selectBtn->title = kRetryTitle;
        m_isCancelled = false;
    } else if (response->jsonResponse.contains("ret") && response->jsonResponse["ret"].is_number()) {
        if (response->jsonResponse["ret"].get<double>() == 0) {
            picture = "success";
            text = kSuccessText;
            Report("10658");
        } else {
            picture = "error";
            text = kFailureText;
            Report("10660");
            m_selectBtn->title = kRetryTitle;
            m_isCancelled = false;
        }
    } else {
        // Without a numeric "ret" the toast has neither picture nor text, and its end still tells
        // the delegate.
        withPicture = false;
    }
    if (m_notify) {
        m_notify->setIsAnimating(false);
        m_notify->removeFromSuperview();
    }
    showNotify(picture, text, withPicture);
}

// Shows a toast, reusing the existing one if there is one. Without a picture the text is dropped
// too, whatever the caller passed.
void SetHeadImageViewController::showNotify(const std::string& pictureName, const std::string& text,
                                            bool withPicture) {
    auto picture = withPicture ? BundlePicture(pictureName) : nullptr;
    const std::optional<std::string> shown = withPicture ? std::optional<std::string>(text) : std::nullopt;
    if (m_notify) {
        m_notify->setImage(picture);
        m_notify->setText(shown);
    } else {
        m_notify = UINotifyView::notifyViewWithImage(picture, shown);
        m_notify->setCenter(view()->center());
    }
    // A toast already on its way gets the new content but keeps its running presentation and
    // timer.
    if (m_notify->isAnimating()) {
        return;
    }
    view()->addSubview(m_notify);
    // No completion is passed because the timer started next is what removes the toast on this
    // path.
    m_notify->presentWithDuration(kHeadHoldSeconds, kHeadFadeSeconds, view().get(), nullptr);
    StartTimer(kHeadToastSeconds, &SetHeadImageViewController::onTimerNotifyView);
}

void SetHeadImageViewController::onTimerNotifyView() {
    Platform::MainQueue::GetInstance().CancelDelayed(m_timer);
    m_timer = 0;
    removeNotifyView();
}

// Takes the toast down and, if m_isCancelled is set, tells the delegate that the page is done.
// After a response the number passed is -1, as m_seq was reset, unless a new choice has begun
// meanwhile.
void SetHeadImageViewController::removeNotifyView() {
    if (m_notify) {
        m_notify->setIsAnimating(false);
        m_notify->removeFromSuperview();
        m_notify.reset();
    }
    if (m_delegate != nullptr && m_delegate->respondsToDidCancelled() && m_isCancelled) {
        m_delegate->didCancelled(m_seq);
    }
}

// An unfinished choice is started again from the present zoom and offset. Otherwise a toast still
// being shown is presented afresh and removed by its completion.
void SetHeadImageViewController::onClickApp() {
    if (m_isSetUserPic) {
        StopSpinner();
        selectBtnClick();
    } else if (m_notify && m_notify->isAnimating()) {
        std::weak_ptr<SetHeadImageViewController> weak = weak_from_this();
        m_notify->presentWithDuration(kHeadHoldSeconds, kHeadFadeSeconds, view().get(), [weak] {
            if (auto self = weak.lock()) {
                self->removeNotifyView();
            }
        });
    }
}
