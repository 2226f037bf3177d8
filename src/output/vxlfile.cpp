#include "output/vxlfile.hpp"

#include "io/plaintext.hpp"
#include "io/textdecode.hpp"
#include "timecode/splitters.hpp"
#include "timecode/textutil.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace tarvok {

namespace {

/// The six fields of a line, in file order.
constexpr std::array<cuetext cuedata::*, 6> vxlfields = {&cuedata::qnum,   &cuedata::qin,
                                                             &cuedata::qout,   &cuedata::qchar,
                                                             &cuedata::qline1, &cuedata::qline2};

/// Copies up to 64 bytes with two fixed-size moves that may overlap (or
/// byte by byte under four): most fields are this short, and a library call
/// each would cost more than the copy.
void copyshort(char* to, const char* from, size_t n) {
    const auto ends = [&](auto word) {
        constexpr size_t w = sizeof word;
        std::memcpy(&word, from, w);
        std::memcpy(to, &word, w);
        std::memcpy(&word, from + n - w, w);
        std::memcpy(to + n - w, &word, w);
    };
    if (n > 32)
        ends(std::array<char, 32>{});
    else if (n > 16)
        ends(std::array<char, 16>{});
    else if (n >= 8)
        ends(uint64_t{});
    else if (n >= 4)
        ends(uint32_t{});
    else
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
}

} // namespace

void writevxl(std::ostream& os, const qarray_t& qarray) {
    // Lines are put together in a block of their own, handed to the stream
    // whole when full (a field cut where the block ends): one call per block,
    // not one per field, and a whole block is large enough for the stream to
    // write it at once. The first failure stops the list and fails the stream.
    std::streambuf* buf = os.rdbuf();
    if (!os.good() || !buf) {
        os.setstate(std::ios::badbit);
        return;
    }
    constexpr size_t blocksize = size_t{1} << 16;
    std::array<char, blocksize> block;
    size_t used = 0;
    bool ok = true;
    const auto flush = [&] {
        const auto n = static_cast<std::streamsize>(used);
        ok = ok && buf->sputn(block.data(), n) == n;
        used = 0;
    };
    const auto put = [&](std::string_view s) {
        while (s.size() > blocksize - used) {
            const size_t fits = blocksize - used;
            std::memcpy(block.data() + used, s.data(), fits);
            used = blocksize;
            s.remove_prefix(fits);
            flush();
        }
        if (s.size() <= 64)
            copyshort(block.data() + used, s.data(), s.size());
        else
            std::memcpy(block.data() + used, s.data(), s.size());
        used += s.size();
    };
    for (const cuedata& q : qarray) {
        for (size_t i = 0; i < vxlfields.size(); ++i) {
            if (i > 0) put("\t");
            put(q.*vxlfields[i]);
        }
        put("\n");
        if (!ok) break;
    }
    flush();
    if (!ok) os.setstate(std::ios::badbit);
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
