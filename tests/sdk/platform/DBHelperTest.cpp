#include "sdk/platform/DBHelper.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/PeltaDBHelper.h"
#include "sdk/platform/MWDBHelper.h"
#include "sdk/platform/AdvertisementPicDBHelper.h"
#include "sdk/platform/ZKUserDefaults.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

class DBHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        DBHelper::shareInstance()->SetStatementSink(
            [this](const std::string& sql) { statements.push_back(sql); });
    }

    // The SDK's log file since the last `ClearLog`.
    bool Logged(const std::string& part) const {
        return TestSupport::TempDir::Read(m_dir.File("zelkit.log")).find(part) != std::string::npos;
    }
    void ClearLog() { std::remove(m_dir.File("zelkit.log").c_str()); }

    bool Ran(const std::string& sql) const {
        for (const auto& s : statements) {
            if (s == sql) {
                return true;
            }
        }
        return false;
    }

    TestSupport::TempDir m_dir;
    std::vector<std::string> statements;
};

nlohmann::json DBTestSchema() {
    return {
        {"tableName", "T"},
        {"structure", nlohmann::json::array({{"a", "text"}, {"b", "integer"}, {"updateTime", "integer"}})}};
}

} // namespace

TEST_F(DBHelperTest, FileLiesInDocumentsOwnerOnly) {
    DBHelper* db = DBHelper::shareInstance();
    ASSERT_TRUE(db->createTable(DBTestSchema()));
    struct stat info;
    ASSERT_EQ(stat(m_dir.File("ZELKITINFO.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DBHelperTest, PictureTableStatementsReadExactly) {
    PicDBHelper* pics = PicDBHelper::shareInstance();
    EXPECT_TRUE(
        Ran("CREATE TABLE IF NOT EXISTS PICINFO(picUrl text, screenDir integer, hashValue text, messageId "
            "text, picName text, localHashValue text, picStatus text, PRIMARY KEY(hashValue,messageId))"));
    EXPECT_TRUE(pics->insert({{"picUrl", "http://x/a.png"}, {"picStatus", "success"}, {"other", 1}}));
    EXPECT_TRUE(Ran("INSERT OR REPLACE INTO PICINFO(picUrl,picStatus) VALUES (?,?)"));
    // A record without any schema column is refused by the database and logged.
    EXPECT_FALSE(pics->insert({{"other", 1}}));
    EXPECT_TRUE(Logged("# sql is INSERT OR REPLACE INTO PICINFO() VALUES () and database errorMessage = "));
}

TEST_F(DBHelperTest, QueryBuilderGivesTheNoticeStatementAndItsEdges) {
    MessageDBHelper* messages = MessageDBHelper::shareInstance();
    ASSERT_TRUE(messages->insert({{"messageId", "1"},
                                  {"openId", ""},
                                  {"noticeType", 0},
                                  {"appid", "xAPPy"},
                                  {"scene", "s"},
                                  {"updateTime", 5}}));
    ASSERT_TRUE(messages->insert({{"messageId", "2"},
                                  {"openId", "me"},
                                  {"noticeType", 1},
                                  {"appid", "APP"},
                                  {"scene", "s"},
                                  {"updateTime", 9}}));
    const nlohmann::json condition = nlohmann::json::array(
        {{"openId", {"", "me"}}, {"noticeType", {0, 1}}, {"appid", {"%app%"}}, {"scene", {"s"}}});
    statements.clear();
    nlohmann::json rows = messages->query("", condition, {{"by", "updateTime"}, {"type", "desc"}});
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0],
              "SELECT * FROM MESSAGEINFO WHERE (openId like ? OR openId like ?) AND (noticeType like ? "
              "OR noticeType like ?) AND (appid like ?) AND (scene like ?) ORDER BY updateTime desc");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["messageId"], "2"); // newest first; LIKE is case-blind and "%" a wildcard

    const struct {
        nlohmann::json condition;
        nlohmann::json order;
        const char* sql;
        size_t rows;
    } cases[] = {
        // A key holding "%" compares with "=".
        {nlohmann::json::array({{"open%Id", {"me"}}}), nullptr,
         "SELECT * FROM MESSAGEINFO WHERE (open%Id = ?)", 0},
        // No "by": no ORDER BY.
        {nlohmann::json::array({{"messageId", "1"}}),
         {{"type", "desc"}},
         "SELECT * FROM MESSAGEINFO WHERE messageId = ?",
         1},
        // An empty list gives "()" and no rows.
        {nlohmann::json::array({{"openId", nlohmann::json::array()}}), nullptr,
         "SELECT * FROM MESSAGEINFO WHERE ()", 0},
        {nullptr, nullptr, "SELECT * FROM MESSAGEINFO ", 2},
    };
    for (const auto& c : cases) {
        statements.clear();
        EXPECT_EQ(messages->query("", c.condition, c.order).size(), c.rows) << c.sql;
        ASSERT_EQ(statements.size(), 1u);
        EXPECT_EQ(statements[0], c.sql);
    }
}

