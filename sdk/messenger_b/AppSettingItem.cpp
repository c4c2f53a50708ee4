#include "sdk/messenger_b/AppSettingItem.h"

void AppSettingItem::EncodeWithCoder(Platform::KeyedArchiver& coder) const {
    coder.EncodeString("appID", m_appID);
    coder.EncodeString("openID", m_openID);
    coder.EncodeInt32("flag", static_cast<std::int32_t>(m_flag));
    coder.EncodeBool("appAddedByUser", m_appAddedByUser);
}

bool AppSettingItem::InitWithCoder(Platform::KeyedUnarchiver& coder) {
    m_appID = coder.DecodeString("appID");
    m_openID = coder.DecodeString("openID");
    m_flag = static_cast<std::uint32_t>(coder.DecodeInt32("flag"));
    m_appAddedByUser = coder.DecodeBool("appAddedByUser");
    return !coder.HasFailed();
}
