// CSV and TSV spotting lists into cues.
#include "import/csvimport.hpp"
#include "import/csvtable.hpp"
#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using testsupport::cuerows;
using testsupport::datafile;
using testsupport::slurp;

namespace {

// Short names for the two frame rates the tests read times at.
constexpr vxsr::tcstd fps25 = vxsr::tcstd::fps25;
constexpr vxsr::tcstd fps30 = vxsr::tcstd::fps30;

// Reads a test data file from the csv folder into one string.
std::string fixture(const std::string& name) {
    return slurp(datafile("csv/" + name));
}

// Parses mapping text, marking a failed parse as a test failure; the mapping is returned either
// way.
csvmapping mapping(std::string_view text) {
    csvmapping m;
    EXPECT_EQ(parsemapping(text, m), std::nullopt) << text;
    return m;
}

TEST(CsvTable, QuotingAndRecords) {
    struct {
        const char* text;
        char delimiter;
        std::vector<std::vector<std::string>> fields;
        std::vector<size_t> rows;
    } cases[] = {
        {"a,b,c\n", ',', {{"a", "b", "c"}}, {1}},
        {"\"a,b\",\"say \"\"hi\"\"\",c", ',', {{"a,b", "say \"hi\"", "c"}}, {1}},
        // A line break inside quotes stays in the field, CR LF as "\n"; the
        // next record is in spreadsheet row 2 all the same.
        {"\"one\r\ntwo\",x\r\ny,z\r\n", ',', {{"one\ntwo", "x"}, {"y", "z"}}, {1, 2}},
        // Blank rows are passed over but counted; a lone CR ends a record.
        {"a;b\n\n\rc;d", ';', {{"a", "b"}, {"c", "d"}}, {1, 4}},
        // Empty fields, an empty quoted field, a quote inside a bare field,
        // text after a closing quote.
        {"a,,\"\",b\"c,\"d\"e\n", ',', {{"a", "", "", "b\"c", "de"}}, {1}},
        {"a\tb,c\t\"d\te\"\n", '\t', {{"a", "b,c", "d\te"}}, {1}},
        {"\xEF\xBB\xBF"
         "Cue,In\n",
         ',',
         {{"Cue", "In"}},
         {1}},
    };
    // Each record keeps its fields and its spreadsheet row, so rows skipped as blank still count:
    // in the ";" case the blank line is row 2, the lone CR ends row 3 and "c;d" is row 4. The
    // byte-order mark is dropped from the first field.
    for (auto& c : cases) {
        const csvtable t = splitcsv(c.text, c.delimiter);
        EXPECT_EQ(t.error, "") << c.text;
        std::vector<std::vector<std::string>> fields;
        std::vector<size_t> rownumbers;
        for (const csvrecord& r : t.records)
            fields.push_back(r.fields), rownumbers.push_back(r.row);
        EXPECT_EQ(fields, c.fields) << c.text;
        EXPECT_EQ(rownumbers, c.rows) << c.text;
    }
    // The error names the row where the open quote starts, here 2, not the end of the text.
    EXPECT_EQ(splitcsv("a,b\nc,\"never closed\nd,e\n", ',').error,
              "The quoted field that starts in row 2 is never closed");
    // The third argument caps the records read, here 2 of 4.
    EXPECT_EQ(splitcsv("a\nb\nc\nd\n", ',', 2).records.size(), 2u);
}

TEST(CsvTable, DelimiterDetection) {
    struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"Cue,In,Text\n1,01:00:00:00,hello\n", ','},
        {"Cue;In;Text\n1;01:00:00:00;Ja, gut\n2;01:00:01:00;Nein, nie, nicht\n", ';'},
        {"Cue\tIn\tText\n1\t01:00:00:00\tyes, no; maybe\n", '\t'},
        {"Cue,Text\n1,\"a;b;c;d\"\n2,\"e;f;g\"\n", ','}, // semicolons quoted away
        {"a;b,c\n", ';'},                                // a tie: ";" before ","
        {"just words\n", ','},
    };
    // The cases show quoted delimiters are not counted, a tie goes to ";", and text with no
    // delimiter falls back to ",".
    for (auto& c : cases) EXPECT_EQ(detectdelimiter(c.text), c.delimiter) << c.text;
}

