/*
 * Works out which game server the client talks to and where its patches come from, and keeps the
 * patcher's download record and patch-state file. Load derives hosts, ports and paths in layers,
 * the name table first, then a debug file, then the user's servers, so a later layer replaces an
 * earlier one. SetUserServers and, where wanted, SetAlternateServerMode must run before Load for
 * the patch path to reflect them. The version numbers start at 1 and are replaced when
 * OnVersionInfo stores the server's answer; GetFullPatchPath builds on them.
 */
#include "Game/session/ServerSettings.h"

#include "engine/core/RebuildInPlace.h"

#include "engine/core/DataPath.h"
#include "engine/core/RelativePath.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/DebugTextOverlay.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/protocol/connection/GPPacket6.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "platform/log/Log.h"

#include <cctype>
#include <cstdio>
#include <fstream>

namespace {

// These ids stand for file names and addresses held in the name table, so whatever looks them up
// needs the table filled first.
constexpr uint32_t kPatchBaseName = 10003;
constexpr uint32_t kDownloadRecordName = 10004;
constexpr uint32_t kVersionFileName = 10005;
constexpr uint32_t kPatchStateFileName = 10007;
constexpr uint32_t kHostAName = 5004;
constexpr uint32_t kHostBName = 5005;
constexpr uint32_t kAlternateHostAName = 5006;
constexpr uint32_t kAlternateHostBName = 5007;
constexpr int kDefaultPortA = 12001;
constexpr int kDefaultPortB = 12005;
constexpr int kAlternatePort = 2021;
// The messenger platform that uses host B.
constexpr int kHostBPlatform = 1;

constexpr uint32_t kTitleVersionFileUrlName = 10035;

std::string SettingsName(uint32_t id) {
    return Game::GameDataNameTable::GetInstance().GetName(Game::GameDataNameTable::UI, id);
}
// Characters after the patch base that a record key leaves out as well.
constexpr std::size_t kRecordKeySkip = 10;

} // namespace

ServerSettings& ServerSettings::GetInstance() {
    static ServerSettings settings;
    return settings;
}

// Unlike Reset, this also drops the user's servers and the expected server keys, because the whole
// object returns to its constructed state.
void ServerSettings::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

void ServerSettings::Destroy() {
    Engine::RebuildInPlace(GetInstance());
}

ServerSettings::ServerSettings() : m_fullVersion(1), m_newestVersion(1), m_masterDataVersion(1) {}

