/*
 * Runs the resource patcher against an HTTP server inside the test process. A started patcher
 * works on its own thread: it compares versions, fetches a package list and its entries, unpacks
 * archives and checks the master data, and it posts messages about each step. Pump plays the frame
 * loop, in which those messages reach the recording listener, and the listener answers the first
 * wait with Resume. A test therefore sets versions and served files first, starts, pumps until a
 * condition holds and then looks at events, request log and data folder. Reset stops the worker;
 * tests that look for unchanged files mostly call it first.
 */
#include "ContentServerTest.h"

#include "engine/resources/PatcherEnvironment.h"
#include "engine/resources/ResourcePatcherFiles.h"
#include "tests/support/InterruptedWrite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace ContentServer;
using Game::ResourcePatcher;
using TestSupport::LoopbackHttpServer;

namespace {

// Adds a recording listener and short ways to set up versions and packages. The worker runs beside
// the test, so conditions are waited for with Pump rather than checked right after a start.
class ResourcePatcherTest : public ContentServerTest {
protected:
    void SetUp() override {
        ContentServerTest::SetUp();
        m_listener = std::make_unique<RecordingPatchListener>(m_data.Path());
    }

    // A patcher listened to by the recording listener, fast timing, started.
    std::unique_ptr<ResourcePatcher> StartPatcher() {
        auto patcher = std::make_unique<ResourcePatcher>();
        // Timing, callback and registration are in place before Start, because the worker may use
        // them from its first step on. The listener gets the patcher as well, as it has to call
        // Resume on it.
        patcher->SetTiming(FastTiming());
        patcher->SetCallback(m_listener.get());
        m_listener->patcher = patcher.get();
        Game::GameManager::GetInstance().SetResourcePatcher(patcher.get());
        patcher->Start();
        return patcher;
    }

    // This file holds the installed version. Without it the patcher takes nothing as installed and
    // begins with the full package.
    void WriteLocalVersion(int version) { m_data.Write("res_ver.txt", std::to_string(version)); }

    // Master data that loads as it is, so a run ends right after its versions.
    void InstallMasterData(int version) {
        // The local number equals the one in the settings and the file itself loads, so there is
        // nothing to fetch for the master data.
        m_data.Write("vermdb", std::to_string(version));
        m_data.Write(std::string("res/") + kMasterDataName, MasterDataFile(1));
        ServerSettings::GetInstance().SetVersionNumbers(1, 1, version);
    }

    // Waits for the server to see the path while the frame loop runs (the worker needs its Resume).
    bool WaitForRequests(ResourcePatcher* patcher, const std::string& path, int count) {
        // At least the count, not exactly: the worker may retry again between two looks at the
        // server.
        return Pump(patcher, [&] { return m_server.CountRequests(path) >= count; });
    }

    // The full package is the base, patches lead from there to the newest version, and the master
    // data has a number of its own. With 5, 7, 3 an empty folder needs full package 5, then
    // patches 6 and 7, then master data 3.
    void SetVersions(int full, int newest, int masterData) {
        ServerSettings::GetInstance().SetVersionNumbers(full, newest, masterData);
    }

    void ServePackage(const std::string& package, const std::string& list) {
        m_server.SetContent("/test/ios/" + package + "/" + kListName, list);
    }

    std::unique_ptr<RecordingPatchListener> m_listener;
};

// No local version is written, so the run takes the longest way: full package, two patches, master
// data. The folder of a full package has three digits ("005"), that of a patch the plain number.
TEST_F(ResourcePatcherTest, InstallsTheFullPackageThenEveryPatch) {
    SetVersions(5, 7, 3);
    ServePackage("full/005", "base.zip\n");
    m_server.SetContent("/test/ios/full/005/base.zip",
                        ZipBytes({ZipEntry("base/one.txt", "one"), ZipEntry("old.txt", "to be retired")}));
    ServePackage("patch/6", "six.zip");
    m_server.SetContent("/test/ios/patch/6/six.zip", ZipBytes({ZipEntry("six.txt", "six")}));
    // A byte-order mark, CR LF line ends, a blank line and leading blanks.
    ServePackage("patch/7", "\xEF\xBB\xBFseven.ZIP\r\n\r\n   pic.png\r\n");
    m_server.SetContent("/test/ios/patch/7/seven.ZIP",
                        ZipBytes({ZipEntry("seven.txt", "seven"), ZipEntry(kRemovedListName, "old.txt\n")}));
    m_server.SetContent("/test/ios/patch/7/pic.png", "not an archive");
    m_server.SetContent("/test/ios/mdb/3.zip", ZipBytes({ZipEntry(kMasterDataName, MasterDataFile(3))}));

    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));

    // Each package opens with an empty name and 0 of its entry count and closes with an empty name
    // and -1. Between them each entry is announced with its place before its progress. The master
    // data download adds no event of its own.
    const std::vector<std::string> expected = {
        "start",
        "check",
        "waiting",
        "update started",
        "file '' 0/1",
        "file 'base.zip' 1/1",
        "progress base.zip",
        "file '' -1/1",
        "file '' 0/1",
        "file 'six.zip' 1/1",
        "progress six.zip",
        "file '' -1/1",
        "file '' 0/2",
        "file 'seven.ZIP' 1/2",
        "progress seven.ZIP",
        "file 'pic.png' 2/2",
        "progress pic.png",
        "file '' -1/2",
        "update finished",
        "finished true",
    };
    EXPECT_EQ(m_listener->events, expected);

    // Requests come strictly one after another: a list before its entries, entries in the order of
    // the list, versions ascending and the master data last.
    EXPECT_EQ(m_server.GetRequestLog(),
              (std::vector<std::string>{"/test/ios/full/005/patch_list.txt", "/test/ios/full/005/base.zip",
                                        "/test/ios/patch/6/patch_list.txt", "/test/ios/patch/6/six.zip",
                                        "/test/ios/patch/7/patch_list.txt", "/test/ios/patch/7/seven.ZIP",
                                        "/test/ios/patch/7/pic.png", "/test/ios/mdb/3.zip"}));
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "7");
    EXPECT_EQ(Game::GameManager::GetInstance().GetResourceVersion(), 7);
    EXPECT_EQ(ReadDataFile("base/one.txt"), "one");
    EXPECT_EQ(ReadDataFile("six.txt"), "six");
    EXPECT_EQ(ReadDataFile("seven.txt"), "seven");
    EXPECT_EQ(ReadDataFile("pic.png"), "not an archive");
    // The file from the full package goes because patch 7 lists it as removed. Archives are
    // deleted once unpacked, and the two list files do not stay behind either.
    for (const char* gone : {"old.txt", "base.zip", "six.zip", "seven.ZIP", kListName, kRemovedListName}) {
        EXPECT_FALSE(DataFileExists(gone)) << gone;
    }
    EXPECT_EQ(ReadDataFile("vermdb"), "3");
    EXPECT_EQ(ReadDataFile(std::string("res/") + kMasterDataName), MasterDataFile(3));
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());

    // The record holds the unpacked archive of the version last installed, not the plain file.
    ServerSettings& settings = ServerSettings::GetInstance();
    EXPECT_TRUE(settings.IsFileDownloaded(PatchPath() + "/patch/7/seven.ZIP"));
    EXPECT_FALSE(settings.IsFileDownloaded(PatchPath() + "/patch/7/pic.png"));
    patcher->Reset();
}

