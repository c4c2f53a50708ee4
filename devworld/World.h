#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devworld/RoadServer.h"

namespace TestSupport {
class GameServerPeer;
class LoopbackHttpServer;
class TestCertificateAuthority;
} // namespace TestSupport

namespace DevWorld {

// The development world's servers, each on a free port of 127.0.0.1: the content server (the content
// folder's version file and patch tree as static files over HTTP), the game server answering the road
// (`RoadServer`), the chat server, and the platform SDK's endpoints over HTTPS with a certificate authority
// made at start. Every server records what it received. The settings file tells the program where they are.
class World {
public:
    struct Config {
        // The content server's document root (`ContentPackDirs::content`).
        std::string contentDir;
        RoadServer::Config road;
    };

    // Starts every server; throws std::runtime_error when one cannot listen.
    explicit World(const Config& config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // "http://127.0.0.1:<port>" of the content server, and the version file and patch base on it (the patch
    // base ends with '/').
    std::string ContentBaseUrl() const;
    std::string VersionUrl() const;
    std::string ContentUrl() const;
    uint16_t GamePort() const;
    uint16_t ChatPort() const;
    // The platform SDK's endpoint base, "https://127.0.0.1:<port>", without a trailing slash.
    std::string PlatformUrl() const;
    // The PEM file of the authority that issued the platform server's certificate.
    const std::string& CaFile() const;

    TestSupport::LoopbackHttpServer& Content() { return *m_content; }
    TestSupport::GameServerPeer& Game() { return *m_game; }
    TestSupport::GameServerPeer& Chat() { return *m_chat; }
    TestSupport::LoopbackHttpServer& Platform() { return *m_platform; }

    // The first line of every settings file the world writes: how it knows its own.
    static constexpr const char* kSettingsMark =
        "# The development world's servers (kelvarin_devworld); valid while it runs.";

    // The program's settings naming these servers: "key = value" lines.
    std::string SettingsText() const;
    // Writes SettingsText to the file (folders on the way are made); false, logged, when it cannot or when
    // the file exists and was not written by a world (its first line is not kSettingsMark).
    bool WriteSettingsFile(const std::string& path) const;
    // Where the program reads its server settings: $XDG_CONFIG_HOME/kelvarin/servers.txt, or
    // ~/.config/kelvarin/servers.txt without that variable; empty when neither is set.
    static std::string DefaultSettingsPath();

    // The versions a patch tree under the content folder offers: the highest full package ("full/NNN"),
    // the newest patch ("patch/N", at least the full package's) and the highest master data ("mdb/N.zip");
    // 1 for each the tree does not hold.
    static RoadServer::Config PatchVersionsOf(const std::string& contentDir);

    // The texts the platform endpoints answer with.
    static constexpr const char* kGuestId = "devworld-guest";
    static constexpr const char* kGuestToken = "devworld-guest-token";

    // The notices the platform server publishes to the asking app and every player: an alert notice whose
    // details link to a page the server serves, and a scrolling notice, both of one scene (no flow of the
    // program asks for that scene by itself; the shell's own scenes stay empty).
    static constexpr const char* kNoticeScene = "100";
    static constexpr const char* kAlertNoticeId = "devworld-alert";
    static constexpr const char* kScrollNoticeId = "devworld-scroll";
    static constexpr const char* kNoticePagePath = "/notice/devworld.html";
    static constexpr const char* kNoticePageTitle = "Development world";

private:
    void ServePlatform();

    std::unique_ptr<TestSupport::TestCertificateAuthority> m_authority;
    std::unique_ptr<TestSupport::LoopbackHttpServer> m_content;
    std::unique_ptr<TestSupport::LoopbackHttpServer> m_platform;
    std::unique_ptr<RoadServer> m_road;
    std::unique_ptr<TestSupport::GameServerPeer> m_game;
    std::unique_ptr<TestSupport::GameServerPeer> m_chat;
};

} // namespace DevWorld
