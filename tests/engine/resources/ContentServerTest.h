/*
 * Provides the shared ground for tests that run a resource patcher against a local HTTP server.
 * The fixture writes a name table into a temporary data directory, loads it and the server
 * settings, and so points the process-wide singletons at that server. A test then calls Pump,
 * which plays the frame loop until its condition holds, while RecordingPatchListener turns the
 * patcher's callbacks into a list of texts to compare. TearDown resets the process state, since
 * the singletons outlive each test.
 */
#pragma once

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourcePatcher.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"
#include "devworld/ZipFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ContentServer {

// Names the patcher, the server settings and the master data read from the name table.
constexpr const char* kListName = "patch_list.txt";
// The names of the package list, the removed list and the record are only defaults for fixture
// members, which SetUp writes into the table. The version, patch state and master data names go in
// directly from here.
constexpr const char* kRemovedListName = "removed_list.txt";
constexpr const char* kRecordName = "download_record.txt";
constexpr const char* kVersionFileName = "version.txt";
constexpr const char* kPatchStateName = "patch_state.txt";
constexpr const char* kMasterDataName = "master.dat";
// SetUp stores this text and the three after it under ids 10023 to 10026, so a message looked up
// by id equals the constant.
constexpr const char* kHoldFailedText = "The download was interrupted.";
constexpr const char* kArchiveNotRemovedText = "Cannot remove the archive";
constexpr const char* kUnpackFailedText = "Cannot unpack the archive";
constexpr const char* kListNotRemovedText = "Cannot remove the package list.";

// A master-data file that loads; its variant is the id of its one item template.
inline std::string MasterDataFile(uint32_t variant) {
    TestSupport::MasterDataWriter writer;
    writer.Add(8).U32(0, variant);
    const std::vector<uint8_t> bytes = writer.Build();
    // Built from the iterator range and not from a C string, because the binary data may contain
    // zero bytes that would end it early.
    return std::string(bytes.begin(), bytes.end());
}

inline TestSupport::ZipFixtureEntry ZipEntry(const std::string& name, const std::string& data,
                                             bool stored = false) {
    TestSupport::ZipFixtureEntry entry;
    entry.name = name;
    entry.data = data;
    entry.stored = stored;
    return entry;
}

// Records what a patcher's listener hears, one text per call; runs of download progress for the same
// file are kept as one entry. Acts as the game manager does: resumes the worker when it waits.
class RecordingPatchListener : public Game::ResourcePatcher::Callback {
public:
    // The added slash makes the prefix end at a folder boundary: with the directory /tmp/d,
    // /tmp/d/a.zip is shown as a.zip, while /tmp/data/a.zip stays whole.
    explicit RecordingPatchListener(const std::string& dataDirectory) : m_prefix(dataDirectory + "/") {}

    void OnPatchFileProgress(const char* name, int current, int total) override {
        events.push_back("file '" + std::string(name) + "' " + std::to_string(current) + "/" +
                         std::to_string(total));
    }
    void OnPatchDownloadProgress(const char* name, double, double downloadNow, double, double) override {
        std::string shown = name;
        if (shown.compare(0, m_prefix.size(), m_prefix) == 0) {
            shown = shown.substr(m_prefix.size());
        }
        const std::string event = "progress " + shown;
        // Only the latest entry is compared, so progress for a, a, b, a is kept as a, b, a. The
        // empty check has to come first because back() on an empty vector is undefined.
        if (events.empty() || events.back() != event) {
            events.push_back(event);
        }
        // These two are updated on every call, including those merged into an earlier entry, so
        // progressCalls can exceed the number of progress events.
        lastDownloadNow = downloadNow;
        ++progressCalls;
    }
    void OnPatchFinished(bool succeeded) override {
        events.push_back(succeeded ? "finished true" : "finished false");
        // Set for either outcome: it says that the call arrived, not that the patch succeeded. The
        // result is in the event text.
        finished = true;
        if (onFinal) {
            onFinal();
        }
    }
    // Leaves finished untouched, so a wait that should also end on an error has to look at
    // failures as well.
    void OnPatchFailed(int code, const char* message) override {
        events.push_back("failed " + std::to_string(code) + " " + message);
        failures.emplace_back(code, message);
        if (onFinal) {
            onFinal();
        }
    }
    void OnPatchCheckBegin() override { events.push_back("check"); }
    void OnPatchUpdateStarted() override { events.push_back("update started"); }
    void OnPatchUpdateFinished() override { events.push_back("update finished"); }
    void OnPatchWaitingForResume() override {
        // Recorded before Resume, so that the waiting entry stands ahead of anything the resumed
        // work reports.
        events.push_back("waiting");
        waited = true;
        if (patcher != nullptr && resumeOnWait) {
            patcher->Resume();
        }
    }
    void OnPatchStart() override { events.push_back("start"); }
    void OnPatchEnded() override { events.push_back("ended"); }

