#pragma once

#include "archive/archivejob.h"
#include "archive/archivelist.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kapstat::archive {

// What a window shows of the team's archive: whether the last look at it succeeded (an archive
// without records is as connected as any), its places and their downloads, the place chosen, and
// the work under way or last done — its state, progress and message. The work runs as an
// ArchiveJob; one at a time.
class ArchiveModel : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle,
        Running,
        Done,
        Stopped,
        Failed
    };

    explicit ArchiveModel(QObject* parent = nullptr);

    bool isConnected() const { return m_connected; }
    const QList<ArchivedPlace>& places() const { return m_places; }
    // The place a pull fetches; empty when none is chosen.
    QString chosenPlace() const { return m_chosenPlace; }
    void choosePlace(const QString& name);

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // What the work is doing or how it ended, as the user reads it.
    QString message() const { return m_message; }
    // The records a push or a pull has done of its total; a total of 0 while it is not known.
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }

    // Each starts its work unless work is running (then false). refresh() reads the places anew.
    bool refresh(const ArchiveJob::Address& address);
    bool push(const ArchiveJob::Address& address, const QString& selectionFile);
    // The chosen place's records into the database folder.
    bool pull(const ArchiveJob::Address& address, const QString& databaseFolder);
    void stop() { m_job.stop(); }
    // Forgets how the last work ended (not while work runs).
    void clearMessage();

Q_SIGNALS:
    // The state, the message, the progress or the connection changed.
    void changed();
    void placesChanged();
    void progressed(qint64 done, qint64 total);
    // A pull wrote these selection files.
    void pulled(const QStringList& selectionFiles);

private:
    bool begin(bool started, const QString& url);
    void onStage(ArchiveJob::Stage stage);
    void onProgress(qint64 done, qint64 total);
    void onFinished(const ArchiveJob::Outcome& outcome);
    void setPlaces(const QList<ArchivedPlace>& places, bool connected);
    QString doneText(const ArchiveJob::Outcome& outcome) const;
    QString progressText() const;

    ArchiveJob m_job;
    bool m_connected = false;
    QList<ArchivedPlace> m_places;
    QString m_chosenPlace;
    State m_state = State::Idle;
    ArchiveJob::Stage m_stage = ArchiveJob::Stage::Connecting;
    QString m_shownUrl;
    QString m_message;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

} // namespace kapstat::archive
