#pragma once

#include "sdk/messenger_b/MWApiDelegate.h"
#include "sdk/platform/ZKInterfaceImpl.h"

#include <memory>
#include <string>

class MWMediaMessage;

namespace Platform {
class UIImage;
}

// The messenger-B login back-end: authorisation through the messenger-B app, the server login its code
// starts, wake-ups from messages and launches in messenger B, and shares to it.
class MWInterface : public ZKInterfaceImpl, public MWApiDelegate {
public:
    static constexpr const char* kAuthScope = "snsapi_userinfo,snsapi_friend,snsapi_message";
    static constexpr const char* kGameRecommendTag = "zkMWGameRecommend";
    // A thumbnail must be shorter than this; a picture message's picture too, by its own limit.
    static constexpr int kThumbLimit = 32768;
    static constexpr int kPictureLimit = 10485760;

    MWInterface();

    static void generateLoginInfoByUrl(LoginRet* record, const std::string& url);

    void doInit();
    void doAuth(uint32_t permission) override;
    bool doHandleOpenURL(const std::string& url) override;
    void saveLoginInfo(LoginRet* record) override;

    bool respondsToOnReq() const override { return true; }
    bool respondsToOnResp() const override { return true; }
    void onReq(const std::shared_ptr<BaseReq>& req) override;
    void onResp(const std::shared_ptr<BaseResp>& resp) override;

    using ZKInterfaceImpl::sendAppContent;
    using ZKInterfaceImpl::sendAudioContent;
    using ZKInterfaceImpl::sendPhotoContent;
    bool sendAppContent(int scene, const char* title, const char* desc, const char* url,
                        const char* mediaTagName, const char* imgData, int imgDataLen,
                        const char* messageExt) override;
    bool sendShareUrlContent(int scene, const char* title, const char* desc, const char* url,
                             const char* mediaTagName, const char* imgData, int imgDataLen,
                             const char* messageExt) override;
    bool sendPhotoContent(int scene, const char* mediaTagName, const char* imgData, int imgDataLen,
                          const char* messageExt, const char* messageAction) override;
    bool sendAudioContent(int scene, const char* title, const char* desc, const char* musicUrl,
                          const char* musicDataUrl, const char* imgData, int imgDataLen,
                          const char* mediaTagName, const char* messageExt) override;

    // The thumbnail of a picture: 0.2 of its width and height.
    static Platform::UIImage imageWithImage(const Platform::UIImage& image);
    void sendMwRequest(const std::shared_ptr<MWMediaMessage>& message, int scene);
    bool checkMwSupportOrNot();

    const std::string& GetOpenUrl() const { return m_openUrl; }
    // The state of the authorisation in flight; empty when none is.
    const std::string& GetPendingState() const { return m_pendingState; }

private:
    std::shared_ptr<MWMediaMessage> MakeMessage(const char* title, const char* desc, const char* imgData,
                                                int imgDataLen);

    std::string m_openUrl;
    std::string m_pendingState;
};
