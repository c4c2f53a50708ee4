/*
 * Runs the ServerSettings singleton against a temporary data folder holding a small name table,
 * and checks the patch paths, server hosts, download record, version numbers and patch state it
 * produces. The fixture points the engine at the folder, loads the table and then the settings;
 * each test changes one input, such as the bridge's environment, the messenger platform, the
 * user's servers or a packet, and reads the result through the getters. The environment and the
 * override file take effect at the next Load, while platform and version changes show without one.
 * The settings and managers are process-wide, so the teardown resets them between tests.
 */
#include "Game/session/ServerSettings.h"

#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/connection/GPPacket6.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/protocol/PacketBytes.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table's Load below takes no path, so the engine's data folder has to be set before
        // it. A path of 1024 characters or more would be cut short by the size given here.
        std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", m_dir.Path().c_str());
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(10003, "http://content.example/patch/")
                        .Add(10004, "downloads.txt")
                        .Add(10005, "version.txt")
                        .Add(10007, "patchstate.txt")
                        .Add(10035, "http://content.example/title/version.txt")
                        .Add(5004, "game-a.example")
                        .Add(5005, "game-b.example")
                        .Add(5006, "alt-a.example")
                        .Add(5007, "alt-b.example")
                        .Write(m_dir.File("gamedata.dat")));
        // The table has to be filled before the settings load, because the patch base, file names
        // and hosts the tests expect come from its entries: 10003 gives the patch base, 5004 and
        // 5005 the game hosts.
        Game::GameDataNameTable::GetInstance().Load();
        m_settings.Load();
    }
    // While the temporary folder still holds the download record the reset saves.
    void TearDown() override { TestSupport::ResetProcessState(); }

    TestSupport::TempDir m_dir;
    // A reference to the one shared instance, so whatever a test sets would reach the next test
    // without the reset in TearDown.
    ServerSettings& m_settings = ServerSettings::GetInstance();
};

TEST_F(ServerSettingsTest, PathsAndVersions) {
    std::string path;
    m_settings.GetPatchPath(path);
    // Base from entry 10003, then the patch word for environment 0, "test", then "/ios".
    EXPECT_EQ(path, "http://content.example/patch/test/ios");
    int full = 0, newest = 0, masterData = 0;
    m_settings.GetVersionNumbers(&full, &newest, &masterData);
    // Until a version answer or a setter supplies numbers, all three read 1, and the full patch
    // path pads its number to three digits: 1 becomes 001.
    EXPECT_EQ(full, 1);
    EXPECT_EQ(newest, 1);
    EXPECT_EQ(masterData, 1);
    m_settings.GetFullPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/test/ios/full/001");

    m_settings.SetVersionNumbers(7, 12, 3);
    // Any caller not interested in a number may pass null for it, as here for the master data
    // version.
    m_settings.GetVersionNumbers(&full, &newest, nullptr);
    EXPECT_EQ(full, 7);
    EXPECT_EQ(newest, 12);
    m_settings.GetFullPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/test/ios/full/007");
}

TEST_F(ServerSettingsTest, DownloadRecordKeysAndVersions) {
    const std::string base = "http://content.example/patch/";
    const std::string address = base + "ios/patch/7/a.zip";
    EXPECT_FALSE(m_settings.IsFileDownloaded(address));
    m_settings.MarkFileDownloaded(address);
    EXPECT_TRUE(m_settings.IsFileDownloaded(address));

    // The key leaves out the base and ten more characters, and the record is saved at once.
    Engine::KeyValueFile saved;
    // A second KeyValueFile reads the file from disk, so this fails if the mark were held in
    // memory only. The ten characters dropped after the base are "ios/patch/", which leaves
    // "7/a.zip".
    saved.Open(m_dir.File("downloads.txt").c_str(), false);
    EXPECT_EQ(saved.GetString("7/a.zip", ""), "Down");

    // Addresses too short for a key are neither recorded nor found, and nothing throws.
    for (const std::string& shortAddress : {std::string(), base, base + "ios/patch"}) {
        // The longest of these, base + "ios/patch", ends nine characters after the base, one short
        // of the ten the key skips.
        m_settings.MarkFileDownloaded(shortAddress);
        EXPECT_FALSE(m_settings.IsFileDownloaded(shortAddress)) << shortAddress;
    }

    // The same version keeps the record; another version empties it.
    m_settings.SetResourceVersion(7);
    // Marked again after the version is set, so the record holds the address whatever the first
    // change of version did to it.
    m_settings.MarkFileDownloaded(address);
    m_settings.SetResourceVersion(7);
    EXPECT_TRUE(m_settings.IsFileDownloaded(address));
    // -1 differs from 7, so it counts as another version like any other number.
    m_settings.SetResourceVersion(-1);
    EXPECT_FALSE(m_settings.IsFileDownloaded(address));
}