TEST(CsvImport, DelimitersHeadersAndQuoting) {
    struct {
        const char* file;
        char delimiter;
        bool header;
        const char* mapping;
        std::vector<std::string> cues;
    } cases[] = {
        // BOM, CR LF, a quoted comma, doubled quotes, a blank row, a line
        // break in the text (the second line, as no column gives one), a row
        // without a number, a missing out time.
        {"spotting_comma.csv",
         ',',
         true,
         "number=1,character=2,in=3,out=4,line1=5",
         {"N101|01:00:10:02|01:00:12:29|NORA|Wait, is the ferry in?|",
          "D7|01:00:13:00|01:00:14:15|DAN|She said \"tonight\", not now.|",
          "D8|01:00:15:00|01:00:16:10|NORA|Then we wait.|All of us.",
          "N120|01:00:30:00||NORA|Behind you!|"}},
        // Other heading names; times with "." and ";" separators.
        {"spotting_semicolon.csv",
         ';',
         true,
         "number=1,character=2,in=3,out=4,line1=5,line2=6",
         {"101|01:00:10:02|01:00:12:29|NORA|Ja, die Fähre kommt.|leise",
          "102|01:00:13;00|01:00:14;15|DAN|Nein, nicht heute.|"}},
        // No header: times, a column of short numbers, then character and text.
        {"spotting_tab.tsv",
         '\t',
         false,
         "number=1,character=4,in=2,out=3,line1=5",
         {"101|01:00:10:02|01:00:12:29|NORA|Is the ferry in yet?|",
          "102|01:00:13:00|01:00:14:15|DAN|Not tonight, Nora.|",
          "103|01:00:15:00||NORA|Then we wait.|"}},
        // Columns missing: numbered from 1, no out times.
        {"some_columns.csv",
         ',',
         true,
         "character=1,in=2,line1=3",
         {"1|01:00:10:02||NORA|Is the ferry in yet?|", "2|01:00:13:00||DAN|Not tonight.|"}},
    };
    // Each file is read at 30 fps; the guessed delimiter, header, mapping and cues are checked,
    // and none may warn. A cue row reads number, in, out, character, line1, line2, split by "|".
    for (auto& c : cases) {
        csvoptions opt;
        opt.std = fps30;
        const csvresult r = readcsv(fixture(c.file), opt);
        ASSERT_TRUE(r.ok()) << c.file << ": " << r.error;
        EXPECT_EQ(r.delimiter, c.delimiter) << c.file;
        EXPECT_EQ(r.header, c.header) << c.file;
        EXPECT_EQ(mappingtext(r.mapping), c.mapping) << c.file;
        EXPECT_EQ(cuerows(r.cues), c.cues) << c.file;
        EXPECT_TRUE(r.warnings.empty()) << c.file;
    }
}

TEST(CsvImport, TimesAtTheChosenRateAndBadTimes) {
    csvoptions opt;
    opt.std = fps30;
    // Row 5 in the warnings is the fifth line of the file, the header being row 1, so it is the
    // fourth cue, kept with both times empty.
    const csvresult r = readcsv(fixture("times.csv"), opt);
    ASSERT_TRUE(r.ok()) << r.error;
    // Plain numbers under a heading that says frames are frame counts. The
    // row with bad times stays, with both times empty and a warning each.
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{
                                   "1|00:50:00:00|00:50:01:20||frame counts|",
                                   "2|01:00:02:15|01:00:03:01||milliseconds|",
                                   "3|01:00:04:00|01:00:05:10||one-digit hours|",
                                   "4||||bad times|",
                               }));
    EXPECT_EQ(r.warnings, (std::vector<std::string>{
                              "Row 5: \"01:61:00:00\" is not a time; the in time is left empty",
                              "Row 5: \"abc\" is not a time; the out time is left empty"}));
}

