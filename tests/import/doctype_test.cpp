#include "import/doctype.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

TEST(Doctype, ImporterByTheNamesLastThreeCharacters) {
    // The window opens text and PDF documents only; the converter takes every
    // importer and reads any other file as a text list. The folder never counts.
    using enum doctype;
    struct {
        const char* name;
        doctype opened;
        doctype converted;
    } cases[] = {
        {"/x/SCRIPT.TXT", text, text},
        {"notes.mytxt", text, text},
        {"a.PDF", pdf, pdf},
        {"notes.text", none, text},
        {"list.srt", none, srt},
        {"LIST.Vxl", none, vxl},
        {"talk.VTT", none, vtt},
        {"sheet.CSV", csv, csv},
        {"sheet.tsv", tsv, tsv},
        {"sheet.xlsx", csv, csv},
        {"old.XLS", csv, csv},
        {"calc.ods", csv, csv},
        {"tx", none, text},
        {"/cues.pdf/list", none, text},
        {"", none, text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dispatchbyname(c.name), c.opened) << c.name;
        EXPECT_EQ(importerbyname(c.name), c.converted) << c.name;
    }
}

TEST(Doctype, SessionExportByContent) {
    // A session export saved as text goes to its own reader whatever its
    // name; other importers keep theirs.
    using enum doctype;
    EXPECT_EQ(importerbycontent(text, "SESSION NAME:\tReel 2\n"), session);
    EXPECT_EQ(importerbycontent(text, "101 01:00:10:02 NORA\n"), text);
    EXPECT_EQ(importerbycontent(srt, "SESSION NAME:\tReel 2\n"), srt);
    EXPECT_EQ(importerbycontent(csv, "SESSION NAME:\tReel 2\n"), csv);
    EXPECT_EQ(doctypename(session), "session");
    EXPECT_EQ(doctypename(tsv), "tsv");
}

} // namespace