TEST_F(ResourcePatcherTest, UpToDateRunOnlyChecksTheMasterData) {
    WriteLocalVersion(4);
    InstallMasterData(2);
    // The local version 4 is already the newest and the master data number matches, so the run
    // ends without a single request and without the update events.
    SetVersions(3, 4, 2);
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    EXPECT_EQ(m_listener->events, (std::vector<std::string>{"start", "check", "waiting", "finished true"}));
    EXPECT_TRUE(m_server.GetRequestLog().empty());
    EXPECT_EQ(Game::GameManager::GetInstance().GetResourceVersion(), 4);
}

// Lists that never make a package: the worker asks for the list again and again until it is stopped.
TEST_F(ResourcePatcherTest, UnusableListsAreRetriedUntilStopped) {
    // An empty list, blank lines alone, a list that does not begin with an archive, and a name
    // that merely contains ".zip" before another ending.
    for (const char* list : {"", "\n\n", "data.txt\nb.zip\n", "archive.zip.txt\n"}) {
        m_server.ClearRequestLog();
        WriteLocalVersion(1);
        SetVersions(1, 2, 1);
        ServePackage("patch/2", list);
        m_server.SetContent("/test/ios/patch/2/b.zip", ZipBytes({ZipEntry("b.txt", "b")}));
        auto patcher = StartPatcher();
        // Three requests for the list show that the worker is retrying, not just asking once and
        // giving up.
        EXPECT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/patch_list.txt", 3)) << list;
        patcher->Reset();
        EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/b.zip"), 0) << list;
        EXPECT_EQ(ReadDataFile("res_ver.txt"), "1") << list;
        Pump(nullptr, [] { return true; });
    }
}

TEST_F(ResourcePatcherTest, EntriesByExtension) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    // The ending is compared without regard to case: "b.ZIP" is unpacked and deleted, while the
    // picture is stored as it came. Just the archive enters the download record, as the two checks
    // at the end show.
    ServePackage("patch/2", "b.ZIP\na.png\n");
    m_server.SetContent("/test/ios/patch/2/b.ZIP", ZipBytes({ZipEntry("b.txt", "from b")}));
    m_server.SetContent("/test/ios/patch/2/a.png", "picture");
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    EXPECT_EQ(ReadDataFile("b.txt"), "from b");
    EXPECT_FALSE(DataFileExists("b.ZIP"));
    EXPECT_EQ(ReadDataFile("a.png"), "picture");
    EXPECT_TRUE(ServerSettings::GetInstance().IsFileDownloaded(PatchPath() + "/patch/2/b.ZIP"));
    EXPECT_FALSE(ServerSettings::GetInstance().IsFileDownloaded(PatchPath() + "/patch/2/a.png"));
    patcher->Reset();
}

TEST_F(ResourcePatcherTest, EntriesInSubfoldersGetTheirFolders) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    // Served from a folder this time.
    m_scratch.Write("www/test/ios/patch/2/patch_list.txt", "sub/deeper/a.zip\n");
    m_scratch.Write("www/test/ios/patch/2/sub/deeper/a.zip", ZipBytes({ZipEntry("inner.txt", "inner")}));
    m_server.ServeFolder(m_scratch.File("www"));
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    // The archive is unpacked into the folder it lies in, so its entry ends up below "sub/deeper"
    // and not at the top of the data folder.
    EXPECT_EQ(ReadDataFile("sub/deeper/inner.txt"), "inner");
    EXPECT_FALSE(DataFileExists("sub/deeper/a.zip"));
    patcher->Reset();
}

// Entries that would leave the data directory fail as downloads: they are never asked for and nothing
// is written outside; the worker retries until it is stopped.
TEST_F(ResourcePatcherTest, EscapingEntriesAreRefused) {
    // The names go up directly, start at the root, use backslashes or climb out after first going
    // down. "a\..\b" would end up inside again, but it is refused as well: a step upwards is
    // enough.
    for (const char* entry : {"../x.zip", "/etc/x", "a\\..\\b", "a\\..\\..\\b", "sub/../../y.zip"}) {
        m_server.ClearRequestLog();
        m_listener->failures.clear();
        WriteLocalVersion(1);
        SetVersions(1, 2, 1);
        // A usable archive comes first, so the list is accepted and the worker gets as far as the
        // entry in question.
        ServePackage("patch/2", std::string("first.zip\n") + entry + "\n");
        m_server.SetContent("/test/ios/patch/2/first.zip", ZipBytes({ZipEntry("first.txt", "first")}));
        auto patcher = StartPatcher();
        // The refusals count as failed downloads: after 51 of them the 52nd is reported.
        ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); })) << entry;
        patcher->Reset();
        // No transfer takes place for a refused entry; the failure is reported with curl's code
        // for a write error. What came before it stays installed, but the version does not move,
        // because the package is not complete.
        EXPECT_EQ(m_listener->failures.front().first, CURLE_WRITE_ERROR) << entry;
        EXPECT_EQ(ReadDataFile("first.txt"), "first");
        EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
        const std::vector<std::string> log = m_server.GetRequestLog();
        for (const std::string& path : log) {
            EXPECT_TRUE(path == "/test/ios/patch/2/patch_list.txt" || path == "/test/ios/patch/2/first.zip")
                << path;
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_data.Path()).parent_path() / "x.zip"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_data.Path()).parent_path() / "y.zip"));
    }
}

// The program's own files in the data directory are never content: a package list line, an archive entry
// or a removed-file line naming one is refused with an error naming it, and the file stays as it was.
class ResourcePatcherStateFileTest : public ResourcePatcherTest {
protected:
    void SetUp() override {
        ResourcePatcherTest::SetUp();
        m_data.Write("ip.txt", "kept login");
        m_data.Write("ip_debug.txt", "kept.example 7000");
        WriteLocalVersion(1);
        SetVersions(1, 2, 1);
    }

    // The log line carries the name exactly as the list or archive spelled it, including a leading
    // "./".
    bool ErrorNames(const std::string& entry) { return m_log.Begins("refused package entry " + entry + ":"); }

    TestSupport::LogCapture m_log;
};

