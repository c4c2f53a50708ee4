#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppFolders.h"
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
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

bool WriteAllDefaults(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

UserDefaults& UserDefaults::GetInstance() {
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::ResetInstance() {
    UserDefaults& defaults = GetInstance();
    defaults.~UserDefaults();
    new (&defaults) UserDefaults();
}

void UserDefaults::SetFilePath(const std::string& path) {
    m_path = path;
    m_values.clear();
    m_loaded = false;
}

const std::string& UserDefaults::GetFilePath() {
    if (m_path.empty()) {
        m_path = AppFolders::GetInstance().GetDocumentsFolder() + "/" + kFileName;
    }
    return m_path;
}

void UserDefaults::EnsureLoaded() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    std::ifstream file(GetFilePath());
    std::string line;
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        m_values[UnescapeDefaultsText(line.substr(0, tab))] = UnescapeDefaultsText(line.substr(tab + 1));
    }
}

bool UserDefaults::Save() {
    const std::string& path = GetFilePath();
    std::string data;
    for (const auto& [key, value] : m_values) {
        data += EscapeDefaultsText(key) + "\t" + EscapeDefaultsText(value) + "\n";
    }
    std::string temporary = path + ".XXXXXX";
    // mkstemp makes the file 0600: the values are never readable by others, not even for a moment.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Log(LogLevel::Error, kDefaultsTag, "cannot write the user defaults beside %s: %s", path.c_str(),
            std::strerror(errno));
        return false;
    }
    const bool written = WriteAllDefaults(fd, data) && fsync(fd) == 0;
    close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        Log(LogLevel::Error, kDefaultsTag, "cannot write the user defaults %s: %s", path.c_str(),
            std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> UserDefaults::GetString(const std::string& key) {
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
    EnsureLoaded();
    m_values[key] = value;
    return Save();
}

bool UserDefaults::Remove(const std::string& key) {
    EnsureLoaded();
    if (m_values.erase(key) == 0) {
        return true;
    }
    return Save();
}

int UserDefaults::GetInteger(const std::string& key, int fallback) {
    const std::optional<std::string> text = GetString(key);
    if (!text || text->empty()) {
        return fallback;
    }
    return static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
}

bool UserDefaults::SetInteger(const std::string& key, int value) {
    return SetString(key, std::to_string(value));
}

} // namespace Platform
