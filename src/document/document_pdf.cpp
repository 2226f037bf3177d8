// The document's PDF import: the converter's text file goes through the text intake.
#include "document/document.hpp"
#include "import/pdfimport.hpp"
#include "io/tempfolder.hpp"

namespace tarvok {

namespace {
constexpr std::string_view pdftimeoutkey = "pdftimeout";
} // namespace

std::chrono::seconds document::storedpdftimeout() const {
    const int32_t stored = cfg.getint(pdftimeoutkey);
    // A negative stored value, which a missing key reads as, gives the default limit; zero is kept
    // as it is.
    if (stored < 0) return defaultpdftimeout;
    return std::chrono::seconds(stored);
}

void document::setpdftimeout(std::chrono::seconds limit) {
    pdftimeout = limit;
    // The limit takes effect for the next import and is stored, its seconds narrowed to int32_t,
    // for storedpdftimeout to read back.
    cfg.putint(pdftimeoutkey, static_cast<int32_t>(limit.count()));
}

std::optional<fileerror> document::importpdf(const std::string& pdfpath, const progress& tell) {
    return importpdf(pdfpath, findconverter(convertersearch::fromenvironment()), tell);
}

std::optional<fileerror> document::importpdf(const std::string& pdfpath,
                                             const std::string& converter, const progress& tell) {
    if (converter.empty()) return convertermissing();
    if (auto err = pdfpathproblem(pdfpath)) return err;
    // The folder lives for the rest of the call, so the converted text stays on disk until the
    // intake has read it.
    const tempfolder folder;
    if (folder.path().empty()) return fileerror{pdfpath, folder.reason()};
    const std::string txtpath = pdftextpath(pdfpath, folder.path());
    const converterlimits limits{.time = pdftimeout, .maxbytes = input.maxbytes};
    if (auto err = convertpdf(converter, pdfpath, txtpath, limits, tell)) return err;
    // What the intake finds wrong with the text is said of the PDF.
    if (auto err = VXimport(txtpath)) {
        // Only errors naming the intermediate text file are renamed to the PDF; other paths stay
        // as the intake gave them.
        if (err->path == txtpath) err->path = pdfpath;
        return err;
    }
    setsource(pdfpath);
    lastsource = {pdfpath, doctype::pdf, {}, {}};
    return std::nullopt;
}

} // namespace tarvok
