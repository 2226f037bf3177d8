// The modal editor for a cue's text fields. The caller puts the text into
// `textw`, shows the window modally and takes the text afterwards when `kvalid`
// is true. Tab accepts (no tab enters the text), Esc discards, Return starts a
// new line. One window serves the whole application; it is hidden, not
// closed, between uses. It opens with the whole text selected, and gives back
// exactly the text it was given wherever the user changed nothing.
#pragma once

#include "ui/textsplice.hpp"

#include <QDialog>

#include <optional>
#include <string>

class QPushButton;
class QTextEdit;

namespace tarvok {

class texteditw : public QDialog {
    Q_OBJECT

public:
    explicit texteditw(QWidget* parent = nullptr);

    /// The application's one text edit window, created on first use.
    static texteditw& instance();

    /// Shows the window modally; returns `kvalid` when it hides.
    bool showmodal();
    /// The whole protocol: `text` into the text area, a modal showing, and the
    /// edited text (UTF-8) when the user accepted it.
    std::optional<std::string> edit(const std::string& text);

    /// The text area's text as UTF-8: the characters the user did not touch
    /// as they were given, line breaks typed as "\n".
    std::string text() const;
    void settext(const std::string& text);

    /// The last showing ended with the user accepting the text.
    bool kvalid = false;

    QTextEdit* textw = nullptr;
    QPushButton* BevelButton2 = nullptr; ///< "Abort [esc]"
    QPushButton* kok = nullptr;          ///< "OK [tab]"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void accept_text();
    void abort_text();

    std::string given_; ///< the text last set
    showntext shown_;   ///< how the text area holds it
};

} // namespace tarvok
