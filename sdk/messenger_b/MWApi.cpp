#include "sdk/messenger_b/MWApi.h"

#include "sdk/messenger_b/AppCommunicate.h"
#include "sdk/messenger_b/AppCommunicateData.h"
#include "sdk/messenger_b/MWApiDelegate.h"
#include "sdk/messenger_b/MWApiObject.h"
#include "sdk/messenger_b/MoorloApiUtil.h"
#include "sdk/messenger_b/MvApiRegister.h"

#include "platform/foundation/AppUrl.h"

namespace {

struct MWApiState {
    std::optional<std::string> appId;
    std::optional<std::string> pendingAccount;
};

MWApiState& MWApiProcessState() {
    static MWApiState state;
    return state;
}

// The query of a URL text: after the first "?", up to a "#"; none without a "?".
std::optional<std::string> MWApiQueryOf(const std::string& url) {
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t hash = url.find('#', question);
    return url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
}

std::optional<std::string> MWApiValue(const std::map<std::string, std::string>& params, const char* key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MWApiOpen(const std::optional<std::string>& url) {
    return url && MoorloApiUtil::openURL(*url);
}

std::optional<std::string> MWApiPack(AppCommunicateData& data, const char* tail) {
    MWApiState& state = MWApiProcessState();
    if (!AppCommunicate::setAppCommunicateData(&data, state.appId)) {
        return std::nullopt;
    }
    state.pendingAccount.reset();
    return MoorloApiUtil::getMoorloUrl(state.appId, std::string(tail));
}

} // namespace

bool MWApi::registerApp(const std::optional<std::string>& appId) {
    return registerApp(appId, std::nullopt);
}

bool MWApi::registerApp(const std::optional<std::string>& appId,
                        const std::optional<std::string>& description) {
    if (!appId) {
        return false;
    }
    MWApiProcessState().appId = appId;
    return MvApiRegister::registerApp(appId, description);
}

bool MWApi::isMWAppInstalled() {
    const auto url = MoorloApiUtil::getMoorloUrl(MWApiProcessState().appId);
    return url && MoorloApiUtil::canOpenURL(*url);
}

bool MWApi::isMWAppSupportApi() {
    return MoorloApiUtil::isMWAppSupportApi();
}

std::string MWApi::getMWAppInstallUrl() {
    return kInstallUrl;
}

std::string MWApi::getApiVersion() {
    return kApiVersion;
}

bool MWApi::openMWApp() {
    MWApiProcessState().pendingAccount.reset();
    return MWApiOpen(MoorloApiUtil::getMoorloUrl(MWApiProcessState().appId));
}

std::optional<std::string> MWApi::packReq(const BaseReq* req) {
    if (req == nullptr) {
        return std::nullopt;
    }
    AppCommunicateData data;
    data.setConversationAccount(MWApiProcessState().pendingAccount);
    if (!data.ReqToData(req)) {
        return std::nullopt;
    }
    return MWApiPack(data, "sendreq/?");
}

std::optional<std::string> MWApi::packResp(const BaseResp* resp) {
    if (resp == nullptr) {
        return std::nullopt;
    }
    AppCommunicateData data;
    data.setConversationAccount(MWApiProcessState().pendingAccount);
    data.setReturnFromApp(true);
    data.setResult(resp->errCode());
    if (!data.RespToData(resp)) {
        return std::nullopt;
    }
    return MWApiPack(data, "sendresp/?");
}

bool MWApi::sendReq(const BaseReq* req) {
    if (req == nullptr) {
        return false;
    }
    return MWApiOpen(packReq(req));
}

bool MWApi::sendResp(const BaseResp* resp) {
    if (resp == nullptr) {
        return false;
    }
    return MWApiOpen(packResp(resp));
}

bool MWApi::safeSendReq(const BaseReq* req) {
    if (const auto* auth = dynamic_cast<const SendAuthReq*>(req)) {
        return MWApi::auth(auth);
    }
    if (const auto* payment = dynamic_cast<const PayReq*>(req)) {
        return pay(payment);
    }
    return false;
}

std::string MWApi::percentEncode(const std::string& text) {
    return Platform::AppUrl::PercentEncode(text);
}

bool MWApi::auth(const SendAuthReq* req) {
    if (req == nullptr) {
        return false;
    }
    std::optional<std::string> url;
    if (MoorloApiUtil::isiOS7plus()) {
        if (!req->scope() || req->scope()->empty()) {
            return false;
        }
        const std::string tail = "auth/?scope=" + percentEncode(*req->scope()) +
                                 "&state=" + percentEncode(req->state().value_or(""));
        MWApiProcessState().pendingAccount.reset();
        url = MoorloApiUtil::getMoorloUrl(MWApiProcessState().appId, tail);
    } else {
        url = packReq(req);
    }
    return MWApiOpen(url);
}

bool MWApi::pay(const PayReq* req) {
    if (req == nullptr) {
        return false;
    }
    for (const MWText* value :
         {&req->package(), &req->partnerId(), &req->prepayId(), &req->sign(), &req->nonceStr()}) {
        if (!*value || (*value)->empty()) {
            return false;
        }
    }
    const std::string tail =
        "pay/?nonceStr=" + percentEncode(*req->nonceStr()) + "&package=" + percentEncode(*req->package()) +
        "&partnerId=" + percentEncode(*req->partnerId()) + "&prepayId=" + percentEncode(*req->prepayId()) +
        "&timeStamp=" + std::to_string(req->timeStamp()) + "&sign=" + percentEncode(*req->sign()) +
        "&signType=SHA1";
    MWApiProcessState().pendingAccount.reset();
    return MWApiOpen(MoorloApiUtil::getMoorloUrl(MWApiProcessState().appId, tail));
}

std::map<std::string, std::string> MWApi::parseURLParams(const std::optional<std::string>& query) {
    std::map<std::string, std::string> params;
    if (!query) {
        return params;
    }
    std::size_t start = 0;
    while (start <= query->size()) {
        const std::size_t amp = query->find('&', start);
        const std::string piece =
            query->substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const std::size_t eq = piece.find('=');
        // A piece without "=" names no value and is skipped.
        if (eq != std::string::npos) {
            const std::size_t next = piece.find('=', eq + 1);
            params[piece.substr(0, eq)] =
                piece.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
        }
        if (amp == std::string::npos) {
            break;
        }
        start = amp + 1;
    }
    return params;
}

bool MWApi::handleAuthOpenUrl(const std::string& url, MWApiDelegate* delegate) {
    const auto& appId = MWApiProcessState().appId;
    if (!appId || url.rfind(*appId + "://oauth", 0) != 0) {
        return false;
    }
    const auto params = parseURLParams(MWApiQueryOf(url));
    auto resp = std::make_shared<SendAuthResp>();
    const auto code = MWApiValue(params, "code");
    if (!code) {
        resp->setErrCode(-1);
    } else if (*code == "authdeny") {
        resp->setErrCode(-4);
    } else {
        resp->setErrCode(0);
        resp->setCode(code);
    }
    if (auto value = MWApiValue(params, "reason")) {
        resp->setErrStr(std::move(value));
    }
    if (auto value = MWApiValue(params, "state")) {
        resp->setState(std::move(value));
    }
    if (auto value = MWApiValue(params, "lang")) {
        resp->setLang(std::move(value));
    }
    if (auto value = MWApiValue(params, "country")) {
        resp->setCountry(std::move(value));
    }
    if (delegate != nullptr && delegate->respondsToOnResp()) {
        delegate->onResp(resp);
    }
    return true;
}

bool MWApi::handlePayOpenUrl(const std::string& url, MWApiDelegate* delegate) {
    const auto& appId = MWApiProcessState().appId;
    if (!appId) {
        return false;
    }
    const std::string prefix = *appId + "://pay/";
    if (url.rfind(prefix, 0) != 0 || url.size() <= prefix.size()) {
        return false;
    }
    const auto params = parseURLParams(MWApiQueryOf(url));
    auto resp = std::make_shared<PayResp>();
    resp->setReturnKey(MWApiValue(params, "returnKey"));
    resp->setErrCode(MoorloApiUtil::intValue(MWApiValue(params, "ret").value_or("0")));
    resp->setErrStr(MWApiValue(params, "notifyStr"));
    if (delegate != nullptr && delegate->respondsToOnResp()) {
        delegate->onResp(resp);
    }
    return true;
}

bool MWApi::handleOpenURL(const std::optional<std::string>& url, MWApiDelegate* delegate) {
    if (delegate == nullptr || !url) {
        return false;
    }
    if (handleAuthOpenUrl(*url, delegate) || handlePayOpenUrl(*url, delegate)) {
        return true;
    }
    MWApiState& state = MWApiProcessState();
    if (!MoorloApiUtil::isAppOpenUrl(url, state.appId)) {
        return false;
    }
    const auto data = AppCommunicate::appCommunicateDataForAppID(state.appId);
    if (!data) {
        return false;
    }
    state.pendingAccount = data->conversationAccount();
    switch (data->command()) {
    case AppCommunicateData::kCommandMediaMessage:
    case AppCommunicateData::kCommandGetMessageReq:
    case AppCommunicateData::kCommandLaunchReq: {
        const auto req = data->DataToReq();
        const bool expected = (data->command() == AppCommunicateData::kCommandMediaMessage &&
                               std::dynamic_pointer_cast<ShowMessageFromMWReq>(req)) ||
                              (data->command() == AppCommunicateData::kCommandGetMessageReq &&
                               std::dynamic_pointer_cast<GetMessageFromMWReq>(req)) ||
                              (data->command() == AppCommunicateData::kCommandLaunchReq &&
                               std::dynamic_pointer_cast<LaunchFromMWReq>(req));
        if (!expected) {
            return false;
        }
        if (delegate->respondsToOnReq()) {
            delegate->onReq(req);
        }
        return true;
    }
    case AppCommunicateData::kCommandSendMessageResp2010:
    case AppCommunicateData::kCommandSendMessageResp:
    case AppCommunicateData::kCommandAuthResp: {
        const auto resp = data->DataToResp();
        const bool expected = data->command() == AppCommunicateData::kCommandAuthResp
                                  ? static_cast<bool>(std::dynamic_pointer_cast<SendAuthResp>(resp))
                                  : static_cast<bool>(std::dynamic_pointer_cast<SendMessageToMWResp>(resp));
        if (!expected) {
            return false;
        }
        if (delegate->respondsToOnResp()) {
            delegate->onResp(resp);
        }
        return true;
    }
    default:
        return true;
    }
}

const std::optional<std::string>& MWApi::getRegisteredAppId() {
    return MWApiProcessState().appId;
}

const std::optional<std::string>& MWApi::getPendingAccount() {
    return MWApiProcessState().pendingAccount;
}

void MWApi::ResetInstance() {
    MWApiProcessState() = MWApiState();
}
