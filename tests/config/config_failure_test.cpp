// The settings store on damaged files and in a folder it cannot write: the
// program runs on with what it could read, and nothing it holds is lost.
#include "config/config.hpp"
#include "io/fileio.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"
#include "support/unwritable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using tarvok::config;

namespace {

std::string lines(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += (i % 2 ? "value" : "key") + std::to_string(i / 2) + "\n";
    return s;
}

TEST(ConfigFailure, DamagedFilesLoadAndSaveWhole) {
    struct row {
        const char* name;
        std::string bytes;
        std::string key, value; ///< a pair the file holds
    };
    const std::vector<row> cases = {
        // Cut off inside a value: the last line has no line end.
        {"truncated", "cuelen\n2\nkencoding\n3\nbasefont\nDeja", "basefont", "Deja"},
        // Cut off after a key: the key reads as an empty value.
        {"truncated after key", "cuelen\n2\nmidinote\n", "cuelen", "2"},
        {"nul bytes", std::string("cuelen\n1\0\0\nmidinote\ntrue\n", 25), "midinote", "true"},
        {"longer than 256 lines", lines(0, 300), "key127", "value127"},
        {"empty", "", "", ""},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::tempdir dir;
        const std::string path = dir.path() + "/tarvok.ini";
        testsupport::writebytes(path, c.bytes);
        config cfg(path);
        if (!c.key.empty()) {
            EXPECT_EQ(cfg.getstring(c.key), c.value);
        }
        // Lines past the 256th are not read: their keys are missing.
        EXPECT_EQ(cfg.getstring("key128"), "");
        const auto loaded = cfg.parray();

        cfg.putconfig("key0", "changed");
        ASSERT_FALSE(cfg.lasterror()) << cfg.lasterror()->message();
        config reread(path);
        EXPECT_EQ(reread.parray(), cfg.parray());
        EXPECT_EQ(reread.getstring("key0"), "changed");
        // Every pair but the stored one is as it was loaded.
        size_t changed = 0;
        for (size_t i = 0; i < loaded.size(); ++i) changed += loaded[i] != cfg.parray()[i];
        EXPECT_LE(changed, 2u);
        std::string bytes;
        ASSERT_FALSE(tarvok::readfile(path, bytes, {}));
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 256);
    }
}

// A file that is no settings file (a binary one, one too large to be one, one
// in another encoding) is said once; the store starts empty and writes
// nothing until a setting changes, and then keeps the file aside under a new
// name before it writes its own.
TEST(ConfigFailure, FileThatIsNoSettingsIsSaidOnceAndKeptAside) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"binary", binary, "the file is not UTF-8 text"},
        {"Latin-1", "cuelen\n2\nbasefont\nCaf\xE9\n", "the file is not UTF-8 text"},
        {"too large", std::string((1 << 20) + 1, 'x'),
         "the file is larger than 1 MiB, more than settings ever take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::tempdir dir;
        const std::string path = dir.path() + "/tarvok.ini";
        testsupport::writebytes(path, c.bytes);
        // One kept aside before: the next free name is taken.
        testsupport::writebytes(path + ".unreadable", "older\n");
        config cfg(path);
        const auto failure = cfg.unreportedloadfailure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->path, path);
        EXPECT_EQ(failure->reason, c.reason);
        EXPECT_FALSE(cfg.unreportedloadfailure());
        EXPECT_EQ(cfg.asidepath(), path + ".unreadable-2");
        EXPECT_EQ(cfg.getint("cuelen"), -1);
        EXPECT_EQ(testsupport::slurp(path), c.bytes);
        EXPECT_EQ(testsupport::filecount(dir.path()), 2u);

        cfg.putint("cuelen", 1);
        ASSERT_FALSE(cfg.lasterror()) << cfg.lasterror()->message();
        EXPECT_EQ(testsupport::slurp(path + ".unreadable-2"), c.bytes);
        EXPECT_EQ(testsupport::slurp(path + ".unreadable"), "older\n");
        config reread(path);
        EXPECT_FALSE(reread.unreportedloadfailure());
        EXPECT_EQ(reread.getint("cuelen"), 1);
        EXPECT_EQ(testsupport::filecount(dir.path()), 3u);
    }
}

// A file that cannot be read at all (no permission) is said once, and left
// as it is: nothing in it is lost to a change.
TEST(ConfigFailure, FileThatCannotBeReadIsLeftAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    testsupport::writebytes(path, "cuelen\n2\n");
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    config cfg(path);
    ASSERT_TRUE(cfg.unreportedloadfailure());
    EXPECT_TRUE(cfg.asidepath().empty());
    cfg.putint("cuelen", 1);
    EXPECT_EQ(cfg.getint("cuelen"), 1);
    EXPECT_TRUE(cfg.unreportedfailure());
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(testsupport::slurp(path), "cuelen\n2\n");
}

TEST(ConfigFailure, TruncatedAfterKeyReadsEmptyValue) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/tarvok.ini";
    testsupport::writebytes(path, "cuelen\n2\nmidinote\n");
    config cfg(path);
    EXPECT_EQ(cfg.getint("midinote"), 0);
    EXPECT_TRUE(cfg.cfound());
    EXPECT_FALSE(cfg.getbool("midinote"));
}

TEST(ConfigFailure, UnwritableFolderKeepsSettingsInMemory) {
    testsupport::tempdir dir;
    const std::string scratch = dir.path() + "/settings";
    ASSERT_TRUE(std::filesystem::create_directory(scratch));
    const auto folder = testsupport::readonlyfolder(scratch);
    if (!folder) GTEST_SKIP() << "no folder here refuses new files";
    for (const std::string& path : {*folder + "/tarvok.ini", *folder + "/tarvok/tarvok.ini"}) {
        SCOPED_TRACE(path);
        config cfg(path);
        cfg.putint("cuelen", 2);
        cfg.putbool("midinote", true);
        ASSERT_TRUE(cfg.lasterror().has_value());
        EXPECT_NE(cfg.lasterror()->message().find(path), std::string::npos);
        EXPECT_EQ(cfg.getint("cuelen"), 2);
        EXPECT_TRUE(cfg.getbool("midinote"));
        // The next change is tried again and kept in memory all the same.
        cfg.putint("cuelen", 1);
        EXPECT_EQ(cfg.getint("cuelen"), 1);
        EXPECT_TRUE(cfg.lasterror().has_value());
    }
    std::filesystem::permissions(scratch, std::filesystem::perms::owner_all);
}

} // namespace
