// PDF documents in the window: the converter runs as a separate process while
// a "Converting PDF…" dialog, with Cancel, keeps the window answering; its
// text is taken in when the converter has ended well. The conversion is
// bounded by the time limit of Options ▸ "PDF Time Limit…" and the input limit.
#include "ui/cuelistw.hpp"

#include "ui/dialogs.hpp"

#include <QPushButton>

namespace tarvok {

namespace {
/// The time limits the window offers, in seconds: up to an hour.
constexpr int32_t mostpdfseconds = 60 * 60;
} // namespace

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

void cuelistw::pdftime_Action() {
    numberquestion q;
    q.title = "PDF Time Limit";
    q.message = "Stop converting a PDF after this many seconds (0: no limit):";
    q.value = static_cast<int32_t>(doc.pdftimeout.count() / 1000);
    q.min = 0;
    q.max = mostpdfseconds;
    if (const std::optional<int32_t> n = dlg_.asknumber(q))
        doc.setpdftimeout(std::chrono::seconds(*n));
}

} // namespace tarvok
