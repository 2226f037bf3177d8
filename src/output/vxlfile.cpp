#include "output/vxlfile.hpp"

#include "output/aside.hpp"
#include "output/blockout.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "text/splitters.hpp"
#include "text/textutil.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <streambuf>

namespace tarvok {

namespace {

/// The six fields of a line, in file order.
constexpr std::array<cuetext cuedata::*, 6> vxlfields = {&cuedata::qnum,   &cuedata::qin,
                                                         &cuedata::qout,   &cuedata::qchar,
                                                         &cuedata::qline1, &cuedata::qline2};

/// The lines of the cues from `from` to `to` put into a sink; the first
/// failure of the stream stops them.
void writelines(blockout& w, const std::ostream& os, const cuedata* from, const cuedata* to) {
    for (const cuedata* q = from; q != to; ++q) {
        for (size_t i = 0; i < vxlfields.size(); ++i) {
            if (i > 0) w.write8('\t');
            w.writebytes((*q).*vxlfields[i]);
        }
        w.write8('\n');
        if (!os.good()) return;
    }
    w.drain();
}

/// Bytes of a cue's line: its fields as they stand, the five tabs and the LF.
uint64_t linesize(const cuedata& q) {
    uint64_t n = vxlfields.size();
    for (cuetext cuedata::*field : vxlfields) n += (q.*field).size();
    return n;
}

/// Lines written from `from` to `to` into the file from byte `at` on, in a
/// block of their own; whether all of them went to the file.
bool writepart(placedfile& file, uint64_t at, const cuedata* from, const cuedata* to) {
    const std::unique_ptr<std::streambuf> buf = file.part(at);
    std::ostream os(buf.get());
    blockout w(os);
    writelines(w, os, from, to);
    return static_cast<bool>(os);
}

/// Fewer cues than this are written front to back: starting a thread would
/// cost more than it saves.
constexpr size_t placedcues = 2000;

/// Writes a regular file in two halves at once: the second half's lines from
/// another thread, at their place after the first half's, which that thread
/// measures first.
void writeplaced(placedfile& file, std::ostream& os, const cuelist& qarray) {
    const cuedata* const first = qarray.data();
    const cuedata* const middle = first + qarray.size() / 2;
    const cuedata* const last = first + qarray.size();
    bool secondok = false;
    aside second([&] {
        uint64_t at = 0;
        for (const cuedata* q = first; q != middle; ++q) at += linesize(*q);
        secondok = writepart(file, at, middle, last);
    });
    const bool firstok = writepart(file, 0, first, middle);
    second.wait();
    if (!firstok || !secondok) os.setstate(std::ios::failbit);
}

} // namespace

void writevxl(std::ostream& os, const cuelist& qarray) {
    // A regular file takes its two halves at once, each at its place.
    if (qarray.size() >= placedcues)
        if (placedfile* file = placesof(os)) return writeplaced(*file, os, qarray);
    // Lines are put together in blocks handed to the stream whole: one call
    // per block, not one per field. The first failure stops the list.
    blockout w(os);
    writelines(w, os, qarray.data(), qarray.data() + qarray.size());
}

std::string vxltext(const cuelist& qarray) {
    std::ostringstream os;
    writevxl(os, qarray);
    return std::move(os).str();
}

cuelist parsevxl(const kepttext& text) {
    cuelist list;
    list.keep(text.owner);
    list.reserve(linebound(text.text)); // one cue per line: the list is never moved as it grows
    eachline(text.text, [&](std::string_view line) {
        std::string_view rest = line;
        list.append();
        const size_t q = list.size() - 1;
        for (cuetext cuedata::*field : vxlfields) list.setview(q, field, vxsr::splittab(rest));
    });
    return list;
}

cuelist parsevxl(std::string_view text) {
    return parsevxl(kepttext::copy(text));
}

std::optional<fileerror> writevxl(const std::string& path, const cuelist& qarray,
                                  protectedfile mode) {
    return writestream(path, mode, [&](std::ostream& os) { writevxl(os, qarray); });
}

std::optional<fileerror> readvxl(const std::string& path, const readlimits& limits, textenc choice,
                                 cuelist& out, std::string& encoding) {
    std::string bytes;
    if (auto err = readfile(path, bytes, limits)) return err;
    std::string storage;
    const decodedview text = decodebytes(bytes, choice, storage);
    if (auto problem = nulproblem(text.text)) return fileerror{path, *problem};
    std::string used = text.encoding;
    out = parsevxl(kepttext::keep(std::move(bytes), std::move(storage), text.text));
    encoding = std::move(used);
    return std::nullopt;
}

} // namespace tarvok
