/*
 * Starts the kapstat-web service. It reads the options, loads the users file if one is given,
 * opens the archive at the database URL and serves its pages over HTTP until the event loop ends.
 * Qt is set to its headless platform before the application object exists, and the interface
 * language is applied before any message is printed. The routes get the archive, the users when
 * loaded, the options' language and a clock that is either live or fixed by the environment.
 */
#include "archive/pgconnection.h"
#include "common/datetimetext.h"
#include "common/programversion.h"
#include "web/webarchive.h"
#include "web/webassets.h"
#include "web/weboptions.h"
#include "web/webroutes.h"
#include "web/webserver.h"
#include "web/webusers.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

using namespace kapstat;

// Drops argv[0] and decodes the rest in the local 8-bit encoding, so the option parser sees only
// the arguments.
QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The handler that was in place before passOnUsefulMessages was installed; each message that
// passes the filter goes on to it.
QtMessageHandler qtMessageHandler = nullptr;

// Qt's remarks about the headless platform say nothing to whoever reads the service's log.
void passOnUsefulMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!QLatin1String(context.category).startsWith(QLatin1String("qt.qpa")) &&
        !message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        qtMessageHandler(type, context, message);
}

// The campaign PDFs need fonts and a paint device, never a screen.
void useNoScreen()
{
    // A platform chosen in the environment is kept, and only an empty setting is replaced. This
    // must happen before QGuiApplication is constructed, because Qt picks its platform plugin
    // then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessageHandler = qInstallMessageHandler(passOnUsefulMessages);
}

// The moment the pages count from: the clock, or KAPSTAT_WEB_NOW ("yyyy-MM-dd hh:mm:ss") to look
// at an archive of the past as it was then (demonstrations, tests).
web::WebRoutes::Clock pageClock()
{
    const QDateTime fixed =
        common::DateTimeText::parseDateTime(qEnvironmentVariable("KAPSTAT_WEB_NOW"));
    // A text that does not parse to a valid time leaves the pages on the live clock.
    if (!fixed.isValid())
        return &QDateTime::currentDateTime;
    return [fixed] { return fixed; };
}

} // namespace

int main(int argc, char** argv)
{
    // Must run before app is constructed (see useNoScreen).
    useNoScreen();
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QString error;
    const auto options = web::WebOptions::parse(programArguments(argc, argv), &error);
    // Applied even when parsing failed, with Polish then, so the error and the usage below come
    // out in a set language.
    common::InterfaceLanguage::apply(options && options->language ? *options->language
                                                                  : common::Language::Polish);
    // Exit codes: 2 for bad options, 0 for help or version, 1 when the users file fails to load or
    // the socket cannot listen.
    if (!options) {
        err << error << '\n' << web::WebOptions::usage();
        return 2;
    }
    if (options->help || options->version) {
        QTextStream(stdout) << (options->help ? web::WebOptions::usage()
                                              : QString(common::ProgramVersion::line(
                                                            QStringLiteral("kapstat-web")) +
                                                        QLatin1Char('\n')));
        return 0;
    }
    std::optional<web::WebUsers> users;
    // Without a users file, users stays empty and the routes get nullptr. A file that fails to
    // load stops the service.
    if (!options->usersFile.isEmpty() &&
        !(users = web::WebUsers::load(options->usersFile, &error))) {
        err << error << Qt::endl;
        return 1;
    }
    // A missing chart library only warns: the pages are still served, without charts.
    if (!QFile::exists(web::WebAssets::chartLibraryFile()))
        err << web::WebOptions::tr("Brak biblioteki wykresów %1 (pakiet libjs-chart.js): strony "
                                   "miejsc będą bez wykresów.")
                   .arg(web::WebAssets::chartLibraryFile())
            << Qt::endl;
    web::WebArchive archive(options->databaseUrl);
    web::WebRoutes routes(archive, users ? &*users : nullptr, options->language, pageClock());
    web::WebServer server(routes);
    // A result of 0 is taken as failure to listen.
    if (server.listen(options->address, options->port) == 0) {
        err << web::WebOptions::tr("Nie można nasłuchiwać na %1, port %2.")
                   .arg(options->address.toString(), QString::number(options->port))
            << Qt::endl;
        return 1;
    }
    err << web::WebOptions::tr("kapstat-web: http://%1:%2/ (archiwum %3)")
               .arg(options->address.protocol() == QAbstractSocket::IPv6Protocol
                        ? QString(QLatin1Char('[') + options->address.toString() + QLatin1Char(']'))
                        : options->address.toString(),
                    QString::number(options->port), archive.shownUrl())
        << Qt::endl;
    // Serves until the event loop quits, and its exit code becomes the program's.
    return app.exec();
}
