#include "sdk/messenger_b/AppRegisterInfo.h"

std::string AppRegisterInfo::description() const {
    return "{ name:" + m_appName.value_or("(null)") + " appid:" + m_appID.value_or("(null)") + "}";
}

void AppRegisterInfo::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeBool("needUpdateInfo", m_needUpdateInfo);
    coder.EncodeBool("needUpdateIcon", m_needUpdateIcon);
    coder.EncodeBool("needUpdateWaterMark", m_needUpdateWatermark);
    coder.EncodeBool("added", m_appAddedByUser);
    coder.EncodeBool("appcanshownew", m_appCanShowNew);
    coder.EncodeBool("isnewapp", m_isNewApp);
    coder.EncodeInt64("lastUpdateInfoTime", static_cast<std::int64_t>(m_lastUpdateInfoTime));
    coder.EncodeInt64("lastUpdateWatermarkTime", static_cast<std::int64_t>(m_lastUpdateWatermarkTime));
    coder.EncodeInt64("lastUpdateIconTime", static_cast<std::int64_t>(m_lastUpdateIconTime));
    coder.EncodeInt32("appinfoflag", static_cast<std::int32_t>(m_appInfoFlag));
    coder.EncodeInt32("appupdateversion", static_cast<std::int32_t>(m_appUpdateVersion));
    coder.EncodeInt32("nextupdateinfotime", static_cast<std::int32_t>(m_nextUpdateInfoTime));
    coder.EncodeInt64("appInfoVer", static_cast<std::int64_t>(m_appInfoVer));
    coder.EncodeString("appName", m_appName);
    coder.EncodeString("appName4ZhTw", m_appName4ZhTw);
    coder.EncodeString("appName4EnUs", m_appName4EnUs);
    coder.EncodeString("appID", m_appID);
    coder.EncodeString("appIdentifier", m_appIdentifier);
    coder.EncodeString("description", m_appDescription);
    coder.EncodeString("description4ZhTw", m_appDescription4ZhTw);
    coder.EncodeString("description4EnUs", m_appDescription4EnUs);
    coder.EncodeString("appurl", m_appInstallUrl);
    coder.EncodeString("appiconurl", m_appIconUrl);
    coder.EncodeString("appwatermarkurl", m_appWatermarkUrl);
    coder.EncodeString("apptypelist", m_appTypeList);
    coder.EncodeString("appdevinfo", m_appDevInfo);
    coder.EncodeString("appdownloadurl", m_appDownloadUrl);
    coder.EncodeString("appdownloadurlmd5", m_appDownloadUrlMD5);
}

bool AppRegisterInfo::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    m_needUpdateInfo = coder.DecodeBool("needUpdateInfo");
    m_needUpdateIcon = coder.DecodeBool("needUpdateIcon");
    m_needUpdateWatermark = coder.DecodeBool("needUpdateWaterMark");
    m_appAddedByUser = coder.DecodeBool("added");
    m_appCanShowNew = coder.DecodeBool("appcanshownew");
    m_isNewApp = coder.DecodeBool("isnewapp");
    m_lastUpdateInfoTime = static_cast<std::uint32_t>(coder.DecodeInt64("lastUpdateInfoTime"));
    m_lastUpdateWatermarkTime = static_cast<std::uint32_t>(coder.DecodeInt64("lastUpdateWatermarkTime"));
    m_lastUpdateIconTime = static_cast<std::uint32_t>(coder.DecodeInt64("lastUpdateIconTime"));
    m_appInfoFlag = static_cast<std::uint32_t>(coder.DecodeInt32("appinfoflag"));
    m_appUpdateVersion = static_cast<std::uint32_t>(coder.DecodeInt32("appupdateversion"));
    m_nextUpdateInfoTime = static_cast<std::uint32_t>(coder.DecodeInt32("nextupdateinfotime"));
    m_appInfoVer = static_cast<std::uint64_t>(coder.DecodeInt64("appInfoVer"));
    m_appName = coder.DecodeString("appName");
    m_appName4ZhTw = coder.DecodeString("appName4ZhTw");
    m_appName4EnUs = coder.DecodeString("appName4EnUs");
    m_appID = coder.DecodeString("appID");
    m_appIdentifier = coder.DecodeString("appIdentifier");
    m_appDescription = coder.DecodeString("description");
    m_appDescription4ZhTw = coder.DecodeString("description4ZhTw");
    m_appDescription4EnUs = coder.DecodeString("description4EnUs");
    m_appInstallUrl = coder.DecodeString("appurl");
    m_appIconUrl = coder.DecodeString("appiconurl");
    m_appWatermarkUrl = coder.DecodeString("appwatermarkurl");
    m_appTypeList = coder.DecodeString("apptypelist");
    m_appDevInfo = coder.DecodeString("appdevinfo");
    m_appDownloadUrl = coder.DecodeString("appdownloadurl");
    m_appDownloadUrlMD5 = coder.DecodeString("appdownloadurlmd5");
    return !coder.HasFailed();
}
