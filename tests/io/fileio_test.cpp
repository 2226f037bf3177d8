/*
 * Checks the file layer. writefile, writestream and writeparts replace the target by way of a
 * temporary file in its folder, and readfile and readfilehead read under limits. The tests compare
 * results byte for byte with slurp and use names to check that no temporary is left after a
 * success, a failure or an exception. They also check that the target's mode, owner, symbolic
 * links and write protection are honoured. Each call returns an empty optional on success, and
 * otherwise a fileerror carrying path, reason and kind.
 */
#include "io/fileio.hpp"

#include "support/fifo.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tarvok::protectedfile;
using testsupport::slurp;

// Default limits, used where a test reads without a limit of its own.
constexpr tarvok::readlimits defaults{};

// Lists every entry of a folder, so a test can show that nothing was left beside the target.
std::set<std::string> names(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Masking with 07777 keeps the permission bits plus setuid, setgid and sticky, so the result
// compares directly with a value such as 0640.
mode_t modeof(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(FileIO, WritesAndReplacesWithoutLeftovers) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.vxl";
    ASSERT_FALSE(tarvok::writefile(path, "one", protectedfile::keep));
    // The second write replaces the first, and afterwards the folder holds out.vxl alone.
    ASSERT_FALSE(tarvok::writefile(path, "two", protectedfile::keep));
    EXPECT_EQ(slurp(path), "two");
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.vxl"});
}

TEST(FileIO, LargeFileArrivesWhole) {
    // Megabytes in pieces of every size, past the points where the disk
    // writes are started while writing, and read back whole and in part.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/large.vxl";
    std::string want;
    // Lines of i·37 mod 200000 bytes, each of one letter, are added until the text reaches 5 MiB.
    for (size_t i = 0; want.size() < (size_t{5} << 20); ++i)
        want += std::string(i * 37 % 200000, static_cast<char>('a' + i % 26)) + "\n";
    ASSERT_FALSE(tarvok::writestream(path, protectedfile::keep, [&](std::ostream& os) {
        // Write sizes follow n → 3n mod 150001 + 1, so they run 1, 4, 13, 40, 121 and so on up to
        // about 150 KB. The last write is clipped to what is left.
        for (size_t at = 0, n = 1; at < want.size(); at += n, n = n * 3 % 150001 + 1)
            os.write(want.data() + at, static_cast<std::streamsize>(std::min(n, want.size() - at)));
    }));
    // EXPECT_TRUE on == keeps a failure from printing two strings of several megabytes.
    EXPECT_TRUE(slurp(path) == want);
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"large.vxl"});
    std::string read;
    ASSERT_FALSE(tarvok::readfile(path, read, defaults));
    EXPECT_TRUE(read == want);
    // Reading a head of 3000001 bytes ends inside the data and must return exactly that many
    // bytes.
    ASSERT_FALSE(tarvok::readfilehead(path, 3000001, read));
    EXPECT_TRUE(read == want.substr(0, 3000001));
}

/// Pieces of `want` cut at `cuts`, each given in pieces of every size past
/// the points where disk writes are started, noting the thread it ran on.
std::vector<tarvok::filepiece> piecesof(const std::string& want, const std::vector<size_t>& cuts,
                                        std::vector<std::thread::id>& threads) {
    std::vector<tarvok::filepiece> pieces;
    // There is one slot per piece, cuts plus one, and each piece's writer records the thread it
    // ran on.
    threads.assign(cuts.size() + 1, {});
    for (size_t i = 0, from = 0; i <= cuts.size(); ++i) {
        const size_t to = i < cuts.size() ? cuts[i] : want.size();
        // The writer captures want and threads by reference, so the pieces are usable only while
        // both live. The size given is to − from, which the write checks against the bytes
        // actually written.
        pieces.push_back({to - from, [&want, &threads, i, from, to](std::ostream& os) {
                              threads[i] = std::this_thread::get_id();
                              // Sizes follow n → 5n mod 70001 + 1, running 1, 6, 31, 156 and so
                              // on, and are clipped at the piece's end.
                              for (size_t at = from, n = 1; at < to; at += n, n = n * 5 % 70001 + 1)
                                  os.write(want.data() + at,
                                           static_cast<std::streamsize>(std::min(n, to - at)));
                          }});
        from = to;
    }
    return pieces;
}

