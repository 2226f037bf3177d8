/*
 * Checks the settings store's basic rules: how a new file is laid out, when the file is written
 * again, how values are read back, the fixed table of pairs, how a long or gapped file loads, how
 * values are kept to one line of UTF-8, and where settings live when the folder cannot be written.
 * Also checks the user path taken from the environment and the lower bound on a window's top.
 */
#include "config/config.hpp"
#include "io/fileio.hpp"

#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using tarvok::config;

namespace {

// Cuts the file at each newline; bytes after the last newline form no line. The calling test fails
// if readfile reports an error.
std::vector<std::string> filelines(const std::string& path) {
    std::string bytes;
    EXPECT_FALSE(tarvok::readfile(path, bytes, {}));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') lines.push_back(bytes.substr(start, i - start)), start = i + 1;
    return lines;
}

// The sub folder does not exist beforehand, so the first store must create it; the file then holds
// key and value lines in turn, two per pair, so 256 lines hold 128 pairs.
TEST(Config, FirstStoreWritesTwoHundredFiftySixLines) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/sub/tarvok.ini";
    config c(path);
    // A missing key reads as -1, and cfound reports that the lookup failed.
    EXPECT_EQ(c.getint("cuelen"), -1);
    EXPECT_FALSE(c.cfound());
    c.putint("cuelen", 2);
    auto lines = filelines(path);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], "cuelen");
    EXPECT_EQ(lines[1], "2");
    for (size_t i = 2; i < 256; ++i) EXPECT_EQ(lines[i], "");

    config again(path);
    EXPECT_EQ(again.getint("cuelen"), 2);
}

TEST(Config, ValueTheFileHoldsIsNotWrittenAgain) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/t.ini";
    config c(path);
    c.putbool("midinote", true);
    // Every write puts a new file in place.
    auto inode = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto first = inode();
    c.putbool("midinote", true);
    EXPECT_EQ(inode(), first);
    c.putbool("midinote", false);
    EXPECT_NE(inode(), first);
}

// An empty value reads as 0, and leading digits are taken, so "-42abc" gives -42. Text TRUE reads
// false, but putbool(true) reads back true. A missing font falls back to Tahoma.
TEST(Config, ReadingRules) {
    config c; // in memory only
    EXPECT_EQ(c.getint("x"), -1);
    c.putconfig("x", "");
    EXPECT_EQ(c.getint("x"), 0);
    c.putconfig("n", "-42abc");
    EXPECT_EQ(c.getint("n"), -42);
    c.putconfig("b", "TRUE");
    EXPECT_FALSE(c.getbool("b"));
    EXPECT_FALSE(c.getbool("missing"));
    c.putbool("b", true);
    EXPECT_TRUE(c.getbool("b"));
    EXPECT_EQ(c.getfont("basefont"), "Tahoma");
    c.putconfig("basefont", "DejaVu Sans");
    EXPECT_EQ(c.getfont("basefont"), "DejaVu Sans");
    EXPECT_EQ(c.getstring("missing"), "");
}

// With a and b in pairs 0 and 1, a missing key c yields 2, the first free pair, and cfound turns
// false.
TEST(Config, FindconfigUsesFirstFreePair) {
    config c;
    c.putconfig("a", "1");
    c.putconfig("b", "2");
    EXPECT_EQ(c.findconfig("b"), 1);
    EXPECT_TRUE(c.cfound());
    EXPECT_EQ(c.findconfig("c"), 2);
    EXPECT_FALSE(c.cfound());
}

// Once every pair is taken, a new key is dropped and reads -1.
TEST(Config, FullTableKeepsNothingNew) {
    config c;
    for (int i = 0; i < config::pairs; ++i) c.putint("k" + std::to_string(i), i);
    c.putint("extra", 1);
    EXPECT_EQ(c.getint("extra"), -1);
    EXPECT_EQ(c.getint("k127"), 127);
}

TEST(Config, LongFileTruncatedAndEmptyKeyEndsTable) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/t.ini";
    std::string text = "a\n1\n\n\nb\n2\n";
    for (int i = 0; i < 300; ++i) text += "x\n";
    testsupport::writebytes(path, text);
    config c(path);
    EXPECT_EQ(c.getint("a"), 1);
    EXPECT_EQ(c.getint("b"), -1); // behind an empty key
    c.putint("c", 3);             // takes the free pair
    EXPECT_EQ(filelines(path).size(), 256u);
    EXPECT_EQ(filelines(path)[2], "c");
}

// The newline inside the value comes back as a space, and the byte 0xE9 comes back as U+FFFD.
TEST(Config, EveryValueStaysOneLineOfUtf8) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/t.ini";
    config c(path);
    c.putconfig("gpodef01", "0\t0\t0\ttwo\nlines");
    c.putint("cuelen", 1);
    // Bytes that are not UTF-8 would make a file that cannot be read back.
    c.putconfig("recent1", "/scripts/caf\xE9.txt");
    config again(path);
    EXPECT_FALSE(again.unreportedloadfailure());
    EXPECT_EQ(again.getstring("gpodef01"), "0\t0\t0\ttwo lines");
    EXPECT_EQ(again.getint("cuelen"), 1);
    EXPECT_EQ(again.getstring("recent1"), "/scripts/caf\uFFFD.txt");
}

// A folder with mode 0555 refuses the new file, yet the value is still readable from memory and
// lasterror is set.
TEST(Config, ReadOnlyFolderKeepsSettingsInMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    testsupport::tempdir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    config c(dir.path() + "/t.ini");
    c.putint("cuelen", 2);
    EXPECT_EQ(c.getint("cuelen"), 2);
    EXPECT_TRUE(c.lasterror().has_value());
    ::chmod(dir.path().c_str(), 0755);
}

// XDG_CONFIG_HOME is used when set; otherwise the path is built from HOME plus .config.
TEST(Config, UserPathFollowsXdg) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdgtest", 1);
    EXPECT_EQ(config::userpath("tarvok"), "/tmp/xdgtest/tarvok/tarvok.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(config::userpath("tarvok"), "/home/someone/.config/tarvok/tarvok.ini");
}

// With no stored position, getwindowpoz leaves its arguments as they were. A left of -40 is kept,
// but a top of 12 reads back as 30.
TEST(Config, WindowPositionTopIsRaisedTo30) {
    config c;
    int32_t left = 100, top = 100;
    c.getwindowpoz("keybd", left, top);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 100);
    c.putwindowpoz("keybd", -40, 12);
    c.getwindowpoz("keybd", left, top);
    EXPECT_EQ(left, -40);
    EXPECT_EQ(top, 30);
}

} // namespace
