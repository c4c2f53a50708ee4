#pragma once

#include <map>
#include <string>

namespace Game {

using UTF8String = std::basic_string<unsigned char>;

// Replaces every "{REWARD}" in `text` by `replacement`; the search goes on after the inserted text, so a
// replacement holding "{REWARD}" is not expanded again.
void ReplaceRewardTag(UTF8String& text, const UTF8String& replacement);

// result = text with every "{name}" replaced by tags[name]. A name the map lacks is added with an empty
// value and so expands to nothing; a "{" without its "}" drops the rest of the text; a lone "}" is copied.
void ReplaceTextTags(UTF8String& result, const UTF8String& text, std::map<std::string, UTF8String>& tags);

// The time helper of the request builders: one process-wide object without state, made on first use.
class TimeHelper {};
TimeHelper* CreateTimeHelper();
// Deletes the instance; nothing when there is none.
void ReleaseTimeHelper();

} // namespace Game
