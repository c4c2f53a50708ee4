/*
 * Checks the master-data step of ResourcePatcher against a local test server, once as a direct
 * call on the test's thread and once inside a started patcher. Tests put an installed state into a
 * temporary data directory, where "vermdb" holds the version and "res" the master-data file, and
 * then let the patcher decide whether to fetch the archive named after the wanted version. The
 * outcome is read from the server's request log, the files left on disk and the GPMDBManager
 * singleton. Listener callbacks arrive while messages are being pumped, so a test has to pump
 * before it looks at reported failures.
 */
#include "ContentServerTest.h"

#include "Game/data/records/GCStageTable.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GPStageProgress.h"

#include <curl/curl.h>

#include <memory>

using namespace ContentServer;
using Game::ResourcePatcher;
using TestSupport::LoopbackHttpServer;

namespace {

// The master-data step runs on the test's thread through a patcher that is never started.
class MasterDataUpdateTest : public ContentServerTest {
protected:
    void SetUp() override {
        ContentServerTest::SetUp();
        m_listener = std::make_unique<RecordingPatchListener>(m_data.Path());
        m_patcher.SetTiming(FastTiming());
        m_patcher.SetCallback(m_listener.get());
    }

    // Runs the whole step before returning, so files, request log and loaded tables can be checked
    // straight afterwards. The result says whether the master data ended up loaded.
    bool Update(int version) { return m_patcher.UpdateMasterData(PatchPath().c_str(), version); }
    // Relative to the data directory. Archives unpack into the same "res" folder, so an entry
    // named kMasterDataName replaces this file.
    std::string MasterDataPath() const { return std::string("res/") + kMasterDataName; }

    // The patcher holds this listener by raw pointer. Members are destroyed in reverse order, so
    // declaring the listener first keeps it alive until the patcher is gone.
    std::unique_ptr<RecordingPatchListener> m_listener;
    ResourcePatcher m_patcher;
};

TEST_F(MasterDataUpdateTest, InstalledVersionLoadsWithoutDownload) {
    // Recorded and requested version are both 7 and the file loads, so the request log has to stay
    // empty.
    m_data.Write("vermdb", "7");
    m_data.Write(MasterDataPath(), MasterDataFile(7));
    EXPECT_TRUE(Update(7));
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    EXPECT_TRUE(m_server.GetRequestLog().empty());
}

TEST_F(MasterDataUpdateTest, NewerVersionIsDownloadedUnpackedAndLoaded) {
    const struct {
        const char* installed; // "vermdb" contents, nullptr for none
        bool loadable;         // the installed master data reads
        int version;
    } cases[] = {
        {"7", true, 8},
        {nullptr, false, 8},
        {"", false, 8},
        {"8", false, 8}, // the installed file of the same version does not load: fetched again
    };
    for (const auto& c : cases) {
        // Rows share one fixture. Emptying the log, "res" and "vermdb" keeps a row from passing on
        // what the row before it downloaded.
        m_server.ClearRequestLog();
        std::filesystem::remove_all(m_data.File("res"));
        std::filesystem::remove(m_data.File("vermdb"));
        if (c.installed != nullptr) {
            m_data.Write("vermdb", c.installed);
        }
        if (c.loadable) {
            m_data.Write(MasterDataPath(), MasterDataFile(7));
        }
        // The previous row left its tables loaded. Without this, IsLoaded below would hold even if
        // this update had loaded nothing.
        GPMDBManager::GetInstance().Clear();
        // The second entry lies in a subfolder that does not exist yet, so unpacking has to create
        // folders as well.
        m_server.SetContent("/test/ios/mdb/8.zip", ZipBytes({ZipEntry(kMasterDataName, MasterDataFile(8)),
                                                             ZipEntry("extra/more.dat", "more")}));
        EXPECT_TRUE(Update(c.version));
        EXPECT_EQ(m_server.GetRequestLog(), std::vector<std::string>{"/test/ios/mdb/8.zip"});
        EXPECT_EQ(ReadDataFile("vermdb"), "8");
        EXPECT_EQ(ReadDataFile(MasterDataPath()), MasterDataFile(8));
        EXPECT_EQ(ReadDataFile("res/extra/more.dat"), "more");
        EXPECT_FALSE(DataFileExists("res/8.zip"));
        EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    }
}

TEST_F(MasterDataUpdateTest, UnpackFailureIsReported) {
    m_data.Write("vermdb", "7");
    // A file stands where the archive wants a folder: result 11.
    m_data.Write("res/blocked", "a file");
    m_server.SetContent("/test/ios/mdb/8.zip", ZipBytes({ZipEntry("blocked/data.bin", "x")}));
    EXPECT_FALSE(Update(8));
    // The failure reaches the listener when messages are processed, not during Update.
    m_patcher.ProcessMessages();
    ASSERT_EQ(m_listener->failures.size(), 1u);
    EXPECT_EQ(m_listener->failures[0],
              std::make_pair(101, std::string(kUnpackFailedText) + "/8.zip Error code is 11."));
    // The old version stays on record after a failed unpack, so version 8 still counts as not
    // installed.
    EXPECT_EQ(ReadDataFile("vermdb"), "7");
}

TEST_F(MasterDataUpdateTest, DownloadedDataThatDoesNotLoadFailsSilently) {
    m_server.SetContent("/test/ios/mdb/3.zip", ZipBytes({ZipEntry("not-the-master-data.txt", "x")}));
    EXPECT_FALSE(Update(3));
    // The version is recorded once the archive is unpacked, before the load is tried, so it reads
    // 3 although Update failed. As the {"8", false, 8} row above shows, a recorded version whose
    // file does not load is fetched again.
    EXPECT_EQ(ReadDataFile("vermdb"), "3");
    // Pumping first gives a queued callback the chance to show up; otherwise the empty event list
    // would prove nothing.
    m_patcher.ProcessMessages();
    EXPECT_TRUE(m_listener->events.empty());
}

// Runs on a started patcher: the download is retried until the worker is stopped.
class MasterDataRunTest : public ContentServerTest {
protected:
    void SetUp() override {
        ContentServerTest::SetUp();
        m_listener = std::make_unique<RecordingPatchListener>(m_data.Path());
        m_data.Write("res_ver.txt", "1");
        // The last number is the master-data version the run asks for, hence 8.zip. No "vermdb" is
        // written, so the archive has to be downloaded.
        ServerSettings::GetInstance().SetVersionNumbers(1, 1, 8);
    }

