/*
 * Declares the page that a host fills with a picture, a nickname, an app id and a delegate, and to
 * which it later passes the server's response. The setters may be called before the page is on
 * screen: setImage and a non-null setNick load the view themselves, as do the accessors that
 * return views. The host must create the page through a shared_ptr and keep the delegate alive,
 * since the page holds a plain pointer to it.
 */
#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIZoomingScrollView.h"
#include "sdk/messenger_a/QMUiViewControllerPro.h"
#include "sdk/messenger_a/setHeadImageDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UIImage;
}
class SetHeadImageViewController;
class UINotifyView;

// The head-image page: the picture in a zoomable scroll view under a square window as wide as the page,
// the chosen square cropped (at most 640 × 640) and handed to the delegate, and the outcome in a toast.
class SetHeadImageViewController : public Platform::UIViewController,
                                   public Platform::UIScrollViewDelegate,
                                   public QMUiViewControllerPro,
                                   public std::enable_shared_from_this<SetHeadImageViewController> {
public:
    // The window's side in points, used for the fit and the centring of the picture.
    static constexpr double kWindowSide = 320.0;
    // The part of the window that is cropped: one point is left out on each side, so 320 - 2.
    static constexpr double kChosenSide = 318.0;
    static constexpr int kMaxResult = 640;
    // The limit itself is allowed: a 2048 × 2048 picture is kept as it is, and reduction starts
    // above it.
    static constexpr double kMaxArea = 4194304.0;
    static constexpr double kReducedSide = 2048.0;
    // Used when no file name has been set by the time the picture is handed over.
    static constexpr const char* kDefaultFileName = "peltaPic";
    // Counted in the costs of stringByQMOSDKTruncateWithDotAtLimit, so 24 Latin letters or 12
    // Chinese characters.
    static constexpr unsigned kNickLimit = 24;
    static constexpr const char* kBundleName = "QuenmarOpenApi_IOS_Bundle.bundle";
    static constexpr const char* kOfflineText = "网络有问题，检查一下网络再重试:)";
    static constexpr const char* kSuccessText = "设置成功";
    static constexpr const char* kFailureText = "设置出错了，请重新登录再尝试下呢:)";
    // Also compared with the button's title in selectBtnClick to tell a retry from a first choice,
    // so the button must be given exactly this text after a failure.
    static constexpr const char* kRetryTitle = "重试";
    static constexpr const char* kSelectTitle = "选取";

    SetHeadImageViewController();
    ~SetHeadImageViewController() override;

    // The picture, reduced at intake when its area is above 2048 squared.
    void setImage(std::shared_ptr<const Platform::UIImage> image);
    // Null clears the stored nickname; other text is shortened to kNickLimit first, so nick() may
    // differ from what was passed.
    void setNick(const std::optional<std::string>& nick);
    bool setViewControllerData(const nlohmann::json& data) override;
    bool setViewControllerResponse(const APIResponse* response) override;

    static std::optional<std::string>
    stringByQMOSDKTruncateWithDotAtLimit(unsigned limit, const std::optional<std::string>& text);
    static Platform::CGSize ajustDisplaySize(const Platform::CGSize& size);

    Platform::UIView* viewForZoomingInScrollView(Platform::UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(Platform::UIScrollView& scrollView) override;
    // Low memory is treated exactly like a press on cancel, including the report and the call to
    // the delegate.
    void didReceiveMemoryWarning() { cancelBtnClick(); }
    // Gives the status bar back as the page found it.
    void viewWillDisappear() override;
    void viewDidUnload();
    unsigned long supportedInterfaceOrientations() const override {
        return Platform::kUIInterfaceOrientationMaskPortrait;
    }
    bool shouldAutorotateToInterfaceOrientation(long /*orientation*/) const override { return false; }

    void cancelBtnClick();
    void selectBtnClick();
    // The application became active again.
    void onClickApp();

    const std::optional<std::string>& nick() const { return m_nick; }
    const std::string& fileName() const { return m_fileName; }
    // Null is stored as an empty name, which onTimer later replaces with kDefaultFileName.
    void setFileName(const std::optional<std::string>& name) { m_fileName = name.value_or(""); }
    // Not owned. The delegate must outlive the page or be cleared with null.
    void setDelegate(setHeadImageDelegate* delegate) { m_delegate = delegate; }
    void setAppId(const std::optional<std::string>& appId) { m_appId = appId; }
    const std::optional<std::string>& appId() const { return m_appId; }

    // What the page shows, for its host and its tests.
    Platform::CGSize imageSize() const { return m_imageSize; }
    const std::shared_ptr<const Platform::UIImage>& keptImage() const { return m_image; }
    Platform::UIZoomingScrollView& scrollView();
    Platform::UIBarButtonItem& selectButton();
    Platform::UILabel& nickLabel();
    const std::shared_ptr<UINotifyView>& notifyView() const { return m_notify; }
    double topBandHeight();
    // Tells whether the toast's end will call didCancelled; it does not mean that the user pressed
    // cancel.
    bool isCancelled() const { return m_isCancelled; }
    // True from the moment the choice is carried out until a response, an offline result or a
    // reload of the view clears it.
    bool isSetUserPic() const { return m_isSetUserPic; }
    int seq() const { return m_seq; }

protected:
    void loadView() override;

private:
    void resetImage();
    void onTimer();
    void showNotify(const std::string& pictureName, const std::string& text, bool withPicture);
    // The toast's timer: the timer goes, then the toast.
    void onTimerNotifyView();
    void removeNotifyView();
    void setUserHeadPicResponse(const APIResponse* response);
    void StartTimer(double seconds, void (SetHeadImageViewController::*action)());
    void StartSpinner();
    void StopSpinner();
    void Report(const char* action);
    void ReportTimed(const char* action, double interval);
    std::shared_ptr<const Platform::UIImage> BundlePicture(const std::string& name) const;

    std::shared_ptr<Platform::UIZoomingScrollView> m_scrollView;
    std::shared_ptr<Platform::UIImageView> m_headImage;
    std::shared_ptr<Platform::UIImageView> m_peltaImage;
    std::shared_ptr<Platform::UIView> m_destRectView;
    std::shared_ptr<Platform::UIView> m_topView;
    std::shared_ptr<Platform::UIView> m_bottomView;
    std::shared_ptr<Platform::UILabel> m_nickLabel;
    std::shared_ptr<Platform::UIToolbar> m_toolbar;
    std::shared_ptr<Platform::UIBarButtonItem> m_cancelBtn;
    std::shared_ptr<Platform::UIBarButtonItem> m_selectBtn;
    std::shared_ptr<Platform::UILabel> m_lable;
    std::shared_ptr<const Platform::UIImage> m_image;
    // The size the picture is laid out in. After a reduction it may hold fractions that the
    // bitmap's whole pixels do not.
    Platform::CGSize m_imageSize;
    std::shared_ptr<UINotifyView> m_notify;
    bool m_isCancelled = false;
    bool m_isSetUserPic = false;
    // The delegate's number for the upload under way, or -1 when there is none.
    int m_seq = -1;
    double m_enterTime = 0.0;
    double m_clickTime = 0.0;
    std::optional<std::string> m_nick;
    setHeadImageDelegate* m_delegate = nullptr;
    std::shared_ptr<Platform::UIActivityIndicatorView> m_activityView;
    // Once the default name has been filled in, it stays for later attempts.
    std::string m_fileName;
    std::optional<std::string> m_appId;
    // The id of the latest delayed call, for the choice or for the toast; set to 0 when its
    // handler runs.
    Platform::MainQueue::DelayedId m_timer = 0;
    // The status bar's state before the page hid it, put back in viewWillDisappear.
    bool m_lastControllerStatusBarHidden = false;
};
