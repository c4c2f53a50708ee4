// What the packet handlers ask of the game manager: account creation and name checks, the account
// restrictions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/DataPath.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UINode.h"

namespace Game {

// Carries the shell's option text over to the user's option flag 2. An empty text leaves the flag
// alone; "1" sets it, while "0" or a text that does not start with a number clears it.
void GameManager::SyncShellOption(GPUserInfo* user) const {
    if (user == nullptr || m_shellOptionText.empty()) {
        return;
    }
    if (std::atoi(m_shellOptionText.c_str()) != 0) {
        user->SetOptionFlag(2);
    } else {
        user->ClearOptionFlag(2);
    }
}

// Copies the bytes and starts reading from the beginning, replacing what was kept before. The data
// must not point into m_pendingBuffer itself, because assign does not allow that.
void GameManager::KeepPendingBuffer(const uint8_t* data, size_t size) {
    m_pendingBuffer.assign(data, data + size);
    m_pendingCount = static_cast<uint32_t>(size);
    m_pendingUsed = 0;
}

void GameManager::ClearPendingBuffer() {
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(m_pendingBuffer);
    m_pendingCount = 0;
    m_pendingUsed = 0;
}

} // namespace Game