// Either way gives the same file. In parts, a regular file takes every piece
// but the first from a thread of its own; a pipe, which has no places, takes
// them in order on the caller's thread.
TEST(FileIO, PiecesArriveInOrderEitherWay) {
    testsupport::tempdir dir;
    std::string want;
    for (size_t i = 0; want.size() < (size_t{3} << 20); ++i)
        want += std::string(i * 53 % 90000, static_cast<char>('a' + i % 26));
    // The two equal cuts make the second piece empty, and the cut at size − 1 leaves a one-byte
    // last piece.
    const std::vector<size_t> cuts = {want.size() / 3 + 7, want.size() / 3 + 7, want.size() - 1};
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    const std::vector<tarvok::filepiece> pieces = piecesof(want, cuts, threads);
    for (const tarvok::writeway way : {tarvok::writeway::sequential, tarvok::writeway::inparts}) {
        const bool inparts = way == tarvok::writeway::inparts;
        SCOPED_TRACE(inparts ? "in parts" : "sequential");
        const std::string path = dir.path() + "/pieces.mid";
        ASSERT_FALSE(tarvok::writeparts(path, protectedfile::keep, way, pieces));
        EXPECT_TRUE(slurp(path) == want);
        EXPECT_EQ(names(dir.path()), std::set<std::string>{"pieces.mid"});
        EXPECT_EQ(threads[0], caller);
        // Sequential writing runs every piece on the caller. In parts, only the first piece runs
        // there.
        for (size_t i = 1; i < threads.size(); ++i) EXPECT_EQ(threads[i] != caller, inparts);

        // Opening a FIFO for writing blocks until a reader opens it, so the reader thread starts
        // first.
        const std::string fifo = dir.path() + "/pipe";
        testsupport::makefifo(fifo);
        std::string got;
        std::thread reader([&] { got = slurp(fifo); });
        const auto err = tarvok::writeparts(fifo, protectedfile::keep, way, pieces);
        reader.join();
        EXPECT_FALSE(err);
        EXPECT_TRUE(got == want);
        // This second write overwrote every slot, so these checks describe the pipe run: even in
        // parts, every piece ran on the caller.
        for (const std::thread::id& id : threads) EXPECT_EQ(id, caller);
        fs::remove(fifo);
    }
}

// A piece that gives more or fewer bytes than its size, or whose stream
// fails, fails the write either way and leaves the old file.
TEST(FileIO, PieceOfTheWrongSizeFailsTheWrite) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    // Gives a writer of exactly n bytes, to be paired with a size that differs from n.
    const auto bytes = [](size_t n) {
        return [n](std::ostream& os) { os << std::string(n, 'x'); };
    };
    // Sets failbit without writing. With size 0, only the stream state can fail this piece.
    const auto failing = [](std::ostream& os) { os.setstate(std::ios::failbit); };
    const struct {
        const char* name;
        std::vector<tarvok::filepiece> pieces;
    } cases[] = {
        {"the first piece short", {{10, bytes(9)}, {10, bytes(10)}}},
        {"the first piece long", {{10, bytes(11)}, {10, bytes(10)}}},
        {"the last piece short", {{10, bytes(10)}, {10, bytes(9)}}},
        {"the last piece long", {{10, bytes(10)}, {10, bytes(100000)}}},
        {"a stream failed", {{10, bytes(10)}, {0, failing}}},
    };
    for (const auto& c : cases) {
        for (const tarvok::writeway way :
             {tarvok::writeway::sequential, tarvok::writeway::inparts}) {
            SCOPED_TRACE(std::string(c.name) +
                         (way == tarvok::writeway::inparts ? ", in parts" : ", sequential"));
            const auto err = tarvok::writeparts(path, protectedfile::keep, way, c.pieces);
            ASSERT_TRUE(err);
            // The reason is the same for every mismatch and both ways, and the old content stays.
            EXPECT_EQ(err->reason, "the data could not be composed");
            EXPECT_EQ(slurp(path), "old");
            EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.mid"});
        }
    }
}

