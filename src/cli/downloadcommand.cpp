#include "cli/downloadcommand.h"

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

} // namespace

int runDownloadCommand(CliSession& session, const QStringList& arguments)
{
    const bool continuing = arguments.size() == 3 && arguments[2] == QLatin1String("--continue");
    if ((arguments.size() != 2 && !continuing) || arguments[0] != QLatin1String("--db")) {
        session.err() << CliText::tr("Użycie: download --db FOLDER [--continue]") << Qt::endl;
        return ExitStatus::Usage;
    }
    const QString folder = QDir(arguments[1]).absolutePath();
    if (!QDir().mkpath(folder)) {
        session.err() << CliText::tr("Nie można utworzyć folderu %1.").arg(folder) << Qt::endl;
        return ExitStatus::Failed;
    }
    config::ConfigurationModel model;
    config::ConfigurationReader reader(session.link(), model);
    DownloadConversation conversation(session.link(), model, reader);
    QObject::connect(&conversation, &DownloadConversation::finished,
                     [&session](DownloadConversation::Outcome outcome, const QString& message) {
                         if (outcome == DownloadConversation::Outcome::Completed ||
                             outcome == DownloadConversation::Outcome::NothingNew)
                             session.out() << message << Qt::endl;
                         session.finish(statusOf(outcome));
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
