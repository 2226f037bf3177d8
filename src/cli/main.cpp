// tarvok-cli: dialogue and spotting lists converted into cue lists from the command line.
#include "cli/convert.hpp"
#include "cli/options.hpp"

#include <iostream>
#include <malloc.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // A long list grows its cue list and rows in large blocks, each of which
    // the allocator would otherwise map afresh and unmap again: taken from the
    // heap and kept for reuse instead, the run spends less time clearing new
    // pages (about a tenth of a 1,000,000-line run).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);

    tarvokcli::parseresult parsed = tarvokcli::parseargs(argc, argv);
    std::cerr << parsed.err;
    if (!parsed.out.empty() && !(std::cout << parsed.out << std::flush)) {
        std::cerr << "tarvok-cli: standard output: cannot write\n";
        return tarvokcli::exitfailure;
    }
    if (!parsed.opts) return parsed.status;

    tarvokcli::fromenvironment(*parsed.opts);
    return tarvokcli::runconvert(*parsed.opts, std::cout, ::isatty(STDOUT_FILENO) == 1, std::cerr);
}
