#include "sdk/messenger_a/OpenApi.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/APIResponse.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/QuenmarOAuth.h"
#include "sdk/messenger_a/URLExtend.h"

#include <cstdlib>

namespace {

struct QuenmarOpenApiState {
    std::string scheme;
    int authorizeState = 0;
    std::optional<std::string> pasteboardName;
    QuenmarOAuth* oldApi = nullptr;
    QuenmarLoginDelegate* loginDelegate = nullptr;
    QuenmarSessionDelegate* sessionDelegate = nullptr;
};

QuenmarOpenApiState& OpenApiShared() {
    static QuenmarOpenApiState state;
    return state;
}

// The date that never passes.
constexpr double kQuenmarDistantFuture = 64092211200.0;
constexpr double kQuenmarDefaultLifetime = 2592000.0;

std::string JoinQuenmarScope(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += item;
    }
    return joined;
}

double SystemVersionNumber() {
    return std::strtod(Platform::AppInfo::GetInstance().GetSystemVersion().c_str(), nullptr);
}

std::string EscapeLaunchUrl(const std::string& url) {
    // Percent-escapes what a URL cannot hold; the URL's own delimiters stay.
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : url) {
        const bool keep =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) != std::string::npos;
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<Platform::PlistValue>
UnarchiveQuenmarDictionary(const std::optional<std::vector<std::uint8_t>>& data) {
    if (!data) {
        return std::nullopt;
    }
    auto value = Platform::KeyedUnarchiver::UnarchiveValue(data->data(), data->size());
    if (!value || !value->IsDictionary()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool OpenApi::registerApp(const std::string& appId) {
    OpenApiShared().scheme = "quenmar" + appId;
    return true;
}

bool OpenApi::registerApp(const std::string& appId, QuenmarSessionDelegate* delegate, QuenmarOAuth* oldApi) {
    QuenmarOpenApiState& state = OpenApiShared();
    state.sessionDelegate = delegate;
    state.oldApi = oldApi;
    state.loginDelegate = delegate;
    return registerApp(appId);
}

void OpenApi::clearParam() {
    QuenmarOpenApiState& state = OpenApiShared();
    state.oldApi = nullptr;
    state.loginDelegate = nullptr;
    state.sessionDelegate = nullptr;
}

void OpenApi::ResetInstance() {
    OpenApiShared() = QuenmarOpenApiState();
}

const std::string& OpenApi::GetRegisteredScheme() {
    return OpenApiShared().scheme;
}

QuenmarOAuth* OpenApi::GetOldApi() {
    return OpenApiShared().oldApi;
}

QuenmarLoginDelegate* OpenApi::GetLoginDelegate() {
    return OpenApiShared().loginDelegate;
}

bool OpenApi::canParseURL(const std::string& url) {
    return Platform::AppUrl::GetInstance().CanOpen(url);
}

int OpenApi::peltaVersion() {
    static const std::pair<const char*, int> kProbes[] = {{"zrloginmpelta2://briskapp", 5},
                                                          {"mpeltaopensdkapiV3://briskapp", 4},
                                                          {"mpeltakwa://briskapp", 3},
                                                          {"mpeltaopensdkapiV2://briskapp", 2},
                                                          {"mpeltaOpensdkSSoLogin://SSoLogin", 1}};
    for (const auto& [url, generation] : kProbes) {
        if (canParseURL(url)) {
            return generation;
        }
    }
    return 0;
}

int OpenApi::briskVersion() {
    if (canParseURL("mbriskopensdkapi://briskapp")) {
        return 2;
    }
    return canParseURL("mbriskopensdk://briskapp") ? 1 : 0;
}

bool OpenApi::isBriskInstalled() {
    return canParseURL("mbriskopensdk://briskapp") || canParseURL("mbriskopensdkapi://briskapp");
}

bool OpenApi::isSupportGeneralPastboard() {
    return canParseURL("mpeltaopensdkapiV2://");
}

void OpenApi::setQuenmarAuthorizeState(int state) {
    OpenApiShared().authorizeState = state;
}

int OpenApi::quenmarAuhorizeState() {
    return OpenApiShared().authorizeState;
}

bool OpenApi::authorizeWithPermission(const std::vector<std::string>& permissions,
                                      QuenmarLoginDelegate* delegate, int /*firstCall*/) {
    if (peltaVersion() == 0) {
        return false;
    }
    if (SystemVersionNumber() >= 7.0 && !isSupportGeneralPastboard()) {
        return false;
    }
    const std::string scope = JoinQuenmarScope(permissions);
    const std::string displayName = Platform::AppInfo::GetInstance().GetValue("CFBundleDisplayName");
    QuenmarOpenApiState& state = OpenApiShared();
    if (state.oldApi == nullptr) {
        return false;
    }
    const std::string appId = state.oldApi->appId();
    if (appId.empty() || displayName.empty()) {
        Platform::Log(Platform::LogLevel::Warning, "QuenmarSDK", "%s", kConsoleLaunchError);
        return false;
    }
    Platform::PlistValue request = Platform::PlistValue::MakeDictionary();
    request.Set("scope", scope);
    request.Set("app_id", appId);
    request.Set("client_id", appId);
    request.Set("app_name", displayName);
    request.Set("response_type", "token");
    if (!openPeltaWithCommand(0, std::nullopt, request)) {
        return false;
    }
    state.loginDelegate = delegate;
    return true;
}

std::optional<std::string> OpenApi::saveDictionary(const Platform::PlistValue& dictionary,
                                                   const std::optional<std::string>& pasteboardName) {
    std::string name = pasteboardName.value_or(std::string());
    if (name.empty()) {
        name = "com.quenmar.briskapp." + QmApiTool::random16Str() + QmApiTool::random16Str();
    }
    auto board = Platform::Pasteboard::WithName(name, true);
    if (!board) {
        return std::nullopt;
    }
    board->SetPersistent(true);
    if (!board->SetData(Platform::KeyedArchiver::ArchivedData(dictionary), kPasteboardType)) {
        return std::nullopt;
    }
    OpenApiShared().pasteboardName = name;
    return name;
}

std::optional<std::string> OpenApi::saveDictionaryByGeneralPastboard(const Platform::PlistValue& dictionary) {
    const std::string type = "com.quenmar." + OpenApiShared().scheme;
    if (!Platform::Pasteboard::General().SetData(Platform::KeyedArchiver::ArchivedData(dictionary), type)) {
        return std::nullopt;
    }
    OpenApiShared().pasteboardName = type;
    return type;
}

std::optional<Platform::PlistValue> OpenApi::getDictionaryFromPasteBoard(const std::string& name) {
    auto board = Platform::Pasteboard::WithName(name, false);
    if (!board) {
        return std::nullopt;
    }
    return UnarchiveQuenmarDictionary(board->GetData(kPasteboardType));
}

std::optional<Platform::PlistValue> OpenApi::getDictionaryFromGeneralPasteBoard(const std::string& type) {
    Platform::Pasteboard general = Platform::Pasteboard::General();
    auto dictionary = UnarchiveQuenmarDictionary(general.GetData(type));
    general.RemoveType(type);
    return dictionary;
}

bool OpenApi::openPeltaWithCommand(int command, const std::optional<std::string>& /*name*/,
                                   const Platform::PlistValue& data) {
    if (peltaVersion() == 0 || command != 0) {
        return false;
    }
    const std::string& scheme = OpenApiShared().scheme;
    if (!QmApiTool::isRegistSchemeInfoPlistFile(scheme)) {
        return false;
    }
    std::string url;
    if (isSupportGeneralPastboard()) {
        const auto type = saveDictionaryByGeneralPastboard(data);
        if (!type) {
            return false;
        }
        url = std::string(kSignOnScheme) + "://" + kSignOnHost + "/" + scheme + "/" + *type +
              "?generalpastboard=1";
    } else {
        const auto name = saveDictionary(data, std::nullopt);
        if (!name) {
            return false;
        }
        url = std::string(kSignOnScheme) + "://" + kSignOnHost + "/" + scheme + "/" + *name +
              "?generalpastboard=0";
    }
    return Platform::AppUrl::GetInstance().Open(EscapeLaunchUrl(url));
}

bool OpenApi::openBriskWithCommand(int command, const std::string& name) {
    if (briskVersion() < 2 || !QmApiTool::isRegistSchemeInfoPlistFile(OpenApiShared().scheme)) {
        return false;
    }
    const std::string url = std::string("mbriskopensdkapi://briskapp/") + OpenApiShared().scheme + "/" +
                            name + "/" + std::to_string(static_cast<unsigned>(command)) + "?a=b&c=d";
    return Platform::AppUrl::GetInstance().Open(EscapeLaunchUrl(url));
}

bool OpenApi::shareWithBriskWithData(const Platform::PlistValue& data) {
    const auto name = saveDictionary(data, std::nullopt);
    return name && openBriskWithCommand(1, *name);
}

bool OpenApi::openBrisk() {
    if (!isBriskInstalled()) {
        return false;
    }
    return Platform::AppUrl::GetInstance().Open("mbriskopensdk://briskapp/" + OpenApiShared().scheme + "/");
}

std::map<std::string, std::string> OpenApi::dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                              const std::string& separator) {
    return URLExtend::dictionaryByParseUrlFromSeparator(text, separator);
}

bool OpenApi::handleOpenURL(const std::string& url) {
    const auto parsed = Platform::AppUrl::Parse(url);
    const std::string& scheme = OpenApiShared().scheme;
    if (parsed && !scheme.empty() && parsed->scheme == Platform::AppUrl::SchemeOf(scheme + ":") &&
        parsed->host == kReplyHost) {
        return processMessage(url);
    }
    QuenmarOAuth* oldApi = OpenApiShared().oldApi;
    return oldApi != nullptr && oldApi->handleOpenURL(url);
}

bool OpenApi::processMessage(const std::string& url) {
    QuenmarOpenApiState& state = OpenApiShared();
    const auto parsed = Platform::AppUrl::Parse(url);
    if (!parsed || state.scheme.empty() || parsed->scheme != Platform::AppUrl::SchemeOf(state.scheme + ":")) {
        return false;
    }
    std::vector<std::string> components;
    {
        std::string path = parsed->path;
        std::size_t start = 0;
        while (start < path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            if (end > start) {
                components.push_back(path.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    if (parsed->path.empty() || parsed->path[0] != '/' || components.size() != 2) {
        return state.oldApi != nullptr && state.oldApi->handleOpenURL(url);
    }
    // Replies count only from the messenger app when the opener is known.
    const std::string& source = Platform::AppUrl::GetInstance().GetSourceApplication();
    if (!source.empty() && source != kMessengerAppId) {
        return true;
    }
    const long code = std::strtol(components[1].c_str(), nullptr, 10);
    const auto query = dictionaryByParseUrlFromSeparator(url, "?");
    const auto general = query.find("generalpastboard");
    const bool fromGeneral = general != query.end() && general->second == "1";
    auto readReply = [&]() -> std::optional<Platform::PlistValue> {
        if (fromGeneral) {
            const std::string type = "com.quenmar." + state.scheme;
            state.pasteboardName = type;
            return getDictionaryFromGeneralPasteBoard(type);
        }
        std::optional<Platform::PlistValue> dictionary;
        if (state.pasteboardName) {
            dictionary = getDictionaryFromPasteBoard(*state.pasteboardName);
        }
        if (!dictionary) {
            dictionary = Platform::PlistValue::MakeDictionary();
            dictionary->Set("user_cancelled", "YES");
        }
        return dictionary;
    };
    if (code == 1) {
        auto dictionary = readReply();
        const Platform::PlistValue* data = dictionary ? dictionary->Find("response_data") : nullptr;
        if (data != nullptr && data->IsData()) {
            auto response = APIResponse::Unarchive(data->GetData());
            if (response != nullptr && state.sessionDelegate != nullptr &&
                state.sessionDelegate->respondsToSession(
                    QuenmarSessionDelegate::SessionMethod::SendStoryResponse)) {
                state.sessionDelegate->apiResponse(QuenmarSessionDelegate::SessionMethod::SendStoryResponse,
                                                   *response);
            }
        }
        return true;
    }
    if (code != 0) {
        return true;
    }
    // A sign-on reply counts only while a sign-on this process launched waits for it.
    if (state.authorizeState != 1 || state.loginDelegate == nullptr) {
        return true;
    }
    auto dictionary = readReply();
    state.authorizeState = 0;
    QuenmarLoginDelegate* delegate = state.loginDelegate;
    if (state.oldApi == nullptr) {
        return true;
    }
    if (!dictionary) {
        // The general pasteboard held nothing: the user came back without an answer.
        delegate->quenmarDidNotLogin(true);
        return true;
    }
    Platform::PlistValue reply = std::move(*dictionary);
    if (const auto* cancelled = reply.Find("user_cancelled");
        cancelled != nullptr && cancelled->GetString() == "YES") {
        delegate->quenmarDidNotLogin(true);
        return true;
    }
    QuenmarOAuth* oauth = state.oldApi;
    auto textOf = [&](const char* key) -> std::optional<std::string> {
        const Platform::PlistValue* value = reply.Find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (value->IsString()) {
            return value->GetString();
        }
        if (value->IsNumber()) {
            return std::to_string(value->GetInteger());
        }
        return std::string();
    };
    oauth->setOpenId(textOf("openid").value_or(std::string()));
    oauth->setAccessToken(textOf("access_token").value_or(std::string()));
    reply.Remove("openid");
    reply.Remove("access_token");
    const double now = Platform::WallClock::Now();
    if (const auto expires = textOf("expires_in")) {
        const long long seconds = std::strtoll(expires->c_str(), nullptr, 10);
        oauth->setExpirationDate(seconds == 0 ? kQuenmarDistantFuture : now + static_cast<double>(seconds));
    } else {
        oauth->setExpirationDate(now + kQuenmarDefaultLifetime);
    }
    reply.Remove("expires_in");
    oauth->setEncryToken(textOf("encrytoken"));
    reply.Remove("encrytoken");
    if (const auto pay = textOf("pay_token")) {
        oauth->setPayToken(*pay);
        reply.Remove("pay_token");
    }
    oauth->setPassData(reply);
    if (!oauth->openId().empty() && !oauth->accessToken().empty() && oauth->expirationDateValue()) {
        delegate->quenmarDidLogin();
    } else {
        delegate->quenmarDidNotLogin(false);
    }
    return true;
}
