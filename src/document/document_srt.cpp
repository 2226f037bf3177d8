// The document's SRT import and the stored choice of its encoding.
#include "document/document.hpp"
#include "import/srtimport.hpp"
#include "import/textintake.hpp"
#include "io/fileio.hpp"
#include "io/textdecode.hpp"

namespace tarvok {

std::optional<fileerror> document::SRTimport(const std::string& path) {
    std::string bytes;
    if (auto err = readfile(path, bytes)) return err;
    std::string storage;
    const decodedview text = decodebytes(bytes, encodingofsetting(cfg.getint("kencoding")), storage);
    if (auto problem = textfileproblem(text.text)) return fileerror{path, *problem};
    srtcontent content = parsesrt(text.text, mathstd);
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
