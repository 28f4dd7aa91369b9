#include "cli/downloadcommand.h"

#include "archive/incidents.h"
#include "cli/archivecommand.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/clitext.h"
#include "common/stopsignals.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "download/downloadconversation.h"
#include "download/downloadlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFileInfo>

namespace kapstat::cli {

namespace {

using download::DownloadConversation;

int statusOf(DownloadConversation::Outcome outcome)
{
    switch (outcome) {
    case DownloadConversation::Outcome::Completed:
    case DownloadConversation::Outcome::NothingNew:
        return ExitStatus::Done;
    case DownloadConversation::Outcome::Incomplete:
    case DownloadConversation::Outcome::Stopped:
        return ExitStatus::Stopped;
    case DownloadConversation::Outcome::Empty:
    case DownloadConversation::Outcome::Failed:
        break;
    }
    return ExitStatus::Failed;
}

// How long the notifying command may take before it is stopped: a download's run must end.
constexpr int NotifyMilliseconds = 60 * 1000;

// The command told the incidents as JSON lines on its standard input, as systemd runs a shell
// line; what it ends with is logged and changes nothing of the download's status.
void notify(CliSession& session, const QString& command, const QList<archive::Incident>& incidents)
{
    QByteArray lines;
    for (const archive::Incident& incident : incidents)
        lines += incident.json() + '\n';
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (process.waitForStarted()) {
        process.write(lines);
        process.closeWriteChannel();
        if (!process.waitForFinished(NotifyMilliseconds))
            process.kill();
        process.waitForFinished();
    }
    session.err() << (process.exitStatus() == QProcess::NormalExit &&
                              process.error() == QProcess::UnknownError
                          ? CliText::tr("Powiadomienie o zdarzeniach (%1): kod wyjścia %2.")
                                .arg(incidents.size())
                                .arg(process.exitCode())
                          : CliText::tr("Powiadomienie o zdarzeniach (%1) nie powiodło się: %2.")
                                .arg(incidents.size())
                                .arg(process.errorString()))
                  << Qt::endl;
}

// What the archive lacks of the folder goes now, and the incidents it brought are told to the
// notifying command.
int pushWaitingAndNotify(CliSession& session, const QString& databaseFolder, const QString& url,
                         const QString& place, const QString& notifyCommand)
{
    QList<archive::Incident> incidents;
    const int status = pushWaitingDownloads(url, databaseFolder, place, session.out(),
                                            session.err(), &incidents);
    if (!notifyCommand.isEmpty() && !incidents.isEmpty())
        notify(session, notifyCommand, incidents);
    return status;
}

// The folders of a path that do not exist yet, innermost first.
QStringList missingFolders(const QString& path)
{
    QStringList missing;
    for (QDir folder(path); !folder.exists(); folder.setPath(QFileInfo(folder.path()).path()))
        missing << folder.path();
    return missing;
}

// A download that never began leaves no folder behind: of the folders the run made, those that
// stay empty go.
void removeEmpty(const QStringList& folders)
{
    for (const QString& folder : folders)
        QDir().rmdir(folder);
}

} // namespace

int runDownloadCommand(CliSession& session, const QStringList& arguments)
{
    QString database;
    QString archiveUrl;
    QString place;
    QString notifyCommand;
    bool continuing = false;
    bool valid = true;
    for (qsizetype i = 0; i < arguments.size() && valid; ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == QLatin1String("--continue"))
            continuing = true;
        else if (arguments[i] == QLatin1String("--db") && hasValue)
            database = arguments[++i];
        else if (arguments[i] == QLatin1String("--archive") && hasValue)
            archiveUrl = arguments[++i];
        else if (arguments[i] == QLatin1String("--place") && hasValue)
            place = arguments[++i];
        else if (arguments[i] == QLatin1String("--notify") && hasValue)
            notifyCommand = arguments[++i];
        else
            valid = false;
    }
    if (!valid || database.isEmpty() || (!notifyCommand.isEmpty() && archiveUrl.isEmpty())) {
        session.err() << CliText::tr("Użycie: download --db FOLDER [--continue] [--archive URL "
                                     "[--place MIEJSCE] [--notify POLECENIE]]")
                      << Qt::endl;
        return ExitStatus::Usage;
    }
    const QString folder = QDir(database).absolutePath();
    const QStringList made = missingFolders(folder);
    config::ConfigurationModel model;
    config::ConfigurationReader reader(session.link(), model);
    DownloadConversation conversation(session.link(), model, reader);
    QObject::connect(&conversation, &DownloadConversation::finished,
                     [&](DownloadConversation::Outcome outcome, const QString& message) {
                         if (outcome == DownloadConversation::Outcome::Completed ||
                             outcome == DownloadConversation::Outcome::NothingNew)
                             session.out() << message << Qt::endl;
                         int status = statusOf(outcome);
                         // Whatever this download brought, what the archive lacks of the folder
                         // goes now: a push that failed earlier is never left behind. Only a stop
                         // stops at once.
                         if (outcome != DownloadConversation::Outcome::Stopped &&
                             !archiveUrl.isEmpty() &&
                             pushWaitingAndNotify(session, folder, archiveUrl, place,
                                                  notifyCommand) != ExitStatus::Done)
                             status = ExitStatus::Failed;
                         session.finish(status);
                     });
    QObject::connect(&conversation, &DownloadConversation::planned,
                     [&session](const QString& line) { session.out() << line << Qt::endl; });
    // A port that disappears ends the download with what arrived kept, and its status.
    session.setFinishOnPortLoss(false);
    // Ctrl-C or a SIGTERM stops the download as "Przerwij" does, so that nothing of it stays.
    common::StopSignals stopSignals;
    QObject::connect(&stopSignals, &common::StopSignals::received, &conversation,
                     &DownloadConversation::stop);
    stopSignals.watch();
    session.prompter().startOperation();
    conversation.start(folder, continuing ? DownloadConversation::Mode::Continue
                                          : DownloadConversation::Mode::Everything);
    const int status = session.run();
    removeEmpty(made);
    return status;
}

} // namespace kapstat::cli