TEST_F(ResourcePatcherStateFileTest, APackageListNamingAStateFileIsRefused) {
    // The name table and the shell's marker are there as the first-run copy left them.
    const std::string nameTable = ReadDataFile("gamedata.dat");
    m_data.Write(".app_ver", "1.0.0(1)");
    // The names of such files can also come from the shell. The last entry of the list below is
    // refused because the bridge reports it here.
    TestSupport::Bridge().shellCachesFiles = {"zelkit.log"};
    for (const char* entry :
         {"ip_debug.txt", "./ip.txt", "server_keys.txt", "res_ver.txt", "vermdb", "GameSettings.txt",
          "timetable", kRecordName, kListName, "gamedata.dat", "gamedata.d01", "./gamedata.d02", ".app_ver",
          ".game_zone", kPatchStateName, kVersionFileName, "zelkit.log"}) {
        SCOPED_TRACE(entry);
        m_server.ClearRequestLog();
        m_listener->failures.clear();
        ServePackage("patch/2", std::string("first.zip\n") + entry + "\n");
        m_server.SetContent("/test/ios/patch/2/first.zip", ZipBytes({ZipEntry("first.txt", "first")}));
        // The list file's own name is left out: serving content under it would replace the list
        // that the patcher has to read. For the same reason its request count cannot be 0 below.
        if (entry != std::string(kListName)) {
            m_server.SetContent(std::string("/test/ios/patch/2/") + entry, "planted");
        }
        auto patcher = StartPatcher();
        ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
        patcher->Reset();
        EXPECT_EQ(m_listener->failures.front().first, CURLE_WRITE_ERROR);
        EXPECT_TRUE(ErrorNames(entry));
        if (entry != std::string(kListName)) {
            EXPECT_EQ(m_server.CountRequests(std::string("/test/ios/patch/2/") + entry), 0);
        }
        EXPECT_EQ(ReadDataFile("ip.txt"), "kept login");
        EXPECT_EQ(ReadDataFile("ip_debug.txt"), "kept.example 7000");
        EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
        EXPECT_EQ(ReadDataFile("gamedata.dat"), nameTable);
        EXPECT_EQ(ReadDataFile(".app_ver"), "1.0.0(1)");
        // None of these existed before the run, so a refusal must not leave even an empty file
        // under their names.
        for (const char* absent : {"server_keys.txt", "GameSettings.txt", "gamedata.d01", "gamedata.d02",
                                   ".game_zone", kPatchStateName, kVersionFileName, "zelkit.log"}) {
            EXPECT_FALSE(DataFileExists(absent)) << absent;
        }
    }
}

TEST_F(ResourcePatcherStateFileTest, AnArchiveEntryNamingAStateFileIsNotUnpacked) {
    const std::string nameTable = ReadDataFile("gamedata.dat");
    for (const char* entry :
         {"ip_debug.txt", "./server_keys.txt", "res_ver.txt", "gamedata.dat", ".app_ver"}) {
        SCOPED_TRACE(entry);
        m_server.ClearRequestLog();
        ServePackage("patch/2", "a.zip\n");
        // The refused entry comes first and an ordinary one after it. That the second is missing
        // as well shows that the archive is not unpacked around the refused entry.
        m_server.SetContent("/test/ios/patch/2/a.zip",
                            ZipBytes({ZipEntry(entry, "planted"), ZipEntry("after.txt", "after")}));
        auto patcher = StartPatcher();
        // Refused archives are fetched again: the second fetch shows the first was not taken.
        ASSERT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/a.zip", 2));
        patcher->Reset();
        EXPECT_TRUE(ErrorNames(entry));
        EXPECT_EQ(ReadDataFile("ip_debug.txt"), "kept.example 7000");
        EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
        EXPECT_EQ(ReadDataFile("gamedata.dat"), nameTable);
        EXPECT_FALSE(DataFileExists("server_keys.txt"));
        EXPECT_FALSE(DataFileExists(".app_ver"));
        EXPECT_FALSE(DataFileExists("after.txt"));
    }
}

// An archive that never unpacks (here its entry fails its checksum) is fetched again, counted as failed
// downloads are: the 52nd failure is reported and ends the run.
TEST_F(ResourcePatcherTest, AnArchiveThatNeverUnpacksEndsTheRunWithItsReport) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\n");
    const std::string payload = "DAMAGED-ENTRY-PAYLOAD-0123456789";
    const std::string path = m_scratch.File("damaged.zip");
    // The entry is stored without compression, so its payload appears literally in the archive and
    // can be found and altered there. The structure of the archive stays readable; just the
    // checksum no longer fits.
    ASSERT_TRUE(TestSupport::WriteZipFixture(path, {ZipEntry("a.txt", payload, true)}));
    ASSERT_TRUE(TestSupport::DamageFileBytes(path, payload));
    m_server.SetContent("/test/ios/patch/2/a.zip", TestSupport::TempDir::Read(path));
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    EXPECT_EQ(m_listener->failures.front(),
              std::make_pair(101, std::string(kUnpackFailedText) + "a.zip Error code is 14."));
    // 51 failures pass silently and the 52nd is reported, which makes 52 fetches of the archive.
    // The list was fetched once: a retry starts at the failing entry and not at the beginning of
    // the package.
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/a.zip"), 52);
    // The condition is never met, so this simply runs the frame loop up to its limit and gives a
    // worker that had not stopped the chance to ask again.
    Pump(
        patcher.get(), [] { return false; }, 50);
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/a.zip"), 52) << "the run has ended";
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/patch_list.txt"), 1);
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
    patcher->Reset();
}

