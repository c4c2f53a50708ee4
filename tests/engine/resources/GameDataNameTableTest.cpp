/*
 * Writes name table files of known content and checks what GameDataNameTable returns for them. The
 * fixture points the process-wide data directory at a temporary folder, NameTableWriter builds the
 * files there, and Load or LoadFile reads them into a table. Lookups then go by type and id, or
 * from a name back to its id. The tests also fix the placeholder texts for missing entries and the
 * point at which a damaged file stops being read.
 */
#include "engine/resources/GameDataNameTable.h"

#include "engine/core/DataPath.h"
#include "devworld/NameTableWriter.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

using Game::GameDataNameTable;
using TestSupport::NameTableWriter;

namespace {

class GameDataNameTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", m_dir.Path().c_str());
    }
    // The buffer outlives the test and would otherwise keep naming a directory that is about to be
    // deleted.
    void TearDown() override { Engine::GetDataDirectoryBuffer()[0] = '\0'; }

    void WriteFile(const char* name, const NameTableWriter& writer) {
        // Inside a helper a failed ASSERT returns only from the helper, so the test itself carries
        // on, already marked as failed.
        ASSERT_TRUE(writer.Write(m_dir.File(name)));
    }

    TestSupport::TempDir m_dir;
    GameDataNameTable m_table;
};

