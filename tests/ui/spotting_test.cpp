// Spotting lists in the window: a session export through the track choice, a
// CSV file through the column mapping, each on to a MIDI file; bad files leave
// the list as it was. And the two dialogs themselves.
#include "qttext.hpp"
#include "windowfixture.hpp"
#include "support/cues.hpp"
#include "support/files.hpp"
#include "support/tempdir.hpp"

#include "config/config.hpp"
#include "ui/columnmap.hpp"
#include "ui/cuelistw.hpp"
#include "ui/trackchoice.hpp"
#include "ui/vxkey.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <memory>

namespace {

using tarvok::cuelistw;
using tarvok::doctype;
using testsupport::cuenumbers;
using testsupport::datafile;
using testsupport::slurp;
using testsupport::writebytes;

// Each test starts with the window shown. Answers for the dialogs are pushed onto dlg before the
// action that asks for them, and what the dialogs were offered (tracks, column starts, saves,
// messages) is read back from dlg afterwards.
class SpottingWindow : public testsupport::windowfixture {
protected:
    void SetUp() override { showwindow(); }

    // Puts a data fixture's bytes into the test folder under a new name and returns the path that
    // file() gives back, so a test can open a renamed copy.
    std::string copy(const std::string& fixture, const std::string& name) {
        return file(name, slurp(datafile(fixture)));
    }