// A process that runs until the test ends.
struct LiveChild {
    // The child must not return into the test program, so it stays in the loop. pause() comes back
    // after a handled signal, hence the endless loop around it.
    LiveChild() : pid(fork()) {
        if (pid == 0) {
            for (;;) {
                pause();
            }
        }
    }
    ~LiveChild() {
        // A failed fork leaves -1, and kill with -1 would signal every process the user may reach,
        // so the check is essential. Waiting afterwards removes the ended child from the process
        // table.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same process a second time, when its number might belong
    // to another one.
    LiveChild(const LiveChild&) = delete;
    LiveChild& operator=(const LiveChild&) = delete;
    const pid_t pid;
};

struct AgedTemporary {
    const char* owner; // "self", "running" or "gone"
    int hoursOld;
    bool removed;
};

// A run starts by removing the temporaries that killed transfers and extractions left (an archive's up to
// the largest download), but only those of processes that are gone, or that nobody wrote for a day (the
// number may be in use again); what merely looks like one stays.
TEST_F(ResourcePatcherTest, AtStartTheTemporariesOfGoneProcessesAreRemoved) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 1, 1);
    // Gets a process number that belongs to nobody. The child has to be waited for: until then it
    // still counts as existing, and its files would look like those of a running process.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const LiveChild running;
    ASSERT_GT(running.pid, 0);
    const std::string gone = std::to_string(child);
    // The ages lie on both sides of 24 hours. Below that a living owner, the test process
    // included, protects its file; above it the file goes whoever owns it. Files of the ended
    // process go at any age.
    const std::vector<AgedTemporary> aged = {
        {"running", 0, false}, {"running", 2, false}, {"running", 23, false}, {"running", 25, true},
        {"self", 0, false},    {"self", 23, false},   {"self", 25, true},     {"gone", 0, true},
        {"gone", 2, true},     {"gone", 25, true},
    };
    const auto nameOf = [&](const AgedTemporary& row) {
        const std::string owner = row.owner;
        const pid_t pid = owner == "self" ? getpid() : owner == "running" ? running.pid : child;
        // A temporary is called "." + target name + ".part-" + process number + "-" + counter. An
        // owner of 4711 and an age of 25 hours give ".t25.zip.part-4711-1".
        return ".t" + std::to_string(row.hoursOld) + ".zip.part-" + std::to_string(pid) + "-1";
    };
    const std::time_t now = std::time(nullptr);
    for (const AgedTemporary& row : aged) {
        m_data.Write(nameOf(row), "cut");
        const timespec written = {now - row.hoursOld * 3600L, 0};
        // Access and modification time are both set back, since a file written just now would
        // otherwise count as fresh.
        const timespec times[2] = {written, written};
        ASSERT_EQ(utimensat(AT_FDCWD, DataFile(nameOf(row)).c_str(), times, 0), 0) << nameOf(row);
    }
    // In a folder below; and names that only look like one.
    m_data.Write("res/.b.png.part-" + gone + "-0", "cut");
    // Each name misses one part of the pattern: the leading dot, a numeric process number, the
    // counter. They carry the number of the ended process where they can, so the name alone is
    // what saves them.
    const std::vector<std::string> kept = {"e.zip.part-" + gone + "-1", ".f.part-x-1", ".g.part-" + gone};
    for (const std::string& name : kept) {
        m_data.Write(name, "kept");
    }

    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    patcher->Reset();
    for (const AgedTemporary& row : aged) {
        EXPECT_EQ(DataFileExists(nameOf(row)), !row.removed) << row.owner << " " << row.hoursOld << " h";
    }
    EXPECT_FALSE(DataFileExists("res/.b.png.part-" + gone + "-0"));
    for (const std::string& name : kept) {
        EXPECT_EQ(ReadDataFile(name), "kept") << name;
    }
}

// A name table naming a list or the download record outside the data folder: nothing is fetched, written,
// read or removed there, and an error line names it. The lists cannot be had, so the run ends with a
// failure report; without its record the update still installs.
struct HostileNameCase {
    // Which of the three configurable names is replaced: "list", "removed" or "record". The form
    // is the way it leaves the data folder: "up" goes through the parent, "absolute" starts at the
    // root, "inner" enters a folder first and then climbs out.
    const char* which;
    const char* form;
};

class ResourcePatcherHostileNameTest : public ResourcePatcherStateFileTest,
                                       public testing::WithParamInterface<HostileNameCase> {
protected:
    ResourcePatcherHostileNameTest() {
        // The relative forms reach the other temporary folder through the common parent, so it is
        // enough to know its last path component. The name is set in the constructor, before SetUp
        // runs.
        const std::string folder = std::filesystem::path(m_outside.Path()).filename().string();
        const std::string form = GetParam().form;
        m_hostile = form == "absolute" ? m_outside.File("x.txt")
                    : form == "up"     ? "../" + folder + "/x.txt"
                                       : "a/../../" + folder + "/x.txt";
        const std::string which = GetParam().which;
        (which == "list" ? m_listName : which == "removed" ? m_removedListName : m_recordName) = m_hostile;
    }

    TestSupport::TempDir m_outside;
    std::string m_hostile;
};

TEST_P(ResourcePatcherHostileNameTest, NothingOutsideTheDataFolderIsTouched) {
    const std::string which = GetParam().which;
    // What lies there: a list naming a file inside, or a record saying the archive is in.
    const std::string outside = which == "record" ? "Version\n2\n\natch/2/a.zip\nDown\n" : "inside.txt\n";
    m_outside.Write("x.txt", outside);
    m_data.Write("inside.txt", "keep me");
    // The settings are read again with the replaced name in force, so that loading the record is
    // covered by the test too.
    ServerSettings::GetInstance().Reset();
    ServerSettings::GetInstance().Load();
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip",
                        ZipBytes({ZipEntry("a.txt", "a"), ZipEntry(kRemovedListName, "gone.txt\n")}));
    // A request for the replaced name could be answered, so the empty request log below proves
    // that it was not sent.
    m_server.SetContent("/test/ios/patch/2/" + m_hostile, "served list");
    auto patcher = StartPatcher();
    // Waits for either ending, because the record case finishes while the two list cases fail.
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished || !m_listener->failures.empty(); }));
    patcher->Reset();
    if (which == "record") {
        EXPECT_TRUE(m_listener->finished);
        EXPECT_EQ(ReadDataFile("a.txt"), "a");
    } else {
        ASSERT_FALSE(m_listener->failures.empty());
        EXPECT_EQ(m_listener->failures.front().first, CURLE_WRITE_ERROR);
        EXPECT_TRUE(m_server.GetRequestLog().empty());
    }
    EXPECT_TRUE(m_log.Mentions("\"" + m_hostile + "\""));
    EXPECT_EQ(TestSupport::TempDir::Read(m_outside.File("x.txt")), outside);
    EXPECT_EQ(ReadDataFile("inside.txt"), "keep me");
    // A single entry, the file written above, means that no temporary or new file was put there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_outside.Path()), {}), 1)
        << "nothing new beside it";
}

INSTANTIATE_TEST_SUITE_P(Names, ResourcePatcherHostileNameTest,
                         testing::Values(HostileNameCase{"list", "up"}, HostileNameCase{"list", "absolute"},
                                         HostileNameCase{"list", "inner"}, HostileNameCase{"removed", "up"},
                                         HostileNameCase{"removed", "absolute"},
                                         HostileNameCase{"removed", "inner"}, HostileNameCase{"record", "up"},
                                         HostileNameCase{"record", "absolute"},
                                         HostileNameCase{"record", "inner"}),
                         [](const testing::TestParamInfo<HostileNameCase>& info) {
                             // Builds names such as "list_up". The test framework accepts letters,
                             // digits and underscores there, and each combination has to be
                             // unique.
                             return std::string(info.param.which) + "_" + info.param.form;
                         });

TEST_F(ResourcePatcherStateFileTest, ARemovedFileLineNamingAStateFileFailsThePackage) {
    m_data.Write("inside.txt", "keep me too");
    ServePackage("patch/2", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip",
                        ZipBytes({ZipEntry(kRemovedListName, "inside.txt\nip.txt\n")}));
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    patcher->Reset();
    EXPECT_EQ(m_listener->failures.front(),
              std::make_pair(104, std::string("Can't apply removed file list.")));
    EXPECT_TRUE(ErrorNames("ip.txt"));
    EXPECT_EQ(ReadDataFile("ip.txt"), "kept login");
    EXPECT_EQ(ReadDataFile("inside.txt"), "keep me too");
}

