// Key/value text files as the content server delivers them: read as a table and as a line list, every value
// read as a number and a text, and every value expanded with the file's own entries as text tags (and the
// reward tag), as the game's texts are.
#include "Game/manager/TextTags.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/KeyValueFile_List.h"
#include "engine/core/KeyValueLineReader.h"
#include "fuzz/FuzzSupport.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace KeyValueFileFuzzTarget {

Game::UTF8String Utf8(const std::string& text) {
    return Game::UTF8String(text.begin(), text.end());
}

} // namespace KeyValueFileFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace KeyValueFileFuzzTarget;
    if (size > 1 << 16) {
        return 0;
    }
    const std::string& path = FuzzSupport::Input().Hold(data, size);

    Engine::KeyValueFile table;
    table.SetWriteBack(false);
    table.Load(path.c_str());
    std::map<std::string, Game::UTF8String> tags;
    for (const auto& [key, value] : table.GetEntries()) {
        if (key.size() > Engine::KeyValueLineReader::kMaxLineLength ||
            value.size() > Engine::KeyValueLineReader::kMaxLineLength) {
            std::abort();
        }
        tags[key] = Utf8(value);
    }
    volatile int64_t sink = 0;
    for (const auto& [key, value] : table.GetEntries()) {
        sink = sink + table.GetInt(key.c_str(), -1);
        // A file may say "nan" or "inf"; the bits are consumed, not converted.
        sink = sink + std::bit_cast<int32_t>(table.GetFloat(key.c_str(), 0.5f));
        sink = sink + static_cast<int64_t>(table.GetString(key.c_str(), "").size());
        Game::UTF8String expanded;
        Game::ReplaceTextTags(expanded, Utf8(value), tags);
        Game::UTF8String rewarded = Utf8(value);
        Game::ReplaceRewardTag(rewarded, Utf8(key));
        sink = sink + static_cast<int64_t>(expanded.size() + rewarded.size());
    }

    Engine::KeyValueFile_List list;
    list.Load(path.c_str());
    for (const std::string& line : list.GetLines()) {
        if (line.size() > Engine::KeyValueLineReader::kMaxLineLength) {
            std::abort();
        }
    }
    return 0;
}