TEST_F(GameDataNameTableTest, ReadsRecordsOfEveryLength) {
    // The names include an empty one, one of exactly 8 characters, and others of 11 and 39 that do
    // not fill whole groups of eight. Record 14 declares 24 bytes but its name ends at the first
    // zero, giving "short"; the explicit string length is what keeps those zeros in the data. Id
    // 10016 appears twice, and the later record wins.
    WriteFile("gamedata.dat", NameTableWriter()
                                  .Add(10, "")
                                  .Add(11, "abcdefgh")
                                  .Add(12, "abcdefghijk")
                                  .Add(13, "a name of more than two groups of eight")
                                  .AddRecord(24, 14, std::string("short\0\0\0padding-after-zero", 24))
                                  .Add(10016, "first")
                                  .Add(10016, "second"));
    m_table.Load();
    ASSERT_TRUE(m_table.IsLoaded());
    const struct {
        uint32_t id;
        const char* name;
    } cases[] = {
        {10, ""},
        {11, "abcdefgh"},
        {12, "abcdefghijk"},
        {13, "a name of more than two groups of eight"},
        {14, "short"},
        {10016, "second"},
        {99, "UI  - Data not Found - 99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_table.GetName(GameDataNameTable::UI, c.id), c.name) << c.id;
    }
}

// Ids 1001 and 2999, and 1500 between them, can be found by name but not by id: GetName(1500)
// gives the not-found text. Id 3000 behaves the other way round, and GetId returns 0 for it just
// as for an unknown name.
TEST_F(GameDataNameTableTest, CommandIdsOnlyMapNamesBack) {
    WriteFile("gamedata.dat",
              NameTableWriter().Add(1500, "Go.").Add(1001, "First").Add(2999, "Last").Add(3000, "Plain"));
    m_table.Load();
    EXPECT_EQ(m_table.GetId("Go."), 1500u);
    EXPECT_EQ(m_table.GetId("First"), 1001u);
    EXPECT_EQ(m_table.GetId("Last"), 2999u);
    EXPECT_EQ(m_table.GetId("Plain"), 0u);
    EXPECT_EQ(m_table.GetId("absent"), 0u);
    EXPECT_EQ(m_table.GetName(GameDataNameTable::UI, 1500), "UI  - Data not Found - 1500");
    EXPECT_EQ(m_table.GetName(GameDataNameTable::UI, 3000), "Plain");
}

TEST_F(GameDataNameTableTest, MessageTextsByTypeAndState) {
    // Before anything is loaded, every lookup gives this text with the type and id in brackets,
    // even for a type such as 7 that has no file.
    EXPECT_EQ(m_table.GetName(0, 10016), "manager not initialized.(0_10016)");
    EXPECT_EQ(m_table.GetName(7, 3), "manager not initialized.(7_3)");
    m_table.Load(); // no file: nothing changes
    EXPECT_FALSE(m_table.IsLoaded());
    EXPECT_EQ(m_table.GetName(0, 10016), "manager not initialized.(0_10016)");

    // The three files belong to types 0, 1 and 2. They use the same id 1 with different names, so
    // a lookup in the wrong type would show.
    WriteFile("gamedata.dat", NameTableWriter().Add(1, "ui"));
    WriteFile("gamedata.d01", NameTableWriter().Add(1, "obj"));
    WriteFile("gamedata.d02", NameTableWriter().Add(1, "spr"));
    m_table.LoadFile(GameDataNameTable::UI);
    m_table.LoadFile(GameDataNameTable::Obj);
    m_table.LoadFile(GameDataNameTable::Spr);
    // A type without a file is ignored, and the three loaded types keep their entries.
    m_table.LoadFile(9);
    EXPECT_EQ(m_table.GetName(0, 1), "ui");
    EXPECT_EQ(m_table.GetName(1, 1), "obj");
    EXPECT_EQ(m_table.GetName(2, 1), "spr");
    EXPECT_EQ(m_table.GetName(1, 7), "Obj - Data not Found - 7");
    EXPECT_EQ(m_table.GetName(2, 7), "Spr - Data not Found - 7");
    // Once names are loaded, an unknown type gets a text of its own in place of the
    // not-initialized one.
    EXPECT_EQ(m_table.GetName(5, 7), "??? - Data not Found - 7 ... Type Error");
}

TEST_F(GameDataNameTableTest, GetNameIntoCutsToItsBuffer) {
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    // The full text has 33 characters, so a size of 32 keeps 31 and the closing zero. The buffer
    // is 8 bytes longer than the size passed, and those bytes must still hold their fill
    // character.
    m_table.GetNameInto(GameDataNameTable::UI, 10033, buffer, 32);
    EXPECT_STREQ(buffer, std::string("manager not initialized.(0_10033)").substr(0, 31).c_str());
    for (std::size_t i = 32; i < sizeof buffer; ++i) {
        EXPECT_EQ(buffer[i], '#') << i;
    }
    // The text needs 34 bytes with its closing zero, so nothing is cut here.
    char exact[36];
    m_table.GetNameInto(GameDataNameTable::UI, 10034, exact);
    EXPECT_STREQ(exact, "manager not initialized.(0_10034)");
}

TEST_F(GameDataNameTableTest, CutFilesKeepCompleteRecords) {
    // A name cut short keeps what arrived; the file then ends.
    WriteFile("gamedata.dat", NameTableWriter().Add(1, "whole").AddRecord(20, 2, "abcdefghijkl"));
    m_table.Load();
    EXPECT_EQ(m_table.GetName(0, 1), "whole");
    EXPECT_EQ(m_table.GetName(0, 2), "abcdefghijkl");

    // A new table for each file, so that names left from the previous load cannot satisfy the
    // checks.
    GameDataNameTable cutHeader;
    WriteFile("gamedata.dat", NameTableWriter().Add(1, "whole").AddRaw("12345"));
    cutHeader.Load();
    EXPECT_EQ(cutHeader.GetName(0, 1), "whole");

    GameDataNameTable headerOnly;
    WriteFile("gamedata.dat", NameTableWriter());
    headerOnly.Load();
    // A file without records still counts as loaded, so lookups give the not-found text and not
    // the not-initialized one.
    EXPECT_TRUE(headerOnly.IsLoaded());
    EXPECT_EQ(headerOnly.GetName(0, 1), "UI  - Data not Found - 1");
}

// The longest accepted name is 135 bytes, which with a closing zero makes 136. A length of 136 or
// more, or a negative one, ends the read: record 1 stays, while record 3 is lost along with record
// 2, although it is well formed.
TEST_F(GameDataNameTableTest, LengthOutsideTheNameBufferEndsTheRead) {
    for (int32_t length : {136, 100000, -1, -200}) {
        WriteFile(
            "gamedata.dat",
            NameTableWriter().Add(1, "before").AddRecord(length, 2, std::string(200, 'x')).Add(3, "after"));
        GameDataNameTable table;
        table.Load();
        EXPECT_EQ(table.GetName(0, 1), "before") << length;
        EXPECT_EQ(table.GetName(0, 2), "UI  - Data not Found - 2") << length;
        EXPECT_EQ(table.GetName(0, 3), "UI  - Data not Found - 3") << length;
    }
    WriteFile("gamedata.dat", NameTableWriter().Add(1, std::string(135, 'n')));
    GameDataNameTable longest;
    longest.Load();
    EXPECT_EQ(longest.GetName(0, 1), std::string(135, 'n'));
}

} // namespace
