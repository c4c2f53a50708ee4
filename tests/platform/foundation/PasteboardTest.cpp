/*
 * Exercises a pasteboard kept as files, with a folder per named board and bytes stored per type.
 * The fixture points the shared root at a temporary folder, and the tests then open boards by
 * name, write through one handle and read through another. They also look at the disk itself, for
 * file modes, names that try to climb out of the root, and entries that are not plain files.
 */
#include "platform/foundation/Pasteboard.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using Platform::Pasteboard;
using Bytes = std::vector<std::uint8_t>;

class PasteboardTest : public ::testing::Test {
protected:
    // The root is shared by the whole class, so it is set before each test body opens a board.
    void SetUp() override { Pasteboard::SetRootFolder(m_dir.File("runtime/boards")); }

    // Uses lstat so that a link reports its own mode and not its target's. A path that cannot be
    // read gives 0, which matches neither 0700 nor 0600 and so fails the checks below.
    static unsigned ModeOf(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    TestSupport::TempDir m_dir;
};

TEST_F(PasteboardTest, NamedBoardsAreMadeOnlyWhenAskedAndHoldBytesPerType) {
    EXPECT_FALSE(Pasteboard::WithName("moorlo_data", false).has_value());
    auto board = Pasteboard::WithName("moorlo_data", true);
    ASSERT_TRUE(board.has_value());
    EXPECT_FALSE(board->GetData("content").has_value());
    ASSERT_TRUE(board->SetData(Bytes{1, 2, 3}, "content"));
    ASSERT_TRUE(board->SetData(Bytes{}, "other.type"));
    // A second handle sees the same files.
    auto again = Pasteboard::WithName("moorlo_data", false);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->GetData("content"), (Bytes{1, 2, 3}));
    // Empty data is a stored value, distinct from a type that was not set, which gives no value at
    // all.
    EXPECT_EQ(again->GetData("other.type"), Bytes{});
    EXPECT_EQ(again->GetTypes(), (std::vector<std::string>{"content", "other.type"}));
    ASSERT_TRUE(again->SetData(Bytes{9}, "content"));
    EXPECT_EQ(board->GetData("content"), Bytes{9});
    EXPECT_TRUE(board->RemoveType("other.type"));
    EXPECT_EQ(board->GetTypes(), std::vector<std::string>{"content"});
}

TEST_F(PasteboardTest, FilesAreOwnerOnlyAndNamesCannotLeaveTheFolder) {
    // Taken literally from runtime/boards, this name would land on "escape" in the temporary
    // folder, the path checked below. The name is accepted, not refused, and the data still reads
    // back under the same type name.
    auto board = Pasteboard::WithName("../../escape", true);
    ASSERT_TRUE(board.has_value());
    ASSERT_TRUE(board->SetData(Bytes{7}, "../content"));
    EXPECT_EQ(ModeOf(Pasteboard::GetRootFolder()), 0700u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Pasteboard::GetRootFolder())) {
        EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
        files += entry.is_regular_file() ? 1 : 0;
    }
    // One SetData leaves one file, so a leftover temporary would show up here.
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("escape")));
    EXPECT_EQ(board->GetData("../content"), Bytes{7});
    // A folder that was left open to others is narrowed again.
    chmod(Pasteboard::GetRootFolder().c_str(), 0755);
    // This write, to a different board, is what must bring the root back from 0755 to 0700.
    ASSERT_TRUE(Pasteboard::General().SetData(Bytes{1}, "content"));
    EXPECT_EQ(ModeOf(Pasteboard::GetRootFolder()), 0700u);
}

TEST_F(PasteboardTest, GeneralBoardPersistenceAndRemoval) {
    Pasteboard general = Pasteboard::General();
    EXPECT_EQ(general.GetName(), Pasteboard::kGeneralName);
    EXPECT_FALSE(general.GetData("content").has_value());
    ASSERT_TRUE(general.SetData(Bytes{4, 5}, "content"));
    EXPECT_EQ(Pasteboard::General().GetData("content"), (Bytes{4, 5}));
    // A board that is only named like it is another one.
    auto named = Pasteboard::WithName(Pasteboard::kGeneralName, true);
    ASSERT_TRUE(named.has_value());
    EXPECT_FALSE(named->GetData("content").has_value());

    auto board = Pasteboard::WithName("moorlo_file", true);
    ASSERT_TRUE(board.has_value());
    EXPECT_FALSE(board->IsPersistent());
    EXPECT_TRUE(board->SetPersistent(true));
    EXPECT_TRUE(board->IsPersistent());
    // The persistent mark must not show up as a type of the board.
    EXPECT_EQ(board->GetTypes(), std::vector<std::string>{});
    EXPECT_TRUE(Pasteboard::Remove("moorlo_file"));
    EXPECT_FALSE(Pasteboard::WithName("moorlo_file", false).has_value());
    // Nothing is left to remove the second time, so the answer is false.
    EXPECT_FALSE(Pasteboard::Remove("moorlo_file"));
}

TEST_F(PasteboardTest, ContentThatIsNoPlainFileOfOursIsNotRead) {
    auto board = Pasteboard::WithName("links", true);
    ASSERT_TRUE(board.has_value());
    ASSERT_TRUE(board->SetData(Bytes{1}, "content"));
    const std::string folder = Pasteboard::GetRootFolder() + "/links";
    // The target exists and holds text, so an empty answer comes from refusing the link, not from
    // a missing file.
    const std::string secret = m_dir.Write("secret", "do not read");
    ASSERT_EQ(symlink(secret.c_str(), (folder + "/linked").c_str()), 0);
    EXPECT_FALSE(board->GetData("linked").has_value());
    ASSERT_EQ(mkdir((folder + "/folder").c_str(), 0700), 0);
    EXPECT_FALSE(board->GetData("folder").has_value());
    EXPECT_FALSE(Pasteboard::WithName("", true).has_value());
    // An overlong name is refused, not cut short, since two long names could otherwise end up as
    // the same board.
    EXPECT_FALSE(Pasteboard::WithName(std::string(500, 'n'), true).has_value());
    EXPECT_FALSE(board->SetData(Bytes{1}, ""));
}

} // namespace
