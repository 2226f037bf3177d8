// Writing the MIDI, cue-list, CSV and PDF files where it cannot be done: the
// error names the file and the reason, and nothing is left half-written.
#include "config/config.hpp"
#include "document/document.hpp"

#include "support/tempdir.hpp"
#include "support/unwritable.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using tarvok::document;

// Each test hands one unusable path to expectallfail, which tries all four writers on it in turn.
// Every writer works on the same two-cue document, so only the path decides the outcome.
class outputfailure : public ::testing::Test {
protected:
    testsupport::tempdir dir;
    tarvok::config cfg;
    document doc{cfg};

    void SetUp() override {
        for (const char* in : {"01:00:00:00", "01:00:05:00"}) {
            tarvok::cuedata q;
            q.qnum = "101";
            q.qin = in;
            q.qline1 = "Hello";
            doc.qarray.append(q);
        }
        doc.tcstart = "01:00:00:00";
    }

    /// Every writer on one path: each must fail and name the path.
    void expectallfail(const std::string& path) {
        // A writer returns an empty optional when it succeeds. A returned error must carry the
        // exact path it was given and a non-empty reason.
        const struct {
            const char* name;
            std::function<std::optional<tarvok::fileerror>()> write;
        } writers[] = {
            {"MIDI file",
             [&] {
                 tarvok::midireport report;
                 return doc.Writemfile(path, 0, tarvok::protectedfile::keep, report);
             }},
            {"cue-list file", [&] { return doc.savetabfile(path, tarvok::protectedfile::keep); }},
            {"CSV file", [&] { return doc.exportcsv(path, tarvok::protectedfile::keep); }},
            {"cue sheets", [&] { return doc.exportsheets(path, {}, tarvok::protectedfile::keep); }},
        };
        for (const auto& w : writers) {
            SCOPED_TRACE(w.name);
            // Because an ASSERT inside this helper returns from it, the first writer that reports
            // no error stops the loop and the remaining writers are not tried.
            auto err = w.write();
            ASSERT_TRUE(err.has_value());
            EXPECT_EQ(err->path, path);
            EXPECT_FALSE(err->reason.empty());
        }
    }
};

TEST_F(outputfailure, FolderThatDoesNotExist) {
    expectallfail(dir.path() + "/no/such/folder/out.mid");
    // None of the writers may create the missing folders on the way, so no "no" folder may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/no"));
}

TEST_F(outputfailure, ReadOnlyFolder) {
    const std::string scratch = dir.path() + "/ro";
    std::filesystem::create_directory(scratch);
    // When no folder here can be made to refuse new files, readonlyfolder gives back nothing and
    // the test is skipped rather than failed.
    const auto folder = testsupport::readonlyfolder(scratch);
    if (!folder) GTEST_SKIP() << "no folder here refuses new files";
    expectallfail(*folder + "/tarvok-out.mid");
    // Owner permissions are restored so that the temporary folder can be removed when it goes out
    // of scope.
    std::filesystem::permissions(scratch, std::filesystem::perms::owner_all);
}

TEST_F(outputfailure, FullDiskLeavesNothingHalfWritten) {
    // Opening /dev/full succeeds, but every write to it fails for lack of space, so each writer
    // fails partway rather than at the open.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The device itself, and a name that leads to it.
    const std::string link = dir.path() + "/reel.mid";
    std::filesystem::create_symlink("/dev/full", link);
    for (const std::string& path : {std::string("/dev/full"), link}) {
        SCOPED_TRACE(path);
        expectallfail(path);
    }
    // The link must still be a link, not replaced by a regular file, and the folder must hold
    // nothing else, so no temporary file was left behind.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
