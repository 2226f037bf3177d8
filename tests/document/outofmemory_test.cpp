// Operations that run out of memory: imports and outputs report it, naming
// what they were doing; the Build and the template split throw for their
// callers to report; and every one of them leaves the document as it was.
#include "config/config.hpp"
#include "document/document.hpp"
#include "output/midifile.hpp"
#include "output/vxlfile.hpp"

#include "support/allocationcap.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

namespace {

using tarvok::document;

/// Above the write buffer of an output (64 KiB), below what the lists take.
constexpr size_t cap = 96 << 10;

/// What a failed operation must leave as it was.
struct docstate {
    std::string cues;
    std::vector<std::string> rawrows;
    int64_t firstselected;
    std::string fname, title, tcstart;
    int32_t q1start, qsel, page;
    bool operator==(const docstate&) const = default;
};

docstate stateof(const document& doc) {
    return {tarvok::vxltext(doc.qarray),
            doc.rawrows,
            doc.rawsel.first(),
            doc.fname,
            doc.title,
            doc.tcstart,
            doc.parse.q1start,
            doc.qsel,
            doc.page};
}

/// A dialogue list of `n` cues (at most 3600), two lines each, numbered with
/// four digits, a second apart.
std::string dialogue(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char tc[32];
        std::snprintf(tc, sizeof tc, "10:%02d:%02d:00", i / 60, i % 60);
        text += std::to_string(1000 + i) + " JOHN " + tc + "\nLine " + std::to_string(i) +
                " of the scene, as the actor says it\n";
    }
    return text;
}

class outofmemory : public ::testing::Test {
protected:
    testsupport::tempdir dir;
    tarvok::config cfg;
    document doc{cfg};

    std::string tmp(const std::string& name) const { return dir.path() + "/" + name; }

    /// A document holding a short list, built from a file, on the cue list page.
    void SetUp() override {
        doc.buildopts.syear = "2024";
        doc.setcuelen(1);
        doc.VXimporttext("reel1.txt", dialogue(3));
        doc.kok_Action();
        ASSERT_EQ(doc.qarray.size(), 3u);
    }
};

TEST_F(outofmemory, ImportsReportItAndChangeNothing) {
    // Larger than the cap as a whole, and small enough to read but larger
    // than the cap once decoded (each accented byte becomes two).
    testsupport::writebytes(tmp("big.txt"), dialogue(3000));
    testsupport::writebytes(tmp("accents.txt"), "101 JOHN 10:00:00:00\n" +
                                                    std::string(cap * 3 / 4, '\xE9') + "\n");
    testsupport::writebytes(tmp("big.srt"), [] {
        std::string s;
        for (int i = 1; i < 3000; ++i)
            s += std::to_string(i) + "\n00:00:01,000 --> 00:00:02,000\nText\n\n";
        return s;
    }());
    tarvok::cuelist empty;
    for (int i = 0; i < 3000; ++i) empty.append(tarvok::cuedata{});
    testsupport::writebytes(tmp("big.vxl"), tarvok::vxltext(empty));
    struct row {
        const char* file;
        tarvok::doctype kind;
    };
    for (const row& c :
         {row{"big.txt", tarvok::doctype::text}, row{"accents.txt", tarvok::doctype::text},
          row{"big.srt", tarvok::doctype::srt}, row{"big.vxl", tarvok::doctype::vxl}}) {
        SCOPED_TRACE(c.file);
        const docstate before = stateof(doc);
        std::optional<tarvok::fileerror> err;
        {
            testsupport::allocationcap limit(cap);
            err = doc.importfile(tmp(c.file), c.kind);
        }
        ASSERT_TRUE(err);
        EXPECT_EQ(err->kind, tarvok::errorkind::outofmemory);
        EXPECT_EQ(err->message(), tmp(c.file) + ": not enough memory to import the file");
        EXPECT_TRUE(stateof(doc) == before);
        // With memory enough, the same file goes in.
        EXPECT_FALSE(doc.importfile(tmp(c.file), c.kind));
        doc.VXimporttext("reel1.txt", dialogue(3));
        doc.kok_Action();
    }
}

TEST_F(outofmemory, BuildAndTemplateSplitThrowAndChangeNothing) {
    // The cue numbers run through the year: its rows are cues, not year lines.
    doc.buildopts.fyear = true;
    doc.VXimporttext("long.txt", dialogue(3000));
    const docstate imported = stateof(doc);
    {
        testsupport::allocationcap limit(cap);
        EXPECT_THROW(doc.kok_Action(), std::bad_alloc);
    }
    EXPECT_TRUE(stateof(doc) == imported);
    doc.KNew_Action();
    doc.kok_Action(); // with memory enough
    ASSERT_EQ(doc.qarray.size(), 3000u);

    const docstate built = stateof(doc);
    {
        testsupport::allocationcap limit(cap);
        EXPECT_THROW(doc.applyticks({{1, tarvok::role_char}, {2, tarvok::role_line1}}),
                     std::bad_alloc);
    }
    EXPECT_TRUE(stateof(doc) == built);
    EXPECT_FALSE(doc.grid.ticks[1][tarvok::role_char]);
}

TEST_F(outofmemory, OutputsReportItOrNeedNoMemoryForTheList) {
    doc.VXimporttext("long.txt", dialogue(3000));
    doc.kok_Action();
    const std::string expected = tarvok::vxltext(doc.qarray);
    tarvok::midireport expectedreport;
    const std::string expectedmidi =
        tarvok::midibytes(doc.qarray, doc.midisettings(0), expectedreport);
    std::optional<tarvok::fileerror> midi, vxl;
    tarvok::midireport report;
    {
        testsupport::allocationcap limit(cap);
        // Both files are written cue by cue: the MIDI file measured first.
        midi = doc.Writemfile(tmp("out.mid"), 0, tarvok::protectedfile::keep, report);
        vxl = doc.savetabfile(tmp("out.vxl"), tarvok::protectedfile::keep);
    }
    ASSERT_FALSE(midi) << midi->message();
    EXPECT_TRUE(testsupport::slurp(tmp("out.mid")) == expectedmidi);
    EXPECT_EQ(report.markers, expectedreport.markers);
    EXPECT_GT(report.markers, 0);
    ASSERT_FALSE(vxl) << vxl->message();
    EXPECT_TRUE(testsupport::slurp(tmp("out.vxl")) == expected);
}

} // namespace
