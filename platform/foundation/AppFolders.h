#pragma once

#include <string>

namespace Platform {

// The application's folders: Caches (XDG cache folder), Documents (XDG data folder), Library (XDG config
// folder), each with the application's own sub-folder, and the package folder that holds the shipped
// resources, beside the program.
// Every path can be set, so tests point them into a temporary folder.
class AppFolders {
public:
    static AppFolders& GetInstance();
    // Tests only: every folder back to its default.
    static void ResetInstance();

    // Created on first use when missing.
    const std::string& GetCachesFolder();
    const std::string& GetDocumentsFolder();
    // The application's private settings folder (the XDG config folder's sub-folder).
    const std::string& GetLibraryFolder();
    // The folder of the running program.
    const std::string& GetPackageFolder();

    void SetCachesFolder(const std::string& path) { m_caches = path; }
    void SetDocumentsFolder(const std::string& path) { m_documents = path; }
    void SetLibraryFolder(const std::string& path) { m_library = path; }
    void SetPackageFolder(const std::string& path) { m_package = path; }

private:
    AppFolders() = default;

    std::string m_caches;
    std::string m_documents;
    std::string m_library;
    std::string m_package;
};

} // namespace Platform
