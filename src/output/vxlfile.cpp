#include "output/vxlfile.hpp"

#include "output/blockout.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "timecode/splitters.hpp"
#include "timecode/textutil.hpp"

#include <array>
#include <sstream>

namespace tarvok {

namespace {

/// The six fields of a line, in file order.
constexpr std::array<cuetext cuedata::*, 6> vxlfields = {&cuedata::qnum,   &cuedata::qin,
                                                         &cuedata::qout,   &cuedata::qchar,
                                                         &cuedata::qline1, &cuedata::qline2};

} // namespace

void writevxl(std::ostream& os, const qarray_t& qarray) {
    // Lines are put together in blocks handed to the stream whole: one call
    // per block, not one per field. The first failure stops the list.
    blockout w(os);
    for (const cuedata& q : qarray) {
        for (size_t i = 0; i < vxlfields.size(); ++i) {
            if (i > 0) w.write8('\t');
            w.writebytes(q.*vxlfields[i]);
        }
        w.write8('\n');
        if (!os.good()) return;
    }
    w.drain();
}

std::string vxltext(const qarray_t& qarray) {
    std::ostringstream os;
    writevxl(os, qarray);
    return std::move(os).str();
}

qarray_t parsevxl(const heldtext& text) {
    qarray_t list;
    list.keep().hold(text.owner);
    list.reserve(linebound(text.text)); // one cue per line: the list is never moved as it grows
    eachline(text.text, [&](std::string_view line) {
        std::string_view rest = line;
        cuedata& q = list.emplace_back();
        for (cuetext cuedata::*field : vxlfields) (q.*field).setview(vxsr::splittab(rest));
    });
    return list;
}

qarray_t parsevxl(std::string_view text) {
    return parsevxl(heldtext::copy(text));
}

std::optional<fileerror> writevxl(const std::string& path, const qarray_t& qarray,
                                  protectedfile mode) {
    return writestream(path, mode, [&](std::ostream& os) { writevxl(os, qarray); });
}

std::optional<fileerror> readvxl(const std::string& path, const readlimits& limits, textenc choice,
                                 qarray_t& out, std::string& encoding) {
    std::string bytes;
    if (auto err = readfile(path, bytes, limits)) return err;
    std::string storage;
    const decodedview text = decodebytes(bytes, choice, storage);
    if (auto problem = nulproblem(text.text)) return fileerror{path, *problem};
    std::string used = text.encoding;
    out = parsevxl(heldtext::take(std::move(bytes), std::move(storage), text.text));
    encoding = std::move(used);
    return std::nullopt;
}

} // namespace tarvok
