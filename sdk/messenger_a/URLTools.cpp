#include "sdk/messenger_a/URLTools.h"

#include "platform/foundation/AppUrl.h"

std::optional<std::string> URLTools::GetURLWithParam(const std::optional<std::string>& base,
                                                     const QuenmarParams& params) {
    if (!base) {
        return std::nullopt;
    }
    std::string url = *base;
    bool first = true;
    for (const auto& [key, value] : params.Entries()) {
        url += first ? "?" : "&";
        first = false;
        std::string escaped;
        for (unsigned char c : value.text) {
            if (c == '\'' || c == '@') {
                escaped += static_cast<char>(c);
            } else {
                escaped += Platform::AppUrl::PercentEncode(std::string(1, static_cast<char>(c)));
            }
        }
        url += key + "=" + escaped;
    }
    return url;
}
