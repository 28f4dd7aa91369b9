/*
 * Runs each archive operation on a thread made for it. start() creates the thread, and perform()
 * connects, checks the schema and calls the given work. The resulting Outcome is posted back by a
 * queued call to end(), which joins the thread and emits finished. Stage and progress reach the
 * owner's thread the same way, and the atomic m_stop is read by the connection, the watcher and
 * perform().
 */
#include "archive/archivejob.h"

#include "archive/archivepull.h"
#include "archive/archiveschema.h"
#include "archive/pgconnection.h"

#include <QThread>

namespace kapstat::archive {

ArchiveJob::ArchiveJob(QObject* parent) : QObject(parent) {}

ArchiveJob::~ArchiveJob()
{
    // Setting the flag first lets the connection's waits and the watcher give up early, so the
    // wait below does not last the whole work.
    stop();
    // Its outcome, posted to this object, goes with it.
    if (m_thread)
        m_thread->wait();
}

bool ArchiveJob::list(const Address& address)
{
    return start(address, [this](PgConnection& db, Outcome& outcome) {
        enterStage(Stage::Listing, outcome);
        outcome.places = listArchive(db, &outcome.error);
    });
}

bool ArchiveJob::push(const Address& address, const QString& selectionFile)
{
    return start(address, [this, selectionFile](PgConnection& db, Outcome& outcome) {
        enterStage(Stage::Pushing, outcome);
        outcome.pushed = ArchivePush::push(db, selectionFile, &outcome.error, {}, watcher());
        // The listing below has its own error string: if it fails, outcome.error stays empty,
        // places stays nullopt, and the push still counts as done.
        if (!outcome.pushed)
            return;
        // The archive as it is now, for whoever shows it; the push stands without it.
        enterStage(Stage::Listing, outcome);
        QString unlisted;
        outcome.places = listArchive(db, &unlisted);
    });
}

bool ArchiveJob::pull(const Address& address, const QString& place, const QString& databaseFolder)
{
    return start(address, [this, place, databaseFolder](PgConnection& db, Outcome& outcome) {
        enterStage(Stage::Pulling, outcome);
        const auto written =
            ArchivePull::pull(db, place, {}, databaseFolder, &outcome.error, watcher());
        outcome.pulled = written.value_or(QStringList());
    });
}

bool ArchiveJob::start(const Address& address, Work work)
{
    // m_thread is cleared only in end() on the owner's thread, so a new job is refused until the
    // last one's outcome has been handled.
    if (isRunning())
        return false;
    // Cleared here so that a stop asked of an earlier job does not end this one at once.
    m_stop = false;
    m_thread.reset(QThread::create([this, address, work = std::move(work)] {
        const Outcome outcome = perform(address, work);
        QMetaObject::invokeMethod(
            this, [this, outcome] { end(outcome); }, Qt::QueuedConnection);
    }));
    m_thread->start();
    return true;
}

ArchiveJob::Outcome ArchiveJob::perform(const Address& address, const Work& work)
{
    Outcome outcome;
    enterStage(Stage::Connecting, outcome);
    PgConnection db;
    db.setStopFlag(&m_stop);
    QString error;
    // A failing schema check fills error itself; a failed open leaves it empty, so the
    // connection's own text is taken instead.
    if (db.open(address.url, address.password) &&
        ArchiveSchema::isCurrent(db, address.url, &error)) {
        work(db, outcome);
        error = outcome.error;
    } else if (error.isEmpty()) {
        error = db.errorText();
    }
    const bool done = error.isEmpty();
    // A stop that came too late to undo anything is no stop.
    outcome.stopped = !done && m_stop;
    outcome.error = done ? QString() : error;
    return outcome;
}

void ArchiveJob::enterStage(Stage stage, Outcome& outcome)
{
    outcome.stage = stage;
    QMetaObject::invokeMethod(
        this, [this, stage] { Q_EMIT stageChanged(stage); }, Qt::QueuedConnection);
}

ArchiveProgress::Watcher ArchiveJob::watcher()
{
    return [this](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { Q_EMIT progressed(done, total); }, Qt::QueuedConnection);
        // The watcher's answer: false once stop() has been called, which ends a push or a pull at
        // its next report.
        return !m_stop;
    };
}

void ArchiveJob::end(const Outcome& outcome)
{
    // The thread posts this call as its last act, so wait() only joins a thread that is ending,
    // and reset() lets the next start() succeed.
    m_thread->wait();
    m_thread.reset();
    Q_EMIT finished(outcome);
}

} // namespace kapstat::archive
