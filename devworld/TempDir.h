#pragma once

#include <string>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // One folder for the whole program run, made on first use and removed at exit (for fuzz targets, whose
    // inputs arrive one call at a time).
    static const TempDir& ForProcess();

    const std::string& Path() const { return m_path; }
    // The path of `name` inside the folder (nothing is created).
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    // Writes `contents` to `name` (folders on the way are made) and returns its path.
    std::string Write(const std::string& name, const std::string& contents) const;
    // The whole file, or an empty string when it cannot be read.
    static std::string Read(const std::string& path);

private:
    std::string m_path;
};

} // namespace TestSupport
