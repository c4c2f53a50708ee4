#include "sdk/payment/RZConfigManager.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kPayTotalEndNotice = "com.quenmar.corra.iap.totalpaymentend";

std::unique_ptr<RZConfigManager>& PayConfigSlot() {
    static std::unique_ptr<RZConfigManager> slot;
    return slot;
}

} // namespace

RZConfigManager& RZConfigManager::sharedInstance() {
    std::unique_ptr<RZConfigManager>& slot = PayConfigSlot();
    if (!slot) {
        slot.reset(new RZConfigManager());
    }
    return *slot;
}

void RZConfigManager::ResetInstance() {
    PayConfigSlot().reset();
}

std::string RZConfigManager::PersistencePath(const std::string& kind) {
    return Platform::AppFolders::GetInstance().GetLibraryFolder() + "/RZ" + kind + "Info.plist";
}

RZConfigManager::RZConfigManager() {
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, kPayTotalEndNotice,
        [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { onSaveNotification(); });
}

RZConfigManager::~RZConfigManager() {
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
    if (!m_offerId.empty() && !m_openId.empty()) {
        save();
    }
}

void RZConfigManager::loadByOfferId(const std::string& offerId, const std::string& openId) {
    if (offerId.empty() || openId.empty()) {
        return;
    }
    m_offerId = offerId;
    m_openId = openId;
    readIn();
}

uint32_t RZConfigManager::logCountIncredment() {
    const uint32_t current = m_logCount;
    m_logCount = current + 1 >= 100000 ? 0 : current + 1;
    return current;
}

void RZConfigManager::readIn() {
    const std::string path = PersistencePath("Cfg");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    std::optional<Platform::PlistValue> table = Platform::PropertyList::ReadFile(path);
    if (!table || !table->IsDictionary()) {
        Platform::Log(Platform::LogLevel::Warning, "Payment", "Cfg: file destroyed");
        m_logCount = 0;
        m_table.reset();
        std::filesystem::remove(path, error);
        return;
    }
    m_table = std::move(table);
    m_logCount = 0;
    if (const Platform::PlistValue* offer = m_table->Find(m_offerId)) {
        if (const Platform::PlistValue* user = offer->Find(m_openId)) {
            if (const Platform::PlistValue* count = user->Find("logCount")) {
                m_logCount = static_cast<uint32_t>(count->GetInteger());
            }
        }
    }
}

void RZConfigManager::save() {
    if (!m_table) {
        m_table = Platform::PlistValue::MakeDictionary();
    }
    Platform::PlistValue* offer = m_table->Find(m_offerId);
    if (offer == nullptr || !offer->IsDictionary()) {
        m_table->Set(m_offerId, Platform::PlistValue::MakeDictionary());
        offer = m_table->Find(m_offerId);
    }
    Platform::PlistValue* user = offer->Find(m_openId);
    if (user == nullptr || !user->IsDictionary()) {
        offer->Set(m_openId, Platform::PlistValue::MakeDictionary());
        user = offer->Find(m_openId);
    }
    user->Set("logCount", Platform::PlistValue(static_cast<int64_t>(m_logCount)));
    Platform::PropertyList::WriteFile(PersistencePath("Cfg"), *m_table);
}
