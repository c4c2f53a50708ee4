#include "Game/data/GPMDBManager.h"

#include "engine/core/DataPath.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kResourceFolder = "res";

} // namespace

GPMDBManager& GPMDBManager::GetInstance() {
    static GPMDBManager manager;
    return manager;
}

GPMDBManager::GPMDBManager() : m_loaded(false) {}

bool GPMDBManager::Load(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    const Engine::DataPath path(std::string(kResourceFolder) + "/" + fileName);
    std::FILE* file = path.IsEmpty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[8192];
    while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer) {
    }
    const bool complete = std::feof(file) != 0 && std::ferror(file) == 0;
    std::fclose(file);
    if (complete) {
        m_loaded.store(true);
    }
    return complete;
}

void GPMDBManager::Clear() {
    m_loaded.store(false);
}
