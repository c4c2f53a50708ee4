// The text tables of the resource manager: display texts by key, the banned-word filter and tip lines.
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/KeyValueFile_List.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePath.h"

#include <cstdlib>
#include <cstring>

namespace Game {

namespace {

// Ids of the tables in the UI part of the game-data name table.
constexpr uint32_t kMessageTable = 10008;
constexpr uint32_t kSettingTable = 10009;
constexpr uint32_t kUITable = 10010;
constexpr uint32_t kTooltipTable = 10011;
constexpr uint32_t kBannedWordTable = 10013;
constexpr uint32_t kTipTable = 10014;

// The name is read anew on every call and also serves as the cache key, so a changed name-table
// entry leads to a fresh load instead of the old table.
std::string TableFile(uint32_t id) {
    return GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, id);
}

// The bytes up to the first NUL, as the tables hold UTF-8 already.
UTF8String ToUTF8(const std::string& text) {
    const std::size_t length = strnlen(text.c_str(), text.size());
    return UTF8String(reinterpret_cast<const unsigned char*>(text.data()), length);
}

// ASCII letters only, so matching is the same under every locale.
void LowerASCII(UIString& text, std::size_t from, std::size_t count) {
    const std::size_t end = from + count < text.size() ? from + count : text.size();
    for (std::size_t i = from; i < end; ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z') {
            text[i] += 32;
        }
    }
}

} // namespace

// Loads a table on first use and keeps it in the given cache under its file name. A missing file
// is cached too, as an unopened object, so the disk is checked once per name and lookups then give
// their defaults. The returned pointer is borrowed from the cache entry; callers must not free it.
Engine::KeyValueFile* ResourceManager::FindTextTable(TextCache& cache, const std::string& file) {
    auto found = cache.find(file);
    if (found == cache.end()) {
        Engine::PointerTo<Engine::KeyValueFile> table;
        table.Create();
        const ResourcePath path(file);
        if (Engine::IsFileExist(path.c_str())) {
            table->Open(path.c_str(), false);
        } else {
            table->SetWriteBack(false);
        }
        found = cache.emplace(file, table).first;
    }
    return found->second.Get();
}

UTF8String ResourceManager::LookUpText(TextCache& cache, const std::string& file, const std::string& key,
                                       const std::string& defaultValue) {
    const Engine::KeyValueFile* table = FindTextTable(cache, file);
    if (table == nullptr) {
        return ToUTF8(defaultValue);
    }
    return ToUTF8(table->GetString(key.c_str(), defaultValue));
}

// The key is its own default, so a missing text shows up as its key. A null file counts as an
// empty name, because building a std::string from null is undefined.
UTF8String ResourceManager::GetText(const char* file, const std::string& key) {
    return LookUpText(m_texts, file != nullptr ? file : "", key, key);
}

UTF8String ResourceManager::GetTextOrEmpty(const char* file, const std::string& key) {
    return LookUpText(m_emptyDefaultTexts, file != nullptr ? file : "", key, std::string());
}

UTF8String ResourceManager::GetMessageText(const std::string& key) {
    return LookUpText(m_messageTexts, TableFile(kMessageTable), key, std::string());
}

