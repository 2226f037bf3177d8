// The cue-list window under test: its settings in memory, its dialogs
// answered by script, a temporary folder for the files it reads and writes.
#pragma once

#include "scripteddialogs.hpp"
#include "support/tempdir.hpp"

#include "config/config.hpp"
#include "ui/cuelistw.hpp"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

class windowfixture : public ::testing::Test {
protected:
    tarvok::config cfg;
    scripteddialogs dlg;
    tempdir tmp;
    std::unique_ptr<tarvok::cuelistw> w;

    /// A new window, shown.
    void showwindow() {
        w = std::make_unique<tarvok::cuelistw>(cfg, dlg);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    /// A file of the test's own in the temporary folder.
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = tmp.path() + "/" + name;
        writebytes(path, bytes);
        return path;
    }
};

} // namespace testsupport
