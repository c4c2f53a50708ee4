#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// The one reader of JSON that comes from outside (servers, other applications, web pages, files): deeper
// nesting than any real document is refused, so no later copy, dump or walk can run out of stack on
// what it gives.
class JsonReader {
public:
    static constexpr int kMaxDepth = 32;

    // The document, or a discarded value (`is_discarded()`) when the text is no JSON or nests objects
    // and arrays deeper than kMaxDepth (which is logged).
    static nlohmann::json Parse(std::string_view text);
};

} // namespace Platform