bool ServerSettings::IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    for (const char c : host) {
        // isalnum is undefined for negative values, and a plain char above 127 may be negative,
        // hence the cast. A colon or slash fails here, so "host:12001" or a full URL is refused.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

void ServerSettings::SetUserServers(const UserServers& servers) {
    m_userServers = servers;
}

// Host and port are taken independently. With only a host given, that host serves both entries
// while the ports stay as they were, 12001 and 12005 by default or 2021 twice in alternate mode.
void ServerSettings::ApplyUserGameServer() {
    if (!m_userServers.gameHost.empty()) {
        m_hostA = m_userServers.gameHost;
        m_hostB = m_userServers.gameHost;
    }
    if (m_userServers.gamePort != 0) {
        m_portA = m_userServers.gamePort;
        m_portB = m_userServers.gamePort;
    }
}

// Keeps the user's servers and the expected keys, so a following Load applies the servers again.
// Alternate mode is cleared and has to be switched on again before that Load.
void ServerSettings::Reset() {
    m_patchBase.clear();
    m_patchPath.clear();
    m_environmentWord.clear();
    m_environmentName.clear();
    m_environment = 0;
    m_development = 1;
    m_alternateMode = 0;
    m_versionInfoReceived = 0;
    m_versionAnswerSeen = 0;
    m_patchState = 0;
    m_hostA = "....";
    m_hostB = "....";
    m_portA = -1;
    m_portB = -1;
    m_fullVersion.store(1);
    m_newestVersion.store(1);
    m_masterDataVersion.store(1);
    m_downloadRecord.Close();
}

void ServerSettings::Load() {
    // Diagnostics texts stay off unless a build switches them on after start-up.
    Game::SetDebugTextsEnabled(false);
    m_environment = NativeGetServerEnvironment();
    if (m_alternateMode != 0) {
        m_environmentWord = "apple";
    } else {
        m_environmentWord = m_environment != 0 ? "real" : "test";
    }
    // Only 3 and 4 count as live here, while outside alternate mode the word above is "real" for
    // any value but 0. Environment 1 therefore patches from the "real" folder, yet is named "dev"
    // and keeps the development flag.
    const bool live = m_environment == 3 || m_environment == 4;
    m_environmentName = live ? "real" : "dev";
    m_development = live ? 0 : 1;

    const Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    if (!m_userServers.contentUrl.empty()) {
        m_patchBase = m_userServers.contentUrl;
    } else {
        names.GetName(Game::GameDataNameTable::UI, kPatchBaseName, m_patchBase);
    }
    // No slash is added after the base, so the base must end in one: "B/" with the word "test"
    // gives "B/test/ios".
    m_patchPath = m_patchBase;
    if (!m_environmentWord.empty()) {
        m_patchPath += m_environmentWord + "/";
    }
    m_patchPath += "ios";

    std::string recordName;
    names.GetName(Game::GameDataNameTable::UI, kDownloadRecordName, recordName);
    // Closed first because Load may run again while a record is still open.
    m_downloadRecord.Close();
    m_downloadRecord.Open(Engine::DataPath(recordName).c_str(), true);

    // In alternate mode the hosts and ports set by SetAlternateServerMode stay untouched here.
    if (m_alternateMode == 0) {
        m_hostA = SettingsName(kHostAName);
        m_hostB = SettingsName(kHostBName);
        m_portA = kDefaultPortA;
        m_portB = kDefaultPortB;
        // The override moves the game connection, so it is taken only where a developer puts it on purpose:
        // beside the user's settings file, or in the data folder of a development build.
        if (!m_userServers.debugServerFile.empty()) {
            ReadDebugServerFile(m_userServers.debugServerFile);
        } else if (m_development != 0) {
            ReadDebugServerFile(Engine::DataPath(kDebugServerFile).c_str());
        }
    }
    // Has to come last, or the table or the debug file would overwrite the user's choice.
    ApplyUserGameServer();
}

// Takes both values or neither. The hosts and ports keep their earlier values when the file is
// missing, which is silent, or when a check fails, which is logged.
void ServerSettings::ReadDebugServerFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return;
    }
    // Only a plain host and a usable port are taken.
    std::string host;
    // Starts at 0 so that a file without a port fails the range check below.
    long port = 0;
    file >> host;
    file >> port;
    if (!IsPlainHost(host) || port < 1 || port > 65534) {
        Platform::Log(Platform::LogLevel::Warning, "Net", "%s ignored: not a plain host and port 1..65534",
                      path.c_str());
        return;
    }
    m_hostA = host;
    m_hostB = host;
    m_portA = static_cast<int>(port);
    m_portB = static_cast<int>(port);
    Platform::Log(Platform::LogLevel::Warning, "Net", "game server overridden by %s: %s %ld", path.c_str(),
                  host.c_str(), port);
}

// Changes only the servers: the patch path takes the word "apple" at the next Load. Switching off
// leaves the alternate hosts and ports in place until Load reads the defaults again.
void ServerSettings::SetAlternateServerMode(bool on) {
    m_alternateMode = on ? 1 : 0;
    if (!on) {
        return;
    }
    Game::GameManager::GetInstance().SetAlternateServerMode(true);
    m_hostA = SettingsName(kAlternateHostAName);
    m_hostB = SettingsName(kAlternateHostBName);
    m_portA = kAlternatePort;
    m_portB = kAlternatePort;
    ApplyUserGameServer();
}

// The platform is asked on each call, so a change of messenger platform selects the other entry
// without a new Load.
const std::string& ServerSettings::GetGameServerHost() const {
    return Game::GameManager::GetInstance().GetMessengerPlatform() == kHostBPlatform ? m_hostB : m_hostA;
}

int ServerSettings::GetGameServerPort() const {
    return Game::GameManager::GetInstance().GetMessengerPlatform() == kHostBPlatform ? m_portB : m_portA;
}

// False means either that the answer is already here or that the send reported failure;
// IsVersionInfoReceived tells the two apart.
bool ServerSettings::RequestVersionInfo() {
    if (m_versionInfoReceived != 0) {
        return false;
    }
    return GameNetClient::GetInstance().SendRequest5(0);
}

