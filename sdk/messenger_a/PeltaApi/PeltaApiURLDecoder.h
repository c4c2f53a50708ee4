#pragma once

#include <map>
#include <memory>
#include <string>

// A URL split into scheme, host, path and raw query items (no percent decoding; a later name wins).
class PeltaApiURLDecoder {
public:
    // None when the text is not a URL.
    static std::unique_ptr<PeltaApiURLDecoder> decoderWithUrl(const std::string& url);

    std::string scheme;
    std::string host;
    std::string path;
    std::map<std::string, std::string> queryItem;
};