    // Compares the whole text, so "finished" alone does not match "finished true".
    bool Saw(const std::string& event) const {
        for (const std::string& e : events) {
            if (e == event) {
                return true;
            }
        }
        return false;
    }

    // Not owned. Until it is set, a waiting worker is not resumed from here; once set, it must
    // stay valid for as long as callbacks can arrive.
    Game::ResourcePatcher* patcher = nullptr;
    // Turn this off to keep the patcher in its waiting state and resume it from the test.
    bool resumeOnWait = true;
    // Runs at the end of both OnPatchFinished and OnPatchFailed, after the event has been
    // recorded.
    std::function<void()> onFinal;
    std::vector<std::string> events;
    std::vector<std::pair<int, std::string>> failures;
    bool finished = false;
    bool waited = false;
    double lastDownloadNow = 0.0;
    int progressCalls = 0;

private:
    std::string m_prefix;
};

// A data directory, a name table, server settings pointing at a loopback content server, and the game
// manager answering free-space requests with a generous figure.
class ContentServerTest : public ::testing::Test {
protected:
    // The order matters: the data directory must be set before the table is loaded from it, and
    // the table must be loaded before the server settings, which read their names from it. A
    // fixture that overrides this has to change the list names first and then call it.
    void SetUp() override {
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_data.Path().c_str());
        // The master data is read from the resource manager's folder, as after start-up.
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        TestSupport::NameTableWriter names;
        // The base URL is stored with a slash at its end, unlike the one PatchPath returns.
        names.Add(10003, m_server.GetBaseUrl() + "/")
            .Add(10004, m_recordName)
            .Add(10005, kVersionFileName)
            .Add(10007, kPatchStateName)
            .Add(10016, kMasterDataName)
            .Add(10023, kHoldFailedText)
            .Add(10024, kArchiveNotRemovedText)
            .Add(10025, kUnpackFailedText)
            .Add(10026, kListNotRemovedText)
            .Add(10033, m_listName)
            .Add(10034, m_removedListName);
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(names.Write(m_data.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
        ServerSettings::GetInstance().Load();
        Game::GameManager::GetInstance().SetFreeDiskSpaceOverride(1000000);
    }

    void TearDown() override {
        m_server.Stop();
        TestSupport::ResetProcessState();
    }

    // Every pause and poll interval drops to 1 so that retries do not slow the tests down. The
    // hold keeps 10000 steps, which leaves room for a test to act before it runs out.
    static Game::ResourcePatcher::Timing FastTiming() {
        Game::ResourcePatcher::Timing timing;
        timing.holdStep = 1;
        timing.holdSteps = 10000;
        timing.stepPause = 1;
        timing.retryPause = 1;
        timing.masterDataRetryPause = 1;
        timing.freeSpacePoll = 1;
        timing.storagePoll = 1;
        return timing;
    }

    std::string PatchPath() const { return m_server.GetBaseUrl() + "/test/ios"; }

    std::string ZipBytes(const std::vector<TestSupport::ZipFixtureEntry>& entries) {
        // Fixtures go to the scratch directory so that they do not appear among the files under
        // test, and the counter gives each its own name: fixture-0.zip, fixture-1.zip and so on.
        const std::string path = m_scratch.File("fixture-" + std::to_string(m_fixtureCount++) + ".zip");
        // An ASSERT cannot be used in a function that returns a value, so a failed write is
        // reported and the method goes on.
        EXPECT_TRUE(TestSupport::WriteZipFixture(path, entries));
        return TestSupport::TempDir::Read(path);
    }

    std::string DataFile(const std::string& name) const { return m_data.File(name); }
    bool DataFileExists(const std::string& name) const { return std::filesystem::exists(m_data.File(name)); }
    std::string ReadDataFile(const std::string& name) const {
        return TestSupport::TempDir::Read(m_data.File(name));
    }

    // The frame loop: the game manager's update, then the patcher's messages, until the condition
    // holds or the time is up.
    bool Pump(Game::ResourcePatcher* patcher, const std::function<bool()>& done, int timeoutMs = 20000) {
        // The steady clock is not affected by changes to the system time, so the limit holds even
        // if the wall clock jumps.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            Game::GameManager::GetInstance().Update();
            if (patcher != nullptr) {
                patcher->ProcessMessages();
            }
            // Tested after both updates, so the condition sees what this frame delivered. It is
            // not tested again once the time is up, and callers need to check the result to tell a
            // timeout from success.
            if (done()) {
                return true;
            }
            // Gives worker threads and the server time to run instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Members are destroyed in reverse order, so the server goes before the two directories.
    TestSupport::TempDir m_data;
    TestSupport::TempDir m_scratch;
    TestSupport::LoopbackHttpServer m_server;
    // The names the table gives; a fixture may change them before SetUp.
    std::string m_listName = kListName;
    std::string m_removedListName = kRemovedListName;
    std::string m_recordName = kRecordName;
    int m_fixtureCount = 0;
};

} // namespace ContentServer
