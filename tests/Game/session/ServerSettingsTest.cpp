#include "Game/session/ServerSettings.h"

#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "tests/support/NameTableWriter.h"
#include "tests/support/ResetProcessState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", m_dir.Path().c_str());
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(10003, "http://content.example/patch/")
                        .Add(10004, "downloads.txt")
                        .Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
        m_settings.Load();
    }
    // While the temporary folder still holds the download record the reset saves.
    void TearDown() override { TestSupport::ResetProcessState(); }

    TestSupport::TempDir m_dir;
    ServerSettings& m_settings = ServerSettings::GetInstance();
};

TEST_F(ServerSettingsTest, PathsAndVersions) {
    std::string path;
    m_settings.GetPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/ios");
    int full = 0, newest = 0, masterData = 0;
    m_settings.GetVersionNumbers(&full, &newest, &masterData);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(newest, 1);
    EXPECT_EQ(masterData, 1);
    m_settings.GetFullPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/ios/full/001");

    m_settings.SetVersionNumbers(7, 12, 3);
    m_settings.GetVersionNumbers(&full, &newest, nullptr);
    EXPECT_EQ(full, 7);
    EXPECT_EQ(newest, 12);
    m_settings.GetFullPatchPath(path);
    EXPECT_EQ(path, "http://content.example/patch/ios/full/007");
}

TEST_F(ServerSettingsTest, DownloadRecordKeysAndVersions) {
    const std::string base = "http://content.example/patch/";
    const std::string address = base + "ios/patch/7/a.zip";
    EXPECT_FALSE(m_settings.IsFileDownloaded(address));
    m_settings.MarkFileDownloaded(address);
    EXPECT_TRUE(m_settings.IsFileDownloaded(address));

    // The key leaves out the base and ten more characters, and the record is saved at once.
    Engine::KeyValueFile saved;
    saved.Open(m_dir.File("downloads.txt").c_str(), false);
    EXPECT_EQ(saved.GetString("7/a.zip", ""), "Down");

    // Addresses too short for a key are neither recorded nor found, and nothing throws.
    for (const std::string& shortAddress : {std::string(), base, base + "ios/patch"}) {
        m_settings.MarkFileDownloaded(shortAddress);
        EXPECT_FALSE(m_settings.IsFileDownloaded(shortAddress)) << shortAddress;
    }

    // The same version keeps the record; another version empties it.
    m_settings.SetResourceVersion(7);
    m_settings.MarkFileDownloaded(address);
    m_settings.SetResourceVersion(7);
    EXPECT_TRUE(m_settings.IsFileDownloaded(address));
    m_settings.SetResourceVersion(-1);
    EXPECT_FALSE(m_settings.IsFileDownloaded(address));
}

TEST_F(ServerSettingsTest, MarkingSavesOnlyOnChange) {
    const std::string address = "http://content.example/patch/ios/patch/7/a.zip";
    m_settings.MarkFileDownloaded(address);
    const std::string record = m_dir.File("downloads.txt");
    std::filesystem::remove(record);
    m_settings.MarkFileDownloaded(address);
    EXPECT_FALSE(std::filesystem::exists(record));
    m_settings.MarkFileDownloaded(address + ".2");
    EXPECT_TRUE(std::filesystem::exists(record));
}

} // namespace
