#include "sdk/messenger_a/PeltaApi/PeltaApiURLDecoder.h"

#include "platform/foundation/AppUrl.h"

std::unique_ptr<PeltaApiURLDecoder> PeltaApiURLDecoder::decoderWithUrl(const std::string& url) {
    const auto parsed = Platform::AppUrl::Parse(url);
    if (!parsed) {
        return nullptr;
    }
    auto decoder = std::make_unique<PeltaApiURLDecoder>();
    decoder->scheme = parsed->scheme;
    decoder->host = parsed->host;
    decoder->path = parsed->path;
    std::size_t start = 0;
    const std::string& query = parsed->query;
    while (start <= query.size() && !query.empty()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string part = query.substr(start, end - start);
        const auto equals = part.find('=');
        if (equals != std::string::npos) {
            decoder->queryItem[part.substr(0, equals)] = part.substr(equals + 1);
        }
        start = end + 1;
    }
    return decoder;
}
