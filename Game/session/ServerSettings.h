#pragma once

#include "engine/core/KeyValueFile.h"

#include <atomic>
#include <string>

class GPPacketBase;

// Server configuration of the client. This is its content-server side so far: the patch path, the
// version numbers the game server announces and the download record of the resource patcher.
class ServerSettings {
public:
    // The one server-settings object, created and reset on first use.
    static ServerSettings& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Shutdown: the settings go (the download record is closed, saved when it has entries); the next
    // GetInstance answers fresh settings.
    static void Destroy();

    ServerSettings();
    ServerSettings(const ServerSettings&) = delete;
    ServerSettings& operator=(const ServerSettings&) = delete;

    // Version numbers 1, addresses empty, the download record closed (saved when it has entries).
    void Reset();
    // Start-up fill, once the data directory and the name table are known: the patch base (name 10003),
    // the patch path and the download record (the file named by name 10004, with write-back).
    void Load();

    // Patch base, the environment word when there is one, "/" and "ios".
    void GetPatchPath(std::string& out) const;
    const std::string& GetPatchBase() const { return m_patchBase; }
    // Patch path, "/full" and the full-package version as "/%03d".
    void GetFullPatchPath(std::string& out) const;

    // Full-package version, newest patch version, master-data version; each 1 until the game server's
    // version answer is stored. Any pointer may be null.
    void GetVersionNumbers(int* full, int* newest, int* masterData) const;
    void SetVersionNumbers(int full, int newest, int masterData);

    // The download record: which package entries of the version being installed are already unpacked.
    // Keys are the addresses without their first (patch base length + 10) characters.
    bool IsFileDownloaded(const std::string& address) const;
    // Stores "Down" under the address's key and saves the record when that changed it.
    void MarkFileDownloaded(const std::string& address);
    // A record of another version is emptied and takes the new "Version" (saved with the next save).
    void SetResourceVersion(int version);

    // The game server: messenger B's host and port while the game manager's messenger platform is 1,
    // else the common ones.
    std::string GetGameServerHost() const;
    int GetGameServerPort() const;
    // The common host and port, then messenger B's.
    void SetGameServers(const std::string& host, int port, const std::string& moorloHost, int moorloPort);
    // The server's version answer: the values of a packet 6; any packet marks the answer seen.
    void OnVersionInfo(const GPPacketBase* packet);
    bool IsVersionAnswerSeen() const { return m_versionAnswerSeen; }

private:
    // The key of an address; false when the address is too short to hold one.
    bool MakeRecordKey(const std::string& address, std::string& key) const;

    std::string m_patchBase;
    std::string m_patchPath;
    std::string m_environmentWord;
    std::atomic<int> m_fullVersion;
    std::atomic<int> m_newestVersion;
    std::atomic<int> m_masterDataVersion;
    Engine::KeyValueFile m_downloadRecord;
    std::string m_gameServerHost = "....";
    int m_gameServerPort = 0;
    std::string m_moorloServerHost = "....";
    int m_moorloServerPort = 0;
    bool m_versionAnswerSeen = false;
};