void ServerSettings::OnVersionInfo(const GPPacket6* packet) {
    // Marked before the check, so a null packet or one with another id still counts as an answer
    // seen, while the received flag stays as it was.
    m_versionAnswerSeen = 1;
    if (packet == nullptr || packet->GetPacketID() != 6) {
        return;
    }
    SetVersionNumbers(static_cast<int>(packet->GetSettingValue1()),
                      static_cast<int>(packet->GetSettingValue2()),
                      static_cast<int>(packet->GetSettingValue3()));
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetUpdateRecommendedVersion(packet->GetClientValue1());
    clients.SetUpdateEssentialVersion(packet->GetClientValue2());
    // Set last, once all five values are handed on. From here RequestVersionInfo sends nothing
    // more unless the flag is cleared.
    m_versionInfoReceived = 1;
}

std::string ServerSettings::GetVersionFileUrl() const {
    return m_patchBase + SettingsName(kVersionFileName);
}

std::string ServerSettings::GetTitleVersionFileUrl() const {
    return m_userServers.versionUrl.empty() ? SettingsName(kTitleVersionFileUrlName)
                                            : m_userServers.versionUrl;
}

void ServerSettings::SetPatchState(bool down) {
    m_patchState = down ? 1 : 0;
    Engine::KeyValueFile file;
    file.Open(Engine::DataPath(SettingsName(kPatchStateFileName)).c_str(), false);
    const int value = down ? 1 : 0;
    // A file that already holds this value is left alone, which spares a write; one without the
    // entry is written even for 0.
    if (file.HasKey("Down") && file.GetInt("Down", -1) == value) {
        return;
    }
    file.SetInt("Down", value);
    file.Save(false);
}

void ServerSettings::ResetPatchState(bool remove) {
    Engine::KeyValueFile file;
    file.Open(Engine::DataPath(SettingsName(kPatchStateFileName)).c_str(), false);
    if (remove) {
        if (file.HasKey("Down")) {
            file.Remove("Down");
        }
    } else {
        // The state of the last SetPatchState call, or 0 when there was none since construction or
        // Reset.
        file.SetInt("Down", m_patchState);
    }
    file.Save(false);
}

void ServerSettings::GetPatchPath(std::string& out) const {
    out = m_patchPath;
}

void ServerSettings::GetFullPatchPath(std::string& out) const {
    char folder[16];
    // At least three digits: version 7 ends the path in "/full/007", version 1234 in "/full/1234".
    // Sixteen characters hold the slash, the longest int and the terminator.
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

// The atomics make each number readable on its own from another thread; the three are not
// exchanged as one set.
void ServerSettings::SetVersionNumbers(int full, int newest, int masterData) {
    m_fullVersion.store(full);
    m_newestVersion.store(newest);
    m_masterDataVersion.store(masterData);
}

// With a patch base of 30 characters the first 40 are dropped: an address of 40 is refused, one of
// 41 gives a one-character key.
bool ServerSettings::MakeRecordKey(const std::string& address, std::string& key) const {
    const std::size_t skip = m_patchBase.size() + kRecordKeySkip;
    if (address.size() <= skip) {
        return false;
    }
    key = address.substr(skip);
    return true;
}

bool ServerSettings::IsStateFile(const std::string& name) {
    if (name == kDebugServerFile) {
        return true;
    }
    // Looked up as the settings and the title look them up, so the answer follows the table.
    for (const uint32_t id : {kDownloadRecordName, kPatchStateFileName, kVersionFileName}) {
        const std::string own = Engine::NormalizeRelativePath(SettingsName(id));
        // Should a lookup yield an empty text, it must not match an empty argument.
        if (!own.empty() && name == own) {
            return true;
        }
    }
    return false;
}

// An address too short for a key counts as not downloaded, and MarkFileDownloaded never records
// it.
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
    // Saved after each new entry, so an interrupted installation can go on from what is already
    // unpacked.
    m_downloadRecord.Save(false);
}

void ServerSettings::SetResourceVersion(int version) {
    if (m_downloadRecord.HasKey("Version") && m_downloadRecord.GetInt("Version", 0) == version) {
        return;
    }
    // Entry keys are not tied to the "Version" value, so old entries would pass as downloaded for
    // the new version. Emptying comes first, as it would take the new number with it.
    m_downloadRecord.Remove(nullptr);
    m_downloadRecord.SetInt("Version", version);
}
