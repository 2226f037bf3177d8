// The desktop program: `tarvok [FILE...]` opens the named dialogue lists.
#include "app/application.hpp"

#include <QCommandLineParser>

int main(int argc, char** argv) {
    tarvok::application app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dialogue cue lists to MIDI cue files and cue-list files"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Text or PDF dialogue lists to open."),
                                 QStringLiteral("[FILE...]"));
    parser.process(app);
    app.start(parser.positionalArguments());
    return tarvok::application::exec();
}
