// The window on hostile inputs and outputs: a message, the list as it was,
// and the window still up; a write-protected file replaced only when the user
// says so.
#include "scripteddialogs.hpp"
#include "support/allocationcap.hpp"
#include "support/fifo.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include "config/config.hpp"
#include "output/vxlfile.hpp"
#include "ui/cuelistw.hpp"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

using tarvok::answer;
using tarvok::cuelistw;

// Holds the settings, the scripted dialogs, a temporary folder and the window built on the first
// two. The window is declared last, so it is destroyed before the settings and dialogs it was
// built with.
class WindowHostile : public ::testing::Test {
protected:
    tarvok::config cfg;
    testsupport::scripteddialogs dlg;
    testsupport::tempdir tmp;
    std::unique_ptr<cuelistw> w;

    std::string path(const std::string& name) const { return tmp.path() + "/" + name; }

    /// The window with a built list, so that a failure has something to lose.
    void SetUp() override {
        cfg.putint("cuelen", 0);
        w = std::make_unique<cuelistw>(cfg, dlg);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The answer is queued before the click, so the file dialog that "ktext1" opens takes it.
        dlg.openanswers.push_back(testsupport::datafile("window/dialogue.txt"));
        w->ktext1->click();
        w->kok->click();
        // The window's dialogue data builds three cues. Each test below checks that a failure
        // leaves these three cues in place.
        ASSERT_EQ(w->doc.qarray.size(), 3u);
    }
};

TEST_F(WindowHostile, InputsGiveAMessageAndChangeNothing) {
    testsupport::writebytes(path("empty.txt"), "");
    // The length is given so the string keeps the NUL byte: 18 visible characters plus the NUL
    // make 19. The .vxl string also stops at 19, which keeps "\0B" and drops the final newline.
    testsupport::writebytes(path("nul.txt"), std::string("101 A 10:00:00:00\n\0", 19));
    testsupport::writebytes(path("nul.vxl"), std::string("101\t01:00:00:00\tA\0B\n", 19));
    // 5000 bytes of newlines exceed the 4096-byte limit set below, which the message reports as 4
    // KiB.
    testsupport::writebytes(path("big.srt"), std::string(5000, '\n'));
    testsupport::makefifo(path("fifo.txt"));
    // The limit is set after SetUp's import, so it applies only to the cases in this test.
    w->doc.input.maxbytes = 4096;
    struct row {
        std::string file;
        // A pointer to a member, so that each row can name the import button it clicks.
        QPushButton* cuelistw::*button;
        const char* said;
    };
    const std::vector<row> cases = {
        {path("empty.txt"), &cuelistw::ktext1, "the file is empty"},
        {path("nul.txt"), &cuelistw::ktext1, "NUL bytes"},
        {path("nul.vxl"), &cuelistw::kvxl, "NUL bytes"},
        {path("big.srt"), &cuelistw::ksrt, "larger than the input limit of 4 KiB"},
        {"/dev/zero", &cuelistw::ktext1, "this is a device, not a file"},
        {"/dev/urandom", &cuelistw::kvxl, "this is a device, not a file"},
        // No writer: the window must not wait for one.
        {path("fifo.txt"), &cuelistw::ktext1, "this is a pipe, not a file"},
    };
    // The state is taken once; each failed import is compared against it.
    const auto cues = w->doc.qarray;
    const auto rows = w->doc.rawrows;
    for (const row& c : cases) {
        SCOPED_TRACE(c.file);
        dlg.messages.clear();
        dlg.openanswers.push_back(c.file);
        // The built list is not saved: the import asks first.
        dlg.askanswers.push_back(answer::alternative);
        (w.get()->*c.button)->click();
        // The queued answer was used, so the question came before the failing read.
        EXPECT_TRUE(dlg.askanswers.empty());
        ASSERT_EQ(dlg.messages.size(), 1u);
        // rfind from position 0 succeeds only if the message starts with the path followed by ":
        // ".
        EXPECT_EQ(dlg.messages[0].rfind(c.file + ": ", 0), 0u) << dlg.messages[0];
        EXPECT_NE(dlg.messages[0].find(c.said), std::string::npos) << dlg.messages[0];
        EXPECT_EQ(w->doc.qarray, cues);
        EXPECT_EQ(w->doc.rawrows, rows);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(WindowHostile, RunningOutOfMemoryInTheBuildIsReported) {
    std::string text;
    // 20000 two-line entries, with cue numbers cycling through 100 to 899.
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(100 + i % 800) + " JOHN 10:00:00:00\nHi\n";
    testsupport::writebytes(path("long.txt"), text);
    dlg.openanswers.push_back(path("long.txt"));
    dlg.askanswers.push_back(answer::alternative);
    w->ktext1->click();
    w->KNew->click();
    // The state is taken after the import and New, so the comparison covers only what the failed
    // Build might change.
    const auto rows = w->doc.rawrows;
    const auto cues = w->doc.qarray; // an import empties the list until the Build
    {
        // The cap of 1 MiB lasts only for this block. It is lifted before the second Build below.
        testsupport::allocationcap limit(1 << 20);
        w->kok->click();
    }
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_EQ(dlg.messages[0], "Not enough memory to build the cue list. Nothing was changed.");
    EXPECT_EQ(w->doc.qarray, cues);
    EXPECT_EQ(w->doc.rawrows, rows);
    // The window stays on page 0 instead of moving on as a successful Build would.
    EXPECT_EQ(w->ppan1->currentIndex(), 0);
    // With memory enough, the Build goes through.
    w->kok->click();
    EXPECT_EQ(w->doc.qarray.size(), 20000u);
}

TEST_F(WindowHostile, WriteProtectedOutputIsReplacedOnlyWhenTheUserSaysSo) {
    struct row {
        const char* name;
        std::function<void()> write;
    };
    const std::vector<row> writers = {
        {"locked.vxl", [&] { w->menus.FileSaveAs->trigger(); }},
        {"locked.mid", [&] { w->kmidifile->click(); }},
        {"locked.csv", [&] { w->menus.FileExportCsv->trigger(); }},
    };
    for (const row& c : writers) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        testsupport::writebytes(file, "old");
        // Mode 0444 makes the file read-only for everyone. The assertion stops the case if chmod
        // fails, because the checks below would mean nothing.
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        // Each attempt queues the same path for the save dialog and then runs that row's writer.
        auto save = [&] {
            dlg.saveanswers.push_back(file);
            c.write();
        };
        w->doc.qsel = 0; // the MIDI file asks nothing else
        dlg.questions.clear();
        // Cancelling the write-protection question must leave "old" in the file.
        dlg.askanswers.push_back(answer::cancel);
        save();
        ASSERT_EQ(dlg.questions.size(), 1u);
        EXPECT_EQ(dlg.questions[0].message, file + " is write-protected. Replace it?");
        EXPECT_EQ(dlg.questions[0].action, "&Replace");
        EXPECT_EQ(testsupport::slurp(file), "old");

        dlg.askanswers.push_back(answer::action);
        save();
        EXPECT_NE(testsupport::slurp(file), "old");
        EXPECT_TRUE(dlg.messages.empty());
    }
    // After the loop, the .vxl file holds exactly the list's text.
    EXPECT_EQ(testsupport::slurp(path("locked.vxl")), tarvok::vxltext(w->doc.qarray));
}

} // namespace
