/*
 * Tests loading and storing the eight GPO definition rows of a frame-rate entry in the config,
 * with offsets written as seconds and frames but stored as frames.
 */
#include "cuelist/gpodef.hpp"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

TEST(Gpodef, FirstRunLoadsEmptyAndStoresZeros) {
    config cfg;
    gpodefs rows = getgpodef(cfg, 0);
    for (auto& r : rows) {
        EXPECT_EQ(r.offset, "");
        EXPECT_EQ(gpoenab2int(r), 0);
    }
    putgpodef(cfg, 0, rows);
    // Each empty row stores zero offset, duration and flags and an empty description.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(cfg.getstring(gpodefkey(0, r)), "0\t0\t0\t");
    // Keys number the row from 1, so entry 7 row 7 is "gpodef78".
    EXPECT_EQ(gpodefkey(7, 7), "gpodef78");
}

TEST(Gpodef, SecondsAndFramesComeBackAsFramesPerEntry) {
    config cfg;
    gpodefs rows;
    rows[0].offset = "2:10";
    rows[0].duration = "12";
    rows[0].flags = {true, false, true, false, true};
    rows[0].description = "Door slam";
    putgpodef(cfg, 0, rows);
    putgpodef(cfg, 1, rows);
    // "2:10" is stored as 60 frames under entry 0 and 70 under entry 1, i.e. 2 × 25 + 10 and 2 ×
    // 30 + 10. Flags true, false, true, false, true give 1 + 4 + 16 = 21.
    EXPECT_EQ(cfg.getstring("gpodef01"), "60\t12\t21\tDoor slam");
    EXPECT_EQ(cfg.getstring("gpodef11"), "70\t12\t21\tDoor slam");
    gpodefs back = getgpodef(cfg, 0);
    EXPECT_EQ(back[0].offset, "60");
    EXPECT_EQ(back[0].flags, rows[0].flags);
    EXPECT_EQ(back[0].description, "Door slam");
    // "24.97 fps" counts 25 frames too, but has its own keys.
    EXPECT_EQ(getgpodef(cfg, 4)[0].offset, "");
}

} // namespace