    // Timing and callback are set before Start because the worker thread runs from then on. The
    // listener gets a raw pointer back to the patcher, which is valid as long as the caller keeps
    // the returned object.
    std::unique_ptr<ResourcePatcher> Start() {
        auto patcher = std::make_unique<ResourcePatcher>();
        patcher->SetTiming(FastTiming());
        patcher->SetCallback(m_listener.get());
        m_listener->patcher = patcher.get();
        patcher->Start();
        return patcher;
    }

    std::unique_ptr<RecordingPatchListener> m_listener;
};

// The update runs on the patcher's thread; afterwards the main thread's lookups and the tables the loader
// feeds answer from the downloaded file.
TEST_F(MasterDataRunTest, DownloadedMasterDataFeedsTheMainThread) {
    TestSupport::MasterDataWriter writer;
    writer.SetAccountExp({100, 250}).SetHeroExp({40, 90});
    // Add names a table and the setters take byte offsets within the record. The values come back
    // in the checks below: hero 1001 with grade 4, stage 1101 with second key 12, and 1102 as the
    // stage after 1101.
    writer.Add(1).U32(0, 1).I16(4, 2).F32(6, 1.5f).F32(10, -2.0f);
    writer.Add(5).U32(0, 1001).U8(170, 4);
    writer.Add(6).U32(0, 2).U32(4, 3).U32(8, 1101).I16(24, 12);
    writer.Add(14).U32(0, 1101).U32(4, 1102).I16(88, 1);
    const std::vector<uint8_t> bytes = writer.Build();
    m_server.SetContent("/test/ios/mdb/8.zip",
                        ZipBytes({ZipEntry(kMasterDataName, std::string(bytes.begin(), bytes.end()))}));
    // Tables loaded before the update (as the game manager's start-up does) give way to the new file.
    m_data.Write(std::string("res/") + kMasterDataName, MasterDataFile(7));
    ASSERT_TRUE(GPMDBManager::GetInstance().Load(kMasterDataName));

    auto patcher = Start();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    // The run is ended before this thread reads the singletons that the worker has filled.
    patcher->Reset();
    EXPECT_TRUE(m_listener->Saw("finished true"));
    ASSERT_FALSE(m_server.GetRequestLog().empty());
    EXPECT_EQ(m_server.GetRequestLog().back(), "/test/ios/mdb/8.zip");

    const GPMDBManager& masterData = GPMDBManager::GetInstance();
    EXPECT_TRUE(masterData.IsLoaded());
    // Item 7 is not in the downloaded file; finding it would mean the older tables still answer.
    EXPECT_EQ(masterData.FindItemTemplate(7), nullptr);
    ASSERT_NE(masterData.FindHeroTemplate(1001), nullptr);
    EXPECT_EQ(masterData.FindHeroTemplate(1001)->GetGrade(), 4);
    EXPECT_EQ(masterData.FindStageMapBySecondKey(12), masterData.FindStageMap(1101));
    EXPECT_EQ(GCStageTable::GetInstance().GetStage(1, 2)->GetStageID(), 1101u);
    ASSERT_NE(GPFormationPositionTable::GetInstance().GetPosition(2, 1), nullptr);
    EXPECT_FLOAT_EQ(GPFormationPositionTable::GetInstance().GetPosition(2, 1)->GetXArray()[0], 1.5f);
    EXPECT_FLOAT_EQ(GPFormationPositionTable::GetInstance().GetPosition(2, 1)->GetZArray()[0], -2.0f);
    // Index 2 reads the second entry of each list: 250 from {100, 250} and 90 from {40, 90}.
    EXPECT_EQ(GPGameRule::GetInstance().GetAccountExp(2), 250);
    EXPECT_EQ(GPGameRule::GetInstance().GetHeroExp(2), 90);
    ASSERT_NE(GPStageProgress::GetInstance().FindStage(1101), nullptr);
    EXPECT_EQ(GPStageProgress::GetInstance().FindStage(1101)->nextID, 1102u);
    // The rule singleton outlives this test, so it is initialised again after taking in the test's
    // experience lists.
    GPGameRule::GetInstance().Init();
}

TEST_F(MasterDataRunTest, MissingArchiveIsReportedOnThe52ndAttempt) {
    m_server.SetStatus("/test/ios/mdb/8.zip", 404);
    auto patcher = Start();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    // A lower bound, because the worker goes on retrying after the report and may send more
    // requests before this line counts them.
    EXPECT_GE(m_server.CountRequests("/test/ios/mdb/8.zip"), 52);
    EXPECT_EQ(m_listener->failures[0].first, CURLE_HTTP_RETURNED_ERROR);
    patcher->Reset();
    EXPECT_FALSE(DataFileExists("res/8.zip"));
    EXPECT_FALSE(m_listener->finished);
}

TEST_F(MasterDataRunTest, UnreachableServerIsReportedOnThe52ndAttempt) {
    // Settings pointing at a port nobody listens on any more.
    m_server.Stop();
    int closedPort = 0;
    {
        // This server exists just long enough to be given a port. Once it is destroyed,
        // connections to that port are refused.
        LoopbackHttpServer gone;
        closedPort = gone.GetPort();
    }
    TestSupport::NameTableWriter names;
    names.Add(10003, "http://127.0.0.1:" + std::to_string(closedPort) + "/").Add(10016, kMasterDataName);
    ASSERT_TRUE(names.Write(m_data.File("gamedata.dat")));
    // The name table is reloaded before the settings so that they pick up the address with the
    // closed port.
    Game::GameDataNameTable::GetInstance().Clear();
    Game::GameDataNameTable::GetInstance().Load();
    ServerSettings::GetInstance().Load();
    auto patcher = Start();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    EXPECT_EQ(m_listener->failures[0], std::make_pair(7, std::string("Couldn't connect to server")));
    patcher->Reset();
}

TEST_F(MasterDataRunTest, ResetEndsAStalledArchiveDownload) {
    m_server.SetContent("/test/ios/mdb/8.zip", std::string(100000, 'z'));
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 1000;
    m_server.SetRule("/test/ios/mdb/8.zip", stall);
    auto patcher = Start();
    // Waiting for the request makes Reset meet a transfer that is under way rather than one that
    // has not begun.
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_server.CountRequests("/test/ios/mdb/8.zip") >= 1; }));
    patcher->Reset();
    EXPECT_FALSE(m_listener->finished);
    // An interrupted download must not leave a version on record.
    EXPECT_FALSE(DataFileExists("vermdb"));
}

} // namespace