// The error of a piece, whichever thread writes it, is the write's error, an
// exception thrown by one passes through once all have ended, and nothing is
// left behind.
TEST(FileIO, FailedPieceFailsTheWrite) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    const std::string bytes(4000, 'x');
    const auto write = [&](std::ostream& os) { os << bytes; };
    const std::vector<tarvok::filepiece> pieces = {{4000, write}, {4000, write}};
    const struct {
        const char* name;
        rlim_t limit; ///< the file's size limit: the piece past it fails
    } cases[] = {{"the first piece", 1000}, {"the piece from the other thread only", 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<tarvok::fileerror> err;
        {
            // The limit lasts only for this block, so slurp and the writes after it run without
            // it.
            testsupport::filesizelimit limit(c.limit);
            err = tarvok::writeparts(path, protectedfile::keep, tarvok::writeway::inparts, pieces);
        }
        ASSERT_TRUE(err);
        // The reason is the system's own text for EFBIG.
        EXPECT_EQ(err->reason, std::strerror(EFBIG));
        EXPECT_EQ(slurp(path), "old");
        EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.mid"});
    }

    // The writer puts out 100000 bytes before throwing, so a partly written temporary exists when
    // the exception leaves it.
    const auto throws = [](std::ostream& os) {
        os << std::string(100000, 'x');
        throw std::bad_alloc();
    };
    // The thrower is first in one list and second in the other, so in parts it runs once on the
    // caller and once on the other thread.
    for (const auto& thrower : {std::vector<tarvok::filepiece>{{100000, throws}, {4000, write}},
                                std::vector<tarvok::filepiece>{{4000, write}, {100000, throws}}}) {
        for (const tarvok::writeway way :
             {tarvok::writeway::sequential, tarvok::writeway::inparts}) {
            EXPECT_THROW(
                static_cast<void>(tarvok::writeparts(path, protectedfile::keep, way, thrower)),
                std::bad_alloc);
            EXPECT_EQ(slurp(path), "old");
            EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.mid"});
        }
    }
}

// The replaced file must keep the mode set on the old one.
TEST(FileIO, ReplacedFileKeepsItsMode) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_FALSE(tarvok::writefile(path, "new", protectedfile::keep));
    EXPECT_EQ(modeof(path), 0640u);
}

TEST(FileIO, ReplacedFileKeepsItsOwnerWhereAllowed) {
    // Only root can give a file to another user. The ids are simply ones other than root's.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    testsupport::writebytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_FALSE(tarvok::writefile(path, "new", protectedfile::keep));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

TEST(FileIO, MissingFolderReportsPathAndReason) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/nope/out.mid";
    auto err = tarvok::writefile(path, "x", protectedfile::keep);
    ASSERT_TRUE(err);
    // The error names the target path, and its message carries the system's text for a missing
    // folder.
    EXPECT_EQ(err->path, path);
    EXPECT_NE(err->message().find("No such file or directory"), std::string::npos);
}

TEST(FileIO, ReadOnlyFolderLeavesExistingFileUntouched) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.vxl";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    ::chmod(dir.path().c_str(), 0555);
    auto err = tarvok::writefile(path, "new", protectedfile::keep);
    ::chmod(dir.path().c_str(), 0755);
    // Permissions were restored before any assertion, so a failing assertion cannot leave a folder
    // the tempdir cannot remove.
    ASSERT_TRUE(err);
    // A folder without write permission refuses the replacement, and the old content stays.
    EXPECT_NE(err->reason.find("cannot be replaced safely"), std::string::npos) << err->reason;
    EXPECT_EQ(slurp(path), "old");
}

TEST(FileIO, FailedWriteLeavesExistingFileAndNoTemporary) {
    // A file size limit makes the write fail part way, even for root.
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    std::optional<tarvok::fileerror> err;
    {
        // A 100-byte limit against 5000 bytes of data makes the write fail partway.
        testsupport::filesizelimit limit(100);
        err = tarvok::writefile(path, std::string(5000, 'x'), protectedfile::keep);
    }
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, path);
    EXPECT_EQ(slurp(path), "old");
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.mid"});
}

TEST(FileIO, WriterExceptionLeavesNothing) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.json";
    ASSERT_FALSE(tarvok::writefile(path, "old", protectedfile::keep));
    // The exception passes out of writestream as it is, after the writer has already put out
    // 100000 bytes.
    EXPECT_THROW(static_cast<void>(tarvok::writestream(path, protectedfile::keep,
                                                       [](std::ostream& os) {
                                                           os << std::string(100000, 'x');
                                                           throw std::bad_alloc();
                                                       })),
                 std::bad_alloc);
    EXPECT_EQ(slurp(path), "old");
    EXPECT_EQ(names(dir.path()), std::set<std::string>{"out.json"});
}

TEST(FileIO, FullDiskIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP();
    // Every write to /dev/full fails for lack of space. The reason must say so, and the device
    // must still be a character device afterwards.
    auto err = tarvok::writefile("/dev/full", std::string(1 << 16, 'x'), protectedfile::keep);
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("space"), std::string::npos);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(FileIO, HeadOfAFile) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/list.txt";
    const std::string big(100000, 'x'); // more than one read's buffer
    // The file is the 13 header bytes followed by 100000 x's.
    ASSERT_FALSE(tarvok::writefile(path, "SESSION NAME:" + big, protectedfile::keep));
    std::string head;
    ASSERT_FALSE(tarvok::readfilehead(path, 13, head));
    EXPECT_EQ(head, "SESSION NAME:");
    // 70000 bytes is more than one read's buffer but less than the file, so the head must stop
    // exactly at the count.
    ASSERT_FALSE(tarvok::readfilehead(path, 70000, head));
    EXPECT_EQ(head.size(), 70000u);
    ASSERT_FALSE(tarvok::writefile(path, "short", protectedfile::keep));
    // A file shorter than the count gives all its bytes.
    ASSERT_FALSE(tarvok::readfilehead(path, 64, head));
    EXPECT_EQ(head, "short");
    // A missing file gives a fileerror.
    EXPECT_TRUE(tarvok::readfilehead(dir.path() + "/missing.txt", 64, head));
}

