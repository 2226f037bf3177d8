#include "output/vxlfile.hpp"

#include "output/blockout.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "text/splitters.hpp"
#include "text/textutil.hpp"

#include <array>
#include <sstream>

namespace tarvok {

namespace {

/// The six fields of a line, in file order.
constexpr std::array<cuetext cuedata::*, 6> vxlfields = {&cuedata::qnum,   &cuedata::qin,
                                                         &cuedata::qout,   &cuedata::qchar,
                                                         &cuedata::qline1, &cuedata::qline2};

} // namespace

void writevxl(std::ostream& os, const cuelist& qarray) {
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
