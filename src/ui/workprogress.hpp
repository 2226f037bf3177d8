// The indication of a long piece of work (a Build over a large list): a
// progress dialog with a Cancel button, modal to every window, that appears
// only once the work is expected to take longer than `progressdelay`; while
// it is shown the window's events are handled between two reports.
#pragma once

#include "io/progress.hpp"

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tarvok {

/// Milliseconds of work expected after which its progress is shown.
inline constexpr int progressdelay = 400;

class workprogress {
public:
    /// The dialog over `parent` with `label`, not shown yet; `step`, if given,
    /// runs after each report (tests slow the work down with it).
    workprogress(QWidget* parent, const QString& label, std::function<void()> step = {});
    ~workprogress();
    workprogress(const workprogress&) = delete;
    workprogress& operator=(const workprogress&) = delete;

    /// The work's report: moves the bar (showing the dialog when the work
    /// will take long) and stops the work once Cancel was pressed.
    progress report();

private:
    std::unique_ptr<QProgressDialog> dialog_;
    std::function<void()> step_;
};

} // namespace tarvok
