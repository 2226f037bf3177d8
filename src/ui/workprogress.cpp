#include "ui/workprogress.hpp"

#include <QProgressDialog>

#include <algorithm>

namespace tarvok {

namespace {
/// The bar's range: the work's steps are scaled to it, whatever their count.
constexpr int barsteps = 1000;
} // namespace

workprogress::workprogress(QWidget* parent, const QString& label, std::function<void()> step)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, barsteps,
                                                parent)),
      step_(std::move(step)) {
    // Every window waits: the work holds the document.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(progressdelay);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // The first value starts the dialog's clock.
    dialog_->setValue(0);
}

workprogress::~workprogress() = default;

progress workprogress::report() {
    return [this](size_t done, size_t total) {
        const size_t whole = total > 0 ? total : 1;
        const int value = static_cast<int>(std::min(done, whole) * barsteps / whole);
        // Not 0 again, which would start the clock over.
        if (value > dialog_->value()) dialog_->setValue(value);
        if (step_) step_();
        return !dialog_->wasCanceled();
    };
}

} // namespace tarvok
