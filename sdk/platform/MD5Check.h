#pragma once

#include <optional>
#include <string>

// The MD5 of a file as 32 lower-case hex digits.
class MD5Check {
public:
    static constexpr std::size_t kChunkBytes = 8192;
    // "" for no path; none when the file cannot be read.
    static std::optional<std::string> getFileMD5WithPath(const std::optional<std::string>& path);
};
