// The platform store: a notice reply of 300 rows through the message table's insertAll against sqlite3 with
// one open connection, one prepared statement and one transaction; the valid-notice query over 1,000 rows
// against the same SELECT through sqlite3 directly.
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PushHelper.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <string>

namespace PlatformStoreBenches {

// The fixed time for both the rows and the test clock. Rows begin at 1699999900 and end at
// 1700100000, so this moment lies inside their validity whatever the real date is.
constexpr double kStoreBenchNow = 1700000000.0;

// Folders, defaults and clock are set before the two database singletons are reset, so instances
// created afterwards start from the temporary folder. Every bench here calls it before touching
// either helper.
void UseStoreBenchFolder(const TestSupport::TempDir& dir) {
    Platform::AppFolders::GetInstance().SetCachesFolder(dir.Path());
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
    Platform::WallClock::SetTestTime(kStoreBenchNow);
    DBHelper::ResetInstance();
    MessageDBHelper::ResetInstance();
}

// Builds a row that depends only on i: for 7 the id is "m7", the notice type 1 and the update time
// 1007. Ids and update times are distinct across rows, and the values are strings or integers
// only, which the direct insert relies on when it binds them.
nlohmann::json StoreBenchRow(int i) {
    return {{"messageId", "m" + std::to_string(i)},
            {"appid", "100200|mwa1b2"},
            {"messageContent", "notice text number " + std::to_string(i)},
            {"messageUrl", ""},
            {"messageTitle", "title"},
            {"messageType", 0},
            {"showTime", 5},
            {"noticeType", i % 2},
            {"showStyle", 0},
            {"beginTime", static_cast<int64_t>(kStoreBenchNow) - 100},
            {"endTime", static_cast<int64_t>(kStoreBenchNow) + 100000},
            {"updateTime", 1000 + i},
            {"openId", ""},
            {"scene", "1"},
            {"contentType", 0},
            {"contentUrl", ""}};
}

// Drives both the column list of the INSERT and the order of binding, so the two cannot drift
// apart. Each name must also be a key of StoreBenchRow, because the rows are read through a const
// reference, where operator[] must not be given a missing key.
const char* const kStoreBenchColumns[] = {"messageId",    "appid",       "messageContent", "messageUrl",
                                          "messageTitle", "messageType", "showTime",       "noticeType",
                                          "showStyle",    "beginTime",   "endTime",        "updateTime",
                                          "openId",       "scene",       "contentType",    "contentUrl"};

void BM_NoticeReplyThroughMessageTable(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseStoreBenchFolder(dir);
    std::vector<nlohmann::json> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back(StoreBenchRow(i));
    }
    MessageDBHelper* messages = MessageDBHelper::shareInstance();
    for (auto _ : state) {
        // The same 300 rows go in on every pass, so from the second pass on their ids have been
        // through the table before.
        messages->insertAll(rows);
    }
    // Makes the report show rows per second rather than replies per second, as the direct bench
    // does.
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_NoticeReplyThroughMessageTable)->Unit(benchmark::kMillisecond);

