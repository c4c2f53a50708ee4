#pragma once

// What every fuzz target shares: the loaders' warnings are off while fuzzing (KELVARIN_LOG turns them back
// on to look at one input), and inputs for readers that take a path are handed over in memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzSupport {

// A file that lives in memory only (memfd): each Hold replaces its contents, and the path names it for as
// long as the process runs. Nothing is written to a disk and nothing is left behind.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Makes the bytes the file's whole contents and returns its path.
    const std::string& Hold(const uint8_t* data, std::size_t size);
    const std::string& Hold(const std::string& bytes) {
        return Hold(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    const std::string& Path() const { return m_path; }
    int Descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    std::string m_path;
};

// One memory file per target, made on first use.
MemoryFile& Input();

// Points the program's folders (Documents, Caches, Library) and its user defaults into the process's
// temporary folder, after making the main queue and the notification centre (so the SDKs' singletons that use
// them are destroyed first at exit); the SDKs' own requests go to a closed port on this machine. Once per
// process; later calls do nothing. Answers that folder.
const std::string& UseTemporaryAppFolders();

} // namespace FuzzSupport