UIString ResourceManager::GetMessageTextU32(const std::string& key) {
    const UTF8String text = GetMessageText(key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

UTF8String ResourceManager::GetSettingText(const std::string& key) {
    return GetTextOrEmpty(TableFile(kSettingTable).c_str(), key);
}

UTF8String ResourceManager::GetUIText(const std::string& key) {
    return GetText(TableFile(kUITable).c_str(), key);
}

UIString ResourceManager::GetUITextU32(const std::string& key) {
    const UTF8String text = GetUIText(key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

UTF8String ResourceManager::GetTooltipText(const std::string& key) {
    return LookUpText(m_tooltipTexts, TableFile(kTooltipTable), key, std::string());
}

UIString ResourceManager::GetTooltipTextU32(const std::string& key) {
    const UTF8String text = GetTooltipText(key);
    return Engine::UTF8ToU32String(std::string(text.begin(), text.end()));
}

// Shares m_texts with GetText but caches nothing for a missing file, so a file that appears later
// is found by a later call. If GetText asked for the missing file first, its unopened table is
// already cached and is returned instead of an empty pointer.
Engine::PointerTo<Engine::KeyValueFile> ResourceManager::GetTextFile(const char* file) {
    const std::string name = file != nullptr ? file : "";
    auto found = m_texts.find(name);
    if (found != m_texts.end()) {
        return found->second;
    }
    const ResourcePath path(name);
    if (!Engine::IsFileExist(path.c_str())) {
        return {};
    }
    Engine::PointerTo<Engine::KeyValueFile> table;
    table.Create();
    table->Open(path.c_str(), false);
    m_texts.emplace(name, table);
    return table;
}

UIString ResourceManager::FilterBannedWords(UIString text) {
    const std::string file = TableFile(kBannedWordTable);
    auto found = m_bannedWords.find(file);
    if (found == m_bannedWords.end()) {
        Engine::PointerTo<Engine::KeyValueFile_List> list;
        list.Create();
        const ResourcePath path(file);
        if (Engine::IsFileExist(path.c_str())) {
            list->Open(path.c_str(), false);
        } else {
            list->SetWriteBack(false);
        }
        found = m_bannedWords.emplace(file, list).first;
    }
    const Engine::KeyValueFile_List* list = found->second.Get();
    if (list == nullptr) {
        return text;
    }

    // Matching runs on a lowered copy while masking is done in the original, so the remaining text
    // keeps its case. Lowering changes no length and both strings get the same replacements, so a
    // position found in one fits the other: "Darn it" with the word "darn" becomes "**** it".
    UIString lowered = text;
    LowerASCII(lowered, 0, lowered.size());
    for (const std::string& entry : list->GetLines()) {
        UIString word = Engine::UTF8ToU32String(entry);
        LowerASCII(word, 0, word.size());
        // An empty word would match at position 0 in every round and mask nothing.
        if (word.empty()) {
            continue;
        }
        // Each masking round either finds the word again or ends; the count bounds words that contain "*".
        for (std::size_t round = 0;; ++round) {
            const std::size_t position = lowered.find(word);
            if (position == UIString::npos) {
                break;
            }
            text.replace(position, word.size(), word.size(), static_cast<unsigned int>('*'));
            // Masking the copy too is what moves the search on; otherwise the same hit would be
            // found again.
            lowered.replace(position, word.size(), word.size(), static_cast<unsigned int>('*'));
            // For "a*" and the word "*", the hit is replaced by itself: rounds 0 to 2 go on and
            // round 3 stops, since 2 < 3. A word without "*" masks new characters each round, so
            // it runs out of hits before this limit.
            if (text.size() < round) {
                break;
            }
        }
    }
    return text;
}

UTF8String ResourceManager::GetRandomTip(int kind) {
    const std::string file = TableFile(kTipTable);
    while (true) {
        // The kind picks a pair of keys: 0 gives 0 or 1, 1 gives 100 or 101, 2 gives 200 or 201,
        // and other values give 300 or 301.
        const int choice = std::rand() % 2;
        int number = 300 + choice;
        if (kind == 0) {
            number = choice;
        } else if (kind == 1) {
            number = 100 + choice;
        } else if (kind == 2) {
            number = 200 + choice;
        }
        const std::string key = Engine::IntToString(number, 0);
        auto found = m_tipTexts.find(file);
        if (found == m_tipTexts.end()) {
            // First use loads the table and draws again.
            FindTextTable(m_tipTexts, file);
            // FindTextTable adds an entry even when the file is missing, so the second pass finds
            // it and the loop ends.
            continue;
        }
        // The line starts with the UI text for "!title", or with that key itself when the table
        // lacks it; a missing tip adds nothing.
        UTF8String line = GetText(TableFile(kUITable).c_str(), "!title");
        if (const Engine::KeyValueFile* table = found->second.Get()) {
            line += ToUTF8(table->GetString(key.c_str(), std::string()));
        }
        return line;
    }
}

} // namespace Game
