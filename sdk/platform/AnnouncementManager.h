#pragma once

#include "platform/foundation/PlistValue.h"
#include "platform/ui/UIView.h"
#include "sdk/platform/PushMessageDataModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AnnouncementAlertView;
class AnnouncementFontConfig;
class AnnouncementViewConfig;
class KXAlertView;
class ZIZodaScrollTextView;

// Puts the platform's notices on screen: alert notices one at a time as skinned alerts ("关闭", and "详情"
// when the notice has a link), queued while another alert is up, and scrolling notices in one banner. The
// looks come from the layout file of the notice's style. Main thread only.
class AnnouncementManager {
public:
    using Block = std::function<void()>;
    using Model = std::shared_ptr<PushMessageDataModel>;

    static constexpr const char* kCancelTitle = "关闭";
    static constexpr const char* kConfirmTitle = "详情";
    static constexpr const char* kDefaultTitle = "系统公告";
    static constexpr const char* kBannerSeparator = "     ";
    static constexpr const char* kLayoutFileName = "AnnouncementViewLayout.plist";
    static constexpr int kTitleTag = 6001;
    static constexpr int kContentTag = 6002;
    static constexpr int kBottomTag = 6003;
    static constexpr int kCancelTag = 6004;
    static constexpr int kConfirmTag = 6005;
    static constexpr int kBannerTag = 6006;
    static constexpr const char* kCanShowNextNotification = "nKXAlertViewCanShowNext";
    static constexpr const char* kDoNotShowNextNotification = "nKXAlertViewDoNotShowNext";
    static constexpr const char* kPictureMimeType = "image/gif";

    static AnnouncementManager& sharedInstance();
    // Tests only: the manager goes (its alert and banner with it); the next use makes a new one.
    static void ResetInstance();
    ~AnnouncementManager();

    void showAlertWithModelList(const std::vector<Model>& list);
    void showAlertWithModelList(const std::vector<PushMessageDataModel>& list);
    bool showAlertWithModel(const Model& model, bool wait);
    void showNextAlert();
    // 0 the alert, 1 the banner, anything else both; the queue is emptied in every case.
    void hideAlert(int which);
    void alertViewDismissed();
    void canShowNextAlertView() { m_showNextAlertFlag = true; }
    void noShowNextAlertView() { m_showNextAlertFlag = false; }

    const std::shared_ptr<AnnouncementAlertView>& GetAlertView() const { return m_alertView; }
    const std::shared_ptr<ZIZodaScrollTextView>& GetScrollTextView() const { return m_scrollTextView; }
    std::size_t GetQueueLength() const { return m_popItemList.size(); }
    bool GetShowNextAlertFlag() const { return m_showNextAlertFlag; }

    // Builders.
    static std::shared_ptr<AnnouncementAlertView>
    getAlertViewWithStyle(int style, const std::string& cancelTitle, Block cancel,
                          const std::string& confirmTitle, Block confirm, const Model& model);
    static std::shared_ptr<AnnouncementAlertView>
    constructAlertView(const Platform::PlistValue* entry, int style, const std::string& cancelTitle,
                       Block cancel, const std::string& confirmTitle, Block confirm, const Model& model);
    static void resizeAlertView(KXAlertView& alert, long orientation, int style);
    static std::shared_ptr<ZIZodaScrollTextView> getBannerViewWithStyle(int style,
                                                                        const std::string& message);
    static std::shared_ptr<ZIZodaScrollTextView> constructBannerView(const Platform::PlistValue* entry,
                                                                     const std::string* message, int style);
    // The content band of a notice alert; may shorten the band record's frames.
    static std::shared_ptr<Platform::UIView> getContentViewbyConfig(const Platform::PlistValue& entry,
                                                                    const PushMessageDataModel* model,
                                                                    int style, KXAlertView& alert,
                                                                    std::shared_ptr<Platform::UIView> webView,
                                                                    AnnouncementViewConfig& config);
    static std::shared_ptr<Platform::UILabel> getLabelByConfig(const AnnouncementFontConfig* config);

    // Layout files and styles.
    static int getStyleByInt(int64_t showStyle);
    static std::string getPrefixPathByStyle(int style);
    static std::optional<std::string> getConfigPathByStyle(int style);
    static std::optional<std::string> getPathByStyle(int style, const std::string& fileName);
    // The style in force (0 when the style's own file is missing) and its layout, none without a file.
    static int getConfigData(int style, std::optional<Platform::PlistValue>& result);
    static Platform::NSTextAlignment getAlignByType(int type);

private:
    AnnouncementManager();

    std::shared_ptr<AnnouncementAlertView> m_alertView;
    std::shared_ptr<ZIZodaScrollTextView> m_scrollTextView;
    std::vector<Model> m_popItemList;
    bool m_showNextAlertFlag = false;
};
