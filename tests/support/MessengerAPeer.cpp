#include "tests/support/MessengerAPeer.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Pasteboard.h"

namespace TestSupport {

namespace {
std::vector<std::string> PeerSchemesOf(int generation) {
    static const char* kByGeneration[] = {"mpeltaOpensdkSSoLogin", "mpeltaopensdkapiV2", "mpeltakwa",
                                          "mpeltaopensdkapiV3", "zrloginmpelta2"};
    std::vector<std::string> schemes;
    for (int i = 0; i < generation && i < 5; ++i) {
        schemes.push_back(kByGeneration[i]);
    }
    if (generation >= 1) {
        // The sign-on scheme is the one every generation answers.
        schemes.push_back("mpeltaOpensdkSSoLogin");
    }
    return schemes;
}
} // namespace

MessengerAPeer::MessengerAPeer(int generation) : m_generation(generation) {
    if (generation > 0) {
        Platform::AppUrl::GetInstance().RegisterApp(
            kAppId, PeerSchemesOf(generation),
            [this](const std::string& url, const std::string&) { return OnOpen(url); });
    }
}

MessengerAPeer::~MessengerAPeer() {
    if (m_generation > 0) {
        Platform::AppUrl::GetInstance().UnregisterApp(kAppId);
    }
}

void MessengerAPeer::SetAnswer(Answer answer, Platform::PlistValue reply) {
    m_answer = answer;
    m_reply = std::move(reply);
}

bool MessengerAPeer::OnOpen(const std::string& url) {
    m_launches.push_back(url);
    const auto parsed = Platform::AppUrl::Parse(url);
    if (!parsed || parsed->host != "SSoLogin") {
        return false;
    }
    // "/<app scheme>/<type or pasteboard name>"
    const std::string path = parsed->path.size() > 1 ? parsed->path.substr(1) : std::string();
    const auto slash = path.find('/');
    if (slash == std::string::npos) {
        return false;
    }
    const std::string appScheme = path.substr(0, slash);
    const std::string carrier = Platform::AppUrl::PercentDecode(path.substr(slash + 1)).value_or("");
    const bool general = parsed->GetQueryValue("generalpastboard") == std::optional<std::string>("1");
    std::optional<std::vector<std::uint8_t>> bytes;
    std::optional<Platform::Pasteboard> named;
    if (general) {
        // The app takes the request off the board.
        bytes = Platform::Pasteboard::General().GetData(carrier);
        Platform::Pasteboard::General().RemoveType(carrier);
    } else {
        named = Platform::Pasteboard::WithName(carrier, false);
        if (named) {
            bytes = named->GetData("briskappDataType");
        }
    }
    m_lastRequest.reset();
    if (bytes) {
        m_lastRequest = Platform::KeyedUnarchiver::UnarchiveValue(bytes->data(), bytes->size());
    }
    if (m_answer == Answer::Nothing) {
        return true;
    }
    Platform::PlistValue reply = m_reply;
    if (m_answer == Answer::Cancel) {
        reply = Platform::PlistValue::MakeDictionary();
        reply.Set("user_cancelled", "YES");
    }
    const auto archive = Platform::KeyedArchiver::ArchivedData(reply);
    if (general) {
        Platform::Pasteboard::General().SetData(archive, carrier);
    } else if (named) {
        named->SetData(archive, "briskappDataType");
    }
    if (m_dropNamed && !general) {
        Platform::Pasteboard::Remove(carrier);
    }
    const std::string answer =
        appScheme + "://briskapp/x/" + std::to_string(m_code) + "?generalpastboard=" + (general ? "1" : "0");
    Platform::AppUrl::GetInstance().Open(answer, kAppId);
    return true;
}

} // namespace TestSupport
