/*
 * Checks the log writer from its two ends: the console lines collected in m_log and the text of
 * PeltaApi.log in the test's temporary directory. Each test writes through PeltaApiLog or the
 * PELTA_API_LOG macro and then reads the whole file back. Tests that prepare a file first reset
 * the writer's instance, so that the next line meets that file through a fresh instance.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"
#include "tests/sdk/messenger_a/PeltaApiTestSupport.h"

#include <filesystem>
#include <regex>

namespace {

using PeltaApiTesting::PeltaApiTest;

class PeltaApiLogTest : public PeltaApiTest {
protected:
    std::string LogFile() const { return m_dir.File("PeltaApi.log"); }
};

TEST_F(PeltaApiLogTest, ConsoleAndFileLines) {
    // The + 1 makes this the number of the line that logs, so the call must stay directly below.
    const int line = __LINE__ + 1;
    PeltaApiLog(__FILE__, line, "hello %d", 7);
    PeltaApiLog(nullptr, 3, "no unit");
    ASSERT_EQ(m_log.size(), 2u);
    const std::string where = "PeltaApiLogTest.cpp:" + std::to_string(line);
    EXPECT_TRUE(std::regex_match(
        m_log[0],
        std::regex(R"(\d{4}-\d{2}-\d{2}:\d{2}:\d{2}:\d{2}:\d{3} -PELTAAPI- )" + where + " hello 7")))
        << m_log[0];
    // A null file name drops the whole "unit:line" part, so the 3 passed with it must not appear
    // either.
    EXPECT_TRUE(std::regex_match(m_log[1], std::regex(R"(\S+ -PELTAAPI- no unit)"))) << m_log[1];
    const std::string file = TestSupport::TempDir::Read(LogFile());
    EXPECT_EQ(file.rfind("\n\n\n\n\n********** BEGIN LOG ON ", 0), 0u) << file.substr(0, 40);
    EXPECT_TRUE(std::regex_search(file, std::regex(R"(:\d{3}-PELTAAPI- )" + where + " hello 7\n")));
    EXPECT_NE(file.find("-PELTAAPI- no unit\n"), std::string::npos);
    EXPECT_EQ(PeltaApiLogFile::UnitName("a/b/"), "");
    // Unit names stop at 63 characters: 70 letters in, 63 out.
    EXPECT_EQ(PeltaApiLogFile::UnitName(std::string(70, 'u').c_str()), std::string(63, 'u'));
}

TEST_F(PeltaApiLogTest, AnOversizedFileKeepsItsLastHalfMegabyte) {
    const struct {
        std::size_t size;
        // Bytes of the old file that must survive: 1048576 is still kept whole, while one byte
        // more leaves just the last 524288.
        std::size_t kept;
    } cases[] = {{1048576, 1048576}, {1048577, 524288}};
    for (const auto& c : cases) {
        PeltaApiLogFile::ResetInstance();
        std::string old(c.size, 'a');
        // A changing digit every 1000 bytes keeps the text from being uniform, so a kept part cut
        // at the wrong offset fails to match.
        for (std::size_t i = 0; i < old.size(); i += 1000) {
            old[i] = static_cast<char>('0' + (i / 1000) % 10);
        }
        m_dir.Write("PeltaApi.log", old);
        PELTA_API_LOG("after");
        const std::string file = TestSupport::TempDir::Read(LogFile());
        EXPECT_EQ(file.substr(0, c.kept), old.substr(old.size() - c.kept)) << c.size;
        // The new header has to start right at the end of the kept bytes, with nothing between.
        EXPECT_EQ(file.compare(c.kept, 5, "\n\n\n\n\n"), 0) << c.size;
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("PeltaApiTemp.log")));
    }
}

TEST_F(PeltaApiLogTest, TheFileIsOwnerOnlyNewTrimmedOrLeftReadableBefore) {
    const auto mode = [this] {
        return std::filesystem::status(LogFile()).permissions() & std::filesystem::perms::all;
    };
    PELTA_API_LOG("new");
    EXPECT_EQ(mode(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const struct { std::size_t size; } cases[] = {{10}, {1048577}};
    for (const auto& c : cases) {
        PeltaApiLogFile::ResetInstance();
        m_dir.Write("PeltaApi.log", std::string(c.size, 'a'));
        // Set by hand so that the starting mode is readable by others whatever the umask is.
        std::filesystem::permissions(LogFile(), std::filesystem::perms(0644));
        PELTA_API_LOG("again");
        EXPECT_EQ(mode(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << c.size;
    }
}

TEST_F(PeltaApiLogTest, AFileThatCannotBeOpenedLeavesTheConsoleLine) {
    // A directory in the log's place makes opening the file fail.
    std::filesystem::create_directories(LogFile());
    PELTA_API_LOG("console only");
    ASSERT_EQ(m_log.size(), 1u);
    // There is no reset here: the same instance has to try the file again on its next line.
    std::filesystem::remove(LogFile());
    PELTA_API_LOG("now in the file");
    EXPECT_NE(TestSupport::TempDir::Read(LogFile()).find("now in the file"), std::string::npos);
    EXPECT_EQ(TestSupport::TempDir::Read(LogFile()).find("console only"), std::string::npos);
}

} // namespace
