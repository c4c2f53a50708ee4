// The free-space handshake with the game and the wait for storage space.
#include "engine/resources/ResourcePatcher.h"

#include "engine/resources/PatcherEnvironment.h"

namespace Game {

int ResourcePatcher::QueryFreeSpace() {
    PatcherEnvironment& environment = GetEnvironment();
    environment.RequestFreeDiskSpace();
    for (int step = 1;; ++step) {
        m_clock.Sleep(m_timing.freeSpacePoll);
        if (IsStopped()) {
            return -1;
        }
        const int value = environment.GetFreeDiskSpace();
        if (value >= 0) {
            return value;
        }
        if (step < 100) {
            environment.RequestFreeDiskSpace();
        }
    }
}

void ResourcePatcher::WaitForStorageSpace() {
    // The wait is marked before the popup is asked for, so its closing cannot come too early. The popup
    // itself is opened by ProcessMessages on the main thread.
    m_waitingForStorage.store(true);
    m_storagePopupWanted.store(true);
    while (m_waitingForStorage.load() && !IsStopped()) {
        m_clock.Sleep(m_timing.storagePoll);
    }
}

} // namespace Game
