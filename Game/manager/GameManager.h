#pragma once

#include "engine/core/PointerTo.h"

#include <atomic>
#include <cstdint>

typedef struct FT_LibraryRec_* FT_Library;

namespace Engine {
class TaskQueue;
} // namespace Engine

namespace Game {

class ResourcePatcher;

// The central game object. This is its resource side so far: the resource version, the free-disk-space
// handshake with the patcher's worker and the storage-space popup.
class GameManager {
public:
    // The one game manager, created on first use; it lives until the process ends.
    static GameManager& GetInstance();

    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Makes the FreeType library once (set-up does so before it initialises the resource manager); false
    // when FreeType cannot start. ReleaseFontLibrary ends it (finalisation, after the fonts are gone).
    bool InitializeFontLibrary();
    void ReleaseFontLibrary();
    // Null until InitializeFontLibrary succeeded.
    FT_Library GetFontLibrary() const { return m_fontLibrary; }

    // The game's task queue, made anew when there is none or it was destroyed.
    Engine::PointerTo<Engine::TaskQueue> GetTaskQueue();

    // The frame update; answers a pending free-space request on the main thread.
    void Update();

    // The patcher whose storage wait the popup ends; not owned.
    void SetResourcePatcher(ResourcePatcher* patcher) { m_resourcePatcher = patcher; }
    ResourcePatcher* GetResourcePatcher() const { return m_resourcePatcher; }

    // Any thread (the patcher's worker).
    void SetResourceVersion(int version) { m_resourceVersion.store(version); }
    int GetResourceVersion() const { return m_resourceVersion.load(); }

    // The free-space handshake, in units of 1,000 bytes. Any thread may request; the next Update on the
    // main thread answers. GetFreeDiskSpace is -1 until the answer to the latest request is in.
    void RequestFreeDiskSpace();
    int GetFreeDiskSpace() const;
    // Makes Update answer with this figure instead of measuring the data directory's file system;
    // a negative value measures again.
    void SetFreeDiskSpaceOverride(int units) { m_freeDiskSpaceOverride.store(units); }

    // Main thread. Opens the storage-space popup unless it is open (kind 1: storage space).
    void ShowStorageSpacePopup(int kind);
    // Main thread. Closes the popup; with resume 1 the patcher's storage wait ends.
    void CloseStorageSpacePopup(int resume);
    bool IsStorageSpacePopupOpen() const { return m_storagePopupKind != 0; }
    int GetStorageSpacePopupKind() const { return m_storagePopupKind; }

private:
    int MeasureFreeDiskSpace() const;

    ResourcePatcher* m_resourcePatcher;
    FT_Library m_fontLibrary;
    std::atomic<int> m_resourceVersion;
    // Requests and answers are counted, so the worker never takes an answer older than its request.
    std::atomic<uint32_t> m_freeDiskSpaceRequested;
    std::atomic<uint32_t> m_freeDiskSpaceAnswered;
    std::atomic<int> m_freeDiskSpace;
    std::atomic<int> m_freeDiskSpaceOverride;
    int m_storagePopupKind;
    Engine::PointerTo<Engine::TaskQueue> m_taskQueue;
};

} // namespace Game
