/*
 * Resolves each folder path when it is first asked for and keeps it. An empty string means not
 * resolved yet, so a path set beforehand wins over the environment. Caches, documents and library
 * come from XDG variables through XdgFolder, the package folder from the location of the running
 * program.
 */
#include "platform/foundation/AppFolders.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

namespace Platform {
namespace {

constexpr const char* kAppFolderName = "kelvarin";

// $variable when it is an absolute path (the XDG rule), else $HOME/fallback.
std::string XdgFolder(const char* variable, const char* homeFallback) {
    // An empty or relative value counts as unset: with HOME=/home/u, XDG_CACHE_HOME=/var/c gives
    // /var/c/kelvarin, but XDG_CACHE_HOME=c gives /home/u/.cache/kelvarin.
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return std::string(value) + "/" + kAppFolderName;
    }
    const char* home = std::getenv("HOME");
    const std::string base = home != nullptr && home[0] != '\0' ? home : "/tmp";
    return base + "/" + homeFallback + "/" + kAppFolderName;
}

// A failure is logged and not reported to the getter, which returns the path all the same. A
// folder that already exists is no error.
void EnsureFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log(LogLevel::Warning, "Foundation", "cannot create the folder %s: %s", path.c_str(),
            error.message().c_str());
    }
}

} // namespace

AppFolders& AppFolders::GetInstance() {
    static AppFolders folders;
    return folders;
}

void AppFolders::ResetInstance() {
    AppFolders& folders = GetInstance();
    folders.~AppFolders();
    new (&folders) AppFolders();
}

const std::string& AppFolders::GetCachesFolder() {
    // The folder is made only while resolving, so a path from SetCachesFolder is returned without
    // being created; GetDocumentsFolder works alike.
    if (m_caches.empty()) {
        m_caches = XdgFolder("XDG_CACHE_HOME", ".cache");
        EnsureFolder(m_caches);
    }
    return m_caches;
}

const std::string& AppFolders::GetDocumentsFolder() {
    if (m_documents.empty()) {
        m_documents = XdgFolder("XDG_DATA_HOME", ".local/share");
        EnsureFolder(m_documents);
    }
    return m_documents;
}

const std::string& AppFolders::GetLibraryFolder() {
    if (m_library.empty()) {
        m_library = XdgFolder("XDG_CONFIG_HOME", ".config");
    }
    // Made again when missing, as the SDKs expect their settings folder to be there.
    EnsureFolder(m_library);
    return m_library;
}

const std::string& AppFolders::GetPackageFolder() {
    if (m_package.empty()) {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        // When the link cannot be read, the package folder is the working directory.
        m_package = error ? std::string(".") : program.parent_path().string();
    }
    return m_package;
}

} // namespace Platform
