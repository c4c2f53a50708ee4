#pragma once

#include <cstddef>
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
    // Replies are strategies of a few kilobytes: more than this is refused.
    static constexpr std::size_t kMaxUnzippedBytes = 16u << 20;
    // Deflate expands at most about 1032 to 1 (plus the wrapper): a stream claiming more is broken.
    static constexpr int kMaxInflateRatio = 1032;
    static constexpr std::size_t kStreamOverhead = 64;

    // A stream cut short gives what was decoded up to the cut; one that inflates past the limits gives nil.
    std::optional<std::string> unzip(const std::optional<std::string>& data) override;
};

class FyxZipUtil {
public:
    // 2: gzip; any other number is unsupported (a log line, null).
    static FyxZip* getFyxZipUtil(int32_t type);
};