TEST_F(ServerSettingsTest, MarkingSavesOnlyOnChange) {
    const std::string address = "http://content.example/patch/test/ios/patch/7/a.zip";
    m_settings.MarkFileDownloaded(address);
    const std::string record = m_dir.File("downloads.txt");
    // Deleting the file makes a save visible: marking a known address again must leave it missing,
    // while a new address has to bring it back.
    std::filesystem::remove(record);
    m_settings.MarkFileDownloaded(address);
    EXPECT_FALSE(std::filesystem::exists(record));
    m_settings.MarkFileDownloaded(address + ".2");
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(ServerSettingsTest, EnvironmentNamesAndPatchWords) {
    struct Case {
        int environment;
        const char* name;
        const char* word;
        bool development;
    };
    // Only 3 and 4 count as live, and only 0 uses the "test" patches. Values outside the known
    // range, 7 and -1, behave like 1 and 2: a development build that takes the "real" patches.
    const Case cases[] = {{0, "dev", "test", true},   {1, "dev", "real", true},   {2, "dev", "real", true},
                          {3, "real", "real", false}, {4, "real", "real", false}, {7, "dev", "real", true},
                          {-1, "dev", "real", true}};
    for (const Case& c : cases) {
        // Load reads the environment from the bridge, so the value has to be in place before it.
        TestSupport::Bridge().serverEnvironment = c.environment;
        m_settings.Load();
        EXPECT_EQ(m_settings.GetEnvironmentName(), c.name) << c.environment;
        EXPECT_EQ(m_settings.GetEnvironmentWord(), c.word) << c.environment;
        EXPECT_EQ(m_settings.IsDevelopment(), c.development) << c.environment;
        std::string path;
        // The path carries the patch word, not the environment name: environment 1 is named "dev"
        // but its path ends in "real/ios".
        m_settings.GetPatchPath(path);
        EXPECT_EQ(path, std::string("http://content.example/patch/") + c.word + "/ios") << c.environment;
    }
}

TEST_F(ServerSettingsTest, HostsByMessengerPlatformAndAlternateMode) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    struct Case {
        int platform;
        const char* host;
        int port;
    };
    // Platform 1 has its own host and port, entry 5005 and 12005; the other three share entry 5004
    // and 12001.
    for (const Case& c : {Case{0, "game-a.example", 12001}, Case{1, "game-b.example", 12005},
                          Case{2, "game-a.example", 12001}, Case{3, "game-a.example", 12001}}) {
        // No Load follows the change, so host and port have to be worked out from the platform
        // when they are asked for.
        manager.SetMessengerPlatform(c.platform);
        EXPECT_EQ(m_settings.GetGameServerHost(), c.host) << c.platform;
        EXPECT_EQ(m_settings.GetGameServerPort(), c.port) << c.platform;
    }
    // The override file is not read in alternate mode, and the table hosts stay out.
    std::ofstream(m_dir.File("ip_debug.txt")) << "debug.example 4000";
    // The mode is set on the settings but kept visible through the game manager too. It has to be
    // set before Load, as environment 0 would otherwise accept the override file written above.
    m_settings.SetAlternateServerMode(true);
    EXPECT_TRUE(manager.IsAlternateServerMode());
    m_settings.Load();
    std::string path;
    m_settings.GetPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/apple/ios");
    for (const Case& c : {Case{0, "alt-a.example", 2021}, Case{1, "alt-b.example", 2021}}) {
        manager.SetMessengerPlatform(c.platform);
        EXPECT_EQ(m_settings.GetGameServerHost(), c.host) << c.platform;
        EXPECT_EQ(m_settings.GetGameServerPort(), c.port) << c.platform;
    }
}

