#include "config/config.hpp"
#include "document/document.hpp"
#include "import/pdfimport.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace tarvok;
using testsupport::datafile;
using testsupport::tempdir;
using testsupport::writebytes;
namespace fs = std::filesystem;

namespace {

std::string readtext(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

/// Writes an executable shell script.
void writescript(const std::string& path, const std::string& body) {
    writebytes(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
}

/// Runs the test in a folder of its own, so that anything a shell might run
/// from a file name would leave its traces there.
class workdir {
public:
    workdir() : old_(fs::current_path()) { fs::current_path(dir_.path()); }
    ~workdir() { fs::current_path(old_); }
    const std::string& path() const { return dir_.path(); }

private:
    tempdir dir_;
    fs::path old_;
};

TEST(Pdf, TextPathAndArguments) {
    struct {
        const char* pdf;
        const char* txt;
    } paths[] = {
        {"/Scripts/Reel1.pdf", "/Scripts/Reel1.txt"},
        {"Scene.PDF", "Scene.txt"},
        {"x.Pdf", "x.txt"},
        {"/a b/it's; $(x).pdf", "/a b/it's; $(x).txt"},
    };
    for (auto& p : paths) EXPECT_EQ(pdftextpath(p.pdf), p.txt) << p.pdf;

    EXPECT_EQ(converterargs("/usr/bin/pdftotext", "/Scripts/Reel 1.pdf", "/Scripts/Reel 1.txt"),
              (std::vector<std::string>{"/usr/bin/pdftotext", "-layout", "/Scripts/Reel 1.pdf",
                                        "/Scripts/Reel 1.txt"}));
    // A relative name starting with "-" must not read as an option.
    EXPECT_EQ(converterargs("pdftotext", "-v.pdf", "-v.txt"),
              (std::vector<std::string>{"pdftotext", "-layout", "./-v.pdf", "./-v.txt"}));
}

TEST(Pdf, ConverterLookupOrder) {
    tempdir dir;
    std::string fixed = dir.path() + "/fixed/pdftotext";
    std::string a = dir.path() + "/a", b = dir.path() + "/b", c = dir.path() + "/c";
    for (auto& d : {dir.path() + "/fixed", a, b, c}) fs::create_directory(d);
    writebytes(a + "/pdftotext", "not executable");
    fs::create_directory(b + "/pdftotext"); // a folder is no program
    writescript(c + "/pdftotext", "exit 0\n");

    std::string path = ":relative:" + a + ":" + b + ":" + c + "/";
    EXPECT_EQ(findconverter({fixed, path}), c + "/pdftotext");
    writescript(fixed, "exit 0\n");
    EXPECT_EQ(findconverter({fixed, path}), fixed);
    EXPECT_EQ(findconverter({dir.path() + "/none", a + ":" + b}), "");
    EXPECT_EQ(findconverter({"", ""}), "");
    EXPECT_EQ(convertersearch::fromenvironment().fixedpath, "/usr/local/bin/pdftotext");
}

TEST(Pdf, RunCapturesErrorOutputAndStatus) {
    tempdir dir;
    std::string script = dir.path() + "/fails";
    writescript(script, "echo \"out $1\"\necho \"err $1\" >&2\nexit 3\n");
    converterrun run = runprogram({script, "a b"});
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, "err a b\n");

    writescript(script, "kill -9 $$\n");
    run = runprogram({script});
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.status, 9);

    run = runprogram({dir.path() + "/missing"});
    EXPECT_FALSE(run.started);
    EXPECT_NE(run.errors.find("missing"), std::string::npos);
}

TEST(Pdf, DecisionOnFinishedConversion) {
    converterrun ok{true, true, 0, "warning only\n"};
    EXPECT_FALSE(conversionerror(ok, "a.pdf", true));
    struct {
        converterrun run;
        bool textexists;
        const char* reason;
    } failures[] = {
        {ok, false, "the converter wrote no text file"},
        {{true, true, 1, "Syntax Error: broken\n"}, true, "Syntax Error: broken"},
        {{true, true, 99, ""}, true, "the converter failed with exit status 99"},
        {{true, false, 9, ""}, true, "the converter was ended by signal 9"},
        {{false, false, -1, "x: No such file"},
         true,
         "the converter could not be started: x: No such file"},
    };
    for (auto& f : failures) {
        auto err = conversionerror(f.run, "a.pdf", f.textexists);
        ASSERT_TRUE(err) << f.reason;
        EXPECT_EQ(err->path, "a.pdf");
        EXPECT_EQ(err->reason, f.reason);
    }
}

// A document holding an earlier import, to show that failures change nothing.
struct loaded {
    config cfg;
    document doc{cfg};
    loaded() { EXPECT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt"))); }
    void expectunchanged() const {
        EXPECT_EQ(doc.qarray.size(), 3u);
        EXPECT_EQ(doc.rawrows.size(), 12u);
        EXPECT_EQ(doc.fname, "");
        EXPECT_EQ(doc.title, "Cue List");
    }
};

TEST(Pdf, MissingConverter) {
    tempdir dir;
    std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    loaded l;
    auto err = l.doc.importpdf(pdf, findconverter({dir.path() + "/none", dir.path()}));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message().rfind("pdftotext", 0), 0u) << err->message();
    EXPECT_NE(err->message().find("not found"), std::string::npos);
    EXPECT_NE(err->message().find("poppler-utils"), std::string::npos);
    l.expectunchanged();
    EXPECT_FALSE(fs::exists(dir.path() + "/Reel1.txt"));
}

TEST(Pdf, FailingConverterTakesNoOldText) {
    tempdir dir;
    std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    writebytes(dir.path() + "/Reel1.txt", "101 OLD 10:00:00:00\n");
    std::string fake = dir.path() + "/pdftotext";
    writescript(fake, "echo 'Syntax Error: Couldn'\\''t find trailer dictionary' >&2\nexit 1\n");
    loaded l;
    auto err = l.doc.importpdf(pdf, fake);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, pdf);
    EXPECT_EQ(err->reason, "Syntax Error: Couldn't find trailer dictionary");
    l.expectunchanged();
}