// Times and columns as audio and picture tools write them.
TEST(CsvImport, TimesInSecondsMinutesAndTimecodeColumns) {
    struct {
        const char* name;
        const char* text;
        std::vector<std::string> cues;
        std::vector<std::string> warnings;
    } cases[] = {
        {"minutes and seconds, with and without a fraction",
         "Cue,In,Out,Dialogue\n1,7:07.500,07:09,Below the hour\n2,59:59.960,1:00:00:00,At it\n",
         {"1|00:07:07:12|00:07:09:00||Below the hour|", "2|00:59:59:24|01:00:00:00||At it|"},
         {}},
        {"decimal seconds, and whole ones under a heading that says seconds",
         "Start (s),End (s),Text\n427,430.5,One\n1.04,2,Two\n",
         {"1|00:07:07:00|00:07:10:12||One|", "2|00:00:01:01|00:00:02:00||Two|"}, {}},
        {"\"Seconds\" as the in column",
         "Seconds,Text\n90,Late\n", {"1|00:01:30:00|||Late|"}, {}},
        {"a plain number among times, its unit not said",
         "In,Text\n01:00:01:00,A\n90,B\n", {"1|01:00:01:00|||A|", "2||||B|"},
         {"Row 3: \"90\" is a plain number, which may count frames or seconds (say which in "
          "the column mapping); the in time is left empty"}},
        {"a timecode column wins over a time of day; a comment is the text",
         "Date,Time,TimeCode (SMPTE),Comment\n2023-05-01,14:32:05,01:00:05:12,Fix the boom\n"
         "2023-05-01,14:33:10,01:00:09:00,Remove BOOM (UPDATED TC)\n",
         {"1|01:00:05:12|||Fix the boom|", "2|01:00:09:00|||Remove BOOM (UPDATED TC)|"}, {}},
        {"by content too: timecodes before clock times",
         "14:32:05,01:00:05:12,Fix the boom\n14:33:10,01:00:09:00,Again\n",
         {"1|01:00:05:12|||Fix the boom|", "2|01:00:09:00|||Again|"}, {}},
        {"a stereo track's second channel is the same clips",
         "Channel,Event,Clip Name,Start Time,End Time\n1,1,Hi.,01:00:01:00,01:00:02:00\n"
         "1,2,Go.,01:00:03:00,01:00:04:00\n2,1,Hi.,01:00:01:00,01:00:02:00\n"
         "2,2,Go.,01:00:03:00,01:00:04:00\n2,3,Only right.,01:00:05:00,01:00:06:00\n",
         {"1|01:00:01:00|01:00:02:00||Hi.|", "2|01:00:03:00|01:00:04:00||Go.|",
          "3|01:00:05:00|01:00:06:00||Only right.|"},
         {"2 rows repeat a clip of another channel: counted once"}},
    };
    // At 25 fps a fraction of a second becomes frames: 1.04 s is 1 s and 0.04 × 25 = 1 frame, so
    // 00:00:01:01; 0.96 s gives 24 frames, and 0.5 s gives frame 12. Five stereo rows whose second
    // channel repeats two clips yield three cues and one warning.
    for (const auto& c : cases) {
        csvoptions opt;
        opt.std = fps25;
        const csvresult r = readcsv(c.text, opt);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(cuerows(r.cues), c.cues) << c.name;
        EXPECT_EQ(r.warnings, c.warnings) << c.name;
    }
    // Whole numbers whose unit nothing says are no times; a mapping that
    // says it alone leaves the columns to the headings.
    const std::string text = "Cue,Start,Text\n1,427,Hello\n2,431,There\n";
    // With default options plain numbers under "Start" are an error and give no cues.
    csvresult r = readcsv(text, {});
    EXPECT_EQ(r.error, "Column 2 (\"Start\"), the in time, holds plain numbers, which may count "
                       "frames or seconds: say which in the column mapping (numbers=frames or "
                       "numbers=seconds)");
    EXPECT_TRUE(r.cues.empty());
    csvoptions opt;
    csvmapping seconds;
    // A mapping that says only numbers=seconds keeps the columns guessed from the headings; 427
    // seconds becomes 00:07:07:00.
    ASSERT_FALSE(parsemapping("numbers=seconds", seconds));
    opt.mapping = seconds;
    r = readcsv(text, opt);
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{"1|00:07:07:00|||Hello|",
                                                          "2|00:07:11:00|||There|"}));
}

TEST(CsvImport, GivenMappingDelimiterAndHeader) {
    // The header row read as data when told there is none; columns by hand.
    csvoptions opt;
    opt.std = fps25;
    opt.delimiter = ',';
    opt.header = csvheader::no;
    opt.mapping = mapping("line1=1, line2=2");
    const csvresult r = readcsv("Cue,Character\n1,NORA\n", opt);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.header);
    EXPECT_EQ(cuerows(r.cues), (std::vector<std::string>{"1||||Cue|Character", "2||||1|NORA"}));
}

