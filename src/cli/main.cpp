// tarvok-cli: dialogue and spotting lists converted into cue lists from the command line.
#include "cli/convert.hpp"
#include "cli/options.hpp"
#include "io/endsignals.hpp"
#include "io/tempfolder.hpp"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    tarvok::handleendsignals();
    tarvokcli::parseresult parsed = tarvokcli::parseargs(argc, argv);
    std::cerr << parsed.err;
    if (!parsed.out.empty() && !(std::cout << parsed.out << std::flush)) {
        std::cerr << "tarvok-cli: standard output: cannot write\n";
        return tarvokcli::exitfailure;
    }
    if (!parsed.opts) return parsed.status;

    if (auto error = tarvokcli::fromenvironment(*parsed.opts)) {
        std::cerr << "tarvok-cli: " << *error << "\n";
        return tarvokcli::exitusage;
    }
    tarvok::removeleftfolders();
    // Hints are for a user who reads them, not for scripts.
    parsed.opts->hints = ::isatty(STDERR_FILENO) == 1;
    return tarvokcli::runconvert(*parsed.opts, std::cout, ::isatty(STDOUT_FILENO) == 1, std::cerr);
}
