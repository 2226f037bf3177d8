#include "import/pdfimport.hpp"

#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tarvok;
using testsupport::tempdir;
using testsupport::writebytes;
using testsupport::writescript;
namespace fs = std::filesystem;

namespace {

TEST(Pdf, TextPathAndArguments) {
    // The text goes into the folder given, under the PDF's name.
    struct {
        const char* pdf;
        const char* txt;
    } paths[] = {
        {"/Scripts/Reel1.pdf", "/tmp/tarvok-1/Reel1.txt"},
        {"Scene.PDF", "/tmp/tarvok-1/Scene.txt"},
        {"x.Pdf", "/tmp/tarvok-1/x.txt"},
        {"/a b/it's; $(x).pdf", "/tmp/tarvok-1/it's; $(x).txt"},
    };
    for (auto& p : paths) EXPECT_EQ(pdftextpath(p.pdf, "/tmp/tarvok-1"), p.txt) << p.pdf;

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

} // namespace
