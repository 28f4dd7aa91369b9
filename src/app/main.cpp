/*
 * Starts the program. A lone --version or --help is answered without a display. Otherwise it
 * builds the QApplication, picks and applies the interface language, parses the rest of the
 * options, and then either shows the main window maximised or runs a screenshot tour. With --sim,
 * an emulated recorder starts inside the process, and its port is added to the port list before
 * Program is built, so that port can be chosen like any other. Bad options end with status 2 and
 * the usage text on stderr.
 */
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/regionalformats.h"
#include "app/screenshottour.h"
#include "common/interfacelanguage.h"
#include "common/programversion.h"
#include "common/stopsignals.h"
#include "sim/simoptions.h"
#include "sim/simserver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <cstring>
#include <memory>

using kapstat::common::InterfaceLanguage;
using kapstat::common::Language;

namespace {

// The context of the command line's texts.
struct CommandLine
{
    // This supplies CommandLine::tr, so the usage and error texts are translated under their own
    // context.
    Q_DECLARE_TR_FUNCTIONS(kapstat::app::CommandLine)
};

QString usage()
{
    return CommandLine::tr(
        "Użycie: kapstat [--port ŚCIEŻKA] [--sim [opcje emulatora]]\n"
        "  --port ŚCIEŻKA   dopisuje port (np. pseudoterminal) do listy portów i go "
        "wybiera\n"
        "  --sim [opcje]    uruchamia w programie emulator rejestratora i wybiera jego "
        "port;\n"
        "                   opcje jak w kapstat-sim --help; bez opcji pokaz (--demo):\n"
        "                   tydzień pomiarów w trybie normy z dwóch stacji\n"
        "  --screenshots KATALOG  zapisuje obrazy głównych okien w katalogu i kończy\n"
        "  --version        wypisuje wersję programu\n"
        "  --lang pl|en     język programu (domyślnie wybrany w menu \"O programie\" albo\n"
        "                   według LC_ALL, LC_MESSAGES i LANG)\n");
}

void printVersion()
{
    QTextStream(stdout) << kapstat::common::ProgramVersion::line(QStringLiteral("kapstat")) << '\n';
}

struct Arguments
{
    QStringList ports;
    bool sim = false;
    QStringList simArguments;
    QString screenshotFolder;
    bool help = false;
    bool version = false;
};

// Options are read left to right. --port and --screenshots consume the next word, and without one
// they fall through to the unknown-option error. --port may repeat, with each one adding a port,
// while a repeated --screenshots keeps the last folder. --sim gives the emulator the following
// arguments that takeLeadingOptions claims, so later program options still parse.
std::optional<Arguments> parse(QStringList arguments, QString* error)
{
    Arguments parsed;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
        } else if (argument == QLatin1String("--version")) {
            parsed.version = true;
        } else if (argument == QLatin1String("--port") && !arguments.isEmpty()) {
            parsed.ports << arguments.takeFirst();
        } else if (argument == QLatin1String("--screenshots") && !arguments.isEmpty()) {
            parsed.screenshotFolder = arguments.takeFirst();
        } else if (argument == QLatin1String("--sim")) {
            parsed.sim = true;
            parsed.simArguments = kapstat::sim::SimOptions::takeLeadingOptions(arguments);
        } else {
            *error = CommandLine::tr("Nieznana opcja: %1").arg(argument);
            return std::nullopt;
        }
    }
    return parsed;
}

// The emulated recorder inside the program, so that every recorder action works without one.
// Without options it is the demonstration a newcomer meets.
std::unique_ptr<kapstat::sim::SimServer> startEmulator(const QStringList& arguments, QString* error)
{
    // An empty emulator option list is replaced by --demo.
    const auto options = kapstat::sim::SimOptions::parse(
        arguments.isEmpty() ? QStringList{QStringLiteral("--demo")} : arguments, error);
    if (!options)
        return nullptr;
    auto server = std::make_unique<kapstat::sim::SimServer>(*options);
    // On failure start fills in the error text, and the caller only warns about it.
    if (!server->start(error))
        return nullptr;
    return server;
}

} // namespace

int main(int argc, char** argv)
{
    // A lone --version or --help is answered before the windowing system is needed, so it works
    // without a display (help2man, a terminal on a server).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        printVersion();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        // Translating the help text needs a core application, but not the windowing one.
        QCoreApplication app(argc, argv);
        InterfaceLanguage::apply(InterfaceLanguage::fromEnvironment());
        QTextStream(stdout) << usage();
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KAP-640"));

    QString error;
    QStringList programArguments = app.arguments().mid(1);
    // Polish is applied even when the language option is refused, so the error and usage texts
    // below come out in a known language.
    const auto language = kapstat::app::startLanguage(programArguments, &error);
    kapstat::app::applyLanguage(language.value_or(Language::Polish));
    if (!language) {
        QTextStream(stderr) << error << "\n\n" << usage();
        return 2;
    }
    auto arguments = parse(programArguments, &error);
    if (!arguments) {
        QTextStream(stderr) << error << "\n\n" << usage();
        return 2;
    }
    if (arguments->help) {
        QTextStream(stdout) << usage();
        return 0;
    }
    if (arguments->version) {
        printVersion();
        return 0;
    }
    // The emulator lives until main returns, after the event loop, so its port stays served for
    // the whole session.
    std::unique_ptr<kapstat::sim::SimServer> emulator;
    if (arguments->sim) {
        emulator = startEmulator(arguments->simArguments, &error);
        // A failed emulator is reported in a message box but does not stop the program, which then
        // starts without that port.
        if (emulator)
            arguments->ports << emulator->portPath();
        else
            QMessageBox::warning(nullptr, QStringLiteral("Kapstat"), error);
    }

    kapstat::app::Program program(arguments->ports);
    // SIGTERM or Ctrl-C in the terminal ends the program as closing its window does: a download
    // under way is removed with the program's single instances, not left half-written.
    kapstat::common::StopSignals stopSignals;
    QObject::connect(&stopSignals, &kapstat::common::StopSignals::received, &app,
                     &QCoreApplication::quit);
    stopSignals.watch();
    // With a screenshot folder the tour is started instead of showing the main window. The
    // unique_ptr keeps the tour alive through exec.
    std::unique_ptr<kapstat::app::ScreenshotTour> tour;
    if (arguments->screenshotFolder.isEmpty()) {
        program.mainWindow().showMaximized();
    } else {
        tour = std::make_unique<kapstat::app::ScreenshotTour>(program, arguments->screenshotFolder);
        tour->start();
    }
    return app.exec();
}
