// The converter's JSON for every importer, with and without its optional
// parts, checked against the schema in docs/ by a JSON Schema validator
// (python3-jsonschema): the documentation describes every key it writes.
#include "cli/clifixture.hpp"

#include <cstdlib>
#include <set>

namespace {

using json = nlohmann::json;

// Adds a way to run the schema validator on files written by the converter.
class schema : public clitestbase {
protected:
    /// The validator's verdict on the files: its exit status, and its report
    /// of the files that do not match in `report`.
    int validate(const std::vector<std::string>& files, std::string& report) const {
        // The two macros are joined to the literals at compile time; every path is put in single
        // quotes for the shell.
        std::string cmd = "/usr/bin/python3 '" TARVOK_SCHEMA_CHECK "' '" TARVOK_SCHEMA "'";
        for (const std::string& f : files) cmd += " '" + f + "'";
        // Both of the validator's streams go to report.txt, which is read back into `report`.
        cmd += " > '" + tmp("report.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        report = clitest::slurp(tmp("report.txt"));
        // std::system returns a wait status; it gives -1 when the shell did not exit normally. The
        // tests expect 0 when every file matches and 1 when one does not.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(schema, EveryImporterWritesWhatTheSchemaDescribes) {
    struct row {
        std::string name;
        std::vector<std::string> args;
    };
    const std::string midi = tmp("out.mid");
    // Fourteen runs cover ten sources, with "text" taken three ways and "tsv" two. Options such as
    // --raw, --template, --sort, --no-notes, --columns and a MIDI output beside the JSON bring in
    // the optional parts.
    const std::vector<row> cases = {
        {"text", {data("two_cues.txt"), "--raw", "-o", midi}},
        {"text-template", {data("outpoint.txt"), "--template", "character=1,line1=2"}},
        {"text-table", {data("table.txt")}},
        {"pdf", {data("two_cues.pdf")}},
        {"srt", {data("legacy.srt"), "--raw", "-o", midi, "--rate", "29.97df"}},
        {"vtt", {testsupport::datafile("window/short.vtt")}},
        {"vxl", {data("list.vxl"), "-o", midi, "--sort", "in"}},
        {"session", {testsupport::datafile("session/spotting_ndf.txt"), "-o", midi}},
        {"markers", {testsupport::datafile("session/markers_plain.txt"), "--raw"}},
        {"csv", {testsupport::datafile("csv/spotting_comma.csv"), "-o", midi}},
        {"tsv", {testsupport::datafile("csv/spotting_tab.tsv"), "--no-notes", "-o", midi}},
        {"tsv-numbers",
         {testsupport::datafile("csv/spotting_tab.tsv"), "--columns", "in=3,line1=5,numbers=frames"}},
        {"markerlist", {testsupport::datafile("markers/locators.edl"), "-o", midi}},
        {"detx", {testsupport::datafile("markers/script.detx"), "--raw"}},
    };
    std::vector<std::string> files;
    std::set<std::string> sources;
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        // The JSON output is named first, and the case's own arguments, which may name another
        // output, come after it.
        std::vector<std::string> args = {"convert", "-q", "-o", tmp(c.name + ".json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const clitest::runresult r = run(args);
        // ASSERT ends the test here, because a missing JSON file would make the parse below throw.
        ASSERT_EQ(r.status, 0) << r.err;
        files.push_back(tmp(c.name + ".json"));
        const json j = json::parse(clitest::slurp(files.back()));
        EXPECT_EQ(j.at("format"), "tarvok-cuelist");
        EXPECT_EQ(j.at("version"), 1);
        sources.insert(j.at("source").get<std::string>());
    }
    // Comparing sets makes sure every source is written at least once and that no other source
    // name appears.
    EXPECT_EQ(sources, (std::set<std::string>{"text", "pdf", "srt", "vtt", "vxl", "session",
                                              "csv", "tsv", "markers", "detx"}));
    std::string report;
    // All the files are checked by one validator run, and its report says which of them failed.
    EXPECT_EQ(validate(files, report), 0) << report;
}

// The schema holds the converter to it: JSON that differs from what it
// describes fails the check.
TEST_F(schema, OutputThatDiffersFromTheSchemaIsRejected) {
    // Each variant copies this known-good document and changes a single thing.
    const json good = convertjson({data("subs.srt")});
    struct row {
        std::string name;
        json doc;
    };
    std::vector<row> cases;
    auto variant = [&](const std::string& name, auto change) {
        json j = good;
        change(j);
        cases.push_back({name, j});
    };
    variant("unknown key", [](json& j) { j["extra"] = 1; });
    variant("window's rate label", [](json& j) { j["rate"] = "25 fps"; });
    variant("layout number", [](json& j) { j["analysis"] = {{"layout", 1}}; });
    variant("subtitle count missing", [](json& j) { j.erase("untimed_subtitles"); });
    variant("later version", [](json& j) { j["version"] = 2; });
    variant("cue key missing", [](json& j) { j["cues"][0].erase("line2"); });
    for (const row& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::writebytes(tmp("bad.json"), c.doc.dump());
        std::string report;
        // Status 1 is the validator's answer when a file does not match the schema.
        EXPECT_EQ(validate({tmp("bad.json")}, report), 1) << report;
    }
    // The unchanged document passes, so each failure above comes from its one change.
    testsupport::writebytes(tmp("good.json"), good.dump());
    std::string report;
    EXPECT_EQ(validate({tmp("good.json")}, report), 0) << report;
}

} // namespace
