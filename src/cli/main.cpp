// tarvok-cli: the cue-list pipeline of the window, run from the command line.
#include "cli/convert.hpp"
#include "cli/options.hpp"

#include <iostream>

int main(int argc, char** argv) {
    tarvokcli::parseresult parsed = tarvokcli::parseargs(argc, argv);
    std::cerr << parsed.err;
    if (!parsed.out.empty() && !(std::cout << parsed.out << std::flush)) {
        std::cerr << "tarvok-cli: standard output: cannot write\n";
        return tarvokcli::exitfailure;
    }
    if (!parsed.opts) return parsed.status;

    std::string err;
    int status = tarvokcli::runconvert(*parsed.opts, std::cout, err);
    std::cerr << err;
    return status;
}
