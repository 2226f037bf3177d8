#include "output/vxlfile.hpp"

#include "io/textdecode.hpp"
#include "timecode/splitters.hpp"
#include "timecode/textutil.hpp"

#include <array>

namespace tarvok {

namespace {

/// The six fields of a line, in file order.
constexpr std::array<std::string cuedata::*, 6> vxlfields = {
    &cuedata::qnum, &cuedata::qin, &cuedata::qout, &cuedata::qchar, &cuedata::qline1,
    &cuedata::qline2};

} // namespace

std::string vxltext(const qarray_t& qarray) {
    std::string out;
    for (const cuedata& q : qarray) {
        for (size_t i = 0; i < vxlfields.size(); ++i) {
            if (i > 0) out += '\t';
            out += q.*vxlfields[i];
        }
        out += '\n';
    }
    return out;
}

qarray_t parsevxl(std::string_view text) {
    std::vector<std::string> lines = splitlines(text);
    qarray_t list;
    list.reserve(lines.size()); // one cue per line: the list is never moved as it grows
    for (std::string& line : lines) {
        cuedata q;
        for (std::string cuedata::*field : vxlfields) q.*field = vxsr::splittab(line);
        list.push_back(std::move(q));
    }
    return list;
}

std::optional<fileerror> writevxl(const std::string& path, const qarray_t& qarray) {
    return writefile(path, vxltext(qarray));
}

std::optional<fileerror> readvxl(const std::string& path, textenc choice, qarray_t& out,
                                 std::string& encoding) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    std::string storage;
    const decodedview text = decodebytes(bytes, choice, storage);
    out = parsevxl(text.text);
    encoding = text.encoding;
    return std::nullopt;
}

} // namespace tarvok
