#include "sdk/payment/HttpClientHelper.h"

#include "platform/foundation/KeptRecords.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpFactory.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/SingalHttpSubject.h"

#include <cstdio>

namespace {

Platform::KeptRecords<HttpClientHelper::Report>& PayReportLog() {
    static Platform::KeptRecords<HttpClientHelper::Report> reports;
    return reports;
}

} // namespace

bool HttpClientHelper::startRequest(const RequestInfoRef& info) {
    std::shared_ptr<BaseHttp> http = HttpFactory::creatHttpByRequestInfo(info);
    std::shared_ptr<BaseHttpResovle> resolve = HttpFactory::creatHttpResovleByRequstInfo(info);
    if (http == nullptr || resolve == nullptr) {
        return false;
    }
    resolve->setHttp(http);
    http->setHttpDelegate(resolve.get());
    SingalHttpSubject::getIntanceHttpSubject().Hold(resolve);
    http->connect();
    return true;
}

void HttpClientHelper::pauseRequest(const RequestInfoRef& info) {
    if (info != nullptr) {
        pause(info->requestKey);
    }
}

void HttpClientHelper::pause(const std::string& requestKey) {
    auto& live = SingalHttpSubject::getIntanceHttpSubject().AllHttpDic();
    const auto found = live.find(requestKey);
    if (found == live.end()) {
        return;
    }
    std::shared_ptr<BaseHttp> http = found->second;
    http->pause();
}

namespace {

// A session value of the report line: "(null)" when there is none.
std::string PayReportValue(const std::string& value) {
    return value.empty() ? std::string("(null)") : value;
}

} // namespace

std::string HttpClientHelper::reportLine(const std::string& action, const std::optional<std::string>& source,
                                         const std::optional<std::string>& extension) {
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    const int counter = RZConfigManager::sharedInstance().logCountIncredment();
    const double now = Platform::WallClock::Now();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%llu", static_cast<unsigned long long>(now > 0.0 ? now : 0.0));
    std::string line = "num = 1&";
    line += "record0=";
    line += "3=" + PayReportValue(session.OpenId);
    line += "|7=0";
    line += "|8=" + (extension ? *extension : std::string("(null)"));
    line += "|20=" + (source ? *source : std::string("0"));
    line += "|13=" + std::to_string(counter);
    line += "|21=" + action;
    line += "|24=" + PayReportValue(session.OfferID);
    line += "|26=" + PayReportValue(session.PfStr);
    line += "|31=iphone_v" + PayReportValue(session.Version);
    line += "|42=" + PayReportValue(CommonUtility::platform()) + "-" +
            PayReportValue(Platform::ScreenFacts::GetInstance().GetSystemVersion());
    line += std::string("|38=") + seconds;
    line += "|37=" + PayReportValue(session.SessionID);
    line += "|43=" + PayReportValue(session.SessionType);
    line += "|44=" + PayReportValue(session.productID);
    line += "|45=" + PayReportValue(session.amt);
    line += "|46=" + std::to_string(static_cast<long>(session.quantity));
    return line;
}

void HttpClientHelper::reportOneRequest(const std::string& action, const std::optional<std::string>& source,
                                        const std::optional<std::string>& extension) {
    PayReportLog().Add(Report{action, source, extension});
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto info = std::make_shared<ReportRequestInfo>();
    info->requestKey = "report";
    info->openid = session.OpenId;
    info->appid = session.OfferID;
    info->ReportBody = reportLine(action, source, extension);
    startRequest(info);
}

std::vector<HttpClientHelper::Report> HttpClientHelper::GetReports() {
    return PayReportLog().Items();
}

std::vector<std::string> HttpClientHelper::GetReportActions() {
    std::vector<std::string> actions;
    for (const Report& report : PayReportLog().Items()) {
        actions.push_back(report.action);
    }
    return actions;
}

void HttpClientHelper::ResetInstance() {
    PayReportLog().Clear();
}
