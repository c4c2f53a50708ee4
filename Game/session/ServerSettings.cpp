#include "Game/session/ServerSettings.h"

#include "engine/core/RebuildInPlace.h"

#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "engine/core/DataPath.h"
#include "engine/resources/GameDataNameTable.h"

#include <cstdio>

namespace {

constexpr uint32_t kPatchBaseName = 10003;
constexpr uint32_t kDownloadRecordName = 10004;
// Characters after the patch base that a record key leaves out as well.
constexpr std::size_t kRecordKeySkip = 10;

} // namespace

ServerSettings& ServerSettings::GetInstance() {
    static ServerSettings settings;
    return settings;
}

void ServerSettings::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

void ServerSettings::Destroy() {
    Engine::RebuildInPlace(GetInstance());
}

ServerSettings::ServerSettings() : m_fullVersion(1), m_newestVersion(1), m_masterDataVersion(1) {}

void ServerSettings::Reset() {
    m_patchBase.clear();
    m_patchPath.clear();
    m_environmentWord.clear();
    m_fullVersion.store(1);
    m_newestVersion.store(1);
    m_masterDataVersion.store(1);
    m_downloadRecord.Close();
}

void ServerSettings::Load() {
    const Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    names.GetName(Game::GameDataNameTable::UI, kPatchBaseName, m_patchBase);
    m_patchPath = m_patchBase;
    if (!m_environmentWord.empty()) {
        m_patchPath += m_environmentWord + "/";
    }
    m_patchPath += "ios";

    std::string recordName;
    names.GetName(Game::GameDataNameTable::UI, kDownloadRecordName, recordName);
    m_downloadRecord.Close();
    m_downloadRecord.Open(Engine::DataPath(recordName).c_str(), true);
}

void ServerSettings::GetPatchPath(std::string& out) const {
    out = m_patchPath;
}

void ServerSettings::GetFullPatchPath(std::string& out) const {
    char folder[16];
    std::snprintf(folder, sizeof folder, "/%03d", m_fullVersion.load());
    out = m_patchPath + "/full" + folder;
}

void ServerSettings::GetVersionNumbers(int* full, int* newest, int* masterData) const {
    if (full != nullptr) {
        *full = m_fullVersion.load();
    }
    if (newest != nullptr) {
        *newest = m_newestVersion.load();
    }
    if (masterData != nullptr) {
        *masterData = m_masterDataVersion.load();
    }
}

void ServerSettings::SetVersionNumbers(int full, int newest, int masterData) {
    m_fullVersion.store(full);
    m_newestVersion.store(newest);
    m_masterDataVersion.store(masterData);
}

bool ServerSettings::MakeRecordKey(const std::string& address, std::string& key) const {
    const std::size_t skip = m_patchBase.size() + kRecordKeySkip;
    if (address.size() <= skip) {
        return false;
    }
    key = address.substr(skip);
    return true;
}

bool ServerSettings::IsFileDownloaded(const std::string& address) const {
    std::string key;
    return MakeRecordKey(address, key) && m_downloadRecord.HasKey(key.c_str());
}

void ServerSettings::MarkFileDownloaded(const std::string& address) {
    std::string key;
    if (!MakeRecordKey(address, key)) {
        return;
    }
    if (m_downloadRecord.GetString(key.c_str(), std::string()) == "Down") {
        return;
    }
    m_downloadRecord.SetString(key.c_str(), "Down");
    m_downloadRecord.Save(false);
}

void ServerSettings::SetResourceVersion(int version) {
    if (m_downloadRecord.HasKey("Version") && m_downloadRecord.GetInt("Version", 0) == version) {
        return;
    }
    m_downloadRecord.Remove(nullptr);
    m_downloadRecord.SetInt("Version", version);
}

std::string ServerSettings::GetGameServerHost() const {
    return Game::GameManager::GetInstance().GetMessengerPlatform() == 1 ? m_moorloServerHost
                                                                        : m_gameServerHost;
}

int ServerSettings::GetGameServerPort() const {
    return Game::GameManager::GetInstance().GetMessengerPlatform() == 1 ? m_moorloServerPort
                                                                        : m_gameServerPort;
}

void ServerSettings::SetGameServers(const std::string& host, int port, const std::string& moorloHost,
                                    int moorloPort) {
    m_gameServerHost = host;
    m_gameServerPort = port;
    m_moorloServerHost = moorloHost;
    m_moorloServerPort = moorloPort;
}

void ServerSettings::OnVersionInfo(const GPPacketBase* /*packet*/) {
    m_versionAnswerSeen = true;
}
