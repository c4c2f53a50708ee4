#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <optional>
#include <string>

// The URL builder the story page and the kits use.
class URLTools {
public:
    // base + "?" + the first pair + "&" + the next ones; "?" even when the base already has a query. The
    // values are escaped like query values except that "'" and "@" stay. No base gives none.
    static std::optional<std::string> GetURLWithParam(const std::optional<std::string>& base,
                                                      const QuenmarParams& params);
};
