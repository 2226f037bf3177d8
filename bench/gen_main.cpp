// tarvok_gen: writes a generated input file for timing the converter.
// Usage: tarvok_gen text <lines> <file> | srt <subtitles> <file> | vxl <cues> <file>
#include "generators.hpp"
#include "io/fileio.hpp"
#include "output/vxlfile.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarvok_gen text|srt|vxl <count> <file>\n");
        return 2;
    }
    const std::string kind = argv[1];
    const int64_t count = std::strtoll(argv[2], nullptr, 10);
    std::string bytes;
    if (kind == "text") {
        tarvokbench::listshape shape;
        shape.cues = tarvokbench::cuesforlines(count);
        bytes = tarvokbench::dialoguelist(shape);
    } else if (kind == "srt") {
        bytes = tarvokbench::srtfile(count);
    } else if (kind == "vxl") {
        // A second text line on one cue in 25: 1,000,000 cues make about 69 MB.
        tarvok::cuelist list = tarvokbench::manycues(count);
        for (size_t i = 0; i < list.size(); ++i)
            if (i % 25 != 0) list.set(i, &tarvok::cuedata::qline2, {});
        bytes = tarvok::vxltext(list);
    } else {
        std::fprintf(stderr, "tarvok_gen: unknown kind %s\n", kind.c_str());
        return 2;
    }
    if (auto err = tarvok::writefile(argv[3], bytes, tarvok::protectedfile::keep)) {
        std::fprintf(stderr, "tarvok_gen: %s\n", err->message().c_str());
        return 1;
    }
    return 0;
}
