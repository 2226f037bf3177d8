/*
 * Loads and stores the eight GPO definition rows of a frame-rate entry in the settings store, one
 * tab-separated value per row: offset, duration, flags as an integer, then the description.
 * `putgpodef` writes offsets and durations as frame counts in the entry's counting standard, and
 * `getgpodef` reads the fields back in that order.
 */
#include "cuelist/gpodef.hpp"

#include "text/splitters.hpp"
#include "timecode/vxsr.hpp"

namespace tarvok {

std::string gpodefkey(int32_t frmrate, int32_t row) {
    // The row is stored counting from 1: entry 3, row 0 gives "gpodef31".
    return "gpodef" + std::to_string(frmrate) + std::to_string(row + 1);
}

int32_t gpoenab2int(const gpodefrow& row) {
    // Flag i adds bit i: "In" and "2" ticked give 1 + 4 = 5.
    int32_t v = 0;
    for (int i = 0; i < 5; ++i)
        if (row.flags[static_cast<size_t>(i)]) v += 1 << i;
    return v;
}

gpodefs getgpodef(const config& cfg, int32_t frmrate) {
    gpodefs rows;
    for (int32_t r = 0; r < 8; ++r) {
        std::string text = cfg.getstring(gpodefkey(frmrate, r));
        gpodefrow& row = rows[static_cast<size_t>(r)];
        // Fields are taken in stored order, and what is left of `text` after the third becomes the
        // description.
        row.offset = vxsr::splittab(text);
        row.duration = vxsr::splittab(text);
        int64_t flags = vxsr::leadingint(vxsr::splittab(text));
        // Bit i of the stored number ticks flag i: 5 ticks "In" and "2".
        for (int i = 0; i < 5; ++i) row.flags[static_cast<size_t>(i)] = (flags >> i) & 1;
        row.description = text;
    }
    return rows;
}

void putgpodef(config& cfg, int32_t frmrate, const gpodefs& rows) {
    const vxsr::tcstd std = vxsr::stdofrate(frmrate);
    for (int32_t r = 0; r < 8; ++r) {
        const gpodefrow& row = rows[static_cast<size_t>(r)];
        std::string value = std::to_string(vxsr::sec2frm(row.offset, std)) + "\t" +
                            std::to_string(vxsr::sec2frm(row.duration, std)) + "\t" +
                            std::to_string(gpoenab2int(row)) + "\t" + row.description;
        cfg.putconfig(gpodefkey(frmrate, r), value);
    }
}

} // namespace tarvok
