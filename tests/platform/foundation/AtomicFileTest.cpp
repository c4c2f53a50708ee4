/*
 * Checks that an atomic write either replaces a file whole or leaves the old one untouched, first
 * with writes that may finish and then with a writer cut off by a size limit. Both tests count the
 * entries of their folder at the end, where a forgotten temporary would show as a second one.
 */
#include "platform/foundation/AtomicFile.h"

#include "devworld/TempDir.h"
#include "tests/support/InterruptedWrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

TEST(AtomicFileTest, ReplacesWholeWithTheModeAndLeavesNoTemporary) {
    TestSupport::TempDir dir;
    const std::string path = dir.Write("f", "old, wider file");
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "new"));
    EXPECT_EQ(TestSupport::TempDir::Read(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The old file had 0644, so 0600 shows that the mode comes from the call and not from the file
    // replaced.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "", 0644));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_FALSE(Platform::WriteFileAtomically(dir.File("no/such/folder/f"), "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A writer stopped between its steps (here: no byte may reach the disk, or only a few) leaves the old
// content whole and no temporary beside it.
TEST(AtomicFileTest, AnInterruptedWriteLeavesTheOldContentWhole) {
    TestSupport::TempDir dir;
    const std::string path = dir.Write("f", "the old content");
    for (const rlim_t limit : {rlim_t{0}, rlim_t{3}, rlim_t{20}}) {
        // The writer ends with 0 only if the write reported failure; its 64 bytes are more than
        // any of the limits.
        ASSERT_TRUE(TestSupport::RunWriterCutAfter(
            limit, [&] { ::_exit(Platform::WriteFileAtomically(path, std::string(64, 'n')) ? 3 : 0); }));
        EXPECT_EQ(TestSupport::TempDir::Read(path), "the old content") << limit;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << limit;
    }
}

} // namespace