TEST_F(ResourcePatcherTest, EscapingRemovedFileLineFailsThePackage) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    const std::string outside = m_scratch.Write("outside.txt", "keep me");
    // From the data folder this goes to the parent and down into the scratch folder, to a file
    // that really exists, so a deletion would be noticed.
    const std::string escaping =
        "../" + std::filesystem::path(m_scratch.Path()).filename().string() + "/outside.txt";
    m_data.Write("inside.txt", "keep me too");
    ServePackage("patch/2", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip",
                        ZipBytes({ZipEntry(kRemovedListName, "inside.txt\n" + escaping + "\n")}));
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    patcher->Reset();
    EXPECT_EQ(m_listener->failures.front(),
              std::make_pair(104, std::string("Can't apply removed file list.")));
    EXPECT_EQ(TestSupport::TempDir::Read(outside), "keep me");
    EXPECT_EQ(ReadDataFile("inside.txt"), "keep me too");
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
}

TEST_F(ResourcePatcherTest, LowStorageOpensThePopupBeforeTheDownload) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip", ZipBytes({ZipEntry("a.txt", "a")}));
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // One unit below the limit. The popup has to open before the request for the archive, which
    // the count of 0 confirms.
    manager.SetFreeDiskSpaceOverride(ResourcePatcher::kMinimumFreeSpace - 1);
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return manager.IsStorageSpacePopupOpen(); }));
    EXPECT_EQ(manager.GetStorageSpacePopupKind(), 1);
    EXPECT_TRUE(patcher->IsWaitingForStorage());
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/a.zip"), 0);

    // The space is raised before the popup is closed, so the worker finds enough when it goes on
    // and does not have to ask again.
    manager.SetFreeDiskSpaceOverride(ResourcePatcher::kMinimumFreeSpace);
    manager.CloseStorageSpacePopup(1);
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    EXPECT_EQ(ReadDataFile("a.txt"), "a");
    patcher->Reset();
}

// Unpacking wants ten times the archive's size free: 200,000 units for 20,000,000 bytes.
TEST_F(ResourcePatcherTest, ArchivesNeedTenTimesTheirSizeFree) {
    // A stored archive of exactly 20,000,000 bytes.
    const std::string probe = ZipBytes({ZipEntry("big.bin", std::string(1000, 'b'), true)});
    // A stored entry adds its payload unchanged, so the bytes around it are the same for each
    // payload length. Taking them off the wanted size gives an archive of exactly 20,000,000
    // bytes.
    const std::size_t overhead = probe.size() - 1000;
    const std::string archive = ZipBytes({ZipEntry("big.bin", std::string(20000000 - overhead, 'b'), true)});
    ASSERT_EQ(archive.size(), 20000000u);

    // One unit stands for 1,000 bytes here: 200,000 units are 200,000,000 bytes, exactly ten times
    // the archive, and are enough. 199,999 is one short and opens the popup.
    for (int freeUnits : {200000, 199999}) {
        m_server.ClearRequestLog();
        WriteLocalVersion(1);
        InstallMasterData(1);
        SetVersions(1, 2, 1);
        // The second pass has to begin at version 1 again, so the version file and the one in the
        // settings are both put back.
        ServerSettings::GetInstance().SetResourceVersion(0);
        ServePackage("patch/2", "big.zip\n");
        m_server.SetContent("/test/ios/patch/2/big.zip", archive);
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetFreeDiskSpaceOverride(freeUnits);
        m_listener->finished = false;
        auto patcher = StartPatcher();
        if (freeUnits == 200000) {
            ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
            EXPECT_FALSE(manager.IsStorageSpacePopupOpen());
        } else {
            ASSERT_TRUE(Pump(patcher.get(), [&] { return manager.IsStorageSpacePopupOpen(); }));
            // The archive has been fetched once and nothing of it is unpacked: this space check
            // lies between download and extraction.
            EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/big.zip"), 1);
            EXPECT_FALSE(DataFileExists("big.bin"));
            manager.SetFreeDiskSpaceOverride(200000);
            manager.CloseStorageSpacePopup(1);
            ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
        }
        EXPECT_EQ(std::filesystem::file_size(DataFile("big.bin")), 20000000 - overhead);
        patcher->Reset();
        // The next pass checks that the file is not there yet, so the result of this one has to
        // go.
        std::filesystem::remove(DataFile("big.bin"));
    }
}

// A small archive that unpacks a thousandfold passes the ten-times rule: what its entries unpack to must
// be free as well, 110,000 units for 110,000,000 bytes (more than the minimum the download itself wants).
TEST_F(ResourcePatcherTest, ArchivesNeedTheirUnpackedSizeFree) {
    const std::string archive = ZipBytes({ZipEntry("zeros.bin", std::string(110000000, '\0'), false)});
    // Ten times this archive is below 2,000,000 bytes or 2,000 units, so the other rule would let
    // it pass. What stops the run at 109,999 units is the unpacked size alone.
    ASSERT_LT(archive.size(), 200000u);
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "zeros.zip\n");
    m_server.SetContent("/test/ios/patch/2/zeros.zip", archive);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.SetFreeDiskSpaceOverride(109999);
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return manager.IsStorageSpacePopupOpen(); }));
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/zeros.zip"), 1) << "asked for after the download";
    EXPECT_FALSE(DataFileExists("zeros.bin"));
    manager.SetFreeDiskSpaceOverride(110000);
    manager.CloseStorageSpacePopup(1);
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    EXPECT_EQ(std::filesystem::file_size(DataFile("zeros.bin")), 110000000u);
    patcher->Reset();
    std::filesystem::remove(DataFile("zeros.bin"));
}

TEST_F(ResourcePatcherTest, UnansweredHoldEndsTheRunSilently) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    m_listener->resumeOnWait = false;
    ResourcePatcher::Timing timing = FastTiming();
    // Twenty short steps are the patience of the hold. The patcher is built by hand because
    // StartPatcher sets the usual fast timing.
    timing.holdSteps = 20;
    auto patcher = std::make_unique<ResourcePatcher>();
    patcher->SetTiming(timing);
    patcher->SetCallback(m_listener.get());
    patcher->Start();
    // Both conditions are needed: before the wait begins the patcher is not holding either, so the
    // second alone could be true too early.
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->waited && !patcher->IsHolding(); }));
    // Nothing is left to resume, and the call says so. The run ended without a failure event,
    // unlike a hold that times out in the middle of a package.
    EXPECT_FALSE(patcher->Resume());
    Pump(
        patcher.get(), [] { return false; }, 50);
    EXPECT_EQ(m_listener->events, (std::vector<std::string>{"start", "check", "waiting"}));
    EXPECT_TRUE(m_server.GetRequestLog().empty());
    patcher->Reset();
}