TEST(CsvImport, PreviewShowsTheFirstRowsAndTheGuess) {
    csvoptions opt;
    opt.std = fps25;
    // The preview stops at 2 data rows, so rows[1] is the second cue, while the column count and
    // mapping still cover all five columns.
    const csvpreview p = previewcsv(fixture("spotting_comma.csv"), opt, 2);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.delimiter, ',');
    EXPECT_TRUE(p.header);
    EXPECT_EQ(p.headings,
              (std::vector<std::string>{"Cue", "Character", "TC In", "TC Out", "Dialogue"}));
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[1][4], "She said \"tonight\", not now.");
    EXPECT_EQ(p.columns, 5u);
    EXPECT_EQ(mappingtext(p.mapping), "number=1,character=2,in=3,out=4,line1=5");
}

TEST(CsvImport, BadInputIsAnErrorWithNoCues) {
    // The stored column is counted from 0: index 6 is reported as column 7 in the error, while
    // mapping text counts from 1.
    csvmapping beyond;
    beyond[csvfield::line1] = 6;
    struct {
        std::string text;
        std::optional<csvmapping> mapping;
        const char* error;
    } cases[] = {
        {"", std::nullopt, "The file is empty"},
        {"\xEF\xBB\xBF\r\n\r\n", std::nullopt, "The file is empty"},
        {std::string("PK\x03\x04\x14\x00\x06\x00", 8), std::nullopt,
         "The file is a spreadsheet workbook, not text: save it from the spreadsheet as CSV "
         "(comma or tab separated) and import that file"},
        {"Cue,In,Text\n", std::nullopt, "The file holds no rows below its header"},
        {"Cue,In,Text\n1,01:00:00:00,hi\n", beyond,
         "The mapping takes line1 from column 7, but the file has 3 columns"},
        {"Cue,In,Text\n1,\"01:00:00:00,hi\n", std::nullopt,
         "The quoted field that starts in row 2 is never closed"},
        {"Cue,In,Text\n,,\n , ,\n", std::nullopt,
         "The file's rows are empty in every column the mapping takes"},
    };
    // Each bad input gives one error and leaves both cues and warnings empty: a byte-order mark
    // with blank lines counts as empty, and rows of blanks and spaces count as empty in every
    // mapped column.
    for (auto& c : cases) {
        csvoptions opt;
        opt.std = fps25;
        opt.mapping = c.mapping;
        const csvresult r = readcsv(c.text, opt);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.cues.empty()) << c.text;
        EXPECT_TRUE(r.warnings.empty()) << c.text;
    }
    // A text that starts with the same two letters but not the rest of the workbook signature is
    // not flagged.
    EXPECT_TRUE(workbookproblem("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old workbook").has_value());
    EXPECT_FALSE(workbookproblem("PK are the initials").has_value());
}

TEST(CsvImport, ColumnMappingText) {
    struct {
        const char* text;
        const char* error; ///< nullptr: read, and written back as `back`
        const char* back;
    } cases[] = {
        {"number=1,character=2,in=3,out=4,line1=5", nullptr,
         "number=1,character=2,in=3,out=4,line1=5"},
        {" LINE2 = 7 , in=1 ,", nullptr, "in=1,line2=7"},
        {"in=0", "\"in=0\": the column is a number from 1", nullptr},
        {"in=x", "\"in=x\": the column is a number from 1", nullptr},
        {"start=1",
         "\"start=1\" is not FIELD=COLUMN with FIELD one of number, character, in, "
         "out, line1, line2 (or numbers=frames, numbers=seconds)",
         nullptr},
        {"in",
         "\"in\" is not FIELD=COLUMN with FIELD one of number, character, in, out, line1, "
         "line2 (or numbers=frames, numbers=seconds)",
         nullptr},
        {"in=2,numbers=Seconds", nullptr, "in=2,numbers=seconds"},
        {"in=2,numbers=feet", "\"numbers=feet\": plain numbers count frames or seconds",
         nullptr},
        {"", "the column mapping names no column", nullptr},
    };
    // Spaces, letter case and a trailing comma are accepted, and the text is written back in a
    // fixed field order with the numbers unit in lower case; a column of 0 or a non-number, an
    // unknown field and an empty text are errors.
    for (auto& c : cases) {
        csvmapping m;
        auto err = parsemapping(c.text, m);
        if (c.error) {
            EXPECT_EQ(err, std::optional<std::string>(c.error)) << c.text;
        } else {
            EXPECT_EQ(err, std::nullopt) << c.text;
            EXPECT_EQ(mappingtext(m), c.back) << c.text;
        }
    }
}

} // namespace