TEST(FileIO, TargetThatIsAFolderIsRefused) {
    testsupport::tempdir dir;
    EXPECT_TRUE(tarvok::writefile(dir.path(), "x", protectedfile::keep));
}

// A link is followed to the file it names, whichever way it is written; the
// link itself stays a link.
TEST(FileIO, SymbolicLinksAreWrittenThrough) {
    testsupport::tempdir dir;
    const std::string d = dir.path();
    fs::create_directory(d + "/real");
    testsupport::writebytes(d + "/real/target.vxl", "old");
    ::chmod((d + "/real/target.vxl").c_str(), 0604);
    // There are four links into real: relative, absolute, a link to a link, and one whose target
    // does not exist yet, so writing through it makes real/new.vxl.
    fs::create_symlink("real/target.vxl", d + "/relative.vxl");
    fs::create_symlink(d + "/real/target.vxl", d + "/absolute.vxl");
    fs::create_symlink("relative.vxl", d + "/chain.vxl");
    fs::create_symlink("real/new.vxl", d + "/dangling.vxl");
    struct row {
        const char* link;
        const char* target;
    };
    for (const row& c :
         {row{"relative.vxl", "real/target.vxl"}, row{"absolute.vxl", "real/target.vxl"},
          row{"chain.vxl", "real/target.vxl"}, row{"dangling.vxl", "real/new.vxl"}}) {
        SCOPED_TRACE(c.link);
        const std::string text = std::string("through ") + c.link;
        ASSERT_FALSE(tarvok::writefile(d + "/" + c.link, text, protectedfile::keep));
        // Each write lands in the target file, and the link it went through must still be a link
        // afterwards.
        EXPECT_TRUE(fs::is_symlink(d + "/" + c.link));
        EXPECT_EQ(slurp(d + "/" + c.target), text);
    }
    // The target keeps mode 0604 through the writes, and real holds no temporaries.
    EXPECT_EQ(modeof(d + "/real/target.vxl"), 0604u);
    EXPECT_EQ(names(d + "/real"), (std::set<std::string>{"new.vxl", "target.vxl"}));

    // Two links naming each other cannot be resolved, and the reason must mention symbolic links.
    fs::create_symlink("loop2", d + "/loop1");
    fs::create_symlink("loop1", d + "/loop2");
    auto err = tarvok::writefile(d + "/loop1", "x", protectedfile::keep);
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("symbolic links"), std::string::npos) << err->reason;
}

TEST(FileIO, WriteProtectedFileIsReplacedOnlyWhenAsked) {
    testsupport::tempdir dir;
    const std::string path = dir.path() + "/out.mid";
    testsupport::writebytes(path, "old");
    // Mode 0444 makes the file write-protected for protectedfile::keep.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    fs::create_symlink("out.mid", dir.path() + "/link.mid");
    for (const std::string& name : {path, dir.path() + "/link.mid"}) {
        SCOPED_TRACE(name);
        auto err = tarvok::writefile(name, "new", protectedfile::keep);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->kind, tarvok::errorkind::writeprotected);
        // The message names the path as given, which is the link's own name when written through
        // the link.
        EXPECT_EQ(err->message(), name + ": the file is write-protected");
        EXPECT_EQ(slurp(path), "old");
    }
    // protectedfile::replace writes despite the protection, and the file keeps mode 0444.
    ASSERT_FALSE(tarvok::writefile(path, "new", protectedfile::replace));
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(modeof(path), 0444u);
}

