/*
 * Tests tarvok::writefile and tarvok::readfile: replacing a file's content, leaving nothing else
 * in the folder, keeping the old file when a write fails, and errors carrying the path and a
 * reason. Both functions return an error that tests false on success, so ASSERT_FALSE means the
 * call worked.
 */
#include "output/fileio.hpp"

#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A wrapper for content that must be readable: a readfile failure fails the test, and b comes back
// as read.
std::string slurp(const std::string& path) {
    std::string b;
    EXPECT_FALSE(tarvok::readfile(path, b));
    return b;
}

TEST(FileIO, WritesAndReplacesWithoutLeftovers) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.vxl";
    ASSERT_FALSE(tarvok::writefile(path, "one"));
    ASSERT_FALSE(tarvok::writefile(path, "two"));
    EXPECT_EQ(slurp(path), "two");
    size_t files = 0;
    // Counting the folder's entries shows only the target remains, with no temporary beside it.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(files, 1u);
}

TEST(FileIO, MissingFolderReportsPathAndReason) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/nope/out.mid";
    auto err = tarvok::writefile(path, "x");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, path);
    EXPECT_NE(err->message().find("No such file or directory"), std::string::npos);
}

TEST(FileIO, ReadOnlyFolderLeavesExistingFileUntouched) {
    // As root the chmod would not stop the write, so the check would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.vxl";
    ASSERT_FALSE(tarvok::writefile(path, "old"));
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_TRUE(tarvok::writefile(path, "new"));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(slurp(path), "old");
}

TEST(FileIO, FailedWriteLeavesExistingFileAndNoTemporary) {
    // A file size limit makes the write fail part way, even for root.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(path, "old"));
    // SIGXFSZ is ignored so going past the limit makes the write fail with an error instead of
    // killing the test.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto err = tarvok::writefile(path, std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldhandler);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, path);
    EXPECT_EQ(slurp(path), "old");
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(files, 1u);
}

TEST(FileIO, FullDiskIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
    // Writes to /dev/full fail for lack of space, and the reason must say so.
    auto err = tarvok::writefile("/dev/full", std::string(1 << 16, 'x'));
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("space"), std::string::npos);
    // The device is still a character device, so the failed write did not replace it with a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(FileIO, ReadingAFolderOrMissingFileFails) {
    testsupport::tempdir dir;
    std::string b = "kept";
    EXPECT_TRUE(tarvok::readfile(dir.path(), b));
    EXPECT_TRUE(tarvok::readfile(dir.path() + "/missing", b));
    // Neither failed read touches the buffer.
    EXPECT_EQ(b, "kept");
}

TEST(FileIO, TargetThatIsAFolderIsRefused) {
    testsupport::tempdir dir;
    EXPECT_TRUE(tarvok::writefile(dir.path(), "x"));
}

} // namespace
