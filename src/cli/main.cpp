/*
 * Entry point of the command-line program. It takes the interface language option out of the
 * arguments, creates either a console application or a headless GUI application, parses the
 * options, and handles help and version directly. Database commands run on their own arguments
 * without a recorder connection. Every other command is looked up in a name table and gets its
 * port, retry rounds and arguments from the options, from a named recorder file, or from an
 * in-process emulator's terminal. The command then runs on an opened CliSession, and its return
 * value becomes the exit status.
 */
#include "cli/calibrationcommand.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/clitext.h"
#include "cli/configcommand.h"
#include "cli/counterscommand.h"
#include "cli/databasesession.h"
#include "cli/downloadcommand.h"
#include "cli/housekeepingcommands.h"
#include "cli/livecommand.h"
#include "cli/namedrecorder.h"
#include "cli/printcommand.h"
#include "cli/reportcommand.h"
#include "cli/wiringcommand.h"
#include "common/interfacelanguage.h"
#include "common/programversion.h"
#include "sim/simserver.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>

using namespace kapstat;
using namespace kapstat::cli;

namespace {

using Command = std::function<int(CliSession&, const QStringList& arguments)>;

// Every command of the command line; each drives its conversation to its end.
const std::map<QString, Command>& commands()
{
    // A function-local static, built once on first use; lookups are by the exact command name.
    static const std::map<QString, Command> table{
        {QStringLiteral("status"), housekeeping::status},
        {QStringLiteral("clock"), housekeeping::clock},
        {QStringLiteral("clear"), housekeeping::clear},
        {QStringLiteral("config"), runConfigCommand},
        {QStringLiteral("download"), runDownloadCommand},
        {QStringLiteral("live"), runLiveCommand},
        {QStringLiteral("wiring"), WiringCommand::run},
        {QStringLiteral("counters"), runCountersCommand},
        {QStringLiteral("calibration"), runCalibrationCommand},
    };
    return table;
}

// Prints the message, a blank line and the full usage text to stderr, then returns the Usage
// status.
int usageError(const QString& message)
{
    QTextStream(stderr) << message << "\n\n" << CliOptions::usage();
    return ExitStatus::Usage;
}

// Starts the emulated recorder inside this program; its pseudo-terminal becomes the port.
std::unique_ptr<sim::SimServer> startEmulator(const QStringList& arguments, QString* port,
                                              QString* error)
{
    // Returns nullptr when the options cannot be parsed or the server cannot start, leaving the
    // caller to print *error.
    const auto options = sim::SimOptions::parse(arguments, error);
    if (!options)
        return nullptr;
    auto server = std::make_unique<sim::SimServer>(*options);
    if (!server->start(error))
        return nullptr;
    *port = server->portPath();
    return server;
}

// The handler that was in place before passOnUsefulMessages was installed; unwanted messages are
// filtered out and everything else is forwarded to it.
QtMessageHandler qtMessageHandler = nullptr;

// Passes on Qt's warnings, except its remarks about the headless platform a printout is painted
// on (no runtime folder, the offscreen platform's hints): they say nothing about the command.
void passOnUsefulMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages in categories starting with "qt.qpa", and the XDG_RUNTIME_DIR remark, are dropped.
    const bool platformRemark =
        QLatin1String(context.category).startsWith(QLatin1String("qt.qpa")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"));
    if (!platformRemark)
        qtMessageHandler(type, context, message);
}

// Skips argv[0] and decodes each argument with the local 8-bit encoding.
QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Only the printouts need fonts and a paint device; they need no screen.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv,
                                                    const QStringList& arguments)
{
    // The options are parsed here only to choose the application type, and the error is discarded
    // because main parses again and reports it.
    QString ignored;
    const auto options = CliOptions::parse(arguments, &ignored);
    const bool printsTable = options && isPrintCommand(options->command);
    // Only the print command, or report/campaign with --pdf, gets a QGuiApplication; every other
    // command gets a plain QCoreApplication.
    if (!printsTable && !wantsPrintedReport(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    // Chooses the offscreen platform unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessageHandler = qInstallMessageHandler(passOnUsefulMessages);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments = programArguments(argc, argv);
    QString error;
    const auto language = common::InterfaceLanguage::takeOption(arguments, &error);
    // The application object exists before any language error is reported and before the language
    // is applied.
    const auto app = createApplication(argc, argv, arguments);
    if (!language)
        return usageError(error);
    common::InterfaceLanguage::apply(*language);
    const auto options = CliOptions::parse(arguments, &error);
    if (!options)
        return usageError(error);
    if (options->help) {
        QTextStream(stdout) << CliOptions::usage();
        return ExitStatus::Done;
    }
    if (options->version) {
        QTextStream(stdout) << common::ProgramVersion::line(QStringLiteral("kapstat-cli")) << '\n';
        return ExitStatus::Done;
    }
    // Database commands receive only their own arguments; no port or recorder session is opened
    // for them.
    if (const DatabaseCommand run = databaseCommand(options->command))
        return run(options->commandArguments);
    const auto command = commands().find(options->command);
    if (command == commands().end())
        return usageError(CliText::tr("Nieznane polecenie: %1").arg(options->command));

    QString port = options->port;
    // Retry rounds come from the command line first, then from the recorder file, then from the
    // default. With no option and "retry-rounds = 5" in the file, the result is 5.
    int retryRounds = options->retryRounds.value_or(CliOptions::DefaultRetryRounds);
    QStringList commandArguments = options->commandArguments;
    if (!options->recorder.isEmpty()) {
        const auto recorder = NamedRecorder::load(options->recorder, &error);
        if (!recorder) {
            QTextStream(stderr) << error << Qt::endl;
            return ExitStatus::Usage;
        }
        // The recorder file's port replaces any port given on the command line.
        port = recorder->port;
        retryRounds = options->retryRounds.value_or(
            recorder->retryRounds.value_or(CliOptions::DefaultRetryRounds));
        commandArguments = recorder->argumentsOf(options->command, commandArguments);
        // The first line of the run in the journal says what it is about.
        QTextStream(stderr)
            << CliText::tr("Rejestrator %1 (%2): %3").arg(recorder->name, port, options->command)
            << Qt::endl;
    }
    std::unique_ptr<sim::SimServer> emulator;
    // The emulator's terminal replaces the port. The unique_ptr keeps the emulator running until
    // main returns, which covers the whole session.
    if (options->sim) {
        emulator = startEmulator(options->simArguments, &port, &error);
        if (!emulator) {
            QTextStream(stderr) << error << Qt::endl;
            return ExitStatus::Failed;
        }
    }
    CliSession session(retryRounds, options->yes);
    if (!session.open(port))
        return ExitStatus::Failed;
    return command->second(session, commandArguments);
}
