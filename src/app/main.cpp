// The desktop program: `tarvok [FILE...]` opens the named files, each by what
// it holds; a file that cannot be read is said, and the window starts as usual.
#include "app/application.hpp"
#include "io/endsignals.hpp"
#include "io/tempfolder.hpp"

#include <QCommandLineParser>

namespace {

/// Answers --help and --version before the window system starts, so that
/// they work without a display; returns when the program is to start. The
/// toolkit's own options (-platform, -style...) are unknown to the parser
/// until the application object has taken them out, so a parse error is
/// reported later, by the application's own parse.
void answerwithoutdisplay(QCommandLineParser& parser, int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    (void)parser.parse(args);
    const bool version = parser.isSet(QStringLiteral("version"));
    if (!version && !parser.isSet(QStringLiteral("help"))) return;
    // A console application names the program in the usage line.
    QCoreApplication console(argc, argv);
    tarvok::application::identify();
    if (version) parser.showVersion();
    parser.showHelp();
}

} // namespace

int main(int argc, char** argv) {
    tarvok::handleendsignals();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dialogue cue lists to MIDI cue files, cue-list files (.vxl), CSV "
                       "files and cue sheets (PDF)"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to open: dialogue lists (text or PDF), "
                                                "SRT and WebVTT subtitles, DAW session exports, "
                                                "CSV and TSV spotting lists, marker lists, "
                                                "dubbing scripts (.detx), cue-list files "
                                                "(.vxl)."),
                                 QStringLiteral("[FILE...]"));
    answerwithoutdisplay(parser, argc, argv);
    tarvok::removeleftfolders();
    tarvok::application app(argc, argv);
    parser.process(app);
    app.start(parser.positionalArguments());
    return tarvok::application::exec();
}