TEST_F(DBHelperTest, UpdatesAndDeletes) {
    PermissionDBHeper* permissions = PermissionDBHeper::shareInstance();
    ASSERT_EQ(permissions->query("", nullptr, nullptr).size(), 1u);
    statements.clear();
    EXPECT_TRUE(permissions->updateWith({{"ZKLoginMW", 1}, {"ZKLoginPelta", 1}, {"junk", 3}}));
    EXPECT_TRUE(Ran("UPDATE ZELKITPERMISSIONINFO SET ZKLoginPelta = ?,ZKLoginMW = ? WHERE updateTime = ?"));
    nlohmann::json row = permissions->query("", nullptr, nullptr)[0];
    EXPECT_EQ(row["ZKLoginPelta"], 1);
    EXPECT_EQ(row["ZKSendToPelta"], 0);
    // A number past the signed 64-bit range is stored at its end, not wrapped to -1.
    EXPECT_TRUE(permissions->updateWith({{"ZKSendToPelta", std::numeric_limits<uint64_t>::max()}}));
    nlohmann::json wide = permissions->query("", nullptr, nullptr);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0]["ZKSendToPelta"], std::numeric_limits<int64_t>::max());

    // An empty condition map changes nothing; a delete without one empties the table.
    EXPECT_FALSE(permissions->update({{"ZKLoginMW", 0}}, nlohmann::json::object()));
    EXPECT_EQ(permissions->query("", nullptr, nullptr)[0]["ZKLoginMW"], 1);
    EXPECT_FALSE(permissions->deleteWith(nlohmann::json::object()));
    EXPECT_EQ(permissions->query("", nullptr, nullptr).size(), 1u);
    EXPECT_TRUE(permissions->deleteWith(nullptr));
    EXPECT_TRUE(permissions->query("", nullptr, nullptr).empty());
    EXPECT_FALSE(permissions->updateWith({{"ZKLoginMW", 1}}));
}

TEST_F(DBHelperTest, HelpersCreateTheirTablesWithColumnsAndKeys) {
    const struct {
        std::string table;
        std::string fragment;
    } cases[] = {
        {"MESSAGEINFO", "contentUrl text, PRIMARY KEY(messageId,openId))"},
        {"PICINFO", "PRIMARY KEY(hashValue,messageId))"},
        {"ADPICINFO", "picStatus text, PRIMARY KEY(hashValue,messageId))"},
        {"GUESTLOGININFO", "user_id text,"},
        {"PELTALOGININFO", "payTokenExpiration integer, updateTime integer, PRIMARY KEY(openId))"},
        {"MWLOGININFO", "refreshTokenExpiration integer, updateTime integer, PRIMARY KEY(openId))"},
        {"ZELKITPERMISSIONINFO", "ZKPushZELKIT integer, updateTime integer)"},
    };
    MessageDBHelper::shareInstance();
    PicDBHelper::shareInstance();
    AdvertisementPicDBHelper::shareInstance();
    GuestDBHelper::shareInstance();
    PeltaDBHelper::shareInstance();
    MWDBHelper::shareInstance();
    PermissionDBHeper::shareInstance();
    for (const auto& c : cases) {
        const auto sql = DBHelper::shareInstance()->tableSql(c.table);
        ASSERT_TRUE(sql.has_value()) << c.table;
        EXPECT_NE(sql->find(c.fragment), std::string::npos) << *sql;
    }
    EXPECT_FALSE(DBHelper::shareInstance()->tableSql("").has_value());
    EXPECT_FALSE(DBHelper::shareInstance()->tableSql("x' or '1'='1").has_value());
}

TEST_F(DBHelperTest, NewColumnsAreAddedByExactName) {
    DBHelper* db = DBHelper::shareInstance();
    // "b" occurs inside "table_b" and "abc": a substring test would skip it.
    ASSERT_TRUE(db->sqlUpdateOperation("CREATE TABLE table_b(abc text)", nullptr));
    const nlohmann::json schema = {{"tableName", "table_b"},
                                   {"structure", nlohmann::json::array({{"abc", "text"}, {"b", "integer"}})}};
    EXPECT_TRUE(db->createTable(schema));
    EXPECT_TRUE(Ran("ALTER TABLE table_b ADD b integer"));
    EXPECT_TRUE(db->hasColumn("table_b", "b"));
    // A failing ALTER TABLE is logged and the creation still answers YES.
    const nlohmann::json bad = {{"tableName", "table_b"},
                                {"structure", nlohmann::json::array({{"pk", "integer PRIMARY KEY"}})}};
    ClearLog();
    EXPECT_TRUE(db->createTable(bad));
    EXPECT_TRUE(Logged("ALTER TABLE table_b ADD pk integer PRIMARY KEY"));
}