// With no environment registered nothing says where the content server is: the run ends after its
// first message, touching neither the server nor the game. Download works all the same.
TEST_F(ResourcePatcherTest, WithoutAnEnvironmentTheRunEndsAtOnce) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    m_server.SetContent("/file", "payload");
    // The registration is shared by the whole process. It is put back before the first check, and
    // the outcomes are kept in variables, so that a failing check cannot leave later tests without
    // an environment.
    Game::PatcherEnvironment::Register(nullptr);
    auto patcher = StartPatcher();
    const bool checked = Pump(patcher.get(), [&] { return m_listener->Saw("check"); });
    Pump(
        patcher.get(), [] { return false; }, 50);
    const int downloaded =
        patcher->Download((m_server.GetBaseUrl() + "/file").c_str(), DataFile("file").c_str(), true, true);
    patcher->Reset();
    Game::PatcherEnvironment::Register(&Game::GameManager::GetInstance());
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_listener->events, (std::vector<std::string>{"start", "check"}));
    EXPECT_EQ(m_server.GetRequestLog(), std::vector<std::string>{"/file"});
    EXPECT_EQ(downloaded, 0);
    EXPECT_EQ(ReadDataFile("file"), "payload");
    EXPECT_EQ(Game::GameManager::GetInstance().GetResourceVersion(), 0);
}

TEST_F(ResourcePatcherTest, PauseHoldsAtTheNextEntry) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\nb.zip\n");
    const std::string first = ZipBytes({ZipEntry("a.txt", std::string(4000, 'a'), true)});
    m_server.SetContent("/test/ios/patch/2/a.zip", first);
    m_server.SetContent("/test/ios/patch/2/b.zip", ZipBytes({ZipEntry("b.txt", "b")}));
    LoopbackHttpServer::Rule stall;
    // The answer stops after 100 bytes, and the stored payload of 4,000 bytes makes the archive
    // longer than that. The transfer is therefore surely still open when Pause is called.
    stall.stallAfter = 100;
    m_server.SetRule("/test/ios/patch/2/a.zip", stall);

    auto patcher = StartPatcher();
    ASSERT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/a.zip", 1));
    patcher->Pause();
    m_server.ReleaseStalls();
    // The transfer completes, the archive is unpacked and recorded, then the worker holds.
    ASSERT_TRUE(Pump(patcher.get(), [&] {
        // Unpacking comes before recording, so waiting for both means that the worker is done with
        // the first entry.
        return DataFileExists("a.txt") &&
               ServerSettings::GetInstance().IsFileDownloaded(PatchPath() + "/patch/2/a.zip");
    }));
    Pump(
        patcher.get(), [] { return false; }, 100);
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/b.zip"), 0);
    // Not even the announcement of the second entry has gone out: the hold lies before it.
    EXPECT_FALSE(m_listener->Saw("file 'b.zip' 2/2"));
    EXPECT_TRUE(patcher->IsHolding());

    EXPECT_TRUE(patcher->Resume());
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    EXPECT_EQ(ReadDataFile("b.txt"), "b");
    patcher->Reset();
}

TEST_F(ResourcePatcherTest, HoldTimingOutBeforeAnEntryReports105) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip", ZipBytes({ZipEntry("a.txt", "a")}));
    LoopbackHttpServer::Rule stall;
    // The list request is answered without a byte until the stalls are released, so the pause is
    // set before the worker gets to the first entry.
    stall.stallAfter = 0;
    m_server.SetRule("/test/ios/patch/2/patch_list.txt", stall);
    ResourcePatcher::Timing timing = FastTiming();
    // The first wait still needs its Resume within this time, which the listener gives at once.
    // The second hold gets no answer and runs out after 100 steps.
    timing.holdSteps = 100;
    auto patcher = std::make_unique<ResourcePatcher>();
    patcher->SetTiming(timing);
    patcher->SetCallback(m_listener.get());
    m_listener->patcher = patcher.get();
    patcher->Start();
    ASSERT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/patch_list.txt", 1));
    patcher->Pause();
    m_server.ReleaseStalls();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    // In the middle of a package an unanswered hold is a failure with a code of its own, where the
    // first wait of a run ends silently.
    EXPECT_EQ(m_listener->failures.front(), std::make_pair(105, std::string(kHoldFailedText)));
    EXPECT_FALSE(patcher->Resume());
    patcher->Reset();
}

TEST_F(ResourcePatcherTest, ResetAbortsStalledTransfers) {
    for (const char* stalled : {"/test/ios/patch/2/a.zip", "/test/ios/patch/2/patch_list.txt"}) {
        m_server.ClearRequestLog();
        WriteLocalVersion(1);
        SetVersions(1, 2, 1);
        ServePackage("patch/2", "a.zip\n");
        m_server.SetContent("/test/ios/patch/2/a.zip",
                            ZipBytes({ZipEntry("a.txt", std::string(10000, 'a'), true)}));
        LoopbackHttpServer::Rule stall;
        stall.stallAfter = 10;
        m_server.SetRule(stalled, stall);
        auto patcher = StartPatcher();
        ASSERT_TRUE(WaitForRequests(patcher.get(), stalled, 1)) << stalled;
        patcher->Reset(); // returns although the server never finishes
        EXPECT_FALSE(DataFileExists("a.txt")) << stalled;
        // The second round serves the same archive and should stall at the list alone.
        m_server.ClearRule(stalled);
    }
}

TEST_F(ResourcePatcherTest, ResumesAcrossRunsFromTheDownloadRecord) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 2, 1);
    ServePackage("patch/2", "a.zip\nb.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip", ZipBytes({ZipEntry("a.txt", "a")}));
    m_server.SetStatus("/test/ios/patch/2/b.zip", 503);
    {
        auto patcher = StartPatcher();
        // The second request for the failing archive proves that the first one has been dealt
        // with, and that the archive before it was finished and recorded.
        ASSERT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/b.zip", 2));
        patcher->Reset();
    }
    EXPECT_EQ(m_server.CountRequests("/test/ios/patch/2/a.zip"), 1);
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "1");
    EXPECT_FALSE(DataFileExists("b.zip"));

    // A new start of the game: the settings read the record again.
    ServerSettings::GetInstance().Reset();
    ServerSettings::GetInstance().Load();
    SetVersions(1, 2, 1);
    m_server.ClearRequestLog();
    m_server.ClearRule("/test/ios/patch/2/b.zip");
    m_server.SetContent("/test/ios/patch/2/b.zip", ZipBytes({ZipEntry("b.txt", "b")}));
    m_listener = std::make_unique<RecordingPatchListener>(m_data.Path());
    auto patcher = StartPatcher();
    ASSERT_TRUE(Pump(patcher.get(), [&] { return m_listener->finished; }));
    // The list is fetched anew, but the first archive is skipped because the record names it for
    // this version. The version file moves to 2 only now that both entries are in.
    EXPECT_EQ(m_server.GetRequestLog(),
              (std::vector<std::string>{"/test/ios/patch/2/patch_list.txt", "/test/ios/patch/2/b.zip"}));
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "2");
    patcher->Reset();
}

