#pragma once

#include "sdk/messenger_b/MWApiObject.h"

#include "platform/foundation/KeyedArchive.h"

#include <cstdint>

// An application setting of the messenger app: app id, open id, a flag word and whether the user added the
// application. Archivable with the keyed coder.
class AppSettingItem : public MWObject, public Platform::KeyedCodable {
public:
    static constexpr const char* kArchiveClassName = "AppSettingItem";

    bool appAddedByUser() const { return m_appAddedByUser; }
    void setAppAddedByUser(bool value) { m_appAddedByUser = value; }
    std::uint32_t flag() const { return m_flag; }
    void setFlag(std::uint32_t value) { m_flag = value; }
    const MWText& openID() const { return m_openID; }
    void setOpenID(MWText value) { m_openID = std::move(value); }
    const MWText& appID() const { return m_appID; }
    void setAppID(MWText value) { m_appID = std::move(value); }

    std::string GetArchiveClassName() const override { return kArchiveClassName; }
    void EncodeWithCoder(Platform::KeyedArchiver& coder) const override;
    bool InitWithCoder(Platform::KeyedUnarchiver& coder) override;

private:
    bool m_appAddedByUser = false;
    std::uint32_t m_flag = 0;
    MWText m_openID;
    MWText m_appID;
};
