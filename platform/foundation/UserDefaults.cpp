/*
 * Keeps string settings in memory, backed by a text file that is read on first use and rewritten
 * whole on each change. Reads look in m_values first and then in the registered defaults, which
 * are never written to the file. The integer calls go through the string ones. One recursive mutex
 * covers the values, the path and the loaded flag, and the helpers FilePathLocked, EnsureLoaded
 * and Save rely on their caller holding it.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>

namespace Platform {
namespace {

constexpr const char* kDefaultsTag = "Defaults";

// One line per entry: key, a tab, value; backslash, tab and line breaks escaped.
std::string EscapeDefaultsText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string UnescapeDefaultsText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any other escaped character stands for itself, which is also how a doubled backslash
        // becomes a single one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

} // namespace

UserDefaults& UserDefaults::GetInstance() {
    static UserDefaults defaults;
    return defaults;
}

// Rebuilt at the same address, so existing references stay usable. The path, the loaded values and
// the registered defaults are all forgotten; the file is left alone.
void UserDefaults::ResetInstance() {
    UserDefaults& defaults = GetInstance();
    defaults.~UserDefaults();
    new (&defaults) UserDefaults();
}

// Only forgets what was loaded: nothing is written, and the new file is read at the next access.
// Registered defaults stay.
void UserDefaults::SetFilePath(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_path = path;
    m_values.clear();
    m_loaded = false;
}

std::string UserDefaults::GetFilePath() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return FilePathLocked();
}

void UserDefaults::RegisterDefault(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_registered[key] = value;
}

// The default path is worked out at the first need and then kept, until SetFilePath replaces it.
const std::string& UserDefaults::FilePathLocked() {
    if (m_path.empty()) {
        m_path = AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
    }
    return m_path;
}

void UserDefaults::EnsureLoaded() {
    if (m_loaded) {
        return;
    }
    // Set before reading, so a missing file simply means no stored values and is not tried again
    // at every access.
    m_loaded = true;
    std::ifstream file(FilePathLocked());
    std::string line;
    while (std::getline(file, line)) {
        // Tabs inside a key are escaped in the file, so the first raw tab is the separator. A line
        // without one is skipped, and of two lines with the same key the later wins.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        m_values[UnescapeDefaultsText(line.substr(0, tab))] = UnescapeDefaultsText(line.substr(tab + 1));
    }
}

bool UserDefaults::Save() {
    const std::string& path = FilePathLocked();
    std::string data;
    for (const auto& [key, value] : m_values) {
        data += EscapeDefaultsText(key) + "\t" + EscapeDefaultsText(value) + "\n";
    }
    // Owner-only from the start: the values are never readable by others, not even for a moment.
    if (!WriteFileAtomically(path, data, 0600)) {
        Log(LogLevel::Error, kDefaultsTag, "cannot write the user defaults %s: %s", path.c_str(),
            std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<std::string> UserDefaults::GetString(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureLoaded();
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        const auto registered = m_registered.find(key);
        if (registered != m_registered.end()) {
            return registered->second;
        }
        return std::nullopt;
    }
    return found->second;
}

bool UserDefaults::SetString(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureLoaded();
    // The value changes in memory before the save, so after a false result GetString still returns
    // the new one.
    m_values[key] = value;
    return Save();
}

bool UserDefaults::Remove(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureLoaded();
    // Removing an absent key succeeds without touching the file. After a removal, a registered
    // default for the key shows through again.
    if (m_values.erase(key) == 0) {
        return true;
    }
    return Save();
}

int UserDefaults::GetInteger(const std::string& key, int fallback) {
    const std::optional<std::string> text = GetString(key);
    // The fallback serves only a missing or empty text, and a registered default comes before it.
    // Other text goes through strtol: "12ab" gives 12 and "abc" gives 0, not the fallback.
    if (!text || text->empty()) {
        return fallback;
    }
    return static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
}

bool UserDefaults::SetInteger(const std::string& key, int value) {
    return SetString(key, std::to_string(value));
}

} // namespace Platform
