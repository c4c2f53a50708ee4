#include "Game/session/GCClientManager.h"

#include "engine/core/RebuildInPlace.h"

#include "Game/data/records/GCLocalUser.h"

GCClientManager& GCClientManager::GetInstance() {
    static GCClientManager manager;
    return manager;
}

void GCClientManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GCClientManager::GCClientManager() = default;

GCClientManager::~GCClientManager() = default;

bool GCClientManager::CreateUser() {
    if (m_user != nullptr) {
        return false;
    }
    m_user = std::make_unique<GCLocalUser>();
    return true;
}

void GCClientManager::Reset() {
    m_timeMs = 0;
    m_gameTimeMs = 0;
    if (m_user != nullptr) {
        m_user->Reset();
    }
    m_stageState.Reset();
}