// The override moves the game connection: it is taken beside the user's settings file in every
// environment, from the data folder only in a development one, and only a plain host and a usable port;
// each use is logged with the file and the server.
TEST_F(ServerSettingsTest, DebugServerFileBesideTheSettingsOrInADevelopmentDataFolder) {
    TestSupport::TempDir settingsFolder;
    const std::string beside = settingsFolder.File("ip_debug.txt");
    struct Case {
        int environment;
        bool besideSettings;
        const char* content;
        const char* host;
        int port;
    };
    // Rejected rows fall back to the table's host for platform 0 and port 12001. A line break
    // separates host and port as well as a space does, and the port's upper limit lies between
    // 65534, taken, and 65535, refused.
    const Case cases[] = {
        {0, false, "debug.example 4000", "debug.example", 4000},
        {2, false, "10.0.0.7\n12010\n", "10.0.0.7", 12010},
        {3, false, "debug.example 4000", "game-a.example", 12001}, // a live build's data folder is content's
        {4, false, "debug.example 4000", "game-a.example", 12001},
        {3, true, "debug.example 4000", "debug.example", 4000},
        {0, true, "beside.example 4100", "beside.example", 4100},
        {0, false, "debug.example", "game-a.example", 12001}, // no port
        {0, false, "debug.example 0", "game-a.example", 12001},
        {0, false, "debug.example 65535", "game-a.example", 12001},
        {0, false, "debug.example 65534", "debug.example", 65534},
        {0, false, "http://x/;rm 4000", "game-a.example", 12001}, // not a plain host
        {0, false, "", "game-a.example", 12001},
    };
    TestSupport::LogCapture log(Platform::LogLevel::Warning);
    Game::GameManager::GetInstance().SetMessengerPlatform(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Both places are emptied so no file from an earlier row decides this one; removing a file
        // that is not there is no error.
        std::filesystem::remove(m_dir.File("ip_debug.txt"));
        std::filesystem::remove(beside);
        // The stream is a temporary, closed at the end of the statement, so the content is on disk
        // before Load reads it.
        std::ofstream(c.besideSettings ? beside : m_dir.File("ip_debug.txt")) << c.content;
        if (c.besideSettings) {
            // Beside the settings wins over the data folder's.
            std::ofstream(m_dir.File("ip_debug.txt")) << "data.example 4200";
        }
        ServerSettings::UserServers servers;
        // An empty path means there is no override beside the settings, which leaves the data
        // folder's file as the only candidate.
        servers.debugServerFile = c.besideSettings ? beside : std::string();
        m_settings.SetUserServers(servers);
        TestSupport::Bridge().serverEnvironment = c.environment;
        log.Clear();
        m_settings.Load();
        EXPECT_EQ(m_settings.GetGameServerHost(), c.host);
        EXPECT_EQ(m_settings.GetGameServerPort(), c.port);
        const std::string used = std::string("game server overridden by ") +
                                 (c.besideSettings ? beside : m_dir.File("ip_debug.txt")) + ": " + c.host +
                                 " " + std::to_string(c.port);
        const std::vector<std::string> lines = log.Lines();
        // No accepted row uses port 12001, so the port alone tells whether the override was taken:
        // then its line appears exactly once, otherwise not at all.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), used), c.port != 12001 ? 1 : 0);
    }
}

TEST_F(ServerSettingsTest, TheUsersServersComeLastInEveryModeAndEnvironment) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    TestSupport::TempDir settingsFolder;
    std::ofstream(settingsFolder.File("ip_debug.txt")) << "debug.example 4000";
    ServerSettings::UserServers servers;
    servers.debugServerFile = settingsFolder.File("ip_debug.txt");
    servers.gameHost = "127.0.0.1";
    servers.contentUrl = "https://content.test/tree/";
    m_settings.SetUserServers(servers);
    // One development and one live environment; the override file is named beside the settings, so
    // it is read in both.
    for (const int environment : {0, 3}) {
        TestSupport::Bridge().serverEnvironment = environment;
        m_settings.Load();
        for (const int platform : {0, 1}) {
            manager.SetMessengerPlatform(platform);
            // The user's host beats both the file's "debug.example" and the platform's table host,
            // while the port is settled separately.
            EXPECT_EQ(m_settings.GetGameServerHost(), "127.0.0.1") << environment;
            // No port named: the override file's stays.
            EXPECT_EQ(m_settings.GetGameServerPort(), 4000) << environment;
        }
        std::string path;
        // The user's address replaces only the base; the patch word still follows the environment.
        m_settings.GetPatchPath(path);
        EXPECT_EQ(path,
                  std::string("https://content.test/tree/") + (environment == 0 ? "test" : "real") + "/ios");
    }
    // The download record's keys follow the patch base the user named.
    const std::string address = "https://content.test/tree/ios/patch/3/a.zip";
    m_settings.MarkFileDownloaded(address);
    Engine::KeyValueFile saved;
    saved.Open(m_dir.File("downloads.txt").c_str(), false);
    EXPECT_EQ(saved.GetString("3/a.zip", ""), "Down");

    servers.gamePort = 23001;
    m_settings.SetUserServers(servers);
    // Alternate mode alone would give port 2021. The user's port has to win at once, and again
    // after the Load below.
    m_settings.SetAlternateServerMode(true);
    EXPECT_EQ(m_settings.GetGameServerHost(), "127.0.0.1");
    EXPECT_EQ(m_settings.GetGameServerPort(), 23001);
    m_settings.Load();
    EXPECT_EQ(m_settings.GetGameServerPort(), 23001);
    // The chat server list's address is kept unless the user names another.
    EXPECT_TRUE(m_settings.GetChatServerHost().empty());
    EXPECT_EQ(m_settings.GetChatServerPort(), 0);
    // The title's version file: name 10035 unless the user names one.
    EXPECT_EQ(m_settings.GetTitleVersionFileUrl(), "http://content.example/title/version.txt");
    servers.versionUrl = "https://content.test/version.txt";
    m_settings.SetUserServers(servers);
    EXPECT_EQ(m_settings.GetTitleVersionFileUrl(), "https://content.test/version.txt");
}