TEST_F(DBHelperTest, LegacyTablesAreRebuiltOnceWithTheirRows) {
    DBHelper* db = DBHelper::shareInstance();
    ASSERT_TRUE(db->sqlUpdateOperation("CREATE TABLE MESSAGEINFO(messageId text, openId text, appid text, "
                                       "PRIMARY KEY(messageId))",
                                       nullptr));
    ASSERT_TRUE(db->sqlUpdateOperation("INSERT INTO MESSAGEINFO VALUES ('m1', 'o1', 'A')", nullptr));
    ASSERT_TRUE(db->sqlUpdateOperation("CREATE TABLE PICINFO(picStatus text, picUrl text, hashValue text, "
                                       "messageId text, test text)",
                                       nullptr));
    ASSERT_TRUE(
        db->sqlUpdateOperation("INSERT INTO PICINFO VALUES ('success', 'u', 'h', 'm1', 'x')", nullptr));

    MessageDBHelper* messages = MessageDBHelper::shareInstance();
    PicDBHelper* pics = PicDBHelper::shareInstance();
    nlohmann::json messageRows = messages->query("", nullptr, nullptr);
    ASSERT_EQ(messageRows.size(), 1u);
    EXPECT_EQ(messageRows[0]["appid"], "A");
    EXPECT_NE(db->tableSql("MESSAGEINFO")->find("PRIMARY KEY(messageId,openId)"), std::string::npos);
    // Copied by name although the column order differs.
    nlohmann::json picRows = pics->query("", nullptr, nullptr);
    ASSERT_EQ(picRows.size(), 1u);
    EXPECT_EQ(picRows[0]["picStatus"], "success");
    EXPECT_EQ(picRows[0]["picUrl"], "u");
    EXPECT_EQ(db->tableSql("PICINFO")->find("test"), std::string::npos);
    EXPECT_FALSE(db->tableSql("PICINFO_old").has_value());

    // The next use in a later run prepares again without a rebuild.
    MessageDBHelper::ResetInstance();
    PicDBHelper::ResetInstance();
    statements.clear();
    MessageDBHelper::shareInstance();
    PicDBHelper::shareInstance();
    for (const auto& s : statements) {
        EXPECT_EQ(s.find("RENAME"), std::string::npos) << s;
    }
}

TEST_F(DBHelperTest, PermissionRowIsWrittenOnceAndAgainAfterAFailedInsert) {
    // The Documents folder under a regular file: nothing can be created there.
    const std::string blocked = m_dir.Write("file", "x");
    Platform::AppFolders::GetInstance().SetDocumentsFolder(blocked + "/docs");
    DBHelper::ResetInstance();
    PermissionDBHeper::shareInstance();
    EXPECT_FALSE(ZKUserDefaults::GetBool("ZELKITPermissionInited"));

    Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
    DBHelper::ResetInstance();
    PermissionDBHeper::ResetInstance();
    PermissionDBHeper* permissions = PermissionDBHeper::shareInstance();
    EXPECT_TRUE(ZKUserDefaults::GetBool("ZELKITPermissionInited"));
    nlohmann::json rows = permissions->query("", nullptr, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    for (const char* column : {"ZKLoginPelta", "ZKLoginMW", "ZKSendToPelta", "ZKSendToMoorvin",
                               "ZKSendToMoorvinWithPhoto", "ZKRefreshMWToken", "ZKPushZELKIT"}) {
        EXPECT_EQ(rows[0][column], 0) << column;
    }
    PermissionDBHeper::ResetInstance();
    PermissionDBHeper::shareInstance();
    EXPECT_EQ(permissions->query("", nullptr, nullptr).size(), 1u);
}

TEST_F(DBHelperTest, StatementsFromManyThreadsNeverOverlap) {
    DBHelper* db = DBHelper::shareInstance();
    ASSERT_TRUE(db->createTable(DBTestSchema()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([db, t] {
            for (int i = 0; i < 10; ++i) {
                db->insert(DBTestSchema(), {{"a", std::to_string(t)}, {"b", i}});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(db->query("SELECT * FROM T").size(), 40u);
}

TEST_F(DBHelperTest, AFileRemovedOrReplacedBetweenStatementsIsOpenedAnew) {
    DBHelper* db = DBHelper::shareInstance();
    const std::string path = m_dir.File("ZELKITINFO.sqlite");
    ASSERT_TRUE(db->createTable(DBTestSchema()));
    ASSERT_TRUE(db->insert(DBTestSchema(), {{"a", "first"}, {"b", 1}}));
    // Removed: the next statement makes a new file, owner-only, rather than writing into the removed one.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_TRUE(db->createTable(DBTestSchema()));
    ASSERT_TRUE(db->insert(DBTestSchema(), {{"a", "second"}, {"b", 2}}));
    nlohmann::json rows = db->query("SELECT a FROM T");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["a"], "second");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Replaced by another file (as a restore would): its rows are the ones read.
    const std::string copy = m_dir.File("copy.sqlite");
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_TRUE(db->insert(DBTestSchema(), {{"a", "third"}, {"b", 3}}));
    ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
    rows = db->query("SELECT a FROM T");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["a"], "second");
}
