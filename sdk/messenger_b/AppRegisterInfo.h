#pragma once

#include "sdk/messenger_b/MWApiObject.h"

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>
#include <string>

// A registered application as the messenger app keeps it: names, descriptions, addresses, update flags and
// times. Archivable with the keyed coder under its own keys; the rank weight is not archived.
class AppRegisterInfo : public MWObject, public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "AppRegisterInfo";

    bool needUpdateInfo() const { return m_needUpdateInfo; }
    void setNeedUpdateInfo(bool value) { m_needUpdateInfo = value; }
    bool needUpdateIcon() const { return m_needUpdateIcon; }
    void setNeedUpdateIcon(bool value) { m_needUpdateIcon = value; }
    bool needUpdateWatermark() const { return m_needUpdateWatermark; }
    void setNeedUpdateWatermark(bool value) { m_needUpdateWatermark = value; }
    bool appAddedByUser() const { return m_appAddedByUser; }
    void setAppAddedByUser(bool value) { m_appAddedByUser = value; }
    bool appCanShowNew() const { return m_appCanShowNew; }
    void setAppCanShowNew(bool value) { m_appCanShowNew = value; }
    bool isNewApp() const { return m_isNewApp; }
    void setIsNewApp(bool value) { m_isNewApp = value; }
    std::uint32_t lastUpdateInfoTime() const { return m_lastUpdateInfoTime; }
    void setLastUpdateInfoTime(std::uint32_t value) { m_lastUpdateInfoTime = value; }
    std::uint32_t lastUpdateWatermarkTime() const { return m_lastUpdateWatermarkTime; }
    void setLastUpdateWatermarkTime(std::uint32_t value) { m_lastUpdateWatermarkTime = value; }
    std::uint32_t lastUpdateIconTime() const { return m_lastUpdateIconTime; }
    void setLastUpdateIconTime(std::uint32_t value) { m_lastUpdateIconTime = value; }
    std::uint32_t appInfoFlag() const { return m_appInfoFlag; }
    void setAppInfoFlag(std::uint32_t value) { m_appInfoFlag = value; }
    std::uint32_t appUpdateVersion() const { return m_appUpdateVersion; }
    void setAppUpdateVersion(std::uint32_t value) { m_appUpdateVersion = value; }
    std::uint32_t nextUpdateInfoTime() const { return m_nextUpdateInfoTime; }
    void setNextUpdateInfoTime(std::uint32_t value) { m_nextUpdateInfoTime = value; }
    std::uint32_t rankWeight() const { return m_rankWeight; }
    void setRankWeight(std::uint32_t value) { m_rankWeight = value; }
    std::uint64_t appInfoVer() const { return m_appInfoVer; }
    void setAppInfoVer(std::uint64_t value) { m_appInfoVer = value; }
    const MWText& appName() const { return m_appName; }
    void setAppName(MWText value) { m_appName = std::move(value); }
    const MWText& appName4ZhTw() const { return m_appName4ZhTw; }
    void setAppName4ZhTw(MWText value) { m_appName4ZhTw = std::move(value); }
    const MWText& appName4EnUs() const { return m_appName4EnUs; }
    void setAppName4EnUs(MWText value) { m_appName4EnUs = std::move(value); }
    const MWText& appID() const { return m_appID; }
    void setAppID(MWText value) { m_appID = std::move(value); }
    const MWText& appIdentifier() const { return m_appIdentifier; }
    void setAppIdentifier(MWText value) { m_appIdentifier = std::move(value); }
    const MWText& appDescription() const { return m_appDescription; }
    void setAppDescription(MWText value) { m_appDescription = std::move(value); }
    const MWText& appDescription4ZhTw() const { return m_appDescription4ZhTw; }
    void setAppDescription4ZhTw(MWText value) { m_appDescription4ZhTw = std::move(value); }
    const MWText& appDescription4EnUs() const { return m_appDescription4EnUs; }
    void setAppDescription4EnUs(MWText value) { m_appDescription4EnUs = std::move(value); }
    const MWText& appInstallUrl() const { return m_appInstallUrl; }
    void setAppInstallUrl(MWText value) { m_appInstallUrl = std::move(value); }
    const MWText& appIconUrl() const { return m_appIconUrl; }
    void setAppIconUrl(MWText value) { m_appIconUrl = std::move(value); }
    const MWText& appWatermarkUrl() const { return m_appWatermarkUrl; }
    void setAppWatermarkUrl(MWText value) { m_appWatermarkUrl = std::move(value); }
    const MWText& appTypeList() const { return m_appTypeList; }
    void setAppTypeList(MWText value) { m_appTypeList = std::move(value); }
    const MWText& appDevInfo() const { return m_appDevInfo; }
    void setAppDevInfo(MWText value) { m_appDevInfo = std::move(value); }
    const MWText& appDownloadUrl() const { return m_appDownloadUrl; }
    void setAppDownloadUrl(MWText value) { m_appDownloadUrl = std::move(value); }
    const MWText& appDownloadUrlMD5() const { return m_appDownloadUrlMD5; }
    void setAppDownloadUrlMD5(MWText value) { m_appDownloadUrlMD5 = std::move(value); }

    // "{ name:<appName> appid:<appID>}", "(null)" for an absent value.
    std::string description() const;

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

private:
    bool m_needUpdateInfo = false;
    bool m_needUpdateIcon = false;
    bool m_needUpdateWatermark = false;
    bool m_appAddedByUser = false;
    bool m_appCanShowNew = false;
    bool m_isNewApp = false;
    std::uint32_t m_lastUpdateInfoTime = 0;
    std::uint32_t m_lastUpdateWatermarkTime = 0;
    std::uint32_t m_lastUpdateIconTime = 0;
    std::uint32_t m_appInfoFlag = 0;
    std::uint32_t m_appUpdateVersion = 0;
    std::uint32_t m_nextUpdateInfoTime = 0;
    std::uint32_t m_rankWeight = 0;
    std::uint64_t m_appInfoVer = 0;
    MWText m_appName;
    MWText m_appName4ZhTw;
    MWText m_appName4EnUs;
    MWText m_appID;
    MWText m_appIdentifier;
    MWText m_appDescription;
    MWText m_appDescription4ZhTw;
    MWText m_appDescription4EnUs;
    MWText m_appInstallUrl;
    MWText m_appIconUrl;
    MWText m_appWatermarkUrl;
    MWText m_appTypeList;
    MWText m_appDevInfo;
    MWText m_appDownloadUrl;
    MWText m_appDownloadUrlMD5;
};
