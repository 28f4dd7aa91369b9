#include "cli/downloadcommand.h"

#include "cli/archivecommand.h"
#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/clitext.h"
#include "common/stopsignals.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "download/downloadconversation.h"

#include <QCoreApplication>
#include <QDir>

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

// The download just completed goes to the archive; it stays on disk whatever the archive says.
int pushCompletedDownload(CliSession& session, const QString& downloadFolder, const QString& url,
                          const QString& place)
{
    QStringList entries;
    const QDir folder(downloadFolder);
    for (const QString& entry :
         folder.entryList({QStringLiteral("*.POM")}, QDir::Files, QDir::Name))
        entries << folder.filePath(entry);
    return pushToArchive(url, entries, place, session.out(), session.err());
}

} // namespace

int runDownloadCommand(CliSession& session, const QStringList& arguments)
{
    QString database;
    QString archiveUrl;
    QString place;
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
        else
            valid = false;
    }
    if (!valid || database.isEmpty()) {
        session.err() << CliText::tr("Użycie: download --db FOLDER [--continue] [--archive URL "
                                     "[--place MIEJSCE]]")
                      << Qt::endl;
        return ExitStatus::Usage;
    }
    const QString folder = QDir(database).absolutePath();
    if (!QDir().mkpath(folder)) {
        session.err() << CliText::tr("Nie można utworzyć folderu %1.").arg(folder) << Qt::endl;
        return ExitStatus::Failed;
    }
    config::ConfigurationModel model;
    config::ConfigurationReader reader(session.link(), model);
    DownloadConversation conversation(session.link(), model, reader);
    QObject::connect(&conversation, &DownloadConversation::finished,
                     [&](DownloadConversation::Outcome outcome, const QString& message) {
                         if (outcome == DownloadConversation::Outcome::Completed ||
                             outcome == DownloadConversation::Outcome::NothingNew)
                             session.out() << message << Qt::endl;
                         int status = statusOf(outcome);
                         if (outcome == DownloadConversation::Outcome::Completed &&
                             !archiveUrl.isEmpty())
                             status = pushCompletedDownload(session, conversation.downloadFolder(),
                                                            archiveUrl, place);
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
    return session.run();
}

} // namespace kapstat::cli