TEST_F(ServerSettingsTest, VersionAnswerOfIdSixOnly) {
    // A 26-byte packet of id 6: the values start after the 6-byte header, four bytes each and
    // lowest byte first, so 0x10, 0x27 reads as 0x2710, which is 10000.
    auto bytes = PacketBytes::Header(26, 6);
    PacketBytes::Poke(bytes, 6, {0x10, 0x27, 0, 0});  // recommended 10000
    PacketBytes::Poke(bytes, 10, {0x20, 0x4E, 0, 0}); // essential 20000
    PacketBytes::Poke(bytes, 14, {12, 0, 0, 0});
    PacketBytes::Poke(bytes, 18, {13, 0, 0, 0});
    PacketBytes::Poke(bytes, 22, {14, 0, 0, 0});
    auto other = bytes;
    // The low byte of the packet id is at offset 2, so this copy has the same values under id 7.
    other[2] = 7;

    // The refusal, 7, only marks the answer seen; another id given to the game manager carries no values.
    const auto refusal = PacketBytes::Header(6, 7);
    EXPECT_TRUE(GCPacketParser::OnPacket7(GPPacketView(refusal.data(), refusal.size())));
    EXPECT_TRUE(m_settings.IsVersionAnswerSeen());
    Game::GameManager::GetInstance().OnServerInfoPacket(reinterpret_cast<const GPPacketBase*>(other.data()));
    EXPECT_FALSE(m_settings.IsVersionInfoReceived());
    int full = 0;
    m_settings.GetVersionNumbers(&full, nullptr, nullptr);
    EXPECT_EQ(full, 1);

    GCClientManager& clients = GCClientManager::GetInstance();
    // 15000 lies between the two limits: not below the recommended 10000, but below the essential
    // 20000. Before the answer arrives neither check may fire.
    clients.SetAppVersion(15000);
    EXPECT_FALSE(clients.IsBelowRecommendedVersion()) << "no limits yet";
    EXPECT_FALSE(clients.IsBelowRequiredVersion());
    EXPECT_TRUE(GCPacketParser::OnPacket6(GPPacketView(bytes.data(), bytes.size())));
    EXPECT_TRUE(m_settings.IsVersionInfoReceived());
    int newest = 0, masterData = 0;
    m_settings.GetVersionNumbers(&full, &newest, &masterData);
    EXPECT_EQ(full, 12);
    EXPECT_EQ(newest, 13);
    EXPECT_EQ(masterData, 14);
    std::string path;
    m_settings.GetFullPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/test/ios/full/012");
    EXPECT_FALSE(clients.IsBelowRecommendedVersion());
    EXPECT_TRUE(clients.IsBelowRequiredVersion());
    EXPECT_FALSE(m_settings.RequestVersionInfo()) << "received: not asked again";
    // The version file sits directly under the patch base, without the patch word or "/ios".
    EXPECT_EQ(m_settings.GetVersionFileUrl(), "http://content.example/patch/version.txt");
}

TEST_F(ServerSettingsTest, PatchStateFile) {
    const std::string file = m_dir.File("patchstate.txt");
    auto read = [&] {
        Engine::KeyValueFile state;
        state.Open(file.c_str(), false);
        // -2 stands for a missing key, which keeps a reset file apart from a stored 0; the file is
        // opened anew on each call to see what is on disk.
        return state.HasKey("Down") ? state.GetInt("Down", -1) : -2;
    };
    m_settings.SetPatchState(true);
    EXPECT_EQ(read(), 1);
    m_settings.SetPatchState(false);
    EXPECT_EQ(read(), 0);
    m_settings.ResetPatchState(true);
    EXPECT_EQ(read(), -2);
    m_settings.SetPatchState(true);
    m_settings.ResetPatchState(true);
    // Resetting with true removes the key but not the state held in memory, so resetting with
    // false can write the 1 back.
    m_settings.ResetPatchState(false);
    EXPECT_EQ(read(), 1) << "the remembered state";
}

} // namespace
