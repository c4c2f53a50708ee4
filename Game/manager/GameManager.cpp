#include "Game/manager/GameManager.h"

#include "engine/core/DataPath.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourcePatcher.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <sys/statvfs.h>

namespace Game {

namespace {

// Free space is reported in units of 1,000 bytes and capped at this many units.
constexpr int kFreeSpaceCap = 1000000;

} // namespace

GameManager& GameManager::GetInstance() {
    static GameManager manager;
    return manager;
}

GameManager::GameManager()
    : m_resourcePatcher(nullptr), m_fontLibrary(nullptr), m_resourceVersion(0), m_freeDiskSpaceRequested(0),
      m_freeDiskSpaceAnswered(0), m_freeDiskSpace(-1), m_freeDiskSpaceOverride(-1), m_storagePopupKind(0) {}

bool GameManager::InitializeFontLibrary() {
    if (m_fontLibrary == nullptr && FT_Init_FreeType(&m_fontLibrary) != 0) {
        m_fontLibrary = nullptr;
    }
    return m_fontLibrary != nullptr;
}

void GameManager::ReleaseFontLibrary() {
    if (m_fontLibrary != nullptr) {
        FT_Done_FreeType(m_fontLibrary);
        m_fontLibrary = nullptr;
    }
}

Engine::PointerTo<Engine::TaskQueue> GameManager::GetTaskQueue() {
    if (!m_taskQueue) {
        m_taskQueue.Create();
    }
    return m_taskQueue;
}

void GameManager::Update() {
    const uint32_t request = m_freeDiskSpaceRequested.load();
    if (request != m_freeDiskSpaceAnswered.load()) {
        m_freeDiskSpace.store(MeasureFreeDiskSpace());
        m_freeDiskSpaceAnswered.store(request);
    }
}

void GameManager::RequestFreeDiskSpace() {
    m_freeDiskSpace.store(-1);
    m_freeDiskSpaceRequested.fetch_add(1);
}

int GameManager::GetFreeDiskSpace() const {
    if (m_freeDiskSpaceAnswered.load() != m_freeDiskSpaceRequested.load()) {
        return -1;
    }
    return m_freeDiskSpace.load();
}

int GameManager::MeasureFreeDiskSpace() const {
    const int forced = m_freeDiskSpaceOverride.load();
    if (forced >= 0) {
        return forced;
    }
    struct statvfs info;
    const std::string directory = Engine::GetDataDirectory();
    if (statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) {
        return kFreeSpaceCap;
    }
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.f_bavail) * static_cast<unsigned long long>(info.f_frsize);
    if (bytes > 1000000000ull) {
        return kFreeSpaceCap;
    }
    return static_cast<int>(bytes / 1000ull);
}

void GameManager::ShowStorageSpacePopup(int kind) {
    if (m_storagePopupKind == 0) {
        m_storagePopupKind = kind;
    }
}

void GameManager::CloseStorageSpacePopup(int resume) {
    m_storagePopupKind = 0;
    if (m_resourcePatcher != nullptr && resume == 1) {
        m_resourcePatcher->ReleaseStorageWait();
    }
}

} // namespace Game
