/*
 * Runs the crash store and the crash handler over real files and checks what is filed, merged,
 * filtered and removed. A crash goes in either as a FyxExpObj given to saveOneCrash, or through
 * the shared FyxCrashData record, which saveCrashData turns into a stored crash once the filters
 * and the merge setting have had their say. What is read after Restart() and a new loadAllDatas()
 * comes from disk, so the tests use that pair to check persistence. Crash times are in
 * milliseconds since the epoch, while the test clock takes seconds, and days begin at midnight in
 * the fixture's +0800 zone.
 */
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxFilePersistHandler.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxCrashData.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxModelBase.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

namespace {

class CrashStoreTest : public CrashSdkFixture {
protected:
    // A crash noted in the record as the capture would leave it.
    static void NoteCrash(int64_t time, const char* type = "SIGSEGV", const char* addresses = "157") {
        // The record is a shared instance, so each crash starts from a fresh one; otherwise the
        // stack name and log text appended below would join those of the crash noted before.
        FyxCrashData::ResetInstance();
        FyxCrashData& record = FyxCrashData::expData();
        record.time = time;
        // A caller gets a repeat by leaving type and addresses at their defaults, and a different
        // crash by changing the type: "A" and "B" become two records, while three default crashes
        // merge into one.
        record.type = std::make_shared<std::string>(type);
        record.error = std::make_shared<std::string>("SEGV_MAPERR");
        record.address = "0x0000000000000010";
        record.addresses = std::make_shared<std::string>(addresses);
        // The filter cases match against parts of this name: "Kit" and "UIK" both hit "UIKit",
        // "Foundation" does not.
        const std::string name = "UIKit";
        record.appendStackShortName(&name);
        record.appendLogString("report");
    }

