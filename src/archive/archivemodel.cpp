/*
 * Holds what an archive window shows and drives one ArchiveJob. Each public call starts the job
 * through begin(), which sets Running and the connecting message. The job's stage, progress and
 * finished signals then update the state, message, counts and places, each change announced by
 * changed(). The chosen place stays only while the listed places still contain it, and a pull
 * fetches that place.
 */
#include "archive/archivemodel.h"

#include "archive/pgconnection.h"

#include <algorithm>

namespace kapstat::archive {

ArchiveModel::ArchiveModel(QObject* parent) : QObject(parent)
{
    connect(&m_job, &ArchiveJob::stageChanged, this, &ArchiveModel::onStage);
    connect(&m_job, &ArchiveJob::progressed, this, &ArchiveModel::onProgress);
    connect(&m_job, &ArchiveJob::finished, this, &ArchiveModel::onFinished);
}

void ArchiveModel::choosePlace(const QString& name)
{
    // A repeated choice emits nothing, so views are not redrawn needlessly.
    if (name == m_chosenPlace)
        return;
    m_chosenPlace = name;
    Q_EMIT changed();
}

bool ArchiveModel::refresh(const ArchiveJob::Address& address)
{
    if (isRunning())
        return false;
    // What is shown is what the archive at this address holds, once read.
    setPlaces({}, false);
    return begin(m_job.list(address), address.url);
}

bool ArchiveModel::push(const ArchiveJob::Address& address, const QString& selectionFile)
{
    // Unlike refresh(), the shown places stay during a push; the job itself refuses when work is
    // running.
    return begin(m_job.push(address, selectionFile), address.url);
}

bool ArchiveModel::pull(const ArchiveJob::Address& address, const QString& databaseFolder)
{
    // Without a chosen place nothing starts and false is returned.
    return !m_chosenPlace.isEmpty() &&
           begin(m_job.pull(address, m_chosenPlace, databaseFolder), address.url);
}

void ArchiveModel::clearMessage()
{
    if (isRunning())
        return;
    m_state = State::Idle;
    m_message.clear();
    Q_EMIT changed();
}

bool ArchiveModel::begin(bool started, const QString& url)
{
    if (!started)
        return false;
    m_state = State::Running;
    m_shownUrl = PgConnection::shownUrl(url);
    // Counts are zeroed so the new job's text never shows the last job's numbers. The stage is set
    // here because the job's own Connecting signal arrives later, queued.
    m_done = 0;
    m_total = 0;
    onStage(ArchiveJob::Stage::Connecting);
    return true;
}

void ArchiveModel::onStage(ArchiveJob::Stage stage)
{
    m_stage = stage;
    m_message = progressText();
    Q_EMIT changed();
}

void ArchiveModel::onProgress(qint64 done, qint64 total)
{
    m_done = done;
    m_total = total;
    m_message = progressText();
    Q_EMIT changed();
    Q_EMIT progressed(done, total);
}

QString ArchiveModel::progressText() const
{
    switch (m_stage) {
    case ArchiveJob::Stage::Connecting:
        return tr("Łączenie z archiwum…\n%1").arg(m_shownUrl);
    case ArchiveJob::Stage::Listing:
        return tr("Odczytywanie archiwum…");
    case ArchiveJob::Stage::Pushing:
        // E.g. 2000 done of 5000 reads "2000 z 5000"; before the first report both are 0.
        return tr("Wysyłanie do archiwum: %1 z %2 rekordów…").arg(m_done).arg(m_total);
    case ArchiveJob::Stage::Pulling:
        return tr("Pobieranie z archiwum: %1 z %2 rekordów…").arg(m_done).arg(m_total);
    }
    return {};
}

void ArchiveModel::onFinished(const ArchiveJob::Outcome& outcome)
{
    // Any error during a stop is Stopped, any other Failed. perform() never sets stopped without
    // an error, so Done never carries it.
    m_state = outcome.error.isEmpty() ? State::Done
              : outcome.stopped       ? State::Stopped
                                      : State::Failed;
    // A pull or a failed push brings no places and leaves the shown ones as they were.
    if (outcome.places)
        setPlaces(*outcome.places, true);
    if (m_state == State::Done)
        m_message = doneText(outcome);
    else if (outcome.stopped && outcome.stage == ArchiveJob::Stage::Connecting)
        m_message = tr("Łączenie z archiwum przerwano.");
    else
        m_message = outcome.error;
    Q_EMIT changed();
    // Emitted after changed(), so listeners already see the Done state.
    if (m_state == State::Done && !outcome.pulled.isEmpty())
        Q_EMIT pulled(outcome.pulled);
}

QString ArchiveModel::doneText(const ArchiveJob::Outcome& outcome) const
{
    if (const auto& pushed = outcome.pushed) {
        QString text = tr("Wysłano do archiwum (miejsce %1): nowe rekordy pomiarowe %2 z %3, "
                          "harmoniczne %4 z %5, zdarzenia %6 z %7.")
                           .arg(pushed->place)
                           .arg(pushed->added.records)
                           .arg(pushed->inDownload.records)
                           .arg(pushed->added.harmonics)
                           .arg(pushed->inDownload.harmonics)
                           .arg(pushed->added.events)
                           .arg(pushed->inDownload.events);
        // The records are in; the weeks wait for `archive assess`, and the user should know.
        if (!pushed->weekError.isEmpty())
            text += QLatin1Char('\n') + pushed->weekError;
        return text;
    }
    // Only a successful pull fills pulled. The place named is the one chosen now, which may have
    // changed while the pull ran.
    if (!outcome.pulled.isEmpty())
        return tr("Pobrano z archiwum miejsce %1.").arg(m_chosenPlace);
    // Otherwise a listing: setPlaces has already run in onFinished, so this counts the new list.
    return tr("Miejsc w archiwum: %1.").arg(m_places.size());
}

void ArchiveModel::setPlaces(const QList<ArchivedPlace>& places, bool connected)
{
    m_places = places;
    m_connected = connected;
    // An empty list, as refresh() sets before reading, always clears the choice.
    const bool chosenStays =
        std::any_of(places.begin(), places.end(),
                    [this](const ArchivedPlace& place) { return place.name == m_chosenPlace; });
    if (!chosenStays)
        m_chosenPlace.clear();
    Q_EMIT placesChanged();
    Q_EMIT changed();
}

} // namespace kapstat::archive
