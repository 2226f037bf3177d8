// The converter's --help against the code: every importer the code has is
// named in it and in the window's --help and manual page, and --as takes
// exactly the importers' names.
#include "cli/clifixture.hpp"
#include "import/doctype.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

class help : public clitestbase {};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Every importer's title that `text` does not name (any case).
std::vector<std::string> unnamed(const std::string& text) {
    std::vector<std::string> missing;
    for (tarvok::doctype kind : tarvok::importers) {
        const std::string title(tarvok::doctypetitle(kind));
        if (lower(text).find(lower(title)) == std::string::npos) missing.push_back(title);
    }
    return missing;
}

TEST_F(help, NamesEveryImporter) {
    const clitest::runresult r = run({"convert", "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(unnamed(r.out), std::vector<std::string>{}) << r.out;

    // The values of --as, "KIND Importer a|b|c (...", as the completion reads them.
    const size_t from = r.out.find("Importer ");
    ASSERT_NE(from, std::string::npos) << r.out;
    const size_t start = from + 9;
    const std::string list = r.out.substr(start, r.out.find(' ', start) - start);
    std::set<std::string> listed;
    for (size_t pos = 0; pos <= list.size();) {
        const size_t bar = std::min(list.find('|', pos), list.size());
        listed.insert(list.substr(pos, bar - pos));
        pos = bar + 1;
    }
    std::set<std::string> code;
    for (tarvok::doctype kind : tarvok::importers) code.insert(std::string(tarvok::doctypename(kind)));
    EXPECT_EQ(listed, code);
}

TEST_F(help, SaysWhereTheJsonGoesAndTheExitStatuses) {
    const std::string out = run({"convert", "--help"}).out;
    EXPECT_NE(out.find("JSON goes to standard output when no -o is given"), std::string::npos);
    for (const char* words : {"--strict", "3 an input gave no cue", "2 usage error",
                              "{ext} for its ending without the dot"})
        EXPECT_NE(out.find(words), std::string::npos) << words;
    // Written for someone who never saw the window.
    for (const char* window : {"Tick", "as a click", "button"})
        EXPECT_EQ(out.find(window), std::string::npos) << window;
}

TEST_F(help, WindowHelpAndManualPageNameEveryImporter) {
#ifdef TARVOK_GUI
    clitest::runoptions opts;
    opts.workdir = dir.path();
    opts.program = TARVOK_GUI;
    opts.env = {"QT_QPA_PLATFORM=offscreen"};
    const clitest::runresult r = clitest::runcli({"--help"}, opts);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(unnamed(r.out), std::vector<std::string>{}) << r.out;
#endif
    const std::string page = clitest::slurp(TARVOK_MAN_SECTIONS "/tarvok.h2m");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(unnamed(page), std::vector<std::string>{});
}

} // namespace