    std::string Folder() { return m_dir.File(".fyx"); }
};

TEST_F(CrashStoreTest, ACrashIsFiledUnderItsSecondAndItsRecordInTheTable) {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    auto crash = std::make_shared<FyxExpObj>();
    crash->hash = "H1";
    // 1425690301999 is 09:05:01.999 on 2015-03-07 in the fixture's zone. The file name is cut to
    // the second, not rounded, so it ends in 09-05-01 and not 09-05-02.
    crash->time = 1425690301999;
    crash->cashTime = 1425690301999;
    ASSERT_TRUE(store.saveOneCrash(crash));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/.crash_2015-03-07-09-05-01.data"));
    // The 0777 mask below drops the file-type bits from st_mode, leaving the permissions: the
    // folder and the table must be open to their owner alone.
    struct stat info {};
    ASSERT_EQ(stat(Folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((Folder() + "/.crash_meta.data").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The table is read past the store, straight from disk, to show that it is a dictionary keyed
    // by the crash's hash.
    auto table = Platform::PropertyList::ReadFile(Folder() + "/.crash_meta.data");
    ASSERT_TRUE(table.has_value());
    ASSERT_NE(table->Find("H1"), nullptr);

    // A merged crash keeps its file name though its time moved.
    crash->cashTime += 5000;
    crash->dcount = 2;
    // cashTime now lies at 09:05:06 while time is still 09:05:01, so a file named anew from
    // cashTime would end in 09-05-06 and the next check would fail.
    ASSERT_TRUE(store.updateOneCrash(crash));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/.crash_2015-03-07-09-05-01.data"));

    // The old store could answer from memory. After the restart, a dcount of 2 and the moved
    // cashTime show that the update reached the files.
    Restart();
    FyxFilePersistHandler& next = FyxFilePersistHandler::sharedInstance();
    next.loadAllDatas();
    auto read = next.getCrashWithMd5("H1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->dcount, 2);
    EXPECT_EQ(read->cashTime, 1425690306999);
}

TEST_F(CrashStoreTest, ThreadsLoadingAtOnceAllFindTheStoreLoadedOnce) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    auto crash = std::make_shared<FyxExpObj>();
    crash->hash = "H1";
    crash->time = 1425690301999;
    crash->cashTime = crash->time;
    ASSERT_TRUE(FyxFilePersistHandler::sharedInstance().saveOneCrash(crash));
    // Leaves one crash on disk and a store that has not loaded it yet, which is the state the
    // threads race from.
    Restart();
    // The crash module's start, an upload and the crash handler all load the store, on threads of their own.
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    constexpr int kThreads = 4;
    // The latch opens once kThreads threads have arrived, so the loads begin together. Its count
    // must equal the number of threads started, or those waiting would block for good.
    std::latch start(kThreads);
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            store.loadAllDatas();
            // Asked right after the thread's own load: a loadAllDatas that returned early while
            // another thread was still reading would leave this thread without a crash and found
            // below kThreads.
            found += store.hasCrash() ? 1 : 0;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(found.load(), kThreads);
    // A second load that added its entries to those of the first would show up here as more than
    // one record.
    EXPECT_EQ(store.GetAllMetas().size(), 1u);
}

TEST_F(CrashStoreTest, AFullStoreDropsItsOldestCrashForTheNext) {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    const std::size_t limit = FyxFilePersistHandler::kMaxStoredCrashes;
    const int64_t start = 1425690301000;
    // Even entries are i seconds after start and odd ones limit + 5 + i, so the odd ones are newer
    // than the even ones: H0 is at 0 s, H1 at limit + 6 s, H2 at 2 s. No two share a second, which
    // matters because files are named by the second.
    for (std::size_t i = 0; i < limit + 5; ++i) {
        auto crash = std::make_shared<FyxExpObj>();
        crash->hash = "H" + std::to_string(i);
        // Newest first for some, so the oldest is found by time, not by order of saving.
        crash->time = start + static_cast<int64_t>(i % 2 == 0 ? i : limit + 5 + i) * 1000;
        crash->cashTime = crash->time;
        ASSERT_TRUE(store.saveOneCrash(crash));
    }
    EXPECT_EQ(store.getAllCrashed(1000).size(), limit);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        // rfind with position 0 is a starts-with test. The "2" begins the year, so the crash files
        // match and .crash_meta.data does not. Files are counted apart from records to catch a
        // dropped crash that leaves its file behind.
        files += entry.path().filename().string().rfind(".crash_2", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, limit);
    // The five oldest were H0, H2, H4, H6, H8.
    for (const char* gone : {"H0", "H2", "H4", "H6", "H8"}) {
        EXPECT_EQ(store.getCrashWithMd5(gone), nullptr) << gone;
    }
    EXPECT_NE(store.getCrashWithMd5("H10"), nullptr);
    EXPECT_NE(store.getCrashWithMd5("H1"), nullptr);
}

TEST_F(CrashStoreTest, MissingAndUndecodableFilesAndBadRecordsAreHandledApart) {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    for (const char* hash : {"A", "B"}) {
        auto crash = std::make_shared<FyxExpObj>();
        crash->hash = hash;
        crash->time = 1000;
        crash->cashTime = hash[0] == 'A' ? 1000 : 5000;
        ASSERT_TRUE(store.saveOneCrash(crash));
    }
    // This copy is taken before the damage and is still needed afterwards: it names B's file once
    // the store has given up B's record. The test relies on A being the first entry and B the
    // second.
    const auto metas = store.GetAllMetas();
    ASSERT_EQ(metas.size(), 2u);
    std::filesystem::remove(Folder() + "/" + metas[0]->file);
    m_dir.Write(".fyx/" + metas[1]->file, "not a list");
    // Reading is what sorts the two out: neither crash can be returned, and the records are
    // adjusted during this call.
    EXPECT_TRUE(store.getAllCrashed(5).empty());
    // The missing one is kept, the undecodable one loses record and file.
    ASSERT_EQ(store.GetAllMetas().size(), 1u);
    EXPECT_EQ(store.GetAllMetas()[0]->md5, "A");
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/" + metas[1]->file));

    // A record naming anything but a plain crash file is dropped on load.
    Platform::PlistValue table = Platform::PlistValue::MakeDictionary();
    FyxCrashMetaData bad;
    bad.md5 = "X";
    bad.file = "../escape.data";
    table.Set("X", Platform::PlistValue::MakeData(bad.encodeData()));
    // Replaces the table behind the store's back, so A's record is gone from it too. The restart
    // is needed for the store to read the new table, and hasCrash() is then false only if X was
    // refused.
    ASSERT_TRUE(Platform::PropertyList::WriteFile(Folder() + "/.crash_meta.data", table));
    Restart();
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    EXPECT_FALSE(FyxFilePersistHandler::sharedInstance().hasCrash());
    // Decoded values must have their field's type.
    FyxExpObj typed;
    // The dictionary itself is well formed, but dcount is a number in the object and a string
    // here. The "3" must be refused rather than converted.
    EXPECT_FALSE(typed.setEncodeData("<plist><dict><key>dcount</key><string>3</string></dict></plist>"));
    EXPECT_FALSE(typed.setEncodeData(""));
}

// Each row gives the filters and then what is expected: saveCrashData's result, whether the store
// holds the crash, and whether last_crash_reported is set. An exclude hit with excludeSave on is
// stored but not marked; without it nothing is stored. last_crash_time is expected in every row,
// even for a crash that was filtered out.
TEST_F(CrashStoreTest, FiltersDecideWhatIsStoredAndMarked) {
    const struct {
        std::vector<std::string> include;
        std::vector<std::string> exclude;
        bool excludeSave;
        bool saved;
        bool stored;
        bool marked;
    } cases[] = {
        {{"Kit"}, {}, false, true, true, true},    {{"Foundation"}, {}, false, false, false, false},
        {{}, {"UIK"}, false, false, false, false}, {{}, {"UIK"}, true, true, true, false},
        {{}, {}, false, true, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        Restart();
        FyxFilePersistHandler::sharedInstance().loadAllDatas();
        FyxCrashHandler& h = FyxCrashHandler::sharedInstance();
        // Set after Restart(), because the handler is a new object for each row and would not
        // carry filters set earlier.
        h.includeShortNames = c.include;
        h.excludeShortNames = c.exclude;
        h.excludeSave = c.excludeSave;
        ++n;
        NoteCrash(1000 + n, "SIGSEGV", std::to_string(n).c_str());
        EXPECT_EQ(h.saveCrashData(), c.saved);
        EXPECT_EQ(FyxFilePersistHandler::sharedInstance().hasCrash(), c.stored);
        Platform::PlistValue value;
        FyxModelBase& m = FyxModelBase::getDefualtAnaModel();
        // A key that is absent and a key stored as false both count as unmarked; the && keeps
        // value from being read when the lookup failed.
        EXPECT_EQ(m.getKeyValue("last_crash_reported", &value) && value.GetBoolean(), c.marked);
        EXPECT_TRUE(m.getKeyValue("last_crash_time", &value));
        // Restart() keeps the files, so the crash and the mark are cleared by hand. Otherwise a
        // later row that expects neither would find those of this one.
        FyxFilePersistHandler::sharedInstance().deleteAllCrashes();
        m.persistKey("last_crash_reported", false);
    }
}

TEST_F(CrashStoreTest, RepeatsMergeWhenMergingAndStayApartWhenNot) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    // Three equal crashes become one record: dcount counts all three, cashTime moves to the last
    // at 3000, and the attachment lists the repeats, "2000;3000", without the first time.
    for (int64_t t : {1000, 2000, 3000}) {
        NoteCrash(t);
        ASSERT_TRUE(handler.saveCrashData());
    }
    auto crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]->crashType, "200");
    EXPECT_EQ(crashes[0]->dcount, 3);
    EXPECT_EQ(crashes[0]->cashTime, 3000);
    ASSERT_TRUE(crashes[0]->attachmentList);
    // Stays empty when no attachment has the expected name, so a missing list of times fails the
    // comparison as well.
    std::string times;
    for (const auto& a : *crashes[0]->attachmentList) {
        if (a->fileName == "crash_times.log") {
            times = a->data;
        }
    }
    EXPECT_EQ(times, "2000;3000");

    Restart();
    // The merged crash from the first half is still on disk and would be counted with the two
    // below.
    FyxFilePersistHandler::sharedInstance().deleteAllCrashes();
    // Follows the restart because the setting belongs to a singleton that the restart makes anew.
    CrashReporter::sharedInstance().setExpMergeUpload(false);
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    for (int64_t t : {1000, 2000}) {
        NoteCrash(t);
        ASSERT_TRUE(FyxCrashHandler::sharedInstance().saveCrashData());
    }
    crashes = FyxFilePersistHandler::sharedInstance().getAllCrashed(5);
    ASSERT_EQ(crashes.size(), 2u);
    for (const auto& crash : crashes) {
        EXPECT_EQ(crash->crashType, "100");
        EXPECT_EQ(crash->dcount, 1);
        // Unmerged repeats share one hash, so the hash alone cannot tell the records apart, and
        // deleting one must leave its twin in place.
        EXPECT_EQ(crash->hash, crashes[0]->hash);
    }
    // Each is deleted through its own record.
    EXPECT_TRUE(FyxFilePersistHandler::sharedInstance().deleteCrash(crashes[1]));
    EXPECT_EQ(FyxFilePersistHandler::sharedInstance().getAllCrashed(5).size(), 1u);
}

TEST_F(CrashStoreTest, AfterAnUploadTodaysCrashesStayAndOlderOnesGo) {
    // 2015-03-07 12:00 local (+0800).
    Platform::WallClock::SetTestTime(1425700800.0);
    // Noon is 43200 s into the day: 1425700800 - 43200 = 1425657600 s, returned in milliseconds.
    const int64_t midnight = FyxFilePersistHandler::getTimeOfTodayStart();
    EXPECT_EQ(midnight, 1425657600000);
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    // The two crashes sit on either side of the boundary: midnight itself counts as today, one
    // second earlier as yesterday. After the upload the first stays with dcount 0 and the second
    // is gone.
    NoteCrash(midnight, "A");
    ASSERT_TRUE(handler.saveCrashData());
    NoteCrash(midnight - 1000, "B");
    ASSERT_TRUE(handler.saveCrashData());
    auto sent = store.getCrashesNeedUpload(3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(handler.doUploadPostProcess(sent));
    auto left = store.getAllCrashed(5);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->time, midnight);
    EXPECT_EQ(left[0]->dcount, 0);
    // Uploaded today: neither due nor deleted.
    EXPECT_TRUE(store.getCrashesNeedUpload(3).empty());
    EXPECT_TRUE(store.getCrashesNeedDel().empty());
    // Tomorrow: deleted without a repeat.
    Platform::WallClock::SetTestTime(1425700800.0 + 86400);
    // getCrashesNeedDel() only lists the crash. It is still in the store, and the part with
    // merging off needs it there.
    EXPECT_EQ(store.getCrashesNeedDel().size(), 1u);

    // Merging off: all go, with the log line.
    std::vector<std::string> lines;
    // Both the platform's log level and the reporter's own are set before the call whose line is
    // to be caught.
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    CrashReporter::setLogLevel(4);
    CrashReporter::sharedInstance().setExpMergeUpload(false);
    EXPECT_TRUE(handler.doUploadPostProcess(left));
    EXPECT_FALSE(store.hasCrash());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FYX_INFO: cleaned exps with  count 0"), lines.end());
}

TEST_F(CrashStoreTest, ARepeatOfACrashUploadedTodayIsDueOnlyFromTheNextDay) {
    // 2015-03-07 12:00 local (+0800); today starts at midnight.
    Platform::WallClock::SetTestTime(1425700800.0);
    const int64_t midnight = FyxFilePersistHandler::getTimeOfTodayStart();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    NoteCrash(midnight, "A");
    ASSERT_TRUE(handler.saveCrashData());
    const auto sent = store.getCrashesNeedUpload(3);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(handler.doUploadPostProcess(sent));

    // The same crash again later today: merged into the uploaded record, which is marked new.
    NoteCrash(midnight + 3600 * 1000, "A");
    ASSERT_TRUE(handler.saveCrashData());
    const auto stored = store.getAllCrashed(5);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->dcount, 1);
    EXPECT_EQ(stored[0]->time, midnight) << "the record keeps the day of its first occurrence";
    EXPECT_TRUE(store.getCrashesNeedUpload(3).empty()) << "uploaded today: not due again the same day";
    EXPECT_TRUE(store.getCrashesNeedDel().empty()) << "new occurrences are never removed";

    // The next day it is due, and still not removed.
    Platform::WallClock::SetTestTime(1425700800.0 + 86400);
    // Together with the test before, this fixes the rule for the day after an upload: a record
    // with dcount 0 is listed for deletion, one with new occurrences is listed for upload instead.
    const auto due = store.getCrashesNeedUpload(3);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0]->hash, stored[0]->hash);
    EXPECT_TRUE(store.getCrashesNeedDel().empty());
}

