// The document's PDF import through the converter: names that a shell would
// misread, a converter that fails or is missing, and a real conversion.
#include "config/config.hpp"
#include "document/document.hpp"
#include "import/pdfimport.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace tarvok;
using testsupport::datafile;
using testsupport::slurp;
using testsupport::tempdir;
using testsupport::writebytes;
using testsupport::writescript;
namespace fs = std::filesystem;

namespace {

/// Runs the test in a folder of its own, so that anything a shell might run
/// from a file name would leave its traces there.
class workdir {
public:
    // dir_ is declared before old_, so the temporary folder already exists when the constructor
    // body moves into it. The destructor body moves back out before dir_ is destroyed and removes
    // the folder.
    workdir() : old_(fs::current_path()) { fs::current_path(dir_.path()); }
    ~workdir() { fs::current_path(old_); }
    const std::string& path() const { return dir_.path(); }

private:
    tempdir dir_;
    fs::path old_;
};

// A document holding an earlier import, to show that failures change nothing.
struct loaded {
    config cfg;
    document doc{cfg};
    // The SRT import must succeed. expectunchanged then checks the state it gave: three cues,
    // twelve raw rows, no fname and a title taken from the SRT file's name.
    loaded() { EXPECT_FALSE(doc.SRTimport(datafile("srt/bom_crlf.srt"))); }
    void expectunchanged() const {
        EXPECT_EQ(doc.qarray.size(), 3u);
        EXPECT_EQ(doc.rawrows.size(), 12u);
        EXPECT_EQ(doc.fname, "");
        EXPECT_EQ(doc.title, "Cue List - bom_crlf.srt");
    }
};

// These are names a shell would split, quote, substitute or read as an option. If a shell ever ran
// the $(...) or backtick names, "marker" or "marker2" would appear in the working folder.
// "Scene.PDF" has an extension in capitals.
const char* const hostilenames[] = {
    "Reel 1.pdf",          "it's \"quoted\".pdf", "a;b & c | d.pdf",
    "$(touch marker).pdf", "`touch marker2`.pdf", "-x.pdf",
    "Scene.PDF",
};

TEST(Pdf, MissingConverter) {
    tempdir dir;
    std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    loaded l;
    // The first folder does not exist and the second holds only the PDF, so no converter is found.
    // The message must start with the converter's name and point to the package that provides it.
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
    // A stale text file of the converter's output name sits beside the PDF. When the converter
    // fails, the import must report the failure and not read this file instead.
    writebytes(dir.path() + "/Reel1.txt", "101 OLD 10:00:00:00\n");
    std::string fake = dir.path() + "/pdftotext";
    // The fake writes one line to standard error and exits with 1. The quoting '\'' puts an
    // apostrophe into the echoed text, and that line comes back unchanged as the error's reason.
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
    // The script leaves a ".ran" file if it is ever started. That file's absence after the loop
    // shows the converter never ran for a missing file or a folder.
    writescript(fake, "touch \"$0.ran\"\n");
    loaded l;
    for (const std::string& bad : {dir.path() + "/missing.pdf", dir.path()}) {
        auto err = l.doc.importpdf(bad, fake);
        ASSERT_TRUE(err) << bad;
        EXPECT_EQ(err->path, bad);
    }
    EXPECT_FALSE(fs::exists(fake + ".ran"));
    l.expectunchanged();
}

/// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Each '\n' ends a line, and any text after the last '\n' is dropped. For example, "a\nb"
    // gives only {"a"}.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    return out;
}

TEST(Pdf, NothingIsWrittenBesideThePdf) {
    // A text file of the converter's name beside the PDF is the user's own:
    // it stays as it is, and a PDF in a read-only folder imports all the same.
    tempdir dir;
    const std::string folder = dir.path() + "/scripts";
    fs::create_directory(folder);
    const std::string pdf = folder + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    writebytes(folder + "/Reel1.txt", "my own notes\n");
    const std::string fake = dir.path() + "/pdftotext";
    writescript(fake, "printf '101 JOHN 10:00:00:00\\nFrom the PDF\\n'\n");
    // The folder keeps read and search rights but loses write, so nothing can be created beside
    // the PDF. Permissions are given back before the ASSERT, which could otherwise return and
    // leave a folder the temporary directory cannot remove.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    config cfg;
    document doc(cfg);
    const auto err = doc.importpdf(pdf, fake);
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_FALSE(err) << err->message();
    EXPECT_EQ(doc.rawrows, (std::vector<std::string>{"101 JOHN 10:00:00:00", "From the PDF"}));
    // fname takes the name of the text file the converter would produce, even though no such file
    // is written.
    EXPECT_EQ(doc.fname, "Reel1.txt");
    EXPECT_EQ(doc.title, "Cue List - Reel1.txt");
    EXPECT_EQ(slurp(folder + "/Reel1.txt"), "my own notes\n");
    // The folder holds only the PDF and the user's notes.
    EXPECT_EQ(testsupport::filecount(folder), 2u);
}

