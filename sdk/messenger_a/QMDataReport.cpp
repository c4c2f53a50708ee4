#include "sdk/messenger_a/QMDataReport.h"

#include "platform/foundation/MainQueue.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/messenger_a/ConfigManager.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QuenmarRequest.h"

#include <cmath>

bool QMDataReport::reportData(std::int32_t skip, const Action& action,
                              const std::optional<std::string>& appid,
                              const std::optional<std::string>& ver) {
    if (skip != 0) {
        return true;
    }
    return reportBonuliData(action, appid, ver);
}

bool QMDataReport::reportDataWithTime(std::int32_t skip, const Action& action,
                                      const std::optional<std::string>& appid, double timeInterval,
                                      const std::optional<std::string>& ver) {
    if (skip != 0) {
        return true;
    }
    return reportBonuliDataWithTime(action, appid, timeInterval, ver);
}

namespace {
bool SendQuenmarReport(const QMDataReport::Action& action, const std::optional<std::string>& appid,
                       const std::optional<double>& timeInterval, const std::optional<std::string>& ver) {
    if (!action) {
        return false;
    }
    QuenmarParams params;
    if (appid) {
        params.Set("strValue", *appid);
    }
    params.Set("nValue", *action);
    params.Set("qver", ver.value_or(QMDataReport::kDefaultVersion));
    params.Set("tag", "0");
    if (timeInterval) {
        const double truncated = std::trunc(*timeInterval);
        const bool fits = std::isfinite(truncated) && std::fabs(truncated) < 9.2e18;
        params.Set("elt", std::to_string(fits ? static_cast<long long>(truncated) : 0LL));
    }
    const std::string url = QMSdkSettings::GetInstance().reportBase + QMDataReport::kReportPath;
    QuenmarRequest::getRequestWithParams(std::move(params), "GET", nullptr, url)->connect();
    return true;
}
} // namespace

bool QMDataReport::reportBonuliData(const Action& action, const std::optional<std::string>& appid,
                                    const std::optional<std::string>& ver) {
    return SendQuenmarReport(action, appid, std::nullopt, ver);
}

bool QMDataReport::reportBonuliDataWithTime(const Action& action, const std::optional<std::string>& appid,
                                            double timeInterval, const std::optional<std::string>& ver) {
    return SendQuenmarReport(action, appid, timeInterval, ver);
}

void QMDataReport::qdlStart(const std::string& appid) {
    if (ConfigManager::GetInstance().isDataReportEnable()) {
        start4PeltaConnect(appid);
    }
}

std::string QMDataReport::AnalyticsKeyFor(const std::string& appid) {
    return QMSdkSettings::GetInstance().analyticsKeyLetters + appid;
}

void QMDataReport::start4PeltaConnect(const std::string& appid) {
    QDLConfig& config = QDLConfig::getInstance();
    config.setSendPeriodMinutes(kSendPeriodMinutes);
    config.setReportStrategy(kReportStrategy);
    config.setChannel(kChannel);
    QDL::startWithAppkey(AnalyticsKeyFor(appid));
}

void QMDataReport::qdlSetEnable(bool enable) {
    QDLConfig::getInstance().setStatEnable(enable);
}

void QMDataReport::qdlReportApi(const std::string& apiName) {
    ConfigManager::GetInstance().updateConfig();
    if (ConfigManager::GetInstance().isDataReportEnable()) {
        QDL::trackCustomEvent(kApiEvent, {apiName});
    }
}

void QMDataReport::qdlSetAccount(const std::string& account) {
    if (ConfigManager::GetInstance().isDataReportEnable()) {
        QDL::reportPelta(account);
    }
}

void PerformBlockAfterDelay::performBlock(std::function<void()> block, double delaySeconds) {
    if (!block) {
        return;
    }
    Platform::MainQueue::GetInstance().PostAfter(delaySeconds < 0 ? 0 : delaySeconds,
                                                 [block = std::move(block)] { fireBlockAfterDelay(block); });
}

void PerformBlockAfterDelay::fireBlockAfterDelay(const std::function<void()>& block) {
    if (block) {
        block();
    }
}
