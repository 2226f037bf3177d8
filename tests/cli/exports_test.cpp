// tarvok-cli's exports: the CSV file, the cue sheets with their layout and
// paper, and `--character`, which limits every output to one character.
#include "cli/clifixture.hpp"
#include "support/files.hpp"
#include "support/midicsv.hpp"
#include "support/sheettext.hpp"
#include "support/tools.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

namespace {

using json = nlohmann::json;
using testsupport::findlines;
using testsupport::rowpattern;

const std::string nightshift = std::string(TARVOK_EXAMPLES) + "/night_shift.txt";
const std::vector<std::string> nightshifttemplate = {"--template", "character=1,line1=2,line2=3"};

/// The locale variables removed, then those given set.
clitest::runoptions locale(std::vector<std::string> set) {
    clitest::runoptions o;
    o.env = {"LC_ALL", "LC_PAPER", "LANG"};
    o.env.insert(o.env.end(), set.begin(), set.end());
    return o;
}

class exports : public clitestbase {
protected:
    /// Converts the example with its template and the arguments given, writing
    /// the JSON beside the other outputs; returns the JSON's cues.
    json nightshiftrun(std::vector<std::string> args, clitest::runoptions opts = {}) {
        std::vector<std::string> all = {"convert", nightshift};
        all.insert(all.end(), nightshifttemplate.begin(), nightshifttemplate.end());
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"-o", tmp("list.json")});
        clitest::runresult r = run(all, std::move(opts));
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(clitest::slurp(tmp("list.json")), nullptr, false).value("cues", json());
    }
};

TEST_F(exports, CsvFileBytes) {
    EXPECT_EQ(convertfile({data("two_cues.txt"), "--template", "character=1,line1=2"}, "l.csv"),
              "\xEF\xBB\xBF"
              "Cue,Character,In,Out,Duration,Line 1,Line 2,GPO 1,GPO 2,GPO 3,GPO 4\r\n"
              "101,JOHN,01:00:10:00,01:00:11:00,00:00:01:00,Hello there,,off,off,off,off\r\n"
              "102,MARY,01:00:12:05,01:00:14:00,00:00:01:20,How are you,,off,off,off,off\r\n");
    // The durations follow the frame rate: 1 s 20 frames at 25 fps is 45 frames,
    // 14:00 less 12:05 at 30 fps is 1 s 25 frames.
    const std::string csv30 = convertfile({data("two_cues.txt"), "--rate", "30"}, "m.csv");
    EXPECT_NE(csv30.find(",01:00:12:05,01:00:14:00,00:00:01:25,"), std::string::npos) << csv30;
}

TEST_F(exports, EveryCueOnceUnderItsCharacterOnTheSheets) {
    const json cues = nightshiftrun({"-o", tmp("sheets.pdf")});
    ASSERT_EQ(cues.size(), 20u);
    const auto pages = testsupport::sheetpages(clitest::slurp(tmp("sheets.pdf")));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0].heading, "Cue sheets");
    for (const json& c : cues) {
        const std::string num = c.at("number"), in = c.at("in"), out = c.at("out");
        SCOPED_TRACE(num);
        const auto hits = findlines(pages, rowpattern({num, in, out}));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(pages[hits[0].first].heading, c.at("character").get<std::string>());
    }
    EXPECT_EQ(findlines(pages, std::regex("night_shift\\.txt +Frame rate: 25 fps +Start: "
                                          "01:00:00:00 +Date: \\d{4}-\\d\\d-\\d\\d"))
                  .size(),
              pages.size());
}

