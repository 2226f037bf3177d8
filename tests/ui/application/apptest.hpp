// The one application object of the application tests and its dialogs.
#pragma once

#include "app/application.hpp"
#include "scripteddialogs.hpp"

namespace apptest {
extern tarvok::application* app;
extern testsupport::scripteddialogs* dlg;
} // namespace apptest
