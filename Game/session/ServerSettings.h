#pragma once

#include "engine/core/KeyValueFile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class GPPacket6;

// Server configuration of the client: the game-server host and port per messenger platform, the patch
// path, the version numbers the game server announces, the download record of the resource patcher and
// the patch-state file.
class ServerSettings {
public:
    // The developer's override of the game server: one host and one port.
    static constexpr const char* kDebugServerFile = "ip_debug.txt";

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
    // Start-up fill, once the data directory and the name table are known: the shell's environment, the
    // patch base (name 10003), the patch path with its environment word, the download record (the file
    // named by name 10004, with write-back) and, unless in alternate mode, the hosts (names 5004, 5005) on
    // 12001 and 12005, which "ip_debug.txt" may override with one host and port: the one beside the user's
    // settings file, else, in a development environment only, the one in the data folder. The user's
    // servers come last.
    void Load();

    // The servers the user's settings file names, read by the shell before the name table is loaded. Every
    // value given replaces its default at each Load and in alternate mode: the version file's address
    // (name 10035), the patch base (name 10003), the game server's host and port (both entries, over the
    // name table, the fixed ports and "ip_debug.txt") and the chat server's host and port (over the chat
    // server list). An empty text or port 0 keeps the default.
    struct UserServers {
        std::string versionUrl;
        std::string contentUrl;
        std::string gameHost;
        int gamePort = 0;
        std::string chatHost;
        int chatPort = 0;
        // The "ip_debug.txt" beside the settings file, when there is one the user alone may write.
        std::string debugServerFile;
    };
    void SetUserServers(const UserServers& servers);
    const UserServers& GetUserServers() const { return m_userServers; }
    // A host name or dotted address: letters, digits, '.', '-' and '_' only, at most 253 characters.
    static bool IsPlainHost(const std::string& host);

    // Alternate mode: hosts by names 5006 and 5007, both on 2021; off only clears the flag.
    void SetAlternateServerMode(bool on);
    bool IsAlternateServerMode() const { return m_alternateMode != 0; }
    // Host B and port B for messenger platform 1, else host A and port A.
    const std::string& GetGameServerHost() const;
    int GetGameServerPort() const;
    // The shell's environment index (0 dev .. 4 real1), its name ("dev" or "real") and the development flag
    // (environments 0, 1, 2 and unknown ones).
    int GetServerEnvironment() const { return m_environment; }
    const std::string& GetEnvironmentName() const { return m_environmentName; }
    const std::string& GetEnvironmentWord() const { return m_environmentWord; }
    bool IsDevelopment() const { return m_development != 0; }

    // The game server's public key (DER bytes or their SHA-256) its connection insists on; empty: any key.
    void SetExpectedServerKey(const std::vector<uint8_t>& key) { m_expectedServerKey = key; }
    const std::vector<uint8_t>& GetExpectedServerKey() const { return m_expectedServerKey; }
    // The same for the chat server's connection.
    void SetExpectedChatServerKey(const std::vector<uint8_t>& key) { m_expectedChatServerKey = key; }
    const std::vector<uint8_t>& GetExpectedChatServerKey() const { return m_expectedChatServerKey; }
    // The chat server the user's settings name instead of the chat server list's; empty host or port 0:
    // the list's.
    const std::string& GetChatServerHost() const { return m_userServers.chatHost; }
    int GetChatServerPort() const { return m_userServers.chatPort; }

    // Asks the game server for packet 6 unless it arrived.
    bool RequestVersionInfo();
    // Keeps the version answer of packet 6 (the three numbers, the two app-version limits for the client
    // manager); any call marks the answer seen.
    void OnVersionInfo(const GPPacket6* packet);
    bool IsVersionInfoReceived() const { return m_versionInfoReceived != 0; }
    bool IsVersionAnswerSeen() const { return m_versionAnswerSeen != 0; }
    // Patch base and name 10005.
    std::string GetVersionFileUrl() const;
    // The version file the title reads first: the user's version URL, else name 10035.
    std::string GetTitleVersionFileUrl() const;

    // The patch-state file (name 10007): "Down" = 1 or 0; the reset with true removes it, with false writes
    // the remembered state.
    void SetPatchState(bool down);
    void ResetPatchState(bool remove);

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
    // Whether a normalised name in the data directory is one of the settings' own files: the debug
    // server file, or the download record, the patch-state file or the version file under their table
    // names. Any thread.
    static bool IsStateFile(const std::string& name);
    // Stores "Down" under the address's key and saves the record when that changed it.
    void MarkFileDownloaded(const std::string& address);
    // A record of another version is emptied and takes the new "Version" (saved with the next save).
    void SetResourceVersion(int version);

    // The title's names for the version answer: request 5 unless answer 6 is already here, and whether it
    // is. One flag serves both, so the answer the handler stores is the one the title waits for.
    void RequestServerInfo() { RequestVersionInfo(); }
    bool HasServerInfo() const { return IsVersionInfoReceived(); }
    void SetServerInfoReceived(bool received) { m_versionInfoReceived = received ? 1 : 0; }

private:
    // The key of an address; false when the address is too short to hold one.
    bool MakeRecordKey(const std::string& address, std::string& key) const;

    // Takes one host and port from an "ip_debug.txt" for both entries.
    void ReadDebugServerFile(const std::string& path);
    // The user's game server over whatever the name table, the fixed ports or the override file gave.
    void ApplyUserGameServer();

    std::string m_patchBase;
    std::string m_patchPath;
    std::string m_environmentWord;
    std::string m_environmentName;
    int m_environment = 0;
    uint8_t m_development = 1;
    uint8_t m_alternateMode = 0;
    uint8_t m_versionInfoReceived = 0;
    uint8_t m_versionAnswerSeen = 0;
    uint8_t m_patchState = 0;
    std::string m_hostA = "....";
    std::string m_hostB = "....";
    int m_portA = -1;
    int m_portB = -1;
    std::vector<uint8_t> m_expectedServerKey;
    std::vector<uint8_t> m_expectedChatServerKey;
    UserServers m_userServers;
    std::atomic<int> m_fullVersion;
    std::atomic<int> m_newestVersion;
    std::atomic<int> m_masterDataVersion;
    Engine::KeyValueFile m_downloadRecord;
};