// SOURCE_DATE_EPOCH dates the sheets and the PDF: two runs give the same
// bytes. A value that is no time is refused before anything is read.
TEST_F(exports, SheetsFromSourceDateEpochAreTheSameBytes) {
    clitest::runoptions opts;
    opts.env = {"SOURCE_DATE_EPOCH=1796083200"}; // 2026-12-01 00:00:00 UTC
    nightshiftrun({"-o", tmp("a.pdf")}, opts);
    // The time of writing would differ by a second here.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    nightshiftrun({"-o", tmp("b.pdf")}, opts);
    const std::string a = clitest::slurp(tmp("a.pdf")), b = clitest::slurp(tmp("b.pdf"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "two runs differ";
    // cairo 1.16 writes the date without the "D:" that later versions put first.
    EXPECT_NE(a.find("20261201000000Z)"), std::string::npos);
    const auto pages = testsupport::sheetpages(a);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(findlines(pages, std::regex("Date: 2026-12-01")).size(), pages.size());

    for (const char* bad : {"SOURCE_DATE_EPOCH=yesterday", "SOURCE_DATE_EPOCH=-5"}) {
        SCOPED_TRACE(bad);
        clitest::runoptions badopts;
        badopts.env = {bad};
        expectfailure(run({"convert", nightshift, "-o", tmp("c.pdf")}, badopts), 2,
                      "SOURCE_DATE_EPOCH");
        EXPECT_FALSE(std::filesystem::exists(tmp("c.pdf")));
    }
}

// What the cue sheets have to say: a cue too long to print fails the output
// (the file is not written) naming the cue; characters no font has are a
// warning, and the sheets are written.
TEST_F(exports, SheetsRefuseTooLongCuesAndNameMissingCharacters) {
    std::string script;
    for (int w = 0; w < 60000; ++w) script += "w" + std::to_string(w) + " ";
    testsupport::writebytes(tmp("long.vxl"), "12\t01:00:00:00\t\tNORA\t" + script + "\t\n");
    clitest::runresult r = run({"convert", tmp("long.vxl"), "-o", tmp("long.pdf")});
    expectfailure(r, 1, "long.pdf: cue 12 (NORA) is too long for the cue sheets");
    EXPECT_FALSE(std::filesystem::exists(tmp("long.pdf")));

    if (testsupport::fonthas(0x1200)) GTEST_SKIP() << "an installed font has U+1200";
    testsupport::writebytes(tmp("ethiopic.vxl"), "1\t01:00:00:00\t\tNORA\t\u1200\t\n");
    r = run({"convert", tmp("ethiopic.vxl"), "-o", tmp("ethiopic.pdf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "tarvok-cli: warning: No installed font has these characters, which print "
                     "as boxes: U+1200 (\u1200)\n");
    EXPECT_TRUE(std::filesystem::exists(tmp("ethiopic.pdf")));
}

TEST_F(exports, SingleTable) {
    const json cues = nightshiftrun({"--sheets", "single", "-o", tmp("one.pdf")});
    const auto pages = testsupport::sheetpages(clitest::slurp(tmp("one.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].heading, "All characters");
    for (const json& c : cues)
        EXPECT_EQ(findlines(pages, rowpattern({c.at("number").get<std::string>(),
                                               c.at("character").get<std::string>()}))
                      .size(),
                  1u)
            << c.at("number");
}

TEST_F(exports, PaperFromTheOptionOrTheLocale) {
    const std::string a4 = "/MediaBox [ 0 0 595.2756 841.8898 ]";
    const std::string letter = "/MediaBox [ 0 0 612 792 ]";
    struct row {
        std::vector<std::string> env;
        std::vector<std::string> args;
        const std::string& box;
    };
    const std::vector<row> cases = {
        {{}, {}, a4},
        {{"LANG=en_US.UTF-8"}, {}, letter},
        {{"LANG=fr_CA.UTF-8"}, {}, letter},
        {{"LANG=en_GB.UTF-8"}, {}, a4},
        {{"LANG=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"}, {}, a4},
        {{"LC_ALL=es_MX.UTF-8", "LC_PAPER=de_DE.UTF-8"}, {}, letter},
        {{"LANG=en_US.UTF-8"}, {"--paper", "a4"}, a4},
        {{"LANG=de_DE.UTF-8"}, {"--paper", "letter"}, letter},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.env) + testing::PrintToString(c.args));
        std::vector<std::string> args = {"convert", data("two_cues.txt"), "-o", tmp("p.pdf")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const clitest::runresult r = run(args, locale(c.env));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(clitest::slurp(tmp("p.pdf")).find(c.box), std::string::npos);
    }
}

TEST_F(exports, CharacterLimitsEveryOutput) {
    const json cues = nightshiftrun({"--character", "HALE", "-o", tmp("hale.mid"), "-o",
                                     tmp("hale.vxl"), "-o", tmp("hale.csv"), "-o",
                                     tmp("hale.pdf")});
    const std::vector<std::string> hale = {"105", "107", "112", "114", "116"};
    std::vector<std::string> nums;
    for (const json& c : cues) {
        nums.push_back(c.at("number"));
        EXPECT_EQ(c.at("character"), "HALE");
    }
    EXPECT_EQ(nums, hale);
    // The MIDI file: the start marker and one marker per cue of HALE's.
    std::vector<std::string> markers;
    for (const std::string& line : testsupport::midicsv(clitest::slurp(tmp("hale.mid"))))
        if (line.find("Marker_t") != std::string::npos) markers.push_back(line);
    ASSERT_EQ(markers.size(), 6u);
    EXPECT_NE(markers[1].find("\"105 - 01:00:17:08\""), std::string::npos) << markers[1];
    const std::string vxl = clitest::slurp(tmp("hale.vxl"));
    EXPECT_EQ(std::count(vxl.begin(), vxl.end(), '\n'), 5);
    const std::string csv = clitest::slurp(tmp("hale.csv"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6);
    EXPECT_EQ(csv.find("NORA"), std::string::npos);
    const auto pages = testsupport::sheetpages(clitest::slurp(tmp("hale.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].heading, "HALE");
    // The name is taken without blanks around it, like the cues' names.
    EXPECT_EQ(nightshiftrun({"--character", " TEO "}).size(), 6u);
}

TEST_F(exports, CharacterNoCueHasIsAnErrorNamingTheCharacters) {
    std::vector<std::string> args = {"convert", nightshift};
    args.insert(args.end(), nightshifttemplate.begin(), nightshifttemplate.end());
    args.insert(args.end(), {"--character", "Hale", "-o", tmp("x.mid")});
    const clitest::runresult r = run(args);
    expectfailure(r, 2, "--character: no cue has the character 'Hale'");
    EXPECT_NE(r.err.find("'DISPATCH', 'HALE', 'NORA', 'TEO'"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp("x.mid")));
    // Without the template no cue has a character: "" picks them all.
    EXPECT_EQ(convertjson({nightshift, "--character", ""}).at("cues").size(), 20u);
    expectfailure(run({"convert", nightshift, "--character", "NORA"}), 2, "'' (no character)");
}

} // namespace
