/*
 * Holds a key/value text file as a sorted map between loading and saving. Open records where to
 * save and merges the file's pairs into the map, the getters and setters then work on the map
 * alone, and Close or the destructor writes it back when write-back is on. Numbers are stored as
 * text and parsed at each read. Disk changes only in SaveAs, which builds the whole text first and
 * hands it over in one call.
 */
#include "engine/core/KeyValueFile.h"

#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueLineReader.h"
#include "engine/core/StringUtil.h"
#include "platform/foundation/AtomicFile.h"

#include <cstdio>

namespace Engine {

namespace {

bool IsComment(const std::string& line) {
    return line.size() >= 2 && line[0] == '/' && line[1] == '/';
}

} // namespace

KeyValueFile::KeyValueFile() = default;

KeyValueFile::~KeyValueFile() {
    Close();
}

void KeyValueFile::Open(const char* path, bool writeBack) {
    m_writeBack = writeBack;
    // Path and flag are set before loading, so a file that does not exist yet can still be created
    // by a later save.
    m_path = path != nullptr ? path : "";
    Load(path);
}

void KeyValueFile::Load(const char* path) {
    if (!IsFileExist(path)) {
        return;
    }
    std::FILE* file = std::fopen(path, "rt");
    if (file == nullptr) {
        return;
    }
    KeyValueLineReader reader(file);
    std::string key;
    std::string value;
    while (reader.ReadLine(key)) {
        // Comments are recognised only where a key is due: "a", "//b" stores "//b" as the value of
        // a.
        if (IsComment(key)) {
            continue;
        }
        if (!reader.ReadLine(value)) {
            break; // a last key without a value is dropped
        }
        if (!value.empty() && value[0] == '$') {
            value.clear();
        }
        m_entries[key] = value;
    }
    std::fclose(file);
}

void KeyValueFile::Close() {
    if (m_writeBack) {
        // An empty table is skipped, so closing again, as the destructor does after an explicit
        // Close, writes nothing.
        SaveAs(m_path.c_str(), true);
    }
    m_path.clear();
    m_entries.clear();
}

bool KeyValueFile::Save(bool skipWhenEmpty) {
    return SaveAs(m_path.c_str(), skipWhenEmpty);
}

bool KeyValueFile::SaveAs(const char* path, bool skipWhenEmpty) {
    if (skipWhenEmpty && m_entries.empty()) {
        return true;
    }
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    MakeDirectories(GetDirectoryPath(path));
    std::string text;
    for (const auto& [key, value] : m_entries) {
        // The reader skips blank lines, so an empty value needs a marker or the next key would be
        // taken as its value. With b empty and a = 1 the text is "a\n1\n\nb\n$EMPTY\n\n".
        text += key + "\n" + (value.empty() ? std::string("$EMPTY") : value) + "\n\n";
    }
    // Replaced whole: a crash or power cut leaves the old entries or the new ones.
    return Platform::WriteFileAtomically(path, text, m_ownerOnly ? 0600 : 0644);
}

void KeyValueFile::SetInt(const char* key, int value) {
    if (key != nullptr) {
        m_entries[key] = IntToString(value, 0);
    }
}

int KeyValueFile::GetInt(const char* key, int defaultValue) const {
    if (key == nullptr) {
        return defaultValue;
    }
    const auto found = m_entries.find(key);
    // The default covers a missing key only; a stored empty value still goes through the parser.
    return found == m_entries.end() ? defaultValue : StringToInt(found->second);
}

void KeyValueFile::SetFloat(const char* key, float value) {
    if (key != nullptr) {
        m_entries[key] = FloatToString(value, 10);
    }
}

float KeyValueFile::GetFloat(const char* key, float defaultValue) const {
    if (key == nullptr) {
        return defaultValue;
    }
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? defaultValue : static_cast<float>(StringToFloat(found->second));
}

void KeyValueFile::SetString(const char* key, const char* value) {
    if (key != nullptr) {
        m_entries[key] = value != nullptr ? value : "";
    }
}

std::string KeyValueFile::GetString(const char* key, const std::string& defaultValue) const {
    if (key == nullptr) {
        return defaultValue;
    }
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? defaultValue : found->second;
}

void KeyValueFile::Remove(const char* key) {
    if (key == nullptr) {
        m_entries.clear();
    } else {
        m_entries.erase(key);
    }
}

bool KeyValueFile::HasKey(const char* key) const {
    return key != nullptr && m_entries.count(key) != 0;
}

} // namespace Engine