TEST(Pdf, UnsuitablePdfPaths) {
    tempdir dir;
    std::string fake = dir.path() + "/pdftotext";
    writescript(fake, "touch \"$0.ran\"\n");
    std::string notes = dir.path() + "/notes.txt";
    writebytes(notes, "keep me\n");
    loaded l;
    for (const std::string& bad : {dir.path() + "/missing.pdf", dir.path(), notes}) {
        auto err = l.doc.importpdf(bad, fake);
        ASSERT_TRUE(err) << bad;
        EXPECT_EQ(err->path, bad);
    }
    EXPECT_FALSE(fs::exists(fake + ".ran"));
    EXPECT_EQ(readtext(notes), "keep me\n");
    l.expectunchanged();
}

const char* const hostilenames[] = {
    "Reel 1.pdf",          "it's \"quoted\".pdf", "a;b & c | d.pdf",
    "$(touch marker).pdf", "`touch marker2`.pdf", "-x.pdf",
    "Scene.PDF",
};

TEST(Pdf, ArgumentsReachConverterUnchanged) {
    workdir w;
    std::string log = w.path() + "/args.log";
    std::string fake = w.path() + "/fakeconv";
    // Records its arguments one per line and writes a small dialogue list.
    writescript(fake, "printf '%s\\n' \"$@\" > '" + log +
                          "'\nprintf '101 JOHN 10:00:00:00\\nHello\\n' > \"$3\"\n");
    for (const char* name : hostilenames) {
        SCOPED_TRACE(name);
        std::string pdf = name[0] == '-' ? std::string(name) : w.path() + "/" + name;
        fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
        config cfg;
        document doc(cfg);
        ASSERT_FALSE(doc.importpdf(pdf, fake));
        std::string safe = name[0] == '-' ? "./" + pdf : pdf;
        EXPECT_EQ(readtext(log), "-layout\n" + safe + "\n" + pdftextpath(safe) + "\n");
        EXPECT_EQ(doc.rawrows, (std::vector<std::string>{"101 JOHN 10:00:00:00", "Hello"}));
        EXPECT_EQ(doc.fname, basename(pdftextpath(pdf)));
    }
    EXPECT_FALSE(fs::exists(w.path() + "/marker"));
    EXPECT_FALSE(fs::exists(w.path() + "/marker2"));
}

TEST(Pdf, RealConverterWithHostileNames) {
    std::string converter = findconverter(convertersearch::fromenvironment());
    ASSERT_FALSE(converter.empty()) << "pdftotext (poppler-utils) is needed for this test";
    workdir w;
    for (const char* name : hostilenames) {
        SCOPED_TRACE(name);
        std::string pdf = w.path() + "/" + name;
        fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
        config cfg;
        cfg.putint("cuelen", 0);
        document doc(cfg);
        ASSERT_FALSE(doc.importpdf(pdf, converter));
        std::string txt = pdftextpath(pdf);
        EXPECT_TRUE(fs::exists(txt));
        EXPECT_EQ(doc.fname, basename(txt));
        EXPECT_EQ(doc.title, "Cue List - " + basename(txt));
        // The layout keeps each printed row on one line.
        EXPECT_NE(std::find(doc.rawrows.begin(), doc.rawrows.end(),
                            "101      JOHN           10:00:00:00   10:00:05:00"),
                  doc.rawrows.end());
    }
    EXPECT_FALSE(fs::exists(w.path() + "/marker"));
    EXPECT_FALSE(fs::exists(w.path() + "/marker2"));
}

TEST(Pdf, RealConversionBuildsCues) {
    std::string converter = findconverter(convertersearch::fromenvironment());
    ASSERT_FALSE(converter.empty()) << "pdftotext (poppler-utils) is needed for this test";
    tempdir dir;
    std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    config cfg;
    cfg.putint("cuelen", 0);
    document doc(cfg);
    ASSERT_FALSE(doc.importpdf(pdf, converter));
    EXPECT_EQ(doc.fname, "Reel1.txt");
    EXPECT_EQ(doc.tcstart, "10:00:00:00");
    doc.kok_Action();
    ASSERT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.qarray[0].qnum, "101");
    EXPECT_EQ(doc.qarray[0].qin, "10:00:00:00");
    EXPECT_EQ(doc.qarray[0].qout, "10:00:05:00");
    EXPECT_EQ(doc.qarray[0].qline1, "|JOHN|Hello there");
    EXPECT_EQ(doc.qarray[1].qnum, "102");
    EXPECT_EQ(doc.qarray[1].qin, "10:00:06:00");
    EXPECT_EQ(doc.qarray[1].qout, "10:00:09:00");
    EXPECT_EQ(doc.qarray[1].qline1, "|MARY|Good morning");
}

} // namespace
