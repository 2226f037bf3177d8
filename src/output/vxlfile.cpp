#include "output/vxlfile.hpp"

#include "io/encoding.hpp"
#include "timecode/splitters.hpp"
#include "timecode/textutil.hpp"

namespace tarvok {

std::string vxltext(const qarray_t& qarray) {
    std::string out;
    for (const cuedata& q : qarray) {
        out += q.qnum;
        out += '\t';
        out += q.qin;
        out += '\t';
        out += q.qout;
        out += '\t';
        out += q.qchar;
        out += '\t';
        out += q.qline1;
        out += '\t';
        out += q.qline2;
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
        q.qnum = vxsr::splittab(line);
        q.qin = vxsr::splittab(line);
        q.qout = vxsr::splittab(line);
        q.qchar = vxsr::splittab(line);
        q.qline1 = vxsr::splittab(line);
        q.qline2 = vxsr::splittab(line);
        list.push_back(std::move(q));
    }
    return list;
}

std::optional<fileerror> writevxl(const std::string& path, const qarray_t& qarray) {
    return writefile(path, vxltext(qarray));
}

std::optional<fileerror> readvxl(const std::string& path, qarray_t& out) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    if (!isplainutf8(bytes)) bytes = decodetext(bytes, encoding::cp1252);
    out = parsevxl(bytes);
    return std::nullopt;
}

} // namespace tarvok