// The temporary file's name is short, whatever the target's: a name as long
// as the file system allows works, one longer fails cleanly.
TEST(FileIO, NamesUpToTheFileSystemLimit) {
    testsupport::tempdir dir;
    const long max = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(max, 4);
    // max − 4 n's plus ".mid" is exactly max bytes, the longest name the file system takes here.
    const std::string longest =
        dir.path() + "/" + std::string(static_cast<size_t>(max) - 4, 'n') + ".mid";
    ASSERT_FALSE(tarvok::writefile(longest, "first", protectedfile::keep));
    // Replacing the longest name works because the temporary file's name stays short.
    ASSERT_FALSE(tarvok::writefile(longest, "second", protectedfile::keep));
    EXPECT_EQ(slurp(longest), "second");
    // One byte past the limit must fail and leave only the earlier file in the folder.
    auto err = tarvok::writefile(dir.path() + "/" + std::string(static_cast<size_t>(max) + 1, 'n'),
                                 "x", protectedfile::keep);
    ASSERT_TRUE(err);
    EXPECT_EQ(testsupport::filecount(dir.path()), 1u);
}

// A temporary file that a killed write left has a short name of its own; the
// next write to the folder removes it once no write holds its lock, and
// removes nothing else.
TEST(FileIO, AbandonedTemporaryFilesAreRemoved) {
    testsupport::tempdir dir;
    const std::string d = dir.path();
    // Three files named like temporaries, of which only .tarvok-abcd1234.tmp is expected to go.
    for (const char* name : {".tarvok-abcd1234.tmp", ".tarvok-efgh5678.tmp", ".tarvok-notours.tmp"})
        testsupport::writebytes(d + "/" + name, "left");
    // A write that is still running holds its file's lock.
    const int running = ::open((d + "/.tarvok-efgh5678.tmp").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(running, 0);
    // LOCK_NB makes flock fail at once rather than wait. The lock is held across the write until
    // the close below.
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    ASSERT_FALSE(tarvok::writefile(d + "/out.vxl", "new", protectedfile::keep));
    ::close(running);
    // The unlocked temporary is gone, while the locked one and .tarvok-notours.tmp stay.
    EXPECT_EQ(names(d),
              (std::set<std::string>{".tarvok-efgh5678.tmp", ".tarvok-notours.tmp", "out.vxl"}));
}

TEST(FileIO, ReadRefusals) {
    testsupport::tempdir dir;
    const std::string d = dir.path();
    testsupport::writebytes(d + "/ten.txt", "0123456789");
    testsupport::makefifo(d + "/fifo");
    struct row {
        const char* name;
        std::string path;
        tarvok::readlimits limits;
        const char* reason; ///< empty: read whole
    };
    // A ten-byte file passes a limit of 10 and fails a limit of 9. /dev/zero is refused as a
    // device even when pipes may be read.
    const std::vector<row> cases = {
        {"at the limit", d + "/ten.txt", {.maxbytes = 10}, ""},
        {"over the limit",
         d + "/ten.txt",
         {.maxbytes = 9},
         "larger than the input limit of 9 bytes"},
        {"a folder", d, defaults, "Is a directory"},
        {"missing", d + "/missing", defaults, "No such file"},
        {"a device",
         "/dev/zero",
         {.maxbytes = 1 << 20, .pipe = tarvok::pipes::read},
         "this is a device, not a file"},
        // Refused without waiting for a writer.
        {"a pipe", d + "/fifo", defaults, "this is a pipe, not a file"},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        // bytes starts as "kept" so a refused read can be seen to leave it untouched.
        std::string bytes = "kept";
        auto err = tarvok::readfile(c.path, bytes, c.limits);
        // An empty reason marks the one row expected to succeed.
        if (*c.reason == '\0') {
            ASSERT_FALSE(err) << err->message();
            EXPECT_EQ(bytes, "0123456789");
            continue;
        }
        ASSERT_TRUE(err);
        EXPECT_EQ(err->path, c.path);
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << err->reason;
        EXPECT_EQ(bytes, "kept");
    }
}

TEST(FileIO, PipesAreReadUpToTheLimit) {
    testsupport::tempdir dir;
    const std::string fifo = dir.path() + "/fifo";
    testsupport::makefifo(fifo);
    // pipes::read lets readfile take a FIFO, up to 1 MiB.
    const tarvok::readlimits limits{.maxbytes = 1 << 20, .pipe = tarvok::pipes::read};
    {
        // 1000 writes of five bytes give 5000 bytes, well under the limit.
        testsupport::fifowriter writer(fifo, "line\n", 1000);
        std::string bytes;
        ASSERT_FALSE(tarvok::readfile(fifo, bytes, limits));
        EXPECT_EQ(bytes.size(), 5000u);
    }
    {
        // A writer that never stops.
        testsupport::fifowriter writer(fifo, std::string(1 << 16, '\0'), SIZE_MAX);
        std::string bytes;
        // The endless writer passes 1 MiB, so the read fails, and the reason writes the limit as 1
        // MiB.
        auto err = tarvok::readfile(fifo, bytes, limits);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->reason, "the file is larger than the input limit of 1 MiB");
    }
}

} // namespace
