#pragma once

#include <string>

// URL encoding for the report_record context values.
class RZURLTool {
public:
    // The text percent-encoded `count` times over (1: once; 0 or less: unchanged).
    static std::string urlEncode(const std::string& text, int count);
};
