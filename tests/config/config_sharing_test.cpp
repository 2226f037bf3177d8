// Settings files that are not the store's alone: another program's store on
// the same file, a symbolic link, a file the user made read-only. No change
// undoes another, the link stays, and a file that cannot be written is said
// once while the settings live on in memory.
#include "config/config.hpp"

#include "support/files.hpp"
#include "support/replacements.hpp"
#include "support/tempdir.hpp"
#include "support/unwritable.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tarvok::config;

namespace {

namespace fs = std::filesystem;

TEST(ConfigSharing, TwoStoresOnOneFileKeepBothChanges) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    config first(path);
    config second(path);
    first.putint("cuelen", 2);
    second.putbool("midinote", true);
    first.putconfig("basefont", "DejaVu Sans");
    second.putint("cuelen", 1); // the later change of one key wins
    config reread(path);
    EXPECT_EQ(reread.getint("cuelen"), 1);
    EXPECT_TRUE(reread.getbool("midinote"));
    EXPECT_EQ(reread.getstring("basefont"), "DejaVu Sans");
    // Each store holds what it was told; a store reads the file when it opens.
    EXPECT_EQ(first.getint("cuelen"), 2);
    EXPECT_FALSE(first.getbool("midinote"));
}

// The changes of one user action are written together: one replacement of
// the file, however many settings (and batches within batches), and none
// while the action runs; the store holds them at once.
TEST(ConfigSharing, OneBatchIsOneReplacement) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    config c(path);
    c.putint("cuelen", 1);
    testsupport::replacements seen(path);
    {
        const tarvok::configbatch action(c);
        c.putint("cuelen", 2);
        c.putbool("midinote", true);
        {
            const tarvok::configbatch inner(c);
            c.putconfig("basefont", "DejaVu Sans");
        }
        EXPECT_EQ(seen.count(), 0);
        EXPECT_EQ(c.getint("cuelen"), 2);
    }
    EXPECT_EQ(seen.count(), 1);
    const config reread(path);
    EXPECT_EQ(reread.getint("cuelen"), 2);
    EXPECT_TRUE(reread.getbool("midinote"));
    EXPECT_EQ(reread.getstring("basefont"), "DejaVu Sans");
    // An action that changes nothing writes nothing.
    {
        const tarvok::configbatch action(c);
        c.putint("cuelen", 2);
    }
    EXPECT_EQ(seen.count(), 0);
}

// A change that depends on what the settings hold (a list over several keys)
// is made on the file as it is when it is written: what another store wrote
// meanwhile stays, and the store holds the merged value.
TEST(ConfigSharing, EditsMergeWithWhatAnotherStoreWrote) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    config first(path);
    config second(path);
    const auto append = [](std::string item) {
        return [item](config& c) { c.putconfig("list", c.getstring("list") + item); };
    };
    first.edit(append("a"));
    second.edit(append("b"));
    EXPECT_EQ(config(path).getstring("list"), "ab");
    EXPECT_EQ(second.getstring("list"), "ab");
    EXPECT_EQ(first.getstring("list"), "a");
    {
        const tarvok::configbatch action(first);
        first.edit(append("c"));
        EXPECT_EQ(first.getstring("list"), "ac");
        second.edit(append("d"));
    }
    EXPECT_EQ(config(path).getstring("list"), "abdc");
    EXPECT_EQ(first.getstring("list"), "abdc");
}

// Two programs changing settings at the same moment: each change is made on
// the file as the other left it.
TEST(ConfigSharing, ConcurrentChangesAreAllKept) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    constexpr int keys = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            config store(path);
            for (int k = 0; k < keys; ++k)
                store.putint("p" + std::to_string(c) + "k" + std::to_string(k), k);
            ::_exit(store.lasterror() ? 1 : 0);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    config reread(path);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < keys; ++k)
            EXPECT_EQ(reread.getint("p" + std::to_string(c) + "k" + std::to_string(k)), k);
}

TEST(ConfigSharing, SymbolicLinkIsWrittenThrough) {
    testsupport::tempdir dir;
    fs::create_directory(dir.path() + "/dotfiles");
    const std::string target = dir.path() + "/dotfiles/tarvok.ini";
    testsupport::writebytes(target, "basefont\nDejaVu Sans\n");
    fs::create_directory(dir.path() + "/tarvok");
    const std::string link = dir.path() + "/tarvok/tarvok.ini";
    fs::create_symlink("../dotfiles/tarvok.ini", link);
    config c(link);
    EXPECT_EQ(c.getstring("basefont"), "DejaVu Sans");
    c.putint("cuelen", 2);
    ASSERT_FALSE(c.lasterror()) << c.lasterror()->message();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(config(target).getint("cuelen"), 2);
    EXPECT_EQ(config(target).getstring("basefont"), "DejaVu Sans");
}

TEST(ConfigSharing, ReadOnlyFileIsReportedOnceAndKeptInMemory) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    testsupport::writebytes(path, "cuelen\n1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    config c(path);
    EXPECT_FALSE(c.unreportedfailure());
    c.putint("cuelen", 2);
    c.putbool("midinote", true);
    EXPECT_EQ(c.getint("cuelen"), 2);
    EXPECT_TRUE(c.getbool("midinote"));
    EXPECT_EQ(testsupport::slurp(path), "cuelen\n1\n");
    const auto failure = c.unreportedfailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, path);
    EXPECT_EQ(failure->kind, tarvok::errorkind::writeprotected);
    // Said once, however many changes fail after.
    c.putint("cuelen", 3);
    EXPECT_FALSE(c.unreportedfailure());
    // Once the file can be written again, a later failure is said again.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    c.putint("cuelen", 4);
    EXPECT_FALSE(c.lasterror());
    EXPECT_EQ(config(path).getint("cuelen"), 4);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    c.putint("cuelen", 5);
    EXPECT_TRUE(c.unreportedfailure());
}

TEST(ConfigSharing, ReadOnlyFolderIsReportedOnce) {
    testsupport::tempdir dir;
    const std::string scratch = dir.path() + "/settings";
    ASSERT_TRUE(fs::create_directory(scratch));
    const auto folder = testsupport::readonlyfolder(scratch);
    if (!folder) GTEST_SKIP() << "no folder here refuses new files";
    config c(*folder + "/tarvok/tarvok.ini");
    c.putint("cuelen", 2);
    c.putint("kencoding", 3);
    EXPECT_EQ(c.getint("kencoding"), 3);
    const auto failure = c.unreportedfailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message().find(*folder + "/tarvok/tarvok.ini"), std::string::npos);
    EXPECT_FALSE(c.unreportedfailure());
    fs::permissions(scratch, fs::perms::owner_all);
}

} // namespace
