#include "fuzz/FuzzSupport.h"

#include "devworld/TempDir.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/messenger_a/QMSdkSettings.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace FuzzSupport {

namespace {

// Before any input: a loader that warns on every damaged file would otherwise write more than it reads.
[[maybe_unused]] const bool g_quietLoaders = [] {
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Off);
    return true;
}();

} // namespace

MemoryFile::MemoryFile() {
    m_fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (m_fd < 0) {
        throw std::runtime_error("memfd_create failed");
    }
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

const std::string& MemoryFile::Hold(const uint8_t* data, std::size_t size) {
    if (ftruncate(m_fd, 0) != 0) {
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) {
            std::abort();
        }
        done += static_cast<std::size_t>(n);
    }
    return m_path;
}

MemoryFile& Input() {
    static MemoryFile file;
    return file;
}

const std::string& UseTemporaryAppFolders() {
    static const std::string folder = [] {
        Platform::MainQueue::GetInstance();
        Platform::NotificationCenter::GetDefault();
        const TestSupport::TempDir& dir = TestSupport::TempDir::ForProcess();
        Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
        folders.SetDocumentsFolder(dir.Path());
        folders.SetCachesFolder(dir.Path());
        folders.SetLibraryFolder(dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
        // A login reply or a page's call starts the messenger and crash SDKs' own requests: they go to a
        // closed port on this machine, not out to the SDKs' servers (whose name lookups also ran on threads
        // that outlived the input and showed as leaks).
        const std::string nowhere = "https://127.0.0.1:9";
        QMSdkSettings& messenger = QMSdkSettings::GetInstance();
        messenger.openApiBase = nowhere;
        messenger.connectBase = nowhere;
        messenger.reportBase = nowhere;
        messenger.socialBase = nowhere;
        messenger.authorizeBase = nowhere;
        FyxUploadSettings::setUploadHost("127.0.0.1:9");
        return dir.Path();
    }();
    return folder;
}

} // namespace FuzzSupport