/// While it lives, the system's temporary folder is a folder of its own, to
/// see what a conversion leaves there.
class privatetemp {
public:
    // Any TMPDIR already set is saved; an unset one is saved as empty. The destructor unsets
    // TMPDIR when the saved value is empty, so a TMPDIR that was set to the empty string ends up
    // unset.
    privatetemp() : old_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        ::setenv("TMPDIR", dir_.path().c_str(), 1);
    }
    ~privatetemp() {
        if (old_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", old_.c_str(), 1);
    }
    // Copying is deleted because two copies would each restore TMPDIR and remove the same folder.
    privatetemp(const privatetemp&) = delete;
    privatetemp& operator=(const privatetemp&) = delete;
    // Counts what a conversion left in the private temporary folder; zero means it cleaned up
    // after itself.
    size_t left() const { return testsupport::filecount(dir_.path()); }

private:
    tempdir dir_;
    std::string old_;
};

TEST(Pdf, ArgumentsReachConverterUnchanged) {
    workdir w;
    privatetemp temp;
    std::string log = w.path() + "/args.log";
    // The fake converter writes each of its arguments on its own line into the log, then prints a
    // two-line dialogue list on standard output.
    std::string fake = w.path() + "/fakeconv";
    // Records its arguments one per line and gives a small dialogue list.
    writescript(fake, "printf '%s\\n' \"$@\" > '" + log +
                          "'\nprintf '101 JOHN 10:00:00:00\\nHello\\n'\n");
    for (const char* name : hostilenames) {
        SCOPED_TRACE(name);
        std::string pdf = name[0] == '-' ? std::string(name) : w.path() + "/" + name;
        fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
        config cfg;
        document doc(cfg);
        ASSERT_FALSE(doc.importpdf(pdf, fake));
        std::string safe = name[0] == '-' ? "./" + pdf : pdf;
        // Only the file-name part of pdftextpath's result is used, so the folder passed to it,
        // "/", does not matter here.
        const std::string txtname = fs::path(pdftextpath(pdf, "/")).filename().string();
        // Exactly three arguments must reach the converter, unchanged: -layout, the PDF path and
        // "-", which tells pdftotext to write to standard output.
        EXPECT_EQ(lines(slurp(log)), (std::vector<std::string>{"-layout", safe, "-"}));
        EXPECT_EQ(doc.rawrows, (std::vector<std::string>{"101 JOHN 10:00:00:00", "Hello"}));
        EXPECT_EQ(doc.fname, txtname);
        // source keeps the PDF's own file name, while fname takes the derived text name.
        EXPECT_EQ(doc.source, fs::path(pdf).filename().string());
        // The text was kept in a private folder, removed afterwards.
        EXPECT_EQ(temp.left(), 0u);
    }
    // Had any name been run through a shell, its command substitution would have created one of
    // these files in the working folder.
    EXPECT_FALSE(fs::exists(w.path() + "/marker"));
    EXPECT_FALSE(fs::exists(w.path() + "/marker2"));
}

