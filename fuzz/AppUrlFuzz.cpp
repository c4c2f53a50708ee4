// App URLs as other programs open this one with them, and the pasteboard item that comes with a messenger's
// reply. The input is the URL text, a zero byte, then the item's bytes. The URL is split, its escapes decoded
// and encoded again; then it is handed to the messenger SDK's open-URL entry, once as written and once as a
// reply to this program (which reads the item from the general pasteboard).
#include "devworld/TempDir.h"
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/Pasteboard.h"
#include "sdk/messenger_a/OpenApi.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace AppUrlFuzzTarget {

constexpr const char* kAppUrlFuzzAppId = "123456";

void AppUrlFuzzSetUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    FuzzSupport::UseTemporaryAppFolders();
    Platform::Pasteboard::SetRootFolder(TestSupport::TempDir::ForProcess().File("pasteboards"));
    OpenApi::registerApp(kAppUrlFuzzAppId);
}

bool IsUnreservedOrEscape(const std::string& encoded) {
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(encoded[i]);
        if (c == '%') {
            if (i + 2 >= encoded.size()) {
                return false;
            }
            i += 2;
        } else if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')) {
            return false;
        }
    }
    return true;
}

void CheckUrl(const std::string& url) {
    const std::optional<Platform::ParsedUrl> parsed = Platform::AppUrl::Parse(url);
    const std::string scheme = Platform::AppUrl::SchemeOf(url);
    if (parsed.has_value() != !scheme.empty() || (parsed && parsed->scheme != scheme)) {
        std::abort();
    }
    if (parsed) {
        // Every part is a piece of the text.
        if (parsed->host.size() + parsed->path.size() + parsed->query.size() + parsed->fragment.size() >
            url.size()) {
            std::abort();
        }
        for (const auto& item : parsed->queryItems) {
            if (parsed->GetQueryValue(item.first) == std::nullopt) {
                std::abort();
            }
        }
    }
    const std::string encoded = Platform::AppUrl::PercentEncode(url);
    if (!IsUnreservedOrEscape(encoded) || Platform::AppUrl::PercentDecode(encoded) != url) {
        std::abort();
    }
    const std::optional<std::string> decoded = Platform::AppUrl::PercentDecode(url);
    if (decoded && decoded->size() > url.size()) {
        std::abort();
    }
}

} // namespace AppUrlFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace AppUrlFuzzTarget;
    AppUrlFuzzSetUp();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string url = input.substr(0, zero);
    CheckUrl(url);
    const std::string scheme = "quenmar" + std::string(kAppUrlFuzzAppId);
    Platform::Pasteboard general = Platform::Pasteboard::General();
    if (zero != std::string::npos) {
        general.SetData(data + zero + 1, size - zero - 1, "com.quenmar." + scheme);
    }
    OpenApi::handleOpenURL(url);
    // The URL's text as the path and query of a reply, so that the reply's reading of the item is reached.
    const std::string reply = scheme + "://briskapp/" + url;
    CheckUrl(reply);
    if (zero != std::string::npos) {
        general.SetData(data + zero + 1, size - zero - 1, "com.quenmar." + scheme);
    }
    OpenApi::handleOpenURL(reply);
    general.RemoveType("com.quenmar." + scheme);
    return 0;
}
