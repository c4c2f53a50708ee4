#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A compressor of request and reply payloads; nullopt stands for nil.
class FyxZip {
public:
    virtual std::optional<std::string> zip(const std::optional<std::string>& data) = 0;
    virtual std::optional<std::string> unzip(const std::optional<std::string>& data) = 0;

protected:
    ~FyxZip() = default;
};

// gzip (zlib's deflate with the gzip wrapper); inflating takes zlib or gzip streams.
class GZipFyxZipUtil : public FyxZip {
public:
    std::optional<std::string> zip(const std::optional<std::string>& data) override;
    // A stream cut short gives what was decoded up to the cut.
    std::optional<std::string> unzip(const std::optional<std::string>& data) override;
};

class FyxZipUtil {
public:
    // 2: gzip; any other number is unsupported (a log line, null).
    static FyxZip* getFyxZipUtil(int32_t type);
};
