#pragma once

#include "archive/archivelist.h"
#include "archive/archivepush.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace kapstat::archive {

class PgConnection;

// One piece of the archive's work — connecting, then listing, pushing or pulling — run on a
// thread of its own, so that whoever starts it keeps answering meanwhile. Its stage, progress and
// outcome arrive as signals on the thread that owns the job. A stop is heard by the connection's
// every wait and by the push's and pull's progress: the server undoes what was not committed and
// a pull takes away what it wrote.
class ArchiveJob : public QObject
{
    Q_OBJECT

public:
    enum class Stage
    {
        Connecting,
        Listing,
        Pushing,
        Pulling
    };
    struct Address
    {
        QString url;
        QString password; // typed for this connection only; empty for libpq's own places
    };
    struct Outcome
    {
        Stage stage = Stage::Connecting; // the last one reached
        bool stopped = false;
        QString error;                              // empty when the work was done
        std::optional<QList<ArchivedPlace>> places; // the archive as listed, also after a push
        std::optional<ArchivePush::Result> pushed;
        QStringList pulled; // the .POM files a pull wrote
    };

    explicit ArchiveJob(QObject* parent = nullptr);
    // Stops the work and waits for its end.
    ~ArchiveJob() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Each starts its work unless a job runs already (then false).
    bool list(const Address& address);
    bool push(const Address& address, const QString& selectionFile);
    bool pull(const Address& address, const QString& place, const QString& databaseFolder);
    void stop() { m_stop = true; }

Q_SIGNALS:
    void stageChanged(kapstat::archive::ArchiveJob::Stage stage);
    // Records done of total in a push or a pull.
    void progressed(qint64 done, qint64 total);
    void finished(const kapstat::archive::ArchiveJob::Outcome& outcome);

private:
    using Work = std::function<void(PgConnection& db, Outcome& outcome)>;

    bool start(const Address& address, Work work);
    // On the job's thread: connects, then does the work.
    Outcome perform(const Address& address, const Work& work);
    void enterStage(Stage stage, Outcome& outcome);
    ArchiveProgress::Watcher watcher();
    void end(const Outcome& outcome);

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_stop = false;
};

} // namespace kapstat::archive