TEST_F(CrashStoreTest, AVersionChangeClearsTheFolderAndTheLastCrashMarks) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    NoteCrash(1000);
    ASSERT_TRUE(FyxCrashHandler::sharedInstance().saveCrashData());
    FyxFilePersistHandler::sharedInstance().saveOneData(std::make_shared<FyxLocalObject>());
    FyxFilePersistHandler::sharedInstance().persistAllUserInfoDatas();
    // Runs under 2.1.0 first, so that the call after the restart has an earlier version to differ
    // from.
    FyxModelBase::getDefualtAnaModel().checkVer();
    Restart();
    // Must come after Restart(), whose Configure() sets the version back to 2.1.0.
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kShortVersionKey, "2.2.0");
    FyxModelBase::getDefualtAnaModel().checkVer();
    EXPECT_FALSE(FyxCrashHandler::sharedInstance().hasLastCrashNeedReport());
    EXPECT_FALSE(FyxFilePersistHandler::sharedInstance().hasCrash());
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/.user_info.data"));
    // The iterator throws if the folder does not exist, so the test also needs the folder itself
    // to be there after the clearing. The prefix covers the crash files and their table alike.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        EXPECT_NE(entry.path().filename().string().rfind(".crash_", 0), 0u) << entry.path();
    }
}

} // namespace
