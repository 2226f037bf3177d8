#include "document/document.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarvok;
using rows = std::vector<std::string>;

namespace {

TEST(TextIntake, LinesAreTrimmedAndBlankLinesDropped) {
    struct {
        const char* name;
        std::string bytes;
        rows expect;
    } cases[] = {
        {"blanks around", "  Hello  \n\nWorld", {"Hello", "World"}},
        {"blank lines only", " \n\t\n\r\n\f\v\n", {}},
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r\rc", {"a", "b", "c"}},
        {"mixed ends", "a\n\rb\r\n\nc\r", {"a", "b", "c"}},
        {"tab inside stays", "\t101\tJOHN\t\n", {"101\tJOHN"}},
        {"no final line end", "last", {"last"}},
    };
    for (auto& c : cases) EXPECT_EQ(rawlines(c.bytes), c.expect) << c.name;
}

TEST(TextIntake, EncodingsOfTheFixtures) {
    const rows expect = {
        "101 10:00:01:00 10:00:02:10", "REN\u00C9E", "\u00C7a va, Zo\u00EB?",
        "102 10:00:03:00 10:00:04:00", "JOS\u00C9",  "\u201CS\u00ED\u201D \u2013 claro"};
    for (const char* name : {"text/ansi_names.txt", "text/utf8_bom.txt", "text/utf8_nobom.txt"}) {
        std::string bytes;
        ASSERT_FALSE(readfile(testsupport::datafile(name), bytes)) << name;
        EXPECT_EQ(rawlines(bytes), expect) << name;
    }
}

TEST(TextIntake, WindowsAnsiUndefinedBytesKeepTheirNumber) {
    EXPECT_EQ(rawlines("a\x81\x8D\x8F\x90\x9D"), rows{"a\u0081\u008D\u008F\u0090\u009D"});
}

TEST(TextIntake, ImportSetsNameTitleAndRunsTheAnalysis) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.qarray.resize(3);
    doc.parse.q1start = 4;
    ASSERT_FALSE(doc.VXimport(testsupport::datafile("text/cr_only.txt")));
    EXPECT_EQ(doc.fname, "cr_only.txt");
    EXPECT_EQ(doc.title, "Cue List - cr_only.txt");
    EXPECT_TRUE(doc.qarray.empty());
    EXPECT_EQ(doc.rawrows, (rows{"101 10:00:01:00 10:00:02:10", "JOHN", "Hello",
                                 "102 10:00:03:00 10:00:04:00", "MARY", "Bye"}));
    EXPECT_EQ(doc.parse.q1start, 0);
    EXPECT_EQ(doc.parse.q1end, 2);
    EXPECT_EQ(doc.parse.qnum1st, 1);
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    EXPECT_EQ(doc.rawsel.first(), 0);
    EXPECT_EQ(doc.rawsel.count(), 1u);
}

TEST(TextIntake, SecondImportReplacesTheFirst) {
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("first.txt", "101 10:00:00:00\nHello\n102 10:00:01:00\n");
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), 2u);
    doc.VXimporttext("second.txt", "just one line\n");
    EXPECT_EQ(doc.rawrows, rows{"just one line"});
    EXPECT_TRUE(doc.qarray.empty());
    EXPECT_EQ(doc.fname, "second.txt");
    EXPECT_EQ(doc.title, "Cue List - second.txt");
}

TEST(TextIntake, UnreadableFileChangesNothing) {
    testsupport::tempdir dir;
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("kept.txt", "101 10:00:00:00\nHello\n");
    doc.parselist();
    const rows rawbefore = doc.rawrows;
    const qarray_t cuesbefore = doc.qarray;

    std::string unreadable = dir.path() + "/locked.txt";
    testsupport::writebytes(unreadable, "secret\n");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    bool rootcanread = ::access(unreadable.c_str(), R_OK) == 0;

    std::vector<std::string> paths = {dir.path() + "/missing.txt", dir.path()};
    if (!rootcanread) paths.push_back(unreadable);
    for (const std::string& path : paths) {
        auto err = doc.VXimport(path);
        ASSERT_TRUE(err) << path;
        EXPECT_EQ(err->path, path);
        EXPECT_FALSE(err->reason.empty());
        EXPECT_EQ(doc.rawrows, rawbefore) << path;
        EXPECT_EQ(doc.qarray, cuesbefore) << path;
        EXPECT_EQ(doc.fname, "kept.txt");
        EXPECT_EQ(doc.title, "Cue List - kept.txt");
    }
}

TEST(TextIntake, AMillionLinesGoThroughImportAndBuild) {
    std::string bytes;
    const int cues = 250000;
    bytes.reserve(static_cast<size_t>(cues) * 48);
    for (int i = 0; i < cues; ++i) {
        bytes += "10:00:00:00 10:00:01:00\n";
        bytes += "JOHN\n";
        bytes += "  \n";
        bytes += "Hello\n";
    }
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    doc.VXimporttext("big.txt", bytes);
    ASSERT_EQ(doc.rawrows.size(), static_cast<size_t>(cues) * 3);
    EXPECT_EQ(doc.parse.qnum1st, 0);
    EXPECT_EQ(doc.parse.q1end, 2);
    doc.parselist();
    ASSERT_EQ(doc.qarray.size(), static_cast<size_t>(cues));
    EXPECT_EQ(doc.qarray.back().qnum, std::to_string(cues));
    EXPECT_EQ(doc.qarray.back().qline1, "|JOHN|Hello");
}

} // namespace
