// The document's SRT import and the stored choice of its encoding.
#include "document/document.hpp"
#include "import/srtimport.hpp"
#include "import/textintake.hpp"
#include "io/encoding.hpp"
#include "io/fileio.hpp"

namespace tarvok {

std::optional<fileerror> document::SRTimport(const std::string& path) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    if (auto problem = textfileproblem(bytes)) return fileerror{path, *problem};
    std::string text = isplainutf8(bytes)
                           ? std::move(bytes)
                           : decodetext(bytes, encodingofsetting(cfg.getint("kencoding")));
    srtcontent content = parsesrt(text, mathstd);
    rawrows = std::move(content.rows);
    rawsel.resize(rawrows.size());
    qarray = std::move(content.cues);
    Newlist();
    return std::nullopt;
}

void document::setencoding(int32_t value) {
    kencoding = value;
    cfg.putint("kencoding", value);
}

} // namespace tarvok
