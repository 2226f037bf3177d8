// A program that changes the settings as a window does, over and over, for
// the kill tests (scripts/killwrite.sh): each change is one action of eleven
// settings (a generation number and ten recent files that name it), written
// in one replacement of the file. A file killed at any moment must hold one
// whole generation.
// Usage: tarvok_settingswriter FILE [once]
#include "config/config.hpp"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    tarvok::config cfg(argv[1]);
    const bool once = argc > 2 && std::strcmp(argv[2], "once") == 0;
    do {
        const tarvok::configbatch action(cfg);
        const int32_t generation = cfg.getint("generation") + 1;
        cfg.putint("generation", generation);
        for (int i = 1; i <= 10; ++i)
            cfg.putconfig("recent" + std::to_string(i), "/scripts/" + std::to_string(generation) +
                                                            "/reel" + std::to_string(i) + ".txt");
    } while (!once);
    return cfg.lasterror() ? 1 : 0;
}
