// PDF documents in the window: the converter runs as a separate process with
// an argument list, the window stays responsive and shows that a conversion
// is under way, and the text is taken in when the converter has ended well.
// The text goes into a private temporary folder that lives as long as the
// conversion and the intake of its text.
#include "ui/cuelistw.hpp"

#include "import/pdfimport.hpp"
#include "ui/dialogs.hpp"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <filesystem>

namespace tarvok {

bool cuelistw::converting() const {
    return converter_ && converter_->state() != QProcess::NotRunning;
}

void cuelistw::importpdf(const std::string& pdfpath) {
    const std::string program = findconverter(convertersearch::fromenvironment());
    if (program.empty()) {
        dlg_.message(convertermissing().message());
        return;
    }
    if (auto err = pdfpathproblem(pdfpath)) {
        dlg_.message(err->message());
        return;
    }
    // A new conversion replaces one still running.
    if (converter_) {
        converter_->disconnect(this);
        converter_->kill();
        converter_->waitForFinished(1000);
        converter_.reset();
    }
    // The converter writes into a private folder of its own, never next to the PDF.
    auto folder = std::make_unique<tempfolder>();
    if (folder->path().empty()) {
        dlg_.message(fileerror{pdfpath, folder->reason()}.message());
        return;
    }
    pdffolder_ = std::move(folder);
    pdfpath_ = pdfpath;
    pdf2text = pdftextpath(pdfpath, pdffolder_->path());
    const std::vector<std::string> args = converterargs(program, pdfpath, pdf2text);
    QStringList list;
    for (size_t i = 1; i < args.size(); ++i) list << QString::fromStdString(args[i]);

    converter_ = std::make_unique<QProcess>();
    converter_->setProgram(QString::fromStdString(args.front()));
    converter_->setArguments(list);
    converter_->setStandardInputFile(QProcess::nullDevice());
    converter_->setStandardOutputFile(QProcess::nullDevice());
    connect(converter_.get(), &QProcess::finished, this, &cuelistw::converterfinished);
    connect(converter_.get(), &QProcess::errorOccurred, this, &cuelistw::convertererror);
    lconvert->show();
    kpdf->setEnabled(false);
    converter_->start();
}

void cuelistw::converterfinished(int exitcode, QProcess::ExitStatus status) {
    const std::string errors = converter_->readAllStandardError().toStdString();
    endconversion(true, status == QProcess::NormalExit, exitcode, errors);
}

void cuelistw::convertererror(QProcess::ProcessError error) {
    // A crash is followed by `finished`; only a start that failed ends here.
    if (error != QProcess::FailedToStart) return;
    endconversion(false, false, -1, converter_->errorString().toStdString());
}

void cuelistw::endconversion(bool started, bool exited, int status, const std::string& errors) {
    if (holdback([=, this] { endconversion(started, exited, status, errors); })) return;
    lconvert->hide();
    kpdf->setEnabled(true);
    converterrun run;
    run.started = started;
    run.exited = exited;
    run.status = status;
    run.errors = errors;
    std::error_code ec;
    const bool textexists = std::filesystem::is_regular_file(pdf2text, ec);
    if (auto err = conversionerror(run, pdfpath_, textexists)) {
        pdffolder_.reset();
        dlg_.message(err->message());
        return;
    }
    if (takein(pdf2text, doctype::text)) addrecent(pdfpath_);
    pdffolder_.reset();
}

} // namespace tarvok
