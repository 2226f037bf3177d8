// PDF documents in the window: the converter runs as a separate process while
// a "Converting PDF…" dialog, with Cancel, keeps the window answering; its
// text is taken in when the converter has ended well. The conversion is
// bounded by the document's time limit and input limit.
#include "ui/cuelistw.hpp"


namespace tarvok {

void cuelistw::importpdf(const std::string& pdfpath) {
    if (takein(pdfpath, doctype::pdf)) addrecent(pdfpath);
}

bool cuelistw::takepdf(const std::string& pdfpath) {
    std::optional<fileerror> err;
    withprogress(QStringLiteral("Converting PDF\u2026"), [&](const progress& tell) {
        err = doc.importpdf(pdfpath, tell);
        return true;
    });
    // A cancelled conversion changed nothing and has nothing to say.
    if (err && err->kind == errorkind::cancelled) return false;
    return tookin(err, doctype::pdf);
}

} // namespace tarvok