TEST(Pdf, BoundedConversionsNameThePdfAndLeaveNothing) {
    using namespace std::chrono_literals;
    tempdir dir;
    privatetemp temp;
    const std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    const std::string hangs = dir.path() + "/hangs";
    // With exec, the sleep replaces the shell, so stopping the converter's process stops the sleep
    // itself.
    writescript(hangs, "exec sleep 60\n");
    const std::string floods = dir.path() + "/floods";
    // yes repeats the line without end, so the output soon passes the 1 MiB input limit set below.
    writescript(floods, "yes '101 JOHN 10:00:00:00'\n");
    const std::string binary = dir.path() + "/binary";
    // The output contains NUL bytes. Its error reason is left unchecked because its case has an
    // empty expected reason.
    writescript(binary, "printf '101 JOHN\\0\\0 10:00:00:00\\n'\n");
    struct {
        const char* name;
        std::string converter;
        std::string reason;
    } cases[] = {
        {"never ends", hangs,
         "the conversion took longer than the time limit of 300 ms and was stopped"},
        {"too much text", floods,
         "the PDF's text is larger than the input limit of 1 MiB; the conversion was stopped"},
        {"no text", binary, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        loaded l;
        // Limits of 300 ms and 1 MiB let the hanging and flooding converters fail fast. The 5 s
        // bound then shows that the call did not wait for the 60 s sleep.
        l.doc.pdftimeout = 300ms;
        l.doc.input.maxbytes = 1 << 20;
        const auto start = std::chrono::steady_clock::now();
        const auto err = l.doc.importpdf(pdf, c.converter);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        ASSERT_TRUE(err);
        // The PDF is named, never the temporary text file.
        EXPECT_EQ(err->path, pdf);
        // An empty expected reason means only the path is checked.
        if (!c.reason.empty()) {
            EXPECT_EQ(err->reason, c.reason);
        }
        l.expectunchanged();
        // Each failure, including a stopped conversion, must leave the private temporary folder
        // empty.
        EXPECT_EQ(temp.left(), 0u);
    }
}

TEST(Pdf, CancelledConversionChangesNothing) {
    tempdir dir;
    const std::string pdf = dir.path() + "/Reel1.pdf";
    fs::copy_file(datafile("pdf/dialogue.pdf"), pdf);
    const std::string hangs = dir.path() + "/hangs";
    writescript(hangs, "exec sleep 60\n");
    loaded l;
    // The callback always returns false, so the import must end as cancelled instead of waiting
    // for the 60 s sleep.
    const auto err = l.doc.importpdf(pdf, hangs, [](size_t, size_t) { return false; });
    ASSERT_TRUE(err);
    EXPECT_EQ(err->kind, errorkind::cancelled);
    l.expectunchanged();
}

TEST(Pdf, RealConverterWithHostileNames) {
    // The real converter is looked up from the environment. When it is missing, the test fails
    // rather than being skipped.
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
        const std::string txtname = fs::path(pdftextpath(pdf, "/")).filename().string();
        // The converter's text must not be written beside the PDF.
        EXPECT_FALSE(fs::exists(w.path() + "/" + txtname)); // nothing beside the PDF
        EXPECT_EQ(doc.fname, txtname);
        EXPECT_EQ(doc.title, "Cue List - " + txtname);
        // The layout keeps each printed row on one line.
        EXPECT_NE(std::find(doc.rawrows.begin(), doc.rawrows.end(),
                            "101      JOHN           10:00:00:00   10:00:05:00"),
                  doc.rawrows.end());
    }
    EXPECT_FALSE(fs::exists(w.path() + "/marker"));
    EXPECT_FALSE(fs::exists(w.path() + "/marker2"));
}

TEST(Pdf, PasswordProtectedPdfIsSaidSo) {
    const std::string converter = findconverter(convertersearch::fromenvironment());
    ASSERT_FALSE(converter.empty()) << "pdftotext (poppler-utils) is needed for this test";
    loaded l;
    const auto err = l.doc.importpdf(datafile("pdf/locked.pdf"), converter);
    ASSERT_TRUE(err);
    // The message is the PDF's path, then ": ", then the reason.
    EXPECT_EQ(err->message(), datafile("pdf/locked.pdf") + ": the PDF is password-protected");
    l.expectunchanged();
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
    // The Build turns the imported raw rows into cues. With -layout each printed row stays on one
    // line, so number, character and times are found together.
    doc.kok_Action();
    ASSERT_EQ(doc.qarray.size(), 2u);
    EXPECT_EQ(doc.qarray[0].qnum, "101");
    EXPECT_EQ(doc.qarray[0].qin, "10:00:00:00");
    EXPECT_EQ(doc.qarray[0].qout, "10:00:05:00");
    // Each first line starts with '|', followed by the character's name, another '|' and the
    // spoken text.
    EXPECT_EQ(doc.qarray[0].qline1, "|JOHN|Hello there");
    EXPECT_EQ(doc.qarray[1].qnum, "102");
    EXPECT_EQ(doc.qarray[1].qin, "10:00:06:00");
    EXPECT_EQ(doc.qarray[1].qout, "10:00:09:00");
    EXPECT_EQ(doc.qarray[1].qline1, "|MARY|Good morning");
}

} // namespace