    /// "Midifile" from the start; the file's bytes.
    std::string writemidi(const std::string& name) {
        // The path is pushed before the click because the MIDI button asks for its file name
        // through dlg.
        const std::string path = tmp.path() + "/" + name;
        dlg.saveanswers.push_back(path);
        // When qsel is above zero the MIDI button asks one more question before saving, and it
        // gets the alternative answer.
        if (w->doc.qsel > 0) dlg.askanswers.push_back(tarvok::answer::alternative);
        w->kmidifile->click();
        // The click has returned by now, so the file is read straight back. A failed save shows up
        // as an empty or missing result here.
        return slurp(path);
    }
};

// A session export through the Text button: the track choice takes NORA and DAN, and the cues go
// on to MIDI.
TEST_F(SpottingWindow, SessionExportTrackChoiceCuesMidi) {
    dlg.openanswers.push_back(copy("session/spotting_ndf.txt", "reel2.txt"));
    tarvok::sessionoptions choice;
    choice.tracks = std::vector<std::string>{"NORA", "DAN"};
    dlg.trackanswers.push_back(choice);
    w->ktext1->click();

    // Every track with clips is offered; those with tagged or spoken clips ticked.
    ASSERT_EQ(dlg.trackoffers.size(), 1u);
    // Each offer is a name, a clip count and a tick. NORA.dup1 is offered on its own, ticked like
    // NORA.
    EXPECT_EQ(dlg.trackoffers[0], (std::vector<tarvok::trackoffer>{{"Scenes", 1, false},
                                                                   {"NORA", 5, true},
                                                                   {"DAN", 1, true},
                                                                   {"MX (Stereo)", 1, false},
                                                                   {"NORA.dup1", 1, true}}));
    // Five cues come from the two tracks chosen. D7 sits between N101 and N102, so the cues are
    // not grouped by track.
    EXPECT_EQ(cuenumbers(w->doc.qarray),
              (std::vector<std::string>{"N101", "D7", "N102", "N110", "N111"}));
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    // The frame rate and start time come from the export itself, not from the window's earlier
    // settings.
    EXPECT_EQ(w->frmrate->currentText(), "29.97 Non Drop");
    EXPECT_EQ(w->ktcstart->caption, "01:00:00:00");
    // No '*' is left in the shown title, so a fresh import leaves the window unmodified.
    EXPECT_EQ(testsupport::showntitle(*w), "Cue List - reel2.txt");
    EXPECT_EQ(dlg.messages, (std::vector<std::string>{"1 muted clip left out"}));

    const std::string midi = writemidi("reel2.mid");
    ASSERT_EQ(dlg.saves.size(), 1u);
    // The offered MIDI name is the imported file's stem in the same folder.
    EXPECT_EQ(dlg.saves[0].first, tmp.path() + "/reel2.mid");
    // A MIDI file starts with its MThd header chunk, and the cue numbers appear as text in it.
    EXPECT_TRUE(midi.starts_with("MThd"));
    EXPECT_NE(midi.find("N101"), std::string::npos);
    EXPECT_NE(midi.find("D7"), std::string::npos);

    // The choice is offered again for this file.
    dlg.openanswers.push_back(tmp.path() + "/reel2.txt");
    // No answer cancels the choice.
    dlg.trackanswers.push_back(std::nullopt);
    w->ktext1->click();
    ASSERT_EQ(dlg.trackoffers.size(), 2u);
    // The second offer remembers the first choice for this file. Only NORA and DAN are ticked, so
    // NORA.dup1, ticked by default the first time, is unticked now.
    for (const auto& t : dlg.trackoffers[1])
        EXPECT_EQ(t.ticked, t.name == "NORA" || t.name == "DAN") << t.name;
    EXPECT_EQ(w->doc.qarray.size(), 5u); // cancelled: the list stays
}

// A CSV dropped on the window goes through the column mapping dialog and on to MIDI.
TEST_F(SpottingWindow, DroppedCsvMappingCuesMidi) {
    w->doc.frmrate_Change(5); // 29.97: the sheet's frames run to 29
    const std::string path = copy("csv/spotting_comma.csv", "sheet.csv");
    dlg.columnanswers.push_back(tarvok::csvoptions{}); // OK on the guess shown
    // A drop hands over a list of URLs; one local file is enough here.
    w->DropObject({QUrl::fromLocalFile(QString::fromStdString(path))});

    ASSERT_EQ(dlg.columnstarts.size(), 1u);
    EXPECT_FALSE(dlg.columnstarts[0].mapping); // nothing remembered yet: the dialog guesses
    // Four cues come from the four data rows of the sheet.
    EXPECT_EQ(cuenumbers(w->doc.qarray), (std::vector<std::string>{"N101", "D7", "D8", "N120"}));
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    EXPECT_TRUE(dlg.messages.empty());
    const std::string midi = writemidi("sheet.mid");
    EXPECT_TRUE(midi.starts_with("MThd"));
    EXPECT_NE(midi.find("N120"), std::string::npos);

    // The same layout again: the last mapping is offered.
    dlg.columnanswers.push_back(std::nullopt);
    // Opening by path takes the same way as a drop and shows the mapping dialog again.
    w->opendocument(copy("csv/spotting_comma.csv", "sheet2.csv"));
    ASSERT_EQ(dlg.columnstarts.size(), 2u);
    ASSERT_TRUE(dlg.columnstarts[1].mapping);
    // The text names fields with 1-based columns: number from column 1 up to line1 from column 5.
    EXPECT_EQ(tarvok::mappingtext(*dlg.columnstarts[1].mapping),
              "number=1,character=2,in=3,out=4,line1=5");
}

// A marker list read through Text, then a dubbing script dropped on the window.
TEST_F(SpottingWindow, MarkerListAndDubbingScriptThroughTheTextButtonAndADrop) {
    // A marker list through "Text": its cues at once, without a Build.
    dlg.openanswers.push_back(
        file("markers.txt", "Ida\t01:00:05:12\tV1\tred\tRemove BOOM (UPDATED TC)\t1\n"
                            "Ida\t01:00:09:00\tV1\tblue\tLouder\t1\n"));
    w->ktext1->click();
    // Marker rows have no cue numbers of their own, so they are numbered 1 and 2 in row order.
    EXPECT_EQ(cuenumbers(w->doc.qarray), (std::vector<std::string>{"1", "2"}));
    // The fifth column becomes the first line, parentheses and all.
    EXPECT_EQ(w->doc.qarray[0].qline1, "Remove BOOM (UPDATED TC)");
    EXPECT_EQ(w->ppan1->currentIndex(), tarvok::page_cuelist);
    EXPECT_TRUE(dlg.messages.empty());

    // A dubbing script dropped: its loop counted in a message.
    const std::string script = file(
        "reel.detx", "<detx><roles><role id=\"n\" name=\"Nora\"/></roles><body>"
                     "<loop timecode=\"01:00:00:00\"/><line role=\"n\"><lipsync "
                     "timecode=\"01:00:01:00\" type=\"in_open\"/><text>Hi.</text></line>"
                     "</body></detx>");
    w->DropObject({QUrl::fromLocalFile(QString::fromStdString(script))});
    ASSERT_EQ(w->doc.qarray.size(), 1u);
    // The line's role id "n" is looked up in the roles, so the cue gets the name Nora.
    EXPECT_EQ(w->doc.qarray[0].qchar, "Nora");
    // The loop element has no place in a cue, so it is counted in a message instead of dropped
    // silently.
    EXPECT_EQ(dlg.messages, (std::vector<std::string>{"Not kept in the cues: 1 loop"}));
}

TEST_F(SpottingWindow, SubtitlesThroughTheTextButtonAskForTheSubtitleImport) {
    dlg.openanswers.push_back(file("subs.txt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n"));
    w->ktext1->click();
    // Exactly one message, which says how the SRT text was read.
    ASSERT_EQ(dlg.messages.size(), 1u);
    EXPECT_TRUE(dlg.messages[0].starts_with("The file holds SRT subtitles, read here as a "
                                            "dialogue list"))
        << dlg.messages[0];
}

// Bad files show one message each and leave the list as it was.
TEST_F(SpottingWindow, BadFilesShowAMessageAndKeepTheList) {
    dlg.openanswers.push_back(copy("session/spotting_df.txt", "df.txt"));
    // Empty options take the dialog's default choice; the drop-frame export gives two cues.
    dlg.trackanswers.push_back(tarvok::sessionoptions{});
    w->ktext1->click();
    ASSERT_EQ(w->doc.qarray.size(), 2u);
    // The list is copied, so each failure below can be compared with it.
    const tarvok::cuelist before = w->doc.qarray;

    const std::string workbook = tmp.path() + "/sheet.csv";
    // These bytes go under a .csv name, so the workbook is told apart by its content and not by
    // its extension.
    writebytes(workbook, std::string("PK\x03\x04\x14\x00\x06\x00", 8));
    const std::string badtimes = copy("csv/times.csv", "times.csv");
    struct {
        std::string path;
        bool asks; ///< the file gets as far as its dialog
        std::string message;
    } cases[] = {
        {copy("session/truncated_heading.txt", "cut.txt"), false,
         "cut.txt: The track \"NORA\" ends before its clip heading: the session export is cut "
         "short"},
        {copy("session/no_tracks.txt", "empty.txt"), false,
         "empty.txt: The session export holds no tracks and no markers"},
        {workbook, false,
         "sheet.csv: The file is a spreadsheet workbook, not text: save it from the spreadsheet "
         "as CSV (comma or tab separated) and import that file"},
    };
    // The cases open directly by path; the expected message is checked with ends_with because the
    // file name stands partway into it.
    for (auto& c : cases) {
        dlg.messages.clear();
        w->opendocument(c.path);
        ASSERT_EQ(dlg.messages.size(), 1u) << c.path;
        EXPECT_TRUE(dlg.messages[0].ends_with(c.message)) << dlg.messages[0];
        EXPECT_EQ(w->doc.qarray, before) << c.path;
    }
    // None of the three reached the column dialog: the session files and the workbook are rejected
    // before it is shown.
    EXPECT_EQ(dlg.columnstarts.size(), 0u);

    // A mapping to a column the file lacks fails after the dialog.
    tarvok::csvoptions beyond;
    // An empty mapping, then line1 is set to column index 9.
    beyond.mapping = tarvok::csvmapping{};
    (*beyond.mapping)[tarvok::csvfield::line1] = 9;
    // The mapping dialog is answered with that mapping, so the failure comes only after the
    // dialog.
    dlg.columnanswers.push_back(beyond);
    dlg.messages.clear();
    w->opendocument(badtimes);
    ASSERT_EQ(dlg.messages.size(), 1u);
    // Index 9 is shown as column 10, one-based as in mappingtext, against the file's four columns.
    EXPECT_TRUE(dlg.messages[0].ends_with(
        "times.csv: The mapping takes line1 from column 10, but the file has 4 columns"));
    EXPECT_EQ(w->doc.qarray, before);

    // Rows with bad times are taken, and the notes shown.
    dlg.columnanswers.push_back(tarvok::csvoptions{});
    dlg.messages.clear();
    // With the guessed mapping the same file imports; only the bad times of row 5 are dropped.
    w->opendocument(badtimes);
    // All four rows become cues, including the one whose in and out times are left empty.
    EXPECT_EQ(w->doc.qarray.size(), 4u);
    // Both notes come in one message, joined by a line break.
    EXPECT_EQ(dlg.messages, (std::vector<std::string>{
                                "Row 5: \"01:61:00:00\" is not a time; the in time is left empty\n"
                                "Row 5: \"abc\" is not a time; the out time is left empty"}));
}

TEST(SpottingDialogs, TrackChoice) {
    // Each offer shows as "name (count)": Scenes with 6 clips reads "Scenes (6)", and NORA is
    // ticked because its offer is.
    tarvok::trackchoicedialog box("reel2.txt", {{"Scenes", 6, false}, {"NORA", 5, true}});
    ASSERT_EQ(box.tracks->count(), 2);
    EXPECT_EQ(box.tracks->item(0)->text(), "Scenes (6)");
    EXPECT_EQ(box.tracks->item(1)->checkState(), Qt::Checked);
    QPushButton* ok = box.buttons->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());