// The version file is replaced whole: a writer cut off before its first byte leaves the old version, not
// an empty file that would read as "nothing installed" (or a cut number that names another version).
TEST_F(ResourcePatcherTest, AnInterruptedVersionWriteKeepsTheOldVersion) {
    WriteLocalVersion(7);
    // The writer is cut off after that many bytes. With a limit of 1 a write straight into the
    // file would leave "1" of "12", which is a valid version and would start the wrong updates.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}}) {
        ASSERT_TRUE(TestSupport::RunWriterCutAfter(
            limit, [] { Game::PatcherFiles::WriteVersionFile("res_ver.txt", 12); }));
        EXPECT_EQ(ReadDataFile("res_ver.txt"), "7") << limit;
    }
    ASSERT_TRUE(Game::PatcherFiles::WriteVersionFile("res_ver.txt", 12));
    EXPECT_EQ(ReadDataFile("res_ver.txt"), "12");
}

TEST_F(ResourcePatcherTest, ListenerMayDestroyThePatcherWhenItFinishes) {
    WriteLocalVersion(1);
    InstallMasterData(1);
    SetVersions(1, 1, 1);
    ResourcePatcher* patcher = new ResourcePatcher();
    patcher->SetTiming(FastTiming());
    patcher->SetCallback(m_listener.get());
    m_listener->patcher = patcher;
    // The callback runs from within ProcessMessages of the same patcher. After the final message
    // that method must not touch the object any more, because it no longer exists when the
    // callback returns.
    m_listener->onFinal = [&] {
        patcher->Reset();
        delete patcher;
        patcher = nullptr;
    };
    patcher->Start();
    // A message queued behind the final one is dropped with the patcher.
    ASSERT_TRUE(Pump(nullptr, [&] {
        // Pump gets no patcher, since its pointer would be stale after the callback. The condition
        // delivers the messages itself, as long as the patcher is there.
        if (patcher != nullptr) {
            patcher->ProcessMessages();
        }
        return patcher == nullptr;
    }));
    EXPECT_TRUE(m_listener->finished);
}

TEST_F(ResourcePatcherTest, FinalMessageEndsTheDelivery) {
    ResourcePatcher patcher; // never started: the list is used without a lock
    patcher.SetCallback(m_listener.get());
    ResourcePatcher::Message message;
    message.kind = ResourcePatcher::kFileProgress;
    message.name = "x.zip";
    message.current = 1;
    message.total = 2;
    patcher.PostMessage(message);
    ResourcePatcher::Message progress;
    progress.kind = ResourcePatcher::kDownloadProgress;
    progress.name = "x.zip";
    patcher.PostMessage(progress);
    ResourcePatcher::Message failure;
    failure.kind = ResourcePatcher::kFailed;
    failure.code = 7;
    failure.text = "text";
    patcher.PostMessage(failure);
    // Two more messages are queued behind the failure. Neither the first delivery nor the second
    // one hands them on: a final message clears the rest of the list.
    patcher.PostMessage(message);
    ResourcePatcher::Message unknown;
    unknown.kind = 9;
    patcher.PostMessage(unknown);
    patcher.ProcessMessages();
    patcher.ProcessMessages();
    EXPECT_EQ(m_listener->events,
              (std::vector<std::string>{"file 'x.zip' 1/2", "progress x.zip", "failed 7 text"}));

    ResourcePatcher::Message ended;
    ended.kind = ResourcePatcher::kEnded;
    // A kind that has no handler is passed over and does not block what follows. The list also
    // takes messages again after an earlier final one, so the ending is delivered.
    patcher.PostMessage(unknown);
    patcher.PostMessage(ended);
    patcher.ProcessMessages();
    ASSERT_FALSE(m_listener->events.empty());
    EXPECT_EQ(m_listener->events.back(), "ended");
}

// The list lives in a folder that is made read-only while the archive is on its way.
class ResourcePatcherListFolderTest : public ResourcePatcherTest {
protected:
    // Gives the list a folder of its own. Locking that folder then hinders just the removal of the
    // list, and the archive can still be unpacked into the data folder.
    ResourcePatcherListFolderTest() { m_listName = std::string("lists/") + kListName; }
};

TEST_F(ResourcePatcherListFolderTest, ListFileThatCannotBeRemovedReports103) {
    WriteLocalVersion(1);
    SetVersions(1, 2, 1);
    m_server.SetContent("/test/ios/patch/2/lists/patch_list.txt", "a.zip\n");
    m_server.SetContent("/test/ios/patch/2/a.zip", ZipBytes({ZipEntry("a.txt", "a")}));
    LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    // When the archive is asked for, the list has already been saved. Holding back the answer
    // gives the test time to lock the folder before the worker wants to delete the list.
    m_server.SetRule("/test/ios/patch/2/a.zip", stall);
    auto patcher = StartPatcher();
    ASSERT_TRUE(WaitForRequests(patcher.get(), "/test/ios/patch/2/a.zip", 1));

    const std::string folder = DataFile("lists");
    bool locked = false;
    int descriptor = -1;
    int flags = 0;
    // Deleting a file needs write permission on its folder, which mode 0555 takes away. The root
    // user is not bound by permission bits, so for it the folder gets the immutable flag of Linux,
    // which not every file system supports.
    if (geteuid() == 0) {
        descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            int immutable = flags | FS_IMMUTABLE_FL;
            locked = ioctl(descriptor, FS_IOC_SETFLAGS, &immutable) == 0;
        }
    } else {
        locked = chmod(folder.c_str(), 0555) == 0;
    }
    m_server.ReleaseStalls();
    if (locked) {
        EXPECT_TRUE(Pump(patcher.get(), [&] { return !m_listener->failures.empty(); }));
    }
    // The worker is stopped and the folder is opened again before any check can leave the test;
    // otherwise the temporary folder could not be removed.
    patcher->Reset();
    if (geteuid() == 0 && descriptor >= 0) {
        ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        close(descriptor);
    } else {
        chmod(folder.c_str(), 0775);
    }
    if (!locked) {
        GTEST_SKIP() << "the file system cannot make a folder read-only for this user";
    }
    ASSERT_FALSE(m_listener->failures.empty());
    EXPECT_EQ(m_listener->failures.front(), std::make_pair(103, std::string(kListNotRemovedText)));
    // The archive was unpacked before the removal failed, so its file is there despite the report.
    EXPECT_EQ(ReadDataFile("a.txt"), "a");
}

