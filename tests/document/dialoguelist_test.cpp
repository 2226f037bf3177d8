// Dialogue lists as studios and distributors lay them out, each read twice:
// from its text, and from a PDF of it through the converter, as the window's
// "Text" and "PDF" buttons read them, then built.
#include "config/config.hpp"
#include "document/document.hpp"
#include "import/pdfimport.hpp"
#include "import/templateguess.hpp"
#include "support/listpdf.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvok;

namespace {

// The expected fields of one built cue. qline1 holds every piece of the cue's text, each behind a
// bar, until a template splits them.
struct want {
    const char* qnum;
    const char* qin;
    const char* qout;
    const char* qline1;
};

/// A list, what it is built into, and what the Build says about it.
struct listcase {
    // Names the case in the trace of each failure.
    const char* name;
    // The list as its text; the PDF route writes this same text into a PDF.
    std::string text;
    std::vector<want> cues;
    // Expected warnings, in the order importwarnings gives them.
    std::vector<std::string> warnings;
    // Put into the config as "cuelen" before the list is read.
    int32_t cuelen = 0;
    int32_t rate = 0; ///< the frame-rate entry after the Build
};

// The two ways a list comes in, matching the window's buttons.
enum class route { text, pdf };

/// The list taken in by the route, analysed and built, in a document of its own.
class builtlist {
public:
    // Only builds once the config and build options are set, because the import and the Build read
    // them.
    builtlist(const listcase& c, route how) : doc_(cfg_) {
        cfg_.putint("cuelen", c.cuelen);
        doc_.buildopts.syear = "2024";
        if (how == route::text) {
            // The text route takes the file name and the text itself, with no file on disk.
            doc_.VXimporttext("list.txt", c.text);
        } else {
            // The PDF is written inside the test's own temporary directory, which is removed along
            // with the builtlist.
            const std::string pdf = dir_.path() + "/list.pdf";
            const std::string failed = testsupport::writelistpdf(pdf, c.text);
            EXPECT_EQ(failed, "");
            // The converter is looked up from the environment; with none found the import below
            // cannot succeed.
            const std::string converter = findconverter(convertersearch::fromenvironment());
            EXPECT_NE(converter, "") << "pdftotext (poppler-utils) is needed for this test";
            const auto err = doc_.importpdf(pdf, converter);
            // gtest evaluates the streamed message only on failure, so err is dereferenced only
            // when it holds an error.
            EXPECT_FALSE(err) << err->message();
        }
        // The Build, run after the import just as the window runs it.
        doc_.kok_Action();
        // The route decides which import's warnings are reported.
        kind_ = how == route::text ? doctype::text : doctype::pdf;
    }
    const document& doc() const { return doc_; }
    // For tests that go on to change the built document.
    document& edit() { return doc_; }
    std::vector<std::string> warnings() const { return doc_.importwarnings(kind_); }

private:
    testsupport::tempdir dir_;
    // Declared before doc_, so the config exists when doc_ is built from it.
    config cfg_;
    document doc_;
    doctype kind_ = doctype::text;
};

// Checks one case through both routes: the same cues, warnings and frame-rate entry must come out
// of the text and of its PDF.
void expectbuilt(const listcase& c) {
    for (const route how : {route::text, route::pdf}) {
        SCOPED_TRACE(std::string(c.name) + (how == route::text ? " (text)" : " (PDF)"));
        const builtlist built(c, how);
        const cuelist& got = built.doc().qarray;
        // Stops before indexing past the end, and prints the raw rows read so a wrong count shows
        // what the import saw.
        ASSERT_EQ(got.size(), c.cues.size()) << testing::PrintToString(built.doc().rawrows);
        for (size_t i = 0; i < c.cues.size(); ++i) {
            SCOPED_TRACE("cue " + std::to_string(i));
            EXPECT_EQ(got[i].qnum, c.cues[i].qnum);
            EXPECT_EQ(got[i].qin, c.cues[i].qin);
            EXPECT_EQ(got[i].qout, c.cues[i].qout);
            EXPECT_EQ(got[i].qline1, c.cues[i].qline1);
        }
        EXPECT_EQ(built.warnings(), c.warnings);
        EXPECT_EQ(built.doc().frmrate, c.rate);
    }
}

// A cue without times stays without; the cues after it keep their own times.
TEST(ListLayouts, CueBoundaries) {
    // A missing in time leaves that cue's times empty and is warned once, naming every such cue;
    // cues after it keep their times, wherever on the row or above it those times stand.
    const listcase cases[] = {
        {"a number-first cue without times",
         "101 ANNA 01:00:01:00 01:00:02:00\nHi.\n102 BEN\nWalla.\n"
         "103 CARL 01:00:05:00 01:00:06:00\nBye.\n104 DORA 01:00:07:00 01:00:08:00\nYes.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"102", "", "", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."},
          {"104", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {"1 cue has no in time: 102"}},
        {"two cues without times in a row, the times on rows of their own",
         "101 ANNA\n01:00:01:00 01:00:02:00\nHi.\n102 BEN\nWalla.\n103 CARL\nHey.\n"
         "104 DORA\n01:00:07:00 01:00:08:00\nYes.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"102", "", "", "|BEN|Walla."},
          {"103", "", "", "|CARL|Hey."},
          {"104", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {"2 cues have no in time: 102, 103"}},
        {"an in time only, the out times right of the dialogue",
         "101  ANNA                      01:00:01:00\n"
         "     Hi there.                 01:00:02:00\n"
         "102  BEN                       01:00:03:00\n"
         "     Walla.\n"
         "103  CARL                      01:00:05:00\n"
         "     Bye.                      01:00:06:00\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi there."},
          {"102", "01:00:03:00", "", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."}},
         {}},
        {"timecodes above the number, a cue without them",
         "01:00:01:00 01:00:02:00\n101 ANNA\nHi.\n102 BEN\nWalla.\n"
         "01:00:05:00 01:00:06:00\n103 CARL\nBye.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"102", "", "", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."}},
         {"1 cue has no in time: 102"}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// Digits in the dialogue are text: a number counts only where the first cue
// has its own.
TEST(ListLayouts, CueNumbersOnlyWhereTheFirstCueHasItsOwn) {
    // "714" and "213" stay in the dialogue. With no cue numbers at all, cues are numbered 1, 2, 3
    // by position, and a missing out time alone raises no warning.
    const listcase cases[] = {
        {"numbers first",
         "101 ANNA 01:00:01:00 01:00:02:00\nFlight 714 never landed.\n"
         "102 BEN 01:00:03:00 01:00:04:00\nGate 213, now.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Flight 714 never landed."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Gate 213, now."}},
         {}},
        {"numbers right after the timecodes",
         "01:00:01:00 01:00:02:00 101 ANNA\nFlight 714 never landed.\n"
         "01:00:03:00 01:00:04:00 102 BEN\nYes.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Flight 714 never landed."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Yes."}},
         {}},
        {"no cue numbers at all",
         "01:00:01:00 01:00:02:00 ANNA\nHi.\n01:00:03:00 BEN\n"
         "Flight 714 never landed.\n01:00:05:00 01:00:06:00 CARL\nBye.\n",
         {{"1", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"2", "01:00:03:00", "", "|BEN|Flight 714 never landed."},
          {"3", "01:00:05:00", "01:00:06:00", "|CARL|Bye."}},
         {}},
        {"the out time on the dialogue's row",
         "101  ANNA                        01:00:01:00\n"
         "     Flight 714 never landed.    01:00:02:00\n"
         "102  BEN                         01:00:03:00\n"
         "     Yes.                        01:00:04:00\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Flight 714 never landed."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Yes."}},
         {}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// Cue numbers with letters are numbers whole; a number used twice is told.
TEST(ListLayouts, CueNumbersWithLetters) {
    // A lettered or prefixed number like "101A" or "R2-102" stays whole. Repeats are warned in the
    // order of their second use, e.g. 101, 103, 102, not ascending. The second case sets cuelen to
    // 1 and keeps "AB12" as text.
    const listcase cases[] = {
        {"letters after and before",
         "101 ANNA 01:00:01:00 01:00:02:00\nHi.\n101A BEN 01:00:03:00 01:00:04:00\nWalla.\n"
         "R2-102 CARL 01:00:05:00 01:00:06:00\nBye.\nR2-102 DORA 01:00:07:00 01:00:08:00\nYes.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"101A", "01:00:03:00", "01:00:04:00", "|BEN|Walla."},
          {"R2-102", "01:00:05:00", "01:00:06:00", "|CARL|Bye."},
          {"R2-102", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {"1 cue number stands on more than one cue: R2-102"}},
        {"four digits, two digits are text",
         "R1-1001 ANNA 01:00:01:00\nAB12 is the code.\nR1-1001A BEN 01:00:03:00\nNo.\n",
         {{"R1-1001", "01:00:01:00", "", "|ANNA|AB12 is the code."},
          {"R1-1001A", "01:00:03:00", "", "|BEN|No."}},
         {},
         1},
        {"numbers out of order, three used twice, told in the order of their second use",
         "103 ANNA 01:00:01:00\nA.\n101 BEN 01:00:02:00\nB.\n102 CARL 01:00:03:00\nC.\n"
         "101 DORA 01:00:04:00\nD.\n103 EVE 01:00:05:00\nE.\n102 FAY 01:00:06:00\nF.\n",
         {{"103", "01:00:01:00", "", "|ANNA|A."},
          {"101", "01:00:02:00", "", "|BEN|B."},
          {"102", "01:00:03:00", "", "|CARL|C."},
          {"101", "01:00:04:00", "", "|DORA|D."},
          {"103", "01:00:05:00", "", "|EVE|E."},
          {"102", "01:00:06:00", "", "|FAY|F."}},
         {"3 cue numbers stand on more than one cue: 101, 103, 102"}},
        {"after the timecodes",
         "01:00:01:00 01:00:02:00 106 ANNA\nHi.\n01:00:03:00 01:00:04:00 106A BEN\nNo.\n",
         {{"106", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"106A", "01:00:03:00", "01:00:04:00", "|BEN|No."}},
         {}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// The word between an in and an out time is no text, and a placeholder for
// a time stands for one that is not known yet.
TEST(ListLayouts, SeparatorsAndPlaceholdersBetweenTimecodes) {
    // Hyphen, en dash, "to" and arrow between the times are dropped. A "--:--:--:--" placeholder
    // leaves its time empty, and only a missing in time is warned: cue 3, with just its out time
    // missing, is not named.
    const listcase cases[] = {
        {"separators",
         "01:00:01:00 - 01:00:02:00  MARY\nHi.\n01:00:03:00 \u2013 01:00:04:00  BEN\nWalla.\n"
         "01:00:05:00 to 01:00:06:00  CARL\nBye.\n01:00:07:00 \u2192 01:00:08:00  DORA\nYes.\n",
         {{"1", "01:00:01:00", "01:00:02:00", "|MARY|Hi."},
          {"2", "01:00:03:00", "01:00:04:00", "|BEN|Walla."},
          {"3", "01:00:05:00", "01:00:06:00", "|CARL|Bye."},
          {"4", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {}},
        {"placeholders",
         "01:00:01:00 - 01:00:02:00  MARY\nHi.\n--:--:--:-- - --:--:--:--  BEN\nWalla.\n"
         "01:00:05:00 - --:--:--:--  CARL\nBye.\n01:00:07:00 - 01:00:08:00  DORA\nYes.\n",
         {{"1", "01:00:01:00", "01:00:02:00", "|MARY|Hi."},
          {"2", "", "", "|BEN|Walla."},
          {"3", "01:00:05:00", "", "|CARL|Bye."},
          {"4", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {"1 cue has no in time: 2"}},
        {"numbers first",
         "101 01:00:01:00 - 01:00:02:00 MARY\nHi.\n102 --:--:--:-- BEN\nWalla.\n"
         "103 01:00:05:00 to 01:00:06:00 CARL (O.S.)\nBye.\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|MARY|Hi."},
          {"102", "", "", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL (O.S.)|Bye."}},
         {"1 cue has no in time: 102"}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// A first cue with an in time only: the second shows that out times stand
// on rows of their own.
TEST(ListLayouts, OutpointOnNewLineFromTheSecondCue) {
    // The warning expected when the first cue has an in time only and the second cue's out time
    // stands on a row of its own; when both times share the cue's row, as in the last case,
    // nothing is said.
    const std::string ticked = "\"Outpoint on new line\" is ticked: the first cue has an in "
                               "time only, and the second cue's out time stands on a row of its "
                               "own";
    const listcase cases[] = {
        {"times right of the dialogue",
         "101  ANNA                      01:00:01:00\n"
         "     Hi there.\n"
         "102  BEN                       01:00:03:00\n"
         "     Walla.                    01:00:04:00\n"
         "103  CARL                      01:00:05:00\n"
         "     Bye.                      01:00:06:00\n",
         {{"101", "01:00:01:00", "", "|ANNA|Hi there."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."}},
         {ticked}},
        {"timecodes first, each on a row",
         "01:00:01:00\n101 ANNA\nHi.\n01:00:03:00\n01:00:04:00\n102 BEN\nWalla.\n"
         "01:00:05:00\n01:00:06:00\n103 CARL\nBye.\n",
         {{"101", "01:00:01:00", "", "|ANNA|Hi."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."}},
         {ticked}},
        {"both times on the cue's row",
         "101 ANNA 01:00:01:00\nHi.\n102 BEN 01:00:03:00 01:00:04:00\nWalla.\n",
         {{"101", "01:00:01:00", "", "|ANNA|Hi."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Walla."}},
         {}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// Rows that repeat at the same place on most pages are the pages' headers
// and footers: a cue that runs across a page break goes on after them.
TEST(ListLayouts, PageHeadersAndFootersAreLeftOut) {
    // The same two header rows open every page.
    const std::string head = "THE LONG NIGHT \u2013 DIALOGUE LIST\n"
                             "Reel 2                                  12/03/2019\n";
    // Footers differ only in their page number.
    const auto foot = [](int page) {
        return "CONFIDENTIAL                            Page " + std::to_string(page) + " of 3\n";
    };
    const listcase cases[] = {
        {"three pages",
         head +
             "101 ANNA 01:00:01:00 01:00:02:00\nHi.\n102 BEN 01:00:03:00 01:00:04:00\n"
             "I saw him\n" +
             foot(1) + "\f" + head + "at the station.\n103 CARL 01:00:05:00 01:00:06:00\nBye.\n" +
             foot(2) + "\f" + head + "104 DORA 01:00:07:00 01:00:08:00\nYes.\n" + foot(3),
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hi."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|I saw him|at the station."},
          {"103", "01:00:05:00", "01:00:06:00", "|CARL|Bye."},
          {"104", "01:00:07:00", "01:00:08:00", "|DORA|Yes."}},
         {"7 rows of page headers and footers were left out"}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// Columns kept apart by runs of blanks: each text column's cells are a
// piece, a cell that wraps is joined back, a heading row names the columns.
TEST(ListLayouts, TablesReadByTheirColumns) {
    // The wrapped character cell "(O.S.)" joins its name with a space and the wrapped dialogue
    // cell joins its line. An empty note cell still adds an empty piece, hence the trailing bar on
    // cue 101. The repeated heading row is counted as one header row left out.
    const listcase cases[] = {
        {"cue, character, in, out, dialogue",
         "Cue   Character      TC In         TC Out        Dialogue\n"
         "101   DR. OKAFOR     01:00:01:00   01:00:02:00   I saw him\u2026 I saw him at\n"
         "                                                 the station.\n"
         "102   BEN                                        Walla.\n"
         "103   VOICE          01:00:05:00   01:00:06:00   Flight 714 never landed.\n"
         "      (O.S.)\n",
         {{"101", "01:00:01:00", "01:00:02:00",
           "|DR. OKAFOR|I saw him\u2026 I saw him at the station."},
          {"102", "", "", "|BEN|Walla."},
          {"103", "01:00:05:00", "01:00:06:00", "|VOICE (O.S.)|Flight 714 never landed."}},
         {"1 cue has no in time: 102"}},
        {"a spotting list with a note column, its heading repeated",
         "Cue    TC In         TC Out        Character    Dialogue               Note\n"
         "101    01:00:01:00   01:00:02:00   ANNA         Hello there, this is\n"
         "                                                a long line.\n"
         "102    01:00:03:00   01:00:04:00   BEN          Walla.                 breaths\n"
         "Cue    TC In         TC Out        Character    Dialogue               Note\n"
         "103    01:00:05:00   --:--:--:--   CARL         Bye.                   off-mic\n",
         {{"101", "01:00:01:00", "01:00:02:00", "|ANNA|Hello there, this is a long line.|"},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Walla.|breaths"},
          {"103", "01:00:05:00", "", "|CARL|Bye.|off-mic"}},
         {"1 row of a page header or footer was left out"}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// A list that names its frame rate sets the choice and says so; frames the
// rate does not have are told.
TEST(ListLayouts, RateTheListNames) {
    // Each rate the list names comes with the frame-rate entry it must set: 7 for the drop-frame
    // cases, 6 for 23.976, 5 for 29.97 non-drop, and 0, the default, when nothing is named. A
    // frame field at or above the rate is warned, e.g. 27 and 25 at 25 fps, and 30 at 29.97.
    const listcase cases[] = {
        {"drop-frame timecodes",
         "101 ANNA 01;00;01;00 01;00;02;29\nHi.\n102 BEN 01;00;03;00 01;00;04;00\nWalla.\n",
         {{"101", "01;00;01;00", "01;00;02;29", "|ANNA|Hi."},
          {"102", "01;00;03;00", "01;00;04;00", "|BEN|Walla."}},
         {"frame rate set to 29.97fps Drop, as the list names it: timecodes written with \";\""},
         0,
         7},
        {"a header naming the rate",
         "THE LONG NIGHT\nFrame rate: 23.976\n\n"
         "101 ANNA 01:00:01:00 01:00:02:23\nHi.\n102 BEN 01:00:03:00 01:00:04:00\nWalla.\n",
         {{"101", "01:00:01:00", "01:00:02:23", "|ANNA|Hi."},
          {"102", "01:00:03:00", "01:00:04:00", "|BEN|Walla."}},
         {"frame rate set to 23.98 fps, as the list names it: \"Frame rate: 23.976\""},
         0,
         6},
        {"29.97 non-drop, frames past it told",
         "Reel 2   29.97 fps NDF\n"
         "101 ANNA 01:00:01:00 01:00:02:29\nHi.\n102 BEN 01:00:03:00 01:00:04:30\nWalla.\n",
         {{"101", "01:00:01:00", "01:00:02:29", "|ANNA|Hi."},
          {"102", "01:00:03:00", "01:00:04:30", "|BEN|Walla."}},
         {"frame rate set to 29.97 Non Drop, as the list names it: \"Reel 2   29.97 fps NDF\"",
          "1 cue has frames not below the frame rate (29.97 Non Drop): 102"},
         0,
         5},
        {"a header naming the start timecode above the first cue",
         "THE LONG NIGHT\nFrame rate: 29.97 DF\nStart: 01:00:00;00\n\n"
         "101 ANNA 01;00;01;00 01;00;02;00\nHi.\n102 BEN 01;00;03;00 01;00;04;00\nWalla.\n",
         {{"101", "01;00;01;00", "01;00;02;00", "|ANNA|Hi."},
          {"102", "01;00;03;00", "01;00;04;00", "|BEN|Walla."}},
         {"frame rate set to 29.97fps Drop, as the list names it: \"Frame rate: 29.97 DF\" and "
          "timecodes written with \";\""},
         0,
         7},
        {"no rate named: 25, frames of 30 told",
         "101 ANNA 01:00:01:00 01:00:02:27\nFlight 714 at 30 fps.\n"
         "102 BEN 01:00:03:25 01:00:04:00\nWalla.\n",
         {{"101", "01:00:01:00", "01:00:02:27", "|ANNA|Flight 714 at 30 fps."},
          {"102", "01:00:03:25", "01:00:04:00", "|BEN|Walla."}},
         {"2 cues have frames not below the frame rate (25 fps): 101, 102"}},
    };
    // Each case runs through both routes.
    for (const listcase& c : cases) expectbuilt(c);
}

// The user's choice stands over the rate the list names.
TEST(ListLayouts, ChosenRateStands) {
    config cfg;
    document doc(cfg);
    doc.VXimporttext("list.txt", "101 ANNA 01;00;01;00 01;00;02;00\nHi.\n");
    // The import alone already sets the entry the list names.
    EXPECT_EQ(doc.frmrate, 7);
    // The user's choice, made before the Build, replaces it.
    doc.frmrate_Change(5);
    doc.kok_Action();
    EXPECT_EQ(doc.frmrate, 5);
    // With the list's rate overridden, there is no rate warning to report.
    EXPECT_EQ(doc.importwarnings(doctype::text), std::vector<std::string>{});
}

// A list built without a template proposes the one its first cue suggests,
// and that template splits it.
TEST(ListLayouts, FirstListProposesItsTemplate) {
    // Expected cues and warnings are left empty because expectbuilt is not used here; the cues are
    // checked after the template splits them.
    const listcase c = {"names, dialogue of one and two lines",
                        "101 DR. OKAFOR 01:00:01:00 01:00:02:00\nI saw him.\n"
                        "102 VOICE (O.S.) 01:00:03:00 01:00:04:00\nFlight 714\nnever landed.\n"
                        "103 JOS\u00C9 01:00:05:00 01:00:06:00\n\u201CTomorrow,\u201D he said\u2026\n",
                        {},
                        {}};
    for (const route how : {route::text, route::pdf}) {
        SCOPED_TRACE(how == route::text ? "text" : "PDF");
        builtlist built(c, how);
        document& doc = built.edit();
        // Before any split, the first cue's pieces suggest three ticks.
        const std::vector<gridtick> ticks = proposetemplate(doc.qarray);
        ASSERT_EQ(ticks.size(), 3u);
        // Once the ticks are applied, the pieces land in qchar, qline1 and qline2, and no further
        // proposal remains.
        doc.applyticks(ticks);
        EXPECT_TRUE(proposetemplate(doc.qarray).empty()) << "split: nothing more to propose";
        ASSERT_EQ(doc.qarray.size(), 3u);
        // A dialogue of two rows fills qline1 and qline2, while a single row leaves qline2 empty;
        // non-ASCII letters and quotes must survive both routes.
        const char* want[][3] = {{"DR. OKAFOR", "I saw him.", ""},
                                 {"VOICE (O.S.)", "Flight 714", "never landed."},
                                 {"JOS\u00C9", "\u201CTomorrow,\u201D he said\u2026", ""}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(doc.qarray[i].qchar, want[i][0]);
            EXPECT_EQ(doc.qarray[i].qline1, want[i][1]);
            EXPECT_EQ(doc.qarray[i].qline2, want[i][2]);
        }
    }
}

} // namespace
