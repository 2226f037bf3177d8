// The document's PDF import: the converter's text file goes through the text intake.
#include "document/document.hpp"
#include "import/pdfimport.hpp"
#include "io/tempfolder.hpp"

#include <filesystem>

namespace tarvok {

std::optional<fileerror> document::importpdf(const std::string& pdfpath) {
    return importpdf(pdfpath, findconverter(convertersearch::fromenvironment()));
}

std::optional<fileerror> document::importpdf(const std::string& pdfpath,
                                             const std::string& converter) {
    if (converter.empty()) return convertermissing();
    if (auto err = pdfpathproblem(pdfpath)) return err;
    const tempfolder folder;
    if (folder.path().empty()) return fileerror{pdfpath, folder.reason()};
    const std::string txtpath = pdftextpath(pdfpath, folder.path());
    converterrun run = runprogram(converterargs(converter, pdfpath, txtpath));
    std::error_code ec;
    if (auto err = conversionerror(run, pdfpath, std::filesystem::is_regular_file(txtpath, ec)))
        return err;
    if (auto err = VXimport(txtpath)) return err;
    setsource(pdfpath);
    return std::nullopt;
}

} // namespace tarvok