// Download on its own, as other parts of the game use a patcher that is never started.
TEST_F(ResourcePatcherTest, DownloadResults) {
    m_server.SetContent("/file", "payload");
    m_server.SetStatus("/missing", 404);
    m_server.SetStatus("/broken", 500);
    m_server.SetContent("/cut", std::string(5000, 'c'));
    LoopbackHttpServer::Rule cut;
    cut.cutAfter = 1000;
    m_server.SetRule("/cut", cut);
    m_server.SetContent("/empty", "");

    ResourcePatcher patcher;
    patcher.SetCallback(m_listener.get());
    const std::string base = m_server.GetBaseUrl();
    // Neither folder exists yet; the download has to make both. In messages the target appears
    // relative to the data folder.
    const std::string target = DataFile("deep/folder/target.bin");

    EXPECT_EQ(patcher.Download((base + "/file").c_str(), target.c_str(), false, true), 0);
    EXPECT_EQ(TestSupport::TempDir::Read(target), "payload");
    patcher.ProcessMessages();
    EXPECT_TRUE(m_listener->Saw("progress deep/folder/target.bin"));
    // The length of "payload" in bytes.
    EXPECT_EQ(m_listener->lastDownloadNow, 7.0);

    // An error status is a clear answer and is asked for once. A connection that breaks off early,
    // here after 1,000 of 5,000 bytes, is tried three times in all before it counts as failed.
    const struct {
        const char* path;
        int result;
        int requests;
    } failures[] = {
        {"/missing", CURLE_HTTP_RETURNED_ERROR, 1},
        {"/broken", CURLE_HTTP_RETURNED_ERROR, 1},
        {"/cut", CURLE_PARTIAL_FILE, 3},
    };
    for (const auto& f : failures) {
        const std::string local = DataFile(std::string("out") + f.path);
        // A failed or cut transfer leaves the file it would have replaced as it was, and nothing beside it.
        m_data.Write(std::string("out") + f.path, "old content");
        m_listener->failures.clear();
        EXPECT_EQ(patcher.Download((base + f.path).c_str(), local.c_str(), true, true), f.result) << f.path;
        EXPECT_EQ(m_server.CountRequests(f.path), f.requests) << f.path;
        patcher.ProcessMessages();
        ASSERT_EQ(m_listener->failures.size(), 1u) << f.path;
        EXPECT_EQ(m_listener->failures[0].first, f.result);
        EXPECT_EQ(m_listener->failures[0].second, curl_easy_strerror(static_cast<CURLcode>(f.result)));
        EXPECT_EQ(TestSupport::TempDir::Read(local), "old content") << f.path;
        // Each round adds one file to the folder, so after round n there must be exactly n. One
        // more would be a temporary left behind by the failed transfer.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFile("out")),
                                std::filesystem::directory_iterator()),
                  static_cast<long>(&f - failures + 1))
            << f.path;
    }

    // A slow server: progress is reported as the data arrives.
    m_server.SetContent("/trickle", std::string(4000, 't'));
    LoopbackHttpServer::Rule trickle;
    // 4,000 bytes in pieces of 500 make eight pieces with a pause after each, which gives curl
    // time to report progress more than once.
    trickle.trickleChunk = 500;
    trickle.tricklePauseMs = 5;
    m_server.SetRule("/trickle", trickle);
    m_listener->progressCalls = 0;
    EXPECT_EQ(patcher.Download((base + "/trickle").c_str(), DataFile("trickle").c_str(), false, true), 0);
    patcher.ProcessMessages();
    EXPECT_GT(m_listener->progressCalls, 1);
    EXPECT_EQ(m_listener->lastDownloadNow, 4000.0);
    EXPECT_EQ(ReadDataFile("trickle"), std::string(4000, 't'));

    // Without the report flag a failure is only returned; no data means no file.
    m_listener->failures.clear();
    // With the last argument false the caller learns of the error just from the return value; the
    // listener's list stays empty up to the end of the test.
    EXPECT_EQ(patcher.Download((base + "/missing").c_str(), DataFile("quiet").c_str(), true, false),
              CURLE_HTTP_RETURNED_ERROR);
    // An empty answer is a success with the result 0, but no file is made for it, so a caller
    // cannot take 0 as proof that the file exists.
    EXPECT_EQ(patcher.Download((base + "/empty").c_str(), DataFile("empty").c_str(), true, false), 0);
    EXPECT_FALSE(DataFileExists("empty"));
    // The file scheme is not accepted, so a URL cannot copy a local file into the data folder.
    EXPECT_EQ(patcher.Download("file:///etc/hostname", DataFile("local").c_str(), true, false),
              CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_FALSE(DataFileExists("local"));
    patcher.ProcessMessages();
    EXPECT_TRUE(m_listener->failures.empty());
}

TEST_F(ResourcePatcherTest, ClosedPortFailureIsReportedWithItsText) {
    // A port that was listened on and is closed again.
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        // The server ends with this scope, so its port was valid a moment ago but nobody listens
        // on it now. The connection is then refused at once instead of running into a timeout.
        closedPort = gone.GetPort();
    }
    ResourcePatcher patcher;
    patcher.SetCallback(m_listener.get());
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
    EXPECT_EQ(patcher.Download(url.c_str(), DataFile("x").c_str(), true, true), CURLE_COULDNT_CONNECT);
    patcher.ProcessMessages();
    ASSERT_EQ(m_listener->failures.size(), 1u);
    // 7 is the number behind CURLE_COULDNT_CONNECT, and the text is the one curl gives for it.
    EXPECT_EQ(m_listener->failures[0], std::make_pair(7, std::string("Couldn't connect to server")));
}

TEST(ResourcePatcherFailureCounter, ReportsOnThe52ndAttemptThenEvery51st) {
    int counter = 0;
    bool report = false;
    std::vector<int> reported;
    for (int attempt = 1; attempt <= 110; ++attempt) {
        // The flag is read before the attempt is counted, so what failure n sets applies to
        // attempt n + 1. The 51st failure sets it for the 52nd attempt, and 51 attempts later it
        // is set for the 103rd.
        if (report) {
            reported.push_back(attempt);
        }
        ResourcePatcher::CountFailure(counter, report);
    }
    EXPECT_EQ(reported, (std::vector<int>{52, 103}));
}

TEST(ResourcePatcherReadLines, KeepsOnlyNonEmptyLines) {
    TestSupport::TempDir dir;
    // A byte-order mark at the start is dropped, and CR and LF each end a line, so the pairs
    // between them just make empty lines that are left out. Leading blanks and tabs go, trailing
    // ones stay, as "y " shows. A line that is too long is cut at kMaxLineLength and its rest is
    // skipped, not read as another line.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a.zip\r\nb.zip\r\n\r\nc.png",
         {"a.zip", "b.zip", "c.png"}},
        {"\n\n  x\n\t y \n", {"x", "y "}},
        {"one", {"one"}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"a\rb\r\rc\n", {"a", "b", "c"}},
        {std::string(5000, 'l') + "\nnext", {std::string(ResourcePatcher::kMaxLineLength, 'l'), "next"}},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write("list.txt", c.text);
        const Engine::ArrayOf<std::string> lines = ResourcePatcher::ReadLines(path.c_str());
        std::vector<std::string> got;
        for (unsigned int i = 0; i < lines.count; ++i) {
            got.push_back(lines[i]);
        }
        EXPECT_EQ(got, c.lines) << c.text.substr(0, 40);
    }
    // A file that is not there reads like an empty one, with no error for the caller.
    EXPECT_EQ(ResourcePatcher::ReadLines(dir.File("absent").c_str()).count, 0u);
}

} // namespace
