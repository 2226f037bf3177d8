#include "io/fileio.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using testsupport::slurp;

TEST(FileIO, WritesAndReplacesWithoutLeftovers) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.vxl";
    ASSERT_FALSE(tarvok::writefile(path, "one"));
    ASSERT_FALSE(tarvok::writefile(path, "two"));
    EXPECT_EQ(slurp(path), "two");
    EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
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
    std::optional<tarvok::fileerror> err;
    {
        testsupport::filesizelimit limit(100);
        err = tarvok::writefile(path, std::string(5000, 'x'));
    }
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, path);
    EXPECT_EQ(slurp(path), "old");
    EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
}

TEST(FileIO, FullDiskIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
    auto err = tarvok::writefile("/dev/full", std::string(1 << 16, 'x'));
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("space"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(FileIO, ReadingAFolderOrMissingFileFails) {
    testsupport::tempdir dir;
    std::string b = "kept";
    EXPECT_TRUE(tarvok::readfile(dir.path(), b));
    EXPECT_TRUE(tarvok::readfile(dir.path() + "/missing", b));
    EXPECT_EQ(b, "kept");
}

TEST(FileIO, HeadOfAFile) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.txt";
    const std::string big(100000, 'x'); // more than one read's buffer
    ASSERT_FALSE(tarvok::writefile(path, "SESSION NAME:" + big));
    std::string head;
    ASSERT_FALSE(tarvok::readfilehead(path, 13, head));
    EXPECT_EQ(head, "SESSION NAME:");
    ASSERT_FALSE(tarvok::readfilehead(path, 70000, head));
    EXPECT_EQ(head.size(), 70000u);
    ASSERT_FALSE(tarvok::writefile(path, "short"));
    ASSERT_FALSE(tarvok::readfilehead(path, 64, head));
    EXPECT_EQ(head, "short");
    EXPECT_TRUE(tarvok::readfilehead(dir.path() + "/missing.txt", 64, head));
}

TEST(FileIO, TargetThatIsAFolderIsRefused) {
    testsupport::tempdir dir;
    EXPECT_TRUE(tarvok::writefile(dir.path(), "x"));
}

} // namespace
