// Imports of inputs that are not what they should be. A file that cannot be
// read, or is empty or binary, is reported with its path and the reason and
// changes nothing; any other file is taken in whatever it holds, without
// losing a byte.
#include "config/config.hpp"
#include "document/document.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"
#include "support/unwritable.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using tarvok::document;

class importfailure : public ::testing::Test {
protected:
    testsupport::tempdir dir;
    tarvok::config cfg;
    document doc{cfg};

    std::string tmp(const std::string& name) const { return dir.path() + "/" + name; }

    /// A document with a list in it, so that a failed import has something to lose.
    void loadlist() {
        doc.buildopts.syear = "2024";
        doc.VXimporttext("reel1.txt",
                         "101 JOHN 10:00:00:00 10:00:05:00\nHello\n102 MARY 10:00:06:00\nBye\n");
        doc.kok_Action();
        ASSERT_EQ(doc.qarray.size(), 2u);
    }
};

TEST_F(importfailure, UnreadableInputsChangeNothing) {
    loadlist();
    const auto cues = doc.qarray;
    const auto rows = doc.rawrows;
    const std::string title = doc.title;
    testsupport::writebytes(tmp("locked.txt"), "101 X 10:00:00:00\n");
    const std::string unreadable = testsupport::unreadablefile(tmp("locked.txt"));

    for (const std::string& path : {dir.path(), unreadable, tmp("missing.txt")}) {
        SCOPED_TRACE(path);
        for (tarvok::doctype kind :
             {tarvok::doctype::text, tarvok::doctype::srt, tarvok::doctype::vxl}) {
            std::optional<tarvok::fileerror> err = doc.importfile(path, kind);
            ASSERT_TRUE(err.has_value());
            EXPECT_EQ(err->path, path);
            EXPECT_FALSE(err->reason.empty());
            EXPECT_EQ(err->message(), path + ": " + err->reason);
            EXPECT_EQ(doc.qarray, cues);
            EXPECT_EQ(doc.rawrows, rows);
            EXPECT_EQ(doc.title, title);
        }
    }
}

TEST_F(importfailure, EmptyAndBinaryFilesAreRefusedAndChangeNothing) {
    loadlist();
    const auto cues = doc.qarray;
    const auto rows = doc.rawrows;
    const std::string title = doc.title;
    const std::string binary = testsupport::binarybytes(70000);
    struct row {
        const char* name;
        std::string bytes;
        const char* reason;
        bool cuelisttoo; ///< a cue-list file refuses it as well (an empty one is an empty list)
    };
    const std::vector<row> cases = {
        {"empty", "", "the file is empty", false},
        {"nul bytes", std::string("101 JOHN 10:00:00:00\nHel\0lo\n", 28), "NUL bytes", true},
        {"UTF-8 holding a NUL character", std::string("Caf\xC3\xA9\nHel\0lo\n", 13), "NUL bytes",
         true},
        {"UTF-16 text holding a NUL character",
         std::string("\xFF\xFE"
                     "1\0"
                     "\0\0"
                     "1\0",
                     8),
         "NUL bytes", true},
        {"binary", binary, "NUL bytes", true},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        for (tarvok::doctype kind :
             {tarvok::doctype::text, tarvok::doctype::srt, tarvok::doctype::vxl}) {
            if (kind == tarvok::doctype::vxl && !c.cuelisttoo) continue;
            const std::string path = tmp("input." + std::string(tarvok::doctypename(kind)));
            testsupport::writebytes(path, c.bytes);
            auto err = doc.importfile(path, kind);
            ASSERT_TRUE(err.has_value());
            EXPECT_EQ(err->path, path);
            EXPECT_NE(err->reason.find(c.reason), std::string::npos) << err->reason;
            EXPECT_EQ(doc.qarray, cues);
            EXPECT_EQ(doc.rawrows, rows);
            EXPECT_EQ(doc.title, title);
        }
    }
}

TEST_F(importfailure, StrangeTextIsTakenInWhole) {
    const std::string longline = "101 JOHN 10:00:00:00 10:00:05:00 " + std::string(10'000'000, 'x');
    struct row {
        const char* name;
        std::string bytes;
        size_t rows;           ///< raw rows expected
        std::string lastrow;   ///< the last raw row, as decoded
        int32_t kencoding = 0; ///< the encoding chosen; 0 Automatic
    };
    const std::vector<row> cases = {
        {"blank lines only", "\n \r\n\t\n", 0, ""},
        {"invalid UTF-8 read as Windows ANSI", "101 JOHN 10:00:00:00\nCaf\xE9 \xFF\n", 2,
         "Caf\xC3\xA9 \xC3\xBF", 3},
        {"one line of 10 MB", longline, 1, longline},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        doc.setencoding(c.kencoding);
        const std::string path = tmp("input.txt");
        testsupport::writebytes(path, c.bytes);
        ASSERT_FALSE(doc.VXimport(path));
        EXPECT_EQ(doc.title, "Cue List - input.txt");
        ASSERT_EQ(doc.rawrows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_TRUE(doc.rawrows.back() == c.lastrow) << doc.rawrows.back().substr(0, 80);
        }
        // The Build always gives a list, the first cue numbered.
        doc.kok_Action();
        ASSERT_FALSE(doc.qarray.empty());
        EXPECT_FALSE(doc.qarray.front().qnum.empty());
    }
}

TEST_F(importfailure, LongLineKeepsItsTextThroughTheBuild) {
    const std::string text(10'000'000, 'x');
    testsupport::writebytes(tmp("long.txt"), "101 JOHN 10:00:00:00 10:00:05:00 " + text + "\n");
    doc.buildopts.syear = "2024";
    doc.setcuelen(0);
    ASSERT_FALSE(doc.VXimport(tmp("long.txt")));
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), 1u);
    EXPECT_EQ(doc.qarray[0].qnum, "101");
    EXPECT_EQ(doc.qarray[0].qin, "10:00:00:00");
    EXPECT_EQ(doc.qarray[0].qout, "10:00:05:00");
    EXPECT_TRUE(doc.qarray[0].qline1 == "|JOHN   " + text) << doc.qarray[0].qline1.substr(0, 80);
}

TEST_F(importfailure, StrangeSrtAndCueListFilesNeverFail) {
    for (const std::string& bytes : {std::string("\xFF\xFE\xFD"), std::string(5'000'000, '\n'),
                                     "1\n" + std::string(10'000'000, '9') + "\n"}) {
        testsupport::writebytes(tmp("in.srt"), bytes);
        EXPECT_FALSE(doc.SRTimport(tmp("in.srt")));
    }
    // A cue-list file that holds text is read whatever it says; an empty one
    // is an empty list.
    for (const std::string& bytes :
         {std::string(), std::string("\xFF\xFE\xFD"), std::string(5'000'000, '\n')}) {
        testsupport::writebytes(tmp("in.vxl"), bytes);
        EXPECT_FALSE(doc.loadtabfile(tmp("in.vxl")));
    }
}

} // namespace
