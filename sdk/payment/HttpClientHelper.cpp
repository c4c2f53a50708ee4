#include "sdk/payment/HttpClientHelper.h"

#include "sdk/payment/BaseHttpResovle.h"
#include "sdk/payment/HttpFactory.h"
#include "sdk/payment/RZConfigManager.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/SingalHttpSubject.h"

namespace {

std::vector<HttpClientHelper::Report>& PayReportLog() {
    static std::vector<HttpClientHelper::Report> reports;
    return reports;
}

} // namespace

bool HttpClientHelper::start(const RequestInfoRef& info) {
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

void HttpClientHelper::pause(const std::string& requestKey) {
    auto& live = SingalHttpSubject::getIntanceHttpSubject().AllHttpDic();
    const auto found = live.find(requestKey);
    if (found == live.end()) {
        return;
    }
    std::shared_ptr<BaseHttp> http = found->second;
    http->pause();
}

void HttpClientHelper::report(const std::string& action, const std::optional<std::string>& source,
                              const std::optional<std::string>& extension) {
    PayReportLog().push_back(Report{action, source, extension});
    const RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    auto info = std::make_shared<ReportRequestInfo>();
    info->requestKey = "report";
    info->openid = session.OpenId;
    info->openKey = session.OpenKey;
    info->session_id = session.SessionID;
    info->session_type = session.SessionType;
    info->appid = session.OfferID;
    std::string line = "action=" + PayUrlEncode(action);
    if (source) {
        line += "&source=" + PayUrlEncode(*source);
    }
    if (extension) {
        line += "&ext=" + PayUrlEncode(*extension);
    }
    line += "&offer_id=" + PayUrlEncode(session.OfferID) + "&openid=" + PayUrlEncode(session.OpenId) +
            "&version=" + session.Version +
            "&count=" + std::to_string(RZConfigManager::sharedInstance().logCountIncredment());
    info->ReportBody = line;
    start(info);
}

std::vector<HttpClientHelper::Report> HttpClientHelper::GetReports() {
    return PayReportLog();
}

std::vector<std::string> HttpClientHelper::GetReportActions() {
    std::vector<std::string> actions;
    for (const Report& report : PayReportLog()) {
        actions.push_back(report.action);
    }
    return actions;
}

void HttpClientHelper::ResetInstance() {
    PayReportLog().clear();
}