    box.tracks->item(1)->setCheckState(Qt::Unchecked);
    // With the only ticked track unticked, OK turns off until another is ticked.
    EXPECT_FALSE(ok->isEnabled()); // nothing ticked: nothing to take
    box.tracks->item(0)->setCheckState(Qt::Checked);
    box.scenes->setChecked(true);
    // choice() lists only the ticked tracks. The scenes box gives scenemarkers; muted stays false
    // when it is not touched.
    const tarvok::sessionoptions c = box.choice();
    ASSERT_TRUE(c.tracks);
    EXPECT_EQ(*c.tracks, std::vector<std::string>{"Scenes"});
    EXPECT_TRUE(c.scenemarkers);
    EXPECT_FALSE(c.muted);
}

TEST(SpottingDialogs, ColumnMappingPreviewFollowsTheChoices) {
    const std::string text = "No.;Role;Text\n101;NORA;Ja, gut\n102;DAN;Nein\n";
    // The empty third argument means no remembered mapping, so the dialog detects the delimiter
    // and header and guesses the fields.
    tarvok::columnmapdialog box("sheet.csv", text, {});
    // Detected: semicolons, a header, the mapping from the headings.
    EXPECT_EQ(box.delimiter->currentText(), "Semicolon");
    EXPECT_TRUE(box.header->isChecked());
    EXPECT_EQ(box.preview->columnCount(), 3);
    EXPECT_EQ(box.preview->rowCount(), 2);
    // A heading reads "column number: heading text".
    EXPECT_EQ(box.preview->horizontalHeaderItem(1)->text(), "2: Role");
    EXPECT_EQ(box.preview->item(0, 2)->text(), "Ja, gut");
    EXPECT_EQ(box.fields[static_cast<size_t>(tarvok::csvfield::character)]->currentText(),
              "2: Role");
    // The guess follows the headings: No. gives number, Role gives character, and Text gives
    // line1.
    EXPECT_EQ(tarvok::mappingtext(*box.options().mapping), "number=1,character=2,line1=3");

    // A column taken by hand; plain numbers in the times said to be seconds.
    box.fields[static_cast<size_t>(tarvok::csvfield::line2)]->setCurrentIndex(2);
    EXPECT_EQ(tarvok::mappingtext(*box.options().mapping), "number=1,character=2,line1=3,line2=2");
    box.numbers->setCurrentIndex(2);
    EXPECT_EQ(tarvok::mappingtext(*box.options().mapping),
              "number=1,character=2,line1=3,line2=2,numbers=seconds");

    // Commas instead: other columns, the mapping guessed again; no column, no OK.
    box.delimiter->setCurrentIndex(0);
    EXPECT_EQ(box.options().delimiter, ',');
    EXPECT_EQ(box.preview->columnCount(), 2);
    EXPECT_EQ(box.preview->item(0, 1)->text(), " gut");
    // With every field set to no column there is nothing to import, so OK turns off.
    for (QComboBox* f : box.fields) f->setCurrentIndex(0);
    EXPECT_FALSE(box.buttons->button(QDialogButtonBox::Ok)->isEnabled());

    // No header: the first row is data.
    box.delimiter->setCurrentIndex(1);
    box.header->setChecked(false);
    EXPECT_EQ(box.options().header, tarvok::csvheader::no);
    // Without a header the heading row is data, so two rows become three, and headings show only
    // the column number.
    EXPECT_EQ(box.preview->rowCount(), 3);
    EXPECT_EQ(box.preview->horizontalHeaderItem(0)->text(), "1");
    // Changing the delimiter guessed the mapping again, which replaced the cleared fields, so OK
    // is back.
    EXPECT_TRUE(box.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

// Every output offers a name from the list's own file, in its folder,
// whatever file was open before; the cue sheets name that file.
TEST_F(SpottingWindow, OutputsAreNamedAfterTheFileTheListCameFrom) {
    const struct {
        std::string path;
        std::string stem;
        std::function<void()> answer;
    } imports[] = {
        {copy("session/spotting_ndf.txt", "reel2.txt"), "reel2",
         [&] {
             tarvok::sessionoptions all;
             dlg.trackanswers.push_back(all);
         }},
        {copy("csv/spotting_comma.csv", "scene 4.final.csv"), "scene 4",
         [&] { dlg.columnanswers.push_back(tarvok::csvoptions{}); }},
        {file("cast list.vxl", "7\t01:00:00:00\t\tNORA\tHello\t\n"), "cast list", [] {}},
    };
    for (const auto& i : imports) {
        SCOPED_TRACE(i.path);
        i.answer();
        w->opendocument(i.path);
        ASSERT_EQ(w->doc.sourcepath, i.path);
        dlg.saves.clear();
        // One empty answer for each of the four save dialogs triggered below.
        for (int n = 0; n < 4; ++n) dlg.saveanswers.push_back("");
        dlg.sheetanswers.push_back(tarvok::sheetchoice{});
        w->menus.FileExportCsv->trigger();
        w->menus.FileExportSheets->trigger();
        w->kmidifile->click();
        w->menus.FileSaveAs->trigger();
        const std::string stem = tmp.path() + "/" + i.stem;
        const bool vxl = i.path.ends_with(".vxl");
        // Each save offers a name and a filter. The CSV, sheet and MIDI names come from the stem
        // in the list's folder.
        EXPECT_EQ(dlg.saves, (std::vector<std::pair<std::string, std::string>>{
                                 {stem + ".csv", "csv"},
                                 {stem + ".pdf", "pdf"},
                                 {stem + ".mid", "mid"},
                                 {vxl ? i.path : stem + ".vxl", "VX Tab Delimited (*.vxl)"}}));
        // The sheets name the source by its file name alone, without the folder.
        EXPECT_EQ(w->doc.sheetsettings({}, {}, "").source,
                  std::filesystem::path(i.path).filename().string());
        // The next file is opened over this one without saving it.
        if (w->doc.modified()) dlg.askanswers.push_back(tarvok::answer::alternative);
    }
}

} // namespace