void BM_NoticeReplyOneTransaction(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseStoreBenchFolder(dir);
    MessageDBHelper::shareInstance(); // the same table
    sqlite3* db = nullptr;
    // A separate connection to the same database file, kept open for the whole loop.
    sqlite3_open(DBHelper::shareInstance()->GetPath().c_str(), &db);
    // OR REPLACE makes a row that clashes with a unique key take the old one's place instead of
    // failing, which matters when the same ids return in each pass.
    std::string sql = "INSERT OR REPLACE INTO MESSAGEINFO(";
    std::string marks;
    for (const char* column : kStoreBenchColumns) {
        // The comma is decided by whether marks is still empty, so this line must come before the
        // one that extends marks. The result is sixteen names and sixteen question marks, with no
        // leading comma in either.
        sql += std::string(marks.empty() ? "" : ",") + column;
        marks += marks.empty() ? "?" : ",?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::vector<nlohmann::json> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back(StoreBenchRow(i));
    }
    for (auto _ : state) {
        // One transaction around all 300 rows means one commit per pass. Without it SQLite would
        // commit after every insert, and that would dominate the time.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& row : rows) {
            // SQLite numbers bind parameters from 1, not 0.
            int index = 1;
            for (const char* column : kStoreBenchColumns) {
                const nlohmann::json& value = row[column];
                if (value.is_string()) {
                    const std::string& text = value.get_ref<const std::string&>();
                    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding
                    // does not depend on the row staying unchanged.
                    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(stmt, index, value.get<int64_t>());
                }
                ++index;
            }
            sqlite3_step(stmt);
            // A statement must be reset before it can be bound again. Reset keeps the old
            // bindings, which does no harm because all sixteen are bound anew for the next row.
            sqlite3_reset(stmt);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Finalized before the close, since sqlite3_close refuses to close a connection that still has
    // statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_NoticeReplyOneTransaction)->Unit(benchmark::kMillisecond);

// Fills the table for the two query benches; UseStoreBenchFolder must have run first. The message
// helper is touched before the inserts because they need MESSAGEINFO to exist and nothing here
// creates it.
void FillThousandNotices() {
    sqlite3* db = nullptr;
    MessageDBHelper::shareInstance();
    sqlite3_open(DBHelper::shareInstance()->GetPath().c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 1000; ++i) {
        const nlohmann::json row = StoreBenchRow(i);
        // Row 7 becomes ('m7','100200|mwa1b2','text',1,1699999900,1700100000,1007,'','1',0).
        // Values are pasted in without quoting, which works because the generated ids contain no
        // apostrophe. Ten columns are named; the others take their defaults.
        const std::string sql =
            "INSERT INTO MESSAGEINFO(messageId,appid,messageContent,noticeType,beginTime,endTime,updateTime,"
            "openId,scene,contentType) VALUES ('" +
            row["messageId"].get<std::string>() + "','100200|mwa1b2','text'," + std::to_string(i % 2) + "," +
            std::to_string(row["beginTime"].get<int64_t>()) + "," +
            std::to_string(row["endTime"].get<int64_t>()) + "," + std::to_string(1000 + i) + ",'','1',0)";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_ValidNoticesThroughPushHelper(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseStoreBenchFolder(dir);
    FillThousandNotices();
    size_t found = 0;
    for (auto _ : state) {
        // An empty open id, all notice types and scene "1" correspond to what the rows hold. Only
        // the size of the result is kept, but building the models is part of the measured time.
        found =
            PushHelper::sharedInstance().getMSGDataModelArrayWithOpenId("", eMSG_NOTICETYPE_ALL, "1").size();
        benchmark::DoNotOptimize(found);
    }
    // Shows how many notices the last pass found, so the result can be checked against the direct
    // SELECT.
    state.counters["notices"] = static_cast<double>(found);
}
BENCHMARK(BM_ValidNoticesThroughPushHelper)->Unit(benchmark::kMillisecond);

void BM_ValidNoticesSelectDirect(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseStoreBenchFolder(dir);
    FillThousandNotices();
    sqlite3* db = nullptr;
    sqlite3_open(DBHelper::shareInstance()->GetPath().c_str(), &db);
    // The pattern "%%" accepts any appid that is not NULL, while an empty pattern or "1" matches
    // just that text. With notice types 0 and 1 both allowed, all 1000 rows qualify and come back
    // from update time 1999 down to 1000. The doubled backslash is C++ escaping; SQL sees a single
    // one.
    const char* sql =
        "SELECT * FROM MESSAGEINFO WHERE (openId LIKE ? ESCAPE '\\') AND (noticeType LIKE ? OR "
        "noticeType LIKE ?) AND (appid LIKE ? ESCAPE '\\') AND (scene LIKE ? ESCAPE '\\') ORDER BY "
        "updateTime desc";
    size_t found = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Prepared inside the loop, so parsing and planning the SQL count towards each query,
        // unlike in the insert bench.
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        // A non-null pointer with length 0 binds an empty string. A null pointer would bind NULL,
        // and LIKE NULL matches nothing. SQLITE_STATIC avoids a copy, as the literal outlives the
        // statement.
        sqlite3_bind_text(stmt, 1, "", 0, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, 0);
        sqlite3_bind_int(stmt, 3, 1);
        sqlite3_bind_text(stmt, 4, "%%", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, "1", -1, SQLITE_STATIC);
        // Cleared in every pass, so the counter shows the rows of one query and not a running sum.
        found = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                // Every column is fetched as text, integers included, so the bench pays for
                // reading the values and not just for stepping over rows.
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            }
            ++found;
        }
        // Pairs with the prepare in the same pass, and leaves no statement open when the
        // connection is closed below.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    state.counters["notices"] = static_cast<double>(found);
}
BENCHMARK(BM_ValidNoticesSelectDirect)->Unit(benchmark::kMillisecond);

} // namespace PlatformStoreBenches
