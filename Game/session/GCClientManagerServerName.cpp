#include "Game/session/GCClientManager.h"

const char* GCClientManager::GetServerName() const {
    // The pointer may dangle once serverName is next changed.
    return serverName.c_str();
}

void GCClientManager::SetServerName(const std::string& name) {
    serverName = name;
}
