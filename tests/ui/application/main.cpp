// GoogleTest main for the application object: the program's own QApplication
// subclass, with settings in memory and dialogs answered by script.
#include "apptest.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace apptest {
tarvok::application* app = nullptr;
testsupport::scripteddialogs* dlg = nullptr;
} // namespace apptest

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", "/nonexistent-tarvok-test-config", 1);
    auto dlg = std::make_unique<testsupport::scripteddialogs>();
    apptest::dlg = dlg.get();
    auto cfg = std::make_unique<tarvok::config>();
    cfg->putint("cuelen", 0);
    tarvok::application app(argc, argv, std::move(cfg), std::move(dlg));
    apptest::app = &app;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
