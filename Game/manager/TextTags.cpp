/*
 * Expands brace tags in UTF-8 byte strings and keeps the single TimeHelper behind a pointer
 * private to this file. The reward tag is replaced in place, while general tags are expanded in
 * one pass into a new string.
 */
#include "Game/manager/TextTags.h"

namespace Game {

namespace {

const UTF8String kRewardTag = reinterpret_cast<const unsigned char*>("{REWARD}");

TimeHelper* g_timeHelper = nullptr;

} // namespace

void ReplaceRewardTag(UTF8String& text, const UTF8String& replacement) {
    size_t position = text.find(kRewardTag);
    while (position != UTF8String::npos) {
        text.replace(position, kRewardTag.size(), replacement);
        position = text.find(kRewardTag, position + replacement.size());
    }
}

void ReplaceTextTags(UTF8String& result, const UTF8String& text, std::map<std::string, UTF8String>& tags) {
    // Built apart and assigned at the end, so `result` and `text` may be the same string.
    UTF8String out;
    size_t position = 0;
    while (true) {
        const size_t open = text.find('{', position);
        if (open == UTF8String::npos) {
            out.append(text, position, UTF8String::npos);
            break;
        }
        out.append(text, position, open - position);
        const size_t close = text.find('}', open + 1);
        if (close == UTF8String::npos) {
            break;
        }
        // The name runs to the first closing brace: "{a{b}" looks up "a{b".
        const std::string name(text.begin() + static_cast<std::ptrdiff_t>(open + 1),
                               text.begin() + static_cast<std::ptrdiff_t>(close));
        out.append(tags[name]);
        position = close + 1;
    }
    result = out;
}

TimeHelper* CreateTimeHelper() {
    if (g_timeHelper == nullptr) {
        g_timeHelper = new TimeHelper();
    }
    return g_timeHelper;
}

void ReleaseTimeHelper() {
    delete g_timeHelper;
    // Cleared so that the next CreateTimeHelper makes a new object.
    g_timeHelper = nullptr;
}

} // namespace Game
